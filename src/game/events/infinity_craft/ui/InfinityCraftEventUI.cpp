/*
 * Opening readies the managers and the season, gives the belt its two row lookups and draws the
 * action area, the final reward and the countdown. Both claim buttons run the same coroutine,
 * which takes the grant first and only then plays the box, the popup and the belt. The current
 * slot, the band marker and the band's entry sheet live in the manager, so a claim cut short still
 * leaves a state from which the next opening can lay out the belt. `_isClaimInProgress` keeps
 * claims from overlapping, and `_claimCts` carries the cancellation from Closed and OnDestroy into
 * a running one.
 */
#include "game/events/infinity_craft/ui/InfinityCraftEventUI.h"

#include <algorithm>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/infinity_craft/ui/InfinityCraftConveyorController.h"
#include "game/events/infinity_craft/ui/InfinityCraftSlotItemUI.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"

namespace game {

namespace {

// An unset reference is ignored, so a layout may leave widgets out. A Ref<GameObject> takes this
// overload, because a non-template wins over an equally good template, and the activeSelf test
// spares it a redundant SetActive.
void SetCraftShown(const engine::Ref<engine::GameObject>& element, bool shown) {
  if (element && element->activeSelf() != shown) element->SetActive(shown);
}
template <class T>
void SetCraftShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->gameObject()->SetActive(shown);
}

}  // namespace

void InfinityCraftEventUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

// Repeats the teardown of Closed, so a screen destroyed without being closed also ends its claim
// and its countdown.
void InfinityCraftEventUI::OnDestroy() {
  if (_claimCts) _claimCts->Cancel();
  StopCountdown();
  UnbindButtons();
}

void InfinityCraftEventUI::LookUpServices() {
  // Each lookup runs only while its pointer is null: a manager missing at one opening is tried
  // again at the next.
  if (_manager == nullptr) _manager = FindManagerQuietly<InfinityCraftManager>();
  if (_redDotManager == nullptr) _redDotManager = FindManagerQuietly<RedDotManager>();
  if (_iapManager == nullptr) _iapManager = FindManagerQuietly<IAPManager>();
  if (_uiManager == nullptr) _uiManager = FindManagerQuietly<UIManager>();
  if (_serverTimeManager == nullptr) _serverTimeManager = FindManagerQuietly<ServerTimeManager>();
  if (_eventScheduleManager == nullptr) _eventScheduleManager = FindManagerQuietly<EventScheduleManager>();
}

void InfinityCraftEventUI::BindButtons() {
  // Clears earlier handlers first; a second opening would otherwise add another set and one tap
  // would run its handler twice.
  UnbindButtons();
  if (_closeButton) _closeButton->onClick.Add(this, [this] { OnCloseClicked(); });
  if (_freeClaimButton) _freeClaimButton->onClick.Add(this, [this] { OnFreeClaimClicked(); });
  if (_paidClaimButton) _paidClaimButton->onClick.Add(this, [this] { OnPaidClaimClicked(); });
  if (_skipToggleButton) _skipToggleButton->onClick.Add(this, [this] { OnSkipToggleClicked(); });
  SetCraftShown(_skipCheckmark, _manager != nullptr && _manager->IsSkipAnimationEnabled());
  // Bound once; later openings keep the red dot they already have.
  if (_freeClaimButton && !_claimRedDot)
    _claimRedDot = RedDotComponent::BindFirstOrNew(_freeClaimButton->gameObject(), ClaimRedDotNodeID);
}

void InfinityCraftEventUI::UnbindButtons() {
  for (const auto* button : {&_closeButton, &_freeClaimButton, &_paidClaimButton, &_skipToggleButton})
    if (*button) (*button)->onClick.RemoveAll(this);
}

void InfinityCraftEventUI::SetIndicators(bool freeOn, bool paidOn) {
  SetCraftShown(_freeClaimIndicator, freeOn);
  SetCraftShown(_paidClaimIndicator, paidOn);
}

// ---------------------------------------------------------------- opening and closing

