/*
 * Keeps the event shops: it groups the active table items by event kind, orders the tabs and
 * carries out purchases. One context per kind answers for availability, presentation, purchase
 * counts and the "new" mark, so contexts must be configured before BuildCaches, which drops items
 * of kinds that have none. The caches are rebuilt after a season or activation change or an ended
 * schedule, and the red dots follow from them. A purchase passes its checks, settles a box choice,
 * pays or shows an ad, and grants; then it is counted, announced and logged.
 */
#include "game/events/shop/EventShopManager.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"
#include "game/data/events/EventTableParsers.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/events/kit/RewardGrant.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/StandardEventShopContext.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

REGISTER_MANAGER(EventShopManager);

namespace {

// GetItemsForTab returns a reference, so a kind without items needs an empty list that outlives
// the call.
const EventShopManager::ItemList NO_SHOP_ITEMS;

// A value without an enumerator name is written as its number, so log fields and red dot ids are
// never empty.
template <class E>
std::string ShopEnumText(E value) {
  const auto name = engine::EnumName(value);
  return name ? std::string(*name) : std::to_string(static_cast<int32_t>(value));
}

// The entries of selection box `boxId`: none when the box or its group cannot be read.
std::optional<std::vector<ECurrencyType>> SelectionBoxEntries(int32_t boxId) {
  SelectionBoxDataSO::RegisterAssetLoader();
  SelectionBoxGroupDataSO::RegisterAssetLoader();
  engine::AssetDatabase& database = engine::AssetDatabase::Default();
  std::optional<int32_t> groupId;
  for (const auto& box : database.LoadAll<SelectionBoxDataSO>(SelectionBoxDataSO::FOLDER)) {
    // The first box with the id settles the group; later boxes with the same id are ignored.
    if (box != nullptr && box->boxId == boxId) {
      groupId = box->groupId;
      break;
    }
  }
  if (!groupId) return std::nullopt;
  std::vector<ECurrencyType> entries;
  for (const auto& entry : database.LoadAll<SelectionBoxGroupDataSO>(SelectionBoxGroupDataSO::FOLDER)) {
    // Gathers the group's members: if box 7 points to group 3, these are the entries whose groupId
    // is 3.
    if (entry != nullptr && entry->groupId == *groupId) entries.push_back(entry->currencyType);
  }
  // An empty group is reported like an unreadable one, so a caller that gets a list can count on
  // at least one entry.
  if (entries.empty()) return std::nullopt;
  return entries;
}

}  // namespace

engine::Task<> EventShopManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  _eventScheduleManager = GetManager<EventScheduleManager>();
  _currencyManager = GetManager<CurrencyManager>();
  _uiManager = engine::Ref<UIManager>(GetManager<UIManager>());
  _balanceDataManager = GetManager<BalanceDataManager>();
  // The flag keeps a repeated initialisation from subscribing twice, which would rebuild the
  // caches twice for one ended event.
  if (!_subscribed) {
    MessageBroker().Subscribe<EventScheduleEndedEventData>(this, &EventShopManager::HandleEventScheduleEnded);
    _subscribed = true;
  }
  // This order is required: BuildCaches asks the contexts which items to keep and which tabs are
  // available.
  ConfigureEventContexts();
  BuildCaches();
}

void EventShopManager::Cleanup() {
  if (_subscribed) {
    // The broker may already be gone at teardown, so it is looked up in a way that allows for its
    // absence. Clearing the flag afterwards lets a later InitializeAsync subscribe again.
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->UnsubscribeAll(this);
    _subscribed = false;
  }
  _itemsByEventType.clear();
  _availableTabs.clear();
  // The contexts are owned by this list, so pointers obtained from GetContext are dead from here
  // on.
  _contextByEventType.clear();
  _eventScheduleManager = nullptr;
  _currencyManager = nullptr;
  _uiManager = {};
  _balanceDataManager = nullptr;
  BaseManager::Cleanup();
}

