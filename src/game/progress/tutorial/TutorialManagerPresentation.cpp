// TutorialManager: the texts, the navigation overlay, the blocker, the lobby reset and the
// polling waits for the screens the lobby blocks point into. Every wait runs on unscaled time.

#include <exception>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/cards/ui/unlock/CardUnlockPopupUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ui/ChipDetailPopup.h"
#include "game/meta/upgrades/ui/UnitUpgradeDetailPopupUI.h"
#include "game/meta/upgrades/ui/UnitUpgradeUI.h"
#include "game/progress/tutorial/TutorialBlockerUI.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/progress/tutorial/TutorialNavigationUI.h"
#include "game/progress/tutorial/TutorialTextUI.h"
#include "game/save/PlayerDataManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/BottomTabHUD.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// Puts the tutorial on screen and tells the step code when to go on. Texts are loaded once into a
// map by id and shown in a text box that waits for touches. The navigation overlay and the blocker
// are created on first need and then reused through handles that can turn null, so the code checks
// them before use. The screen waits poll UIManager, some with a time limit and some until the
// screen changes. Showing a target and waiting for its completion are separate calls, made in that
// order.
void RegisterTutorialDataLoader() { TutorialDataSO::RegisterAssetLoader(); }

}  // namespace

// Null until the box has been created and again once it is destroyed, so the result should be
// checked and not kept across a wait.
TutorialTextUI* TutorialManager::TextUI() const { return _textUI.Get(); }
TutorialNavigationUI* TutorialManager::NavigationUI() const { return _navigationUI.Get(); }

// ------------------------------------------------------------------ texts

engine::Task<> TutorialManager::LoadTutorialDataAsync() {
  auto pin = PinForCoroutine();
  auto* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("[TutorialManager] ResourceManager를 찾을 수 없어 튜토리얼 데이터 로드 실패");
    co_return;
  }
  std::string failure;
  try {
    // Has to come before LoadAllAsync, which needs the loader to read TutorialDataSO assets.
    RegisterTutorialDataLoader();
    engine::Task<std::vector<std::shared_ptr<const TutorialDataSO>>> read =
        resources->LoadAllAsync<TutorialDataSO>(TUTORIAL_DATA_FOLDER);
    std::vector<std::shared_ptr<const TutorialDataSO>> loaded = co_await read;
    for (const std::shared_ptr<const TutorialDataSO>& asset : loaded) {
      // Ids start at 1; null assets and ids of 0 or below are skipped. If two assets share an id,
      // the later one in the list replaces the earlier.
      if (!asset || asset->tutorialID <= 0) continue;
      // Only the TutorialData part is copied into the map, so the entries do not depend on the
      // loaded assets staying alive.
      _tutorialData[asset->tutorialID] = static_cast<const TutorialData&>(*asset);
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) RLog::LogError("[TutorialManager] 튜토리얼 데이터 로드 실패: " + failure);
}

engine::Task<> TutorialManager::CreateTextUIAsync() {
  auto pin = PinForCoroutine();
  auto* ui = FindManagerQuietly<UIManager>();
  // Leaves _textUI unset without an error; ShowSequentialTutorialTextsAsync notices that and
  // reports it.
  if (ui == nullptr) co_return;
  engine::Task<engine::Ref<TutorialTextUI>> open = ui->ShowAsync<TutorialTextUI>();
  _textUI = co_await open;
}

engine::Task<> TutorialManager::ShowTutorialTextAsync(int32_t tutorialID) {
  engine::Task<> sequence = ShowSequentialTutorialTextsAsync({tutorialID});
  co_await sequence;
}

// Takes the ids by value, so the list lives in the coroutine frame and outlasts the caller's
// temporary. An empty list only makes sure that the box exists.
engine::Task<> TutorialManager::ShowSequentialTutorialTextsAsync(std::vector<int32_t> tutorialIDs) {
  auto pin = PinForCoroutine();
  if (!_textUI) {
    engine::Task<> create = CreateTextUIAsync();
    co_await create;
  }
  if (tutorialIDs.empty()) co_return;
  std::string failure;
  try {
    if (!_textUI) throw std::runtime_error("TutorialTextUI not available");
    engine::CancellationToken token = _cts ? _cts->Token() : engine::CancellationToken{};
    // The first id with a text opens the box; the later ones change it in place. An id without a
    // text is passed over, also as the first.
    bool shown = false;
    for (int32_t id : tutorialIDs) {
      auto found = _tutorialData.find(id);
      if (found == _tutorialData.end()) continue;
      TutorialTextUI* box = _textUI.Get();
      if (box == nullptr) throw std::runtime_error("TutorialTextUI was destroyed");
      // Set before the show or change, because the callback may run while the show is still
      // awaited. Set afterwards, it would overwrite that touch and the loop below would wait for
      // another one.
      _isWaitingForInput = true;
      auto clearWait = [this] {
        if (_isWaitingForInput) _isWaitingForInput = false;
      };
      // A box hidden since the last text has to be shown again; changing its text in place would
      // leave it out of sight.
      if (!shown || !box->IsVisible()) {
        engine::Task<bool> show = box->ShowTextWithTouchCallbackAsync(found->second.tutorialText, clearWait, {});
        const bool accepted = co_await show;
        // A show that landed during a fade was dropped: its wait ends rather than hang.
        if (!accepted) _isWaitingForInput = false;
        shown = true;
      } else {
        box->ChangeText(found->second.tutorialText, clearWait);
      }
      // Set after the show or change: the event the box sends at the end of its next show
      // carries this id.
      if (TutorialTextUI* current = _textUI.Get()) current->currentTextID = found->second.tutorialID;
      while (_isWaitingForInput) co_await engine::NextFrame(token);
    }
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    RLog::LogError("[TutorialManager] 튜토리얼 텍스트 표시 실패: " + failure);
    // A failure may strike in the middle of a wait, so the flag is cleared to leave no text marked
    // as waiting.
    _isWaitingForInput = false;
  }
  // Runs after success and failure alike. The handle is read again because the box may have gone
  // during the waits.
  if (TutorialTextUI* box = _textUI.Get()) box->HideText();
}

