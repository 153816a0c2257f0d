/*
 * Keeps the level text and the kill bar in step with LevelManager. Opened starts a coroutine that
 * waits for the manager, subscribes to the two battle records and draws once; after that each
 * record leads to UpdateUI, which reads the manager afresh and ignores the record's own contents.
 * AnimateTo keeps at most one tween running. The subscriptions capture this, so both Closed and
 * OnDestroy drop them, and _isSubscribed lets the second call do nothing.
 */
#include "game/battle/cards/ui/LevelUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Format.h"
#include "game/battle/cards/LevelManager.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// Equal within float tolerance: closer than 1e-6 of the larger magnitude, or than 8 times the
// smallest positive float.
bool Approximately(float a, float b) {
  // The relative part serves values away from zero: for 0.5 and 0.5000001 the limit is 5e-7, so
  // they count as equal. For two zeros it would be 0 and the strict comparison would fail; the
  // tiny floor makes them equal.
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8.0f);
}

}  // namespace

void LevelUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::HUD;
}

void LevelUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  StartAsync().Forget();
}

engine::Task<> LevelUI::StartAsync() {
  if (const ArkManager* ark = FindRootManager<ArkManager>(); ark != nullptr && ark->IsArkMode()) {
    // The UI manager activates the screen after its opening: hide it before this frame is drawn.
    co_await engine::EndOfFrame();
    if (!IsDestroyed()) gameObject()->SetActive(false);
    co_return;
  }
  _levelManager = FindRootManager<LevelManager>();
  if (_levelManager == nullptr) {
    RLog::LogError("LevelManager를 찾을 수 없습니다.");
    co_return;
  }
  // Destroying the bar cancels the delay below, which then throws OperationCanceled and ends the
  // coroutine.
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    while (true) {
      _levelManager = FindRootManager<LevelManager>();
      if (_levelManager != nullptr && _levelManager->IsInitialized()) break;
      co_await engine::Delay(POLL_INTERVAL_MS, engine::DelayType::Unscaled, token);
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
  if (IsDestroyed()) co_return;
  // The first draw is made by hand because level and kills reached before the subscription send no
  // further record.
  Subscribe();
  UpdateUI();
  _isInitialized = true;
}

void LevelUI::Subscribe() {
  if (_isSubscribed) return;
  pellum::IMessageBrokerService& broker = MessageBroker();
  broker.Subscribe<ExperienceEventData>(this, std::function<void(const ExperienceEventData&)>(
                                                  [this](const ExperienceEventData&) { UpdateUI(); }));
  broker.Subscribe<LevelUpEventData>(this, std::function<void(const LevelUpEventData&)>(
                                               [this](const LevelUpEventData&) { UpdateUI(); }));
  _isSubscribed = true;
}

// The broker is resolved here, not taken from the screen's cache: at shutdown it may be gone
// before the bar is destroyed.
void LevelUI::Unsubscribe() {
  if (!_isSubscribed) return;
  _isSubscribed = false;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<ExperienceEventData>(this);
    broker->Unsubscribe<LevelUpEventData>(this);
  }
}

void LevelUI::Closed(const UIParams& param) {
  Unsubscribe();
  _isInitialized = false;
  UIBase::Closed(param);
}

void LevelUI::OnDestroy() {
  StopAnimation();
  Unsubscribe();
}

void LevelUI::UpdateUI() {
  try {
    if (_levelManager == nullptr) _levelManager = FindRootManager<LevelManager>();
    const LevelManager* levels = _levelManager;
    // Until the manager is initialised and a level-up needs at least one kill, text and bar keep
    // their last state.
    if (levels == nullptr || !levels->IsInitialized() || levels->RequiredNormalEnemyKills < 1) return;
    engine::Text* text = _levelText.Get();
    if (text == nullptr || _experienceSlider.Get() == nullptr) return;
    const auto [level, experience, toNext, progress, kills, required, killProgress] = levels->GetLevelInfo();
    (void)experience, (void)toNext, (void)progress, (void)kills, (void)required;
    text->SetText(engine::Format("Level {0}", level));
    AnimateTo(killProgress);
  } catch (const std::exception& e) {
    RLog::LogError(std::string("레벨 UI 업데이트 중 예외: ") + e.what());
  }
}

void LevelUI::StopAnimation() {
  if (_experienceBarTween) _experienceBarTween->Kill();
  _experienceBarTween.reset();
}

// The running tween is stopped even when the slider already stands at the target, or it would
// carry the bar on to its old goal. Example: at 0.4 on the way to 0.8, a new target of 0.4 leaves
// the bar at 0.4.
void LevelUI::AnimateTo(float target) {
  StopAnimation();
  engine::Slider* slider = _experienceSlider.Get();
  if (slider == nullptr || Approximately(slider->value(), target)) return;
  _experienceBarTween = engine::Tweens::Value(slider, target, _animationDuration);
  _experienceBarTween->SetEase(engine::Ease::OutQuad).SetUpdate(engine::TweenTime::Unscaled);
}

}  // namespace game
