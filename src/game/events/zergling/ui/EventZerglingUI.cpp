/*
 * Runs the board screen: button taps become pick calls on the event manager, and the results come
 * back through the manager's events. A result handler starts an effect task, or goes straight to
 * PrepareForSelection when no effect token is live. PrepareForSelection shows the reward popup,
 * whose closing redraws the board, reopens picks and continues a running ten-cell draw. The
 * manager's selectable flag gates the button handlers, so a tap during a pick is dropped. Opening
 * subscribes to the manager and the clock; closing and destruction share one Cleanup that cancels
 * the tasks and removes those subscriptions.
 */
#include "game/events/zergling/ui/EventZerglingUI.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/EventCountdown.h"
#include "game/events/zergling/EventZerglingManager.h"
#include "game/events/zergling/ui/EventZerglingRewardInfoListPopup.h"
#include "game/events/zergling/ui/EventZerglingTutorialPopup.h"
#include "game/events/zergling/ui/ZerglingGameSlot.h"
#include "game/events/zergling/ui/ZerglingRewardItemSlot.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/server/time/TimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

namespace {

// These helpers skip an element the layout does not have, so callers need no null test of their
// own.
template <class T>
void SetZerglingShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->gameObject()->SetActive(shown);
}
void SetZerglingShown(const engine::Ref<engine::GameObject>& element, bool shown) {
  if (element) element->SetActive(shown);
}

void SetZerglingText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void EventZerglingUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

// Cleanup can run twice, once on closing and again here; its steps find nothing left to undo the
// second time.
void EventZerglingUI::OnDestroy() {
  Cleanup();
  for (const auto* button : {&_closeButton, &_freeButton, &_randomButton, &_autoButton, &_skipButton, &_resetButton,
                             &_tutorialButton, &_rewardInfoListButton})
    if (*button) (*button)->onClick.RemoveAll(this);
}

std::string EventZerglingUI::FormatCountdown(const engine::TimeSpan& span) { return EventCountdown::Format(span); }

// ---------------------------------------------------------------- opening and closing

void EventZerglingUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Init comes before the subscriptions because it looks up the manager and the clock they attach
  // to.
  Init();
  _cts.emplace();
  _effectCts.emplace();
  UpdateSkinUILoop(engine::Ref<EventZerglingUI>(this), _cts->Token()).Forget();
  // Dropping earlier subscriptions first keeps a second opening without a close from handling one
  // pick twice.
  Unsubscribe();
  if (_eventZerglingManager != nullptr) {
    // The subscribed object is remembered apart from the looked-up one, so that removal goes to
    // the object that issued the handles.
    _subscribedManager = _eventZerglingManager;
    _selectHandle = _eventZerglingManager->OnZerglingSelect.Add(
        [this](int32_t cell, bool found) { OnZerglingSelected(cell, found); });
    _randomSelectHandle = _eventZerglingManager->OnZerglingRandomSelect.Add(
        [this](std::vector<int32_t> cells, bool found) { OnZerglingRandomSelected(std::move(cells), found); });
    _rewardInfoHandle = _eventZerglingManager->OnRewardInfoListUpdated.Add([this] { OnRewardInfoListUpdated(); });
  }
  if (_timeManager != nullptr) {
    _subscribedClock = _timeManager;
    _timeManager->RegisterHandlerOnTimeChanged(this, &EventZerglingUI::OnTimeChanged);
    _timeManager->RegisterHandlerOnDayChanged(this, &EventZerglingUI::OnDayChanged);
  }
  _coverHandle = OnCoverSelect.Add([this](int32_t cell) { OnCoverSelected(cell); });
  // Requested after the handlers are attached, so that the update event reaches the ticker even if
  // the reply arrives at once.
  if (_eventZerglingManager != nullptr) _eventZerglingManager->GetRewardInfoListAsync().Forget();
}

void EventZerglingUI::Closed(const UIParams& param) {
  UIBase::Closed(param);
  Cleanup();
}

