/*
 * Moves the battle camera up and down around a stored rest position, either from coroutines
 * (impact shake and bob) or from tween sequences (boss charge and boss death). The public starts
 * go through BeginShake, which checks for a camera and stops whatever runs, so a new shake
 * replaces the old one. Coroutines end through the cancellation source and sequences through Kill;
 * StopAllShakes handles both and then returns the camera to rest. InitializeAsync has to run
 * first, since it picks the camera and records the rest position that the offsets are added to.
 */
#include "game/battle/damage/CameraShakeManager.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"

namespace game {

REGISTER_MANAGER(CameraShakeManager);

namespace {
int32_t ShakeMilliseconds(float seconds) { return static_cast<int32_t>(seconds * 1000.0f); }
// Halves go to the even neighbour (the default rounding mode).
int32_t RoundToEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }
}  // namespace

engine::Task<> CameraShakeManager::InitializeAsync() {
  // Without a main camera the first of all cameras serves; with none at all the reference stays
  // empty and BeginShake turns every request down.
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    const auto cameras = engine::Camera::allCameras();
    if (!cameras.empty()) camera = cameras.front();
  }
  _mainCamera = camera;
  if (camera != nullptr) {
    _originalCameraPosition = camera->transform()->position();
  } else {
    RLog::LogError("메인 카메라를 찾을 수 없습니다");
  }
  co_await BaseManager::InitializeAsync();
}

void CameraShakeManager::Cleanup() {
  StopAllShakes();
  _shakeCts.reset();
  BaseManager::Cleanup();
}

// Half the charge at four jolts a second: 3 s gives 1.5 x 4 = 6 here and 1.5 x 6 = 9 in the second
// stage, while 1.25 s gives 2.5 here, which rounds to 2.
int32_t CameraShakeManager::ChargeStageOneCount(float chargeDuration) { return RoundToEven(chargeDuration * 0.5f * 4.0f); }
int32_t CameraShakeManager::ChargeStageTwoCount(float chargeDuration) { return RoundToEven(chargeDuration * 0.5f * 6.0f); }

bool CameraShakeManager::BeginShake() {
  if (!_mainCamera) return false;
  StopAllShakes();
  return true;
}

engine::CancellationToken CameraShakeManager::RenewShakeSource() {
  if (_shakeCts) {
    _shakeCts->Cancel();
    _shakeCts->Dispose();
  }
  _shakeCts.emplace();
  return _shakeCts->Token();
}

void CameraShakeManager::Shake(float strength, float duration, int32_t vibrato, float /*randomness*/) {
  if (!BeginShake()) return;
  ChoppyShakeAsync(strength, duration, vibrato, RenewShakeSource()).Forget();
}

// Each step holds one random height, then the strength shrinks by DECAY. With duration 1 and
// vibrato 10 a step lasts 0.1 s and the second height is drawn from 0.95 of the strength. A
// vibrato of 0 or less gives a single step of the whole duration.
engine::Task<> CameraShakeManager::ChoppyShakeAsync(float strength, float duration, int32_t vibrato,
                                                    engine::CancellationToken token) {
  const float step = vibrato > 0 ? duration / static_cast<float>(vibrato) : duration;
  float elapsed = 0.0f;
  try {
    while (elapsed < duration && !token.IsCancellationRequested()) {
      PutAtHeight(Draw(strength));
      co_await engine::Delay(ShakeMilliseconds(step), engine::DelayType::Scaled, token);
      elapsed += step;
      strength *= DECAY;
    }
  } catch (const engine::OperationCanceled&) {
    co_return;  // the stopping call has put the camera at rest
  }
  PutAtRest();
}

void CameraShakeManager::StartContinuousShake(float strength, float interval) {
  if (!BeginShake()) return;
  BobAsync(strength, interval, RenewShakeSource()).Forget();
}

