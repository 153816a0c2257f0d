#pragma once
// A popup that sells an extra amount of a limited resource for another currency, a limited number
// of times a day, driven wholly by the four functions its opener supplies after opening it (the
// price, the remaining count, whether a purchase is allowed, the purchase itself). A confirmed
// purchase shows the reward popup and closes; a failed one opens the gem shop when gems are short
// (once), else toasts that the currency is short, that none is left today, or that it failed.
// Popup layer. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class ItemDisplayComponent;
class TopCurrencyBoxComponent;

class AdditionalPurchasePopup : public UIBase {
 public:
  using IntFunc = std::function<int32_t()>;
  using BoolFunc = std::function<bool()>;

  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::Text> _popupTitleText;
  engine::Ref<engine::Text> _purchaseTitleText;
  engine::Ref<ItemDisplayComponent> _itemDisplay;
  engine::Ref<engine::Text> _remainingPurchasesText;
  engine::Ref<engine::Image> _costIconImage;
  engine::Ref<engine::Text> _costPriceText;
  engine::Ref<engine::Button> _confirmButton;

  // Localisation keys (layout settings).
  std::string remainingPurchaseCountFormatKey = "punchking_purchase_remaining";
  std::string purchaseCompletedKey = "punchking_purchase_success";
  std::string dungeonTicketPurchasedKey = "dungeon_ticket_purchased";
  std::string insufficientCurrencyKey = "punchking_max_purchase_reached";
  std::string dailyPurchaseLimitReachedKey = "daily_purchase_limit_reached";
  std::string purchaseFailedKey = "punchking_max_purchase_reached";

  void Initialize(const std::string& popupTitle, ECurrencyType purchasingCurrency, ECurrencyType costCurrency,
                  IntFunc getCurrentPriceFunc, IntFunc getRemainingCountFunc, BoolFunc canPurchaseFunc,
                  BoolFunc executePurchaseFunc, int32_t rewardAmount, std::vector<ECurrencyType> topCurrencyTypes = {});
  void UpdateUI();
  void UpdateConfirmButtonState();
  void OnConfirmClicked();
  void Close();

 protected:
  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void HandlePurchaseFailure();
  void ShowGemShopPopup();
  static void ShowKeyToast(const std::string& key);

  ECurrencyType _purchasingCurrency = ECurrencyType::None;
  ECurrencyType _costCurrency = ECurrencyType::Gem;
  int32_t _rewardAmount = 0;
  std::vector<ECurrencyType> _topCurrencyTypes;
  IntFunc _getCurrentPriceFunc;
  IntFunc _getRemainingCountFunc;
  BoolFunc _canPurchaseFunc;
  BoolFunc _executePurchaseFunc;
  bool _bound = false;
};

}  // namespace game