// Cancelling comes before disposal so that running tasks see the request. The reset leaves the
// optional empty, which makes a repeated call harmless and lets the result handlers recognise that
// effects are over.
void EventZerglingUI::CancelSource(std::optional<engine::CancellationTokenSource>& source) {
  if (!source) return;
  source->Cancel();
  source->Dispose();
  source.reset();
}

void EventZerglingUI::Cleanup() {
  CancelSource(_cts);
  CancelSource(_effectCts);
  _ticker.Stop();
  _ticker.ResetLines(_rewardNoticeText.Get(), _rewardNoticeText2.Get());
  Unsubscribe();
  // Dropping these callbacks does not affect a reward popup already on display, which holds its
  // own copy of the list.
  onPopupClose.clear();
}

void EventZerglingUI::Unsubscribe() {
  if (_subscribedManager != nullptr) {
    _subscribedManager->OnZerglingSelect.Remove(_selectHandle);
    _subscribedManager->OnZerglingRandomSelect.Remove(_randomSelectHandle);
    _subscribedManager->OnRewardInfoListUpdated.Remove(_rewardInfoHandle);
    _subscribedManager = nullptr;
  }
  if (_subscribedClock != nullptr) {
    // Each call reports whether it removed a registration, so the loop runs until none of this
    // screen's handlers is left on the clock.
    while (_subscribedClock->UnregisterHandlerOnTimeChanged(this, &EventZerglingUI::OnTimeChanged)) {}
    while (_subscribedClock->UnregisterHandlerOnDayChanged(this, &EventZerglingUI::OnDayChanged)) {}
    _subscribedClock = nullptr;
  }
  // Zero stands for no subscription, so the handle is cleared after removal.
  if (_coverHandle != 0) OnCoverSelect.Remove(_coverHandle);
  _coverHandle = 0;
}

// Pointers already found are kept and missing ones are tried again at the next opening. A manager
// may still be null afterwards, which is why later steps test for it.
void EventZerglingUI::LookUpReferences() {
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
  if (_eventZerglingManager == nullptr) _eventZerglingManager = FindManagerQuietly<EventZerglingManager>();
  if (_timeManager == nullptr) _timeManager = FindManagerQuietly<TimeManager>();
  if (_serverTimeManager == nullptr) _serverTimeManager = FindManagerQuietly<ServerTimeManager>();
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_currencyManager == nullptr) _currencyManager = FindManagerQuietly<CurrencyManager>();
  if (_redDotManager == nullptr) _redDotManager = FindManagerQuietly<RedDotManager>();
}

// The order matters: references first, since the other steps read them, and slots bound to this
// screen before they are drawn. The skip choice is not remembered and starts off at each opening.
void EventZerglingUI::Init() {
  LookUpReferences();
  _isEffectSkipOn = false;
  SetZerglingShown(_skipCheckIcon, false);
  SetZerglingText(_rewardNoticeText, "");
  SetZerglingText(_rewardNoticeText2, "");
  SetZerglingShown(_remainCountText, false);
  InitSlots();
  SetupTabButtons();
  UpdateGameSlots();
  UpdateRareRewardSlots();
  // Picks are reopened here in case the screen was closed while they were blocked; otherwise the
  // buttons, closing included, would ignore taps.
  if (_eventZerglingManager != nullptr) _eventZerglingManager->SetSelectable(true);
  CheckResetButtonActive();
  SetUpButtons();
  SetupTopBox();
  CheckFreeButtonActive();
  CheckFreeCountdownActive();
  SetCountDown();
  SetupRedDot();
  LoadHeroSkinData();
  CheckEventFirstOpen();
  InitGoldenZerglingPanel();
}

void EventZerglingUI::InitSlots() {
  for (const auto& cell : _gameSlots)
    if (cell) cell->InitSlot(this);
}

void EventZerglingUI::SetupTabButtons() {
  if (!_closeButton) return;
  _closeButton->onClick.Clear();
  _closeButton->onClick.Add(this, [this] { OnCloseButtonClicked(); });
}

