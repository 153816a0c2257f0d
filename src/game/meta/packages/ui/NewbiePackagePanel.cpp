/*
 * Shows newbie packages one at a time inside a host screen. Each enable runs SetUp, which finds
 * the manager, follows its events, rebuilds the product list and shows the starting package;
 * ShowPackage then draws the texts, art, item and button for that position. Disabling ends the
 * event handlers and the countdown, so the next enable starts afresh. The drawing, following and
 * purchase steps are the shared ones, and this class adds the choice of package and the hiding.
 */
#include "game/meta/packages/ui/NewbiePackagePanel.h"

#include <algorithm>
#include <optional>

#include "engine/util/Format.h"
#include "engine/util/TimeSpan.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/packages/ui/NewbiePackageShared.h"
#include "game/meta/packages/ui/NewbiePackageItem.h"
#include "game/meta/packages/ui/NewbiePackageUI.h"
#include "game/meta/shops/IAPManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void NewbiePackagePanel::Awake() {
  // Registered under `this` as the key, which is what lets OnDestroy take it off with
  // RemoveAll(this).
  if (engine::Button* action = _actionButton.Get()) action->onClick.Add(this, [this] { OnActionButtonClicked(); });
}

void NewbiePackagePanel::OnEnable() { SetUp(); }

void NewbiePackagePanel::SetUp() {
  // A broker found once is kept; a null result is looked up again at the next enable.
  if (_messageBroker == nullptr) _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  NewbiePackageManager* manager = FindManagerQuietly<NewbiePackageManager>();
  // Must be set before FollowManager and RefreshProductIds, which both work through this ref
  // rather than the local pointer.
  _packageManager = engine::Ref<NewbiePackageManager>(manager);
  // Only the first missing service is reported; the time and unlock services are read through the
  // package manager and the store is looked up again on a press, so only a missing manager stops
  // here: with nothing to offer the panel hides itself.
  if (manager == nullptr) {
    RLog::LogError("[NewbiePackagePanel] NewbiePackageManager를 찾을 수 없습니다");
    HidePanel();
    return;
  }
  if (FindManagerQuietly<ServerTimeManager>() == nullptr) {
    RLog::LogError("[NewbiePackagePanel] ServerTimeManager를 찾을 수 없습니다");
  } else if (FindManagerQuietly<IAPManager>() == nullptr) {
    RLog::LogError("[NewbiePackagePanel] IapManager를 찾을 수 없습니다");
  } else if (FindManagerQuietly<ContentUnlockManager>() == nullptr) {
    RLog::LogError("[NewbiePackagePanel] ContentUnlockManager를 찾을 수 없습니다");
  }
  // Once every package is completed an event hides the panel instead of redrawing it.
  FollowManager(
      *manager,
      [this] {
        const NewbiePackageManager* live = _packageManager.Get();
        // A manager that is gone does not hide the panel: the event goes on to the draw steps,
        // which check the manager themselves.
        if (live == nullptr || !live->IsAllPackagesCompleted()) return true;
        HidePanel();
        return false;
      },
      [this] { UpdateActionButton(); });
  if (manager->IsAllPackagesCompleted()) {
    HidePanel();
    return;
  }
  RefreshProductIds();
  if (_productIds.empty()) {
    HidePanel();
    return;
  }
  ShowPackage(GetStartingPackageIndex());
}

void NewbiePackagePanel::RefreshProductIds() {
  _productIds.clear();
  if (const NewbiePackageManager* manager = _packageManager.Get())
    _productIds = OrderedUnlockedProductIds(*manager, static_cast<size_t>(MaxPackageCount));
}

// Takes the first package with anything left to do, bought or not. With the first completed, the
// second bought but still holding an unclaimed day and the third not bought, the result is 1.
int32_t NewbiePackagePanel::GetStartingPackageIndex() const {
  const NewbiePackageManager* manager = _packageManager.Get();
  if (manager == nullptr || _productIds.empty()) return 0;
  for (size_t i = 0; i < _productIds.size(); ++i)
    if (!manager->IsPurchased(_productIds[i]) || !manager->IsAllDaysClaimed(_productIds[i]))
      return static_cast<int32_t>(i);
  return static_cast<int32_t>(_productIds.size()) - 1;
}

// An index outside the list leaves the shown package as it is. `_currentIndex` has to change
// before the item and button are drawn, because both find their product through it. Text keys
// count from 1, so index 0 reads "package_newbie_name_1".
void NewbiePackagePanel::ShowPackage(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(_productIds.size())) return;
  _currentIndex = index;
  if (engine::Text* title = _titleText.Get())
    title->SetText(NewbiePositionText("package_newbie_name_{0}", index + 1));
  if (engine::Text* desc = _descriptionText.Get()) desc->SetText(NewbiePositionText("newbie_desc{0}", index + 1));
  ShowPackageArt(index);
  UpdatePackageDisplay();
  UpdateActionButton();
}

void NewbiePackagePanel::UpdateActionButton() {
  // Passes itself as the redraw, so the end of one countdown draws the next state, which may start
  // another countdown.
  DrawActionButton(*this, [this] { UpdateActionButton(); });
}

void NewbiePackagePanel::OnActionButtonClicked() {
  // The store may answer after the panel is gone, so the callback holds a ref instead of `this`
  // and resolves the broker afresh when the panel no longer lives.
  engine::Ref<NewbiePackagePanel> self(this);
  PressNewbieAction(_packageManager.Get(), CurrentProductId(), "[NewbiePackagePanel]", "purchase_failed", [self] {
    NewbiePackagePanel* live = self.Get();
    pellum::IMessageBrokerService* broker = live != nullptr ? live->_messageBroker : nullptr;
    return broker != nullptr ? broker : pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  });
  AudioUtils::PlayButtonClick(1.0f);
}

void NewbiePackagePanel::HidePanel() {
  engine::GameObject* root = _panel.Get();
  // Without a separate root element the panel switches off its own object.
  if (root == nullptr) root = gameObject();
  root->SetActive(false);
}

void NewbiePackagePanel::OnDisable() { StopFollowing(); }

void NewbiePackagePanel::OnDestroy() {
  // Can follow OnDisable without removing a handler twice, as the first pass zeroes both handles.
  StopFollowing();
  if (engine::Button* action = _actionButton.Get()) action->onClick.RemoveAll(this);
}

}  // namespace game
