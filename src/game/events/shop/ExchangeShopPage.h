#pragma once
// What the exchange pages of the shared event shop (the curtain-call page, the Ark shop's exchange
// tab) do alike: one EventShopItemUI row per item of the page's tab ordered by `order` then
// `itemID`, rebuilt whenever the panel becomes active, on every shop update and after a purchase
// (a rebuild asked for during a rebuild is dropped; no template, manager or content root, or no
// item, shows the empty state); the currency icon opens the currency's detail popup. A page names
// its tab and draws its own currency header and reset text. Main thread.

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
#include "game/events/kit/EEventType.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class CurrencyManager;
class EventShopItemUI;
class EventShopManager;
struct CurrencyChangedEventData;
struct EventShopUpdatedEventData;

class ExchangeShopPage : public engine::Component {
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
  void SetEmpty(bool empty);
  void OnBuyClicked(std::shared_ptr<EventShopDataSO> item);
  void OnEventShopUpdated(const EventShopUpdatedEventData& message);
  virtual void UpdateCurrencyHeader() = 0;
  virtual void UpdateResetDescription() = 0;
  virtual void OnCurrencyChanged(const CurrencyChangedEventData& message) = 0;
  virtual void OnCurrencyIconClicked() = 0;
  const std::vector<engine::Ref<EventShopItemUI>>& Items() const { return _itemInstances; }

 protected:
  explicit ExchangeShopPage(EEventType tab) : _tab(tab) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void FindManagers();
  // The currency's detail popup with the owned amount.
  void ShowCurrencyDetail(ECurrencyType currency);

  EventShopManager* _shopManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;

 private:
  void SetupCurrencyIconButton();
  engine::Task<> BuyAsync(std::shared_ptr<EventShopDataSO> item);

  EEventType _tab;
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  std::vector<engine::Ref<EventShopItemUI>> _itemInstances;
  bool _isBuilding = false;
};

}  // namespace game