engine::Task<> InfinityCraftEventUI::OpenedAsync(UIParams) {
  auto pin = PinForCoroutine();
  LookUpServices();
  BindButtons();
  SetIndicators(false, false);
  if (_manager != nullptr) {
    // Season 1 stands in when there is no schedule manager or no active event. `_schedule` is then
    // null and StartCountdown starts nothing.
    int32_t season = 1;
    _schedule = _eventScheduleManager != nullptr ? _eventScheduleManager->GetActiveEventByType(EEventType::InfinityCraft)
                                                 : nullptr;
    if (_schedule != nullptr) season = _schedule->seasonNumber;
    co_await _manager->PrepareForSeasonAsync(season);
    // The screen may have been destroyed during the await, and everything below touches its
    // widgets.
    if (IsDestroyed()) co_return;
    // Comes before Initialize, so the belt is laid out from the slot index the manager holds after
    // this check.
    _manager->EnsureSequenceConsistencyForCurrentSlot();
    if (InfinityCraftConveyorController* conveyor = _conveyorController.Get()) {
      // The providers capture the manager and not the screen, so the belt's calls do not depend on
      // the screen; the manager has to outlive them.
      InfinityCraftManager* manager = _manager;
      conveyor->Initialize([manager](int32_t sheetIdx) { return manager->GetSlotData(sheetIdx); },
                           [manager](int32_t sheetIdx) { return manager->GetNextSheetIndex(sheetIdx); },
                           _manager->CurrentSlotIndex());
      if (_manager->NeedsLevelTransition()) PlaceLevelTransition();
    }
  }
  RefreshActionArea();
  RefreshFinalRewardDisplay();
  StartCountdown();
}

// Needs a belt that Initialize has already filled, since it reads the sheet at the top left and
// rebinds boxes. It dereferences the conveyor and the manager unchecked; OpenedAsync calls it only
// when both exist.
void InfinityCraftEventUI::PlaceLevelTransition() {
  InfinityCraftConveyorController* conveyor = _conveyorController.Get();
  _manager->ApplyLevelTransition();
  const EConveyorSeqPos p = _manager->NewSeqFirstPos();
  const int32_t value = static_cast<int32_t>(p);
  // A marker value is 6 minus the place, so this range covers places 4 to 0: the new band is on
  // the belt but has not reached the claim slot at place 5. A marker of 4, for example, means the
  // band starts at place 2.
  const bool underWay = value >= static_cast<int32_t>(EConveyorSeqPos::CornerBottom) &&
                        value <= static_cast<int32_t>(EConveyorSeqPos::TopMaskOut);
  int32_t entry = -1;
  if (underWay) {
    // A stored entry of 0 or less counts as unset and falls back to the sequence's first sheet.
    entry = _manager->NewSeqEntrySheetIdx() > 0 ? _manager->NewSeqEntrySheetIdx()
                                                : _manager->SequenceService().FirstSheetIndex();
  } else {
    // A fresh transition works out its entry from the box at the top left and stores it, so that a
    // later opening can resume with the same sheet.
    entry = _manager->ComputeNewSeqEntrySheetIdx(conveyor->GetSheetIdxAtPos(EConveyorSeqPos::TopLeft));
    _manager->SetNewSeqEntrySheetIdx(entry);
  }
  // The offscreen boxes are rebound in both cases. A band under way then also overwrites the boxes
  // from its marker on, while a fresh one starts its marker at the hidden place 0.
  conveyor->RebindOffscreenContainers(entry);
  if (underWay) conveyor->OverrideNewSequenceFromPos(p, entry);
  else _manager->SetNewSeqFirstPos(EConveyorSeqPos::TopMaskOut);
}

void InfinityCraftEventUI::Closed(const UIParams& param) {
  if (_claimCts) _claimCts->Cancel();
  StopCountdown();
  UnbindButtons();
  UIBase::Closed(param);
}

void InfinityCraftEventUI::OnCloseClicked() {
  if (_uiManager != nullptr) _uiManager->Hide(this);
}

void InfinityCraftEventUI::OnFreeClaimClicked() { HandleClaimAsync(false).Forget(); }
void InfinityCraftEventUI::OnPaidClaimClicked() { HandleClaimAsync(true).Forget(); }

void InfinityCraftEventUI::OnSkipToggleClicked() {
  if (_manager == nullptr) return;
  _manager->SetSkipAnimationEnabled(!_manager->IsSkipAnimationEnabled());
  SetCraftShown(_skipCheckmark, _manager->IsSkipAnimationEnabled());
}

// ---------------------------------------------------------------- the action area

void InfinityCraftEventUI::RefreshActionArea() {
  // Without a row both claim buttons are hidden. RefreshActionArea has to run after the current
  // slot index changes, because it reads the row through the manager.
  const InfinityCraftManager::Row row = _manager != nullptr ? _manager->GetCurrentActionSlotData() : nullptr;
  SetCraftShown(_freeClaimButton, row != nullptr && row->isFree);
  SetCraftShown(_paidClaimButton, row != nullptr && !row->isFree);
  if (row != nullptr && !row->isFree && _paidPriceText)
    _paidPriceText->SetText(InfinityCraftSlotItemUI::PriceText(row->LinkPID));
  const bool final = _manager != nullptr && _manager->IsFinalRewardClaimed();
  SetSirens(row == nullptr || final ? 0 : row->sirenIndex);
  CheckRedDot();
}

