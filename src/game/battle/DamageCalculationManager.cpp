/*
 * Computes hero damage and holds the timed minion buff that feeds into it. A full hit gathers its
 * inputs into a DamageCalculationData, adds the critical figures, then sums the bonuses, rolls for
 * a critical and applies the final factor. The base-only path shares the gathering and the sum but
 * makes no roll. Buff fields are cleared lazily, when a getter or UpdateMinionBuffs finds the end
 * time passed, so calculating a Marine hit can change the manager's state.
 */
#include "game/battle/DamageCalculationManager.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Clock.h"
#include "game/battle/CooldownAccelerationManager.h"
#include "game/core/managers/ManagerCatalog.h"

namespace game {

REGISTER_MANAGER(DamageCalculationManager);

namespace {
// The squared length below which a position counts as the zero vector.
constexpr float ZERO_POSITION_SQR = 9.9999994e-11f;
}  // namespace

DamageResult DamageCalculationManager::CalculateUnitDamage(EUnitType unitType, float percentageModifiers,
                                                           float additionalDamage, engine::Vector2 targetPosition,
                                                           bool isSteampackActive, float additionalCritBonus) {
  return CalculateDamageWithAdvancedFormula(CreateAdvancedDamageCalculationData(
      unitType, percentageModifiers, additionalDamage, targetPosition, isSteampackActive, additionalCritBonus));
}

// Fills what both damage paths share. The critical fields are left to the caller, and the
// base-only path afterwards replaces upgradeMultiplier with its own value.
DamageCalculationData DamageCalculationManager::GatherBase(EUnitType unitType, float percentageModifiers,
                                                           float additionalDamage,
                                                           engine::Vector2 targetPosition) const {
  // Equipment and relic attack additions are 0 while those systems are absent.
  DamageCalculationData data(unitType, BaseAttackPower(), GetUnitAttackMultiplier(unitType));
  data.upgradeMultiplier = GetUnitUpgradeMultiplierFromCache(unitType);
  data.distanceMultiplier = CalculateDistanceBasedDamageMultiplier(targetPosition);
  data.percentageModifiers = percentageModifiers;
  data.additionalDamage = additionalDamage;
  // The Marine's hero-upgrade and steampack terms need the hero upgrades (absent): 0.
  data.heroUpgradeDamageBonus = 0.0f;
  data.steampackDamageBonus = 0.0f;
  return data;
}

DamageCalculationData DamageCalculationManager::CreateAdvancedDamageCalculationData(
    EUnitType unitType, float percentageModifiers, float additionalDamage, engine::Vector2 targetPosition,
    bool isSteampackActive, float additionalCritBonus) {
  // Chips, then the caller's value (which carries the base 1), then horde, Ark and relic terms.
  const float percentage = GetChipPercentageDamageModifiers(unitType, false) + percentageModifiers;
  DamageCalculationData data = GatherBase(unitType, percentage, additionalDamage, targetPosition);
  // The minion hero buff reaches the Marine through the hero-upgrade term, which needs the hero
  // upgrades present (absent): it stays 0 here.
  const CriticalInfo critical = GetUnitCriticalInfo(unitType, additionalCritBonus, isSteampackActive);
  data.criticalChance = critical.chance;
  data.criticalMultiplier = critical.multiplier;
  return data;
}

// Bonuses add up instead of multiplying. The percentage and distance values each carry a base of
// 1, which is taken off before a single 1 is put back: 1.2 and 1.1 with no other bonus give 0.2 +
// 0.1 + 1 = 1.3. upgradeMultiplier is added as it stands, so its neutral value is 0.
float DamageCalculationManager::SumBonusFractions(const DamageCalculationData& data) const {
  float sum = (data.percentageModifiers - 1.0f) + (data.distanceMultiplier - 1.0f);
  sum += data.heroUpgradeDamageBonus;
  sum += data.steampackDamageBonus;
  sum += 1.0f;
  sum += data.upgradeMultiplier;
  return sum;
}

DamageResult DamageCalculationManager::CalculateDamageWithAdvancedFormula(const DamageCalculationData& data) {
  // Additional damage stays outside the bonus sum but is still raised by a critical: attack 100,
  // attack multiplier 1, sum 1.3 and 10 additional give 140, or 280 with a critical multiplier of
  // 2.
  const float base = data.additionalDamage + (data.baseAttackPower * data.attackMultiplier) * SumBonusFractions(data);
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  const float roll = random.Value();
  // The comparison is strict, so a chance of 0 gives no critical even on a roll of 0.
  const bool isCritical = roll < data.criticalChance;
  // A critical hit would tell the horde mode here (absent).
  const float damage = isCritical ? base * data.criticalMultiplier : base;
  // The guild bonus is added to the skin factor, not multiplied by it: 1.0 and 0.1 scale the
  // damage by 1.1. The result's base value is taken before this factor and before the critical.
  const float finalDamage = damage * (GetSkinFinalDamageMultiplier(data.unitType, isCritical) + GuildFinalBonus());
  return DamageResult{base, finalDamage, isCritical, data};
}

float DamageCalculationManager::CalculateBaseDamageOnly(EUnitType unitType, float percentageModifiers,
                                                        float additionalDamage, engine::Vector2 targetPosition,
                                                        bool isSteampackActive) {
  return CalculateBaseDamageOnlyWithMultiplier(unitType, GetUnitUpgradeMultiplierFromCache(unitType),
                                               percentageModifiers, additionalDamage, targetPosition,
                                               isSteampackActive);
}

// Lets a caller supply an upgrade multiplier in place of the cached one. Unlike the base value in
// DamageResult, the figure returned already includes the skin and guild factor.
float DamageCalculationManager::CalculateBaseDamageOnlyWithMultiplier(EUnitType unitType, float upgradeMultiplier,
                                                                      float percentageModifiers,
                                                                      float additionalDamage,
                                                                      engine::Vector2 targetPosition, bool) {
  const float percentage = GetChipPercentageDamageModifiers(unitType, true) + percentageModifiers;
  DamageCalculationData data = GatherBase(unitType, percentage, additionalDamage, targetPosition);
  data.upgradeMultiplier = upgradeMultiplier;
  return (data.additionalDamage + data.baseAttackPower * data.attackMultiplier * SumBonusFractions(data)) *
         (GetSkinFinalDamageMultiplier(unitType, false) + GuildFinalBonus());
}

// Falls linearly with vertical distance alone; x plays no part. At equal height the factor is
// DISTANCE_NEAR_FACTOR, halfway through DISTANCE_RANGE it has lost half of DISTANCE_SPREAD, and
// beyond the range it stays at its lowest. A target at the origin counts as no position and, like
// an unknown Vordan position, gives a neutral 1.
float DamageCalculationManager::CalculateDistanceBasedDamageMultiplier(engine::Vector2 targetPosition) const {
  if (targetPosition.sqrMagnitude() < ZERO_POSITION_SQR) return 1.0f;
  const std::optional<engine::Vector2> vordan = _vordanPosition ? _vordanPosition() : std::nullopt;
  if (!vordan) return 1.0f;
  const float dy = std::min(std::fabs(targetPosition.y - vordan->y), DISTANCE_RANGE);
  // The chip proximity bonus within 2 units needs the chip effects (absent).
  return DISTANCE_NEAR_FACTOR - DISTANCE_SPREAD * dy / DISTANCE_RANGE;
}

float DamageCalculationManager::GetSkinFinalDamageMultiplier(EUnitType, bool) const { return 1.0f; }

float DamageCalculationManager::GetUnitAttackMultiplier(EUnitType unitType) const {
  auto found = _unitAttackMultipliers.find(unitType);
  return found == _unitAttackMultipliers.end() ? 1.0f : found->second;
}

// Zero is the neutral value here, since SumBonusFractions adds it; returning 1 would add a whole
// extra share of attack damage.
float DamageCalculationManager::GetUnitUpgradeMultiplierFromCache(EUnitType) const { return 0.0f; }

float DamageCalculationManager::GetChipPercentageDamageModifiers(EUnitType, bool) const { return 0.0f; }

CriticalInfo DamageCalculationManager::GetUnitCriticalInfo(EUnitType unitType, float additionalCritChanceBonus,
                                                           bool) {
  // The bonus arrives in percent while base chances are fractions, so 15 becomes 0.15.
  const float extra = additionalCritChanceBonus / 100.0f;
  // The Marine has its own source of base values and is the one unit that gets the minion buff's
  // critical chance. It takes no entry from _unitCriticalBase and no level-based multiplier bonus.
  if (unitType == EUnitType::Marine) {
    const CriticalInfo base = GetMarineBaseCriticalInfo();
    return {(0.0f + (extra + base.chance)) + GetMinionCritChanceBonus() / 100.0f, base.multiplier};
  }
  CriticalInfo base;
  // A Vordan entry in the map is ignored, so the Vordan starts from the default CriticalInfo, as
  // does a unit without an entry.
  if (auto found = _unitCriticalBase.find(unitType); found != _unitCriticalBase.end() && unitType != EUnitType::Vordan) {
    base = found->second;
  }
  return {extra + base.chance, base.multiplier + GetUnitCriticalMultiplierBonus(unitType)};
}

// Sums over all upgradeable types whatever unit is asked for, so one hero's level also raises the
// critical multiplier of the others. Without a level source the bonus is 0.
float DamageCalculationManager::GetUnitCriticalMultiplierBonus(EUnitType) const {
  if (!_unitLevelOf) return 0.0f;
  float total = 0.0f;
  for (EUnitType type : UPGRADEABLE_UNIT_TYPES) total += CalculateUnitLevelBonus(_unitLevelOf(type));
  return total;
}

float DamageCalculationManager::CalculateLevelIncrement(int32_t currentLevel) {
  if (currentLevel < 1 || currentLevel > 30) return 0.0f;
  return 0.01f * static_cast<float>((currentLevel - 1) / 5 + 1);
}

// Adds the increments of the levels already passed, not the current one: level 7 gives five times
// 0.01 plus 0.02, or 0.07. Level 1 gives 0, and from level 31 the total stays at 1.05.
float DamageCalculationManager::CalculateUnitLevelBonus(int32_t level) {
  float total = 0.0f;
  for (int32_t i = 1; i < level; ++i) total += CalculateLevelIncrement(i);
  return total;
}

// The amount the unit's next level would add to its own part of the bonus.
float DamageCalculationManager::GetCriticalMultiplierBonusIncrement(EUnitType unitType) const {
  if (unitType == EUnitType::Marine || !_unitLevelOf) return 0.0f;
  return CalculateLevelIncrement(_unitLevelOf(unitType));
}

// A new buff replaces the running one, values and end time alike; nothing stacks. An acceleration
// of 30 percent is passed on as the factor 1.3.
void DamageCalculationManager::ApplyMinionHeroBuff(float damagePercent, float cooldownAccelPercent,
                                                   float critChanceBonus, float duration) {
  _minionDamageBuffPercent = damagePercent;
  _minionCooldownAccelPercent = cooldownAccelPercent;
  _minionCritChanceBonus = critChanceBonus;
  _minionBuffEndTime = engine::Time::time() + duration;
  if (cooldownAccelPercent > 0.0f && _cooldowns != nullptr) {
    _cooldowns->SetMinionHeroAcceleration(1.0f + cooldownAccelPercent / 100.0f);
  }
}

void DamageCalculationManager::ClearMinionHeroBuff() {
  _minionDamageBuffPercent = 0.0f;
  _minionCooldownAccelPercent = 0.0f;
  _minionCritChanceBonus = 0.0f;
  // An end time of 0 marks that no buff is set, which ExpireMinionBuff and IsMinionHeroBuffActive
  // both test first.
  _minionBuffEndTime = 0.0f;
  if (_cooldowns != nullptr) _cooldowns->ClearMinionHeroAcceleration();
}

void DamageCalculationManager::ExpireMinionBuff() {
  // The test for a positive end time keeps an already cleared buff from being cleared again on
  // every call.
  if (_minionBuffEndTime > 0.0f && engine::Time::time() >= _minionBuffEndTime) ClearMinionHeroBuff();
}

void DamageCalculationManager::UpdateMinionBuffs() { ExpireMinionBuff(); }

// Only compares times and clears nothing, so it can be const. At the exact end time it reports
// false, matching the moment ExpireMinionBuff clears.
bool DamageCalculationManager::IsMinionHeroBuffActive() const {
  return _minionBuffEndTime > 0.0f && engine::Time::time() < _minionBuffEndTime;
}

// Expires first so that a stale percentage is not returned; the read can therefore also end the
// buff's cooldown acceleration.
float DamageCalculationManager::GetMinionDamageBuffPercent() {
  ExpireMinionBuff();
  return _minionDamageBuffPercent;
}

float DamageCalculationManager::GetMinionCritChanceBonus() {
  ExpireMinionBuff();
  return _minionCritChanceBonus;
}

engine::Task<> DamageCalculationManager::InitializeAsync() {
  // A cooldown manager that is already set is kept; otherwise it is fetched before the base
  // initialisation is awaited.
  if (_cooldowns == nullptr) _cooldowns = GetManager<CooldownAccelerationManager>();
  co_await BaseManager::InitializeAsync();
}

void DamageCalculationManager::Cleanup() { BaseManager::Cleanup(); }

}  // namespace game
