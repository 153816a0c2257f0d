/*
 * Initialize runs at each opening: it finds the time manager, loads the icons, draws the Daily tab
 * and then registers the handlers that keep the page current. ChangeTab and a period change of the
 * shown tab go through RefreshShopItems, which destroys and rebuilds the rows, while a currency
 * change or a granted request only redraws the rows that exist. Row clicks come back through
 * callbacks to OnItemPurchaseRequested and OnAdItemRequested, which pass the item ID to the shop
 * manager. Cleanup and OnDestroy both go through Unsubscribe, which needs the broker and time
 * manager that Initialize stored.
 */
#include "game/meta/shops/ui/TimeLimitedShopUI.h"

#include <exception>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/TimeLimitedShopManager.h"
#include "game/server/time/TimeManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr int32_t kLimitedUnavailableToast = 11;

}  // namespace

void TimeLimitedShopUI::Awake() { BuildTabMaps(); }

void TimeLimitedShopUI::BuildTabMaps() {
  _tabButtons = {{EShopCycleType::Daily, _dailyTabButton},
                 {EShopCycleType::Weekly, _weeklyTabButton},
                 {EShopCycleType::Monthly, _monthlyTabButton}};
  _tabButtonTexts = {{EShopCycleType::Daily, _dailyTabButtonText},
                     {EShopCycleType::Weekly, _weeklyTabButtonText},
                     {EShopCycleType::Monthly, _monthlyTabButtonText}};
  for (const auto& [cycle, button] : _tabButtons) {
    engine::Button* b = button.Get();
    if (b == nullptr) continue;
    // BuildTabMaps can run more than once on the same buttons. Without dropping this page's
    // earlier listener, one click would play the sound and rebuild the rows twice.
    b->onClick.RemoveAll(this);
    // A plain copy, because before C++20 a lambda cannot capture a structured binding, and the
    // click comes long after the loop has ended.
    const EShopCycleType clicked = cycle;
    b->onClick.Add(this, [this, clicked] {
      AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
      ChangeTab(clicked);
    });
  }
}

// The click listeners capture a raw this, so they must be gone before the page is, in case a
// button outlives it.
void TimeLimitedShopUI::OnDestroy() {
  for (const auto& [cycle, button] : _tabButtons)
    if (engine::Button* b = button.Get()) b->onClick.RemoveAll(this);
  Unsubscribe();
}

void TimeLimitedShopUI::Initialize() {
  // A panel that hid itself at an earlier opening is set up again when the page is next shown.
  if (engine::GameObject* newbie = _newbiePackagePanel.Get()) newbie->SetActive(true);
  // The maps are empty only while BuildTabMaps has not run. A tab whose button is unassigned still
  // has an entry, so it passes this check and is skipped in the loops.
  if (_tabButtons.empty()) {
    RLog::LogError("[TimeLimitedShopUI] 탭 버튼이 초기화되지 않았습니다.");
    return;
  }
  // Set before ChangeTab, whose UpdateCountdown reads it; otherwise the first countdown would be
  // blank.
  _timeManager.Reset(FindManagerQuietly<TimeManager>());
  // Loaded before the rows are built, since each row draws from this map.
  LoadCurrencyIcons();
  if (FindManagerQuietly<TimeLimitedShopManager>() == nullptr) {
    RLog::LogError("[TimeLimitedShopUI] TimeLimitedShopManager를 찾을 수 없습니다.");
    return;
  }
  ChangeTab(EShopCycleType::Daily);
  // Drops the registrations of an earlier opening that was not followed by Cleanup, so that one
  // event does not reach the page twice.
  Unsubscribe();
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (_messageBroker != nullptr)
    _messageBroker->Subscribe<CurrencyChangedEventData>(this, &TimeLimitedShopUI::OnCurrencyChanged);
  // The three remaining-time events share one handler, while the three period changes have their
  // own, as each concerns a single tab.
  if (TimeManager* time = _timeManager.Get()) {
    time->RegisterHandlerOnTimeChanged(this, &TimeLimitedShopUI::OnTimeRemainChanged);
    time->RegisterHandlerOnWeekTimeChanged(this, &TimeLimitedShopUI::OnTimeRemainChanged);
    time->RegisterHandlerOnMonthTimeChanged(this, &TimeLimitedShopUI::OnTimeRemainChanged);
    time->RegisterHandlerOnDayChanged(this, &TimeLimitedShopUI::OnDayChanged);
    time->RegisterHandlerOnWeekChanged(this, &TimeLimitedShopUI::OnWeekChanged);
    time->RegisterHandlerOnMonthChanged(this, &TimeLimitedShopUI::OnMonthChanged);
  }
}

void TimeLimitedShopUI::Cleanup() {
  Unsubscribe();
  DestroyRows();
}