void EventZerglingUI::UpdateGameSlots() {
  if (_eventZerglingManager == nullptr) return;
  const std::vector<int32_t>& board = _eventZerglingManager->GetBoardRewardIndexList();
  // Slot i shows board entry i, and the loop stops at the shorter list: with 20 board entries and
  // 25 slots, the last five slots are left as they are.
  for (size_t i = 0; i < board.size() && i < _gameSlots.size(); ++i) {
    ZerglingGameSlot* cell = _gameSlots[i].Get();
    if (cell == nullptr) continue;
    cell->UpdateSlot(static_cast<int32_t>(i), board[i]);
    cell->SetSelectionEffectActive(false);
  }
}

void EventZerglingUI::UpdateGameSlot(int32_t cellIndex) {
  if (_eventZerglingManager == nullptr || cellIndex < 0 || cellIndex >= static_cast<int32_t>(_gameSlots.size())) return;
  // Reads the manager's pre-board list instead of the current board, because finding the golden
  // zergling covers the board again. An index outside either list is ignored.
  const std::vector<int32_t>& before = _eventZerglingManager->GetPreBoardRewardIndexList();
  if (cellIndex >= static_cast<int32_t>(before.size())) return;
  if (ZerglingGameSlot* cell = _gameSlots[static_cast<size_t>(cellIndex)].Get())
    cell->UpdateSlot(cellIndex, before[static_cast<size_t>(cellIndex)]);
}

void EventZerglingUI::UpdateRareRewardSlots() {
  for (size_t i = 0; i < _rareRewardSlots.size(); ++i) {
    ZerglingRewardItemSlot* slot = _rareRewardSlots[i].Get();
    if (slot == nullptr) continue;
    // The three highlights are cleared before the won state is set, so none from an earlier draw
    // stays on a slot.
    slot->SetNeonEffectActive(false);
    slot->SetSelectEffectActive(false);
    slot->SetFinalSelectEffectActive(false);
    slot->SetSlot(static_cast<int32_t>(i), CheckReward(static_cast<int32_t>(i)));
  }
}

bool EventZerglingUI::CheckReward(int32_t rareIndex) const {
  return _eventZerglingManager != nullptr && _eventZerglingManager->CheckRareReward(rareIndex);
}

// Tells an effect step whether it may still touch the panel. Once Cleanup has emptied the effect
// source this is false, even if the panel object still exists.
bool EventZerglingUI::IsGoldenPanelAlive() const {
  return _effectCts.has_value() && !_effectCts->IsCancellationRequested() && !IsDestroyed() && _goldenZerglingPanel;
}

void EventZerglingUI::CheckResetButtonActive() {
  SetZerglingShown(_resetButton, _eventZerglingManager != nullptr && _eventZerglingManager->HasTopTwoRareRewards());
}

void EventZerglingUI::SetUpButtons() {
  const int32_t onePrice = _eventZerglingManager != nullptr ? _eventZerglingManager->SelectOnePrice() : 0;
  const int32_t tenPrice = _eventZerglingManager != nullptr ? _eventZerglingManager->SelectTenPrice() : 0;
  // Listeners are cleared before the new one is added because this setup repeats at every opening;
  // without that, one tap would run its handler several times.
  const auto bind = [this](const engine::Ref<engine::Button>& button, void (EventZerglingUI::*handler)()) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add(this, [this, handler] { (this->*handler)(); });
  };
  bind(_resetButton, &EventZerglingUI::OnClickResetButton);
  if (_autoButton) {
    bind(_autoButton, &EventZerglingUI::OnClickAutoButton);
    SetZerglingText(_autoButtonPriceText, std::to_string(tenPrice));
    SetZerglingText(_autoButtonText, LocalizationManager::GetLocalizedTextFormat("gacha_draw_count_format", 10));
    // The button goes back to its plain label, without a run counter left over from before.
    RemainCountTextActive(false);
  }
  if (_randomButton) {
    bind(_randomButton, &EventZerglingUI::OnClickRandomButton);
    SetZerglingText(_randomButtonPriceText, std::to_string(onePrice));
    SetZerglingText(_randomButtonText, LocalizationManager::GetLocalizedTextFormat("gacha_draw_count_format", 1));
  }
  bind(_skipButton, &EventZerglingUI::OnClickSkipButton);
  bind(_freeButton, &EventZerglingUI::OnClickFreeButton);
  bind(_tutorialButton, &EventZerglingUI::OnClickTutorialButton);
  bind(_rewardInfoListButton, &EventZerglingUI::OnClickRewardInfoListButton);
}

