// The Templer's mini storms and their repeat timers, the ultra-energy ring, the Marauder's
// floating lightning, the relic's paralysis-expiry damage, the electric orbs and the storms'
// riding effects.

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/templer/ElectricOrbController.h"
#include "game/battle/heroes/templer/ProjectileEffectController.h"
#include "game/battle/heroes/templer/StormProjectileController.h"
#include "game/battle/heroes/templer/TemplerController.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"

namespace game {

namespace {

// engine::IsAlive runs first, so the enemy's own IsAlive is called only on a pointer the engine
// still accepts.
bool StormSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// Yields null when the lookup leaves the pointer unset, which is why callers test the result
// before asking for a pool.
IObjectPoolService* StormPools() {
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  return pools;
}

// Seconds between two mini storms drawn by the same paralyzed enemy.
constexpr float kParalysisRepeatSeconds = 1.0f;
// Seconds between two mini storms drawn by the same damaged enemy.
constexpr float kDamagedRepeatSeconds = 0.5f;
// Tied to the 36 degree step in CreateUltraEnergyMiniLightnings: 10 * 36 = 360 closes the circle,
// so the two numbers must change together.
constexpr int32_t kUltraRingCount = 10;
constexpr float kUltraRingRadius = 1.5f;

}  // namespace

// --- mini storms -------------------------------------------------------------------------------

void TemplerController::CreateMiniStormAtPosition(engine::Vector2 position, bool enableSplit) {
  // The checks that can refuse a storm come before TakeStorm, so a refused position takes no
  // storm. A null return from TakeStorm also ends the call quietly.
  DetectionManager* detection = GetDetectionManager();
  if (!_stormProjectilePrefab || detection == nullptr) return;
  const std::vector<BaseEnemyController*>& detected = detection->DetectedEnemies();
  // One living detected enemy within MINI_STORM_REACH is enough, and the border itself counts. The
  // same distance is then handed to the storm as its reach.
  const bool anyNear = std::any_of(detected.begin(), detected.end(), [&](BaseEnemyController* enemy) {
    return StormSeesLivingEnemy(enemy) && (enemy->Position() - position).magnitude() <= MINI_STORM_REACH;
  });
  if (!anyNear) return;
  StormProjectileController* storm = TakeStorm(position, false);
  if (storm == nullptr) return;
  // The effect can be null when its pool or prefab is missing; the storm is still set up and
  // launched without one.
  ProjectileEffectController* effect = CreateProjectileEffect(storm->transform(), false, true);
  // Mini storms fly at half the current projectile speed, and the card's extra bounces add to the
  // base count.
  storm->InitializeAsMiniStorm(_currentProjectileSpeed * 0.5f, _card.miniLightningAdditionalBounce + MINI_STORM_BASE_BOUNCE_COUNT,
                               MINI_STORM_REACH, this, effect, UnitRace());
  if (_card.paralysisOnMiniLightningEnabled) storm->EnableParalysisEffect(_card.miniLightningParalysisDuration);
  if (_card.knockbackOnAllLightningEnabled) storm->EnableKnockbackToAllLightning(_card.knockbackForce);
  // Splitting needs both the caller's consent and the card, so a caller can pass false to get a
  // storm that won't split.
  if (enableSplit && _card.miniLightningSplitEnabled) storm->EnableMiniLightningSplit(_card.miniLightningSplitChance);
  if (_card.applySlowEnabled) storm->EnableSlowEffect(_card.slowDuration);
  // Counts only storms that passed the checks above and were really set up.
  ++_statistics.miniStorms;
}

// A storm's hit may have killed the enemy it reports: its point still draws a mini storm onto the
// living enemies around it, and the dead entry leaves the table on the next frame's walk.
void TemplerController::AddParalyzedEnemyForMiniStorm(BaseEnemyController* enemy, float duration) {
  if (!engine::IsAlive(enemy)) return;
  const float now = engine::SceneTime::time();
  // The table is keyed by instance id, so paralyzing a tracked enemy again refreshes its entry
  // instead of adding a second one.
  Tracked& entry = _paralyzedEnemies[enemy->GetInstanceID()];
  entry.enemy = engine::Ref<BaseEnemyController>(enemy);
  // Remembered so that UpdateParalyzedEnemies can drop the entry once the enemy's spawn version
  // differs, even though its instance id is the same.
  entry.version = enemy->SpawnVersion();
  // With now = 10 and duration = 2 the entry ends at 12. The walk can repeat at about 11, but at
  // 12 the expiry check comes first and removes the entry without another storm.
  entry.until = now + duration;
  CreateMiniStormAtPosition(enemy->Position(), true);
  // Stamping the time here makes the first repeat wait a full interval after the storm just
  // created.
  entry.hasLast = true;
  entry.last = now;
}

// Walks the tracked enemies, drops the ones that no longer qualify and draws a repeat storm for
// each that is due.
void TemplerController::UpdateParalyzedEnemies() {
  if (!_card.miniStormOnParalysisEnabled || _paralyzedEnemies.empty()) return;
  const float now = engine::SceneTime::time();
  // Positions are gathered first and storms created after the walk, so nothing a new storm sets
  // off can change the table while the iterator is in use.
  std::vector<engine::Vector2> due;
  for (auto it = _paralyzedEnemies.begin(); it != _paralyzedEnemies.end();) {
    Tracked& entry = it->second;
    BaseEnemyController* enemy = entry.enemy.Get();
    // Null stands for a dead or missing enemy as well as for one without a debuff controller;
    // either way the entry is dropped.
    DebuffController* debuffs = StormSeesLivingEnemy(enemy) ? enemy->GetDebuffController() : nullptr;
    // The null test must stay first, because the later conditions dereference enemy and debuffs.
    // Paralysis that ends early also ends the tracking, whatever time is left.
    if (debuffs == nullptr || enemy->SpawnVersion() != entry.version || now >= entry.until ||
        !debuffs->HasDebuff(EDebuffType::Paralysis)) {
      it = _paralyzedEnemies.erase(it);
      continue;
    }
    if (!entry.hasLast || now - entry.last >= kParalysisRepeatSeconds) {
      entry.hasLast = true;
      // The timer restarts from the current frame, not from the ideal moment: a repeat made at
      // 1.02 is next due at 2.02.
      entry.last = now;
      due.push_back(enemy->Position());
    }
    ++it;
  }
  for (engine::Vector2 position : due) CreateMiniStormAtPosition(position, true);
}

// Starts or renews the tracking window of a damaged enemy and draws one storm at once. Each
// further call moves the window's end and draws another storm immediately, regardless of the
// repeat interval.
void TemplerController::AddDamagedEnemyForMiniLightning(BaseEnemyController* enemy) {
  if (!engine::IsAlive(enemy) || !_card.miniLightningOnDamageEnabled) return;
  const float now = engine::SceneTime::time();
  Tracked& entry = _damagedEnemiesForMiniLightning[enemy->GetInstanceID()];
  entry.enemy = engine::Ref<BaseEnemyController>(enemy);
  entry.version = enemy->SpawnVersion();
  // With a duration of 3, a hit at 5 tracks until 8. The storm at 5 is followed by repeats near
  // 5.5, 6, 6.5, 7 and 7.5, and at 8 the entry is removed.
  entry.until = now + _card.miniLightningDamageTrackingDuration;
  CreateMiniStormAtPosition(enemy->Position(), true);
  entry.hasLast = true;
  entry.last = now;
}

// Works like UpdateParalyzedEnemies but asks for no debuff: life, spawn version and the time
// window alone keep an entry.
void TemplerController::UpdateDamagedEnemiesForMiniLightning() {
  if (!_card.miniLightningOnDamageEnabled || _damagedEnemiesForMiniLightning.empty()) return;
  const float now = engine::SceneTime::time();
  std::vector<engine::Vector2> due;
  for (auto it = _damagedEnemiesForMiniLightning.begin(); it != _damagedEnemiesForMiniLightning.end();) {
    Tracked& entry = it->second;
    BaseEnemyController* enemy = entry.enemy.Get();
    if (!StormSeesLivingEnemy(enemy) || enemy->SpawnVersion() != entry.version || now >= entry.until) {
      it = _damagedEnemiesForMiniLightning.erase(it);
      continue;
    }
    // An entry without a time stamp only starts its timer here and waits one interval, whereas the
    // paralysis walk would fire for it straight away.
    if (!entry.hasLast) {
      entry.hasLast = true;
      entry.last = now;
    } else if (now - entry.last >= kDamagedRepeatSeconds) {
      entry.last = now;
      due.push_back(enemy->Position());
    }
    ++it;
  }
  for (engine::Vector2 position : due) CreateMiniStormAtPosition(position, true);
}

// Asks for storms on a ring around the position. Each point makes its own check for nearby
// enemies, so the ring can come out with fewer storms than points.
void TemplerController::CreateUltraEnergyMiniLightnings(engine::Vector2 position) {
  if (!IsUltraEnergyMode()) return;
  for (int32_t i = 0; i < kUltraRingCount; ++i) {
    // Index 0 lies at (1.5, 0) from the centre and index 5, at 180 degrees, at (-1.5, 0).
    const float radians = static_cast<float>(i) * 36.0f / HeroFacing::DEGREES_PER_RADIAN;
    CreateMiniStormAtPosition(position + engine::Vector2{std::cos(radians), std::sin(radians)} * kUltraRingRadius, true);
  }
}

void TemplerController::RequestFloatingLightning(engine::Vector2 position) {
  UnitSpawnManager* slots = FindBattleService<UnitSpawnManager>();
  if (slots == nullptr) return;
  // dynamic_cast gives null for a null unit as well as for one without this interface, so both
  // cases simply do nothing.
  if (auto* marauder = dynamic_cast<IFloatingLightningPartner*>(slots->GetSpawnedUnit(EUnitType::Marauder))) {
    marauder->CreateFloatingLightningAtExactPosition(position, 1);
  }
}

// Arms a one-shot watch that deals damage when the enemy's paralysis ends. The table holds one
// watch per enemy and spawn version, so registering again during the same paralysis does not
// multiply the damage.
void TemplerController::RegisterParalysisExpiryDamage(BaseEnemyController* enemy) {
  if (!StormSeesLivingEnemy(enemy)) return;
  DebuffController* debuffs = enemy->GetDebuffController();
  if (debuffs == nullptr) return;
  const int32_t key = enemy->GetInstanceID();
  auto found = _relicParalysisExpiryTracked.find(key);
  if (found != _relicParalysisExpiryTracked.end()) {
    if (found->second.version == enemy->SpawnVersion()) return;
    // The old subscription is removed while its handle is still in the table; erasing the entry
    // first would lose the handle.
    debuffs->OnDebuffEnded.Remove(found->second.subscription);
    _relicParalysisExpiryTracked.erase(found);
  }
  const int32_t version = enemy->SpawnVersion();
  engine::Ref<BaseEnemyController> watched(enemy);
  // The callback may run after the Templer or the enemy is gone, so it captures Refs that can be
  // tested instead of raw pointers.
  engine::Ref<TemplerController> self(this);
  ExpiryWatch& watch = _relicParalysisExpiryTracked[key];
  watch.version = version;
  watch.enemy = watched;
  watch.subscription = debuffs->OnDebuffEnded.Add([self, watched, version, key](EDebuffType type) {
    // The end of any other debuff leaves the watch armed for the paralysis.
    if (type != EDebuffType::Paralysis || !self) return;
    TemplerController* templer = self.Get();
    auto entry = templer->_relicParalysisExpiryTracked.find(key);
    if (entry == templer->_relicParalysisExpiryTracked.end()) return;
    // The handle is copied out because erasing the entry destroys the stored one. Erasing before
    // the damage also lets a hit that paralyzes again register a new watch.
    const engine::EventHandle handle = entry->second.subscription;
    templer->_relicParalysisExpiryTracked.erase(entry);
    BaseEnemyController* target = watched.Get();
    if (target != nullptr) {
      if (DebuffController* own = target->GetDebuffController()) own->OnDebuffEnded.Remove(handle);
    }
    // Nothing is dealt if the enemy died or its spawn version changed since registration.
    if (!StormSeesLivingEnemy(target) || target->SpawnVersion() != version) return;
    auto* damage = FindBattleService<DamageCalculationManager>();
    if (damage == nullptr) return;
    float percentage = templer->DamageMultiplier();
    // The extra percent is added to the multiplier, not multiplied with it: 1.5 with 20 percent
    // gives 1.7.
    if (templer->RelicParalysisExtraDamageEnabled()) percentage += templer->RelicParalysisExtraDamagePercent() / 100.0f;
    const DamageResult result = damage->CalculateUnitDamage(EUnitType::Templer, percentage, 0.0f, target->Position());
    // Only a share of the computed damage lands: a final damage of 200 at 50 percent takes 100.
    target->TakeDamage(result.finalDamage * templer->RelicParalysisRemoveDamagePercent() / 100.0f, templer->UnitRace(), false,
                       EUnitType::Templer, target->Position());
  });
}

// --- electric orbs -----------------------------------------------------------------------------

void TemplerController::OnProjectileHitEnemy() {
  if (!_hasElectricOrbSkill) return;
  // With 3 hits required, every third hit fires a volley. The counter restarts even if the volley
  // then finds no target.
  if (++_electricOrbAttackCounter >= _electricOrbAttackRequired) {
    _electricOrbAttackCounter = 0;
    TriggerElectricOrbs();
  }
}

// Fires one volley: gathers the enemies in range, lets the skin's layout decide the number of orbs
// and gives each orb its own target.
void TemplerController::TriggerElectricOrbs() {
  auto* enemies = FindBattleService<EnemyManager>();
  if (!_electricOrbPrefab || _skinSkillEffectConfig == nullptr || enemies == nullptr) return;
  const engine::Vector2 origin = transform()->position();
  std::vector<BaseEnemyController*> inRange;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    // Untargetable and stealthed enemies are left out, though they may stand in range.
    if (!StormSeesLivingEnemy(enemy) || !enemy->IsTargetable() || enemy->IsStealthed()) continue;
    if ((enemy->Position() - origin).magnitude() <= BaseRange) inRange.push_back(enemy);
  }
  if (inRange.empty()) return;
  const SkinSkillEffectConfigSO& config = *_skinSkillEffectConfig;
  // The length of the returned layout, not _electricOrbCount itself, sets how many targets are
  // drawn.
  const std::vector<engine::Vector2>& offsets = config.GetElectricOrbPositions(_electricOrbCount);
  const std::vector<BaseEnemyController*> targets = SelectTargetsForElectricOrbs(inRange, static_cast<int32_t>(offsets.size()));
  ++_statistics.orbVolleys;
  for (size_t i = 0; i < std::min(offsets.size(), targets.size()); ++i) {
    const engine::Vector2 spawn = origin + offsets[i];
    // The direction is measured from the orb's own spawn point, so orbs starting at different
    // offsets still head for their targets.
    SpawnElectricOrb(targets[i], spawn, HeroFacing::SafeNormalized(targets[i]->Position() - spawn), config.ElectricOrbSpeed(),
                     config.ElectricOrbMaxDistance(), config.ElectricOrbDamageMultiplier());
  }
}

