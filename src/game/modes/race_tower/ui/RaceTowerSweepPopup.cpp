/*
 * Runs three race tower screens: the sweep popup, the no-reward warning and the touch catcher that
 * ends fast auto progress. Buttons are wired once in OnCreate, while the two popups read their
 * race and callbacks from the untyped parameters on each opening. A sweep goes from the click
 * through an awaited claim on the manager to the reward popup, then the opener's callback, and
 * last a redraw from the manager's current counts.
 */
#include "game/modes/race_tower/ui/RaceTowerSweepPopup.h"

#include "engine/object/GameObject.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// Listeners are keyed by owner, and the owner's old ones go first, so binding a button again
// leaves a single action per click. An unset button is skipped.
void RaceTowerSweepBind(const engine::Ref<engine::Button>& button, UIBase* owner, std::function<void()> action) {
  if (engine::Button* b = button.Get()) {
    b->onClick.RemoveAll(owner);
    b->onClick.Add(owner, std::move(action));
  }
}

void RaceTowerSweepHide(UIManager* ui, UIBase* screen) {
  if (ui != nullptr) ui->Hide(screen);
}

}  // namespace

// ---------------------------------------------------------------- sweep

void RaceTowerSweepPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  _manager = FindManagerQuietly<RaceTowerManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  RaceTowerSweepBind(_backgroundButton, this, [this] { OnClickClose(); });
  RaceTowerSweepBind(_closeButton, this, [this] { OnClickClose(); });
  RaceTowerSweepBind(_sweepOnceButton, this, [this] { OnClickSweep(1); });
  RaceTowerSweepBind(_sweepMaxButton, this, [this] { OnClickSweepMax(); });
}

void RaceTowerSweepPopup::OnDestroy() {
  // The badge may be gone already or may not have registered, so both are checked before it leaves
  // its manager.
  if (RedDotComponent* dot = _sweepMaxRedDot.Get()) {
    if (dot->IsRegistered()) dot->UnregisterFromManager();
  }
}

void RaceTowerSweepPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Values of an earlier opening are cleared first, so an opening with fewer parameters gets Human
  // and no callback instead of stale ones.
  _onRefreshCallback = nullptr;
  _currentRaceType = EUnitRaceType::Human;
  if (!param.empty()) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a wrong
    // parameter keeps the default. The match is exact: a bare lambda stored as the second
    // parameter would be ignored, it has to be wrapped in std::function<void()>.
    if (const auto* race = std::any_cast<EUnitRaceType>(&param[0])) _currentRaceType = *race;
  }
  if (param.size() > 1) {
    if (const auto* callback = std::any_cast<std::function<void()>>(&param[1])) _onRefreshCallback = *callback;
  }
  // The node must be set before RefreshUI, which sends the badge state to whatever node the dot
  // holds.
  if (RedDotComponent* dot = _sweepMaxRedDot.Get())
    dot->SetNodeID(std::string(SWEEP_MAX_RED_DOT_PREFIX) + engine::EnumToString(_currentRaceType));
  RefreshUI();
}

void RaceTowerSweepPopup::RefreshUI() {
  RaceTowerManager* tower = _manager;
  if (tower == nullptr) return;
  const int32_t remain = tower->GetRemainingRewardCount(_currentRaceType);
  const int32_t best = tower->GetMaxClearedStage(_currentRaceType);
  if (engine::Text* t = _remainRewardCountText.Get())
    t->SetText(RaceTowerUtility::FormatRewardCount(remain, tower->MaxDailyRewardCount()));
  // Below 1 there is no cleared floor to name, so the text is blanked.
  if (engine::Text* t = _clearStageText.Get()) t->SetText(best < 1 ? std::string() : RaceTowerUtility::GetStageName(best, _currentRaceType));
  RefreshRewardPreview(best);
  UpdateSweepButtons(remain);
}

