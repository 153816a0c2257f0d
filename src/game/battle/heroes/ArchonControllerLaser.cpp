// The Archon's laser machinery: the reflecting chain, the segments with their growth and
// lifetimes, the damage tick and its debuffs, the connect and start effects and the line pools.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

// Turns a start point and a direction into drawn, damaging laser segments and manages the lines
// and effects they borrow. ProcessLaserChain casts a ray, lets a segment grow to the end point,
// shows a connect effect there and calls itself for the reflection. Segments stay in
// _activeLasers, where the damage tick tests them against enemies and the lifetime update retires
// them and returns their lines. Hits are remembered over different spans: one tick, one attack, or
// as long as the enemy lives. Segment objects and lines are reused, so creation has to reset the
// state that later steps read.
constexpr float kReflectionSkin = 0.001f;
constexpr float kMinPathLength = 0.1f;
constexpr float kRelicFanConnectDuration = 0.5f;

}  // namespace

// --- the chain ---------------------------------------------------------------------------------

engine::Task<> ArchonController::SimulateLaserAsync(engine::Vector2 start, engine::Vector2 direction, LaserType laserType) {
  // The chain is awaited as a whole, so this task ends only after the last reflection.
  co_await ProcessLaserChain(start, direction, laserType, true, 0);
}

engine::Task<> ArchonController::ProcessLaserChain(engine::Vector2 currentPos, engine::Vector2 currentDir,
                                                   LaserType laserType, bool isFirst, int32_t reflectionCount) {
  // A chain of a destroyed hero makes no more segments (their lines would have no owner).
  if (IsDestroyed()) co_return;
  // The first ray and the reflected ones use different filters, so what stops a beam can depend on
  // whether it has already bounced.
  const engine::PhysicsQueryFilter filter =
      isFirst ? PhysicsLayerMapping::HitWallFilter : PhysicsLayerMapping::HitWallBaseFilter;
  std::optional<engine::PhysicsCastHit> hit =
      LowLevelPhysicsHelper::Raycast(engine::PhysicsWorld::Default(), currentPos, currentDir, _laserLength, filter);
  engine::Vector2 endPoint = currentPos + currentDir * _laserLength;
  bool reflects = false;
  engine::Vector2 nextPos;
  engine::Vector2 nextDir;
  if (hit) {
    endPoint = hit->point;
    // Relic beams share the main limit. With a limit of 2, counts 0 and 1 reflect and count 2
    // stops, which gives at most three segments.
    const int32_t limit = laserType == LaserType::Auxiliary ? _card.auxiliaryLaserReflections : _card.maxReflections;
    if (reflectionCount < limit) {
      reflects = true;
      // Lifts the next start slightly off the wall along its normal; a ray starting on the surface
      // could hit the same wall again at distance zero.
      nextPos = hit->point + hit->normal * kReflectionSkin;
      // Mirrors the direction at the wall. For direction (0.6, 0.8) and normal (-1, 0) the dot
      // product is -0.6 and the result is (-0.6, 0.8). The length is kept only if the normal has
      // unit length.
      nextDir = currentDir - hit->normal * (2.0f * engine::Vector2::Dot(currentDir, hit->normal));
    }
  }
  if (laserType == LaserType::RelicFan) {
    // Waiting for the segment means that its reflection starts only once this part has finished
    // growing.
    co_await CreateRelicFanLaserSegmentAsync(currentPos, endPoint);
  } else {
    co_await CreateLaserSegmentAsync(currentPos, endPoint,
                                     laserType == LaserType::Auxiliary ? LaserType::Auxiliary : LaserType::Main);
  }
  // The hero can be destroyed while the segment grows, so this is tested again before an effect is
  // spawned.
  if (IsDestroyed()) co_return;
  // Shown at the end of the beam even when the ray met no wall.
  SpawnConnectEffect(endPoint, laserType == LaserType::RelicFan ? kRelicFanConnectDuration : _currentLaserDuration);
  if (!reflects) co_return;
  if (_reflectionDelay > 0.0f) {
    const int32_t ms = Milliseconds(_reflectionDelay);
    // A delay that converts to 0 ms is skipped, and the reflection follows without a wait.
    if (ms > 0) co_await engine::Delay(ms);
    if (IsDestroyed()) co_return;
  }
  co_await ProcessLaserChain(nextPos, nextDir, laserType, false, reflectionCount + 1);
}

