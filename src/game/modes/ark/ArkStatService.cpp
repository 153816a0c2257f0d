/*
 * Raises the upgrade counters in the Ark record and derives both stats and the next upgrade price
 * from them. The stats use the sum of all four counters, so an upgrade of either kind lifts attack
 * and health alike. The record is fetched again in each method, and a missing one yields default
 * values.
 */
#include "game/modes/ark/ArkStatService.h"

#include <algorithm>

#include "engine/util/Saturate.h"
#include "game/core/util/RLog.h"
#include "game/modes/ark/ArkDataService.h"

namespace game {

ArkStatService::ArkStatService(ArkSaveGetter getSaveData, ArkSaveRequest save, ArkDataService* dataService)
    : _getSaveData(std::move(getSaveData)), _save(std::move(save)), _dataService(dataService) {}

void ArkStatService::UpgradeStat(bool isAtk, bool isPremium) {
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) {
    RLog::LogError("[ArkStatService] UpgradeStat - SaveData가 null입니다!");
    return;
  }
  int32_t& counter = isAtk ? (isPremium ? record->atkPremiumLevel : record->atkLevel)
                           : (isPremium ? record->hpPremiumLevel : record->hpLevel);
  ++counter;
  if (_save) _save();
}

int32_t ArkStatService::GetCurrentTotalLevel() const {
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return 1;
  // Level 1 means no upgrades bought. The sum starts from a 64-bit 1 so that large counters can't
  // wrap before the clamp to 32 bits.
  return engine::SaturateToInt32(int64_t{1} + record->atkLevel + record->atkPremiumLevel + record->hpLevel +
                                 record->hpPremiumLevel);
}

float ArkStatService::GetArkBaseAttackPower() const {
  if (_getSaveData() == nullptr) return 100.0f;
  // Counters of 3, 1, 2 and 0 give level 7, so 100 + 20 * 6 = 220 before the module bonus.
  return 100.0f + 20.0f * static_cast<float>(int64_t{GetCurrentTotalLevel()} - 1) + GetModuleAttackBonus();
}

float ArkStatService::GetArkVordanHP() const {
  if (_getSaveData() == nullptr) return 1000.0f;
  return 1000.0f + 20.0f * static_cast<float>(int64_t{GetCurrentTotalLevel()} - 1) + GetModuleHealthBonus();
}

int32_t ArkStatService::GetUpgradeCost(bool isAtk, bool isPremium) const {
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return 0;
  const int32_t level = isAtk ? record->atkLevel : record->hpLevel;
  const int32_t rowIndex = isPremium ? (isAtk ? 3 : 4) : (isAtk ? 1 : 2);
  std::shared_ptr<ArkOptionData2SO> row = _dataService != nullptr ? _dataService->GetArkOptionData2(rowIndex) : nullptr;
  if (!row) return isPremium ? 10 * level + 10 : 100 * level + 100;
  int32_t price = row->cost + level * row->increasePerUse;
  if (!isPremium && _getStatUpgradeGoldCostCap) {
    const int32_t cap = _getStatUpgradeGoldCostCap();
    // A cap below 1 means no cap: a table price of 900 becomes 500 under a cap of 500 and stays
    // 900 under a cap of 0.
    if (cap >= 1) price = std::min(price, cap);
  }
  return price;
}

}  // namespace game