// ------------------------------------------------------------------ navigation overlay

engine::Task<> TutorialManager::PreWarmNavigationUIAsync() {
  auto pin = PinForCoroutine();
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  std::string failure;
  try {
    engine::Task<engine::Ref<TutorialNavigationUI>> open = ui->ShowAsync<TutorialNavigationUI>();
    _navigationUI = co_await open;
    // The overlay is opened only to have it ready, so it is hidden at once, before a target is
    // set.
    if (TutorialNavigationUI* navigation = _navigationUI.Get()) navigation->HideNavigation();
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (!failure.empty()) {
    RLog::LogError("[TutorialManager] 네비게이션 UI 초기화 실패: " + failure);
    // With the handle empty, CreateNavigationUIAsync tries again at the first target; a handle
    // left set would make it return early.
    _navigationUI.Reset();
  }
}

engine::Task<> TutorialManager::CreateNavigationUIAsync() {
  auto pin = PinForCoroutine();
  if (_navigationUI) co_return;
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  engine::Task<engine::Ref<TutorialNavigationUI>> open = ui->ShowAsync<TutorialNavigationUI>();
  _navigationUI = co_await open;
  // A new overlay gets 500 ms to settle. One that was pre-warmed returns above and skips this
  // delay.
  if (_navigationUI) co_await engine::Delay(500, engine::DelayType::Unscaled);
}

engine::Task<> TutorialManager::ShowNavigationAsync(ETutorialTarget target) {
  auto pin = PinForCoroutine();
  if (!_navigationUI) {
    engine::Task<> create = CreateNavigationUIAsync();
    co_await create;
  }
  TutorialNavigationUI* navigation = _navigationUI.Get();
  if (navigation == nullptr) {
    // Logged but not thrown, so the calling step carries on and the lobby blocks do not restart
    // because of it.
    RLog::LogError("[TutorialManager] 네비게이션 UI가 null");
    co_return;
  }
  // The next completion event for this target runs its block row (once).
  ArmNavigationRow(target);
  // The handle can be valid while the overlay is closed, so it is opened again before it is
  // pointed at a target.
  if (auto* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<TutorialNavigationUI>() == nullptr)
    ui->Show<TutorialNavigationUI>();
  engine::Task<> show = navigation->ShowNavigationAsync(target);
  co_await show;
}

engine::Task<> TutorialManager::WaitForNavigationCompleteAsync() {
  auto pin = PinForCoroutine();
  TutorialNavigationUI* navigation = _navigationUI.Get();
  // With no overlay there is nothing to wait for: the method returns at once and leaves the
  // blocker as it is.
  if (navigation == nullptr) co_return;
  engine::Task<> wait = navigation->WaitForCompleteAsync();
  co_await wait;
  HideTutorialBlocker();
}

// ------------------------------------------------------------------ blocker and lobby reset

engine::Task<> TutorialManager::ShowTutorialBlockerAsync() {
  auto pin = PinForCoroutine();
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  // The first call creates the blocker and waits for it; later calls show it directly and take the
  // handle anew from the result.
  if (!_blockerUI) {
    engine::Task<engine::Ref<TutorialBlockerUI>> open = ui->ShowAsync<TutorialBlockerUI>();
    _blockerUI = co_await open;
  } else {
    _blockerUI.Reset(ui->Show<TutorialBlockerUI>());
  }
}

void TutorialManager::HideTutorialBlocker() {
  auto* ui = FindManagerQuietly<UIManager>();
  // Does nothing if the blocker was never created. Hiding keeps the handle, so the next show takes
  // the short path.
  if (ui == nullptr || !_blockerUI) return;
  ui->Hide<TutorialBlockerUI>();
}

engine::Task<> TutorialManager::ResetToLobbyStateAsync() {
  auto pin = PinForCoroutine();
  auto* ui = FindManagerQuietly<UIManager>();
  // The flow goes on after this early return, with the lobby left as it was.
  if (ui == nullptr) {
    RLog::LogError("[TutorialManager] UIManager를 찾을 수 없습니다.");
    co_return;
  }
  // Popups close first, then the sub screens, and the tab is reset last, once nothing else is
  // closing.
  engine::Task<> popups = ui->HideAllPopups(typeid(LobbyMainUI));
  co_await popups;
  engine::Task<> subScreens = ui->HideAllSubUI(typeid(LobbyMainUI));
  co_await subScreens;
  // A closed tab bar gives null here, and the tab reset is then skipped.
  if (auto* tabs = dynamic_cast<BottomTabHUD*>(ui->IsOpened<BottomTabHUD>())) tabs->ResetToLobbyTab();
}

// ------------------------------------------------------------------ screen waits

engine::Task<> TutorialManager::WaitForRewardPopupClosedAsync() {
  auto pin = PinForCoroutine();
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  int32_t elapsedMs = 0;
  // Allows up to one second for the popup to appear, since it may open a little after the tap. If
  // it never does, the next loop is skipped and the method ends after about 1300 ms.
  while (elapsedMs < 1000 && ui->IsOpened<RewardClaimPopupUI>() == nullptr) {
    co_await engine::Delay(100, engine::DelayType::Unscaled);
    elapsedMs += 100;
  }
  // Continues the same counter, so both loops share the 10000 ms limit. A popup that opens at 400
  // ms and closes at 2000 ms ends the wait at about 2300 ms, settle time included.
  while (elapsedMs < 10000 && ui->IsOpened<RewardClaimPopupUI>() != nullptr) {
    co_await engine::Delay(100, engine::DelayType::Unscaled);
    elapsedMs += 100;
  }
  // The limit has been used up, so the settle delay is left out.
  if (elapsedMs >= 10000) co_return;
  co_await engine::Delay(300, engine::DelayType::Unscaled);
}

engine::Task<> TutorialManager::WaitForAllPopupsClosedAsync() {
  auto pin = PinForCoroutine();
  auto* ui = FindManagerQuietly<UIManager>();
  auto* player = FindManagerQuietly<PlayerDataManager>();
  // Has no time limit. Pending level-up rewards count even when no popup is open, which covers the
  // gap before their popup appears. A manager that is missing drops out of the condition.
  while ((ui != nullptr && ui->HasOpenUIAtPosition(eUIPosition::Popup)) ||
         (player != nullptr && player->HasPendingLevelUpRewards())) {
    co_await engine::Delay(500, engine::DelayType::Unscaled);
  }
}

namespace {

// Polls every 50 ms without a time limit, so the caller must be sure that the screen is going to
// open. settleMs then runs even if the screen was already open. Without a UIManager it logs the
// given text and returns normally, so the step still goes on.
template <class Screen>
engine::Task<> TutorialWaitForScreenOpen(const char* missingUiText, int32_t settleMs) {
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError(missingUiText);
    co_return;
  }
  while (ui->IsOpened<Screen>() == nullptr) co_await engine::Delay(50, engine::DelayType::Unscaled);
  co_await engine::Delay(settleMs, engine::DelayType::Unscaled);
}

}  // namespace

