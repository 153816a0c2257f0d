#pragma once
// Turns every hit of the player's side into a number (a scene-component manager). A unit hit
// gathers its attack power, multipliers, percentage terms, distance factor and critical pair,
// sums the bonus fractions, rolls the critical hit and applies the skin and guild finals:
//
//   final = (additional + attack x multiplier x (1 + upgrade + (percentage - 1) + (distance - 1)
//            + heroUpgrade + steampack)) x (critical ? criticalMultiplier : 1) x (skin + guild)
//
// The unit data assets (through ResourceManager) give the attack multipliers, races, names, splash
// damage and critical pairs; the unit upgrade rows and levels (UnitUpgradeManager) give the
// upgrade multipliers and the level critical bonus; the Marine's hero upgrades (HeroUpgradeManager)
// give its upgrade, damage, steampack and critical terms; both are looked up on every use and 0
// in the Ark mode. The chip effects give the chip attack, critical and percentage terms; the relics
// (RelicManager) the flat relic attack, the race attack and the equipped relics' unit fraction, 0
// in the Ark mode. The unit skins, the horde dungeon's buffs and the minions add their terms where
// their managers exist; a missing one takes its neutral value (0 for a fraction, 1 for a
// multiplier). What the percentage terms read of the battle comes from its managers: the
// Vordan's health (BaseSystemManager), cards taken (CardManager), elites or a boss alive and
// enemies attacking (EnemyManager), heroes deployed (UnitSpawnManager); a missing one removes its
// term.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/util/Random.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/heroes/kit/UnitDataAssets.h"
#include "game/core/managers/BaseManager.h"
#include "game/modes/horde/HordeBuffEffectType.h"

namespace game {

class BaseController;
class ChipEffectManager;
class EffectInstance;
class UnitController;
class CooldownAccelerationManager;
class GameStatisticsManager;
class HeroUpgradeManager;
class HordeDungeonManager;
struct HordeDailyBuff;
class ResourceManager;
struct AppliedChipEffect;

// One minion hit.
struct MinionDamageResult {
  MinionDamageResult(float baseDamage_, float finalDamage_, bool isCritical_, int32_t minionId_,
                     float distanceMultiplier_, float criticalChance_ = 0.0f, float criticalMultiplier_ = 1.5f)
      : baseDamage(baseDamage_), finalDamage(finalDamage_), isCritical(isCritical_), minionId(minionId_),
        distanceMultiplier(distanceMultiplier_), criticalChance(criticalChance_), criticalMultiplier(criticalMultiplier_) {}
  float baseDamage;
  float finalDamage;
  bool isCritical;
  int32_t minionId;
  float distanceMultiplier;
  float criticalChance;  // the fraction used for the roll
  float criticalMultiplier;
};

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
  // A critical hit in a horde stage (stage id 4000-4999, whatever the mode) counts a critical
  // stack for the unit with the horde mode.
  void NotifyCriticalHitToHordeDungeon(EUnitType unitType);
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
  // The guild level's final-attack ratio (0 in the Ark mode or without a guild), and in a guild
  // raid 0.01 per strengthening stack of the cached raid status.
  static float GetGuildLevelFinalAtkBonus();
  static float GetGuildRaidStrengthenBonus();

  // Attack side.
  float BaseAttackPower() const;
  float PureBaseAttackPower() const { return _baseAttackPower; }
  float GetChipAttackBonus() const;
  float GetChipAttackBonusPercent() const;
  float GetChipAttackBonusPerPlayerLevel() const;
  // The horde run's buffs on the attack power: x 1.5 with the Vordan-health buff, and the
  // health-loss buff's value for every full quarter of the Vordan's health that is lost.
  float ApplyHordeDungeonAttackPowerBuff(float attack) const;
  float CalculateVordanHealthLossBonus(const HordeDailyBuff& healthLossBuff) const;
  // A horde stage (4000..4999) of the horde mode with the buff system up.
  bool IsHordeDungeonContext() const;
  // The equipment manager's totals; 0 without one and in the Ark mode.
  float GetEquipmentTotalAttackPower() const;
  float GetEquipmentUnitSpecificAttackBonus(EUnitType unitType) const;
  // The relic race attack of the unit's race (attack points); 0 in the Ark mode, for race None or
  // without the relic manager.
  float GetRelicTypeAttackBonus(EUnitType unitType);
  float GetUnitAttackMultiplier(EUnitType unitType) const;
  void SetUnitAttackMultiplier(EUnitType unitType, float multiplier) { _unitAttackMultipliers[unitType] = multiplier; }
  // A fraction added to 1 by the unit formula; 0 for a locked unit.
  float GetUnitUpgradeMultiplierFromCache(EUnitType unitType) const;
  float GetUnitUpgradeMultiplierFromCache(EUnitType unitType, const std::string& parameterName) const;
  // The cache's fall-back: the upgrade row's parameter text ("damage" for the one-argument form).
  float GetUnitUpgradeMultiplier(EUnitType unitType) const;
  float GetUnitUpgradeMultiplier(EUnitType unitType, const std::string& parameterName) const;
  static std::string GetPrimaryDamageParameter(EUnitType unitType);
  static std::string GetPrimaryDamageParameterForUnit(EUnitType unitType) { return GetPrimaryDamageParameter(unitType); }
  EUnitRaceType GetUnitRaceType(EUnitType unitType);
  std::string GetUnitName(EUnitType unitType);
  static std::string GetDefaultUnitName(EUnitType unitType);
  engine::Task<> LoadUnitAttackMultipliersAsync();
  engine::Task<> LoadUnitDamageDirectly(EUnitType unitType, std::string resourcePath);
  void LoadUpgradeMultiplierCache();
  size_t UpgradeCacheSize() const { return _upgradeMultiplierCache.size(); }