// Picks random targets, distinct as long as enemies last. For 3 enemies and 5 orbs, the first
// three orbs cover each enemy once and the last two repeat random ones. An empty input gives an
// empty result whatever the count.
std::vector<BaseEnemyController*> TemplerController::SelectTargetsForElectricOrbs(
    const std::vector<BaseEnemyController*>& enemies, int32_t count) {
  std::vector<BaseEnemyController*> picked;
  if (enemies.empty()) return picked;
  std::vector<BaseEnemyController*> unpicked = enemies;
  for (int32_t i = 0; i < count; ++i) {
    if (!unpicked.empty()) {
      // The result indexes the list directly, so the upper bound must be exclusive.
      const int32_t index = BattleRandom().Range(0, static_cast<int32_t>(unpicked.size()));
      picked.push_back(unpicked[static_cast<size_t>(index)]);
      unpicked.erase(unpicked.begin() + index);
    } else {
      picked.push_back(enemies[static_cast<size_t>(BattleRandom().Range(0, static_cast<int32_t>(enemies.size())))]);
    }
  }
  return picked;
}

void TemplerController::SpawnElectricOrb(BaseEnemyController* target, engine::Vector2 position, engine::Vector2 direction,
                                         float speed, float maxDistance, float damageMultiplier) {
  IObjectPoolService* pools = StormPools();
  // Without pools, a prefab or a free orb this orb is skipped quietly, and the rest of the volley
  // goes on.
  if (pools == nullptr || !_electricOrbPrefab) return;
  auto pool = pools->GetPool<ElectricOrbController>(_electricOrbPrefab);
  ElectricOrbController* orb = pool != nullptr ? pool->Spawn() : nullptr;
  if (orb != nullptr) orb->Initialize(UnitRace(), this, target, position, direction, speed, maxDistance, damageMultiplier);
}

