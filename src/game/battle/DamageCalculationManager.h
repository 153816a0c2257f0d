#pragma once
// Turns every hit of the player's side into a number (a scene-component manager). A unit hit
// gathers its attack power, multipliers, percentage terms, distance factor and critical pair,
// sums the bonus fractions, rolls the critical hit and applies the skin and guild finals:
//
//   final = (additional + attack x multiplier x (1 + upgrade + (percentage - 1) + (distance - 1)
//            + heroUpgrade + steampack)) x (critical ? criticalMultiplier : 1) x (skin + guild)
//
// Chips, relics, skins, the guild, the horde and Ark modes, minions, equipment and upgrades are
// not in this build yet: each of their terms takes its neutral value (0 for a fraction, 1 for a
// multiplier). Missing data never throws and the formula path logs nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "engine/core/Vector2.h"
#include "engine/util/Random.h"
#include "game/battle/DamageCalculation.h"
#include "game/battle/EUnitRaceType.h"
#include "game/battle/EUnitType.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class CooldownAccelerationManager;

class DamageCalculationManager : public BaseManager {
 public:
  static constexpr float BASE_ATTACK_POWER = 70.0f;
  static constexpr float MAX_HEALTH_DAMAGE_CAP_MULTIPLIER = 60000.0f;
  static constexpr float GUILD_RAID_STRENGTHEN_BONUS_PER_STACK = 0.01f;
  static constexpr float DEFAULT_MINION_HERO_ATK = 100.0f;
  static constexpr float DEFAULT_MINION_COEFFICIENT = 50.0f;
  static constexpr float DEFAULT_MINION_CRIT_MULTIPLIER = 1.5f;
  static constexpr float DISTANCE_RANGE = 14.0f;
  static constexpr float DISTANCE_SPREAD = 0.2f;
  static constexpr float DISTANCE_NEAR_FACTOR = 1.1f;
  static constexpr float DISTANCE_PROXIMITY = 2.0f;
  // Every unit type but the Marine and the Vordan.
  static constexpr std::array<EUnitType, 11> UPGRADEABLE_UNIT_TYPES = {
      EUnitType::Archon, EUnitType::Carrier, EUnitType::Dragoon, EUnitType::DrFrost,
      EUnitType::Marauder, EUnitType::Templer, EUnitType::Turret, EUnitType::Vessel,
      EUnitType::Ninja, EUnitType::Thor, EUnitType::AirMan};

  DamageResult CalculateUnitDamage(EUnitType unitType, float percentageModifiers = 1.0f, float additionalDamage = 0.0f,
                                   engine::Vector2 targetPosition = {}, bool isSteampackActive = false,
                                   float additionalCritBonus = 0.0f);
  DamageCalculationData CreateAdvancedDamageCalculationData(EUnitType unitType, float percentageModifiers = 1.0f,
                                                            float additionalDamage = 0.0f,
                                                            engine::Vector2 targetPosition = {},
                                                            bool isSteampackActive = false,
                                                            float additionalCritBonus = 0.0f);
  // Rolls the critical hit on `random` (the engine's shared source unless a test gives its own).
  DamageResult CalculateDamageWithAdvancedFormula(const DamageCalculationData& data);
  // The damage a unit shows: no critical roll, no random terms, no minion buff.
  float CalculateBaseDamageOnly(EUnitType unitType, float percentageModifiers = 1.0f, float additionalDamage = 0.0f,
                                engine::Vector2 targetPosition = {}, bool isSteampackActive = false);
  float CalculateBaseDamageOnlyWithMultiplier(EUnitType unitType, float upgradeMultiplier,
                                              float percentageModifiers = 1.0f, float additionalDamage = 0.0f,
                                              engine::Vector2 targetPosition = {}, bool isSteampackActive = false);
  // 1.1 next to the Vordan down to 0.9 at 14 units of vertical distance; 1 for the zero vector
  // or without a Vordan in play.
  float CalculateDistanceBasedDamageMultiplier(engine::Vector2 targetPosition) const;
  virtual float GetSkinFinalDamageMultiplier(EUnitType unitType, bool isCritical) const;
  // Guild level part plus guild raid part (fractions); 0 without a guild.
  static float GetGuildFinalAttackBonus() { return GetGuildLevelFinalAtkBonus() + GetGuildRaidStrengthenBonus(); }
  static float GetGuildLevelFinalAtkBonus() { return 0.0f; }
  static float GetGuildRaidStrengthenBonus() { return 0.0f; }

