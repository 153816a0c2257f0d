/*
 * Shows the exchange shop of one event and keeps its rows in step with the shop manager. Opening
 * settles the event type first; the rows, the title and the currency bar are then built from that
 * stored type. A buy tap passes through OnBuyClicked into an asynchronous purchase, and a
 * successful one ends in the same rebuild that a shop update message triggers. The shop and
 * schedule managers may be absent, so both pointers are checked before use.
 */
#include "game/events/shop/EventShopPopup.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/EventMessages.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopItemUI.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"
#include "game/ui/widgets/ListRows.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

// Compares with < instead of subtracting, so extreme values cannot overflow. The id decides only
// between equal orders: order 2, id 9 comes before order 3, id 1, but after order 2, id 4. Both
// Data pointers must be non-null.
int32_t EventShopPopup::EventShopItemDescriptor::Compare(const EventShopItemDescriptor& a, const EventShopItemDescriptor& b) {
  if (a.Data->order != b.Data->order) return a.Data->order < b.Data->order ? -1 : 1;
  if (a.Data->itemID != b.Data->itemID) return a.Data->itemID < b.Data->itemID ? -1 : 1;
  return 0;
}

std::vector<ECurrencyType> EventShopPopup::TopCurrencyTypes(EEventType eventType) {
  switch (eventType) {
    case EEventType::WastelandRevival:
      return {ECurrencyType::Gem, ECurrencyType::WasteLandCurrency_Water, ECurrencyType::WasteLandCurrency_GoldFruit};
    case EEventType::SkinPass: return {ECurrencyType::SkinPassCurrency};
    case EEventType::LuckyRoll: return {ECurrencyType::LuckyRollReward};
    case EEventType::PunchKing: return {ECurrencyType::PunchKingCurrency};
    case EEventType::LuckyRoll2: return {ECurrencyType::LuckyRoll2Reward};
    case EEventType::LuckyMinion: return {ECurrencyType::LuckyMinionReward};
    case EEventType::LuckyCapsule: return {ECurrencyType::LuckyCapsuleReward};
    case EEventType::BurgerPyramid: return {ECurrencyType::BurgerPyramidReward};
    default: return {};
  }
}

// Fills only pointers that are still null, so the second call from Opened can pick up a manager
// that was absent at creation.
void EventShopPopup::LookUpManagers() {
  if (_shopManager == nullptr) _shopManager = FindManagerQuietly<EventShopManager>();
  if (_scheduleManager == nullptr) _scheduleManager = FindManagerQuietly<EventScheduleManager>();
}

void EventShopPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  LookUpManagers();
  // Both buttons are optional and share one handler. Removing this popup's handlers before adding
  // one keeps it to a single close call per tap.
  for (const auto* button : {&_closeButton, &_backgroundCloseButton}) {
    if (!*button) continue;
    (*button)->onClick.RemoveAll(this);
    (*button)->onClick.Add(this, [this] { OnCloseClicked(); });
  }
}

void EventShopPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  LookUpManagers();
  // A non-null broker means the subscription already stands, so opening twice without a close does
  // not subscribe twice.
  if (_subscribedBroker == nullptr) {
    _subscribedBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
    if (_subscribedBroker != nullptr)
      _subscribedBroker->Subscribe<EventShopUpdatedEventData>(this, &EventShopPopup::OnEventShopUpdated);
  }
  // Must come before the two calls below, as both read the stored type.
  _currentEventType = ResolveEventType(param);
  BuildForCurrentEvent();
  SetTopCurrencyBox();
}

void EventShopPopup::Closed(const UIParams& param) {
  // The stored pointer is used only while the installer still hands out the same broker; one
  // removed or replaced since opening is not called.
  if (_subscribedBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _subscribedBroker)
    _subscribedBroker->Unsubscribe<EventShopUpdatedEventData>(this);
  _subscribedBroker = nullptr;
  UIBase::Closed(param);
  ClearItems();
}

void EventShopPopup::OnDestroy() {
  for (const auto* button : {&_closeButton, &_backgroundCloseButton})
    if (*button) (*button)->onClick.Clear();
  // Covers destruction without a preceding close. After Closed the pointer is null and this step
  // is skipped.
  if (_subscribedBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _subscribedBroker)
    _subscribedBroker->Unsubscribe<EventShopUpdatedEventData>(this);
  _subscribedBroker = nullptr;
  ClearItems();
}

