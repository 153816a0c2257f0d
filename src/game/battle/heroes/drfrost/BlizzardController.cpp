/*
 * Runs a blizzard from set-up to destruction as a small state machine driven by Update. Trigger
 * events fill a list and a matching set of enemies. Each tick prunes the dead from both, copies
 * the living to a buffer and walks that copy. Work that waits for effects or delays runs in
 * detached coroutines, which look their targets up again after waiting. Initialize and the effect
 * switches have to come before Start, because Start picks the size, builds the area and decides
 * whether the beam runs. Once _isActive is cleared, no further tick happens.
 */
#include "game/battle/heroes/drfrost/BlizzardController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/ArchonController.h"
#include "game/battle/heroes/drfrost/DrFrostController.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/util/RLog.h"

namespace game {

using physics::LowLevelPhysicsHelper;

namespace {

// The engine-level test comes first because it covers null and destroyed objects; only then may
// the enemy's own IsAlive be called.
bool BlizzardSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// Bosses are tested twice: the cast catches classes derived from BaseBossController, the type
// check catches enemies of other classes that are marked Boss. The living test has to stay first,
// since the later tests dereference the pointer.
bool BlizzardMayKnockBack(BaseEnemyController* enemy) {
  return BlizzardSeesLivingEnemy(enemy) && dynamic_cast<BaseBossController*>(enemy) == nullptr &&
         !enemy->IsEnemyType(EEnemyType::Boss) && !enemy->IsImmuneToTeleport();
}

}  // namespace

// --- creation ----------------------------------------------------------------------------------

void BlizzardController::Initialize(float damage, float duration, float width, float damageInterval, float slowEffect,
                                    float slowEffectIncrement, DrFrostController* sourceUnit, EUnitRaceType unitRace) {
  _currentDamage = damage;
  _currentDuration = duration;
  _currentWidth = width;
  _currentDamageInterval = damageInterval;
  _currentSlowEffect = slowEffect;
  _slowEffectIncrement = slowEffectIncrement;
  _unitRace = unitRace;
  // Both clocks start together, so the first tick is due one full interval after this call, not on
  // the first frame.
  _spawnTime = _lastDamageTime = engine::SceneTime::time();
  _sourceUnit = engine::Ref<DrFrostController>(sourceUnit);
  // Relic values are copied from the hero once here, so later changes on the hero do not reach a
  // blizzard that already exists. With a null hero nothing is registered and the relic switches
  // keep their defaults.
  _hadSourceUnit = sourceUnit != nullptr;
  if (sourceUnit != nullptr) {
    // Registration is undone by UnregisterBlizzard, both on the normal end in DestroyBlizzardAsync
    // and in OnDestroy.
    sourceUnit->RegisterBlizzard(this);
    if (sourceUnit->RelicGrowthEnabled()) {
      _relicGrowthEnabled = true;
      _relicGrowthInterval = sourceUnit->RelicGrowthInterval();
      _relicGrowthPercent = sourceUnit->RelicGrowthPercent();
    }
    if (sourceUnit->RelicFreezeEnabled()) {
      _relicFreezeEnabled = true;
      _relicFreezeDuration = sourceUnit->RelicFreezeDuration();
    }
    if (sourceUnit->RelicFreezeExplosionEnabled()) {
      _relicFreezeExplosionEnabled = true;
      _relicFreezeExplosionPercent = sourceUnit->RelicFreezeExplosionPercent();
    }
  }
}

void BlizzardController::InitializeAsMiniBlizzard(float damage, float duration, float width, float damageInterval,
                                                  float slowEffect, float slowEffectIncrement, DrFrostController* sourceUnit,
                                                  EUnitRaceType unitRace) {
  Initialize(damage, duration, width, damageInterval, slowEffect, slowEffectIncrement, sourceUnit, unitRace);
  // The mode has to be set before Start, where SetupBlizzardSize reads it to choose the small
  // fixed scale.
  SetMiniBlizzardMode();
}

void BlizzardController::EnableFreezeEffect(float chance) {
  _freezeEffectEnabled = true;
  _freezeChance = chance;
}

void BlizzardController::EnableKnockbackToStart(float chance) {
  _knockbackToStartEnabled = true;
  _knockbackToStartChance = chance;
}

void BlizzardController::EnableKnockbackToOrigin(float chance) {
  _knockbackToOriginEnabled = true;
  _knockbackToOriginChance = chance;
}

void BlizzardController::EnableExplosionOnDisrupt(int32_t count) {
  _explosionOnDisruptEnabled = true;
  // The lower bound of 1 makes the loop in DisruptExplosionAsync run at least once for each
  // triggered explosion.
  _disruptExplosionCount = count < 2 ? 1 : count;
}

// With a threshold of 1, each tick that adds a stack also sets off the explosion, provided
// explosions are enabled.
void BlizzardController::SetDisruptMaxStack(int32_t stacks) { _disruptMaxStack = stacks < 2 ? 1 : stacks; }

void BlizzardController::EnableSpeedBasedDamage(float maxMultiplier) {
  _speedBasedDamageEnabled = true;
  _speedBasedDamageMax = maxMultiplier;
}

void BlizzardController::EnableKnockbackMaxHealthDamage(float fraction) {
  _knockbackMaxHealthDamageEnabled = true;
  _knockbackMaxHealthDamagePercent = fraction;
}

void BlizzardController::EnablePullToCenter(float strength) {
  _pullToCenterEnabled = true;
  _pullToCenterStrength = strength;
}

DrFrostController* BlizzardController::SourceUnit() const { return _sourceUnit.Get(); }

// --- queries -----------------------------------------------------------------------------------

bool BlizzardController::IsActive() const {
  return _isActive && !IsDestroyed() && engine::SceneTime::time() - _spawnTime < _currentDuration;
}

// The pointer is only looked up, not dereferenced. The test uses the _isActive flag rather than
// IsActive(), so after the duration has passed this still answers from the set until Update starts
// the end.
bool BlizzardController::IsEnemyInArea(const BaseEnemyController* enemy) const {
  if (enemy == nullptr || !_isActive) return false;
  return _enemiesInAreaSet.Contains(enemy);
}

float BlizzardController::GetBlizzardTopY() const {
  return transform()->position().y + std::fabs(transform()->localScale().y) * 0.5f;
}

// --- area --------------------------------------------------------------------------------------

void BlizzardController::Start() {
  SetupBlizzardSize();
  CreatePhysicsBody();
  if (_archonLaserBeamEnabled) ArchonBeamAsync().Forget();
}

void BlizzardController::SetupBlizzardSize() {
  if (_isMiniBlizzard) {
    transform()->SetLocalScale({0.1f, 0.1f});
  } else {
    // Only the height follows the configured width: a width of 4 gives a vertical scale of 0.4,
    // while the horizontal scale stays at 0.6.
    transform()->SetLocalScale({0.6f, _currentWidth * 0.1f});
  }
}

void BlizzardController::CreatePhysicsBody() {
  engine::PhysicsWorld& world = engine::PhysicsWorld::Default();
  LowLevelPhysicsHelper::EnsureWorldCallbacks(world);
  const engine::Vector2 scale = transform()->localScale();
  // The collider is the scale times 11, so a mini blizzard at 0.1 gets a box of about 1.1 by 1.1,
  // and a main one with width 4 gets about 6.6 by 4.4. The absolute value keeps the size positive
  // on a mirrored transform.
  const engine::Vector2 size{std::fabs(scale.x) * TemplateColliderSize, std::fabs(scale.y) * TemplateColliderSize};
  physics::BodyAndShape created = LowLevelPhysicsHelper::CreateStaticBox(
      world, transform()->position(), size, {}, physics::PhysicsLayerMapping::Default, true, this);
  _physicsBody = created.first;
  _physicsShape = created.second;
  if (_physicsShape.IsValid()) {
    // Trigger events and the callback target are what bring enemies to OnTriggerBegin2D and
    // OnTriggerEnd2D. They belong to the shape, so they are set again each time the area is
    // rebuilt.
    _physicsShape.SetTriggerEvents(true);
    _physicsShape.SetCallbackTarget(this);
  }
}

void BlizzardController::DestroyPhysicsBody() { LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape); }

