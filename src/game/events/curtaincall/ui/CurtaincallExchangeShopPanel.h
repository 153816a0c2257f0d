#pragma once
// The curtain-call page of the shared event exchange shop: a header with the page's exclusive
// currency (the event's reward currency when the page names none) and its balance, the reset
// text, and one EventShopItemUI row per item ordered by `order` then `itemID`. The rows are
// rebuilt whenever the panel becomes active, on every shop update and after a purchase; a rebuild
// asked for during a rebuild is ignored. The purchase itself is the event shop's.

#include <cstdint>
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
#include "game/meta/currency/ECurrencyType.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class CurrencyManager;
class EventShopItemUI;
class EventShopManager;
struct CurrencyChangedEventData;
struct EventShopUpdatedEventData;

class CurtaincallExchangeShopPanel : public engine::Component {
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
  void ClearItems();
  void UpdateCurrencyHeader();
  void UpdateResetDescription();
  void SetEmpty(bool empty);
  bool IsCurrencyForTab(ECurrencyType type);
  ECurrencyType HeaderCurrency();
  const std::vector<engine::Ref<EventShopItemUI>>& Items() const { return _itemInstances; }

  void OnBuyClicked(std::shared_ptr<EventShopDataSO> item);
  void OnCurrencyIconClicked();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetupCurrencyIconButton();
  void TeardownCurrencyIconButton();
  void OnEventShopUpdated(const EventShopUpdatedEventData& message);
  void OnCurrencyChanged(const CurrencyChangedEventData& message);
  engine::Task<> BuyAsync(std::shared_ptr<EventShopDataSO> item);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  EventShopManager* _shopManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  std::vector<engine::Ref<EventShopItemUI>> _itemInstances;
  bool _isBuilding = false;
};

}  // namespace game