// Runs until it is cancelled: up for BOB_UP_SECONDS, then at rest for the remainder of the
// interval. An interval of 0.6 s means about 100 ms up and 500 ms at rest.
engine::Task<> CameraShakeManager::BobAsync(float strength, float interval, engine::CancellationToken token) {
  try {
    for (;;) {
      PutAtHeight(strength);
      co_await engine::Delay(ShakeMilliseconds(BOB_UP_SECONDS), engine::DelayType::Scaled, token);
      PutAtRest();
      co_await engine::Delay(ShakeMilliseconds(interval) - ShakeMilliseconds(BOB_UP_SECONDS), engine::DelayType::Scaled, token);
    }
  } catch (const engine::OperationCanceled&) {
    PutAtRest();
  }
}

void CameraShakeManager::AppendJolts(engine::Sequence& sequence, int32_t count, float strength, float step,
                                     float outShare, bool ignoreTimeScale) {
  engine::Transform* camera = _mainCamera->transform();
  for (int32_t i = 0; i < count; ++i) {
    const engine::Vector2 out = _originalCameraPosition + engine::Vector2{0.0f, Draw(strength)};
    // Both tweens aim at points computed from the rest position, so errors do not add up from jolt
    // to jolt. With an outShare of 0.3 a jolt of 0.5 s takes 0.15 s out and 0.35 s back.
    engine::TweenPtr away = engine::Tweens::Move(camera, out, step * outShare);
    away->SetEase(engine::Ease::OutQuad).SetUpdate(ignoreTimeScale);
    engine::TweenPtr back = engine::Tweens::Move(camera, _originalCameraPosition, step * (1.0f - outShare));
    back->SetEase(engine::Ease::InOutQuad).SetUpdate(ignoreTimeScale);
    sequence.Append(away).Append(back);
  }
}

void CameraShakeManager::StartBossChargeShake(float chargeDuration) {
  if (!BeginShake()) return;
  const float half = chargeDuration * 0.5f;
  const int32_t first = ChargeStageOneCount(chargeDuration);
  const int32_t second = ChargeStageTwoCount(chargeDuration);
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  // Each stage fills half of the charge whatever its count. A very short charge can round to 0
  // jolts, and the check then avoids a division by zero.
  if (first > 0) AppendJolts(*sequence, first, CHARGE_FIRST_STRENGTH, half / static_cast<float>(first), 0.3f, false);
  if (second > 0) AppendJolts(*sequence, second, CHARGE_SECOND_STRENGTH, half / static_cast<float>(second), 0.3f, false);
  sequence->OnComplete([this] { PutAtRest(); });
  engine::Tweens::Link(*sequence, this);
  _currentShakeSequence = sequence;
  sequence->Play();
}

void CameraShakeManager::BossDeathShake() {
  if (!BeginShake()) return;
  engine::SequencePtr sequence = engine::Tweens::Sequence();
  AppendJolts(*sequence, DEATH_VIBRATO, DEATH_STRENGTH, DEATH_DURATION / static_cast<float>(DEATH_VIBRATO), 0.25f, true);
  sequence->SetUpdate(true);
  sequence->OnComplete([this] { PutAtRest(); });
  engine::Tweens::Link(*sequence, this);
  _currentShakeSequence = sequence;
  sequence->Play();
}

void CameraShakeManager::StopAllShakes() {
  if (_shakeCts) {
    _shakeCts->Cancel();
    _shakeCts->Dispose();
    _shakeCts.reset();
  }
  if (_currentShakeSequence) {
    _currentShakeSequence->Kill(false);
    _currentShakeSequence.reset();
  }
  // Comes last, once both the coroutine and the sequence have been stopped, so neither leaves the
  // camera off its rest position.
  PutAtRest();
}

// Takes the camera's present position as the new rest, so a call in the middle of a shake would
// store the shaken height.
void CameraShakeManager::ResetCameraPosition() {
  if (engine::Camera* camera = _mainCamera.Get()) _originalCameraPosition = camera->transform()->position();
}

void CameraShakeManager::PutAtRest() {
  if (engine::Camera* camera = _mainCamera.Get()) camera->transform()->SetPosition(_originalCameraPosition);
}

void CameraShakeManager::PutAtHeight(float offset) {
  if (engine::Camera* camera = _mainCamera.Get()) {
    camera->transform()->SetPosition(_originalCameraPosition + engine::Vector2{0.0f, offset});
  }
}

float CameraShakeManager::Draw(float strength) {
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  return random.Range(-strength, strength);
}

}  // namespace game