// This list decides which events have a shop. Items of a kind missing here are skipped by
// BuildCaches and their purchases are refused, so a new event shop needs an entry. Clearing first
// avoids duplicates when the manager is initialised again.
void EventShopManager::ConfigureEventContexts() {
  _contextByEventType.clear();
  _contextByEventType.emplace_back(EEventType::WastelandRevival, std::make_unique<WastelandRevivalEventShopContext>());
  _contextByEventType.emplace_back(EEventType::SkinPass, std::make_unique<SkinPassEventShopContext>());
  _contextByEventType.emplace_back(EEventType::Ark, std::make_unique<ArkEventShopContext>());
  _contextByEventType.emplace_back(EEventType::CurtainCall, std::make_unique<CurtainCallEventShopContext>());
  _contextByEventType.emplace_back(EEventType::LuckyRoll, std::make_unique<LuckyRollEventShopContext>());
  _contextByEventType.emplace_back(EEventType::LuckyRoll2, std::make_unique<LuckyRoll2EventShopContext>());
  _contextByEventType.emplace_back(EEventType::LuckyMinion, std::make_unique<LuckyMinionEventShopContext>());
  _contextByEventType.emplace_back(EEventType::LuckyCapsule, std::make_unique<LuckyCapsuleEventShopContext>());
  _contextByEventType.emplace_back(EEventType::BurgerPyramid, std::make_unique<BurgerPyramidEventShopContext>());
}

IEventShopContext* EventShopManager::GetContext(EEventType eventType) const {
  for (const auto& [kind, context] : _contextByEventType)
    if (kind == eventType) return context.get();
  return nullptr;
}

// A missing table, text that does not parse, or a standard exception is logged and gives an empty
// list, which leaves the shop without tabs instead of failing start-up.
EventShopManager::ItemList EventShopManager::LoadEventShopDatas() {
  try {
    const std::optional<TableSource::Text> text = TableSource::LoadText(_balanceDataManager, TABLE_NAME);
    if (!text || text->text.empty()) {
      RLog::LogError("[EventShopManager] Resources에서도 EventShopData JSON을 찾을 수 없습니다.");
      return {};
    }
    const std::optional<EventShopDataListWrapper> wrapper = engine::json::FromJsonText<EventShopDataListWrapper>(text->text);
    if (!wrapper || wrapper->datas.empty()) {
      RLog::LogError("[EventShopManager] EventShopData JSON 파싱 실패 또는 데이터가 비어있습니다.");
      return {};
    }
    ItemList items;
    // Null records are dropped here because BuildCaches dereferences the items without a test.
    for (const auto& record : EventShopDataSOParser::FromJsonList(wrapper->datas))
      if (record != nullptr) items.push_back(record);
    return items;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EventShopManager] EventShopData 로드 실패: ") + e.what());
    return {};
  }
}

// Rereads the table on each call and makes new lists. Items handed out earlier stay alive through
// their shared pointers but are no longer the ones in the cache.
void EventShopManager::BuildCaches() {
  _itemsByEventType.clear();
  _availableTabs.clear();
  std::vector<EEventType> order;
  for (const auto& item : LoadEventShopDatas()) {
    if (!item->isActive || GetContext(item->eventType) == nullptr) continue;
    auto& list = _itemsByEventType[item->eventType];
    if (list.empty()) order.push_back(item->eventType);
    list.push_back(item);
  }
  for (const auto& [kind, items] : _itemsByEventType) {
    // The context cannot be null here, since items without one were filtered out above. An event
    // can have items and still get no tab when its context says it is not available.
    if (!items.empty() && GetContext(kind)->IsAvailable()) _availableTabs.push_back(kind);
  }
  std::set<EEventType> running;
  // Without a schedule manager the set stays empty and the tabs are ordered by enum number alone.
  if (auto* schedule = _eventScheduleManager) {
    for (const auto& row : schedule->GetActiveEventSchedules()) running.insert(row->eventType);
  }
  // Running events come first, then lower enum numbers. With kinds numbered 2, 5 and 9 where just
  // 9 is running, the tabs become 9, 2, 5.
  std::stable_sort(_availableTabs.begin(), _availableTabs.end(), [&running](EEventType a, EEventType b) {
    const bool aRuns = running.contains(a);
    const bool bRuns = running.contains(b);
    if (aRuns != bRuns) return aRuns;
    return static_cast<int32_t>(a) < static_cast<int32_t>(b);
  });
  // Must come last, because the dots are worked out from the finished tab list.
  UpdateEventShopRedDots();
}

