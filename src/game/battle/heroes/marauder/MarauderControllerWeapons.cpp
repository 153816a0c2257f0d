// The Marauder's buckshot, relic skill, rupture lasers, floating lightning and giga mines.

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/marauder/ExplosiveProjectileController.h"
#include "game/battle/heroes/marauder/FloatingLightningController.h"
#include "game/battle/heroes/marauder/GigaFloatingMineController.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/heroes/marauder/MarauderGigaMineConfigSO.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"

namespace game {

namespace {

// The object check must come first: the second call dereferences the pointer, and && skips it when
// the engine object is gone.
bool MarauderWeaponSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

// Stays null when no pool service is registered, so callers test the result before spawning and
// then quietly produce nothing.
IObjectPoolService* MarauderPools() {
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  return pools;
}

}  // namespace

// --- buckshot ----------------------------------------------------------------------------------

std::vector<float> MarauderController::BuckshotAngles(int32_t count, bool isRelicVolley) {
  // The relic volley ignores the requested count. Its 5 pellets are 30 / 4 = 7.5 degrees apart:
  // -15, -7.5, 0, 7.5 and 15 around the aim.
  if (isRelicVolley) count = RelicBuckshotCount;
  if (count <= 0) return {};
  // The single-pellet case is split off because count - 1 would make the divisor 0.
  const float spacing = count == 1 ? 0.0f : BUCKSHOT_SPREAD / static_cast<float>(count - 1);
  std::vector<float> angles(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) angles[static_cast<size_t>(i)] = spacing * static_cast<float>(i) - BUCKSHOT_SPREAD / 2.0f;
  return angles;
}

std::vector<engine::Vector2> MarauderController::PointVolleyDirections(int32_t shotCount) {
  const engine::Vector2 up{0.0f, 1.0f};
  if (shotCount <= 0) return {};
  if (shotCount == 1) return {up};
  // Written out instead of rotated, so the downward vector is exact. From 3 shots on the circle is
  // split evenly: 3 shots leave at 0, 120 and 240 degrees from up.
  if (shotCount == 2) return {up, {0.0f, -1.0f}};
  std::vector<engine::Vector2> directions;
  for (int32_t i = 0; i < shotCount; ++i) {
    directions.push_back(HeroFacing::Rotate(up, 360.0f / static_cast<float>(shotCount) * static_cast<float>(i)));
  }
  return directions;
}

ExplosiveProjectileController* MarauderController::SpawnPellet(engine::Vector2 position, engine::Vector2 direction,
                                                               bool isRelic, BaseEnemyController* ignoredEnemy) {
  // Shared by the fan volleys, the partner's point volleys and the relic volley. Returns null,
  // without counting a pellet, when the template, the pool service or a pooled object is missing.
  const Template& prefab = GetActivePenetratingBuckshotPrefab();
  IObjectPoolService* pools = MarauderPools();
  if (!prefab || pools == nullptr) return nullptr;
  auto pool = pools->GetPool<ExplosiveProjectileController>(prefab);
  ExplosiveProjectileController* pellet = pool != nullptr ? pool->Spawn() : nullptr;
  if (pellet == nullptr) return nullptr;
  pellet->transform()->SetPosition(position);
  // A pellet carries a quarter of the hero's base damage, scaled by the direct-hit and buckshot
  // cards. It reads baseDamage, whereas the giga mines use finalDamage together with the critical
  // flag of the same roll.
  float damage = CalculateCurrentDamage(_directHitDamageMultiplier, 0.0f, position).baseDamage * 0.25f *
                 _buckshotDamageMultiplier;
  // The relic value is a percentage: 40 leaves 0.4 of the pellet's damage. At 0 or below the
  // reduction is skipped, so a relic row without a percentage gives full pellets, not harmless
  // ones.
  if (isRelic && _relicBuckshotDamagePercent > 0.0f) damage *= _relicBuckshotDamagePercent / 100.0f;
  pellet->Initialize(this, nullptr, false, false, false, UnitRace(), damage, 0.0f, direction, _projectileSpeed, 0.0f, 0.0f,
                     _knockbackForce * 0.5f, 0.0f, 0.0f, _buckshotDamageMultiplier, 1.0f,
                     _explosionRangeMultiplier);
  // The random share makes pellets of one volley stop at slightly different distances. With the
  // default travel of 4 and a range multiplier of 1.2 they fly between 4.8 and 5.4.
  const float travel = (BattleRandom().Range(0.0f, 0.5f) + _baseTravelDistance) * _buckshotRangeMultiplier;
  pellet->SetShotKind(false, BUCKSHOT_PENETRATION, 0.0f, true, travel);
  pellet->transform()->SetLocalScale({_projectileScaleMultiplier, _projectileScaleMultiplier});
  if (isRelic) {
    pellet->SetRelicShotgun(true);
    pellet->SetIgnoredEnemy(ignoredEnemy);
  }
  ++_statistics.pellets;
  return pellet;
}

void MarauderController::FirePenetratingBuckshots(std::optional<engine::Vector2> overrideSpawnPosition,
                                                  std::optional<engine::Vector2> overrideDirection,
                                                  BaseEnemyController* ignoredEnemy, bool isRelicBuckshot) {
  // Checked before the kill bonus is touched: a volley that cannot be fired for want of a template
  // or pool leaves _currentBonusBuckshot for a later one.
  if (!GetActivePenetratingBuckshotPrefab() || MarauderPools() == nullptr) return;
  BaseEnemyController* last = _lastTarget.Get();
  // An ordinary volley needs a last target even when the caller gives a direction, and returns
  // with the kill bonus unspent. A relic volley may go on without one, since its caller supplies
  // the aim.
  if (!isRelicBuckshot && last == nullptr) return;
  engine::Vector2 aim{};
  if (overrideDirection) {
    aim = *overrideDirection;
  } else if (last != nullptr) {
    aim = HeroFacing::SafeNormalized(last->Position() - FirePosition());
  }
  // Both overrides are independent: a caller may move the start and still have the aim taken from
  // the fire position toward the last target.
  const engine::Vector2 start = overrideSpawnPosition.value_or(FirePosition());
  int32_t count = RelicBuckshotCount;
  if (!isRelicBuckshot) {
    // Card pellets and the bonus earned by kills fly as one fan, so 3 from cards and 2 from kills
    // give 5 pellets, 7.5 degrees apart.
    count = _penetratingBuckshotCount + _currentBonusBuckshot;
    if (count <= 0) {
      _currentBonusBuckshot = 0;
      return;
    }
  }
  for (float angle : BuckshotAngles(count, isRelicBuckshot)) {
    SpawnPellet(start, HeroFacing::Rotate(aim, angle), isRelicBuckshot, ignoredEnemy);
  }
  // The kill bonus pays for one ordinary volley. A relic volley in between must leave it alone, as
  // its fixed count did not use it.
  if (!isRelicBuckshot) _currentBonusBuckshot = 0;
}

void MarauderController::FirePenetratingBuckshotsFromPosition(engine::Vector2 firePosition, int32_t shotCount) {
  // Partner entry point: the count comes from the caller, so neither the hero's buckshot cards nor
  // the kill bonus adds pellets here, and the bonus is not spent.
  if (!GetActivePenetratingBuckshotPrefab() || MarauderPools() == nullptr) return;
  for (engine::Vector2 direction : PointVolleyDirections(shotCount)) FireSinglePenetratingBuckshotFromPosition(firePosition, direction);
}

void MarauderController::FireSinglePenetratingBuckshotFromPosition(engine::Vector2 firePosition, engine::Vector2 direction) {
  SpawnPellet(firePosition, direction, false, nullptr);
}

void MarauderController::OnEnemyKilledByShock() {
  // Saved up for the next ordinary volley and capped by the card: with a maximum of 3, four kills
  // give 1, 2, 3, 3. A maximum of 0 means the card is absent and kills add nothing.
  if (_maxBuckshotOnKill > 0) _currentBonusBuckshot = std::min(_currentBonusBuckshot + 1, _maxBuckshotOnKill);
}

// --- relic -------------------------------------------------------------------------------------

void MarauderController::TriggerRelicBuckshot(BaseEnemyController* firstTarget, engine::Vector2 direction) {
  // The target's position is needed as the origin, so a shell hit that has already killed it
  // releases no relic volley.
  if (!MarauderWeaponSeesLivingEnemy(firstTarget)) return;
  const engine::Vector2 aim = HeroFacing::SafeNormalized(direction);
  // The pellets start half a unit beyond the target along the shot, and the target is passed on as
  // their ignored enemy, so the volley is meant for whoever stands behind it.
  FirePenetratingBuckshots(firstTarget->Position() + aim * 0.5f, aim, firstTarget, true);
}

void MarauderController::OnRelicBuckshotHit(BaseEnemyController* enemy) {
  // An enemy that the pellet has just killed is skipped; the debuff also needs the relic rank that
  // switches it on.
  if (!_relicVulnerableEnabled || !MarauderWeaponSeesLivingEnemy(enemy)) return;
  enemy->ApplyDebuff(EDebuffType::Vulnerable, 1.0f, 1, 0.0f, this, _relicVulnerableDuration, 1.0f);
}

void MarauderController::ApplyRelicExplosion(engine::Vector2 position) {
  // Uses the live radius, which cards enlarge, not the data asset's ExplosionRadius(). The effect
  // is scaled to half of it: a radius of 1.5 gives a scale of 0.75.
  const float radius = _explosionRadius * _explosionRangeMultiplier;
  if (Effects() != nullptr) {
    // Not waited for; a failure of the effect, at once or while its pool is first made, is logged.
    const engine::Vector3 at(position);
    const engine::Vector3 scale{radius * 0.5f, radius * 0.5f, radius * 0.5f};
    enemyeffects::Play(
        [at, scale](EffectManager& effects) {
          return effects.PlayEffectWithScaleAsync(EEffectType::VFX_Marauder_Explosion, at, scale);
        },
        "[MarauderController] 유물 폭발 이펙트 오류: ");
  }
  // The damage does not depend on the effect: it is dealt in this call even when there is no
  // effect manager or the effect is still loading.
  const float damage = CalculateExplosionDamage(_explosionDamageMultiplier, position);
  _relicArea.Deal(AreaShape::Circle(position, radius), damage, UnitRace(), false, EUnitType::Marauder);
}

void MarauderController::CreateRelicMine(engine::Vector2 position) {
  // The blast comes first and stands on its own; if no lightning can be spawned the kill still
  // explodes. The mine left behind takes its damage from the explosion formula, unlike the card
  // lightning, which uses half the base damage.
  ApplyRelicExplosion(position);
  if (FloatingLightningController* lightning = SpawnLightning(position)) {
    lightning->Place(CalculateExplosionDamage(_explosionDamageMultiplier, position),
                     _knockbackForce * 0.5f * _lightningKnockbackMultiplier);
  }
}

// --- rupture lasers ----------------------------------------------------------------------------

void MarauderController::NotifyShockHit(BaseEnemyController* target, engine::Vector2 hitPosition) {
  if (!_createRuptureLasersOnShockHit) return;
  // Runs on without being awaited, so the target is wrapped in a Ref: the enemy may be gone before
  // the last laser is due.
  TriggerRuptureLasersAsync(engine::Ref<BaseEnemyController>(target), hitPosition).Forget();
}

engine::Task<> MarauderController::TriggerRuptureLasersAsync(engine::Ref<BaseEnemyController> target,
                                                             engine::Vector2 hitPosition) {
  if (HeroPartner<IRuptureLaserPartner>() == nullptr) co_return;
  BaseEnemyController* first = target.Get();
  engine::Vector2 lastKnown = first != nullptr ? first->Position() : hitPosition;
  // Remembers which life of the enemy was hit. If the same object is spawned again for another
  // enemy during the waits, its version differs and the lasers do not follow it.
  const int32_t version = first != nullptr ? first->SpawnVersion() : -1;
  // Copied so that a card picked between two lasers does not change the length of a series already
  // running.
  const int32_t lasers = _ruptureLasersPerShockHit;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  for (int32_t i = 0; i < lasers; ++i) {
    // The partner is asked again after each wait (it may have left the field).
    IRuptureLaserPartner* archon = HeroPartner<IRuptureLaserPartner>();
    if (archon == nullptr) co_return;
    BaseEnemyController* enemy = target.Get();
    if (MarauderWeaponSeesLivingEnemy(enemy) && enemy->SpawnVersion() == version) {
      lastKnown = enemy->Position();
      archon->ApplyRuptureEffect(lastKnown, enemy);
    } else {
      // Once the target is dead or respawned, the remaining lasers still fire, at the place where
      // it was last seen and with no enemy attached.
      archon->ApplyRuptureEffect(lastKnown, nullptr);
    }
    // Waits between lasers but not after the last: 2 lasers take one pause of 100 ms, in scaled
    // game time. A cancelled wait means the hero was destroyed, so the coroutine must leave before
    // it touches a member again.
    if (i + 1 < lasers) {
      const int32_t waitMs = static_cast<int32_t>(RuptureLaserIntervalSeconds * 1000.0f);
      if (co_await engine::SuppressCancellationThrow(engine::Delay(waitMs, engine::DelayType::Scaled, token))) co_return;
    }
  }
}

// --- floating lightning ------------------------------------------------------------------------

FloatingLightningController* MarauderController::SpawnLightning(engine::Vector2 position) {
  // Takes the object from the pool and positions it, nothing more. The caller still has to call
  // Place with damage and knockback, and must accept null.
  const Template& prefab = GetActiveFloatingLightningPrefab();
  IObjectPoolService* pools = MarauderPools();
  if (!prefab || pools == nullptr) return nullptr;
  auto pool = pools->GetPool<FloatingLightningController>(prefab);
  FloatingLightningController* lightning = pool != nullptr ? pool->Spawn() : nullptr;
  if (lightning != nullptr) lightning->transform()->SetPosition(position);
  return lightning;
}

engine::Vector2 MarauderController::GetRandomPositionInFan(engine::Vector2 center, float radius, float fanAngle,
                                                           engine::Vector2 direction) {
  // A direction shorter than about 0.00001 cannot be normalised meaningfully, so the fan then
  // opens to the right.
  const engine::Vector2 d = direction.sqrMagnitude() < 1e-10f ? engine::Vector2{1.0f, 0.0f} : direction.normalized();
  const float angle = BattleRandom().Range(-fanAngle / 2.0f, fanAngle / 2.0f);
  // With a radius of 1 and a fan of 90 degrees, the point lies 0.3 to 0.8 from the centre and at
  // most 45 degrees to either side of the direction.
  const float distance = BattleRandom().Range(0.3f, radius * 0.8f);
  return center + HeroFacing::Rotate(d, angle) * distance;
}

void MarauderController::CreateFloatingLightning(engine::Vector2 position, int32_t count, engine::Vector2 direction) {
  if (!GetActiveFloatingLightningPrefab() || MarauderPools() == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    engine::Vector2 point = GetRandomPositionInFan(position, _explosionRadius, _fanAngle, direction);
    // Damage is worked out per bolt at its drawn point, before the height is corrected on the next
    // step.
    const float damage = CalculateCurrentDamage(_directHitDamageMultiplier, 0.0f, point).baseDamage * 0.5f *
                         _lightningDamageMultiplier;
    // A fan that points downward could put the lightning too low, so the height is raised to the
    // minimum; x stays as drawn.
    point.y = std::max(point.y, FloatingLightningController::LOWEST_HEIGHT);
    if (FloatingLightningController* lightning = SpawnLightning(point)) {
      lightning->Place(damage, _knockbackForce * 0.5f * _lightningKnockbackMultiplier);
    }
  }
}

void MarauderController::CreateFloatingLightningAtExactPosition(engine::Vector2 position, int32_t count) {
  if (!GetActiveFloatingLightningPrefab() || MarauderPools() == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    // Same damage as in the fan version, but the position is used as given: no scatter and no
    // minimum height, so several bolts share one point.
    const float damage = CalculateCurrentDamage(_directHitDamageMultiplier, 0.0f, position).baseDamage * 0.5f *
                         _lightningDamageMultiplier;
    if (FloatingLightningController* lightning = SpawnLightning(position)) {
      lightning->Place(damage, _knockbackForce * 0.5f * _lightningKnockbackMultiplier);
    }
  }
}

// --- giga mines --------------------------------------------------------------------------------

void MarauderController::InitializeGigaMineSkinSkill() {
  // Everything is cleared first, so each early return below leaves the skill switched off, even if
  // it was on before.
  _hasGigaMineSkill = false;
  _gigaMineCount = 0;
  _gigaMineRequiredAttackCount = 0;
  _gigaMineAttackCounter.Configure(0, EHitCarryRule::ResetToZero);
  if (_gigaMineConfig == nullptr || _gigaMineConfig->Prefab() == nullptr || HeroNeighbour<ISkinSkillSource>() == nullptr) return;
  const int32_t sum =
      ReadSkinSkillValue(EUnitType::Marauder, ESkinSkillCategoryType::SpecialAttackOnHit, ESkinSkillValueRead::Sum).value_or(0);
  if (sum < 1) return;
  _hasGigaMineSkill = true;
  // The summed skill value is the number of mines per drop; how many shells a drop needs comes
  // from the config, with 1 as the lowest threshold.
  _gigaMineCount = sum;
  _gigaMineRequiredAttackCount = std::max(1, _gigaMineConfig->RequiredAttackCount());
  _gigaMineAttackCounter.Configure(_gigaMineRequiredAttackCount, EHitCarryRule::ResetToZero);
}

void MarauderController::TryTriggerGigaMine() {
  if (!_hasGigaMineSkill || _gigaMineConfig == nullptr || _gigaMineConfig->Prefab() == nullptr) return;
  if (_gigaMineRequiredAttackCount < 1 || _gigaMineCount < 1) return;
  // Counts one shell per call. When the threshold is reached the counter starts again from 0 and
  // one drop follows.
  if (_gigaMineAttackCounter.AddHits(1) > 0) SpawnGigaMines();
}

void MarauderController::SpawnGigaMines() {
  if (_gigaMineConfig == nullptr) return;
  ++_statistics.gigaMineDrops;
  const MarauderGigaMineConfigSO& config = *_gigaMineConfig;
  const engine::Vector2 origin = transform()->position();
  BaseSystemManager* bases = GetBaseSystemManager();
  auto raised = [bases](engine::Vector2 p) {
    // Lifts a mine that would lie inside the Vordan to its top edge at that x. Without a base
    // manager the point is kept.
    if (bases != nullptr) p.y = std::max(p.y, bases->GetVordanTopY(p.x));
    return p;
  };
  // One roll serves the whole drop, so its mines are all critical or all normal and share the same
  // damage. A final damage of 200 with a config multiplier of 3 and no lightning cards gives 200 x
  // 0.5 x 3 = 300.
  const DamageResult roll = CalculateCurrentDamage(_directHitDamageMultiplier, 0.0f, origin);
  const float damage = roll.finalDamage * 0.5f * _lightningDamageMultiplier * config.DamageMultiplier();
  int32_t placed = 0;
  if (auto* enemies = FindBattleService<EnemyManager>()) {
    const std::vector<BaseEnemyController*> alive = enemies->AliveEnemies();
    const int32_t onEnemies = alive.empty() ? 0 : std::min(_gigaMineCount, static_cast<int32_t>(alive.size()));
    if (onEnemies >= 1) {
      std::vector<std::pair<float, BaseEnemyController*>> nearest;
      for (BaseEnemyController* enemy : alive) {
        // The manager's list can hold enemies that may not be targeted, which is why the count is
        // limited a second time after this filter.
        if (MarauderWeaponSeesLivingEnemy(enemy) && enemy->IsTargetable()) {
          nearest.emplace_back((enemy->Position() - origin).sqrMagnitude(), enemy);
        }
      }
      // Compares distances alone, and the stable sort keeps equally distant enemies in the
      // manager's order, so ties do not depend on pointer values.
      std::stable_sort(nearest.begin(), nearest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      const int32_t count = std::min(onEnemies, static_cast<int32_t>(nearest.size()));
      for (int32_t i = 0; i < count; ++i) {
        const engine::Vector2 at = nearest[static_cast<size_t>(i)].second->Position();
        SpawnSingleGigaMine(raised({at.x, at.y - config.EnemyYOffset()}), damage, roll.isCritical);
        ++placed;
      }
    }
  }
  // Mines without an enemy of their own fall at random in the configured area: with 3 mines and 2
  // targetable enemies, one lands here. With no enemies the whole drop does.
  for (int32_t i = placed; i < _gigaMineCount; ++i) {
    const float x = BattleRandom().Range(config.RandomSpawnAreaMin().x, config.RandomSpawnAreaMax().x);
    const float y = BattleRandom().Range(config.RandomSpawnAreaMin().y, config.RandomSpawnAreaMax().y);
    SpawnSingleGigaMine(raised({x, y}), damage, roll.isCritical);
  }
}

void MarauderController::SpawnSingleGigaMine(engine::Vector2 position, float damage, bool isCritical) {
  if (_gigaMineConfig == nullptr) return;
  const std::shared_ptr<const engine::GameObjectTemplate> prefab = _gigaMineConfig->Prefab();
  if (prefab == nullptr) return;
  engine::GameObject* object = engine::Object::Instantiate(*prefab);
  // The mine is placed and turned upright before it is activated, so it does not become active at
  // the template's position.
  object->transform()->SetPosition(position);
  object->transform()->SetRotation(0.0f);
  object->SetActive(true);
  if (auto* mine = object->GetComponent<GigaFloatingMineController>()) mine->Initialize(damage, isCritical, UnitRace(), _gigaMineConfig);
}

}  // namespace game
