/*
 * Builds the crossed-blade laser template and runs each laser as a coroutine that deals area
 * damage in ticks, then hands the object back to its pool. Initialize resets the state and starts
 * the loop; each frame the loop ages both blade timers, and a due timer leads to a capsule query,
 * a list of candidates and then the hits. When the time is up, the visual is hidden and a second
 * coroutine waits before the release. The counter _use ties these coroutines together: each
 * carries the number it started with and gives up once the number has moved on.
 */
#include "game/battle/heroes/ScissorLaserController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Cancellation.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/server/time/TimeManager.h"
#include "game/battle/damage/ParticleLook.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

namespace {

// An object can exist yet sit inactive in a pool, or be active with its enemy already dead, so all
// three tests are needed. The existence test comes first because the others dereference the
// pointer.
bool IsLivingEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->gameObject()->activeInHierarchy() && enemy->IsAlive();
}

engine::GameObject* ScissorChild(engine::GameObject& parent, const char* name, float localRotation) {
  engine::GameObject* child = engine::GameObject::Create(name);
  child->transform()->SetParent(parent.transform(), false);
  child->transform()->SetLocalRotation(localRotation);
  return child;
}

// A blade as drawn: a line along the frame's local x axis, as wide as the capsule.
void BladeLine(engine::GameObject& visual, const char* name, float localRotation) {
  // Local space makes the line follow the laser when Initialize moves it. With the present
  // constants it is 3.0 long and 0.6 wide, the capsule without its round ends.
  auto* line = ScissorChild(visual, name, localRotation)->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = false;
  line->SetPositions({{-ScissorLaserController::BLADE_HALF_LENGTH, 0.0f}, {ScissorLaserController::BLADE_HALF_LENGTH, 0.0f}});
  line->startWidth = line->endWidth = ScissorLaserController::BLADE_RADIUS * 2.0f;
  line->startColor = line->endColor = engine::Color{0.55f, 0.85f, 1.0f, 0.9f};
}

// Two blade frames crossed at the centre, each with its capsule, and the visual (the two drawn
// blades and a looping glow), hidden until the laser starts.
void BuildScissorLaser(engine::GameObject& root) {
  using S = ScissorLaserController;
  // The blade frames hang under the root and not under the visual, so switching the visual off
  // leaves them alone. At +45 and -45 degrees the blades stand at right angles.
  engine::GameObject* bladeA = ScissorChild(root, "BladeA", S::BLADE_ANGLE);
  engine::GameObject* bladeB = ScissorChild(root, "BladeB", -S::BLADE_ANGLE);
  engine::GameObject* visual = ScissorChild(root, "VisualEffect", 0.0f);
  BladeLine(*visual, "BladeLineA", S::BLADE_ANGLE);
  BladeLine(*visual, "BladeLineB", -S::BLADE_ANGLE);
  ParticleLook glow = ParticleLooks::Field({0.6f, 0.9f, 1.0f, 1.0f}, S::BLADE_HALF_LENGTH);
  glow.duration = 0.5f;
  glow.lifetime = 0.3f;
  glow.speed = 1.0f;
  glow.size = 0.15f;
  glow.rate = 40.0f;
  AddParticles(*visual, glow);
  visual->SetActive(false);

  auto* scissor = root.AddComponent<S>();
  const engine::CapsuleGeometry blade{{-S::BLADE_HALF_LENGTH, 0.0f}, {S::BLADE_HALF_LENGTH, 0.0f}, S::BLADE_RADIUS};
  scissor->_serializedCapsuleA = blade;
  scissor->_serializedCapsuleB = blade;
  scissor->_capsuleTransformRefA = engine::Ref<engine::Transform>(bladeA->transform());
  scissor->_capsuleTransformRefB = engine::Ref<engine::Transform>(bladeB->transform());
  scissor->_visualEffect = engine::Ref<engine::GameObject>(visual);
}

}  // namespace

void ScissorLaserController::RegisterTemplate() {
  // The check makes repeated calls harmless: the first registration stays.
  if (!engine::Templates::Exists(TEMPLATE_PATH)) engine::Templates::Register(TEMPLATE_PATH, BuildScissorLaser);
}

// --- creation and pool hooks ----------------------------------------------------------------------

void ScissorLaserController::Awake() {
  PooledObject<ScissorLaserController>::Awake();
  CacheCapsuleGeometries();
}