// --- riding effects ----------------------------------------------------------------------------

ProjectileEffectController* TemplerController::CreateProjectileEffect(engine::Transform* parent, bool isPhantom,
                                                                      bool isMiniStorm) {
  IObjectPoolService* pools = StormPools();
  if (pools == nullptr || parent == nullptr) return nullptr;
  // Phantom wins over mini storm when both flags are set; the prefab choice below must keep the
  // same order so that kind and prefab match.
  const EProjectileEffectType kind =
      isPhantom ? EProjectileEffectType::Phantom : (isMiniStorm ? EProjectileEffectType::MiniStorm : EProjectileEffectType::Normal);
  const Template& prefab = isPhantom ? _phantomEffectPrefab : (isMiniStorm ? _miniStormEffectPrefab : _normalEffectPrefab);
  if (!prefab) return nullptr;
  auto pool = pools->GetPool<ProjectileEffectController>(prefab);
  ProjectileEffectController* effect = pool != nullptr ? pool->Spawn() : nullptr;
  if (effect == nullptr) return nullptr;
  effect->Initialize(kind);
  effect->transform()->SetParent(parent, false);
  // The zero local position centres the effect on its parent, so a reused effect keeps no old
  // offset.
  effect->transform()->SetLocalPosition({});
  return effect;
}

// Starts fading the old effect and puts a new one on the storm, so both can be visible for a
// while. A storm without an effect stays without one. The result can be null, so the caller must
// replace its pointer with it.
ProjectileEffectController* TemplerController::SwitchProjectileEffect(engine::Transform* storm,
                                                                      ProjectileEffectController* currentEffect,
                                                                      bool isPhantom, bool isMiniStorm) {
  if (currentEffect == nullptr) return nullptr;
  currentEffect->StartFadeOut(ProjectileEffectController::DEFAULT_FADE_OUT);
  return CreateProjectileEffect(storm, isPhantom, isMiniStorm);
}

void TemplerController::ReturnEffectToPool(ProjectileEffectController* effect) {
  if (effect == nullptr || StormPools() == nullptr) return;
  effect->ReleasePool();
}

}  // namespace game