  // Attack side.
  float BaseAttackPower() const { return _baseAttackPower; }
  float PureBaseAttackPower() const { return _baseAttackPower; }
  float GetUnitAttackMultiplier(EUnitType unitType) const;
  void SetUnitAttackMultiplier(EUnitType unitType, float multiplier) { _unitAttackMultipliers[unitType] = multiplier; }
  float GetUnitUpgradeMultiplierFromCache(EUnitType unitType) const;
  // The percentage terms of chips, horde, Ark and relics (fractions, 0 while absent).
  float GetChipPercentageDamageModifiers(EUnitType unitType, bool excludeRandomEffects) const;

  // Critical side.
  CriticalInfo GetUnitCriticalInfo(EUnitType unitType, float additionalCritChanceBonus = 0.0f,
                                   bool isSteampackActive = false);
  CriticalInfo GetMarineBaseCriticalInfo() const { return {0.05f, 1.5f}; }
  // A unit's own (critPercentage, critDamage) as its data asset carries it; (0, 1) until set.
  void SetUnitCriticalBase(EUnitType unitType, CriticalInfo info) { _unitCriticalBase[unitType] = info; }
  // The levels of the upgradeable units, for the level bonus (0 while locked).
  void SetUnitLevelSource(std::function<int32_t(EUnitType)> levelOf) { _unitLevelOf = std::move(levelOf); }
  float GetUnitCriticalMultiplierBonus(EUnitType unitType) const;
  // Sum of the steps 1 .. level - 1.
  static float CalculateUnitLevelBonus(int32_t level);
  // The step the next level adds to the level bonus: 0.01 up to level 5, ..., 0.06 at 26-30, 0
  // from 31 (and below level 1).
  static float CalculateLevelIncrement(int32_t currentLevel);
  float GetCriticalMultiplierBonusIncrement(EUnitType unitType) const;

  // Minion hero buff: damage percent, cooldown factor and critical chance for the Marine, for a
  // duration of game time; expiry is checked lazily by the queries.
  void ApplyMinionHeroBuff(float damagePercent, float cooldownAccelPercent, float critChanceBonus, float duration);
  void ClearMinionHeroBuff();
  void UpdateMinionBuffs();
  bool IsMinionHeroBuffActive() const;
  float GetMinionDamageBuffPercent();
  float GetMinionCritChanceBonus();

  // Where the Vordan in play stands; nothing without one.
  void SetVordanPositionSource(std::function<std::optional<engine::Vector2>()> source) {
    _vordanPosition = std::move(source);
  }
  void UseRandom(engine::Random& random) { _random = &random; }
  void UseCooldownAccelerationManager(CooldownAccelerationManager* cooldowns) { _cooldowns = cooldowns; }

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

 protected:
  // The guild's part of the final multiplier (the class-level guild bonus).
  virtual float GuildFinalBonus() const { return GetGuildFinalAttackBonus(); }

 private:
  float SumBonusFractions(const DamageCalculationData& data) const;
  DamageCalculationData GatherBase(EUnitType unitType, float percentageModifiers, float additionalDamage,
                                   engine::Vector2 targetPosition) const;
  void ExpireMinionBuff();

  float _minionDamageBuffPercent = 0.0f;
  float _minionCooldownAccelPercent = 0.0f;
  float _minionCritChanceBonus = 0.0f;
  float _minionBuffEndTime = 0.0f;
  float _baseAttackPower = BASE_ATTACK_POWER;
  std::map<EUnitType, float> _unitAttackMultipliers;
  std::map<EUnitType, CriticalInfo> _unitCriticalBase;
  std::function<int32_t(EUnitType)> _unitLevelOf;
  std::function<std::optional<engine::Vector2>()> _vordanPosition;
  engine::Random* _random = nullptr;
  CooldownAccelerationManager* _cooldowns = nullptr;
};

}  // namespace game
