/*
 * Drives a pooled trap through waiting, armed, chasing and exploded states, one Tick at a time.
 * OnSpawn resets the state and joins the tick service; Tick then calls Activate, StartChase, Move
 * and PollCollision as timers and overlap queries decide. Explode and Expire both set the final
 * state before they call out, so a trap finishes only once per spawn, and both hand it back to the
 * pool.
 */
#include "game/battle/minions/skills/MinionDarkTrapComponent.h"

#include <algorithm>
#include <exception>

#include "engine/core/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "pellum/services/Installer.h"
#include "pellum/services/ITickService.h"

namespace game {

// Static storage shared by every trap; users must clear a list before filling it, as Explode does.
std::vector<BaseEnemyController*>& MinionDarkTrapComponent::SharedEnemies(EBuffer which) {
  static std::vector<BaseEnemyController*> lists[2] = {{}, {}};
  std::vector<BaseEnemyController*>& list = lists[which == EBuffer::Explosion ? 0 : 1];
  if (list.capacity() < 16) list.reserve(16);
  return list;
}

// Stores the settings only; state and timers are reset by OnSpawn. The scaling comes last because
// it reads the radius and scale set above.
void MinionDarkTrapComponent::Initialize(float activationDelay, float lifetime, float detectionRadius,
                                         float explosionRadius, float visualScale, float pollInterval, float moveSpeed,
                                         float collisionThreshold, bool drawGizmos, engine::Color detectionColor,
                                         engine::Color explosionColor) {
  _activationDelay = activationDelay;
  _lifetime = lifetime;
  _detectionRadius = detectionRadius;
  _explosionRadius = explosionRadius;
  _visualScale = visualScale;
  _pollInterval = pollInterval;
  _moveSpeed = moveSpeed;
  _collisionThreshold = collisionThreshold;
  _drawGizmos = drawGizmos;
  _detectionGizmoColor = detectionColor;
  _explosionGizmoColor = explosionColor;
  ApplyVisualScale();
}

void MinionDarkTrapComponent::ApplyVisualScale() {
  transform()->SetLocalScale({_visualScale, _visualScale});
  if (_detectionVisuals.empty() || !(_detectionVisualBaseSize > 0.0f) || !(_visualScale > 0.0f)) return;
  // Cancels the trap's own scale so the circle matches the detection radius. Radius 3, base size 2
  // and visual scale 1.5 give 3 / (2 x 0.5 x 1.5) = 2. The check above keeps the divisor above
  // zero.
  const float r = _detectionRadius / (_detectionVisualBaseSize * 0.5f * _visualScale);
  for (const auto& visual : _detectionVisuals)
    if (engine::GameObject* object = visual.Get()) object->transform()->SetLocalScale({r, r});
}

void MinionDarkTrapComponent::ShowDetectionVisuals(bool visible) {
  for (const auto& visual : _detectionVisuals)
    if (engine::GameObject* object = visual.Get()) object->SetActive(visible);
}

// A reused trap still carries its last run: the final state, old timers and circles hidden by the
// chase. All are restored before ticks begin.
void MinionDarkTrapComponent::OnSpawn() {
  _state = EState::Idle;
  _idleElapsed = _activeElapsed = _pollAccumulator = _collisionPollAccumulator = 0.0f;
  _moveTargetEnemy = {};
  ApplyVisualScale();
  ShowDetectionVisuals(true);
  Subscribe();
}

void MinionDarkTrapComponent::OnDespawn() {
  Unsubscribe();
  // Callbacks are dropped so a reused trap cannot report to its previous user; they must be set
  // again for each use.
  OnActivated = nullptr;
  OnExploded = nullptr;
  OnExpired = nullptr;
  _moveTargetEnemy = {};
}

void MinionDarkTrapComponent::OnDestroy() { Unsubscribe(); }

void MinionDarkTrapComponent::Subscribe() {
  if (_isTickSubscribed) return;
  if (_tickService == nullptr) _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  // Without the service the flag stays false, so the next spawn tries again.
  if (_tickService == nullptr) return;
  _tickService->SubscribeOnUpdate(this, &MinionDarkTrapComponent::Tick);
  _isTickSubscribed = true;
}

void MinionDarkTrapComponent::Unsubscribe() {
  if (!_isTickSubscribed) return;
  _isTickSubscribed = false;
  // The service may have been replaced meanwhile (a new battle): only the one we joined is told.
  if (_tickService != nullptr && pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService)
    _tickService->UnsubscribeOnUpdate(this, &MinionDarkTrapComponent::Tick);
}

void MinionDarkTrapComponent::Tick(float dt) {
  switch (_state) {
    case EState::Idle:
      _idleElapsed += dt;
      if (_idleElapsed >= _activationDelay) Activate();
      break;
    case EState::Activated:
      _activeElapsed += dt;
      // Lifetime is tested before detection, so a trap whose time is up expires even with an enemy
      // in range.
      if (_activeElapsed >= _lifetime) {
        Expire();
        break;
      }
      _pollAccumulator += dt;
      if (_pollAccumulator >= _pollInterval) {
        // Subtracting keeps the remainder, so polls hold their average rate. With an interval of
        // 0.05 and frames of 0.016, the fourth frame reaches 0.064, polls and carries 0.014 over.
        _pollAccumulator -= _pollInterval;
        if (BaseEnemyController* enemy = FirstLivingEnemy(_detectionRadius)) StartChase(enemy);
      }
      break;
    case EState::Moving: {
      BaseEnemyController* chased = _moveTargetEnemy.Get();
      if (chased != nullptr && chased->IsAlive()) _moveDestination = chased->Position();
      Move(dt, _moveDestination);
      // Move may have exploded the trap and released it to the pool; polling or ageing it further
      // would act on a finished trap. The same holds after PollCollision.
      if (_state != EState::Moving) break;
      PollCollision(dt);
      if (_state != EState::Moving) break;
      // The chase continues the armed time rather than restarting it: with a lifetime of 10, a
      // trap that waited 7 seconds has 3 left to chase.
      _activeElapsed += dt;
      if (_activeElapsed >= _lifetime) Expire();
      break;
    }
    case EState::Exploded:
      break;
  }
}

void MinionDarkTrapComponent::Activate() {
  _state = EState::Activated;
  _activeElapsed = 0.0f;
  _pollAccumulator = _pollInterval;  // the first detection poll runs on the next tick
  if (OnActivated) OnActivated(this);
}

void MinionDarkTrapComponent::StartChase(BaseEnemyController* enemy) {
  if (enemy == nullptr) {
    Explode();
    return;
  }
  _moveTargetEnemy = engine::Ref<BaseEnemyController>(enemy);
  _moveDestination = enemy->Position();
  _state = EState::Moving;
  // The first touch poll therefore comes a full interval after the chase starts, unlike detection,
  // which polls on the first armed tick.
  _collisionPollAccumulator = 0.0f;
  ShowDetectionVisuals(false);
}

// Arrival is judged before stepping. At speed 4 and dt 0.05 the step is 0.2: from distance 1 the
// trap covers a fifth of the way; from 0.15 with threshold 0.1 it lands on the point, and the
// arrival test can explode it on the next tick. The 0.001 floor lets a zero threshold still arrive
// and keeps the division below away from zero.
void MinionDarkTrapComponent::Move(float dt, engine::Vector2 destination) {
  const engine::Vector2 position = transform()->position();
  const float d = engine::Vector2::Distance(position, destination);
  if (d <= std::max(_collisionThreshold, 0.001f)) {
    transform()->SetPosition(destination);
    Explode();
    return;
  }
  const float step = _moveSpeed * dt;
  if (d <= step) {
    transform()->SetPosition(destination);
    return;
  }
  transform()->SetPosition(position + (destination - position) * (step / d));
}

void MinionDarkTrapComponent::PollCollision(float dt) {
  _collisionPollAccumulator += dt;
  if (_collisionPollAccumulator < _pollInterval) return;
  _collisionPollAccumulator -= _pollInterval;
  // Any living enemy sets it off, not just the chased one. A threshold of 0 finds nobody, which
  // leaves arrival as the only trigger.
  if (FirstLivingEnemy(_collisionThreshold) != nullptr) Explode();
}

void MinionDarkTrapComponent::Explode() {
  if (_state == EState::Exploded) return;
  _state = EState::Exploded;
  std::vector<BaseEnemyController*>& caught = SharedEnemies(EBuffer::Explosion);
  caught.clear();
  CollectEnemies(_explosionRadius, caught);
  // An exception from the callback is held back until the shared list is emptied and the trap is
  // released, then passed on; otherwise the trap would never return to its pool.
  std::exception_ptr failure;
  try {
    if (OnExploded) OnExploded(transform()->position(), caught, this);
  } catch (...) {
    failure = std::current_exception();
  }
  caught.clear();
  ReleasePool();
  if (failure) std::rethrow_exception(failure);
}

void MinionDarkTrapComponent::Expire() {
  if (_state == EState::Exploded) return;
  _state = EState::Exploded;
  // Called before the release, because OnDespawn clears the callbacks.
  if (OnExpired) OnExpired(this);
  ReleasePool();
}

// Returns the first living hit in the query's order, which is not necessarily the nearest enemy.
BaseEnemyController* MinionDarkTrapComponent::FirstLivingEnemy(float radius) const {
  if (!(radius > 0.0f)) return nullptr;
  for (const engine::PhysicsShape& shape : physics::LowLevelPhysicsHelper::OverlapCircle(
           engine::PhysicsWorld::Default(), transform()->position(), radius, physics::PhysicsLayerMapping::HitEnemyFilter)) {
    auto* enemy = physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    if (enemy != nullptr && enemy->IsAlive()) return enemy;
  }
  return nullptr;
}

void MinionDarkTrapComponent::CollectEnemies(float radius, std::vector<BaseEnemyController*>& out) const {
  if (!(radius > 0.0f)) return;
  for (const engine::PhysicsShape& shape : physics::LowLevelPhysicsHelper::OverlapCircle(
           engine::PhysicsWorld::Default(), transform()->position(), radius, physics::PhysicsLayerMapping::HitEnemyFilter)) {
    auto* enemy = physics::LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // An enemy can own several overlapping shapes; the search keeps it from being listed, and so
    // reported, twice.
    if (enemy != nullptr && enemy->IsAlive() && std::find(out.begin(), out.end(), enemy) == out.end()) out.push_back(enemy);
  }
}

}  // namespace game