void EventShopManager::UpdateEventShopRedDots() {
  RedDotManager* redDots = GetManager<RedDotManager>();
  if (redDots == nullptr) return;
  redDots->EnsureEventShopNodes();
  bool anyNew = false;
  // Goes through the contexts, not the available tabs, so that a tab which has dropped out gets
  // its dot switched off.
  for (const auto& [kind, context] : _contextByEventType) {
    const bool isNew = std::find(_availableTabs.begin(), _availableTabs.end(), kind) != _availableTabs.end() &&
                       context->IsTabNew();
    redDots->SetRedDotActive(GetEventShopTabNodeId(kind), isNew);
    anyNew = anyNew || isNew;
  }
  // The shop's own dot is lit while at least one available tab is new.
  redDots->SetRedDotActive(SHOP_NODE, anyNew);
}

bool EventShopManager::HasNewEventShopTabs() {
  for (EEventType kind : _availableTabs)
    if (IEventShopContext* context = GetContext(kind); context != nullptr && context->IsTabNew()) return true;
  return false;
}

// The reference points into the cache and stops being valid when BuildCaches or Cleanup clears it,
// so callers should not hold it across an event change.
const EventShopManager::ItemList& EventShopManager::GetItemsForTab(EEventType eventType) const {
  const auto it = _itemsByEventType.find(eventType);
  return it == _itemsByEventType.end() ? NO_SHOP_ITEMS : it->second;
}

bool EventShopManager::TryGetTabPresentation(EEventType eventType, EventShopTabPresentation& presentation) {
  IEventShopContext* context = GetContext(eventType);
  if (context == nullptr) {
    // The output is reset on failure, so a reused variable does not keep another tab's
    // presentation.
    presentation = EventShopTabPresentation();
    return false;
  }
  presentation = context->GetPresentation();
  return true;
}

int32_t EventShopManager::GetPurchasedCount(const EventShopDataSO* item) {
  if (item == nullptr) return 0;
  IEventShopContext* context = GetContext(item->eventType);
  return context == nullptr ? 0 : context->GetPurchasedCount(item);
}

// The limit is tested first, so it also holds for free and ad items; those then pass without a
// balance check. A limit below 1 means unlimited.
bool EventShopManager::CanPurchase(const EventShopDataSO* item) {
  if (item == nullptr) return false;
  if (item->purchaseLimit >= 1 && GetPurchasedCount(item) >= item->purchaseLimit) return false;
  if (item->isAd || item->isFree) return true;
  CurrencyManager* wallet = _currencyManager;
  // Outside Ark a wallet is required even for a cost of 0, while an Ark item with no cost passes
  // without one.
  if (item->eventType != EEventType::Ark) {
    if (wallet == nullptr) return false;
    return item->costAmount <= 0 || wallet->GetCurrency(item->costType) >= item->costAmount;
  }
  if (item->costAmount <= 0) return true;
  // Within Ark, ArkCurrency sits in the general wallet and other cost types are held by
  // ArkManager. Pay and Refund make the same split, so a change here has to be made there too.
  if (item->costType == ECurrencyType::ArkCurrency) {
    return wallet != nullptr && wallet->GetCurrency(ECurrencyType::ArkCurrency) >= item->costAmount;
  }
  ArkManager* ark = GetManager<ArkManager>();
  return ark != nullptr && ark->GetCurrency(item->costType) >= item->costAmount;
}

