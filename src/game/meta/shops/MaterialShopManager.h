#pragma once
// The material shop of the lobby (a scene-component manager): rows from
// "ScriptableObjects/MaterialShopData", each selling `rewardAmount` of one currency for
// `costAmount` of another per unit, bought in any quantity up to its daily limit (always applied;
// a limit of -1 sells nothing). Inactive rows are found and sold only once the Vordan upgrade
// feature is unlocked.
//
// A purchase of quantity q pays q × cost and grants q × reward through the shops' purchase step
// (random kits are opened at once and the popup shows what they became; a refused grant gives
// the payment back and counts nothing), counts q units, sends the "materialshop" record at once,
// publishes the one reused MaterialShopPurchaseEventData, logs "shop_purchase_material" and opens
// the reward popup. Counts restart on the first access after 00:00 UTC of the shop clock.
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

struct MaterialShopSaveDataType;

class MaterialShopManager : public BaseManager {
 public:
  using Row = std::shared_ptr<const MaterialShopDataSO>;
  // The reward popup shows the two random kits as the kits they gave; every other box as itself.
  static constexpr ShopOpenedBoxes SHOWN_OPENED{true, true, false};

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Every row (true) or the active rows (false), in load order.
  std::vector<Row> GetAllItems(bool includeInactive) const;
  // The first row with the id: active or not once the Vordan upgrade is unlocked, else active.
  Row GetItem(int32_t itemID) const;
  static bool IsVordanUpgradeUnlocked();
  bool CanPurchaseItem(int32_t itemID) { return CanPurchaseItem(itemID, 1); }
  bool CanPurchaseItem(int32_t itemID, int32_t quantity);
  void CheckAndResetDailyLimits();
  int32_t GetTodayPurchaseCount(int32_t itemID);
  engine::Task<bool> PurchaseItemAsync(int32_t itemID, int32_t quantity);
  // 0 for an item the gate hides, else the limit less today's units, never below 0.
  int32_t GetRemainingPurchaseCount(int32_t itemID);

  std::map<int32_t, int32_t> GetDailyPurchaseDataForSave() const { return _counts.counts; }
  engine::DateTime GetLastResetTimeForSave() const { return _counts.lastResetTime; }
  engine::DateTime LastResetTime() const { return _counts.lastResetTime; }
  void ApplySavedRecord(const MaterialShopSaveDataType* record);
  const MaterialShopPurchaseEventData& LastPurchaseEvent() const { return _purchaseEventData; }

  void SetItemsForTests(std::vector<Row> rows) { _materialShopItems = std::move(rows); }

 protected:
  virtual engine::Task<bool> SendRecordAsync(std::shared_ptr<MaterialShopSaveDataType> record);

 private:
  void LoadMaterialShopData();
  engine::Task<> LoadSavedDataAsync();
  engine::Task<> SaveMaterialShopDataAsync();
  void RecordPurchase(int32_t itemID, int32_t quantity) { _counts.Add(itemID, quantity); }
  void DispatchPurchaseEvent(const MaterialShopData& row, int32_t quantity);
  void LogPurchaseEvent(const MaterialShopData& row, int32_t quantity, const RewardMap& rewards);
  void ShowPurchaseCompletionPopup(const MaterialShopData& row, int32_t total, RewardMap rewards);

  std::vector<Row> _materialShopItems;
  ShopDailyCounts _counts;
  MaterialShopPurchaseEventData _purchaseEventData;
};

}  // namespace game