void RaceTowerSweepPopup::RefreshRewardPreview(int32_t stageID) {
  // The old items are destroyed at once, before new ones are added under the same root. They are
  // held as refs, so one destroyed elsewhere is simply skipped.
  for (auto& item : _rewardItems)
    if (engine::GameObject* go = item.Get()) engine::Object::DestroyImmediate(go);
  _rewardItems.clear();
  engine::Transform* root = _rewardPreviewRoot.Get();
  const RaceTowerManager* tower = _manager;
  if (root == nullptr || !_itemDisplayPrefab || tower == nullptr) return;
  // The preview shows the yield of a single sweep, however many are left.
  for (const auto& [type, amount] : tower->CalculateSweepReward(stageID, 1)) {
    engine::GameObject* go = engine::Object::Instantiate(*_itemDisplayPrefab, root);
    if (go == nullptr) continue;
    if (auto* display = go->GetComponent<ItemDisplayComponent>()) display->SetupItem(type, amount);
    _rewardItems.emplace_back(go);
  }
}

// With 1 left, only the once button can be used; with 4, the max button appears with 4 in its
// label and the badge is on; with 10, the badge is off again.
void RaceTowerSweepPopup::UpdateSweepButtons(int32_t remainCount) {
  if (engine::Button* once = _sweepOnceButton.Get()) once->SetInteractable(remainCount > 0);
  if (engine::Button* max = _sweepMaxButton.Get()) {
    max->gameObject()->SetActive(remainCount > 1);
    max->SetInteractable(remainCount > 1);
  }
  if (engine::Text* t = _sweepOnceText.Get()) t->SetText(LocalizationManager::GetLocalizedTextFormat(KEY_SWEEP_WITH_COUNT, 1));
  if (remainCount > 1) {
    if (engine::Text* t = _sweepMaxText.Get())
      t->SetText(LocalizationManager::GetLocalizedTextFormat(KEY_SWEEP_WITH_COUNT, remainCount));
  }
  if (RedDotComponent* dot = _sweepMaxRedDot.Get()) {
    if (RedDotManager* dots = FindManagerQuietly<RedDotManager>(); dots != nullptr && !dot->NodeID().empty())
      dots->SetRedDotActive(dot->NodeID(), remainCount >= 1 && remainCount <= 9);
  }
}

// A click handler cannot wait, so the claim runs on as a detached task.
void RaceTowerSweepPopup::OnClickSweep(int32_t count) { ExecuteSweepAsync(count).Forget(); }

engine::Task<> RaceTowerSweepPopup::ExecuteSweepAsync(int32_t count) {
  RaceTowerManager* tower = _manager;
  // The count is read again here because the button state dates from the last refresh.
  if (tower == nullptr || tower->GetRemainingRewardCount(_currentRaceType) < 1) co_return;
  // The popup can be destroyed while the claim is pending, so no member may be touched after the
  // wait until this ref is checked.
  engine::Ref<RaceTowerSweepPopup> self(this);
  const std::map<ECurrencyType, int32_t> granted = co_await tower->ClaimSweepRewardAsync(_currentRaceType, count);
  if (!self) co_return;
  // An empty grant shows no reward popup, but the callback and redraw below still run, so the
  // screens follow the manager's counts.
  if (!granted.empty()) {
    AudioUtils::PlayButtonClick();
    if (UIManager* ui = _uiManager) {
      if (auto* popup = ui->Show<RewardClaimPopupUI>())
        popup->ShowAlreadyClaimedRewards(RewardMap(granted), LocalizationManager::GetLocalizedText(KEY_RESULT_TITLE));
    }
  }
  if (_onRefreshCallback) _onRefreshCallback();
  RefreshUI();
}

void RaceTowerSweepPopup::OnClickSweepMax() {
  if (_manager == nullptr) return;
  // A count of 0 needs no check here, since ExecuteSweepAsync stops below 1.
  OnClickSweep(_manager->GetRemainingRewardCount(_currentRaceType));
}

void RaceTowerSweepPopup::OnClickClose() {
  AudioUtils::PlayButtonClick();
  RaceTowerSweepHide(_uiManager, this);
}

