#pragma once
// The exchange tab of the Ark shop: the Ark page of the shared event exchange shop. A header with
// the player's ArkCurrency (the Ark currency the main wallet keeps), the time left in the Ark
// season, and one EventShopItemUI row per Ark item ordered by `order` then `itemID`. The rows
// exist only while the tab is shown; they are rebuilt on every shop update and after a purchase,
// and a rebuild asked for during a rebuild is dropped. The purchase itself is the event shop's.
// Main thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/data/events/EventShopDataSO.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class ArkManager;
class CurrencyManager;
class EventShopItemUI;
class EventShopManager;
struct CurrencyChangedEventData;
struct EventShopUpdatedEventData;

class ArkExchangeShopPanel : public engine::Component {
 public:
  engine::Ref<engine::Transform> _contentRoot;
  std::string _itemPrefab;  // the row template's path
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::Image> _currencyIconImage;
  engine::Ref<engine::Text> _currencyNameText;
  engine::Ref<engine::Text> _currencyAmountText;
  engine::Ref<engine::Text> _resetDescriptionText;
  engine::Ref<engine::GameObject> _emptyRoot;
  engine::Ref<engine::Button> _currencyIconButton;

  void Init();
  void BuildItems();
  void SetEmpty(bool empty);
  void OnBuyClicked(std::shared_ptr<EventShopDataSO> item);
  void OnEventShopUpdated(const EventShopUpdatedEventData& message);
  // Redraws the header for a change of ArkCurrency only.
  void OnCurrencyChanged(const CurrencyChangedEventData& message);
  void OnCurrencyIconClicked();
  const std::vector<engine::Ref<EventShopItemUI>>& Items() const { return _itemInstances; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindManagers();
  void SetupCurrencyIconButton();
  void UpdateCurrencyHeader();
  void UpdateResetDescription();
  void ClearItems();
  engine::Task<> BuyAsync(std::shared_ptr<EventShopDataSO> item);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  EventShopManager* _shopManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  ArkManager* _arkManager = nullptr;
  std::vector<engine::Ref<EventShopItemUI>> _itemInstances;
  bool _isBuilding = false;
};

}  // namespace game
