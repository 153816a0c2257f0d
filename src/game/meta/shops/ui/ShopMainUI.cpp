/*
 * Drives a tabbed screen whose visible panel follows the shop manager's announcements. A click
 * passes through OnTabClicked, which checks it and asks the manager for the change; the
 * announcement comes back to HandleShopTabChanged, which sets the tab look and the panel. Opened
 * wires the buttons, the maps and the subscription and puts the screen on General; Closed takes
 * the wiring down and cleans up the pages. Since one instance serves many openings, Opened first
 * removes what an earlier one may have left.
 */
#include "game/meta/shops/ui/ShopMainUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/shops/ui/GeneralShopUI.h"
#include "game/meta/shops/ui/TimeLimitedShopUI.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

namespace {

constexpr float kShopTabToastSeconds = 0.1f;

// Null when there is no UI manager or the bar is not open; the cast passes a null through, so
// callers need a single check.
BottomTabHUD* OpenBottomTabs() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  return ui != nullptr ? dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>()) : nullptr;
}

}  // namespace

void ShopMainUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isDestroyOnHide = false;
}

void ShopMainUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _shopManager = FindManagerQuietly<ShopManager>();

  if (engine::Button* eventTab = _eventTabButton.Get()) {
    auto* badge = RedDotComponent::OwnOrFitted(*eventTab->gameObject());
    badge->SetNodeID(EVENT_TAB_RED_DOT);
    badge->RegisterToManager();
    _eventTabRedDot.Reset(badge);
  }

  // Removing before adding keeps a single subscription even if the screen is opened again without
  // a close between.
  UnsubscribeShopManager();
  if (_shopManager != nullptr) _shopManager->OnShopTabChanged.Add(this, &ShopMainUI::HandleShopTabChanged);

  if (BottomTabHUD* tabs = OpenBottomTabs()) tabs->OnPopupOpened(this, EBottomTabType::Shop);

  _tabButtons = {{EShopTabType::General, _generalTabButton},
                 {EShopTabType::TimeLimited, _timeLimitedTabButton},
                 {EShopTabType::Event, _eventTabButton}};
  _tabIndicators = {{EShopTabType::General, _generalIndicator},
                    {EShopTabType::TimeLimited, _timeLimitedIndicator},
                    {EShopTabType::Event, _eventIndicator}};
  // Panels are entered one by one and only when present, so the map has to be emptied first; the
  // two maps above are assigned whole.
  _tabPanels.clear();
  if (GeneralShopUI* general = _generalShopPanel.Get()) _tabPanels[EShopTabType::General] = general->gameObject();
  if (TimeLimitedShopUI* limited = _timeLimitedShopPanel.Get()) _tabPanels[EShopTabType::TimeLimited] = limited->gameObject();
  if (_eventShopPanel) _tabPanels[EShopTabType::Event] = _eventShopPanel;

  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::Gem, ECurrencyType::RareGachaKey, ECurrencyType::EpicGachaKey},
                    FindManagerQuietly<CurrencyManager>(), false);
    bar->Refresh();
  }

  // Without this, a repeated opening would stack handlers and one click would run OnTabClicked
  // twice.
  RemoveButtonHandlers();
  for (const auto& [tab, button] : _tabButtons) {
    if (engine::Button* b = button.Get()) {
      // A copy of the key, so the handler keeps its own tab value after the loop has ended.
      const EShopTabType clicked = tab;
      b->onClick.Add(this, [this, clicked] { OnTabClicked(clicked); });
    }
  }
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.Add(this, [] {
      if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<ShopMainUI>();
    });
  }

  for (const auto& [tab, panel] : _tabPanels)
    if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  // General is made active before its page is initialised, after the loop above has hidden the
  // panels.
  if (GeneralShopUI* general = _generalShopPanel.Get()) {
    general->gameObject()->SetActive(true);
    general->Initialize();
  }
  if (TimeLimitedShopUI* limited = _timeLimitedShopPanel.Get()) {
    // A failing time-limited panel leaves the rest of the shop working.
    try {
      limited->Initialize();
    } catch (...) {
      RLog::LogError("[ShopMainUI] 기간상점 패널 초기화 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }

  // Look, panel and _currentActiveTab are set directly here, so the screen stands on General even
  // when no manager is there to announce the change.
  ApplyTabLook(EShopTabType::General);
  if (_shopManager != nullptr) _shopManager->ChangeShopTab(EShopTabType::General);
  _currentActiveTab = EShopTabType::General;
}

// Subscription and button handlers go first, so no tab change or click reaches the pages once they
// are being cleaned up. The base class is closed last.
void ShopMainUI::Closed(const UIParams& param) {
  UnsubscribeShopManager();
  RemoveButtonHandlers();
  if (GeneralShopUI* general = _generalShopPanel.Get()) general->Cleanup();
  if (TimeLimitedShopUI* limited = _timeLimitedShopPanel.Get()) limited->Cleanup();
  if (BottomTabHUD* tabs = OpenBottomTabs()) tabs->OnPopupClosed(this);
  UIBase::Closed(param);
}

// Covers a screen that is destroyed without having been closed.
void ShopMainUI::OnDestroy() { UnsubscribeShopManager(); }

// Looks the manager up afresh instead of using _shopManager, which could point at one that no
// longer exists; with no manager there is nothing to remove.
void ShopMainUI::UnsubscribeShopManager() {
  if (ShopManager* shop = FindManagerQuietly<ShopManager>()) shop->OnShopTabChanged.RemoveAll(this);
}

// Goes through the button fields and not _tabButtons, so it also reaches the close button and
// works before the map is first filled.
void ShopMainUI::RemoveButtonHandlers() {
  for (engine::Button* button : {_generalTabButton.Get(), _timeLimitedTabButton.Get(), _eventTabButton.Get(), _closeButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

// A missing event manager counts as having no tabs.
bool ShopMainUI::HasEventShopTab() {
  EventShopManager* events = FindManagerQuietly<EventShopManager>();
  return events != nullptr && !events->GetAvailableTabs().empty();
}

// The click sound plays before the checks, so a refused tab is heard too. The lock is tested
// before the event list: a locked Event tab gives the locked message even when no event has a tab.
// Nothing on the screen changes here; passing both checks only sends the request.
void ShopMainUI::OnTabClicked(EShopTabType tab) {
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  _shopManager = FindManagerQuietly<ShopManager>();
  if (_shopManager == nullptr) {
    RLog::LogError("[ShopMainUI] ShopManager가 null입니다.");
    return;
  }
  if (!_shopManager->IsShopTabUnlocked(tab)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("shop_tab_locked"), kShopTabToastSeconds);
    return;
  }
  if (tab == EShopTabType::Event && !HasEventShopTab()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("shop_exchage_unlock"), kShopTabToastSeconds);
    return;
  }
  _shopManager->ChangeShopTab(tab);
}

void ShopMainUI::HandleShopTabChanged(EShopTabType tab) {
  ApplyTabLook(tab);
  ShowPanel(tab);
}

// With TimeLimited given, its indicator alone is active and its button turns white, while the
// other two buttons get the 0.7 grey.
void ShopMainUI::ApplyTabLook(EShopTabType tab) {
  for (const auto& [type, indicator] : _tabIndicators)
    if (engine::GameObject* go = indicator.Get()) go->SetActive(type == tab);
  for (const auto& [type, button] : _tabButtons)
    if (engine::Button* b = button.Get()) b->normalColor = type == tab ? TAB_SELECTED_COLOR : TAB_NORMAL_COLOR;
}

// Hides the panels before showing one, so two are never left active together. A tab without a
// panel in the map leaves them all hidden but is still recorded as the current one.
void ShopMainUI::ShowPanel(EShopTabType tab) {
  for (const auto& [type, panel] : _tabPanels)
    if (engine::GameObject* go = panel.Get()) go->SetActive(false);
  if (auto it = _tabPanels.find(tab); it != _tabPanels.end())
    if (engine::GameObject* go = it->second.Get()) go->SetActive(true);
  _currentActiveTab = tab;
}

}  // namespace game