void BlizzardController::AddEnemyToArea(BaseEnemyController* enemy) {
  // The set rejects an enemy that is already listed, so a repeated begin event cannot make it take
  // damage twice in a tick. List and set must change together.
  if (!BlizzardSeesLivingEnemy(enemy) || !_enemiesInAreaSet.Insert(enemy)) return;
  _enemiesInArea.emplace_back(enemy);
}

void BlizzardController::RemoveEnemyFromArea(BaseEnemyController* enemy) {
  // There is no living test here, unlike in AddEnemyToArea, so an enemy that has just died can
  // still be taken out. Its disrupt stacks are kept, so an enemy that leaves and returns goes on
  // from its old count.
  if (enemy == nullptr || !_enemiesInAreaSet.Contains(enemy)) return;
  _enemiesInAreaSet.Erase(enemy);
  std::erase_if(_enemiesInArea, [enemy](const engine::Ref<BaseEnemyController>& e) { return e.Get() == enemy; });
  _debuffCache.Erase(enemy);
}

void BlizzardController::OnTriggerBegin2D(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  if (LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) AddEnemyToArea(enemy);
}

void BlizzardController::OnTriggerEnd2D(const engine::PhysicsTriggerEvent& e) {
  BaseEnemyController* enemy = nullptr;
  if (LowLevelPhysicsHelper::TryGetOwnerFromTrigger(e, enemy)) RemoveEnemyFromArea(enemy);
}