// Shows the one object whose position equals the index. A negative index, or one past the end,
// hides them all, while 0 shows the first object.
void InfinityCraftEventUI::SetSirens(int32_t sirenIndex) {
  for (size_t i = 0; i < _sirenVfxObjects.size(); ++i)
    SetCraftShown(_sirenVfxObjects[i], sirenIndex >= 0 && static_cast<int32_t>(i) == sirenIndex);
}

void InfinityCraftEventUI::CheckRedDot() {
  if (_redDotManager != nullptr) _redDotManager->CheckInfinityCraftAvailability();
}

void InfinityCraftEventUI::RefreshFinalRewardDisplay() {
  if (!_targetItem) return;
  const InfinityCraftManager::Row row =
      _manager != nullptr ? _manager->GetSlotData(_manager->SequenceService().LastSheetIndex()) : nullptr;
  // Only the first currency and amount pair is displayed, and front() on an empty vector is
  // undefined, so both lists are tested first.
  if (row == nullptr || row->currencyType.empty() || row->amount.empty()) {
    _targetItem->gameObject()->SetActive(false);
    return;
  }
  _targetItem->gameObject()->SetActive(true);
  _targetItem->SetupItem(row->currencyType.front(), row->amount.front());
}

// ---------------------------------------------------------------- the countdown

std::string InfinityCraftEventUI::FormatRemaining(int64_t seconds) {
  if (seconds < 1) return "00:00:00";
  return EventCountdown::Format(engine::TimeSpan::FromSeconds(static_cast<double>(seconds)));
}

void InfinityCraftEventUI::UpdateRemainingTimeText() {
  if (!_remainingTimeText || _schedule == nullptr || _serverTimeManager == nullptr) return;
  const int64_t seconds = EventCountdown::SecondsUntil(_schedule->endTimestamp);
  _remainingTimeText->SetText(FormatRemaining(seconds));
}

void InfinityCraftEventUI::StartCountdown() {
  StopCountdown();
  if (_schedule == nullptr) return;
  // The tick holds a Ref and not a bare `this`, so it can notice that the screen is gone. The text
  // is written before the end test, so a tick that finds under a second left still shows 00:00:00.
  engine::Ref<InfinityCraftEventUI> self(this);
  _countdown.Start(
      [self] {
        if (!self) return false;
        self->UpdateRemainingTimeText();
        return self->_schedule != nullptr && EventCountdown::SecondsUntil(self->_schedule->endTimestamp) >= 1;
      },
      engine::DelayType::Unscaled);
}

void InfinityCraftEventUI::StopCountdown() { _countdown.Stop(); }

// ---------------------------------------------------------------- a claim

