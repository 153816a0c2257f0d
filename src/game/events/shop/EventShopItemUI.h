#pragma once
// One row of an event exchange shop: icon, name, quantity, the limit ("shop_limited_purchase:
// left/limit") or the cycle name, and a free, ad or currency button; a disabled overlay when sold
// out. A SelectionBox item lets the player pick its reward ahead (kept in the local store under
// "eventshop_{itemID}"); the purchase reads that choice. The row knows nothing of events: its
// owner gives it the item, the counts, a purchase test and a buy callback. A gem price is drawn
// with the gem sprite inline ("<sprite name=Gem> {0}"). A buy button stays tappable when only the
// balance is lacking, so the tap can offer the shortage popup.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class EventShopManager;

class EventShopItemUI : public engine::Component {
 public:
  using PurchaseTest = std::function<bool(const EventShopDataSO*)>;
  using BuyCallback = std::function<void(std::shared_ptr<EventShopDataSO>)>;
  static constexpr const char* GEM_PRICE_FORMAT = "<sprite name=Gem> {0}";

  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _quantityText;
  engine::Ref<engine::Image> _itemIcon;
  engine::Ref<engine::Image> _itemIconBackground;
  engine::Ref<engine::Button> _iconButton;
  engine::Ref<engine::GameObject> _plusBadge;
  engine::Ref<engine::Image> _selectionBoxDefaultIcon;
  engine::Ref<engine::GameObject> _disabledOverlay;
  engine::Ref<engine::Image> _disableOverlayImage;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Text> _freeButtonText;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::Text> _adButtonText;
  engine::Ref<engine::GameObject> _costGroup;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::Image> _costIcon;
  engine::Ref<engine::Text> _costText;
  engine::Ref<engine::Text> _limitText;

  void Setup(std::shared_ptr<EventShopDataSO> data, int32_t purchasedCount, int32_t purchaseLimit,
             PurchaseTest canPurchase, BuyCallback onBuy);
  void RefreshInteractable() { UpdateButtonStates(); }

  const std::shared_ptr<EventShopDataSO>& Data() const { return _data; }
  bool HasSelection() const { return _hasSelection; }
  ECurrencyType SelectedCurrency() const { return _selectedCurrency; }

  static void SaveSelection(int32_t itemID, ECurrencyType currency);
  static void ClearSelection(int32_t itemID);
  static std::optional<ECurrencyType> TryGetSavedSelection(int32_t itemID);
  static std::string FormatCost(ECurrencyType costType, int32_t costAmount);
  // A row of `item` made from `rowTemplate` under `parent`, named "EventShopItemUI_<itemID>" and
  // set up with the counts and the shop's purchase test; none (nothing left behind) when the
  // template holds no row.
  static EventShopItemUI* CreateRow(const engine::GameObjectTemplate& rowTemplate, engine::Transform* parent,
                                    std::shared_ptr<EventShopDataSO> item, int32_t purchasedCount,
                                    int32_t purchaseLimit, EventShopManager& shop, BuyCallback onBuy);

  void OnBuyButtonClicked();
  void OnFreeButtonClicked();
  void OnAdButtonClicked();
  void OnIconButtonClicked();

 protected:
  void OnDestroy() override;

 private:
  void BindButtons();
  void SetupBaseUI();
  void SetupRewardVisuals();
  void ApplySavedSelection();
  void UpdateLimitText();
  void UpdateCostDisplay();
  void UpdateButtonStates();
  bool IsAdFree() const;
  bool IsFreeLike() const;
  engine::Task<> RunBuyAsync(bool checkAffordable);
  engine::Task<bool> EnsureSelectionAsync();
  engine::Task<> HandleSelectionBoxIconClickAsync();
  engine::Task<bool> OpenSelectionAsync();

  std::shared_ptr<EventShopDataSO> _data;
  PurchaseTest _canPurchase;
  BuyCallback _onBuy;
  int32_t _purchasedCount = 0;
  int32_t _purchaseLimit = 0;
  bool _hasSelection = false;
  ECurrencyType _selectedCurrency = ECurrencyType::Gold;
};

}  // namespace game
