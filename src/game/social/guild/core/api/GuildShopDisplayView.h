/*
 * Holds the shop's wire records and reduces a catalogue item or a table row to the one view a slot
 * draws. Build picks a single source and never mixes the two, and Unlimited and SoldOut then read
 * only the finished view.
 */
#pragma once
// What a guild shop slot shows for one item: from the server's catalogue item when there is one,
// else from the table row. An unlimited item (limit below 1) never sells out.

#include <cstdint>
#include <limits>

#include "game/data/guild/GuildTableRecords.h"
#include "game/social/guild/core/api/GuildWireRecords.h"

namespace game {

struct GuildShopCatalogItem {
  int32_t itemID = 0;
  int32_t groupId = 0;
  int32_t order = 0;
  int32_t rewardCurrencyType = 0;
  int32_t rewardAmount = 0;
  int32_t costType = 0;
  int64_t costAmount = 0;
  int32_t purchaseLimit = 0;
  int32_t shopCycleType = 0;
  int32_t reqLevel = 0;
  int32_t purchased = 0;
  int32_t groupPurchasedCount = 0;
  int32_t purchaseRemaining = 0;
  bool guildLevelLocked = false;
  VORDAN_JSON_FIELDS(GuildShopCatalogItem, itemID, groupId, order, rewardCurrencyType, rewardAmount, costType,
                     costAmount, purchaseLimit, shopCycleType, reqLevel, purchased, groupPurchasedCount,
                     purchaseRemaining, guildLevelLocked)
};

struct GuildShopCatalogResponse {
  // The list itself and each entry in it may be missing, so test both before taking the address of
  // an item for Build.
  std::optional<std::vector<std::optional<GuildShopCatalogItem>>> catalog;
  std::optional<int32_t> guild_level;
  VORDAN_JSON_FIELDS(GuildShopCatalogResponse, catalog, guild_level)
};

// Has no groupId, shopCycleType or order, so a purchase reply alone cannot replace a catalogue
// item; its counts have to be merged into one.
struct GuildShopBuyResponse {
  int32_t itemID = 0;
  int32_t groupPurchasedCount = 0;
  int32_t costType = 0;
  int64_t costAmount = 0;
  int32_t rewardCurrencyType = 0;
  int32_t rewardAmount = 0;
  int32_t purchaseLimit = 0;
  int32_t purchased = 0;
  int32_t purchaseRemaining = 0;
  VORDAN_JSON_FIELDS(GuildShopBuyResponse, itemID, groupPurchasedCount, costType, costAmount, rewardCurrencyType,
                     rewardAmount, purchaseLimit, purchased, purchaseRemaining)
};

struct GuildShopDisplayView {
  bool IsGroup = false;
  EShopCycleType Cycle = EShopCycleType::Daily;
  ECurrencyType RewardCurrency = ECurrencyType::None;
  int32_t RewardAmount = 0;
  ECurrencyType CostType = ECurrencyType::None;
  int64_t CostAmount = 0;
  int32_t PurchaseLimit = 0;
  int32_t RemainCount = 0;

  bool Unlimited() const { return PurchaseLimit < 1; }
  // The limit is tested as well because a default view has RemainCount 0 and would otherwise read
  // as sold out.
  bool SoldOut() const { return PurchaseLimit >= 1 && RemainCount < 1; }

  // Either pointer may be null, and the item wins when both are given. Neither is kept after the
  // call.
  static GuildShopDisplayView Build(const ClanShopDataData* row, const GuildShopCatalogItem* item) {
    constexpr int32_t UNLIMITED = std::numeric_limits<int32_t>::max();
    GuildShopDisplayView view;
    if (item != nullptr) {
      view.IsGroup = item->groupId > 0;
      // The number is cast without a range check, so an unknown cycle stays in the view as an
      // unnamed value.
      view.Cycle = static_cast<EShopCycleType>(item->shopCycleType);
      view.RewardCurrency = GuildShopCurrencyMapper::Resolve(item->rewardCurrencyType);
      view.RewardAmount = item->rewardAmount;
      view.CostType = GuildShopCurrencyMapper::Resolve(item->costType);
      view.CostAmount = item->costAmount;
      view.PurchaseLimit = item->purchaseLimit;
      // With limit 5 and remaining -2 the count becomes 0, which reads as sold out. With limit 0
      // it becomes the largest int32_t, whatever the server reported as remaining.
      view.RemainCount = item->purchaseLimit < 1 ? UNLIMITED : std::max(0, item->purchaseRemaining);
    } else if (row != nullptr) {
      view.Cycle = row->shopCycleType;
      view.RewardCurrency = row->rewardCurrencyType;
      view.RewardAmount = row->rewardAmount;
      view.CostType = row->costType;
      view.CostAmount = row->costAmount;
      view.PurchaseLimit = row->purchaseLimit;
      // The row carries no purchases, so the full limit is shown as remaining. IsGroup also keeps
      // its default of false on this path.
      view.RemainCount = row->purchaseLimit < 1 ? UNLIMITED : row->purchaseLimit;
    } else {
      // With no source the enumerations are set to their zero values, replacing the defaults of
      // the struct.
      view.Cycle = EShopCycleType{};
      view.RewardCurrency = ECurrencyType{};
      view.CostType = ECurrencyType{};
    }
    return view;
  }
};

}  // namespace game