  // Percentage terms (fractions).
  float GetChipPercentageDamageModifiers(std::optional<EUnitType> unitType, std::optional<std::string> damageParameter = {},
                                         bool excludeRandomEffects = false);
  // The horde buffs' damage fraction for the unit and parameter (none: the unit's primary one); 0
  // in the Ark mode or outside a horde run. Spends the unit's critical-hit stacks when they count.
  float GetHordeDungeonPercentageDamageModifiers(EUnitType unitType, const std::string& parameterName = {}) const;
  // The (buff kind, counts as a bonus) pairs that apply to a unit and parameter, in order. The
  // list is this manager's own, reused by the next call: read it before calling again.
  const std::vector<std::pair<HordeBuffEffectType, bool>>& GetHordeBuffsForUnitAndParameter(
      EUnitType unitType, const std::string& parameterName) const;
  // Whether a hero of the type stands in a slot.
  bool IsUnitDeployed(EUnitType unitType) const;
  // -0.25 for the global critical-rate buff on damage or splash damage and for the turret-range
  // buff on direct damage; 0 otherwise.
  static float GetHordeBuffPenaltyValue(HordeBuffEffectType type, const std::string& parameterName);
  // In the Ark mode: the time, low-health (the Vordan's health), module-count and unit bonuses of
  // the active modules; 0 outside it.
  float GetArkModulePercentageDamageBonus(EUnitType unitType) const;
  // The equipped relics' damage fraction for the unit; 0 in the Ark mode or without relics.
  float GetRelicUnitDamageBonus(EUnitType unitType) const;
  // The unit skins' bonuses as fractions (0 in Ark mode or without the unit skins). The race form
  // reads the skins' race damage type of the enemy's race (none for race 0).
  float GetUnitSkinGlobalCriticalDamageBonus() const;
  float GetUnitSkinRaceDamageBonus(EUnitRaceType raceType) const;
  float GetUnitSkinSkillDamageBonus(EUnitType unitType) const;
  float GetMinionChipDamageModifier(EUnitRaceType raceType);
  // The unlocked minions' elite and boss damage bonus in percent (0 without the minions).
  float MinionEliteBossDamageBonusPercent() const;

  // Splash, max-health, minion and race-skip damage.
  float CalculateExplosionDamage(EUnitType unitType, float percentageModifiers = 1.0f, engine::Vector2 targetPosition = {});
  float CalculateExplosionDamageWithMultiplier(EUnitType unitType, float upgradeMultiplier,
                                               float percentageModifiers = 1.0f, engine::Vector2 targetPosition = {});
  static bool HasBothDamageAndSplashDamage(EUnitType unitType) {
    return unitType == EUnitType::Marauder || unitType == EUnitType::Turret;
  }
  static bool HasExplosionDamage(EUnitType unitType) { return HasBothDamageAndSplashDamage(unitType); }
  float CalculateMaxHealthDamage(float enemyMaxHealth, float damagePercent,
                                 float capMultiplier = MAX_HEALTH_DAMAGE_CAP_MULTIPLIER) const;
  float MaxHealthDamageCap() const { return BaseAttackPower() * MAX_HEALTH_DAMAGE_CAP_MULTIPLIER; }
  MinionDamageResult CalculateMinionDamage(int32_t minionId, engine::Vector2 targetPosition = {},
                                           float criticalChance = 0.0f,
                                           float criticalMultiplier = DEFAULT_MINION_CRIT_MULTIPLIER,
                                           std::optional<float> overrideAttack = std::nullopt);
  MinionDamageResult CalculateMinionDamageWithCoefficient(int32_t minionId, float damageCoefficient,
                                                          engine::Vector2 targetPosition = {},
                                                          float criticalChance = 0.0f,
                                                          float criticalMultiplier = DEFAULT_MINION_CRIT_MULTIPLIER,
                                                          std::optional<float> overrideAttack = std::nullopt);
  float CalculateRaceSkipScore(EUnitType unitType) const;