// ---------------------------------------------------------------- no-reward warning

void RaceTowerNoRewardWarningPopup::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  _manager = FindManagerQuietly<RaceTowerManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  RaceTowerSweepBind(_confirmButton, this, [this] { OnClickConfirm(); });
  RaceTowerSweepBind(_cancelButton, this, [this] { OnClickCancel(); });
  RaceTowerSweepBind(_warningTextButton, this, [this] { OnClickText(); });
}

void RaceTowerNoRewardWarningPopup::Opened(const UIParams& param) {
  UIBase::Opened(param);
  _onConfirmCallback = nullptr;
  _customDismissAction = nullptr;
  _currentRaceType = EUnitRaceType::Human;
  // The plain warning is the default; the third parameter below may replace it.
  if (engine::Text* t = _warningText.Get()) t->SetText(LocalizationManager::GetLocalizedText(noRewardWarningKey));
  // Each opening starts unticked, and the toggle's listeners are not told of this reset.
  if (engine::Toggle* toggle = _dontShowTodayToggle.Get()) toggle->SetIsOnWithoutNotify(false);
  if (!param.empty()) {
    if (const auto* race = std::any_cast<EUnitRaceType>(&param[0])) _currentRaceType = *race;
  }
  if (param.size() > 1) {
    if (const auto* callback = std::any_cast<std::function<void()>>(&param[1])) _onConfirmCallback = *callback;
  }
  if (param.size() > 2) {
    if (const auto* dismiss = std::any_cast<std::function<void(EUnitRaceType)>>(&param[2])) {
      if (_manager != nullptr) {
        // This relies on the race having been read above. With 3 rewards left the text becomes the
        // lack-of-reward message with 3 filled in; with 0 the plain warning stays.
        const int32_t left = _manager->GetRemainingRewardCount(_currentRaceType);
        if (left != 0) {
          if (engine::Text* t = _warningText.Get()) t->SetText(LocalizationManager::GetLocalizedTextFormat(lackRewardWarningKey, left));
        }
      }
      _customDismissAction = *dismiss;
    }
  }
}

void RaceTowerNoRewardWarningPopup::OnClickConfirm() {
  const engine::Toggle* toggle = _dontShowTodayToggle.Get();
  // The tick counts only on confirm; cancelling drops it.
  if (toggle != nullptr && toggle->isOn()) {
    if (_customDismissAction) {
      _customDismissAction(_currentRaceType);
    } else if (_manager != nullptr) {
      _manager->DismissNoRewardWarnToday(_currentRaceType);
    }
  }
  AudioUtils::PlayButtonClick();
  // The callback is copied before hiding, so it survives the popup being reset or destroyed, and
  // it runs last so that whatever it opens comes after this popup is hidden.
  std::function<void()> confirm = _onConfirmCallback;
  RaceTowerSweepHide(_uiManager, this);
  if (confirm) confirm();
}

void RaceTowerNoRewardWarningPopup::OnClickCancel() {
  AudioUtils::PlayButtonClick();
  RaceTowerSweepHide(_uiManager, this);
}

void RaceTowerNoRewardWarningPopup::OnClickText() {
  // Touching the text works like touching the toggle itself, which gives a larger target.
  if (engine::Toggle* toggle = _dontShowTodayToggle.Get()) toggle->SetIsOn(!toggle->isOn());
}

// ---------------------------------------------------------------- fast auto progress

void RaceTowerFastAutoProgressUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Navigator;
  RaceTowerSweepBind(_touchArea, this, [this] { OnTouchAreaClicked(); });
}

void RaceTowerFastAutoProgressUI::OnTouchAreaClicked() {
  if (RaceTowerManager* tower = FindManagerQuietly<RaceTowerManager>()) tower->ExitFastAutoProgress();
}

void RaceTowerFastAutoProgressUI::OnDestroy() {
  // The listener captures this object, so it must not stay on a button that outlives it.
  if (engine::Button* b = _touchArea.Get()) b->onClick.RemoveAll(this);
}

}  // namespace game
