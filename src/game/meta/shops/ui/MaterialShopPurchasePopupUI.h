#pragma once
// The quantity purchase popup (popup layer, destroyed when hidden): the item, the reward per
// unit, the total cost of the chosen quantity and the limit, with minimum, maximum, one less and
// one more. It never spends or grants: its confirmation hands the quantity back, and when the
// wallet holds less than the total it opens GemShopPopup instead; either way it closes.
//
// Item mode: Show(material shop row, icons, callback(itemID, quantity)), the maximum being the
// row's units left today. Generic mode: Show(GenericPurchaseData, icons), for any feature that
// describes its purchase itself (a maximum below 0 counts as 0).
//
// Elements: "MinButton", "MaxButton", "MinusButton", "PlusButton", "QuantityText",
// "PurchaseButton", "CloseButton", "Background", "LimitText", "CostAmountText".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/ui/ShopCurrencyIcons.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class RectTransform;
}

namespace game {

class CurrencyManager;
class MaterialShopManager;
class TopCurrencyBoxComponent;

class MaterialShopPurchasePopupUI : public UIBase {
 public:
  using ItemCallback = std::function<void(int32_t itemID, int32_t quantity)>;
  using Row = std::shared_ptr<const MaterialShopDataSO>;

  struct GenericPurchaseData {
    std::string ItemNameKey;
    ECurrencyType RewardType = ECurrencyType::None;
    int32_t RewardAmount = 0;
    ECurrencyType CostType = ECurrencyType::None;
    int32_t CostAmount = 0;
    int32_t MaxPurchaseCount = 0;
    int32_t DailyPurchaseLimit = 0;
    int32_t CurrentPurchaseCount = 0;
    std::function<void(int32_t quantity)> OnPurchase;
    std::vector<ECurrencyType> topCurrencyTypes;
  };
  using GenericPtr = std::shared_ptr<const GenericPurchaseData>;

  static constexpr engine::Color LABEL_ENABLED{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color LABEL_DISABLED{0.7f, 0.7f, 0.7f, 1.0f};

  engine::Ref<TopCurrencyBoxComponent> _currencyBox;
  engine::Ref<engine::RectTransform> _popupContainer;
  engine::Ref<engine::Button> _backgroundButton;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Text> _limitText;
  engine::Ref<engine::Button> _minButton;
  engine::Ref<engine::Button> _maxButton;
  engine::Ref<engine::Button> _decreaseButton;
  engine::Ref<engine::Button> _increaseButton;
  engine::Ref<engine::Text> _quantityText;
  engine::Ref<engine::Image> _costIcon;
  engine::Ref<engine::Text> _costAmountText;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _plusText;
  engine::Ref<engine::Text> _minusText;
  engine::Ref<engine::Text> _minText;
  engine::Ref<engine::Text> _maxText;

  static void Show(Row row, ShopCurrencyIconsPtr icons, ItemCallback onPurchase);
  static void Show(GenericPtr data, ShopCurrencyIconsPtr icons = nullptr);

  int32_t CurrentQuantity() const { return _currentQuantity; }
  int32_t MaxPurchasableQuantity() const { return _maxPurchasableQuantity; }
  bool IsGenericMode() const { return _isGenericMode; }

  void OnMinClicked();
  void OnMaxClicked();
  void OnDecreaseClicked();
  void OnIncreaseClicked();
  void OnPurchaseClicked();
  void Close();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void SetupItem();
  void SetupGeneric();
  void Refresh();
  void UpdateButtonStates();
  void SetIcon(engine::Image* image, ECurrencyType type, bool fromTable);
  void PlayShowAnimation();
  void StopShowAnimation();
  // True when the wallet holds at least the total; else the gem shop popup opens.
  bool CanPayOrOpenGemShop(ECurrencyType costType, int64_t total);

  engine::Ref<MaterialShopManager> _materialShopManager;
  CurrencyManager* _currencyManager = nullptr;
  Row _itemData;
  ShopCurrencyIconsPtr _currencyIcons;
  int32_t _currentQuantity = 1;
  int32_t _maxPurchasableQuantity = 1;
  ItemCallback _onPurchaseCallback;
  engine::SequencePtr _showSequence;
  GenericPtr _genericData;
  bool _isGenericMode = false;
};

}  // namespace game
