// ArkManager: the forwards of the stats, tables, modules and patrol. Each answers the neutral
// value without its service.

#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/ark/ArkDataService.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkPatrolService.h"
#include "game/modes/ark/ArkStatService.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

// ---- stats ----
float ArkManager::GetArkBaseAttackPower() const { return _statService ? _statService->GetArkBaseAttackPower() : 100.0f; }
// Health falls back to 1000 where attack power falls back to 100, so formulas that divide by
// either value still get a positive number when the stat service is absent.
float ArkManager::GetArkVordanHP() const { return _statService ? _statService->GetArkVordanHP() : 1000.0f; }
// Zero stands for "no stat service" as well as for whatever the service itself may price at zero,
// so a caller should not read it alone as proof of a free upgrade.
int32_t ArkManager::GetUpgradeCost(bool isAtk, bool isPremium) const {
  return _statService ? _statService->GetUpgradeCost(isAtk, isPremium) : 0;
}
// The level fallback is 1, not 0: without the service a screen shows the first level, in line with
// the non-zero base attack and health above.
int32_t ArkManager::GetCurrentAtkTotalLevel() const { return _statService ? _statService->GetCurrentAtkTotalLevel() : 1; }
int32_t ArkManager::GetCurrentHpTotalLevel() const { return _statService ? _statService->GetCurrentHpTotalLevel() : 1; }
float ArkManager::GetModuleAttackBonus() const { return _statService ? _statService->GetModuleAttackBonus() : 0.0f; }
float ArkManager::GetModuleHealthBonus() const { return _statService ? _statService->GetModuleHealthBonus() : 0.0f; }
// Hands the purchase to the stat service, then has the upgrade badge judged again. The order
// matters, because a check made first would look at the levels and currency from before the
// upgrade. The service's outcome is not looked at here, so the badge check runs whether or not the
// upgrade went through. A missing badge manager just skips that last step.
void ArkManager::UpgradeStat(bool isAtk, bool isPremium) {
  if (!_statService) return;
  _statService->UpgradeStat(isAtk, isPremium);
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckArkUpgradeAvailability();
}

// ---- tables ----
std::vector<std::shared_ptr<ArkStageRewardDataSO>> ArkManager::GetStageRewardsUpTo(int32_t maxStage) const {
  // The fallback is a fresh empty vector returned by value, so callers can loop over the result or
  // test empty() without asking whether the tables were loaded.
  return _dataService ? _dataService->GetStageRewardsUpTo(maxStage) : std::vector<std::shared_ptr<ArkStageRewardDataSO>>{};
}
// A null result covers both a missing table service and whatever the service answers with null, so
// callers test the pointer before use.
std::shared_ptr<ArkModuleDataSO> ArkManager::GetModuleData(int32_t moduleId) const {
  return _dataService ? _dataService->GetModuleData(moduleId) : nullptr;
}

namespace {
// Gives the list getters below something to refer to when there is no data service. They return
// const references, so a temporary empty vector would be destroyed before the caller could read
// it.
template <class T>
const std::vector<std::shared_ptr<T>>& NoRows() {
  // The static lives until the program ends, and each row type T gets its own instance. It is
  // const, so no caller can add rows that would then show up in another getter's fallback.
  static const std::vector<std::shared_ptr<T>> empty;
  return empty;
}
}  // namespace

// Both branches of the conditional must be references to the same const vector type. If one of
// them were a plain value, the expression would build a temporary and the returned reference would
// dangle. The four getters below follow the same pattern.
const std::vector<std::shared_ptr<ArkRankingGroupSO>>& ArkManager::GetArkRankingGroupList() const {
  return _dataService ? _dataService->GetArkRankingGroupList() : NoRows<ArkRankingGroupSO>();
}
const std::vector<std::shared_ptr<ArkRankingDataSO>>& ArkManager::GetArkRankingRewardList() const {
  return _dataService ? _dataService->GetArkRankingRewardList() : NoRows<ArkRankingDataSO>();
}
const std::vector<std::shared_ptr<ArkStageRewardDataSO>>& ArkManager::GetArkStageRewardList() const {
  return _dataService ? _dataService->GetArkStageRewardList() : NoRows<ArkStageRewardDataSO>();
}
const std::vector<std::shared_ptr<ArkModuleDataSO>>& ArkManager::GetAllModuleData() const {
  return _dataService ? _dataService->GetAllModuleData() : NoRows<ArkModuleDataSO>();
}
const std::vector<std::shared_ptr<CardDataSO>>& ArkManager::GetAllCardData() const {
  return _dataService ? _dataService->GetAllCardData() : NoRows<CardDataSO>();
}
std::shared_ptr<ArkGachaConfigDataSO> ArkManager::GetArkGachaConfigs(int32_t index) const {
  return _dataService ? _dataService->GetArkGachaConfigs(index) : nullptr;
}
std::shared_ptr<ArkSkipPackageDataSO> ArkManager::GetArkSkipPackageDataByProductId(const std::string& productId) const {
  return _dataService ? _dataService->GetArkSkipPackageDataByProductId(productId) : nullptr;
}
// Picks the first row of the skip package list, so table order decides which package is offered
// when there are several. With rows A and B this returns A, and B is reached through its product
// id in the lookup above. An empty list gives null, which also keeps front() from being called on
// an empty vector.
std::shared_ptr<ArkSkipPackageDataSO> ArkManager::GetArkSkipPackageData() const {
  if (!_dataService) return nullptr;
  const auto& rows = _dataService->GetArkSkipPackageDataList();
  return rows.empty() ? nullptr : rows.front();
}

