#pragma once
// One package row of the curtain-call shop (one displayed group). A group with a free or ad offer
// shows the free button while its free package can be taken, then the ad button, then sold out;
// any other group shows its buy button with the price (a store price, "<sprite name=Gem> {0}" for
// gems, else the bare number). A counter moves only after its grant went through: a refused cost
// or currency change counts nothing. Store products are granted by the purchase flow's routing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/events/curtaincall/CurtainCallShopService.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class CurtaincallPackagePanel;
class RedDotComponent;

class CurtaincallPackageItemUI : public engine::Component {
 public:
  static constexpr const char* UNAVAILABLE_PRICE_TEXT = "Unavailable";
  static constexpr const char* AD_PLACEMENT_FORMAT = "curtaincall_package_shop_{0}";

  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Text> _amountText;
  engine::Ref<engine::Text> _nameText;
  engine::Ref<engine::Text> _descText;
  engine::Ref<engine::Button> _itemIconButton;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Button> _adButton;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Text> _priceText;
  engine::Ref<engine::GameObject> _soldOutOverlay;
  engine::Ref<engine::Text> _limitText;
  engine::Ref<RedDotComponent> _freeButtonRedDot;

  void Initialize(const CurtainCallPackageGroup& group, CurtainCallShopService* shopService, CurtaincallPackagePanel* panel);
  void UpdateUI();
  std::shared_ptr<const EventPackageDataSO> GetActiveData() const;
  static ECurrencyType GetRewardType() { return ECurrencyType::CurtainCallCurrency; }
  void SetOverrideIcon(std::shared_ptr<const engine::Sprite> sprite);
  static std::string PriceText(const EventPackageDataSO& record);

  void OnClickFreeButton();
  void OnClickAdButton();
  void OnClickBuyButton();
  void OnClickItemIcon();
  // The running ad or store purchase (completed when none runs).
  engine::Task<> PendingPurchase() const { return _pending; }

 private:
  void UpdateFreeAdButtons();
  void UpdateLimitText(const EventPackageDataSO& record);
  void SetupPurchaseButton(const EventPackageDataSO& record, bool isSoldOut);
  void UpdatePriceText(const EventPackageDataSO& record);
  void EnsureFreeButtonRedDot();
  void BindIconButton();
  bool TryGrantReward(const EventPackageDataSO* record);
  void ShowRewardPopup(ECurrencyType type, int32_t amount);
  engine::Task<> WatchAdAsync(std::shared_ptr<const EventPackageDataSO> record);
  engine::Task<> BuyProductAsync(std::string productId);

  CurtainCallPackageGroup _group;
  bool _hasGroup = false;
  CurtainCallShopService* _shopService = nullptr;
  engine::Ref<CurtaincallPackagePanel> _panel;
  std::shared_ptr<const engine::Sprite> _overrideIcon;
  engine::Task<> _pending = engine::CompletedTask();
};

}  // namespace game
