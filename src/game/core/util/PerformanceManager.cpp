/*
 * Watches the frame rate during a stage and lowers the effect quality when it stays poor.
 * InitializeAsync hooks Tick to the tick service and the stage handlers to the message broker; a
 * stage start arms the watch, and its completion or a game over disarms it. While armed, Tick
 * feeds MonitorFrameRate, which hands each full window to EvaluateFrameDropCondition. That either
 * clears the shared counters for the next window or goes on to OnFrameDropDetected, which ends the
 * watch until another stage start arms it.
 */
#include "game/core/util/PerformanceManager.h"

#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/BattleMessages.h"
#include "game/ui/core/ToastManager.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(PerformanceManager);

engine::Task<> PerformanceManager::InitializeAsync() {
  co_await BaseService::InitializeAsync();
  _tickService = pellum::MainInstaller::Resolve<pellum::ITickService>();
  _tickService->SubscribeOnUpdate(this, &PerformanceManager::Tick);
  auto& broker = MessageBroker();
  broker.Subscribe<StageStartedMessage>(this, &PerformanceManager::OnStageStarted);
  broker.Subscribe<StageCompletedMessage>(this, &PerformanceManager::OnStageCompleted);
  broker.Subscribe<GameOverEventData>(this, &PerformanceManager::OnGameOver);
  _subscribed = true;
}

// The stored pointer and _subscribed tell what was hooked, so a second call skips the
// unsubscribing.
void PerformanceManager::Cleanup() {
  if (_tickService != nullptr) {
    // The pointer is used only while the installer still resolves to the same service; after a
    // replacement or removal it is just dropped.
    if (pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService) {
      _tickService->UnsubscribeOnUpdate(this, &PerformanceManager::Tick);
    }
    _tickService = nullptr;
  }
  if (_subscribed) {
    _subscribed = false;
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<StageStartedMessage>(this);
      broker->Unsubscribe<StageCompletedMessage>(this);
      broker->Unsubscribe<GameOverEventData>(this);
    }
  }
  ResetMonitoring();
  StopMonitoring();
  BaseService::Cleanup();
}

void PerformanceManager::OnStageStarted(const StageStartedMessage&) {
  // An unset key reads as 2, so a player who never chose a quality is watched.
  if (engine::Prefs::Default().GetInt(EFFECT_QUALITY_KEY, 2) < 2) return;
  ResetMonitoring();
  // Cleared for each watched stage; left set, it would make Tick skip the whole stage.
  _hasTriggeredThisSession = false;
  StartMonitoring();
}

void PerformanceManager::OnStageCompleted(const StageCompletedMessage&) {
  ResetMonitoring();
  StopMonitoring();
}

void PerformanceManager::OnGameOver(const GameOverEventData&) {
  ResetMonitoring();
  StopMonitoring();
}

void PerformanceManager::Tick(float) {
  if (_isMonitoringActive && !_hasTriggeredThisSession) MonitorFrameRate();
}

void PerformanceManager::MonitorFrameRate() {
  // Read unscaled, in place of the delta passed to Tick, so that a changed time scale does not
  // distort the measured rate.
  const float dt = engine::Time::unscaledDeltaTime();
  // Keeps the division away from zero; such a frame adds neither to the count nor to the elapsed
  // time.
  if (dt < 0.001f) return;
  const float fps = 1.0f / dt;
  ++_frameCount;
  _monitoringElapsedTime += dt;
  _fpsAccumulator += fps;
  // A 30 ms frame is about 33 fps and counts as low; a 25 ms frame is 40 fps and does not.
  if (fps < LOW_FPS_THRESHOLD) _lowFpsFrameCount += 1.0f;
  if (_monitoringElapsedTime >= MONITORING_DURATION) EvaluateFrameDropCondition();
}

void PerformanceManager::EvaluateFrameDropCondition() {
  if (_frameCount > 0) {
    // 40 low frames out of 80 give 0.5 and trigger, 39 give 0.4875 and do not. _frameCount is
    // above zero here, so the division is defined.
    const float ratio = _lowFpsFrameCount / static_cast<float>(_frameCount);
    if (ratio >= LOW_FPS_RATIO_THRESHOLD) {
      OnFrameDropDetected(_fpsAccumulator / static_cast<float>(_frameCount), ratio);
      return;
    }
  }
  // Only the counters restart; monitoring stays active and the next frame opens a new window.
  ResetMonitoring();
}

void PerformanceManager::OnFrameDropDetected(float, float) {
  if (_hasTriggeredThisSession) return;
  // The watch is ended before the settings change, so later ticks do not measure again in this
  // stage.
  StopMonitoring();
  _hasTriggeredThisSession = true;
  EnsureMobileFrameSettings();
  ApplyMediumEffectQuality();
  ShowFrameDropToast();
}

void PerformanceManager::EnsureMobileFrameSettings() {
  if (engine::Application::vSyncCount() != 0) engine::Application::SetVSyncCount(0);
  if (engine::Application::targetFrameRate() != MOBILE_TARGET_FPS) {
    engine::Application::SetTargetFrameRate(MOBILE_TARGET_FPS);
  }
}

void PerformanceManager::ApplyMediumEffectQuality() {
  auto& prefs = engine::Prefs::Default();
  // Stored before the manager is looked up, so the lower quality is kept even when no
  // EffectManager is found.
  prefs.SetInt(EFFECT_QUALITY_KEY, static_cast<int32_t>(EEffectQuality::Medium));
  prefs.Save();
  // The root object is asked first and the registry second. If both fail the reference stays
  // empty, and the next detection searches again.
  if (!_effectManager) {
    EffectManager* found = nullptr;
    if (Managers* root = Managers::Instance()) found = root->GetManager<EffectManager>();
    if (found == nullptr) {
      if (auto* registry = pellum::MainInstaller::TryResolve<IManagerRegistry>()) {
        found = FindRowManager<EffectManager>(*registry, "EffectManager");
      }
    }
    _effectManager = found;
  }
  if (EffectManager* effects = _effectManager.Get()) effects->SetEffectQuality(EEffectQuality::Medium);
}

std::string PerformanceManager::FrameDropToastText() {
  std::string text = LocalizationManager::GetLocalizedText(FRAME_DROP_TOAST_KEY);
  // A result equal to the key itself is treated as a missing translation.
  if (text.empty() || text == FRAME_DROP_TOAST_KEY) return FRAME_DROP_TOAST_FALLBACK;
  return text;
}

void PerformanceManager::ShowFrameDropToast() {
  ToastManager::ShowToast(FrameDropToastText(), FRAME_DROP_TOAST_DURATION, ToastType::Default);
}

void PerformanceManager::StartMonitoring() { _isMonitoringActive = true; }
void PerformanceManager::StopMonitoring() { _isMonitoringActive = false; }

// Leaves _isMonitoringActive alone, so callers that mean to end the watch also call
// StopMonitoring.
void PerformanceManager::ResetMonitoring() {
  _fpsAccumulator = 0.0f;
  _frameCount = 0;
  _lowFpsFrameCount = 0.0f;
  _monitoringElapsedTime = 0.0f;
}

}  // namespace game