// Rebuilds _tempEnemyBuffer with the living enemies and drops the others from the list, the set
// and the debuff cache. Because it walks backwards, the buffer holds the latest arrival first.
void BlizzardController::SweepEnemies() {
  _tempEnemyBuffer.clear();
  // Going from the back means an erase at i only shifts entries that were already visited.
  for (size_t i = _enemiesInArea.size(); i-- > 0;) {
    BaseEnemyController* enemy = _enemiesInArea[i].Get();
    if (BlizzardSeesLivingEnemy(enemy)) {
      _tempEnemyBuffer.push_back(enemy);
      continue;
    }
    // A gone enemy's address is only compared, never read.
    _enemiesInAreaSet.Erase(enemy);
    _debuffCache.Erase(enemy);
    _enemiesInArea.erase(_enemiesInArea.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// --- each frame --------------------------------------------------------------------------------

void BlizzardController::Update() {
  if (!_isActive) return;
  const float now = engine::SceneTime::time();
  const float age = now - _spawnTime;
  // The age test comes before growth and damage, so a tick that falls due in the same frame as the
  // end is dropped.
  if (age >= _currentDuration) {
    if (!_isDestroying) DestroyBlizzardAsync().Forget();
    return;
  }
  // The interval test also protects the division below. With an interval of 2 s and an age of 5 s,
  // k is 2, and the band grows only if 2 is above the last step recorded.
  if (_relicGrowthEnabled && !_isMiniBlizzard && _relicGrowthInterval > 0.0f) {
    const auto k = static_cast<int32_t>(age / _relicGrowthInterval);
    if (k > _lastGrowthSecond) {
      _lastGrowthSecond = k;
      engine::Vector2 scale = transform()->localScale();
      // The step is added to the scale, not multiplied into it: a value of 10 raises the vertical
      // scale by 0.1 whatever its current size.
      scale.y += _relicGrowthPercent / 100.0f;
      transform()->SetLocalScale(scale);
      // The box was sized when it was created and does not follow the transform, so the old body
      // is removed and a new one built from the new scale.
      DestroyPhysicsBody();
      CreatePhysicsBody();
    }
  }
  UpdateArea();
  if (now - _lastDamageTime >= _currentDamageInterval) {
    ApplyDamageToEnemiesInArea();
    // The clock restarts at the current time and the overshoot is not carried over: with a 1 s
    // interval, a tick at 1.02 s puts the next at 2.02 s or later.
    _lastDamageTime = now;
  }
}

// Returns the enemy's debuff controller from the cache, or fetches and stores it. An entry whose
// controller no longer exists is erased and fetched again; a null result is not cached, so the
// next call asks the enemy once more.
DebuffController* BlizzardController::CachedDebuffs(BaseEnemyController* enemy) {
  if (engine::Ref<DebuffController>* cached = _debuffCache.Find(enemy)) {
    if (*cached) return cached->Get();
    _debuffCache.Erase(enemy);
  }
  DebuffController* debuffs = enemy->GetDebuffController();
  if (debuffs != nullptr) _debuffCache.Insert(enemy, engine::Ref<DebuffController>(debuffs));
  return debuffs;
}

float BlizzardController::SpeedFactor(BaseEnemyController* enemy) {
  DebuffController* debuffs = CachedDebuffs(enemy);
  if (debuffs == nullptr) return 1.0f;
  const float m = debuffs->GetMoveSpeedMultiplier();
  // The same setting is both slope and upper limit. With a maximum of 2, a speed multiplier of
  // 0.75 gives 1 + 0.25 * 2 = 1.5, and 0.25 gives 2.5, which is cut to 2.
  return std::min(1.0f + (1.0f - m) * _speedBasedDamageMax, _speedBasedDamageMax);
}

void BlizzardController::ApplyDamageToEnemiesInArea() {
  SweepEnemies();
  // A tick with nobody inside is not counted, neither here nor on the hero, though Update still
  // restarts the interval.
  if (_tempEnemyBuffer.empty()) return;
  ++_tickCount;
  DrFrostController* hero = SourceUnit();
  if (hero != nullptr) hero->CountBlizzardTick();
  auto* damageService = FindBattleService<DamageCalculationManager>();
  auto* effects = FindBattleService<EffectManager>();
  // The chip values are read once per tick and hold for all its enemies. The total is a
  // percentage, so 2 is passed on as 0.02 below.
  const float vulnerableValue = HeroSetup::ChipTotal(EUnitType::DrFrost, EChipEffectType::DrFrostVulnerableMaxHealthDamage);
  const float vulnerableCap = HeroSetup::ChipSubTotal(EUnitType::DrFrost, EChipEffectType::DrFrostVulnerableMaxHealthDamage);
  const bool vulnerableStrike = vulnerableValue > 0.0f && damageService != nullptr;
  // The loop runs on its own copy because SweepEnemies clears and refills the member buffer, and
  // hits made in the loop can change who is alive.
  const std::vector<BaseEnemyController*> enemies = _tempEnemyBuffer;
  for (BaseEnemyController* enemy : enemies) {
    if (!BlizzardSeesLivingEnemy(enemy)) continue;
    // The hero is looked up again for each enemy, because the reference can become empty while
    // earlier enemies are being handled.
    hero = SourceUnit();
    float damage = _currentDamage;
    bool critical = false;
    // Precalculated damage skips the hero and the damage service, so it stays fixed and is not
    // critical. Otherwise the service's result is used, and without a service the plain
    // _currentDamage applies.
    if (!_usePrecalculatedDamage) {
      if (hero == nullptr) continue;  // the hero is gone: this blizzard deals and applies nothing
      float modifier = hero->DamageMultiplier();
      if (_speedBasedDamageEnabled) modifier *= SpeedFactor(enemy) + 1.0f;
      if (damageService != nullptr) {
        const DamageResult result = damageService->CalculateUnitDamage(EUnitType::DrFrost, modifier, 0.0f, enemy->Position());
        damage = result.finalDamage;
        critical = result.isCritical;
      }
    }
    // Each enemy has its own try block: an exception ends the remaining steps for that enemy only,
    // is logged, and the loop goes on with the next one.
    try {
      enemy->TakeDamage(damage, _unitRace, critical, EUnitType::DrFrost, {});
      if (vulnerableStrike && BlizzardSeesLivingEnemy(enemy) && enemy->HasDebuff(EDebuffType::Vulnerable)) {
        const float strike = damageService->CalculateMaxHealthDamage(enemy->FinalMaxHealth, vulnerableValue / 100.0f, vulnerableCap);
        if (strike > 0.0f) enemy->TakeDamage(strike, _unitRace, false, EUnitType::DrFrost, {});
      }
      // The hit mark shows on every enemy of the tick, the one this tick killed too.
      if (effects != nullptr && engine::IsAlive(enemy)) {
        effects->PlayEffectAsync(EEffectType::VFX_Frost_Hit, engine::Vector3(enemy->Position())).Forget();
      }
      // The hit or the strike may have killed the enemy, and the afflictions below are meant for
      // living ones only.
      if (!BlizzardSeesLivingEnemy(enemy)) {
        _debuffCache.Erase(enemy);
        continue;
      }
      enemy->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, _currentDamage, hero, std::nullopt, _slowEffectIncrement);
      // The switch is tested before the roll, so a disabled effect draws no random number.
      // Changing the order of these rolls changes which effect gets which number.
      if (_freezeEffectEnabled && UnitController::BattleRandom().Value() < _freezeChance) {
        enemy->ApplyDebuff(EDebuffType::Freeze, 1.0f, 1, _currentDamage, hero, std::nullopt, 1.0f);
      }
      if (_disruptStackEnabled) {
        int32_t* count = _disruptStacks.Find(enemy);
        if (count == nullptr) {
          _disruptStacks.Insert(enemy, 0);
          count = _disruptStacks.Find(enemy);
        }
        *count += 1;
        enemy->ApplyDebuff(EDebuffType::Disruption, 1.0f, *count, _currentDamage, hero, std::nullopt, 1.0f);
        // With a threshold of 3, the third tick on the same enemy explodes and resets the count,
        // so the next tick starts again at 1. The explosion receives the position by value and no
        // longer needs the enemy.
        if (_explosionOnDisruptEnabled && *count >= _disruptMaxStack) {
          *count = 0;
          DisruptExplosionAsync(enemy->Position()).Forget();
        }
      }
      // The two knockbacks roll separately, so both can start for one enemy in the same tick. Each
      // gets a Ref, because the enemy may be gone before the effect has finished.
      if (_knockbackToStartEnabled && UnitController::BattleRandom().Value() < _knockbackToStartChance) {
        KnockbackAsync(engine::Ref<BaseEnemyController>(enemy), false).Forget();
      }
      if (_knockbackToOriginEnabled && UnitController::BattleRandom().Value() < _knockbackToOriginChance) {
        KnockbackAsync(engine::Ref<BaseEnemyController>(enemy), true).Forget();
      }
      if (_pullToCenterEnabled && BlizzardSeesLivingEnemy(enemy) && !enemy->IsImmuneToKnockback()) {
        const engine::Vector2 toCenter = transform()->position() - enemy->Position();
        const float distance = toCenter.magnitude();
        // An enemy at the very centre has no direction to move in, and the division by distance
        // below needs a value above zero.
        if (distance >= 0.00001f) {
          enemy->transform()->SetPosition(enemy->Position() +
                                          toCenter * (_pullToCenterStrength * engine::Time::deltaTime() / distance));
        }
      }
      if (_relicFreezeEnabled) {
        if (DebuffController* debuffs = CachedDebuffs(enemy)) {
          enemy->ApplyDebuff(EDebuffType::Freeze, 1.0f, 1, 0.0f, hero, _relicFreezeDuration, 1.0f);
          // With precalculated damage the hero can be null here; the freeze still applies, but no
          // explosion handler is registered.
          if (_relicFreezeExplosionEnabled && hero != nullptr) hero->RegisterFreezeExplosionHandler(enemy, debuffs);
        }
      }
      if (!_isMiniBlizzard && hero != nullptr) hero->OnMainBlizzardHit(enemy);
    } catch (const std::exception& e) {
      RLog::LogError(std::string("[BlizzardController] 블리자드 피해 적용 실패: ") + e.what());
    }
  }
}

// --- asynchronous steps ------------------------------------------------------------------------

engine::Task<> BlizzardController::KnockbackAsync(engine::Ref<BaseEnemyController> enemy, bool toOrigin) {
  if (!BlizzardMayKnockBack(enemy.Get())) co_return;
  engine::Ref<EffectManager> effects(FindBattleService<EffectManager>());
  if (EffectManager* start = effects.Get()) {
    co_await start->PlayEffectAsync(EEffectType::FrostTeleportStart, engine::Vector3(enemy->Position()));
  }
  BaseEnemyController* target = enemy.Get();
  if (!BlizzardSeesLivingEnemy(target)) co_return;
  engine::Vector2 position = target->Position();
  // With toOrigin the enemy goes straight to y 7. Otherwise it rises by a random 1.5 to 2: from y
  // 3 to between 4.5 and 5, while from y 6 it is held at 7.
  position.y = toOrigin ? SCREEN_TOP_Y : std::min(position.y + UnitController::BattleRandom().Range(1.5f, 2.0f), SCREEN_TOP_Y);
  target->transform()->SetPosition(position);
  if (EffectManager* end = effects.Get()) co_await end->PlayEffectAsync(EEffectType::FrostTeleportEnd, engine::Vector3(position));
  target = enemy.Get();
  if (!_knockbackMaxHealthDamageEnabled || !BlizzardSeesLivingEnemy(target)) co_return;
  auto* damageService = FindBattleService<DamageCalculationManager>();
  if (damageService == nullptr) co_return;
  const float damage =
      damageService->CalculateMaxHealthDamage(target->FinalMaxHealth, _knockbackMaxHealthDamagePercent, KNOCKBACK_MAX_HEALTH_CAP);
  if (damage > 0.0f) target->TakeDamage(damage, _unitRace, false, EUnitType::DrFrost, {});
}

engine::Task<> BlizzardController::DisruptExplosionAsync(engine::Vector2 position) {
  // Damage, count and race are copied before the first wait, so all blasts of a series are equal.
  // A current damage of 200 with a multiplier of 1 gives 50 per blast.
  const float damage = _currentDamage * DISRUPT_EXPLOSION_DAMAGE_FACTOR * _disruptExplosionDamageMultiplier;
  const int32_t count = _disruptExplosionCount;
  const EUnitRaceType race = _unitRace;
  engine::Ref<EffectManager> effects(FindBattleService<EffectManager>());
  for (int32_t i = 0; i < count; ++i) {
    // Only the later blasts wait; the first one starts at once.
    if (i > 0) co_await engine::Delay(DISRUPT_EXPLOSION_GAP_MS, engine::DelayType::Scaled);
    if (EffectManager* effect = effects.Get()) co_await effect->PlayEffectAsync(EEffectType::FrostExplosion, engine::Vector3(position));
    auto* detection = FindBattleService<DetectionManager>();
    if (detection == nullptr) continue;
    // Targets come from the detection list rather than the blizzard's area, so enemies outside the
    // band are hit too if they are within the radius. The list is copied because damage can change
    // it during the loop.
    const std::vector<BaseEnemyController*> detected = detection->DetectedEnemies();
    for (BaseEnemyController* enemy : detected) {
      if (!BlizzardSeesLivingEnemy(enemy)) continue;
      if ((enemy->Position() - position).magnitude() <= DISRUPT_EXPLOSION_RADIUS) {
        enemy->TakeDamage(damage, race, false, EUnitType::DrFrost, {});
      }
    }
  }
}

// Sweeps a horizontal line from the top of the band to its bottom during the first half of the
// duration and damages enemies near it. Without a living archon or a line prefab it ends before
// creating anything.
engine::Task<> BlizzardController::ArchonBeamAsync() {
  ArchonController* archon = nullptr;
  if (auto* slots = FindBattleService<UnitSpawnManager>()) archon = slots->GetUnitOfType<ArchonController>();
  if (archon == nullptr || !archon->IsAlive() || !archon->LineRendererPrefab()) co_return;
  engine::Ref<ArchonController> archonRef(archon);
  engine::GameObject* line = engine::Object::Instantiate(*archon->LineRendererPrefab());
  line->SetActive(true);
  _archonLaserObject = engine::Ref<engine::GameObject>(line);
  auto* renderer = line->GetComponent<engine::LineRenderer>();
  if (renderer != nullptr) renderer->SetPositionCount(2);
  const float start = engine::SceneTime::time();
  // The lower limit keeps the division by sweepTime valid for a zero duration. A 3 s blizzard
  // gives a 1.5 s sweep, so after 0.75 s the line is halfway down.
  const float sweepTime = std::max(0.01f, _currentDuration * 0.5f);
  // Top and bottom are read once, so relic growth during the sweep does not change the beam's
  // path.
  const float top = GetBlizzardTopY();
  const float bottom = transform()->position().y - std::fabs(transform()->localScale().y) * 0.5f;
  float lastHit = start;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  while (_archonLaserObject && _isActive && !_isDestroying) {
    const float elapsed = engine::SceneTime::time() - start;
    if (elapsed >= sweepTime) break;
    const float y = top + (bottom - top) * (elapsed / sweepTime);
    if (renderer != nullptr && _archonLaserObject) {
      renderer->SetPosition(0, {-ARCHON_BEAM_HALF_WIDTH, y});
      renderer->SetPosition(1, {ARCHON_BEAM_HALF_WIDTH, y});
    }
    // Hits follow the damage interval, not the frame rate, and the first comes one interval after
    // the start. If the archon disappears, the line keeps moving but deals no damage.
    if (engine::SceneTime::time() - lastHit >= _currentDamageInterval) {
      lastHit = engine::SceneTime::time();
      auto* detection = FindBattleService<DetectionManager>();
      if (detection != nullptr && archonRef) {
        const float damage = archonRef->BaseDamage * ARCHON_BEAM_DAMAGE_FACTOR;
        const std::vector<BaseEnemyController*> detected = detection->DetectedEnemies();
        for (BaseEnemyController* enemy : detected) {
          if (!BlizzardSeesLivingEnemy(enemy)) continue;
          const engine::Vector2 p = enemy->Position();
          if (std::fabs(p.y - y) <= ARCHON_BEAM_HIT_BAND && p.x >= -ARCHON_BEAM_HALF_WIDTH && p.x <= ARCHON_BEAM_HALF_WIDTH) {
            enemy->TakeDamage(damage, _unitRace, false, EUnitType::Archon, {});
          }
        }
      }
    }
    // The token is cancelled when the blizzard is destroyed. The coroutine then leaves without
    // touching members; OnDestroy takes care of the line object.
    if (co_await engine::SuppressCancellationThrow(engine::NextFrame(token))) co_return;
  }
  if (engine::GameObject* object = _archonLaserObject.Get()) engine::Object::Destroy(object);
  _archonLaserObject = {};
}

engine::Task<> BlizzardController::DestroyBlizzardAsync() {
  if (_isDestroying) co_return;
  // The flags are set before the first wait: Update stops ticking, the beam loop ends, and a
  // second call returns at the top while the end explosion is still pending.
  _isActive = false;
  _isDestroying = true;
  DestroyPhysicsBody();
  if (engine::GameObject* line = _archonLaserObject.Get()) engine::Object::Destroy(line);
  _archonLaserObject = {};
  if (_blizzardEndExplosionEnabled) {
    const float damage = _currentDamage * END_EXPLOSION_DAMAGE_FACTOR;
    if (auto* effects = FindBattleService<EffectManager>()) {
      co_await effects->PlayEffectWithScaleAsync(EEffectType::VFX_Frost_Ice_Explo, engine::Vector3(transform()->position()),
                                                 engine::Vector3(transform()->localScale()));
    }
    co_await engine::Delay(END_EXPLOSION_DELAY_MS, engine::DelayType::Scaled);
    // The sweep is repeated after the delay, so enemies that died in the meantime are left out of
    // the end explosion.
    SweepEnemies();
    const std::vector<BaseEnemyController*> inside = _tempEnemyBuffer;
    for (BaseEnemyController* enemy : inside) {
      if (BlizzardSeesLivingEnemy(enemy)) enemy->TakeDamage(damage, _unitRace, false, EUnitType::DrFrost, {});
    }
    if (IsDestroyed()) co_return;
  }
  if (DrFrostController* hero = SourceUnit()) hero->UnregisterBlizzard(this);
  _disruptStacks.Clear();
  _debuffCache.Clear();
  _enemiesInArea.clear();
  _enemiesInAreaSet.Clear();
  // Destroying the object leads to OnDestroy, which unregisters from the hero a second time, so
  // UnregisterBlizzard has to accept a blizzard that is already removed.
  engine::Object::Destroy(gameObject());
}

// Also covers a blizzard destroyed from outside before its duration is over: body, beam line and
// registration are released here without an end explosion.
void BlizzardController::OnDestroy() {
  DestroyPhysicsBody();
  if (engine::GameObject* line = _archonLaserObject.Get()) engine::Object::Destroy(line);
  _archonLaserObject = {};
  if (DrFrostController* hero = SourceUnit()) hero->UnregisterBlizzard(this);
  _isActive = false;
}

}  // namespace game
