#pragma once
// Camera feedback for bosses (a gameplay manager, made for each battle): a decaying choppy shake
// for impacts, a steady vertical bob while a boss walks in or fires a long laser, a two-stage
// tremor while a boss charges, and a large shake for a boss death that ignores the time scale.
// Every shake moves only the camera's vertical coordinate relative to its rest position and ends
// with the camera back at rest. At most one shake runs: each new one first stops the running one.
// Without a camera (one error at initialisation) every shake request is ignored.

#include <cstdint>
#include <optional>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/util/Random.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class CameraShakeManager : public BaseManager {
 public:
  static constexpr float BOSS_MOVE_STRENGTH = 0.05f;
  static constexpr float BOSS_MOVE_INTERVAL = 0.6f;
  static constexpr float BOB_UP_SECONDS = 0.1f;
  static constexpr float DECAY = 0.95f;
  static constexpr float CHARGE_FIRST_STRENGTH = 0.05f;
  static constexpr float CHARGE_SECOND_STRENGTH = 0.12f;
  static constexpr float DEATH_STRENGTH = 1.2f;
  static constexpr float DEATH_DURATION = 2.0f;
  static constexpr int32_t DEATH_VIBRATO = 20;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void Shake() { Shake(_defaultShakeStrength, _defaultShakeDuration, _defaultVibrato, _defaultRandomness); }
  void Shake(float strength, float duration) { Shake(strength, duration, _defaultVibrato, _defaultRandomness); }
  // `randomness` is accepted and not used.
  void Shake(float strength, float duration, int32_t vibrato, float randomness);
  void StartContinuousShake(float strength, float interval);
  void StartBossMoveShake() { StartContinuousShake(BOSS_MOVE_STRENGTH, BOSS_MOVE_INTERVAL); }
  void StartBossChargeShake(float chargeDuration);
  void BossDeathShake();
  void StopAllShakes();
  void ResetCameraPosition();

  // The jolts of each stage of a charge tremor of the given length (halves rounded, ties to even).
  static int32_t ChargeStageOneCount(float chargeDuration);
  static int32_t ChargeStageTwoCount(float chargeDuration);

  engine::Camera* MainCamera() const { return _mainCamera.Get(); }
  engine::Vector2 RestPosition() const { return _originalCameraPosition; }
  // Offsets draw from this source (the shared one when none is given).
  void UseRandom(engine::Random* random) { _random = random; }

 private:
  bool BeginShake();
  engine::CancellationToken RenewShakeSource();
  engine::Task<> ChoppyShakeAsync(float strength, float duration, int32_t vibrato, engine::CancellationToken token);
  engine::Task<> BobAsync(float strength, float interval, engine::CancellationToken token);
  // Appends `count` jolts to rest + (0, +-strength) and back, each over `step` seconds (out/back
  // split by `outShare`).
  void AppendJolts(engine::Sequence& sequence, int32_t count, float strength, float step, float outShare,
                   bool ignoreTimeScale);
  void PutAtRest();
  void PutAtHeight(float offset);
  float Draw(float strength);

  float _defaultShakeStrength = 0.5f;
  float _defaultShakeDuration = 1.0f;
  int32_t _defaultVibrato = 10;
  float _defaultRandomness = 90.0f;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Vector2 _originalCameraPosition;
  engine::SequencePtr _currentShakeSequence;
  std::optional<engine::CancellationTokenSource> _shakeCts;
  engine::Random* _random = nullptr;
};

}  // namespace game