engine::Task<> ArchonController::CreateLaserSegmentAsync(engine::Vector2 start, engine::Vector2 end, LaserType laserType,
                                                         std::optional<float> customDuration) {
  engine::LineRenderer* line = GetPooledLineRenderer();
  // Without a line no segment is registered, so this stretch deals no damage; the chain still goes
  // on to its effect and reflection.
  if (line == nullptr) co_return;
  PlaceLineAtStart(*line, start, _card.laserWidth);
  engine::LineRenderer* gravity = nullptr;
  if (_card.pullEnemiesNearLaserEnabled && (laserType == LaserType::Main || laserType == LaserType::Auxiliary)) {
    // The gravity line may stay null without harm to the segment. The pull in the damage tick
    // depends on the card flag and not on this line.
    gravity = GetPooledGravityLineRenderer();
    if (gravity != nullptr) PlaceLineAtStart(*gravity, start, _card.laserWidth * GRAVITY_BEAM_WIDTH_MULTIPLIER);
  }
  ActiveLaser* laser = ActiveLaser::Rent();
  laser->line = engine::Ref<engine::LineRenderer>(line);
  laser->gravityLine = engine::Ref<engine::LineRenderer>(gravity);
  laser->startPos = start;
  // The final end point is stored at once, so the hit test covers the full length while the drawn
  // line is still growing.
  laser->endPos = end;
  laser->createdTime = engine::SceneTime::time();
  // Starting the damage clock at creation makes the first hit wait one _damageInterval.
  laser->lastDamageTime = laser->createdTime;
  laser->laserType = laserType;
  laser->customDuration = customDuration;
  // The rented object may have served a relic beam before. Without these two resets a normal
  // segment could keep the relic's multiplier and hit each enemy only once.
  laser->customDamageMultiplier.reset();
  laser->hasSingleHitSet = false;
  _activeLasers.push_back(laser);
  ++_segmentCount;
  // The references are passed by value, so growth does not read the ActiveLaser, which may go back
  // to its pool before growth ends.
  co_await GrowSegmentAsync(laser->line, laser->gravityLine, start, end);
}

engine::Task<> ArchonController::GrowSegmentAsync(engine::Ref<engine::LineRenderer> line,
                                                  engine::Ref<engine::LineRenderer> gravityLine, engine::Vector2 start,
                                                  engine::Vector2 end) {
  auto place = [&](engine::Vector2 point) {
    for (engine::LineRenderer* each : {line.Get(), gravityLine.Get()}) {
      // Skips an absent line and one with fewer than two points, which is the state PutLine leaves
      // a pooled line in.
      if (each != nullptr && each->positionCount() >= 2) each->SetPosition(1, point);
    }
  };
  float elapsed = 0.0f;
  // With a growth duration of 0 the loop is skipped and the line jumps straight to its end.
  while (elapsed < _lineGrowthDuration) {
    engine::LineRenderer* drawn = line.Get();
    if (drawn == nullptr || drawn->positionCount() < 2) break;
    // The tip moves in proportion to time: with a duration of 0.2, an elapsed time of 0.05 puts it
    // a quarter of the way along.
    place(start + (end - start) * std::clamp(elapsed / _lineGrowthDuration, 0.0f, 1.0f));
    co_await engine::NextFrame();
    elapsed += engine::Time::deltaTime();
  }
  // The last step inside the loop lies before the full duration, so the exact end still has to be
  // set.
  place(end);
}

// --- lifetimes ---------------------------------------------------------------------------------

