/*
 * Fills one shop tile and passes a tap on its buy button to the owner. Bind settles the item id
 * first, then builds one display view that the reward, cost and remaining-count steps all read, so
 * they agree with each other. The view is not kept; the slot holds the table row, the id and the
 * callback, and the owner reads the id back when the button is tapped.
 */
#include "game/social/guild/ui/activities/GuildShopItemSlot.h"

#include <utility>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/social/guild/ui/GuildUtils.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

std::string GuildShopItemSlot::FormatCost(ECurrencyType costType, int64_t amount) {
  // A value the enum does not define has no name to build an icon from, so it shares the guild
  // currency's icon.
  const std::string icon = costType == ECurrencyType::ClanCurrency || !engine::EnumIsDefined(costType)
                               ? std::string(GuildCurrencyIconTag)
                               : engine::EnumToString(costType);
  return "<sprite name=" + icon + "> " + std::to_string(amount);
}

std::string GuildShopItemSlot::FormatRemainCountText(EShopCycleType cycle, int32_t remaining, int32_t limit) {
  switch (cycle) {
    case EShopCycleType::Daily: return LocalizationManager::GetLocalizedTextFormat("daily_limited_purchase", remaining, limit);
    case EShopCycleType::Weekly: return LocalizationManager::GetLocalizedTextFormat("weekly_limited_purchase", remaining, limit);
    // Cycles other than daily and weekly have no sentence of their own: 3 left of 5 reads 3/5.
    default: return engine::Format("{0}/{1}", remaining, limit);
  }
}

void GuildShopItemSlot::Bind(const ClanShopDataData* row, const GuildShopCatalogItem* item,
                             std::function<void(GuildShopItemSlot*)> onBuy) {
  _so = row;
  // The catalogue item's id wins over the row's, and with neither the id is 0, which hides the
  // slot below.
  _itemID = item != nullptr ? item->itemID : row != nullptr ? row->itemID : 0;
  _onBuyClicked = std::move(onBuy);
  if (_itemID < 1) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  const GuildShopDisplayView view = GuildShopDisplayView::Build(row, item);
  BindRewardDisplay(view);
  GuildUtils::SetText(_costAmountText.Get(), FormatCost(view.CostType, view.CostAmount));
  RefreshRemain(view);
  GuildUtils::BindButton(_buyButton.Get(), [this] {
    // The callback is looked up at tap time, so an empty one makes the tap do nothing.
    if (_onBuyClicked) _onBuyClicked(this);
  });
}

void GuildShopItemSlot::BindRewardDisplay(const GuildShopDisplayView& view) {
  if (ItemDisplayComponent* display = _rewardDisplay.Get()) {
    display->SetupItem(view.RewardCurrency, view.RewardAmount);
    display->SetShowDetailPopup(true);
  }
  // The enum's name is the fallback, kept when there is no currency manager, no data or an empty
  // name.
  std::string name = engine::EnumToString(view.RewardCurrency);
  if (const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>()) {
    const auto data = wallet->GetCurrencyData(view.RewardCurrency);
    if (data && !data->currencyName.empty()) name = GuildUtils::Loc(data->currencyName);
  }
  GuildUtils::SetText(_rewardNameText.Get(), name);
}

void GuildShopItemSlot::RefreshRemain(const GuildShopDisplayView& view) {
  if (engine::Text* remain = _remainCountText.Get()) {
    remain->gameObject()->SetActive(!view.Unlimited());
    if (!view.Unlimited()) remain->SetText(FormatRemainCountText(view.Cycle, view.RemainCount, view.PurchaseLimit));
  }
  GuildUtils::SetShown(_soldOutOverlay.Get(), view.SoldOut());
  GuildUtils::SetInteractable(_buyButton.Get(), !view.SoldOut());
}

void GuildShopItemSlot::OnDisable() { GuildUtils::UnbindButton(_buyButton.Get()); }

}  // namespace game
