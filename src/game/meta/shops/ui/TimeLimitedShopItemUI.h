#pragma once
// One row of the time-limited page: name, reward (a selection box shows its chosen currency or the
// "choose" mark), the limit "{label}: {left}/{limit}" (hidden for an unlimited row), the cost with
// its discount, the sold-out overlay, and one of three buttons (free, ad, purchase). A selection
// box asks for its choice (SkinSelectionPopup) before a free, ad or paid request; the choice is
// kept in the local store under "timelimitedshop_{itemID}". A paid row the player cannot afford
// opens the gem shop popup.
//
// Elements: "ItemNameText", "RewardIconButton", "RewardAmountText", "CostIcon", "CostAmountText",
// "OriginalCostText", "DiscountOverlay", "LimitText", "DisabledOverlay", "FreeButton", "AdButton",
// "PurchaseButton", "SelectionTypeIcon".

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class CurrencyManager;
class TimeLimitedShopManager;

class TimeLimitedShopItemUI : public engine::Component {
 public:
  using ItemCallback = std::function<void(int32_t itemID)>;
  using SpritePtr = std::shared_ptr<const engine::Sprite>;
  using IconMap = std::map<ECurrencyType, SpritePtr>;
  static constexpr engine::Color GREY_CAPTION{0.5f, 0.5f, 0.5f, 1.0f};

  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Button> _rewardIconButton;
  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Image> _costIcon;
  engine::Ref<engine::Text> _costAmountText;
  engine::Ref<engine::Text> _originalCostText;
  engine::Ref<engine::GameObject> _discountOverlay;
  engine::Ref<engine::Text> _discountText;
  engine::Ref<engine::Text> _limitText;
  engine::Ref<engine::GameObject> _disabledOverlay;
  engine::Ref<engine::Image> _disabledOverlayImage;
  engine::Ref<engine::Image> _rewardBackgroundImage;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Text> _freeButtonText;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::Text> _adButtonText;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::Image> _selectionTypeIcon;
  SpritePtr _selectionBoxPlusSprite;

  int32_t ItemID() const { return _itemData ? _itemData->itemID : 0; }
  void Initialize(std::shared_ptr<const TimeLimitedShopDataSO> itemData, const IconMap* icons, ItemCallback onPurchase,
                  ItemCallback onAd);
  void UpdateUI();
  engine::Task<bool> EnsureSelectionAsync();
  engine::Task<bool> HandleSelectionBoxIconClickAsync();
  bool HasSelection() const { return _hasSelection; }

  engine::Task<> OnFreeButtonClicked();
  engine::Task<> OnAdButtonClicked();
  engine::Task<> OnPurchaseButtonClicked();
  void OnRewardIconClicked();

 protected:
  void OnDestroy() override;

 private:
  void SetupBaseUI();
  void ApplySelectionVisuals();
  void UpdateButtonStates();
  void UpdateCostDisplay();
  SpritePtr IconOf(ECurrencyType type) const;
  void SaveSelection(ECurrencyType currency);
  void ClearSelection();
  bool TryGetSavedSelection(ECurrencyType& currency);

  std::shared_ptr<const TimeLimitedShopDataSO> _itemData;
  const IconMap* _icons = nullptr;
  ItemCallback _onPurchase;
  ItemCallback _onAd;
  ECurrencyType _selectedCurrency = ECurrencyType::None;
  bool _hasSelection = false;
  SpritePtr _selectionBoxDefaultSprite;
  SpritePtr _selectionBoxTypeSprite;
};

}  // namespace game