// The row writes its choice under this key and SettleSelection reads it back. Changing the format
// would orphan choices already stored.
std::string EventShopManager::SelectionKey(int32_t itemID) { return engine::Format(SELECTION_KEY_FORMAT, itemID); }

// Settles what a selection box will give. An explicit `selectedSkin` takes precedence and the
// store is then not read; either source goes through the same checks. No result means the purchase
// must stop, and the player has been shown a toast.
std::optional<ECurrencyType> EventShopManager::SettleSelection(const EventShopDataSO& item,
                                                              std::optional<ECurrencyType> selectedSkin) {
  const std::string key = SelectionKey(item.itemID);
  const bool fromStore = !selectedSkin.has_value();
  std::optional<ECurrencyType> choice = selectedSkin;
  if (fromStore && engine::Prefs::Default().HasKey(key)) {
    choice = engine::EnumTryParse<ECurrencyType>(engine::Prefs::Default().GetString(key));
  }
  // Rejects a value that matches no enumerator, such as an arbitrary number cast to the enum.
  bool valid = choice.has_value() && engine::EnumName(*choice).has_value();
  if (valid) {
    // Only an entry of the item's own box may be granted: the store is the player's to edit.
    const std::optional<std::vector<ECurrencyType>> entries = SelectionBoxEntries(item.rewardBoxId);
    valid = entries && std::find(entries->begin(), entries->end(), *choice) != entries->end();
    // A stored choice that is not in the box is erased so that the row asks again. An explicit one
    // that fails leaves the store untouched.
    if (!valid && fromStore) engine::Prefs::Default().DeleteKey(key);
  }
  if (!valid) {
    ToastManager::ShowToast(NO_SELECTION_TOAST, 0.1f);
    return std::nullopt;
  }
  return choice;
}

// Asked before payment, so the player is not charged, or made to watch an ad, for a reward that
// cannot be added. A currency item with an amount below 1, or a product type other than the two
// handled here, passes because PurchaseAsync has nothing to add for it.
bool EventShopManager::CanGrant(const EventShopDataSO& item) const {
  CurrencyManager* wallet = _currencyManager;
  if (item.productType == EProductType::SelectionBox) return wallet != nullptr;
  if (item.productType != EProductType::Currency || item.rewardAmount < 1) return true;
  if (item.eventType == EEventType::Ark && const_cast<EventShopManager*>(this)->GetManager<ArkManager>() == nullptr) {
    return false;
  }
  return wallet != nullptr && item.rewardCurrencyType != ECurrencyType::None &&
         engine::EnumName(item.rewardCurrencyType).has_value();
}

// Pay and Refund share this test, so a refund is given just for items that were charged. Ad items,
// free items and costs below 1 take no currency.
bool EventShopManager::IsPaidInCurrency(const EventShopDataSO& item) const {
  return !item.isAd && !item.isFree && item.costAmount >= 1;
}

// True also when nothing is due, so the caller can treat false as a failed payment.
bool EventShopManager::Pay(const EventShopDataSO& item) {
  if (!IsPaidInCurrency(item)) return true;
  CurrencyManager* wallet = _currencyManager;
  if (item.eventType == EEventType::Ark && item.costType != ECurrencyType::ArkCurrency) {
    ArkManager* ark = GetManager<ArkManager>();
    return ark != nullptr && ark->SpendCurrency(item.costType, item.costAmount);
  }
  return wallet != nullptr && wallet->SpendCurrency(item.costType, item.costAmount, true);
}

