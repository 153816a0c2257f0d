#pragma once
// The event tab of the lobby's shop screen: one tab per open event shop (in the shop manager's
// order), the selected tab's exclusive currency with its balance, its reset text (counted down
// once a second of game time while the tab has a remaining time), and one EventShopItemUI row per
// item of the tab ordered by `order`, then `itemID` (an itemID placed once). Every enabling
// rebuilds tabs and rows; the selected tab survives a disabling while it stays open. The panel
// refreshes on EventShopUpdatedEventData of any event and when a tab's reset time runs out; a
// refresh or row build asked for from inside another (a purchase announces itself while the buy
// handler still runs) is ignored. Missing managers or layout references are skipped.
//
// Tabs are named "EventShopTab_<EventType>", rows "EventShopItemUI_<itemID>".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/events/kit/EEventType.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/shop/IEventShopContext.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class ArkManager;
class BattlePassManager;
class CurrencyManager;
class EventScheduleManager;
class EventShopItemUI;
class EventShopManager;
class ItemDisplayComponent;
class SimpleTabUiComponent;
struct EventShopUpdatedEventData;

class EventShopPanel : public engine::Component {
 public:
  static constexpr const char* SKIN_PASS_TYPE_ID = "SkinBattlePass";

  engine::Ref<engine::Transform> _tabRoot;
  std::string _tabPrefab;  // the tab template's path (a SimpleTabUiComponent)
  engine::Ref<engine::Transform> _contentRoot;
  std::string _itemPrefab;  // the row template's path (an EventShopItemUI)
  engine::Ref<engine::ScrollRect> _scroll;
  engine::Ref<ItemDisplayComponent> _currecnyDisplayIcon;
  engine::Ref<engine::Text> _currencyNameText;
  engine::Ref<engine::Text> _currencyAmountText;
  engine::Ref<engine::Text> _resetDescriptionText;

  std::optional<EEventType> CurrentTab() const { return _currentTab; }
  const std::vector<engine::Ref<SimpleTabUiComponent>>& Tabs() const { return _tabInstances; }
  const std::vector<engine::Ref<EventShopItemUI>>& Items() const { return _itemInstances; }
  bool IsCountdownRunning() const { return _countdown.IsRunning(); }

  void OnClickTab(EEventType eventType);
  void OnBuyClicked(std::shared_ptr<EventShopDataSO> item);
  void RefreshTabsAndItems();

  // The reset text of a tab: the remaining time as a countdown while above 0 s, else the tab's
  // reset description.
  static std::string BuildResetDescription(const EventShopTabPresentation& presentation);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LookUpManagers();
  void HandleEventShopUpdated(const EventShopUpdatedEventData& message);
  void BuildTabs();
  EEventType ResolveDefaultTab(const std::vector<EEventType>& tabs) const;
  void BuildItems();
  void UpdateTabDetails();
  void RestartCountdown();
  // One countdown step; false once the countdown should stop.
  bool UpdateResetCountdown();
  void ClearTabs();
  void ClearItems();
  void RestartExpiredSkinPass();
  bool TryGetPresentation(EventShopTabPresentation& presentation) const;
  engine::Task<> BuyAsync(std::shared_ptr<EventShopDataSO> item);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  EventShopManager* _shopManager = nullptr;
  EventScheduleManager* _scheduleManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  BattlePassManager* _battlePassManager = nullptr;
  ArkManager* _arkManager = nullptr;
  std::vector<engine::Ref<SimpleTabUiComponent>> _tabInstances;
  std::vector<engine::Ref<EventShopItemUI>> _itemInstances;
  std::vector<EEventType> _availableTabsCache;
  bool _isRefreshingTabsAndItems = false;
  bool _isBuildingItems = false;
  std::optional<EEventType> _currentTab;
  EventCountdown _countdown;
};

}  // namespace game
