#pragma once
// The exchange shop of one event as a popup (Popup layer), opened by that event's screens with
// the event type boxed in the argument list. Without one it shows the first active schedule's
// event, else the fallback event (WastelandRevival unless the layout says otherwise). It lists
// every present item of the event's tab ordered by `order`, then `itemID` (equal ids are not
// merged), titles itself with the tab's display name (the event's name when there is none), and
// sets its currency bar to the event's currencies. It rebuilds on EventShopUpdatedEventData of its
// own event and after each completed purchase; a closing removes the rows.
//
// Rows are named "EventShopItemUI_<itemID>"; the close buttons are "CloseButton" and
// "BackgroundCloseButton".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class EventScheduleManager;
class EventShopItemUI;
class EventShopManager;
class TopCurrencyBoxComponent;
struct EventShopUpdatedEventData;

class EventShopPopup : public UIBase {
 public:
  // One row to show: the item with its purchase count and limit.
  struct EventShopItemDescriptor {
    std::shared_ptr<EventShopDataSO> Data;
    int32_t Purchased = 0;
    int32_t Limit = 0;

    EventShopItemDescriptor(std::shared_ptr<EventShopDataSO> data, int32_t purchased, int32_t limit)
        : Data(std::move(data)), Purchased(purchased), Limit(limit) {}
    // By the items' `order`, then `itemID`, both ascending: negative, 0 or positive.
    static int32_t Compare(const EventShopItemDescriptor& a, const EventShopItemDescriptor& b);
  };

  engine::Ref<engine::Transform> _contentRoot;
  std::string _itemPrefab;  // the row template's path (an EventShopItemUI)
  engine::Ref<engine::ScrollRect> _scroll;
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Button> _backgroundCloseButton;
  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  EEventType _fallbackEventType = EEventType::WastelandRevival;

  EEventType CurrentEventType() const { return _currentEventType; }
  const std::vector<engine::Ref<EventShopItemUI>>& Items() const { return _itemInstances; }

  // The currencies the bar shows for an event; empty where the bar is left as it is.
  static std::vector<ECurrencyType> TopCurrencyTypes(EEventType eventType);

  void OnBuyClicked(std::shared_ptr<EventShopDataSO> item);
  void OnCloseClicked();

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void LookUpManagers();
  EEventType ResolveEventType(const UIParams& param) const;
  void BuildForCurrentEvent();
  void SetTopCurrencyBox();
  void ClearItems();
  void OnEventShopUpdated(const EventShopUpdatedEventData& message);
  engine::Task<> BuyAsync(std::shared_ptr<EventShopDataSO> item);

  EventShopManager* _shopManager = nullptr;
  EventScheduleManager* _scheduleManager = nullptr;
  pellum::IMessageBrokerService* _subscribedBroker = nullptr;
  std::vector<engine::Ref<EventShopItemUI>> _itemInstances;
  EEventType _currentEventType = EEventType::WastelandRevival;
};

}  // namespace game