// Has to mirror Pay and return the amount to the same holder it came from. For an ad or free item
// it does nothing.
void EventShopManager::Refund(const EventShopDataSO& item) {
  if (!IsPaidInCurrency(item)) return;
  if (item.eventType == EEventType::Ark && item.costType != ECurrencyType::ArkCurrency) {
    if (ArkManager* ark = GetManager<ArkManager>()) ark->AddCurrency(item.costType, item.costAmount);
    return;
  }
  if (CurrencyManager* wallet = _currencyManager) wallet->ModifyCurrency(item.costType, item.costAmount);
}

// Gives true once the item has been granted and counted. The refusals come before payment, so they
// cost the player nothing; a grant that fails afterwards is refunded and not counted.
engine::Task<bool> EventShopManager::PurchaseAsync(std::shared_ptr<EventShopDataSO> item,
                                                   std::optional<ECurrencyType> selectedSkin) {
  if (item == nullptr || !CanPurchase(item.get())) co_return false;
  IEventShopContext* context = GetContext(item->eventType);
  // Tested before any currency moves, because a purchase that could not be recorded would not
  // count towards the item's limit.
  if (context == nullptr || !context->CanRecordPurchase()) co_return false;
  std::optional<ECurrencyType> choice;
  if (item->productType == EProductType::SelectionBox) {
    choice = SettleSelection(*item, selectedSkin);
    if (!choice) co_return false;
  }
  if (!CanGrant(*item)) co_return false;

  if (item->isAd) {
    // For item 12 of SkinPass the placement reads "EventShop_SkinPass_12".
    const std::string placement =
        engine::Format("EventShop_{0}_{1}", ShopEnumText(item->eventType), item->itemID);
    const bool watched = co_await ShowRewardedAdTask(placement);
    // The manager may have been destroyed while the ad ran, so this is tested before its members
    // are used again.
    if (!watched || IsDestroyed()) co_return false;
  } else if (!Pay(*item)) {
    co_return false;
  }

  GrantedRewards granted;
  CurrencyManager* wallet = _currencyManager;
  bool grantedAll = true;
  if (item->productType == EProductType::Currency && item->rewardAmount >= 1) {
    // A skin box lists what it gave; any other reward is listed as the item names it.
    if (wallet == nullptr) {
      grantedAll = false;
    } else if (CurrencyManager::IsSkinBoxType(item->rewardCurrencyType)) {
      grantedAll = RewardGrant::Grant(*wallet, item->rewardCurrencyType, item->rewardAmount, granted, false);
    } else {
      grantedAll = wallet->ModifyCurrency(item->rewardCurrencyType, item->rewardAmount, false, true);
      // A type not yet in the map starts at 0, and the sum stops at the type's limit instead of
      // overflowing.
      if (grantedAll) engine::AddSaturated(granted.currencies[item->rewardCurrencyType], item->rewardAmount);
    }
  } else if (item->productType == EProductType::SelectionBox) {
    // `choice` holds a value here, because the same product type returned early above when none
    // was settled. One unit is granted whatever `rewardAmount` says.
    grantedAll = wallet != nullptr && RewardGrant::Grant(*wallet, *choice, 1, granted);
  }
  if (!grantedAll) {
    Refund(*item);
    co_return false;
  }

  // The count goes up before the message and the log entry, so listeners that redraw read the new
  // count and "purchase_count" includes this purchase.
  context->IncrementPurchasedCount(item.get());
  DispatchEventShopUpdated(item->eventType);
  LogEventShopPurchase(*item, granted);
  // The popup is a courtesy: if nothing was listed, or the UI is not there, the purchase still
  // succeeds.
  if (!granted.currencies.empty()) {
    if (UIManager* ui = _uiManager.Get()) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>()) {
        popup->ShowAlreadyClaimedRewards(RewardMap(granted.currencies), granted.chips, granted.equipments,
                                         LocalizationManager::GetLocalizedText("reward_obtained"));
      }
    }
  }
  co_return true;
}

engine::Task<bool> EventShopManager::ShowRewardedAdTask(std::string placement) {
  return ShowRewardedAdAsync(std::move(placement), "[EventShopManager] ShowRewardedAd error: ");
}

