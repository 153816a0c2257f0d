#pragma once
// The shared exchange shop of the events (a scene-component manager). It loads the item table
// "EventShopData" (the server copy, else the shipped "JsonFiles/EventShopData"), keeps the active
// items of every event that has a shop context, decides which tabs are open and in which order
// (running events first, then by kind value), and carries a purchase from payment to the reward
// popup. EventShopUpdatedEventData goes out after every rebuild and every completed purchase.
//
// A purchase is refused (false, nothing paid) when the item cannot be bought, its event's record
// is not loaded, a selection box has no valid choice among the box's own entries, or its reward
// cannot be granted; a currency payment whose grant the wallet refuses all the same is given back.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/events/EventShopDataSO.h"
#include "game/events/kit/EEventType.h"
#include "game/events/shop/IEventShopContext.h"

namespace game {

struct EventScheduleEndedEventData;
struct GrantedRewards;
class IRewardedAdManager;
class EventScheduleManager;
class CurrencyManager;
class UIManager;
class BalanceDataManager;

class EventShopManager : public BaseManager {
 public:
  static constexpr const char* TABLE_NAME = "EventShopData";
  static constexpr const char* SELECTION_KEY_FORMAT = "eventshop_{0}";
  static constexpr const char* NO_SELECTION_TOAST = "아이템을 지정하세요";
  static constexpr const char* SHOP_NODE = "Lobby.Shop.Event";

  using ItemList = std::vector<std::shared_ptr<EventShopDataSO>>;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  const std::vector<EEventType>& GetAvailableTabs() const { return _availableTabs; }
  bool HasNewEventShopTabs();
  const ItemList& GetItemsForTab(EEventType eventType) const;
  bool TryGetTabPresentation(EEventType eventType, EventShopTabPresentation& presentation);
  int32_t GetPurchasedCount(const EventShopDataSO* item);
  bool CanPurchase(const EventShopDataSO* item);
  engine::Task<bool> PurchaseAsync(std::shared_ptr<EventShopDataSO> item,
                                   std::optional<ECurrencyType> selectedSkin = std::nullopt);
  void OnDailyReset();
  void OnSeasonChanged(EEventType eventType, int32_t newSeason);
  void OnEventActivationChanged(EEventType eventType, bool isActive);
  void MarkEventShopTabSeen(EEventType eventType);

  static std::string GetEventShopTabNodeId(EEventType eventType);
  static std::string SelectionKey(int32_t itemID);
  IEventShopContext* GetContext(EEventType eventType) const;

 private:
  void ConfigureEventContexts();
  void HandleEventScheduleEnded(const EventScheduleEndedEventData& message);
  ItemList LoadEventShopDatas();
  void BuildCaches();
  engine::Task<bool> ShowRewardedAdTask(std::string placement);
  void LogEventShopPurchase(const EventShopDataSO& item, const GrantedRewards& granted);
  void DispatchEventShopUpdated(EEventType eventType);
  void UpdateEventShopRedDots();
  // The choice of a selection-box item when it is one of the box's entries; otherwise the toast,
  // a stored choice is deleted, and none.
  std::optional<ECurrencyType> SettleSelection(const EventShopDataSO& item, std::optional<ECurrencyType> selectedSkin);
  bool CanGrant(const EventShopDataSO& item) const;
  bool Pay(const EventShopDataSO& item);
  void Refund(const EventShopDataSO& item);
  bool IsPaidInCurrency(const EventShopDataSO& item) const;

  std::map<EEventType, ItemList> _itemsByEventType;
  std::vector<EEventType> _availableTabs;
  std::vector<std::pair<EEventType, std::unique_ptr<IEventShopContext>>> _contextByEventType;
  bool _subscribed = false;
  // Looked up at initialisation; the rewarded-ad manager is asked at each ad, the Ark and red-dot
  // managers at each use.
  EventScheduleManager* _eventScheduleManager = nullptr;
  CurrencyManager* _currencyManager = nullptr;
  engine::Ref<UIManager> _uiManager;
  BalanceDataManager* _balanceDataManager = nullptr;
};

}  // namespace game