void ScissorLaserController::CacheCapsuleGeometries() {
  _capsuleGeometryA = _serializedCapsuleA;
  _capsuleGeometryB = _serializedCapsuleB;
  _capsuleTransformA = _capsuleTransformRefA;
  _capsuleTransformB = _capsuleTransformRefB;
  // True only with both frames present; otherwise Initialize tries again. Each blade is copied on
  // its own, so a missing frame silences just that blade.
  _geometryCached = _capsuleTransformA && _capsuleTransformB;
}

void ScissorLaserController::OnSpawn() {
  // Spawning leaves the visual off; it appears only with Initialize.
  ++_use;
  gameObject()->SetActive(true);
}

void ScissorLaserController::OnDespawn() {
  // Raising the number makes a running loop or a waiting return of this use stop at its next
  // check.
  ++_use;
  ResetState();
  SetVisualActive(false);
  gameObject()->SetActive(false);
}

void ScissorLaserController::OnDestroy() {
  ++_use;
  ResetState();
}

void ScissorLaserController::ResetState() {
  _isActive = false;
  _elapsedTime = 0.0f;
  _damageTimerA = 0.0f;
  _damageTimerB = 0.0f;
  _hitEnemiesThisTickA.clear();
  _hitEnemiesThisTickB.clear();
}

void ScissorLaserController::SetVisualActive(bool active) {
  if (engine::GameObject* visual = _visualEffect.Get()) visual->SetActive(active);
}

// The last frame usually overshoots: with a duration of 1.0 and 1.02 elapsed the result is 0, not
// -0.02.
float ScissorLaserController::RemainingDuration() const { return std::max(0.0f, _duration - _elapsedTime); }

// --- the laser's run ------------------------------------------------------------------------------

void ScissorLaserController::Initialize(engine::Vector2 position, float duration, float damageInterval,
                                        float damageMultiplier, ArchonController* archonController) {
  transform()->SetPosition(position);
  _duration = duration;
  _damageInterval = damageInterval;
  _damageMultiplier = damageMultiplier;
  _archonController = engine::Ref<ArchonController>(archonController);
  // Repeats the reset done on despawn, because a laser may be started again without going through
  // the pool.
  _elapsedTime = 0.0f;
  _damageTimerA = 0.0f;
  _damageTimerB = 0.0f;
  _hitEnemiesThisTickA.clear();
  _hitEnemiesThisTickB.clear();
  _isActive = true;
  // Looked up at each start, so a reused laser does not keep the manager found by an earlier use.
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_geometryCached) CacheCapsuleGeometries();
  SetVisualActive(true);
  const int32_t use = ++_use;  // a loop of an earlier start ends at its next frame
  engine::Task<> loop = StartDamageLoopAsync(use);
  loop.Forget();
}

engine::Task<> ScissorLaserController::StartDamageLoopAsync(int32_t use) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  auto current = [&] { return use == _use && engine::IsAlive(this) && !token.IsCancellationRequested(); };
  bool canceled = false;
  try {
    // Time is added before the blades tick, so the frame that reaches the duration still counts.
    // With duration 1.0, interval 0.5 and frames of 0.25, each blade ticks at 0.5 and at 1.0. A
    // duration of 0 skips the loop and goes straight to the end.
    while (_elapsedTime < _duration && _isActive && current()) {
      const float deltaTime = TimeManager::GetDeltaTime();
      _elapsedTime += deltaTime;
      engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
      TickBlade(world, deltaTime, _damageTimerA, _capsuleGeometryA, _capsuleTransformA.Get(), _hitEnemiesThisTickA);
      // A hit may have ended the battle and with it this use (the pools take everything back).
      if (!current()) break;
      TickBlade(world, deltaTime, _damageTimerB, _capsuleGeometryB, _capsuleTransformB.Get(), _hitEnemiesThisTickB);
      if (!current()) break;
      co_await engine::NextFrame(token);
    }
  } catch (const engine::OperationCanceled&) {
    canceled = true;
  } catch (const std::exception& e) {
    // An error ends the damage but not the clean-up: canceled stays false, so the laser is still
    // hidden and returned below.
    RLog::LogError(std::string("[ScissorLaserController] 데미지 루프 오류: ") + e.what());
  }
  if (!canceled && current()) EndScissorLaser();
}

