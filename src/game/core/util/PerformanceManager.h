#pragma once
// The battle's frame-rate watch (a gameplay manager, plain object). While a stage is played with
// the effect quality high, it counts the frames of consecutive two-second windows of real time;
// when at least half of a window's frames ran below 35 frames per second, it lowers the effect
// quality to medium for good (stored under "EffectQuality"), makes sure the display runs at 60
// frames per second without vertical sync and tells the player with a toast. It acts at most
// once per stage; a stored quality below high keeps it off.

#include <cstdint>
#include <string>

#include "engine/object/Ref.h"
#include "game/core/managers/BaseManager.h"

namespace pellum {
class ITickService;
}

namespace game {

class EffectManager;
struct StageStartedMessage;
struct StageCompletedMessage;
struct GameOverEventData;

class PerformanceManager : public BaseService {
 public:
  static constexpr const char* EFFECT_QUALITY_KEY = "EffectQuality";
  static constexpr int32_t MOBILE_TARGET_FPS = 60;
  static constexpr float LOW_FPS_THRESHOLD = 35.0f;
  static constexpr float MONITORING_DURATION = 2.0f;
  static constexpr float LOW_FPS_RATIO_THRESHOLD = 0.5f;
  static constexpr const char* FRAME_DROP_TOAST_KEY = "toast_framedrop";
  static constexpr const char* FRAME_DROP_TOAST_FALLBACK = "프레임 드랍이 감지되어 이펙트 품질이 조정되었습니다.";
  static constexpr float FRAME_DROP_TOAST_DURATION = 0.1f;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsMonitoringActive() const { return _isMonitoringActive; }
  bool HasTriggeredThisSession() const { return _hasTriggeredThisSession; }

  // The localised "toast_framedrop", or the built-in sentence when it is missing.
  static std::string FrameDropToastText();

 protected:
  virtual void ShowFrameDropToast();

 private:
  void Tick(float deltaTime);
  void OnStageStarted(const StageStartedMessage& message);
  void OnStageCompleted(const StageCompletedMessage& message);
  void OnGameOver(const GameOverEventData& message);
  void MonitorFrameRate();
  void EvaluateFrameDropCondition();
  void OnFrameDropDetected(float averageFps, float lowFpsRatio);
  void EnsureMobileFrameSettings();
  void ApplyMediumEffectQuality();
  void StartMonitoring();
  void StopMonitoring();
  void ResetMonitoring();

  float _fpsAccumulator = 0.0f;
  int32_t _frameCount = 0;
  float _lowFpsFrameCount = 0.0f;
  float _monitoringElapsedTime = 0.0f;
  bool _isMonitoringActive = false;
  bool _hasTriggeredThisSession = false;
  engine::Ref<EffectManager> _effectManager;  // looked up when first needed
  pellum::ITickService* _tickService = nullptr;
  bool _subscribed = false;
};

}  // namespace game