  // Critical side.
  CriticalInfo GetUnitCriticalInfo(EUnitType unitType, float additionalCritChanceBonus = 0.0f,
                                   bool isSteampackActive = false);
  // The Marine's asset pair; (0.05, 1.5) without a resource manager, (0, 1.5) without the asset.
  CriticalInfo GetMarineBaseCriticalInfo();
  // The base pair raised by the hero upgrades' critical rate (and steampack rate) and damage.
  CriticalInfo GetMarineEnhancedCriticalInfo(bool isSteampackActive);
  // Without a resource manager a unit's own pair is the one set here ((0, 1) until set); with one
  // it is its data asset's (critPercentage, critDamage).
  void SetUnitCriticalBase(EUnitType unitType, CriticalInfo info) { _unitCriticalBase[unitType] = info; }
  float GetChipCriticalRateBonus() const;
  // The horde dungeon's critical-rate buff added to a chance (unchanged outside the horde).
  float ApplyHordeDungeonGlobalCriticalRateBuff(float chance) const;
  float GetChipCriticalDamageBonus() const;
  // The levels of the units (0 while locked) in place of the unit upgrade manager's (tests): the
  // level bonus and the upgrade multipliers read them.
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
  // The buff's effect on the deployed Marine for the duration (following it, parented to it),
  // replacing any running one; StopAllHeroBuffEffects stops and forgets them.
  engine::Task<> PlayHeroBuffEffectsAsync(float duration);
  void StopAllHeroBuffEffects();
  size_t HeroBuffEffectCount() const { return _heroBuffEffects.size(); }

  void UseRandom(engine::Random& random) { _random = &random; }
  void UseCooldownAccelerationManager(CooldownAccelerationManager* cooldowns) { _cooldowns = cooldowns; }
  void UseResourceManager(ResourceManager* resources);
  void UseChipEffectManager(ChipEffectManager* chips);
  void UseGameStatisticsManager(GameStatisticsManager* statistics);

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

 protected:
  // The guild's part of the final multiplier (the class-level guild bonus).
  virtual float GuildFinalBonus() const { return GetGuildFinalAttackBonus(); }

 private:
  float SumBonusFractions(const DamageCalculationData& data) const;
  DamageCalculationData GatherBase(EUnitType unitType, float percentageModifiers, float additionalDamage,
                                   engine::Vector2 targetPosition, bool isSteampackActive);
  HeroUpgradeManager* HeroUpgrades() const;
  float MarineUpgradeMultiplier() const;
  bool IsArkMode() const;
  // A level source exists: the one set for tests or the unit upgrade manager.
  bool HasUnitLevels() const;
  void ExpireMinionBuff();
  engine::Random& Rng() const;
  ResourceManager* Resources() const;
  ChipEffectManager* Chips();
  // The unit's asset facts, read once per resource manager (every hit's roll asks for the race
  // and the critical pair); none when the asset is missing.
  const UnitAssetFacts* UnitFacts(EUnitType unitType, const char* failureText);
  float ExplosionDamage(EUnitType unitType, std::optional<float> upgradeMultiplier, float percentageModifiers,
                        engine::Vector2 targetPosition, bool excludeRandomEffects);
  int32_t UnitLevel(EUnitType unitType) const;
  const std::vector<AppliedChipEffect>* GlobalChips() const;
  // The Vordan in play (none without one) and the distinct cards taken in this battle (0 without
  // the card manager).
  const BaseController* CurrentVordan() const;
  int32_t AcquiredCardCount() const;

  float _minionDamageBuffPercent = 0.0f;
  float _minionCooldownAccelPercent = 0.0f;
  float _minionCritChanceBonus = 0.0f;
  float _minionBuffEndTime = 0.0f;
  std::vector<std::pair<engine::Ref<UnitController>, engine::Ref<EffectInstance>>> _heroBuffEffects;  // by hero
  float _baseAttackPower = BASE_ATTACK_POWER;
  std::map<EUnitType, float> _unitAttackMultipliers;
  std::map<EUnitType, CriticalInfo> _unitCriticalBase;
  std::map<std::tuple<EUnitType, int32_t, std::string>, float> _upgradeMultiplierCache;
  std::map<EUnitType, std::string> _primaryDamageParameterCache;
  mutable std::vector<std::pair<HordeBuffEffectType, bool>> _hordeBuffsCache;
  std::map<EUnitType, UnitAssetFacts> _unitFactsCache;
  engine::Ref<ResourceManager> _resourceManager;
  GameStatisticsManager* CurrentGameStatistics() const;
  GameStatisticsManager* _gameStatisticsManager = nullptr;  // handed in by a test, else none
  ChipEffectManager* _chipEffectManager = nullptr;
  bool _hasResourceManager = false;
  std::function<int32_t(EUnitType)> _unitLevelOf;
  engine::Random* _random = nullptr;
  CooldownAccelerationManager* _cooldowns = nullptr;
};

}  // namespace game