void ScissorLaserController::TickBlade(engine::PhysicsWorld& world, float deltaTime, float& timer,
                                       const engine::CapsuleGeometry& geometry, engine::Transform* frame,
                                       HitSet& hitEnemies) {
  timer += deltaTime;
  if (timer < _damageInterval) return;
  ApplyDamageForCapsule(world, geometry, frame, hitEnemies);
  // The overshoot is dropped, not carried over: with interval 0.5 and frames of 0.2 the ticks fall
  // at 0.6 and 1.2. A blade therefore ticks at most once per frame, and an interval of 0 means
  // every frame.
  timer = 0.0f;
  hitEnemies.clear();
}

void ScissorLaserController::ApplyDamageForCapsule(engine::PhysicsWorld& world, const engine::CapsuleGeometry& geometry,
                                                   engine::Transform* frame, HitSet& hitEnemies) {
  if (frame == nullptr) return;
  // World end points are worked out at each tick, so the blade follows its frame. Unscaled, each
  // end lies about 1.06 from the centre on both axes.
  const engine::Vector2 start = frame->TransformPoint(geometry.center1);
  const engine::Vector2 end = frame->TransformPoint(geometry.center2);
  // A mirrored frame keeps its blade's width.
  const float radius = geometry.radius * std::abs(frame->lossyScale().x);
  if (LowLevelPhysicsHelper::OverlapCapsule(world, start, end, radius, PhysicsLayerMapping::HitEnemyFilter,
                                            _queryHits) == 0) {
    return;
  }
  // The candidates are taken first: a hit may end an enemy (back to its pool) and a later one
  // may come back from it as another enemy.
  std::vector<std::pair<engine::Ref<BaseEnemyController>, int32_t>> candidates;
  candidates.reserve(_queryHits.size());
  for (const engine::PhysicsShape& shape : _queryHits) {
    if (auto* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape)) {
      candidates.emplace_back(engine::Ref<BaseEnemyController>(enemy), enemy->SpawnVersion());
    }
  }
  // Both blades share this buffer; from here on only the local list is used.
  _queryHits.clear();
  for (const auto& [target, version] : candidates) {
    BaseEnemyController* enemy = target.Get();
    if (enemy == nullptr || enemy->SpawnVersion() != version || !IsLivingEnemy(enemy)) continue;
    // An enemy with several shapes in the capsule is listed several times but hit once. The set
    // belongs to one blade, so an enemy at the crossing can be hit by both.
    if (!hitEnemies.insert(enemy).second) continue;
    ArchonController* archon = _archonController.Get();
    if (archon == nullptr) continue;  // the owner is gone: its damage with it
    // Read before the damage, since the hit may send the enemy back to its pool and the effect
    // below still needs the place.
    const engine::Vector2 position = enemy->Position();
    // Rolled anew for each enemy, so criticals differ within one tick. A roll of 40 with a laser
    // multiplier of 0.5 deals 20.
    const DamageResult roll = archon->CalculateCurrentDamage(archon->DamageMultiplier(), 0.0f, position);
    enemy->TakeDamage(roll.finalDamage * _damageMultiplier, archon->UnitRace(), roll.isCritical, EUnitType::Archon,
                      engine::Vector2{});
    if (EffectManager* effects = _effectManager.Get()) {
      effects->PlayEffectAsync(EEffectType::LaserVFX_Hit, engine::Vector3(position)).Forget();
    }
  }
}

void ScissorLaserController::EndScissorLaser() {
  // A second call must not start a second delayed return.
  if (!_isActive) return;
  _isActive = false;
  SetVisualActive(false);
  // The number is passed on unchanged, so any spawn, start or despawn during the delay cancels
  // this return.
  engine::Task<> back = ReturnToPoolAfterDelayAsync(_use);
  back.Forget();
}

engine::Task<> ScissorLaserController::ReturnToPoolAfterDelayAsync(int32_t use) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  bool canceled = false;
  try {
    co_await engine::Delay(RETURN_DELAY_MS, engine::DelayType::Unscaled, token);
  } catch (const engine::OperationCanceled&) {
    canceled = true;
  }
  // Started again or taken back meanwhile: that use is not this one's to end.
  if (canceled || !engine::IsAlive(this) || use != _use) co_return;
  ReleasePool();
}

}  // namespace game
