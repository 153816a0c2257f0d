#pragma once
// One gem pack row: name, picture ("Sprites/Shop/gem_" + (itemID - 1), packs 1 to 3 enlarged),
// amount (FormatAmount), the first-purchase bonus mark ("+" bonus and the banner while the bonus
// is open), the price ("N/A" without a product id, "Loading..." before the store is ready,
// "Unavailable" when the store prices nothing, else the store's price) and the buy button,
// interactable only while the pack can be bought. The picture opens the item detail.
//
// Elements: "ItemNameText", "RewardIconButton", "RewardAmountText", "BonusMark" (with
// "BonusAmountText"), "PurchaseButton", "PriceText", "DisabledOverlay".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/ShopDataSO.h"

namespace game {

struct IAPInitializedMessage;

class GemShopItemUI : public engine::Component {
 public:
  using PurchaseCallback = std::function<void(int32_t itemID)>;
  static constexpr const char* ICON_PATH_PREFIX = "Sprites/Shop/gem_";

  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Button> _rewardIconButton;
  engine::Ref<engine::Text> _rewardAmountText1;
  engine::Ref<engine::Text> _rewardAmountText2;
  engine::Ref<engine::GameObject> _bonusRewardBanner;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::GameObject> _disabledOverlay;

  int32_t ItemID() const { return _itemData ? _itemData->itemID : 0; }
  void Initialize(std::shared_ptr<const GemShopDataSO> itemData, PurchaseCallback onPurchase);
  void UpdateUI();
  std::string PriceText() const;
  // "N0" below a million, else millions with one decimal and "M".
  static std::string FormatAmount(int64_t amount);

 protected:
  void OnDestroy() override;

 private:
  void OnPurchaseClicked();
  void OnDetailClicked();
  void OnIapInitialized(const IAPInitializedMessage& message);

  std::shared_ptr<const GemShopDataSO> _itemData;
  PurchaseCallback _onPurchaseCallback;
  bool _subscribed = false;
};

}  // namespace game
