#pragma once
// The race tower's exchange shop: items bought with one currency for another, some limited per
// day or per Saturday week (00:00 UTC), some locked until a floor is cleared in every tower. The
// purchase counts live in the race tower record; CheckResets returns daily items to 0 after
// 00:00 UTC and weekly items after Saturday 00:00 UTC (monthly and seasonal items are never reset
// here). The table is "RaceTowerShopData" from the balance tables, else LOCAL_JSON_PATH.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/modes/race_tower/RaceTowerClock.h"
#include "game/save/SaveRecords.h"

namespace game {

class CurrencyManager;
class SaveDataManager;

class RaceTowerShopService {
 public:
  static constexpr const char* TABLE_NAME = "RaceTowerShopData";
  static constexpr const char* LOCAL_JSON_PATH = "JsonFiles/RaceTowerShopData";
  using RewardMap = std::map<ECurrencyType, int32_t>;

  void Initialize(std::shared_ptr<RaceTowerSaveData> saveData, RaceTowerClockFn clock) {
    _saveData = std::move(saveData);
    _clock = std::move(clock);
  }
  engine::Task<> LoadShopDataAsync();
  // Replaces the items (sorted by order) and runs the resets.
  void SetItems(const std::vector<RaceTowerShopDataData>& rows);
  std::vector<std::shared_ptr<RaceTowerShopDataSO>> GetShopItems() const { return _allItems; }
  void CheckResets();
  void ResetPurchasesByType(EShopCycleType cycle);
  static engine::DateTime GetStartOfWeek(const engine::DateTime& time) { return RaceTowerClock::StartOfWeek(time); }
  int32_t GetPurchaseCount(int32_t itemID);
  RaceTowerPurchaseSaveData& GetOrCreatePurchaseData(int32_t itemID);
  // 0 for an unknown item, -1 for an item without a limit, else the purchases left this cycle.
  int32_t GetRemainingPurchaseCount(int32_t itemID) const;
  // How many the owned cost currency pays for (0 for an unknown item or a cost of 0).
  int32_t GetMaxPurchaseCount(int32_t itemID) const;
  engine::Task<std::pair<bool, RewardMap>> TryPurchaseAsync(int32_t itemID, int32_t clearedStage, int32_t amount);
  std::shared_ptr<RaceTowerShopDataSO> FindItem(int32_t itemID) const;

 private:
  engine::DateTime Now() const;

  std::vector<std::shared_ptr<RaceTowerShopDataSO>> _allItems;
  std::shared_ptr<RaceTowerSaveData> _saveData;
  RaceTowerClockFn _clock;
};

}  // namespace game