void TimeLimitedShopUI::Unsubscribe() {
  // The stored broker is used only while the installer still resolves to the same pointer. If it
  // was replaced or removed, the old pointer is just forgotten, not dereferenced.
  if (_messageBroker != nullptr && pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>() == _messageBroker)
    _messageBroker->Unsubscribe<CurrencyChangedEventData>(this);
  _messageBroker = nullptr;
  if (TimeManager* time = _timeManager.Get()) {
    // Each call removes one registration and returns false once none is left, so the loop also
    // clears duplicates.
    while (time->UnregisterHandlerOnTimeChanged(this, &TimeLimitedShopUI::OnTimeRemainChanged)) {}
    while (time->UnregisterHandlerOnWeekTimeChanged(this, &TimeLimitedShopUI::OnTimeRemainChanged)) {}
    while (time->UnregisterHandlerOnMonthTimeChanged(this, &TimeLimitedShopUI::OnTimeRemainChanged)) {}
    while (time->UnregisterHandlerOnDayChanged(this, &TimeLimitedShopUI::OnDayChanged)) {}
    while (time->UnregisterHandlerOnWeekChanged(this, &TimeLimitedShopUI::OnWeekChanged)) {}
    while (time->UnregisterHandlerOnMonthChanged(this, &TimeLimitedShopUI::OnMonthChanged)) {}
  }
}

void TimeLimitedShopUI::LoadCurrencyIcons() {
  // Emptied and refilled in place, because the rows hold a pointer to this map. A currency without
  // data, path or sprite simply gets no entry.
  _currencyIcons.clear();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return;
  // An exception ends the loading but keeps the icons found so far, and the page still opens.
  try {
    for (ECurrencyType type : engine::EnumValues<ECurrencyType>()) {
      auto data = wallet->GetCurrencyData(type);
      if (!data || data->iconPath.empty()) continue;
      if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) _currencyIcons[type] = sprite;
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[TimeLimitedShopUI] 재화 아이콘 로드 실패: ") + e.what());
  }
}

// ---- tabs and rows ----

void TimeLimitedShopUI::ChangeTab(EShopCycleType tab) {
  // Set first, because the tab colours, the row query and the countdown below all read it.
  _currentTab = tab;
  UpdateTabVisuals();
  if (FindManagerQuietly<TimeLimitedShopManager>() != nullptr) RefreshShopItems();
  UpdateCountdown();
}

void TimeLimitedShopUI::UpdateTabVisuals() {
  for (const auto& [cycle, button] : _tabButtons) {
    engine::Button* b = button.Get();
    if (b == nullptr) continue;
    // Only the alpha changes, so each state keeps its own tint. With Weekly shown, its button gets
    // 1 in all four states and the Daily and Monthly buttons get 0.
    const float alpha = cycle == _currentTab ? 1.0f : 0.0f;
    b->normalColor = b->normalColor.WithAlpha(alpha);
    b->highlightedColor = b->highlightedColor.WithAlpha(alpha);
    b->pressedColor = b->pressedColor.WithAlpha(alpha);
    b->selectedColor = b->selectedColor.WithAlpha(alpha);
  }
  for (const auto& [cycle, text] : _tabButtonTexts)
    if (engine::Text* t = text.Get()) t->SetColor(cycle == _currentTab ? engine::Color::White() : DIMMED_COLOR);
}

void TimeLimitedShopUI::RefreshShopItems() {
  CreateShopItems();
  UpdateAllItems();
}

void TimeLimitedShopUI::DestroyRows() {
  for (const auto& row : _shopItemUIs)
    if (TimeLimitedShopItemUI* item = row.Get()) engine::Object::Destroy(item->gameObject());
  _shopItemUIs.clear();
}

void TimeLimitedShopUI::CreateShopItems() {
  // The old rows go before the checks below, so a failure leaves an empty list and not the rows of
  // another tab.
  DestroyRows();
  TimeLimitedShopManager* shop = FindManagerQuietly<TimeLimitedShopManager>();
  if (shop == nullptr) {
    RLog::LogError("[TimeLimitedShopUI] TimeLimitedShopManager가 null입니다.");
    return;
  }
  if (!_itemPrefab) {
    RLog::LogError("[TimeLimitedShopUI] 아이템 템플릿이 없습니다. 화면 레이아웃의 연결을 확인하세요.");
    return;
  }
  if (!_contentParent) {
    RLog::LogError("[TimeLimitedShopUI] 콘텐츠 부모가 없습니다. 화면 레이아웃의 연결을 확인하세요.");
    return;
  }
  // The row callbacks hold this reference instead of a raw pointer, so a click that arrives after
  // the page is destroyed does nothing.
  engine::Ref<TimeLimitedShopUI> self(this);
  for (const TimeLimitedShopManager::Row& row : shop->GetActiveShopItems(_currentTab)) {
    engine::GameObject* go = engine::Object::Instantiate(*_itemPrefab, _contentParent.Get());
    auto* item = go != nullptr ? go->GetComponent<TimeLimitedShopItemUI>() : nullptr;
    if (item == nullptr) {
      RLog::LogError("[TimeLimitedShopUI] TimeLimitedShopItemUI 컴포넌트를 찾을 수 없습니다.");
      // An instance without the row component is removed again, so it does not stay in the list as
      // a dead entry, and the remaining items are still built.
      if (go != nullptr) engine::Object::Destroy(go);
      continue;
    }
    go->SetName(ROW_NAME_PREFIX + std::to_string(row->itemID));
    // The row receives the address of the page's icon map, so the map must stay where it is for as
    // long as the row may redraw.
    item->Initialize(
        row, &_currencyIcons,
        [self](int32_t itemID) {
          if (TimeLimitedShopUI* page = self.Get()) page->OnItemPurchaseRequested(itemID);
        },
        [self](int32_t itemID) {
          if (TimeLimitedShopUI* page = self.Get()) page->OnAdItemRequested(itemID);
        });
    _shopItemUIs.emplace_back(item);
  }
}

