#pragma once
// The special-price shop popup (popup layer): the offers on sale as rows
// "SpecialPriceShopItem_{itemID}" (those that can still be bought first, each group by id; the
// order is kept until the next opening), the countdown to the end of the sale ("CountdownText",
// every second of unscaled time), and the Korean or the other title. A row's request claims a free
// offer or starts the store purchase of a paid one. Every second (the time manager's handler) the
// rows whose offer left sale go; when none is left, or the countdown reaches zero, the toast
// "special_shop_expired" shows and the popup closes. A failed store purchase toasts
// "iap_purchase_failed".
//
// Elements: "ItemContainer", "CountdownText", "TitleKo", "TitleOther", "CloseButton", "Background".
// Row elements: "ItemNameText", "RewardContainer", "LabelGroup" ("LabelText"), "RemainText",
// "FreeButton", "PurchaseButton" (each with "Text").

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/TimeSpan.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/ui/core/UIBase.h"

namespace engine {
class Transform;
}

namespace game {

class RedDotComponent;
class TimeManager;
struct IAPInitializedMessage;
struct IAPPurchaseEventData;
struct SpecialPriceShopPurchaseEventData;

class SpecialPriceShopItemUI : public engine::Component {
 public:
  using PurchaseCallback = std::function<void(int32_t itemID)>;

  engine::Color _normalButtonColor = engine::Color::White();
  engine::Color _soldOutButtonColor{0.5f, 0.5f, 0.5f, 1.0f};  // the engine's mid grey

  engine::Ref<engine::Text> _itemNameText;
  engine::Ref<engine::Transform> _rewardContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _rewardItemPrefab;
  engine::Ref<engine::Button> _purchaseButton;
  engine::Ref<engine::Image> _purchaseButtonImage;
  engine::Ref<engine::Text> _purchaseButtonText;
  engine::Ref<engine::Button> _freeButton;
  engine::Ref<engine::Image> _freeButtonImage;
  engine::Ref<engine::Text> _freeButtonText;
  engine::Ref<engine::Text> _remainText;
  engine::Ref<engine::GameObject> _labelGroup;
  engine::Ref<engine::Text> _labelText;

  int32_t ItemID() const { return _hasOffer ? _offer.itemID : 0; }
  void Initialize(const SpecialPriceShopDataData& offer, PurchaseCallback onPurchase);
  void UpdateUI();
  std::string PriceText() const;

 protected:
  void OnDestroy() override;

 private:
  void BuildRewards();
  void OnClicked();
  void OnIapInitialized(const IAPInitializedMessage& message);

  SpecialPriceShopDataData _offer;
  bool _hasOffer = false;
  PurchaseCallback _onPurchase;
  std::vector<engine::Ref<engine::GameObject>> _rewardItems;
  engine::Ref<RedDotComponent> _freeBadge;
  bool _subscribed = false;
  // The buttons' own fills as built; the state colours tint these rather than replace them.
  engine::Color _purchaseButtonFill = engine::Color::White();
  engine::Color _freeButtonFill = engine::Color::White();
  bool _fillsKept = false;
};

class SpecialPriceShopPopup : public UIBase {
 public:
  static constexpr const char* ROW_NAME_PREFIX = "SpecialPriceShopItem_";
  static constexpr float ITEM_APPEAR_DURATION = 0.3f;
  static constexpr float ITEM_APPEAR_DELAY = 0.1f;
  // The list's room between one offer's height and the panel's tallest; the panel fits around it.
  static constexpr float MIN_LIST_HEIGHT = 300.0f;
  static constexpr float MAX_LIST_HEIGHT = 1000.0f;

  engine::Ref<engine::Transform> _itemContainer;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::Text> _countdownText;
  engine::Ref<engine::GameObject> _titleKo;
  engine::Ref<engine::GameObject> _titleOther;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundButton;

  void Initialize();
  void Cleanup();
  const std::vector<engine::Ref<SpecialPriceShopItemUI>>& Rows() const { return _itemUIs; }
  static std::string FormatRemaining(engine::TimeSpan remaining);
  void OnTimeChanged(int32_t seconds);

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void BuildRows();
  void DestroyRows();
  engine::Task<> CountdownLoop();
  void OnShopExpired();
  void ClosePopup();
  void Unsubscribe();
  engine::Task<> OnPurchaseRequested(int32_t itemID);
  void OnPurchaseMessage(const SpecialPriceShopPurchaseEventData& message);
  void OnIapInitialized(const IAPInitializedMessage& message);
  void OnIapPurchase(const IAPPurchaseEventData& message);

  std::vector<engine::Ref<SpecialPriceShopItemUI>> _itemUIs;
  std::set<int32_t> _activeIds;
  bool _isTimerRunning = false;
  engine::Ref<TimeManager> _timeManager;
  bool _subscribed = false;
};

}  // namespace game