// ---- modules ----
ArkModuleService::Modules ArkManager::GetActiveModulesByType(EModuleType type) const {
  return _moduleService ? _moduleService->GetActiveModulesByType(type) : ArkModuleService::Modules{};
}
ArkModuleService::Modules ArkManager::GetAllActiveModules() const {
  return _moduleService ? _moduleService->GetAllActiveModules() : ArkModuleService::Modules{};
}
// Without a module service the call does nothing and reports nothing; a caller that must know the
// outcome can ask IsModuleOwned afterwards.
void ArkManager::AddModule(int32_t moduleId) {
  if (_moduleService) _moduleService->AddModule(moduleId);
}
// The && tests the pointer first, so the service is not touched when it is null and the answer is
// then "not active".
bool ArkManager::IsModuleActive(int32_t moduleId) const { return _moduleService && _moduleService->IsModuleActive(moduleId); }
void ArkManager::ToggleModule(int32_t moduleId) {
  if (_moduleService) _moduleService->ToggleModule(moduleId);
}
bool ArkManager::IsModuleOwned(int32_t moduleId) const { return _moduleService && _moduleService->IsModuleOwned(moduleId); }
// The module service is given the ban test as a callback, because bans belong to the season
// service and are reached through IsModuleBanned. Status thus combines two services without
// linking them to each other. If the season service is absent, IsModuleBanned answers false and no
// module counts as banned.
ArkModuleService::EModuleStatus ArkManager::GetModuleStatus(int32_t moduleId) const {
  if (!_moduleService) return ArkModuleService::EModuleStatus::NotOwned;
  return _moduleService->GetModuleStatus(moduleId, [this](int32_t id) { return IsModuleBanned(id); });
}
// Works by module type, whereas GetModuleEffectValue below asks about one module id. Both use 0 as
// "adds nothing".
float ArkManager::CalculateModuleEffect(EModuleType type, int32_t effectIndex) const {
  return _moduleService ? _moduleService->CalculateModuleEffect(type, effectIndex) : 0.0f;
}
float ArkManager::GetModuleEffectValue(int32_t moduleId, int32_t effectIndex) const {
  return _moduleService ? _moduleService->GetModuleEffectValue(moduleId, effectIndex) : 0.0f;
}
int32_t ArkManager::GetStageStartCardSelectionCount() const {
  return _moduleService ? _moduleService->GetStageStartCardSelectionCount() : 0;
}
void ArkManager::CheckLowHealthCardSelection(float currentHealthPercent) {
  if (_moduleService) _moduleService->CheckLowHealthCardSelection(currentHealthPercent);
}
void ArkManager::CheckHealthThresholdCooldownReset(float currentHealthPercent) {
  if (_moduleService) _moduleService->CheckHealthThresholdCooldownReset(currentHealthPercent);
}
// This is a factor, so its neutral value is 1: a hit of 200 stays 200 × 1.0 = 200. A fallback of 0
// would wipe out the damage instead of leaving it alone.
float ArkManager::GetEnemyRaceDamageMultiplier(EEnemyRaceType race) const {
  return _moduleService ? _moduleService->GetEnemyRaceDamageMultiplier(race) : 1.0f;
}

// Generates one const forward for each query without parameters, using the same name on the
// manager and on the module service. The third argument is the answer without the service and has
// to suit how that value is used: 0 for something added, 1 for something multiplied. Similar names
// do not share it: GetEliteEnemyDamageReduction gives 1.0f, GetVordanDamageReduction gives 0.0f.
// Queries with parameters are written out by hand below, since the macro has no place for
// arguments.
#define ARK_MODULE_QUERY(Result, Name, Neutral) \
  Result ArkManager::Name() const { return _moduleService ? _moduleService->Name() : (Neutral); }