void EventZerglingUI::SetupTopBox() {
  if (!_topCurrencyBox) return;
  _topCurrencyBox->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina}, _currencyManager, false);
  _topCurrencyBox->Refresh();
}

void EventZerglingUI::SetupRedDot() {
  // The dot is bound once and kept, so reopening the screen does not attach another.
  if (_freeButtonRedDot || !_freeButton) return;
  _freeButtonRedDot = RedDotComponent::BindFirstOrNew(_freeButton->gameObject(), FREE_DRAW_RED_DOT);
}

void EventZerglingUI::CheckEventFirstOpen() {
  if (_eventZerglingManager == nullptr) return;
  const int32_t season = _eventZerglingManager->GetPlayerCurrentSeasonNumber();
  engine::Prefs& prefs = engine::Prefs::Default();
  // The key stores the season number, not a yes or no. With 3 stored and season 4 running, the
  // rules open and 4 is written; the next opening in season 4 returns here.
  if (prefs.HasKey(IS_FIRST_OPEN_KEY) && prefs.GetInt(IS_FIRST_OPEN_KEY, season - 1) == season) return;
  prefs.SetInt(IS_FIRST_OPEN_KEY, season);
  prefs.Save();
  if (_uiManager != nullptr) _uiManager->Show<EventZerglingTutorialPopup>();
}