void ArchonController::UpdateLaserLifetimes() {
  const float now = engine::SceneTime::time();
  bool removedMain = false;
  // Walks backwards so that erasing an entry does not make the loop skip the next one.
  for (size_t i = _activeLasers.size(); i-- > 0;) {
    ActiveLaser* laser = _activeLasers[i];
    const float lifetime = laser->customDuration.value_or(_currentLaserDuration);
    // A segment stays while its line exists and its age is no greater than its lifetime; losing
    // the line retires it early.
    if (laser->line && now - laser->createdTime <= lifetime) continue;
    removedMain = removedMain || laser->laserType == LaserType::Main;
    _activeLasers.erase(_activeLasers.begin() + static_cast<std::ptrdiff_t>(i));
    ReturnSegment(laser);
  }
  // The partner is told only in the call that removes the last main segment. If two main segments
  // expire at different times, the first removal stays silent.
  if (removedMain && _card.refractionLaserOnHitEnabled &&
      std::none_of(_activeLasers.begin(), _activeLasers.end(),
                   [](const ActiveLaser* laser) { return laser->laserType == LaserType::Main; })) {
    if (IArchonRefractionPartner* dragoon = FindRefractionPartner()) dragoon->FinishAllOneShotRefractionLasers();
  }
  for (size_t i = _activeSweepingLasers.size(); i-- > 0;) {
    ActiveSweepingLaser* laser = _activeSweepingLasers[i];
    // Handles just the sweeps whose line was destroyed. There is no line to give back, so only the
    // object is returned; sweeps that run out of time are ended in UpdateAllSweepingLasers.
    if (laser->line) continue;
    _activeSweepingLasers.erase(_activeSweepingLasers.begin() + static_cast<std::ptrdiff_t>(i));
    ActiveSweepingLaser::Return(laser);
  }
}

void ArchonController::ReturnSegment(ActiveLaser* laser) {
  // Both lines go back before the object does, since a returned object may be rented again. The
  // caller has to take the pointer out of _activeLasers.
  ReturnLineRendererToPool(laser->line.Get());
  ReturnGravityLineRendererToPool(laser->gravityLine.Get());
  ActiveLaser::Return(laser);
}

// --- the damage tick ---------------------------------------------------------------------------

void ArchonController::CheckAndDamageEnemiesInLaser() {
  if (!_isLaserActive) return;
  // The per-tick collections are emptied before any segment is examined, because straight and
  // sweeping lasers both add to them.
  _hitEnemiesThisFrame.Clear();
  _hitEnemiesThisFrameList.clear();
  _gravityBeamLines.clear();
  _newMainLaserHitsThisTick = 0;
  // The loop runs over a copy, so hits that lead to changes in _activeLasers do not disturb the
  // iteration.
  _lasersSnapshotCache.assign(_activeLasers.begin(), _activeLasers.end());
  const float now = engine::SceneTime::time();
  for (ActiveLaser* laser : _lasersSnapshotCache) {
    if (!laser->line) continue;
    CollectEnemiesInCapsule(laser->startPos, laser->endPos, _enemiesInLaserCache);
    if (_card.pullEnemiesNearLaserEnabled &&
        (laser->laserType == LaserType::Main || laser->laserType == LaserType::Auxiliary)) {
      // Comes before the interval test, so it also happens on ticks in which the segment deals no
      // damage.
      PullHitEnemiesToLaserLine(*laser, _enemiesInLaserCache);
    }
    const bool due = now >= laser->lastDamageTime + _damageInterval;
    for (BaseEnemyController* enemy : _enemiesInLaserCache) {
      // Two rules decide on a hit. A single-hit segment strikes an enemy the first time it finds
      // it, whatever the interval; other segments strike all enemies found, but only when the
      // interval has passed.
      if (laser->hasSingleHitSet) {
        if (laser->singleHitEnemies.Contains(enemy)) continue;
      } else if (!due) {
        continue;
      }
      HitEnemyWithSegment(*laser, enemy);
    }
    if (!_enemiesInLaserCache.empty()) laser->lastDamageTime = now;
  }
  // Has to run before the merge below, which then also picks up enemies hit by sweeping lasers.
  DamageSweepingLasers(now);
  for (BaseEnemyController* enemy : _hitEnemiesThisFrameList) {
    // Insert succeeds once per enemy, so _hitEnemies lists it a single time however many ticks hit
    // it.
    if (_hitEnemiesSet.Insert(enemy)) _hitEnemies.emplace_back(enemy);
  }
  // Pruning after the merge also drops enemies that died in this very tick.
  PruneHitEnemies();
  // Reported once after all damage, with the number of enemies newly reached and the position of
  // the last of them, rather than once per enemy.
  if (_newMainLaserHitsThisTick > 0) OnMainLaserHit(_newMainLaserHitsThisTick, _lastHitPosition);
}

