#pragma once
// The Ark modules: ownership of the season (decimal ids in ownedModules; the switched-on ones in
// activeModules, a new module starts on), the lookups every module consumer uses, the effects
// driven by battle time (one timer per type, aligned to whole periods), by enemy deaths and by the
// Vordan's health, and the effect queries (reductions neutral outside the Ark mode). Nothing is
// cached: each query reads the record again. Random draws take the source set with UseRandom
// (the shared one by default).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/util/Random.h"
#include "game/battle/enemies/EEnemyRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/modes/ark/ArkServiceLinks.h"
#include "game/modes/ark/EModuleType.h"

namespace game {

class ArkDataService;
class UnitController;
struct EnemyDiedMessage;

class ArkModuleService {
 public:
  enum class EModuleStatus : int32_t { Owned = 0, NotOwned = 1, Banned = 2 };
  using Modules = std::vector<std::shared_ptr<ArkModuleDataSO>>;

  struct Links {
    ArkSaveGetter getSaveData;
    ArkSaveRequest save;
    ArkDataService* dataService = nullptr;  // owned by the manager
    std::function<int32_t()> getOwnedCardCount;
    std::function<float()> getArkBaseAttackPower;
    std::function<std::vector<UnitController*>()> getAllSpawnedUnits;
    std::function<bool()> getIsArkMode;
  };

  explicit ArkModuleService(Links links);
  ~ArkModuleService();
  ArkModuleService(const ArkModuleService&) = delete;
  ArkModuleService& operator=(const ArkModuleService&) = delete;

  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void UseRandom(engine::Random* random) { _random = random; }

  // ---- ownership ----
  void AddModule(int32_t moduleId);
  void ToggleModule(int32_t moduleId);
  bool IsModuleOwned(int32_t moduleId) const;
  bool IsModuleActive(int32_t moduleId) const;
  Modules GetActiveModulesByType(EModuleType type) const;
  Modules GetAllActiveModules() const;
  float CalculateModuleEffect(EModuleType type, int32_t effectIndex) const;
  float GetModuleEffectValue(int32_t moduleId, int32_t effectIndex) const;
  EModuleStatus GetModuleStatus(int32_t moduleId, const std::function<bool(int32_t)>& isModuleBanned) const;
  // The race bonus type of an enemy race (Void 4, Nature 3, Machine 6, AlienE 5, Ice 2, Fire 7,
  // Sea 8); None for the others.
  static EModuleType RaceBonusTypeOf(EEnemyRaceType race);
  // 1 + CalculateModuleEffect(race bonus type, 0) / 100 in the Ark mode; 1 otherwise.
  float GetEnemyRaceDamageMultiplier(EEnemyRaceType race) const;

  // ---- battle ----
  void ResetRuntimeState();
  void UpdateTimeBasedModules(float gameElapsedTime);
  void OnEnemyDied(const EnemyDiedMessage& message);
  void CheckLowHealthCardSelection(float currentHealthPercent);
  void CheckHealthThresholdCooldownReset(float currentHealthPercent);
  int32_t GetStageStartCardSelectionCount() const;
  bool ApplyRandomUnitCooldownBonus(float multiplier);
  void ApplyRandomUnitsDamageBonus(int32_t unitCount, float damageBonus);
  void ResetAllUnitCooldowns();

  // ---- effect queries ----
  float CalculateModuleAttackBonus() const;
  float CalculateModuleHealthBonus() const;
  float GetTimeBasedDamageBonus() const;
  float GetSuicideEnemyDamageReduction() const;
  float GetEliteHealthReductionPercent() const;
  float GetEliteEnemyDamageReduction() const;
  float GetNormalEnemyCountReductionPercent() const;
  float GetStartBattleShieldAmount(float baseMaxHealth) const;
  float GetLowHealthDamageBonus(float currentHealthPercent) const;
  float GetModuleCountDamageBonus() const;
  float GetVordanDamageReduction() const;
  float GetUnitDamageBonus(EUnitType unitType) const;
  float GetArkGemRewardBonus() const;
  int32_t GetSpecialGachaCostCap() const;
  int32_t GetGachaGoldBonus() const;
  int32_t GetStatUpgradeGoldCostCap() const;
  bool CheckStageRewardDoubleChance();
  float GetStageRewardDoubleChanceRate() const;
  bool CheckNormalGachaExtraCardChance();
  float GetNormalGachaExtraCardChanceRate() const;
  int32_t GetGachaExtraSlotCount() const;
  float GetEnemyHealReductionMultiplier() const;

  // Battle state, for the screens and tests.
  int32_t TimeBasedDamageStacks() const { return _timeBasedDamageStacks; }
  int32_t PeriodicCardSelectionCount() const { return _periodicCardSelectionCount; }

 private:
  bool IsArkMode() const { return _links.getIsArkMode && _links.getIsArkMode(); }
  // The sum of value [0] over the active modules of the type (S(t)).
  float SumOfFirstValues(EModuleType type) const;
  int32_t LargestNearest(EModuleType type) const;
  bool Roll(float chance);
  void PublishCardSelections(int32_t count);

  void CheckAndApplyTimedRandomUnitCooldownBonus(float gameElapsedTime);
  void CheckAndApplyTimedRandomUnitsDamageBonus(float gameElapsedTime);
  void CheckAndApplyPeriodicHealthRegen(float gameElapsedTime);
  void CheckAndApplyTimedImmunity(float gameElapsedTime);
  void CheckAndApplyPeriodicCardSelection(float gameElapsedTime);
  void CheckAndApplyPeriodicEnemySlowdown(float gameElapsedTime);
  void CheckAndApplyPeriodicEnemyDamage(float gameElapsedTime);

  Links _links;
  engine::Random* _random = nullptr;
  bool _subscribed = false;

  int32_t _timeBasedDamageStacks = 0;
  bool _lowHealthCardSelectionTriggered = false;
  float _lastCooldownResetThreshold = 100.0f;
  bool _timedCooldownBonusTriggered = false;
  float _lastPeriodicHealTime = 0.0f;
  float _lastTimedImmunityTime = 0.0f;
  bool _timedDamageBonusTriggered = false;
  std::map<EUnitType, float> _unitDamageBonuses;
  float _lastPeriodicCardSelectionTime = 0.0f;
  int32_t _periodicCardSelectionCount = 0;
  float _lastEnemySlowdownTime = 0.0f;
  float _lastPeriodicEnemyDamageTime = 0.0f;
};

}  // namespace game
