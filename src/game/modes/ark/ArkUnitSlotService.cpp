/*
 * Opens deck slots, places units in them and raises unit ranks, all inside the Ark record that the
 * getter returns. Both purchases take the same path: work out the price, call the spend callback,
 * then look the data up again before changing it and asking for a save. Prices come from the first
 * option table, with built-in fallbacks when it has no row.
 */
#include "game/modes/ark/ArkUnitSlotService.h"

#include <algorithm>
#include <array>

#include "game/modes/ark/ArkDataService.h"

namespace game {

namespace {

constexpr std::array<int32_t, 4> UNLOCK_ORDER = {1, 3, 0, 4};

// Finds the unit's rank entry or appends one at rank 1, so even a lookup can change the record.
// The returned reference points into the vector and must not be used after the list grows.
ArkUnitRankData& RankEntryOf(ArkSaveDataType& record, int32_t unitType) {
  for (ArkUnitRankData& entry : record.unitRanks)
    if (entry.unitType == unitType) return entry;
  record.unitRanks.push_back({unitType, 1, 0});
  return record.unitRanks.back();
}

}  // namespace

ArkUnitSlotService::ArkUnitSlotService(ArkSaveGetter getSaveData, ArkSaveRequest save, ArkDataService* dataService,
                                       SpendCallback spendCurrency)
    : _getSaveData(std::move(getSaveData)),
      _save(std::move(save)),
      _dataService(dataService),
      _spendCurrency(std::move(spendCurrency)) {}

bool ArkUnitSlotService::IsUnitSlotUnlocked(int32_t slotIndex) const {
  const ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return false;
  return std::find(record->unlockedUnitSlots.begin(), record->unlockedUnitSlots.end(), slotIndex) !=
         record->unlockedUnitSlots.end();
}

// Returns the first slot of the unlock order that is still locked: with 2 and 1 open that is 3.
// Once all four are open it returns -1.
int32_t ArkUnitSlotService::GetNextUnlockableSlotIndex() const {
  for (int32_t slot : UNLOCK_ORDER)
    if (!IsUnitSlotUnlocked(slot)) return slot;
  return -1;
}

int32_t ArkUnitSlotService::GetUnitSlotUnlockCost(int32_t slotIndex) const {
  std::shared_ptr<ArkOptionData1SO> row = _dataService != nullptr ? _dataService->GetArkOptionData1() : nullptr;
  if (!row) return FALLBACK_PRICE;
  // The table numbers its costs by unlock order, not by slot index, so slotUnlockCost3 belongs to
  // slot 0.
  switch (slotIndex) {
    case 1:
      return row->slotUnlockCost1;
    case 3:
      return row->slotUnlockCost2;
    case 0:
      return row->slotUnlockCost3;
    case 4:
      return row->slotUnlockCost4;
    case 2:
      return 0;
    default:
      return FALLBACK_PRICE;
  }
}

bool ArkUnitSlotService::UnlockUnitSlot(int32_t slotIndex) {
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || IsUnitSlotUnlocked(slotIndex)) return false;
  // The lock check above comes before the spend, so an open slot is not charged again. A missing
  // callback counts as a refused payment.
  if (!_spendCurrency || !_spendCurrency(ECurrencyType::ArkGold, GetUnitSlotUnlockCost(slotIndex))) return false;
  record = _getSaveData();  // the spend may have saved; the record stays the same object
  if (record == nullptr) return false;
  record->unlockedUnitSlots.push_back(slotIndex);
  const bool hasEntry = std::any_of(record->equippedUnits.begin(), record->equippedUnits.end(),
                                    [&](const ArkUnitSlotData& slot) { return slot.slotIndex == slotIndex; });
  // The slot may already have an entry; a duplicate would never be updated, since SetUnitInSlot
  // changes only the first match.
  if (!hasEntry) record->equippedUnits.push_back({slotIndex, NO_UNIT});
  if (_save) _save();
  return true;
}

void ArkUnitSlotService::SetUnitInSlot(int32_t slotIndex, int32_t unitType) {
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr || !IsUnitSlotUnlocked(slotIndex)) return;
  auto slot = std::find_if(record->equippedUnits.begin(), record->equippedUnits.end(),
                           [&](const ArkUnitSlotData& entry) { return entry.slotIndex == slotIndex; });
  if (slot != record->equippedUnits.end()) {
    slot->unitType = unitType;
  } else {
    record->equippedUnits.push_back({slotIndex, unitType});
  }
  // Placing a unit guarantees it a rank of at least 1, while emptying a slot creates no rank
  // entry.
  if (unitType != NO_UNIT) {
    ArkUnitRankData& rank = RankEntryOf(*record, unitType);
    if (rank.rank < 1) rank.rank = 1;
  }
  if (_save) _save();
}

int32_t ArkUnitSlotService::GetUnitRankUpCost(int32_t currentRank) const {
  std::shared_ptr<ArkOptionData1SO> row = _dataService != nullptr ? _dataService->GetArkOptionData1() : nullptr;
  if (row) {
    if (currentRank == 1) return row->rankUnlockCost2;
    if (currentRank == 2) return row->rankUnlockCost3;
    return FALLBACK_PRICE;
  }
  // Without a table row, ranks 1, 2 and 3 cost 1000, 3000 and 5000.
  if (currentRank >= 1 && currentRank <= 3) return 2000 * currentRank - 1000;
  return FALLBACK_PRICE;
}

void ArkUnitSlotService::UpgradeUnitRank(int32_t unitType) {
  ArkSaveDataType* record = _getSaveData();
  if (record == nullptr) return;
  const int32_t rank = RankEntryOf(*record, unitType).rank;
  if (!_spendCurrency || !_spendCurrency(ECurrencyType::ArkGold, GetUnitRankUpCost(rank))) return;
  // The spend saved through the manager; the record is the same object, its list may not be.
  RankEntryOf(*record, unitType).rank += 1;
  if (_save) _save();
}

}  // namespace game
