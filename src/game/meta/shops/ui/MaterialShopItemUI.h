#pragma once
// One cell of the material shop grid: name, reward picture and amount per unit (a random
// equipment kit's picture is 1.2 times larger), unit price, the daily limit ("shop_daily_limit":
// units left of the limit) and the purchase button, which opens the quantity popup; a sold-out
// cell shows its overlay and takes no taps. The cost picture opens the reward's detail.
//
// Elements: "PurchaseButton", "LimitText", "CostAmountText", "RewardAmountText", "ItemNameText",
// "CostIconButton", "DisabledOverlay".

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/shops/ui/ShopCurrencyIcons.h"

namespace game {

class CurrencyManager;
class MaterialShopManager;

class MaterialShopItemUI : public engine::Component {
 public:
  using PurchaseCallback = std::function<void(int32_t itemID)>;
  static constexpr float RANDOM_EQUIPMENT_KIT_ICON_SCALE = 1.2f;

  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Image> _costIcon;
  engine::Ref<engine::Button> _costIconButton;
  engine::Ref<engine::Text> _costAmountText;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _limitText;
  engine::Ref<engine::GameObject> _disabledOverlay;

  int32_t ItemID() const { return _itemData ? _itemData->itemID : 0; }
  void Initialize(std::shared_ptr<const MaterialShopDataSO> itemData, ShopCurrencyIconsPtr icons,
                  PurchaseCallback onPurchase);
  void UpdateUI();
  void OnPurchaseClicked();
  void OnItemDetailClicked();
  engine::Task<> OnPurchaseFromPopup(int32_t itemID, int32_t quantity);

 protected:
  void OnDestroy() override;

 private:
  int32_t Remaining() const;

  std::shared_ptr<const MaterialShopDataSO> _itemData;
  ShopCurrencyIconsPtr _currencyIcons;
  PurchaseCallback _onPurchaseCallback;
  engine::Ref<MaterialShopManager> _materialShopManager;
  CurrencyManager* _currencyManager = nullptr;
};

}  // namespace game