void ArchonController::CollectEnemiesInCapsule(engine::Vector2 start, engine::Vector2 end,
                                               std::vector<BaseEnemyController*>& out) {
  out.clear();
  _enemiesInSegmentSet.Clear();
  // The radius is half the laser width, so the capsule is as thick as a main beam is drawn.
  LowLevelPhysicsHelper::OverlapCapsule(engine::PhysicsWorld::Default(), start, end, _card.laserWidth * 0.5f,
                                        PhysicsLayerMapping::HitEnemyFilter, _overlapBuffer);
  for (const engine::PhysicsShape& shape : _overlapBuffer) {
    auto* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // An enemy with several shapes turns up several times in the buffer; the set lets it through
    // once, so one tick of a segment does not hit it twice.
    if (!IsLivingEnemy(enemy) || !_enemiesInSegmentSet.Insert(enemy)) continue;
    out.push_back(enemy);
  }
}

void ArchonController::HitEnemyWithSegment(ActiveLaser& laser, BaseEnemyController* enemy) {
  // Read before the damage is dealt, so the calculation and _lastHitPosition use the same point
  // even if the hit changes the enemy.
  const engine::Vector2 position = enemy->Position();
  float factor = laser.laserType == LaserType::Auxiliary ? 0.5f : 1.0f;
  if (laser.laserType == LaserType::Main && _card.debuffBasedDamageEnabled) factor += CalculateDebuffBasedDamageBonus(enemy);
  // Bonuses are added to the factor, not multiplied with it. An auxiliary hit on a Vulnerable
  // enemy with a relic bonus of 20 gives 0.5 + 0.2 = 0.7, which damageMultiplier then scales.
  if (_relicVulnerableBonusEnabled && enemy->HasDebuff(EDebuffType::Vulnerable)) factor += _relicVulnerableBonusDamage / 100.0f;
  const DamageResult result = CalculateCurrentDamage(factor * _card.damageMultiplier, 0.0f, position);
  float damage = result.finalDamage;
  // Scales the finished result, whereas the factors above go into the calculation.
  if (laser.customDamageMultiplier) damage *= *laser.customDamageMultiplier;
  enemy->TakeDamage(damage, UnitRace(), result.isCritical, EUnitType::Archon, engine::Vector2{});
  // These on-hit effects belong to main segments, including the skin skill's lasers, which are
  // created with the same type.
  if (laser.laserType == LaserType::Main) {
    if (_card.igniteExplosionEnabled) CheckAndTriggerIgniteExplosion(enemy);
    if (_card.refractionLaserOnHitEnabled) TryCreateRefractionLaserOnHit(enemy);
  }
  PlayHitEffect(enemy);
  ApplyDebuffsToEnemy(enemy, laser);
  TryRupture(laser.startPos, laser.endPos, enemy);
  if (_hitEnemiesThisFrame.Insert(enemy)) _hitEnemiesThisFrameList.push_back(enemy);
  if (laser.hasSingleHitSet) laser.singleHitEnemies.Insert(enemy);
  // Succeeds on the first main hit an enemy takes while the set is kept, so further ticks,
  // reflections and extra main lasers do not count it again.
  if (laser.laserType == LaserType::Main && _mainLaserHitEnemiesThisAttack.Insert(enemy)) {
    ++_newMainLaserHitsThisTick;
    _lastHitPosition = position;
  }
}

void ArchonController::PlayHitEffect(BaseEnemyController* enemy) {
  if (EffectManager* effects = _effectManager.Get()) {
    effects->PlayEffectAsync(EEffectType::LaserVFX_Hit, engine::Vector3(enemy->Position())).Forget();
  }
}