ARK_MODULE_QUERY(float, GetTimeBasedDamageBonus, 0.0f)
ARK_MODULE_QUERY(float, GetSuicideEnemyDamageReduction, 1.0f)
ARK_MODULE_QUERY(float, GetEliteHealthReductionPercent, 0.0f)
ARK_MODULE_QUERY(float, GetEliteEnemyDamageReduction, 1.0f)
ARK_MODULE_QUERY(float, GetEnemyHealReductionMultiplier, 1.0f)
ARK_MODULE_QUERY(float, GetNormalEnemyCountReductionPercent, 0.0f)
ARK_MODULE_QUERY(float, GetModuleCountDamageBonus, 0.0f)
ARK_MODULE_QUERY(float, GetVordanDamageReduction, 0.0f)
ARK_MODULE_QUERY(float, GetArkGemRewardBonus, 0.0f)
ARK_MODULE_QUERY(int32_t, GetGachaGoldBonus, 0)
ARK_MODULE_QUERY(int32_t, GetStatUpgradeGoldCostCap, 0)
ARK_MODULE_QUERY(int32_t, GetSpecialGachaCostCap, 0)
ARK_MODULE_QUERY(float, GetStageRewardDoubleChanceRate, 0.0f)
ARK_MODULE_QUERY(float, GetNormalGachaExtraCardChanceRate, 0.0f)
ARK_MODULE_QUERY(int32_t, GetGachaExtraSlotCount, 0)
#undef ARK_MODULE_QUERY

float ArkManager::GetStartBattleShieldAmount(float baseMaxHealth) const {
  return _moduleService ? _moduleService->GetStartBattleShieldAmount(baseMaxHealth) : 0.0f;
}
// The health share is passed through as given, with no clamping or change of scale here, so the
// caller must use the scale the module service works with.
float ArkManager::GetLowHealthDamageBonus(float currentHealthPercent) const {
  return _moduleService ? _moduleService->GetLowHealthDamageBonus(currentHealthPercent) : 0.0f;
}
float ArkManager::GetUnitDamageBonus(EUnitType unitType) const {
  return _moduleService ? _moduleService->GetUnitDamageBonus(unitType) : 0.0f;
}
// Unlike GetStageRewardDoubleChanceRate, which reads the rate, this is not const and gives a yes
// or no. Without the service the answer is false, so the reward stays single.
bool ArkManager::CheckStageRewardDoubleChance() {
  return _moduleService && _moduleService->CheckStageRewardDoubleChance();
}
bool ArkManager::CheckNormalGachaExtraCardChance() {
  return _moduleService && _moduleService->CheckNormalGachaExtraCardChance();
}

// ---- patrol ----
engine::TimeSpan ArkManager::GetPatrolAccumulatedTime() const {
  return _patrolService ? _patrolService->GetAccumulatedTime() : engine::TimeSpan::Zero();
}
// A const preview of what has accumulated; ClaimPatrolRewards is the call that takes it.
ArkCurrencyMap ArkManager::CalculatePatrolRewards() const {
  return _patrolService ? _patrolService->CalculateAccumulatedRewards() : ArkCurrencyMap{};
}
RewardMap ArkManager::CalculateHourlyPatrolRewards() const {
  return _patrolService ? _patrolService->CalculateHourlyRewards() : RewardMap{};
}
// The empty pair is value-initialised, so without the service the caller gets no currencies and
// false.
std::pair<ArkCurrencyMap, bool> ArkManager::ClaimPatrolRewards() {
  return _patrolService ? _patrolService->ClaimAccumulatedRewards() : std::pair<ArkCurrencyMap, bool>{};
}
int32_t ArkManager::GetRemainingFastPatrolCharges() {
  return _patrolService ? _patrolService->GetRemainingFastPatrolCharges() : 0;
}
engine::TimeSpan ArkManager::GetTimeUntilNextCharge() const {
  return _patrolService ? _patrolService->GetTimeUntilNextCharge() : engine::TimeSpan::Zero();
}
engine::Task<std::tuple<bool, ArkCurrencyMap, bool>> ArkManager::ExecuteFastPatrol(bool useAd) {
  (void)useAd;  // the patrol screen shows the ad before the call
  // The pin is a local of the coroutine, so it is held from before the first suspension until the
  // result is returned. It has to be taken before the service is read and awaited.
  auto pin = PinForCoroutine();
  // The tuple reports failure with an empty currency map, so a caller that skips the flag still
  // finds nothing to show or pay.
  if (!_patrolService) co_return std::tuple<bool, ArkCurrencyMap, bool>{false, {}, false};
  engine::Task<std::tuple<bool, ArkCurrencyMap, bool>> run = _patrolService->ExecuteFastPatrol(false);
  co_return co_await run;
}

}  // namespace game
