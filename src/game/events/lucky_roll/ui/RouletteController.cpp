/*
 * Spins a wheel so that it comes to rest on a slot decided before it moves. SpinToIndex picks a
 * spin mode and searches for a launch speed by simulating friction and pin hits; Advance then
 * moves the real wheel in fixed steps on unscaled time, with OnPinHit changing its speed. Settle
 * turns the wheel to the target if it stopped too far away, and Finish reports the slot. That slot
 * is the stored index and is not read back from the wheel. Angles are in degrees, speeds in
 * degrees per second.
 */
#include "game/events/lucky_roll/ui/RouletteController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

constexpr float ROULETTE_CRAWL_SPEED = 15.0f;
constexpr float ROULETTE_CRAWL_WINDOW = 8.0f;
constexpr float ROULETTE_CRAWL_CEILING = 100.0f;
constexpr float ROULETTE_POINTER_JOLT_SECONDS = 0.2f;

}  // namespace

// ---------------------------------------------------------------- geometry

float RouletteController::Wrap(float angle) {
  float r = std::fmod(angle, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read as 0 to stay in
  // range.
  return r >= 360.0f ? 0.0f : r;
}

// Signed shortest turn, above -180 and up to 180: from 350 to 10 the difference -340 becomes 20,
// and from 10 to 350 it is -20.
float RouletteController::Delta(float from, float to) {
  const float d = to - from;
  float r = d - 360.0f * std::floor(d / 360.0f);
  r = std::clamp(r, 0.0f, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  return r;
}

std::vector<float> RouletteController::PinAngles() const {
  std::vector<float> pins;
  const int32_t count = probabilityData ? probabilityData->SlotCount() : 0;
  // Pins stand half a slot off the multiples of the slot angle: eight slots put them at 22.5, 67.5
  // and so on.
  for (int32_t i = 0; i < count; ++i) pins.push_back((static_cast<float>(i) + 0.5f) * slotAngleSize);
  return pins;
}

float RouletteController::TargetRotationOf(int32_t index) const {
  const float angle = model ? model->GetAngleByIndex(index)
                            : (probabilityData && probabilityData->GetProbability(index)
                                   ? probabilityData->GetProbability(index)->Angle
                                   : 0.0f);
  return angle + visualAngleOffset;
}

float RouletteController::NearestPinAhead(float rotation) const {
  if (!probabilityData) return 100.0f;
  if (probabilityData->SlotCount() == 0) return 360.0f;
  float nearest = 360.0f;
  for (float pin : PinAngles()) nearest = std::min(nearest, Wrap(pin - rotation));
  return nearest;
}

// The sweep counts its lower end but not its upper one, so a pin on the border of two forward
// steps is hit once. Going from 20 to 24 meets the pin at 22.5, as its offset 2.5 is below the
// span 4. A step must stay under 180 degrees, or Delta reads it as a turn the other way.
bool RouletteController::CrossesPin(float before, float after, bool backwards, float& pin) const {
  const float b = Wrap(before), a = Wrap(after);
  const float from = backwards ? a : b;
  const float to = backwards ? b : a;
  const float span = Delta(from, to);
  if (span <= 0.0f) return false;
  for (float p : PinAngles()) {
    const float offset = Delta(from, Wrap(p));
    if (offset >= 0.0f && offset < span) {
      pin = p;
      return true;
    }
  }
  return false;
}

// Forecasts a launch with the friction and pin loss of a real spin, but without the crawl near
// pins. It ends when the distance is covered or the speed is used up; a pin can leave the speed
// negative, which the search counts as too slow.
RouletteController::LaunchOutcome RouletteController::SimulateLaunch(float startAngle, float velocity,
                                                                     float targetDistance) const {
  LaunchOutcome outcome{0.0f, velocity};
  const std::vector<float> pins = PinAngles();
  float angle = startAngle;
  while (outcome.distance < targetDistance && outcome.speed > 0.0f) {
    outcome.speed = std::max(0.0f, outcome.speed - baseFriction * SearchTimeStep);
    const float advance = outcome.speed * SearchTimeStep;
    const float next = angle + advance;
    const float span = Delta(Wrap(angle), Wrap(next));
    if (span > 0.0f) {
      for (float p : pins) {
        const float offset = Delta(Wrap(angle), p);
        if (offset >= 0.0f && offset < span) outcome.speed -= pinResistance;
      }
    }
    angle = next;
    outcome.distance += advance;
  }
  return outcome;
}

// Bisection: a launch that falls short or ends below endSpeed raises the lower bound, any other
// becomes the new answer, so the slowest sufficient speed is approached. If no try suffices, the
// maximum is returned.
float RouletteController::FindLaunchVelocity(float startAngle, float distance, float endSpeed) const {
  float low = 0.0f, high = SearchMaxVelocity, answer = SearchMaxVelocity;
  for (int32_t i = 0; i < SearchHalvings; ++i) {
    const float mid = (low + high) * 0.5f;
    const LaunchOutcome outcome = SimulateLaunch(startAngle, mid, distance);
    if (outcome.distance < distance || outcome.speed < endSpeed) {
      low = mid;
    } else {
      high = mid;
      answer = mid;
    }
  }
  return answer;
}

// ---------------------------------------------------------------- set-up

engine::Random& RouletteController::RandomSource() const { return _random != nullptr ? *_random : engine::Random::Shared(); }

void RouletteController::Awake() { InitializeIfNeeded(); }

void RouletteController::Initialize(RouletteBoardView* boardView, std::shared_ptr<RouletteProbabilityDataSO> data) {
  view = boardView;
  probabilityData = std::move(data);
  isInitialized = false;
  InitializeIfNeeded();
}

void RouletteController::Initialize(RouletteBoardView* boardView) {
  view = boardView;
  isInitialized = false;
  InitializeIfNeeded();
}

void RouletteController::InitializeIfNeeded() {
  // Nothing is built until both data and view are there; SpinToIndex tries again, so either may
  // arrive late.
  if (isInitialized || !probabilityData || !view) return;
  model = std::make_unique<RouletteBoardModel>(probabilityData);
  const int32_t count = probabilityData->SlotCount();
  slotAngleSize = count > 0 ? 360.0f / static_cast<float>(count) : 45.0f;
  if (view->spinButton) {
    view->spinButton->onClick.RemoveAll(this);
    view->spinButton->onClick.Add(this, [this] { OnFreeSpinClicked(); });
  }
  isInitialized = true;
}

void RouletteController::OnDestroy() {
  // The wheel tween's completion captures this, so it must not outlive the controller. The pending
  // callback is dropped without being run.
  if (_wheelTween) _wheelTween->Kill();
  if (_pointerTween) _pointerTween->Kill();
  currentOnComplete = nullptr;
}

float RouletteController::WeightOf(int32_t index) const {
  const RouletteProbability* entry = probabilityData ? probabilityData->GetProbability(index) : nullptr;
  return entry != nullptr ? entry->Weight : 1000.0f;
}

float RouletteController::CurrentRotation() const {
  return view && view->wheel ? Wrap(view->wheel->localRotation()) : 0.0f;
}

void RouletteController::SetRotation(float degrees) {
  if (view && view->wheel) view->wheel->SetLocalRotation(degrees);
}

// ---------------------------------------------------------------- a spin

void RouletteController::SpinToIndex(int32_t targetIndex, std::function<void(int32_t)> onComplete) {
  if (isSpinning || _correcting) return;
  InitializeIfNeeded();
  if (!model) return;
  isRollbackPhase = false;
  isSpinning = true;
  currentResultIndex = targetIndex;
  spinTimer = 0.0f;
  accumulator = 0.0f;
  if (view->spinButton) view->spinButton->SetInteractable(false);
  if (view->pointer) view->pointer->SetActive(false);
  if (_rewardHighlightEffect) _rewardHighlightEffect->SetActive(false);

  AudioUtils::RequestPlaySFXUnscaled("1_RouletteSpin", 1.0f, 1.0f);
  AudioUtils::RequestPlaySFXUnscaled("4_PointerHitSound", 1.0f, 1.0f);
  engine::Tweens::DelayedCall(2.0f, [] { AudioUtils::RequestPlaySFXUnscaled("2_RouletteStop", 1.0f, 1.0f); }, true);

  currentSpinMode = 0;
  if (WeightOf(targetIndex) <= specialEffectWeightThreshold)
    currentSpinMode = RandomSource().Range(0, 100) < barelyChance ? 1 : 2;

  const float start = CurrentRotation();
  finalTargetAngle = TargetRotationOf(targetIndex);
  // Wrapped so that the wheel turns forwards: from 300 to 45 leaves 105, and three extra turns
  // make it 1185 before the aim.
  const float remaining = Wrap(finalTargetAngle - start);
  const int32_t turns = RandomSource().Range(minSpins, maxSpins);
  float aim = 0.0f, endSpeed = 0.0f;
  // Mode 0 aims near the target angle. Mode 1 aims 0.45 of a slot short of it, just past the entry
  // pin if the target lies midway between pins. Mode 2 aims half a slot beyond, at the far pin,
  // and must keep 1.2 times pinResistance there, less than the 1.5 times below which OnPinHit
  // throws the wheel back.
  if (currentSpinMode == 0) {
    aim = RandomSource().Range(-0.1f, 0.1f) * slotAngleSize;
  } else if (currentSpinMode == 1) {
    aim = -0.45f * slotAngleSize;
  } else {
    aim = 0.5f * slotAngleSize;
    endSpeed = 1.2f * pinResistance;
  }
  _aimDistance = remaining + 360.0f * static_cast<float>(turns) + aim;
  float velocity = FindLaunchVelocity(start, _aimDistance, endSpeed);
  // Written as a negation so that NaN also takes the fallback.
  if (!(velocity >= 10.0f)) velocity = FallbackVelocity;
  currentVelocity = velocity;

  const int32_t position = targetIndex;
  currentOnComplete = [this, position, onComplete = std::move(onComplete)] {
    OnResult.Invoke(position);
    OnFinish.Invoke();
    if (onComplete) onComplete(position);
  };
}

void RouletteController::Update() { Advance(engine::Time::unscaledDeltaTime()); }

void RouletteController::Advance(float frameSeconds) {
  if (!isSpinning) return;
  // A long frame is capped and the remainder carried: with a step of 0.02 s, 0.05 s runs two steps
  // and keeps 0.01 s. The loop checks isSpinning again because a step can end the spin.
  accumulator += std::min(std::max(frameSeconds, 0.0f), MaxFrameSeconds);
  while (accumulator >= fixedTimeStep - 1e-6f && isSpinning) {
    Step(fixedTimeStep);
    accumulator -= fixedTimeStep;
  }
}

void RouletteController::Step(float dt) {
  spinTimer += dt;
  const float rotation = CurrentRotation();
  // Near a pin a slow wheel is eased towards 15: with steps of 0.02 s a speed of 65 becomes 55
  // before friction, and one below 15 is pushed on.
  if (currentSpinMode != 0 && !isRollbackPhase && currentVelocity > 0.0f && currentVelocity < ROULETTE_CRAWL_CEILING &&
      NearestPinAhead(rotation) < ROULETTE_CRAWL_WINDOW)
    currentVelocity += (ROULETTE_CRAWL_SPEED - currentVelocity) * std::clamp(10.0f * dt, 0.0f, 1.0f);
  if (isRollbackPhase) {
    currentVelocity += rollbackDrag * dt;
    if (currentVelocity >= 0.0f) {
      currentVelocity = 0.0f;
      Settle();
      return;
    }
  } else {
    currentVelocity -= baseFriction * dt;
    if (currentVelocity <= 0.0f && spinTimer > 0.5f) {
      currentVelocity = 0.0f;
      Settle();
      return;
    }
  }
  const float before = view && view->wheel ? view->wheel->localRotation() : 0.0f;
  const float after = before + currentVelocity * dt;
  SetRotation(after);
  float pin = 0.0f;
  if (CrossesPin(before, after, isRollbackPhase, pin)) OnPinHit();
}

void RouletteController::OnPinHit() {
  if (view && view->pointerRoot) {
    if (_pointerTween) _pointerTween->Kill(true);
    engine::Transform* pointerRoot = view->pointerRoot.Get();
    pointerRoot->SetLocalRotation(0.0f);
    const float strength = isRollbackPhase ? pinAnimStrength : -pinAnimStrength;
    engine::Ref<engine::Transform> target(pointerRoot);
    _pointerTween = engine::Tweens::To<float>(
        [] { return 0.0f; },
        [target, strength](const float& t) {
          if (!target) return;
          // Ten vibrations that die out over the jolt.
          target->SetLocalRotation(strength * (1.0f - t) * std::sin(t * 10.0f * std::numbers::pi_v<float>));
        },
        1.0f, ROULETTE_POINTER_JOLT_SECONDS);
    _pointerTween->SetUpdate(true).SetTarget(pointerRoot);
  }
  ShowFor(_pinHitEffect, _pinHitEffectDuration);
  if (isRollbackPhase) return;
  currentVelocity -= pinResistance;
  if (currentSpinMode == 1 && currentVelocity < 60.0f) {
    currentVelocity = ROULETTE_CRAWL_SPEED;
    return;
  }
  // With a pinResistance of 50, a hit that leaves 60 is under 75 and sends the wheel back at -40.
  if (currentSpinMode == 2 && currentVelocity < 1.5f * pinResistance) {
    currentVelocity = -std::max(0.8f * pinResistance, 10.0f);
    isRollbackPhase = true;
    return;
  }
  if (currentVelocity < 0.0f) isRollbackPhase = true;
}

void RouletteController::ShowFor(const engine::Ref<engine::GameObject>& effect, float seconds) {
  if (!effect) return;
  effect->SetActive(true);
  engine::Ref<engine::GameObject> kept = effect;
  engine::Tweens::DelayedCall(seconds, [kept] {
    if (kept) kept->SetActive(false);
  }, true);
}

void RouletteController::Settle() {
  isSpinning = false;
  const float rotation = CurrentRotation();
  const float d = Delta(rotation, finalTargetAngle);
  // With 45-degree slots a wheel 20 degrees off stays where it is, while one 30 off takes the
  // shortest turn to the target.
  if (std::fabs(d) < slotAngleSize * 0.5f || !view || !view->wheel) {
    Finish();
    return;
  }
  // Holds off new spins while the tween runs, as isSpinning is already false.
  _correcting = true;
  _wheelTween = engine::Tweens::Rotate(view->wheel.Get(), view->wheel->localRotation() + d, CorrectionSeconds);
  _wheelTween->SetEase(engine::Ease::OutCubic).SetUpdate(true).OnComplete([this] {
    _correcting = false;
    Finish();
  });
}

void RouletteController::Finish() {
  isSpinning = false;
  _correcting = false;
  if (view && view->spinButton) view->spinButton->SetInteractable(true);
  if (view && view->pointer) view->pointer->SetActive(true);
  ShowFor(_rewardHighlightEffect, _rewardHighlightDuration);
  AudioUtils::RequestPlaySFXUnscaled(WeightOf(currentResultIndex) <= ClosingSoundWeight ? "6_RewardClaim2" : "5_RewardClaim",
                                     1.0f, 1.0f);
  // Taken out before the call, so a callback that starts another spin can store its own; the flags
  // are cleared above for the same reason.
  std::function<void()> done = std::move(currentOnComplete);
  currentOnComplete = nullptr;
  if (done) done();
}

void RouletteController::SkipToResult() {
  if (!isSpinning) return;
  if (_wheelTween) _wheelTween->Kill(false);
  if (_pointerTween) _pointerTween->Kill(false);
  if (view && view->pointerRoot) view->pointerRoot->SetLocalRotation(0.0f);
  SetRotation(finalTargetAngle);
  Finish();
}

void RouletteController::OnFreeSpinClicked() {
  if (isSpinning || _correcting || !probabilityData || probabilityData->SlotCount() == 0) return;
  float total = 0.0f;
  for (const RouletteProbability& entry : probabilityData->rouletteProbabilities) total += entry.Weight;
  int32_t chosen = 0;
  if (total > 0.0f) {
    const float draw = RandomSource().Range(0.0f, total);
    float running = 0.0f;
    // The last slot stands if rounding keeps the running sum below the draw. With weights 50, 30
    // and 20, a draw of 65 passes 50 and stops at 80, slot 1. A total of zero leaves slot 0.
    chosen = probabilityData->SlotCount() - 1;
    for (int32_t i = 0; i < probabilityData->SlotCount(); ++i) {
      running += probabilityData->rouletteProbabilities[static_cast<size_t>(i)].Weight;
      if (running >= draw) {
        chosen = i;
        break;
      }
    }
  }
  SpinToIndex(chosen, nullptr);
}

}  // namespace game
