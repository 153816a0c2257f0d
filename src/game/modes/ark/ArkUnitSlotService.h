#pragma once
// The Ark deck's five slots (0 to 4; slot 2 is open and holds the Marine in a new record; the
// others open in the order 1, 3, 0, 4 for ArkGold) and the heroes' Ark ranks (raised for
// ArkGold, each rank opening one more tier of four card slots). Payments go through the
// manager's spend callback; a refused payment changes nothing.

#include <cstdint>
#include <functional>

#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/ark/ArkServiceLinks.h"

namespace game {

class ArkDataService;

class ArkUnitSlotService {
 public:
  static constexpr int32_t FALLBACK_PRICE = 99999;
  static constexpr int32_t NO_UNIT = 9999;  // EUnitType::None: an open, empty slot
  using SpendCallback = std::function<bool(ECurrencyType, int32_t)>;

  ArkUnitSlotService(ArkSaveGetter getSaveData, ArkSaveRequest save, ArkDataService* dataService,
                     SpendCallback spendCurrency);

  bool IsUnitSlotUnlocked(int32_t slotIndex) const;
  int32_t GetNextUnlockableSlotIndex() const;
  int32_t GetUnitSlotUnlockCost(int32_t slotIndex) const;
  bool UnlockUnitSlot(int32_t slotIndex);
  void SetUnitInSlot(int32_t slotIndex, int32_t unitType);
  int32_t GetUnitRankUpCost(int32_t currentRank) const;
  void UpgradeUnitRank(int32_t unitType);

 private:
  ArkSaveGetter _getSaveData;
  ArkSaveRequest _save;
  ArkDataService* _dataService = nullptr;  // owned by the manager
  SpendCallback _spendCurrency;
};

}  // namespace game
