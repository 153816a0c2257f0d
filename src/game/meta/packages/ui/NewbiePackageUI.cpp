/*
 * Runs the newbie package popup, where tabs choose among the offered packages. OnCreate collects
 * the filled tab slots and wires the buttons; Opened finds the manager, builds the product list,
 * follows the manager's events, fits the tabs to the list and selects one. SelectTab then draws
 * the whole popup for that position, while later events redraw just the item and the button.
 * Closing and destroying both end the handlers and the countdown.
 */
#include "game/meta/packages/ui/NewbiePackageUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/ui/NewbiePackageShared.h"
#include "game/meta/packages/ui/NewbiePackageItem.h"
#include "game/meta/shops/IAPManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"

namespace game {

bool NewbiePackageUI::IsAllPackagesCompleted() {
  const NewbiePackageManager* manager = FindManagerQuietly<NewbiePackageManager>();
  // Without a manager the answer is false, so a missing manager does not pass for completed
  // packages.
  return manager != nullptr && manager->IsAllPackagesCompleted();
}

std::string NewbiePackageUI::FormatCountdownTime(engine::TimeSpan remaining) {
  // Negative spans count as zero and fractions of a second are cut, so 59.9 seconds shows as
  // 00:00:59.
  const int64_t seconds = remaining.Ticks() > 0 ? remaining.Ticks() / engine::TimeSpan::TicksPerSecond : 0;
  const int64_t days = seconds / 86400;
  const int64_t hours = (seconds / 3600) % 24;
  const int64_t minutes = (seconds / 60) % 60;
  // 3725 seconds gives "01:02:05"; 93784 seconds is a day or more and gives "1d 02:03:04".
  if (days < 1) return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds % 60);
  return engine::Format("{0}d {1:D2}:{2:D2}:{3:D2}", days, hours, minutes, seconds % 60);
}

void NewbiePackageUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
  // Empty slots are left out, so tab positions run without gaps: slots 0 and 2 become tabs 0 and
  // 1. The click wiring below relies on this when it uses each button unchecked. Buttons and
  // indicators are packed separately and match by position only if the same slots are filled in
  // both.
  for (size_t i = 0; i < _tabButtonSlots.size(); ++i) {
    if (_tabButtonSlots[i].Get() != nullptr) _tabButtons.push_back(_tabButtonSlots[i]);
    if (_tabIndicatorSlots[i].Get() != nullptr) _tabIndicators.push_back(_tabIndicatorSlots[i]);
  }
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.Add(this, [] {
      if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<NewbiePackageUI>();
      AudioUtils::PlayButtonClick(1.0f);
    });
  }
  for (size_t i = 0; i < _tabButtons.size(); ++i) {
    // Captured by value, so each tab keeps its own position after the loop has moved on.
    const int32_t position = static_cast<int32_t>(i);
    _tabButtons[i].Get()->onClick.Add(this, [this, position] {
      SelectTab(position);
      AudioUtils::PlayButtonClick(1.0f);
    });
  }
  if (engine::Button* action = _actionButton.Get()) action->onClick.Add(this, [this] { OnActionButtonClicked(); });
}

void NewbiePackageUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  NewbiePackageManager* manager = FindManagerQuietly<NewbiePackageManager>();
  // Stored before the list is built and the events are followed, since both read the manager
  // through this ref.
  _packageManager = engine::Ref<NewbiePackageManager>(manager);
  if (manager == nullptr) {
    RLog::LogError("[NewbiePackageUI] NewbiePackageManager를 찾을 수 없습니다");
    if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<NewbiePackageUI>();
    return;
  }
  if (FindManagerQuietly<ContentUnlockManager>() == nullptr)
    RLog::LogError("[NewbiePackageUI] ContentUnlockManager를 찾을 수 없습니다");
  RefreshProductIds();
  if (_productIds.empty()) {
    RLog::LogError("[NewbiePackageUI] 표시할 패키지 상품이 없습니다");
    if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<NewbiePackageUI>();
    return;
  }
  // No `first` check is given, so unlike the panel the popup stays open when the last package is
  // completed and just redraws.
  FollowManager(*manager, nullptr, [this] { UpdateActionButton(); });
  // The indicators drawn here still go by the former `_currentIndex`; SelectTab comes after and
  // puts them on the chosen tab.
  UpdateTabVisibility();
  SelectTab(GetFirstIncompleteTabIndex());
}