void EventZerglingUI::InitGoldenZerglingPanel() {
  if (!_goldenZerglingPanel) return;
  _goldenZerglingPanel->SetAlpha(0.0f);
  _goldenZerglingPanel->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- free pick and countdowns

void EventZerglingUI::CheckFreeButtonActive() {
  // The free and the paid single-pick buttons replace each other, so one of the two is offered at
  // a time. The red dot is checked again here because it depends on the same free pick.
  _isFreeButtonActive = _eventZerglingManager != nullptr && _eventZerglingManager->CheckFreeZerglingSelectable();
  SetZerglingShown(_freeButton, _isFreeButtonActive);
  SetZerglingShown(_randomButton, !_isFreeButtonActive);
  if (_redDotManager != nullptr) _redDotManager->CheckEventZerglingFreeDrawAvailability();
}

void EventZerglingUI::CheckFreeCountdownActive() {
  _isFreeCountdownActive = !(_eventZerglingManager != nullptr && _eventZerglingManager->CheckFreeZerglingSelectable());
  SetZerglingShown(_freeCountdown, _isFreeCountdownActive);
  // The text is filled in now, so that it is right before the next clock tick.
  if (_isFreeCountdownActive && _timeManager != nullptr)
    SetZerglingText(_freeCountdownText, FormatCountdown(engine::TimeSpan::FromSeconds(_timeManager->TodayRemainTime())));
}

void EventZerglingUI::SetCountDown() {
  if (!_countdownText || _eventZerglingManager == nullptr) return;
  const int64_t seconds = EventCountdown::SecondsUntil(_eventZerglingManager->EndTimestamp());
  // An end time already passed is shown as zero: -5 seconds left becomes 0.
  SetZerglingText(_countdownText, FormatCountdown(engine::TimeSpan::FromSeconds(static_cast<double>(std::max<int64_t>(seconds, 0)))));
}

void EventZerglingUI::OnTimeChanged(int32_t secondsLeftInDay) {
  SetCountDown();
  if (_isFreeCountdownActive) SetZerglingText(_freeCountdownText, FormatCountdown(engine::TimeSpan::FromSeconds(secondsLeftInDay)));
}

void EventZerglingUI::OnDayChanged(engine::DateTime) {
  // The new day may bring back the free pick, so button and countdown are both worked out again.
  CheckFreeButtonActive();
  CheckFreeCountdownActive();
}

// ---------------------------------------------------------------- buttons

bool EventZerglingUI::TakesPicks() const {
  // Also serves as the null test for the handlers below: once it returns true they use the manager
  // without checking it.
  return _eventZerglingManager != nullptr && _eventZerglingManager->IsSelectable();
}

void EventZerglingUI::OnCloseButtonClicked() {
  if (!TakesPicks()) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (_uiManager != nullptr) _uiManager->Hide<EventMainUI>();
}

void EventZerglingUI::OnClickResetButton() {
  if (!TakesPicks()) return;
  AudioUtils::PlayButtonClick(1.0f);
  engine::Ref<EventZerglingUI> self(this);
  ConfirmPopupUI::ShowConfirmPopup(LocalizationManager::GetLocalizedText("goldenzergling_skip_desc"),
                                   LocalizationManager::GetLocalizedText("confirm"),
                                   LocalizationManager::GetLocalizedText("cancel"), [self] {
                                     // The confirm popup can stay open for a while, so both the
                                     // screen's existence and the pick state are tested again
                                     // before anything is reset.
                                     if (!self || !self->TakesPicks()) return;
                                     self->_eventZerglingManager->ResetAllRewards();
                                     self->PrepareForSelection();
                                   });
}

void EventZerglingUI::OnClickAutoButton() {
  if (!TakesPicks()) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (!_eventZerglingManager->CanAffordSelectTen()) {
    if (_uiManager != nullptr) _uiManager->Show<GemShopPopup>();
    return;
  }
  // The counter is set before the draw because ProcessAutoDraw takes its number of cells from it,
  // here 10.
  SetRemainAutoDrawCount(EventZerglingManager::MAX_SELECT_COUNT);
  ProcessAutoDraw();
}

void EventZerglingUI::OnClickRandomButton() {
  if (!TakesPicks()) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (!_eventZerglingManager->CanAffordSelectOne()) {
    if (_uiManager != nullptr) _uiManager->Show<GemShopPopup>();
    return;
  }
  // A count of zero marks a single pick, so no automatic draw follows when the reward popup
  // closes.
  SetRemainAutoDrawCount(0);
  _eventZerglingManager->RandomSelectZergling(1);
}

void EventZerglingUI::OnClickFreeButton() {
  if (!TakesPicks()) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (!_isFreeButtonActive) return;
  SetRemainAutoDrawCount(0);
  _eventZerglingManager->FreeSelectZergling();
  // Blocks a second free pick until CheckFreeButtonActive asks the manager again.
  _isFreeButtonActive = false;
}

void EventZerglingUI::OnClickSkipButton() {
  if (!TakesPicks()) return;
  AudioUtils::RequestPlaySFXUnscaled("BottomTab");
  _isEffectSkipOn = !_isEffectSkipOn;
  SetZerglingShown(_skipCheckIcon, _isEffectSkipOn);
}

void EventZerglingUI::OnClickTutorialButton() {
  if (!TakesPicks()) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (_uiManager != nullptr) _uiManager->Show<EventZerglingTutorialPopup>();
}

void EventZerglingUI::OnClickRewardInfoListButton() {
  if (!TakesPicks()) return;
  AudioUtils::PlayButtonClick(1.0f);
  if (_uiManager != nullptr) _uiManager->Show<EventZerglingRewardInfoListPopup>();
}

void EventZerglingUI::OnCoverSelected(int32_t cellIndex) {
  // Clearing the whole board first leaves at most one cell marked; an index outside the board,
  // such as -1, just removes the mark.
  for (const auto& cell : _gameSlots)
    if (cell) cell->SetCoverSelect(false);
  if (cellIndex >= 0 && cellIndex < static_cast<int32_t>(_gameSlots.size()))
    if (ZerglingGameSlot* cell = _gameSlots[static_cast<size_t>(cellIndex)].Get()) cell->SetCoverSelect(true);
}

void EventZerglingUI::ProcessAutoDraw() {
  const int32_t n = _remainAutoDrawCountValue;
  // Does nothing once the run is used up or while picks are blocked. With 4 left, it asks the
  // manager for up to 4 cells.
  if (n >= 1 && TakesPicks()) _eventZerglingManager->RandomSelectZergling(n);
}

// ---------------------------------------------------------------- the run counter

void EventZerglingUI::SetRemainAutoDrawCount(int32_t value) {
  _remainAutoDrawCountValue = value;
  UpdateRemainCountText();
}

void EventZerglingUI::UpdateRemainCountText() {
  if (!_remainCountText) return;
  // Below 1 the button shows its plain label again; otherwise the text reads like "7 / 10".
  if (_remainAutoDrawCountValue < 1) {
    RemainCountTextActive(false);
    return;
  }
  RemainCountTextActive(true);
  SetZerglingShown(_autoSelectRotationEffect, true);
  _remainCountText->SetText(std::to_string(_remainAutoDrawCountValue) + " / " +
                            std::to_string(EventZerglingManager::MAX_SELECT_COUNT));
}

void EventZerglingUI::RemainCountTextActive(bool active) {
  SetZerglingShown(_autoTextBox, !active);
  SetZerglingShown(_remainCountText, active);
}

// ---------------------------------------------------------------- pick results

void EventZerglingUI::OnZerglingSelected(int32_t cellIndex, bool found) {
  SetRemainAutoDrawCount(0);
  // With no live effect source there is nothing to animate, so the reward popup and the redraw
  // follow directly.
  if (!_effectCts || _effectCts->IsCancellationRequested()) {
    PrepareForSelection();
    return;
  }
  PlayZerglingSelectedEffect(engine::Ref<EventZerglingUI>(this), cellIndex, found, _effectCts->Token()).Forget();
}

void EventZerglingUI::OnZerglingRandomSelected(std::vector<int32_t> cells, bool found) {
  // A positive count is kept, since it belongs to a ten-cell run that may continue after the
  // popup.
  if (_remainAutoDrawCountValue < 0) SetRemainAutoDrawCount(0);
  if (!_effectCts || _effectCts->IsCancellationRequested()) {
    PrepareForSelection();
    return;
  }
  PlayRandomSelectEffect(engine::Ref<EventZerglingUI>(this), std::move(cells), found, _effectCts->Token()).Forget();
}

void EventZerglingUI::OnRewardInfoListUpdated() {
  // The old run is stopped and its lines reset before the ticker starts on the replaced list.
  _ticker.Stop();
  _ticker.ResetLines(_rewardNoticeText.Get(), _rewardNoticeText2.Get());
  if (_eventZerglingManager == nullptr) return;
  _ticker.Start(_rewardNoticeText, _rewardNoticeText2, _eventZerglingManager->RareRewardInfoList());
}

void EventZerglingUI::PrepareForSelection() {
  engine::Ref<EventZerglingUI> self(this);
  onPopupClose.clear();
  // The callbacks run in the order added. The redraw has to be first because it sets picks
  // selectable again, and ProcessAutoDraw, added last, gives up while they are blocked.
  onPopupClose.emplace_back([self] {
    if (self) self->UpdateSelectUI();
  });
  if (_eventZerglingManager != nullptr && _eventZerglingManager->IsResetRareBoard())
    onPopupClose.emplace_back([self] {
      if (self) self->OpenResetToast();
    });
  if (_remainAutoDrawCountValue < 1) {
    RemainCountTextActive(false);
    SetZerglingShown(_autoSelectRotationEffect, false);
  } else {
    onPopupClose.emplace_back([self] {
      if (self) self->ProcessAutoDraw();
    });
  }
  if (_eventZerglingManager == nullptr) return;
  // The popup gets a copy because an action can start a new pick that leads back here and clears
  // the member list while the loop is still going through it.
  std::vector<std::function<void()>> actions = onPopupClose;
  _eventZerglingManager->ShowRewardPopup([actions] {
    for (const auto& action : actions) action();
  });
}

void EventZerglingUI::UpdateSelectUI() {
  // A popup may close after the screen was hidden or destroyed; then nothing is redrawn, and the
  // next opening's Init does this work.
  if (IsDestroyed() || !gameObject()->activeInHierarchy()) return;
  UpdateGameSlots();
  UpdateRareRewardSlots();
  if (_eventZerglingManager != nullptr) _eventZerglingManager->SetSelectable(true);
  CheckResetButtonActive();
  CheckFreeButtonActive();
  CheckFreeCountdownActive();
}

void EventZerglingUI::OpenResetToast() {
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_goldenzergling_reset"));
}

}  // namespace game
