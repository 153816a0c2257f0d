#pragma once
// The gold shop of the lobby (a scene-component manager): fixed rows from
// "ScriptableObjects/GoldShopData", each paid with a currency at its discounted cost, claimed for
// free or claimed after a rewarded ad, within a daily limit per item (-1: unlimited).
//
// Today's counts restart on the first access after 00:00 UTC of the shop clock (ShopClock) and
// live in the "goldshop" record, sent at once after every purchase and every reset (only once
// the save data are loaded). A purchase pays, grants through the wallet (a refused grant gives the
// payment back and counts nothing), counts, saves, publishes the one reused
// GoldShopPurchaseEventData, logs "shop_purchase_gold" and opens the reward popup; it completes
// without waiting on anything. An IAP request is always refused.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/ShopMessages.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/shops/ShopCommon.h"

namespace game {

struct GoldShopSaveDataType;

class GoldShopManager : public BaseManager {
 public:
  using Row = std::shared_ptr<const GoldShopDataSO>;
  // The reward popup shows the row's one reward as it is, a box too.
  static constexpr ShopOpenedBoxes SHOWN_OPENED{false, false, false};

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Active rows by ascending item id (equal ids keep load order).
  std::vector<Row> GetAllItems() const;
  // The first active row with the id, or none.
  Row GetItem(int32_t itemID) const;
  bool CanPurchaseItem(int32_t itemID, EPurchaseType purchaseType);
  void CheckAndResetDailyLimits();
  int32_t GetTodayPurchaseCount(int32_t itemID);
  bool CanAffordItem(const Row& row);
  engine::Task<bool> PurchaseItemAsync(int32_t itemID, EPurchaseType purchaseType);
  // 0 for a missing or inactive item, -1 for an unlimited one, else what is left today.
  int32_t GetRemainingPurchaseCount(int32_t itemID);
  // The cost less the discount in single precision, halves to even; a rate above 100 costs 0.
  static int32_t GetActualCost(const GoldShopData* row);
  static int32_t GetActualCost(const Row& row) { return GetActualCost(row.get()); }

  std::map<int32_t, int32_t> GetDailyPurchaseDataForSave() const { return _counts.counts; }
  engine::DateTime GetLastResetTimeForSave() const { return _counts.lastResetTime; }
  engine::DateTime LastResetTime() const { return _counts.lastResetTime; }
  // Restores the counts from a loaded record (none: today, no counts).
  void ApplySavedRecord(const GoldShopSaveDataType* record);
  // The purchase message (its fields describe the last purchase).
  const GoldShopPurchaseEventData& LastPurchaseEvent() const { return _purchaseEventData; }

  // Tests: the rows in load order instead of the shipped folder.
  void SetItemsForTests(std::vector<Row> rows) { _goldShopItems = std::move(rows); }

 protected:
  // Sends the record at once; false when nothing was sent.
  virtual engine::Task<bool> SendRecordAsync(std::shared_ptr<GoldShopSaveDataType> record);

 private:
  void LoadGoldShopData();
  engine::Task<> LoadSavedDataAsync();
  engine::Task<> SaveGoldShopDataAsync();
  void RecordPurchase(int32_t itemID) { _counts.Add(itemID, 1); }
  void DispatchPurchaseEvent(const GoldShopData& row, EPurchaseType purchaseType);
  void LogPurchaseEvent(const GoldShopData& row, EPurchaseType purchaseType);
  void ShowPurchaseCompletionPopup(const RewardMap& rewards);

  std::vector<Row> _goldShopItems;
  ShopDailyCounts _counts;
  GoldShopPurchaseEventData _purchaseEventData;
};

}  // namespace game
