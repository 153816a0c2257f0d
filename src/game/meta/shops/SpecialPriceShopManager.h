#pragma once
// The special-price shop (a scene-component lobby manager, priority 325): seasonal offers from
// the balance table "SpecialPriceShopData" (a bare array or {"datas":[...]}; reward types as
// member names, else as defined numbers, else None), or, without that table, the data assets
// under "ScriptableObjects/SpecialPriceShopData". A malformed table gives no offers.
//
// An offer is on sale while start <= now < end, in unix seconds of the server's UTC clock (the
// device clock without a server-time manager); an offer with a required level is hidden from
// and refused to a player below it. Purchases are counted per offer and season, at most
// `dailyLimit` a season, in "specialpriceshop", which is sent at once after each count. A free
// offer is claimed with PurchaseFreeItem; a paid one is bought through IAPManager, and its
// rewards follow only when the purchase service reports the verified purchase to
// OnPurchaseCompleted. Both grant the rewards (the popup shows what boxes opened into), count,
// then publish SpecialPriceShopPurchaseEventData. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/save/SaveRecords.h"

namespace game {

class SpecialPriceShopManager : public BaseManager {
 public:
  using Offer = SpecialPriceShopDataData;
  static constexpr const char* TABLE_NAME = "SpecialPriceShopData";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  std::vector<Offer> GetActiveItems() const;
  std::vector<Offer> GetAllItems() const;
  const Offer* GetItem(int32_t itemID) const;
  const Offer* GetItemByProductId(const std::string& productID) const;
  bool IsShopActive() const { return !GetActiveItems().empty(); }
  engine::TimeSpan GetRemainingTime() const;
  std::vector<std::string> GetAllProductIds() const;
  int32_t GetCurrentSeason() const;
  bool HasShownUnlockPopup() const;
  engine::Task<> MarkUnlockPopupShownAsync();
  bool CanPurchaseItem(int32_t itemID) const;
  int32_t GetPurchaseCount(int32_t itemID, int32_t season) const;
  int32_t GetRemainingPurchaseCount(int32_t itemID) const;
  engine::Task<bool> PurchaseItemAsync(int32_t itemID);
  engine::Task<bool> PurchaseFreeItem(int32_t itemID);
  // Grants a verified store purchase; true when an offer carries the product.
  engine::Task<bool> OnPurchaseCompleted(std::string productID, std::string transactionID);

  // The shop clock: now as unix seconds (no time-zone shift).
  static int64_t GetCurrentTimestampKST();
  // The offers of a table text; std::nullopt when it cannot be read.
  static std::optional<std::vector<Offer>> ParseBalanceData(std::string_view text);

  // Tests: offers instead of the tables.
  void SetOffersForTests(std::vector<Offer> offers);
  const std::shared_ptr<SpecialPriceShopSaveDataType>& SaveRecord() const { return _saveData; }

 private:
  void LoadShopData();
  void LoadFromAssets();
  engine::Task<> LoadSaveDataAsync();
  bool IsOnSale(const Offer& offer, int64_t now) const;
  // The offers on sale at `now`, level or not, in table order.
  std::vector<const Offer*> OffersOnSale(int64_t now) const;
  bool MeetsLevel(const Offer& offer) const;
  engine::Task<> IncrementPurchaseCountAsync(int32_t itemID, int32_t season);
  engine::Task<bool> ProcessInAppPurchaseAsync(Offer offer);
  engine::Task<> GrantAndCountAsync(Offer offer);
  void GrantRewards(const Offer& offer);
  void DispatchPurchaseEvent(const Offer& offer);

  std::vector<Offer> _items;
  bool _offersFromTests = false;
  std::shared_ptr<SpecialPriceShopSaveDataType> _saveData;
};

}  // namespace game
