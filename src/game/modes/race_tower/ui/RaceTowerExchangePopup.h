#pragma once
// The race tower's exchange shop screen: one row per shop item, sold-out items (a limit with none
// left) after the others, then by their order. A row shows the reward and its cost, the
// purchases left this cycle, and, until the player's lowest best floor over every tower reaches
// the item's floor, a lock with that floor instead of the buy button. Items above id 100 show a
// later-open mark and nothing reacts on them. An item whose limit is POPUP_LIMIT or more is
// bought through the quantity popup, any other one piece at a time; a purchase the shop refuses
// shows the "iap_purchase_failed" toast. The shop's rules are RaceTowerShopService's; the popup
// only shows and asks. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/meta/shops/ui/MaterialShopPurchasePopupUI.h"
#include "game/ui/core/UIBase.h"

namespace game {

class RaceTowerExchangeItemUI : public engine::Component {
 public:
  using BuyAction = std::function<void(std::shared_ptr<RaceTowerShopDataSO>)>;
  static constexpr const char* KEY_PURCHASE_LIMIT = "special_shop_remaining";
  static constexpr const char* KEY_DAILY_PURCHASE_LIMIT = "daily_limited_purchase";
  static constexpr const char* KEY_WEEKLY_PURCHASE_LIMIT = "weekly_limited_purchase";
  static constexpr const char* KEY_PURCHASE_CONDITION = "racetower_shop_condition";

  engine::Ref<engine::Image> _rewardIcon;
  engine::Ref<engine::Image> _itemRarityBackground;
  engine::Ref<engine::Text> _rewardAmountText;
  engine::Ref<engine::Text> _itemNameTxt;
  engine::Ref<engine::Button> _onRewardIconClicked;
  engine::Ref<engine::Image> _costIcon;
  engine::Ref<engine::Text> _costAmountText;
  engine::Ref<engine::Text> _purchaseCountText;
  engine::Ref<engine::GameObject> _dimOverlay;
  engine::Ref<engine::Text> _reqStageText;
  engine::Ref<engine::GameObject> _laterOpenGO;
  engine::Ref<engine::GameObject> _buttonBox;
  engine::Ref<engine::Button> _buyButton;

  void Awake() override;
  void OnDestroy() override;
  void Setup(std::shared_ptr<RaceTowerShopDataSO> row, int32_t remainingCount, int32_t clearedStage, BuyAction onBuy,
             bool laterOpen);
  void ShowRewardDetailPopup();
  void OnClickBuy();
  const std::shared_ptr<RaceTowerShopDataSO>& Data() const { return _data; }

 private:
  std::shared_ptr<RaceTowerShopDataSO> _data;
  BuyAction _onBuy;
};

class RaceTowerExchangePopup : public UIBase {
 public:
  static constexpr int32_t POPUP_LIMIT = 10;
  static constexpr const char* KEY_REWARD_TITLE = "congratulations";
  static constexpr const char* KEY_PURCHASE_FAILED = "iap_purchase_failed";

  engine::Ref<engine::Transform> _contentRoot;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundClose;

  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;
  void BuildItems();
  void OnBuyClicked(const std::shared_ptr<RaceTowerShopDataSO>& row);
  // What the quantity popup is opened with for the item: at most what the wallet pays for and
  // the purchases left; the chosen quantity is bought through HandlePurchaseAsync. None without
  // the shop.
  std::shared_ptr<MaterialShopPurchasePopupUI::GenericPurchaseData> MakeQuantityPurchase(
      const std::shared_ptr<RaceTowerShopDataSO>& row);
  engine::Task<> HandlePurchaseAsync(std::shared_ptr<RaceTowerShopDataSO> row, int32_t amount);
  void OnClickClose();
  const std::vector<engine::Ref<RaceTowerExchangeItemUI>>& ItemInstances() const { return _itemInstances; }

 protected:
  void OnCreate() override;

 private:
  void ClearItems();

  std::vector<engine::Ref<RaceTowerExchangeItemUI>> _itemInstances;
};

}  // namespace game