void ArchonController::TryRupture(engine::Vector2 start, engine::Vector2 end, BaseEnemyController* enemy) {
  if (_card.ruptureEffectChance <= 0.0f) return;
  // The chance is compared with a roll from Value, not with a percentage as for the chips: a
  // chance of 0.2 triggers on a roll of 0.15 and not on 0.2.
  if (BattleRandom().Value() >= _card.ruptureEffectChance) return;
  // The rupture is placed on the beam at the point nearest to the enemy, not at the enemy's own
  // position.
  ApplyRuptureEffect(GetEnemyLaserIntersectionPoint(enemy->Position(), start, end), nullptr);
}

void ArchonController::ApplyDebuffsToEnemy(BaseEnemyController* enemy, const ActiveLaser& laser) {
  // The enemy itself carries the debuff entry; one that died of this hit takes none.
  if (!IsLivingEnemy(enemy)) return;
  // The beam's type decides which debuffs land: Slow comes from auxiliary segments and the
  // remaining types, apart from Vulnerable, from main ones. Relic segments apply none.
  for (EDebuffType type : _card.activeDebuffTypes) {
    bool applies = false;
    if (type == EDebuffType::Vulnerable) {
      applies = false;  // straight segments never apply it
    } else if (type == EDebuffType::Slow) {
      applies = laser.laserType == LaserType::Auxiliary;
    } else {
      applies = laser.laserType == LaserType::Main;
    }
    if (applies) enemy->ApplyDebuff(type, _card.debuffDurationMultiplier, 1, BaseDamage, this, std::nullopt, 1.0f);
  }
}

DebuffController* ArchonController::CachedDebuffController(BaseEnemyController* enemy) {
  // A null controller is cached too, so an enemy without one is not asked again. The entry stays
  // until PruneHitEnemies erases it.
  if (engine::Ref<DebuffController>* cached = _debuffControllerCache.Find(enemy)) return cached->Get();
  DebuffController* controller = enemy->GetDebuffController();
  _debuffControllerCache.Insert(enemy, engine::Ref<DebuffController>(controller));
  return controller;
}

float ArchonController::CalculateDebuffBasedDamageBonus(BaseEnemyController* enemy) {
  DebuffController* debuffs = CachedDebuffController(enemy);
  if (debuffs == nullptr) return 0.0f;
  int32_t stacks = 0;
  for (EDebuffType type : engine::EnumValues<EDebuffType>()) {
    // Adds up the stacks of all active debuff types, so different debuffs count towards the same
    // bonus.
    if (type != EDebuffType::None && debuffs->HasDebuff(type)) stacks += debuffs->GetDebuffStacks(type);
  }
  // With 0.05 per stack and a maximum of 0.3, four stacks give 0.2 and ten give 0.3. The caller
  // adds the result to its damage factor.
  return std::min(_card.debuffBasedDamagePerStack * static_cast<float>(stacks), _card.debuffBasedMaxDamageIncrease);
}