engine::Task<> TutorialManager::WaitForUnitUpgradeUIOpenAsync() {
  auto pin = PinForCoroutine();
  engine::Task<> wait =
      TutorialWaitForScreenOpen<UnitUpgradeUI>("[TutorialManager] UIManager를 찾을 수 없어 UnitUpgradeUI 대기 실패", 300);
  co_await wait;
}

engine::Task<> TutorialManager::WaitForUnitUpgradeDetailPopupOpenAsync() {
  auto pin = PinForCoroutine();
  engine::Task<> wait = TutorialWaitForScreenOpen<UnitUpgradeDetailPopupUI>(
      "[TutorialManager] UIManager를 찾을 수 없어 UnitUpgradeDetailPopupUI 대기 실패", 300);
  co_await wait;
}

// Settles for 500 ms, against 300 ms for the two unit upgrade screens.
engine::Task<> TutorialManager::WaitForChipDetailPopupOpenAsync() {
  auto pin = PinForCoroutine();
  engine::Task<> wait =
      TutorialWaitForScreenOpen<ChipDetailPopup>("[TutorialManager] UIManager를 찾을 수 없어 ChipDetailPopup 대기 실패", 500);
  co_await wait;
}

engine::Task<> TutorialManager::WaitForCardUnlockPopupClosedAsync() {
  auto pin = PinForCoroutine();
  auto* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) {
    RLog::LogError("[TutorialManager] UIManager를 찾을 수 없어 CardUnlockPopup 대기 실패");
    co_return;
  }
  // Returns at once if the popup is not open, so a caller must first give it time to appear.
  if (ui->IsOpened<CardUnlockPopupUI>() == nullptr) co_return;
  // Lowered so that the player can deal with the popup, and raised again once it has closed. The
  // early return above leaves the blocker untouched.
  HideTutorialBlocker();
  while (ui->IsOpened<CardUnlockPopupUI>() != nullptr) co_await engine::Delay(50, engine::DelayType::Unscaled);
  engine::Task<> blocker = ShowTutorialBlockerAsync();
  co_await blocker;
}

}  // namespace game