void NewbiePackageUI::RefreshProductIds() {
  _productIds.clear();
  const NewbiePackageManager* manager = _packageManager.Get();
  if (manager == nullptr) return;
  // Each offered package needs a tab, so three tabs allow three packages and seven still allow
  // five; a layout without tabs allows five.
  const size_t limit = _tabButtons.empty() ? MaxPackageCount : std::min<size_t>(_tabButtons.size(), MaxPackageCount);
  _productIds = OrderedUnlockedProductIds(*manager, limit);
}

void NewbiePackageUI::UpdateTabVisibility() {
  const size_t count = _productIds.size();
  // Tabs past the end of the list are hidden and their labels emptied, so a shorter list leaves
  // nothing behind from a longer one.
  for (size_t i = 0; i < _tabButtons.size(); ++i)
    if (engine::Button* tab = _tabButtons[i].Get()) tab->gameObject()->SetActive(i < count);
  for (size_t i = 0; i < _tabIndicators.size(); ++i)
    if (engine::GameObject* mark = _tabIndicators[i].Get())
      mark->SetActive(i < count && static_cast<int32_t>(i) == _currentIndex);
  for (size_t i = 0; i < _indicatorButtonTexts.size(); ++i)
    if (engine::Text* text = _indicatorButtonTexts[i].Get())
      text->SetText(i < count ? NewbiePositionText("package_newbie_name_{0}", static_cast<int32_t>(i + 1)) : std::string());
}

// Two passes put any unbought package ahead of a bought one with days left. With the first bought
// but unfinished and the second not bought, the result is 1, where the panel's rule would give 0.
// When all are completed, the last is chosen.
int32_t NewbiePackageUI::GetFirstIncompleteTabIndex() const {
  const NewbiePackageManager* manager = _packageManager.Get();
  if (manager == nullptr || _productIds.empty()) return 0;
  for (size_t i = 0; i < _productIds.size(); ++i)
    if (!manager->IsPurchased(_productIds[i])) return static_cast<int32_t>(i);
  for (size_t i = 0; i < _productIds.size(); ++i)
    if (!manager->IsAllDaysClaimed(_productIds[i])) return static_cast<int32_t>(i);
  return static_cast<int32_t>(_productIds.size()) - 1;
}

void NewbiePackageUI::SelectTab(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_productIds.size())) return;
  // Set before the draws at the end, which find their product through it.
  _currentIndex = index;
  const std::string name = NewbiePositionText("package_newbie_name_{0}", index + 1);
  if (engine::Text* title = _titleText.Get()) title->SetText(name);
  // The label list can be shorter than the product list, so its length is checked separately.
  if (static_cast<size_t>(index) < _indicatorButtonTexts.size())
    if (engine::Text* text = _indicatorButtonTexts[static_cast<size_t>(index)].Get()) text->SetText(name);
  if (engine::Text* desc = _descriptionText.Get())
    desc->SetText(NewbiePositionText("newbie_desc{0}", index + 1));
  ShowPackageArt(index);
  for (size_t i = 0; i < _tabIndicators.size(); ++i)
    if (engine::GameObject* mark = _tabIndicators[i].Get()) mark->SetActive(static_cast<int32_t>(i) == index);
  UpdatePackageDisplay();
  UpdateActionButton();
}

// Runs again when its own countdown ends, which moves the button on to its next state.
void NewbiePackageUI::UpdateActionButton() { DrawActionButton(*this, [this] { UpdateActionButton(); }); }

void NewbiePackageUI::OnActionButtonClicked() {
  // The broker lookup captures nothing, so it works even if the popup has been destroyed by the
  // time the store answers.
  PressNewbieAction(_packageManager.Get(), CurrentProductId(), "[NewbiePackageUI]", "iap_purchase_failed",
                    [] { return pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); });
  AudioUtils::PlayButtonClick(1.0f);
}

void NewbiePackageUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  // Ends the countdown and handlers at closing, without waiting for OnDestroy, so a closed popup
  // is not redrawn.
  StopFollowing();
}

void NewbiePackageUI::OnDestroy() {
  // Covers a popup destroyed without being closed; after Closed the handles are already zero.
  StopFollowing();
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
  for (const engine::Ref<engine::Button>& tab : _tabButtons)
    if (engine::Button* live = tab.Get()) live->onClick.RemoveAll(this);
  if (engine::Button* action = _actionButton.Get()) action->onClick.RemoveAll(this);
}

}  // namespace game
