// ArkModuleService: the effect queries the battle, the rewards, the gacha and the stats ask for.
// Reductions and battle bonuses answer their neutral value outside the Ark mode; fractions that
// feed a 1 - x factor are capped at 1 so the factor never turns negative (a negative table value
// raises the factor above 1).

#include <algorithm>

#include "game/modes/ark/ArkModuleService.h"
#include "game/modes/ark/ArkTime.h"

namespace game {

namespace {

// The largest share a reduction or a count cut may take: never all of it.
constexpr float MAX_PARTIAL_FRACTION = 0.99f;

}  // namespace

// Adds up value [0] as it stands in the table; callers that need a fraction divide by 100. Modules
// without values add nothing, and with no active module the sum is 0.
float ArkModuleService::SumOfFirstValues(EModuleType type) const {
  float sum = 0.0f;
  for (const auto& module : GetActiveModulesByType(type))
    if (!module->effectValues.empty()) sum += module->effectValues[0];
  return sum;
}

// Starts at 0, so 0 means that no active module of the type gives a positive value.
int32_t ArkModuleService::LargestNearest(EModuleType type) const {
  int32_t largest = 0;
  for (const auto& module : GetActiveModulesByType(type))
    if (!module->effectValues.empty()) largest = std::max(largest, ArkNearest(module->effectValues[0]));
  return largest;
}

// The chance is in percent: with 25, a draw of 24.9 succeeds and one of 25 fails. A chance of 0 or
// less returns before drawing, so it does not advance the generator.
bool ArkModuleService::Roll(float chance) {
  if (chance <= 0.0f) return false;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  return random.Range(0.0f, 100.0f) < chance;
}

// Each module pays per owned card: values 0.5 and 1.5 with 40 cards give 20 + 60 = 80. Without the
// card link the count is 0. The Ark mode is not tested here.
float ArkModuleService::CalculateModuleAttackBonus() const {
  float bonus = 0.0f;
  for (const auto& module : GetActiveModulesByType(EModuleType::CardCountAttackBonus)) {
    if (module->effectValues.empty()) continue;
    const int32_t cards = _links.getOwnedCardCount ? _links.getOwnedCardCount() : 0;
    bonus += module->effectValues[0] * static_cast<float>(cards);
  }
  return bonus;
}

// A percentage of the base attack: a value of 10 with 500 attack gives 50 health. The Ark mode is
// not tested here either.
float ArkModuleService::CalculateModuleHealthBonus() const {
  float bonus = 0.0f;
  for (const auto& module : GetActiveModulesByType(EModuleType::AttackToHealthBonus)) {
    if (module->effectValues.empty()) continue;
    const float attack = _links.getArkBaseAttackPower ? _links.getArkBaseAttackPower() : 0.0f;
    bonus += attack * module->effectValues[0] / 100.0f;
  }
  return bonus;
}

// The stacks are whole minutes counted by UpdateTimeBasedModules: a sum of 5 with 3 stacks gives
// 0.15.
float ArkModuleService::GetTimeBasedDamageBonus() const {
  if (!IsArkMode()) return 0.0f;
  return SumOfFirstValues(EModuleType::TimeBasedDamageBonus) / 100.0f * static_cast<float>(_timeBasedDamageStacks);
}

// Answers the factor left over, not the cut: a sum of 30 gives 0.7, and 100 or more gives 0.
float ArkModuleService::GetSuicideEnemyDamageReduction() const {
  if (!IsArkMode()) return 1.0f;
  return 1.0f - std::min(SumOfFirstValues(EModuleType::SuicideEnemyDamageReduction) / 100.0f, 1.0f);
}

// Answers the cut itself, so the neutral value is 0: a sum of 30 gives 0.3, and 150 gives 0.99.
float ArkModuleService::GetEliteHealthReductionPercent() const {
  if (!IsArkMode()) return 0.0f;
  return std::min(SumOfFirstValues(EModuleType::EliteHealthReduction) / 100.0f, MAX_PARTIAL_FRACTION);
}

float ArkModuleService::GetEliteEnemyDamageReduction() const {
  if (!IsArkMode()) return 1.0f;
  return 1.0f - std::min(SumOfFirstValues(EModuleType::EliteEnemyDamageReduction) / 100.0f, 1.0f);
}

float ArkModuleService::GetNormalEnemyCountReductionPercent() const {
  if (!IsArkMode()) return 0.0f;
  return std::min(SumOfFirstValues(EModuleType::NormalEnemyCountReduction) / 100.0f, MAX_PARTIAL_FRACTION);
}

// A percentage of the health passed in: 20 with 1000 gives a shield of 200.
float ArkModuleService::GetStartBattleShieldAmount(float baseMaxHealth) const {
  if (!IsArkMode()) return 0.0f;
  return SumOfFirstValues(EModuleType::StartBattleShield) / 100.0f * baseMaxHealth;
}

float ArkModuleService::GetLowHealthDamageBonus(float currentHealthPercent) const {
  if (!IsArkMode()) return 0.0f;
  float bonus = 0.0f;
  for (const auto& module : GetActiveModulesByType(EModuleType::LowHealthDamageBonus)) {
    if (module->effectValues.size() < 2) continue;
    // The parameter is a fraction while the table holds percentages. Values 50 and 20 at a health
    // of 0.4 add 0.2, since 0.5 >= 0.4; several matching modules add up.
    if (module->effectValues[0] / 100.0f >= currentHealthPercent) bonus += module->effectValues[1] / 100.0f;
  }
  return bonus;
}

float ArkModuleService::GetModuleCountDamageBonus() const {
  if (!IsArkMode()) return 0.0f;
  const ArkSaveDataType* record = _links.getSaveData ? _links.getSaveData() : nullptr;
  if (record == nullptr) return 0.0f;
  // Counts owned modules, switched on or not: a sum of 2 with 10 owned gives 0.2.
  return SumOfFirstValues(EModuleType::ModuleCountDamageBonus) / 100.0f * static_cast<float>(record->ownedModules.size());
}

float ArkModuleService::GetVordanDamageReduction() const {
  if (!IsArkMode()) return 0.0f;
  // Stays in percent, up to 100, unlike the neighbouring queries that answer fractions.
  return std::min(SumOfFirstValues(EModuleType::VordanDamageReduction), 100.0f);
}

// The map is filled by ApplyRandomUnitsDamageBonus; a type that was not drawn has no entry and
// gets 0.
float ArkModuleService::GetUnitDamageBonus(EUnitType unitType) const {
  if (!IsArkMode()) return 0.0f;
  const auto it = _unitDamageBonuses.find(unitType);
  return it != _unitDamageBonuses.end() ? it->second : 0.0f;
}

// Works outside the Ark mode as well, as do the gacha and upgrade cost queries below.
float ArkModuleService::GetArkGemRewardBonus() const { return SumOfFirstValues(EModuleType::ArkGemRewardBonus) / 100.0f; }

int32_t ArkModuleService::GetSpecialGachaCostCap() const { return LargestNearest(EModuleType::SpecialGachaCostCap); }

int32_t ArkModuleService::GetGachaGoldBonus() const {
  int32_t sum = 0;
  for (const auto& module : GetActiveModulesByType(EModuleType::GachaGoldBonus))
    if (!module->effectValues.empty()) sum += ArkNearest(module->effectValues[0]);
  return sum;
}

int32_t ArkModuleService::GetStatUpgradeGoldCostCap() const { return LargestNearest(EModuleType::StatUpgradeGoldCostCap); }

// The mode is tested here because the rate query below answers in any mode.
bool ArkModuleService::CheckStageRewardDoubleChance() {
  if (!IsArkMode()) return false;
  if (GetActiveModulesByType(EModuleType::StageRewardDoubleChance).empty()) return false;
  return Roll(GetStageRewardDoubleChanceRate());
}

float ArkModuleService::GetStageRewardDoubleChanceRate() const {
  return std::min(SumOfFirstValues(EModuleType::StageRewardDoubleChance), 100.0f);
}

bool ArkModuleService::CheckNormalGachaExtraCardChance() {
  if (GetActiveModulesByType(EModuleType::NormalGachaExtraCardChance).empty()) return false;
  return Roll(GetNormalGachaExtraCardChanceRate());
}

float ArkModuleService::GetNormalGachaExtraCardChanceRate() const {
  return std::min(SumOfFirstValues(EModuleType::NormalGachaExtraCardChance), 100.0f);
}

// The total is capped, not each module: three modules of 1 give 2 slots.
int32_t ArkModuleService::GetGachaExtraSlotCount() const {
  int32_t sum = 0;
  for (const auto& module : GetActiveModulesByType(EModuleType::GachaExtraSlot))
    if (!module->effectValues.empty()) sum += ArkNearest(module->effectValues[0]);
  return std::min(sum, 2);
}

// A factor for the healing: a sum of 40 leaves 0.6 of it.
float ArkModuleService::GetEnemyHealReductionMultiplier() const {
  if (!IsArkMode()) return 1.0f;
  return 1.0f - std::min(SumOfFirstValues(EModuleType::EnemyHealReduction) / 100.0f, 1.0f);
}

}  // namespace game