void EventShopManager::LogEventShopPurchase(const EventShopDataSO& item, const GrantedRewards& granted) {
  AnalyticsEventParams event("event_shop_purchase");
  event.WithAirbridgeAction(ShopEnumText(item.eventType));
  event.WithAirbridgeLabel(std::to_string(item.itemID));
  event.WithParameter("event_type", ShopEnumText(item.eventType))
      .WithParameter("item_id", item.itemID)
      .WithParameter("item_name", item.itemName)
      .WithParameter("product_type", ShopEnumText(item.productType))
      .WithParameter("reward_currency_type", ShopEnumText(item.rewardCurrencyType))
      .WithParameter("reward_amount", item.rewardAmount)
      .WithParameter("cost_type", ShopEnumText(item.costType))
      .WithParameter("cost_amount", item.costAmount)
      .WithParameter("is_ad", item.isAd)
      .WithParameter("is_free", item.isFree)
      .WithParameter("shop_cycle_type", ShopEnumText(item.shopCycleType))
      .WithParameter("purchase_count", GetPurchasedCount(&item));
  if (!granted.currencies.empty()) {
    std::string rewards;
    // Joins the rewards into one field, so 100 Gold and 5 Gem give a text such as
    // "Gold:100,Gem:5".
    for (const auto& [type, amount] : granted.currencies) {
      if (!rewards.empty()) rewards += ",";
      rewards += engine::Format("{0}:{1}", ShopEnumText(type), amount);
    }
    event.WithParameter("actual_rewards", rewards);
  }
  event.SetSendToServer(false);
  AnalyticsEventLogger::LogEvent(event);
}

// The message carries just the event kind. Listeners have to read counts and tabs back from the
// manager, so its state must be up to date before this is called.
void EventShopManager::DispatchEventShopUpdated(EEventType eventType) {
  EventShopUpdatedEventData message;
  message.EventType = eventType;
  MessageBroker().PublishSafe(message);
}

// What a new day resets is left to each context; the item lists and tab order are not rebuilt
// here.
void EventShopManager::OnDailyReset() {
  for (const auto& [kind, context] : _contextByEventType) context->OnDailyReset();
}

void EventShopManager::OnSeasonChanged(EEventType eventType, int32_t newSeason) {
  // The context learns the new season first, so the rebuild that follows asks about availability
  // and "new" marks for that season.
  if (IEventShopContext* context = GetContext(eventType)) context->OnSeasonChanged(newSeason);
  OnEventActivationChanged(eventType, false);
}

// The flag is ignored because the rebuild asks the contexts afresh. Kinds without a shop return
// early, so they cause neither a table reload nor a message.
void EventShopManager::OnEventActivationChanged(EEventType eventType, bool /*isActive*/) {
  if (GetContext(eventType) == nullptr) return;
  BuildCaches();
  DispatchEventShopUpdated(eventType);
}

void EventShopManager::MarkEventShopTabSeen(EEventType eventType) {
  // The dots are worked out again after the mark, so the shop's own dot goes out together with
  // that of the last new tab.
  if (IEventShopContext* context = GetContext(eventType)) context->MarkTabSeen();
  UpdateEventShopRedDots();
}

// Whether the ended event keeps its tab depends on its context's IsAvailable, not on the
// schedule's active rows, which still hold the old row while this message is being sent.
void EventShopManager::HandleEventScheduleEnded(const EventScheduleEndedEventData& message) {
  if (message.Schedule != nullptr) OnEventActivationChanged(message.Schedule->eventType, false);
}

// The id is the shop node's id, a dot and the kind's name, so SkinPass ends in ".SkinPass".
std::string EventShopManager::GetEventShopTabNodeId(EEventType eventType) {
  return std::string(SHOP_NODE) + "." + ShopEnumText(eventType);
}

}  // namespace game
