#pragma once
// The gem shop (a scene-component lobby manager, priority 324): gem packs from
// "ScriptableObjects/GemShopData", each a store product (`storeProductID`) sold through
// IAPManager. PurchaseItemAsync only reports whether the store purchase went through; the gems
// are credited by OnPurchaseCompleted, which the purchase service calls for a verified purchase
// of a product of type Gem (and nothing else calls). The first credited purchase of each pack
// adds a bonus equal to the pack's amount, once per pack and account; the packs whose bonus was
// taken are kept in the "rewards" record's `claimedGemFirstPurchaseItemIds`. A credited purchase
// is announced with GemShopPurchaseEventData and confirmed with the reward popup; without a
// wallet nothing is credited, announced or marked, and the purchase service is told so.
// Main thread only.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/ShopMessages.h"
#include "game/data/meta/ShopDataSO.h"

namespace game {

class IAPManager;

class GemShopManager : public BaseManager {
 public:
  using Row = std::shared_ptr<const GemShopDataSO>;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  std::vector<Row> GetAllItems() const;
  Row GetItem(int32_t itemID) const;
  bool CanPurchaseItem(int32_t itemID) const;
  engine::Task<bool> PurchaseItemAsync(int32_t itemID);
  // Credits a verified purchase; true when the gems were credited.
  engine::Task<bool> OnPurchaseCompleted(std::string productID, std::string transactionID);
  int32_t GetFirstBonusAmount(const std::string& storeProductID) const;
  bool HasClaimedFirstBonus(int32_t itemID) const { return _claimedFirstBonusItemIds.contains(itemID); }
  bool IsEligibleForFirstBonus(int32_t itemID, const std::string& storeProductID) const;
  engine::Task<> MarkFirstBonusClaimedAsync(int32_t itemID);
  engine::Task<> LoadRewardsCacheAsync();
  // The store product ids of the packs (the purchase service's catalogue).
  std::vector<std::string> GetAllProductIds() const;

  // Tests: the rows instead of the shipped folder.
  void SetRowsForTests(std::vector<Row> rows);

 private:
  void LoadGemShopData();
  engine::Task<bool> ProcessInAppPurchaseAsync(Row row);
  void DispatchPurchaseEvent(const GemShopData& row, int32_t granted);
  void ShowPurchaseCompletionPopup(const GemShopData& row, int32_t granted);

  std::vector<Row> _gemShopItems;
  bool _rowsFromTests = false;
  std::set<int32_t> _claimedFirstBonusItemIds;
};

}  // namespace game
