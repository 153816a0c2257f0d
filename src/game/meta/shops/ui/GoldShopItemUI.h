#pragma once
// One row of the gold shop section: name, amount, picture ("Sprites/Shop/gold_" + (itemID - 1)),
// the daily limit ("shop_daily_limit"), the discount badge ("-{0}%" and the cost before it), and
// one of three buttons: purchase (cost label), free or ad (both "shop_free"). A sold-out row shows
// its overlay and its button takes no taps. The ad button asks for the rewarded ad
// "shop_purchase_gold" and hands the request on only after the ad was watched; with no ad manager
// the ad row's request is handed on at once. The cost icon is the layout's (the gold shop's price
// currency); the row never changes it.
//
// Elements: "PurchaseButton", "FreeButton", "AdButton", "LimitText", "CostAmountText",
// "ItemNameText", "ItemCountText", "DisabledOverlay", "DiscountGroup".

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/events/kit/EPurchaseType.h"

namespace game {

class CurrencyManager;
class GoldShopManager;

class GoldShopItemUI : public engine::Component {
 public:
  using PurchaseCallback = std::function<void(int32_t itemID, EPurchaseType purchaseType)>;
  static constexpr const char* ICON_PATH_PREFIX = "Sprites/Shop/gold_";
  static constexpr const char* AD_PLACEMENT = "shop_purchase_gold";

  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Text> _itemCountText;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Text> _limitText;
  engine::Ref<engine::GameObject> _disabledOverlay;
  engine::Ref<engine::GameObject> _discountGroup;
  engine::Ref<engine::Text> _discountRateText;
  engine::Ref<engine::Text> _originalCostText;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Image> _costIcon;
  engine::Ref<engine::Text> _costAmountText;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Text> _freeButtonText;
  engine::Ref<engine::GameObject> _freeButtonClaimableOverlay;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::Text> _adButtonText;

  int32_t ItemID() const { return _itemData ? _itemData->itemID : 0; }
  void Initialize(std::shared_ptr<const GoldShopDataSO> itemData, PurchaseCallback onPurchase);
  void UpdateUI();
  void OnPurchaseButtonClicked(EPurchaseType purchaseType);

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<const GoldShopDataSO> _itemData;
  PurchaseCallback _onPurchaseCallback;
  engine::Ref<GoldShopManager> _goldShopManager;
  CurrencyManager* _currencyManager = nullptr;
};

}  // namespace game