// Redraws the existing rows only. A change in which items are active needs RefreshShopItems.
void TimeLimitedShopUI::UpdateAllItems() {
  for (const auto& row : _shopItemUIs)
    if (TimeLimitedShopItemUI* item = row.Get()) item->UpdateUI();
}

// ---- the countdown and the period changes ----

void TimeLimitedShopUI::UpdateCountdown() {
  engine::Text* text = _countdownText.Get();
  if (text == nullptr) return;
  // Stays 0 without a time manager, which leaves the text empty.
  int32_t seconds = 0;
  if (TimeManager* time = _timeManager.Get()) {
    seconds = _currentTab == EShopCycleType::Weekly    ? time->WeekRemainTime()
              : _currentTab == EShopCycleType::Monthly ? time->MonthRemainTime()
                                                       : time->TodayRemainTime();
  }
  // The whole count goes in as seconds: 3725 is passed as TimeSpan(0, 0, 3725), not split into
  // hours and minutes first.
  text->SetText(seconds < 1 ? std::string() : TextUtility::FormatCountdown(engine::TimeSpan(0, 0, seconds)));
}

// The argument is ignored because it may belong to a period that is not shown; a weekly tick must
// not overwrite the daily countdown.
void TimeLimitedShopUI::OnTimeRemainChanged(int32_t) { UpdateCountdown(); }

// Hidden tabs need no work at their period change, as ChangeTab rebuilds the rows when they are
// next opened.
void TimeLimitedShopUI::OnDayChanged(engine::DateTime) {
  if (_currentTab == EShopCycleType::Daily) RefreshShopItems();
}

void TimeLimitedShopUI::OnWeekChanged(engine::DateTime) {
  if (_currentTab == EShopCycleType::Weekly) RefreshShopItems();
}

void TimeLimitedShopUI::OnMonthChanged(engine::DateTime) {
  if (_currentTab == EShopCycleType::Monthly) RefreshShopItems();
}

void TimeLimitedShopUI::OnCurrencyChanged(const CurrencyChangedEventData&) { UpdateAllItems(); }

// ---- requests ----

void TimeLimitedShopUI::OnItemPurchaseRequested(int32_t itemID) {
  TimeLimitedShopManager* shop = FindManagerQuietly<TimeLimitedShopManager>();
  if (shop == nullptr) return;
  engine::Ref<TimeLimitedShopUI> self(this);
  // The callback may run after the page has closed, hence the reference check before the redraw.
  shop->PurchaseItem(itemID, [self] {
    if (TimeLimitedShopUI* page = self.Get()) page->UpdateAllItems();
  });
}

void TimeLimitedShopUI::OnAdItemRequested(int32_t itemID) {
  TimeLimitedShopManager* shop = FindManagerQuietly<TimeLimitedShopManager>();
  if (shop == nullptr) return;
  const TimeLimitedShopManager::Row row = shop->GetShopItemData(itemID);
  if (!row || !row->isAd) return;
  // Checked before the ad starts, so that the player does not watch one for an item that cannot be
  // granted.
  if (!shop->CanPurchaseItem(itemID)) {
    ToastManager::ShowToast(kLimitedUnavailableToast);
    return;
  }
  IRewardedAdManager* ads = nullptr;
  if (!ServiceAccessor::TryGet<IRewardedAdManager>(ads) || ads == nullptr) return;
  engine::Ref<TimeLimitedShopUI> self(this);
  ads->ShowRewardedAd(
      AD_PLACEMENT,
      [self, itemID] {
        // Looked up again because the ad ends much later than the click. The grant depends only on
        // the shop manager and the copied itemID; if the page is gone, just the redraw is skipped.
        TimeLimitedShopManager* limited = FindManagerQuietly<TimeLimitedShopManager>();
        if (limited == nullptr) return;
        limited->OnAdWatchedForItem(itemID, [self] {
          if (TimeLimitedShopUI* page = self.Get()) page->UpdateAllItems();
        });
      },
      [] {});
}

}  // namespace game