void ArchonController::PruneHitEnemies() {
  for (size_t i = _hitEnemies.size(); i-- > 0;) {
    BaseEnemyController* enemy = _hitEnemies[i].Get();
    if (enemy != nullptr && enemy->IsAlive()) continue;
    // The key can still be read when the enemy itself is gone. It must leave the set as well as
    // the list, or an enemy with the same key could not be listed again.
    const void* key = _hitEnemies[i].Key();
    _hitEnemiesSet.Erase(key);
    _debuffControllerCache.Erase(key);
    _hitEnemies.erase(_hitEnemies.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void ArchonController::HitWithArchonDamage(BaseEnemyController* enemy, float percentageModifier, float factor) {
  // percentageModifier enters the damage calculation, while factor scales its result afterwards.
  const DamageResult result = CalculateCurrentDamage(percentageModifier, 0.0f, enemy->Position());
  enemy->TakeDamage(result.finalDamage * factor, UnitRace(), result.isCritical, EUnitType::Archon, engine::Vector2{});
}

// --- geometry ----------------------------------------------------------------------------------

bool ArchonController::IsEnemyInLaserPath(engine::Vector2 enemyPosition, engine::Vector2 start, engine::Vector2 end) const {
  const engine::Vector2 path = end - start;
  const float length = path.magnitude();
  // Paths shorter than 0.1 are rejected, which also keeps the division below away from zero.
  if (length < kMinPathLength) return false;
  const engine::Vector2 direction = path / length;
  const engine::Vector2 offset = enemyPosition - start;
  // Projects the enemy onto the beam. On a beam from (0, 0) to (10, 0), an enemy at (4, 0.4) lies
  // 4 along and 0.4 aside, so it counts with a laserWidth of 0.5; one at (11, 0) is past the end
  // and does not.
  const float along = engine::Vector2::Dot(offset, direction);
  if (along < 0.0f || along > length) return false;
  const engine::Vector2 perpendicular = offset - direction * along;
  // The full laserWidth is allowed on either side, twice the radius that CollectEnemiesInCapsule
  // uses.
  return perpendicular.magnitude() <= _card.laserWidth;
}

engine::Vector2 ArchonController::GetEnemyLaserIntersectionPoint(engine::Vector2 enemyPosition, engine::Vector2 start,
                                                                 engine::Vector2 end) {
  const engine::Vector2 path = end - start;
  const float sqrLength = path.sqrMagnitude();
  // A beam without length has no direction to project onto, so its start is the answer.
  if (sqrLength <= 0.0f) return start;
  // The clamp keeps the point on the segment. From (0, 0) to (10, 0) with an enemy at (4, 3), t is
  // 40 / 100 = 0.4 and the point is (4, 0); an enemy behind the start gives the start.
  const float t = std::clamp(engine::Vector2::Dot(enemyPosition - start, path) / sqrLength, 0.0f, 1.0f);
  return start + path * t;
}

// --- connect and start effects -----------------------------------------------------------------

void ArchonController::SpawnConnectEffect(engine::Vector2 position, float duration) {
  engine::GameObject* effect = nullptr;
  if (!_connectEffectPool.empty()) {
    // Only the front entry is tried. If that object has been destroyed, a new one is instantiated
    // below.
    effect = _connectEffectPool.front().Get();
    _connectEffectPool.pop_front();
  }
  if (effect == nullptr) {
    if (!_connectEffectPrefab) return;
    effect = engine::Object::Instantiate(*_connectEffectPrefab);
    if (effect == nullptr) return;
  }
  effect->transform()->SetPosition(position);
  effect->SetActive(true);
  // Listed as active until its timer runs out, so DestroyConnectEffects can reach it in the
  // meantime.
  _activeConnectEffects.emplace_back(effect);
  ConnectEffectAsync(engine::Ref<engine::GameObject>(effect), duration).Forget();
}

engine::Task<> ArchonController::ConnectEffectAsync(engine::Ref<engine::GameObject> effect, float duration) {
  co_await engine::Delay(Milliseconds(duration));
  // Compares keys instead of objects, so the entry is found even if the effect was destroyed
  // during the wait.
  std::erase_if(_activeConnectEffects, [&](const engine::Ref<engine::GameObject>& each) { return each.Key() == effect.Key(); });
  engine::GameObject* object = effect.Get();
  if (object == nullptr) co_return;
  object->SetActive(false);
  // Goes back to the pool only while the hero exists and there is room; otherwise nobody would
  // reuse the object, and it is destroyed.
  if (!IsDestroyed() && static_cast<int32_t>(_connectEffectPool.size()) < MAX_CONNECT_POOL_SIZE) {
    _connectEffectPool.push_back(effect);
  } else {
    engine::Object::Destroy(object);
  }
}

void ArchonController::SpawnEffect(const Template& prefab, engine::Vector2 position, float duration) {
  if (!prefab) return;
  // The connect prefab is sent through its pool. Other prefabs get a fresh instance that is
  // destroyed after duration.
  if (prefab == _connectEffectPrefab) {
    SpawnConnectEffect(position, duration);
    return;
  }
  engine::GameObject* effect = engine::Object::Instantiate(*prefab);
  if (effect == nullptr) return;
  effect->transform()->SetPosition(position);
  effect->transform()->SetRotation(0.0f);
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();
  engine::Object::Destroy(effect, duration);
}

void ArchonController::DestroyConnectEffects() {
  for (auto& effect : _activeConnectEffects) {
    // Effects still on screen are destroyed too; their pending ConnectEffectAsync then finds no
    // object and ends.
    if (engine::GameObject* object = effect.Get()) engine::Object::Destroy(object);
  }
  _activeConnectEffects.clear();
  for (auto& effect : _connectEffectPool) {
    if (engine::GameObject* object = effect.Get()) engine::Object::Destroy(object);
  }
  _connectEffectPool.clear();
}

// --- line pools --------------------------------------------------------------------------------

engine::LineRenderer* ArchonController::TakeLine(std::deque<engine::Ref<engine::LineRenderer>>& pool,
                                                 const Template& prefab) {
  while (!pool.empty()) {
    engine::LineRenderer* line = pool.front().Get();
    pool.pop_front();
    // Lines destroyed while they lay in the pool are dropped here, and the search goes on until a
    // live one turns up or the pool is empty.
    if (line == nullptr) continue;
    line->gameObject()->SetActive(true);
    return line;
  }
  if (!prefab) return nullptr;
  engine::GameObject* object = engine::Object::Instantiate(*prefab);
  if (object == nullptr) return nullptr;
  object->SetActive(true);
  auto* line = object->GetComponent<engine::LineRenderer>();
  if (line == nullptr) {
    RLog::LogError("LineRenderer 컴포넌트를 찾을 수 없습니다!");
    // An instance without the component is of no use as a line, so it is destroyed and the caller
    // gets null.
    engine::Object::Destroy(object);
  }
  return line;
}

void ArchonController::PlaceLineAtStart(engine::LineRenderer& line, engine::Vector2 start, float width) {
  // Both points start at the same place, so the line has no visible length yet but already has the
  // two positions that GrowSegmentAsync requires.
  line.SetPositions({start, start});
  line.startWidth = width;
  line.endWidth = width;
}

void ArchonController::PutLine(std::deque<engine::Ref<engine::LineRenderer>>& pool, engine::LineRenderer* line) {
  if (line == nullptr) return;
  // Zero positions mark the line as out of use: growth still under way stops at its next check,
  // and DamageSweepingLasers skips it.
  line->SetPositionCount(0);
  line->gameObject()->SetActive(false);
  // A full pool or a destroyed hero means the line is destroyed instead of kept.
  if (static_cast<int32_t>(pool.size()) < MAX_LINE_RENDERER_POOL_SIZE && !IsDestroyed()) {
    pool.emplace_back(line);
  } else {
    engine::Object::Destroy(line->gameObject());
  }
}

engine::LineRenderer* ArchonController::GetPooledLineRenderer() { return TakeLine(_lineRendererPool, _lineRendererPrefab); }

void ArchonController::ReturnLineRendererToPool(engine::LineRenderer* line) { PutLine(_lineRendererPool, line); }

engine::LineRenderer* ArchonController::GetPooledGravityLineRenderer() {
  // Without a gravity prefab, gravity lines come from the normal pool. The return method tests the
  // same prefab, so each line goes back to the pool it was taken from.
  if (!_gravityLineRendererPrefab) return GetPooledLineRenderer();
  return TakeLine(_gravityLineRendererPool, _gravityLineRendererPrefab);
}

void ArchonController::ReturnGravityLineRendererToPool(engine::LineRenderer* line) {
  if (!_gravityLineRendererPrefab) {
    ReturnLineRendererToPool(line);
    return;
  }
  PutLine(_gravityLineRendererPool, line);
}

void ArchonController::ClearAllActiveLasers() {
  // Returning a segment does not alter the list, so it can be walked directly and cleared
  // afterwards.
  for (ActiveLaser* laser : _activeLasers) ReturnSegment(laser);
  _activeLasers.clear();
  for (ActiveSweepingLaser* laser : _activeSweepingLasers) ReturnSweepingLaser(laser);
  _activeSweepingLasers.clear();
}

void ArchonController::ClearLineRendererPool() {
  // Destroys only the lines lying in the pools. Lines in use by active lasers are not reached
  // unless ClearAllActiveLasers has returned them first.
  for (auto* pool : {&_lineRendererPool, &_gravityLineRendererPool}) {
    for (auto& line : *pool) {
      if (engine::LineRenderer* each = line.Get()) engine::Object::Destroy(each->gameObject());
    }
    pool->clear();
  }
}

}  // namespace game