// The pointer form of any_cast yields null for another type instead of throwing, so unrelated
// arguments are passed over and the first EEventType wins at whatever position it stands.
EEventType EventShopPopup::ResolveEventType(const UIParams& param) const {
  for (const std::any& argument : param)
    if (const EEventType* kind = std::any_cast<EEventType>(&argument)) return *kind;
  if (_scheduleManager != nullptr) {
    for (const auto& schedule : _scheduleManager->GetActiveEventSchedules())
      if (schedule != nullptr) return schedule->eventType;
  }
  return _fallbackEventType;
}

void EventShopPopup::ClearItems() { ClearListRows(_itemInstances, _contentRoot.Get()); }

void EventShopPopup::BuildForCurrentEvent() {
  // Returning before ClearItems leaves the present rows standing when there is no manager.
  if (_shopManager == nullptr) return;
  ClearItems();
  EventShopTabPresentation presentation;
  const bool hasTitle = _shopManager->TryGetTabPresentation(_currentEventType, presentation) &&
                        !presentation.TabDisplayName().empty();
  // Without a title of its own the event's enum name.
  if (_titleText) _titleText->SetText(hasTitle ? presentation.TabDisplayName() : engine::EnumToString(_currentEventType));
  EventShopManager* shop = _shopManager;
  std::vector<EventShopItemDescriptor> descriptors;
  // Null items are dropped here because Compare dereferences Data.
  for (const auto& item : shop->GetItemsForTab(_currentEventType))
    if (item != nullptr) descriptors.emplace_back(item, shop->GetPurchasedCount(item.get()), item->purchaseLimit);
  // The sort needs a strict "less than", hence < 0. Items equal in order and id keep the sequence
  // the manager gave them.
  std::stable_sort(descriptors.begin(), descriptors.end(), [](const auto& a, const auto& b) {
    return EventShopItemDescriptor::Compare(a, b) < 0;
  });
  const auto rowTemplate = _itemPrefab.empty() ? nullptr : engine::Templates::Find(_itemPrefab);
  for (const EventShopItemDescriptor& descriptor : descriptors) {
    // Without a template or content root the list stays empty, yet the title is already set and
    // the scroll position is still reset below.
    if (rowTemplate == nullptr || !_contentRoot) break;
    if (EventShopItemUI* row = EventShopItemUI::CreateRow(
            *rowTemplate, _contentRoot.Get(), descriptor.Data, descriptor.Purchased, descriptor.Limit, *shop,
            [this](std::shared_ptr<EventShopDataSO> data) { OnBuyClicked(std::move(data)); }))
      _itemInstances.emplace_back(row);
  }
  if (_scroll) _scroll->SetVerticalNormalizedPosition(1.0f);
}

void EventShopPopup::SetTopCurrencyBox() {
  if (!_topCurrencyBox) return;
  const std::vector<ECurrencyType> types = TopCurrencyTypes(_currentEventType);
  if (types.empty()) return;
  _topCurrencyBox->Initialize(types, FindManagerQuietly<CurrencyManager>(), false);
}

void EventShopPopup::OnEventShopUpdated(const EventShopUpdatedEventData& message) {
  if (message.EventType != _currentEventType) return;
  BuildForCurrentEvent();
  SetTopCurrencyBox();
}

void EventShopPopup::OnBuyClicked(std::shared_ptr<EventShopDataSO> item) {
  if (item == nullptr || _shopManager == nullptr) return;
  BuyAsync(std::move(item)).Forget();
}

engine::Task<> EventShopPopup::BuyAsync(std::shared_ptr<EventShopDataSO> item) {
  EventShopManager* shop = _shopManager;
  const bool bought = co_await shop->PurchaseAsync(std::move(item), std::nullopt);
  // The popup may be destroyed while the purchase is awaited, so this is tested before the rebuild
  // touches its elements.
  if (!bought || IsDestroyed()) co_return;
  BuildForCurrentEvent();
  SetTopCurrencyBox();
}

void EventShopPopup::OnCloseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