engine::Task<> InfinityCraftEventUI::HandleClaimAsync(bool isPaid) {
  auto pin = PinForCoroutine();
  // There is no await between this test and setting the flag, so a second tap cannot slip in. The
  // flag also stays up while the store is busy with a purchase.
  if (_isClaimInProgress || _manager == nullptr || !_conveyorController) co_return;
  if (_claimCts) {
    _claimCts->Cancel();
    _claimCts->Dispose();
  }
  // A source cancelled by Closed stays cancelled, so each claim gets a fresh one.
  _claimCts.emplace();
  const engine::CancellationToken token = _claimCts->Token();
  _isClaimInProgress = true;
  // Lowers the flag on every way out, early returns and exceptions included. It holds a reference
  // into the screen, whose memory must therefore last until the coroutine ends.
  struct ClearFlag {
    bool& flag;
    ~ClearFlag() { flag = false; }
  } clearFlag{_isClaimInProgress};

  InfinityCraftManager* manager = _manager;
  const int32_t claimedIndex = manager->CurrentSlotIndex();
  if (manager->GetCurrentActionSlotData() == nullptr) co_return;
  bool granted = false;
  if (isPaid) {
    granted = co_await TryPurchasePaidSlotAsync();
  } else {
    InfinityCraftManager::RewardMap obtained;
    granted = manager->TryClaimFreeSlot(obtained);
  }
  if (!granted) co_return;
  // Copied before the next await, so the popup shows this claim's grant whatever the manager
  // records later.
  InfinityCraftManager::RewardMap rewards = manager->LastClaimedRewards();
  std::vector<Chip> chips = manager->LastClaimedChips();
  std::vector<Equipment> equipments = manager->LastClaimedEquipments();
  // The purchase may have outlasted the screen, so its state is read again here.
  bool cutShort = IsDestroyed() || !_conveyorController || token.IsCancellationRequested();
  engine::Ref<InfinityCraftConveyorController> conveyor = _conveyorController;
  if (!cutShort) {
    conveyor->MarkClaimedAt(claimedIndex);
    // Paired with EndClaimAnimation below; cancellation is caught on the way so that the pair is
    // still closed.
    manager->BeginClaimAnimation();
    CheckRedDot();
    const bool skip = manager->IsSkipAnimationEnabled();
    SetIndicators(!skip && !isPaid, !skip && isPaid);
    try {
      co_await conveyor->PlayClaimAnimationAtAsync(claimedIndex, skip, token);
    } catch (const engine::OperationCanceled&) {
      cutShort = true;
    }
    // Runs without the token and outside the try, so cancelling the box opening does not drop the
    // popup.
    co_await ShowRewardPopupAsync(rewards, chips, equipments);
    // Closing can also happen while the popup is up, hence the second check before the belt moves.
    if (!cutShort && !IsDestroyed() && conveyor && !token.IsCancellationRequested()) {
      try {
        co_await conveyor->AdvanceAsync(skip, token);
      } catch (const engine::OperationCanceled&) {
        cutShort = true;
      }
    } else {
      cutShort = true;
    }
  } else {
    // The screen closed while the store was busy: the grant still shows.
    manager->BeginClaimAnimation();
    co_await ShowRewardPopupAsync(rewards, chips, equipments);
  }
  // The band marker moves one place with the belt.
  const int32_t pos = static_cast<int32_t>(manager->NewSeqFirstPos());
  // A band entering at 6 goes to 5, 4, 3, 2 and 1 over five claims; the sixth clears the marker
  // and the entry sheet. This also runs when the belt was cut short, since the marker follows the
  // claims and not the slides.
  if (pos >= 2) {
    manager->SetNewSeqFirstPos(static_cast<EConveyorSeqPos>(pos - 1));
  } else if (pos == 0 || pos == 1) {
    manager->SetNewSeqFirstPos(EConveyorSeqPos::None);
    manager->SetNewSeqEntrySheetIdx(-1);
  }
  // After a full advance the belt knows which sheet reached the claim slot. After a cut it may
  // have stopped midway, so the successor comes from the claimed index. A negative result leaves
  // the current slot unchanged.
  const int32_t next = cutShort || !conveyor ? manager->GetNextSheetIndex(claimedIndex) : conveyor->GetNextActionSheetIdx();
  if (next >= 0) manager->SetCurrentSlotIndex(next);
  manager->EndClaimAnimation();
  if (cutShort) {
    manager->SaveImmediateAsync().Forget();
  } else if (!IsDestroyed()) {
    SetIndicators(false, false);
    RefreshActionArea();
  }
}

engine::Task<bool> InfinityCraftEventUI::TryPurchasePaidSlotAsync() {
  auto pin = PinForCoroutine();
  const InfinityCraftManager::Row row = _manager != nullptr ? _manager->GetCurrentActionSlotData() : nullptr;
  if (row == nullptr || row->LinkPID.empty()) co_return false;
  // Tried again here in case the store was not available when the screen opened.
  if (_iapManager == nullptr) _iapManager = FindManagerQuietly<IAPManager>();
  if (_iapManager == nullptr) {
    RLog::LogError("[InfinityCraftEventUI] IAPManager 조회 실패");
    co_return false;
  }
  const auto [success, message] = co_await _iapManager->PurchaseProductAsync(row->LinkPID);
  (void)message;
  co_return success;
}

engine::Task<> InfinityCraftEventUI::ShowRewardPopupAsync(InfinityCraftManager::RewardMap rewards, std::vector<Chip> chips,
                                                          std::vector<Equipment> equipments) {
  if (rewards.empty() && chips.empty() && equipments.empty()) co_return;
  UIManager* ui = _uiManager != nullptr ? _uiManager : FindManagerQuietly<UIManager>();
  if (ui == nullptr) co_return;
  auto* popup = ui->Show<RewardClaimPopupUI>();
  if (popup == nullptr) co_return;
  // Shared with the popup's callback, which may outlive this coroutine's locals.
  auto closed = std::make_shared<bool>(false);
  popup->ShowAlreadyClaimedRewards(RewardMap(rewards), std::move(chips), std::move(equipments),
                                   LocalizationManager::GetLocalizedText("congratulations"), {},
                                   [closed] { *closed = true; });
  // The second test ends the wait if the popup goes away without calling back; otherwise the claim
  // would hang with its flag raised.
  const auto done = [closed, ui] { return *closed || ui->IsOpened<RewardClaimPopupUI>() == nullptr; };
  co_await engine::WaitUntil(done);
}

}  // namespace game
