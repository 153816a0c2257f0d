#pragma once
// The lucky-roll wheel. It never decides anything: the roulette service draws and grants first,
// then SpinToIndex turns the wheel to that entry. The wheel spins with a small simulation
// (friction, a loss of speed at every pin between two slots, a roll back when it runs out of
// speed), launched with the speed a 30-halving search finds to carry it to the target, and
// corrected by a 0.5 s out-cubic turn when it stops more than half a slot away, so it always
// ends on the target. Slots of weight up to specialEffectWeightThreshold get a near miss: a
// crawl over the last pin (mode 1) or a bounce off the pin behind the slot (mode 2).
//
// SpinToIndex is ignored (its callback never runs) while a spin runs or without a model; callers
// that must not wait for ever check IsSpinning() after the call. The live simulation runs on
// unscaled frame time, capped at 0.1 s a frame, in fixed steps of 0.01 s. Random draws come
// from the injected source (the shared seeded one unless SetRandom gave another).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "engine/util/Random.h"
#include "game/events/lucky_roll/ui/RouletteProbabilityDataSO.h"

namespace game {

// The screen elements the wheel moves.
class RouletteBoardView : public engine::Component {
 public:
  engine::Ref<engine::Transform> wheel;
  engine::Ref<engine::Transform> pointerRoot;
  engine::Ref<engine::GameObject> pointer;
  // The wheel's own button spins it to a slot drawn by weight, taking no tickets: the lucky-roll tab
  // spins its wheel only to the roulette service's result, through its panel's spin buttons.
  engine::Ref<engine::Button> spinButton;  // stays empty on the lucky-roll tab: a spin of its own would show a draw that grants nothing
};

class RouletteController : public engine::Component {
 public:
  static constexpr float fixedTimeStep = 0.01f;
  static constexpr float SearchTimeStep = 0.02f;
  static constexpr float MaxFrameSeconds = 0.1f;
  static constexpr int32_t SearchHalvings = 30;
  static constexpr float SearchMaxVelocity = 10000.0f;
  static constexpr float FallbackVelocity = 1500.0f;
  static constexpr float CorrectionSeconds = 0.5f;
  static constexpr float ClosingSoundWeight = 300.0f;

  struct LaunchOutcome {
    float distance = 0.0f;
    float speed = 0.0f;
  };

  std::shared_ptr<RouletteProbabilityDataSO> probabilityData;
  engine::Ref<RouletteBoardView> view;
  float baseFriction = 40.0f;
  float pinResistance = 30.0f;
  float rollbackDrag = 30.0f;
  int32_t minSpins = 3;
  int32_t maxSpins = 5;
  float pinAnimStrength = 20.0f;
  float visualAngleOffset = 0.0f;
  float specialEffectWeightThreshold = 300.0f;
  int32_t barelyChance = 50;
  engine::Ref<engine::GameObject> _pinHitEffect;
  float _pinHitEffectDuration = 0.15f;
  engine::Ref<engine::GameObject> _rewardHighlightEffect;
  float _rewardHighlightDuration = 1.0f;

  engine::Event<int32_t> OnResult;
  engine::Event<> OnFinish;

  void Initialize(RouletteBoardView* boardView, std::shared_ptr<RouletteProbabilityDataSO> data);
  void Initialize(RouletteBoardView* boardView);
  void SpinToIndex(int32_t targetIndex, std::function<void(int32_t)> onComplete);
  void SkipToResult();
  bool IsSpinning() const { return isSpinning; }
  bool IsInitialized() const { return isInitialized; }
  void SetRandom(engine::Random* random) { _random = random; }

  // One frame of the live simulation (Update passes the unscaled frame time).
  void Advance(float frameSeconds);

  // ---- geometry and the simulation, readable for the screen and its tests
  static float Wrap(float angle);
  static float Delta(float from, float to);
  float SlotAngle() const { return slotAngleSize; }
  std::vector<float> PinAngles() const;
  float TargetRotationOf(int32_t index) const;
  // A launch from `startAngle` at `velocity`, stepped at 0.02 s until `targetDistance` is covered
  // or the speed is gone (pins may leave it negative).
  LaunchOutcome SimulateLaunch(float startAngle, float velocity, float targetDistance) const;
  // The smallest tried launch speed that covers `distance` with at least `endSpeed` left.
  float FindLaunchVelocity(float startAngle, float distance, float endSpeed) const;
  // The nearest pin ahead of `rotation` (100 without data, 360 without entries).
  float NearestPinAhead(float rotation) const;
  float CurrentRotation() const;
  float CurrentVelocity() const { return currentVelocity; }
  int32_t CurrentSpinMode() const { return currentSpinMode; }
  bool IsRollbackPhase() const { return isRollbackPhase; }
  float FinalTargetAngle() const { return finalTargetAngle; }
  float AimDistance() const { return _aimDistance; }
  float SpinTimer() const { return spinTimer; }
  bool IsCorrecting() const { return _correcting; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void InitializeIfNeeded();
  void Step(float dt);
  bool CrossesPin(float before, float after, bool backwards, float& pin) const;
  void OnPinHit();
  void Settle();
  void Finish();
  void SetRotation(float degrees);
  void ShowFor(const engine::Ref<engine::GameObject>& effect, float seconds);
  void OnFreeSpinClicked();
  float WeightOf(int32_t index) const;
  engine::Random& RandomSource() const;

  bool isSpinning = false;
  bool isInitialized = false;
  float currentVelocity = 0.0f;
  bool isRollbackPhase = false;
  int32_t currentResultIndex = -1;
  int32_t currentSpinMode = 0;
  std::function<void()> currentOnComplete;
  float spinTimer = 0.0f;
  float slotAngleSize = 45.0f;
  float finalTargetAngle = 0.0f;
  float _aimDistance = 0.0f;
  bool _correcting = false;
  std::unique_ptr<RouletteBoardModel> model;
  float accumulator = 0.0f;
  engine::TweenPtr _wheelTween;
  engine::TweenPtr _pointerTween;
  engine::Random* _random = nullptr;
};

}  // namespace game
