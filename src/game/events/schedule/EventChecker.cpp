/*
 * Keeps the lobby button, the exchange shop and the per-kind season state in step with the
 * schedule manager's active rows. Each tick runs CheckEventTime in a fixed order: shop activation
 * for the active rows, preparation of the unlocked ones, cleanup of the kinds left out of that
 * running set, and the button last. The season and initialised maps carry over between ticks and
 * tell a first start from a season change, while the displayed kind and the open flag tell the
 * button code whether something on screen has to close.
 */
#include "game/events/schedule/EventChecker.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/events/hub/EventMainUI.h"
#include "game/events/kit/EventKindTable.h"
#include "game/events/kit/EventUnlockRule.h"
#include "game/events/schedule/EventScheduleManager.h"
#include "game/events/shop/EventShopManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/server/time/TimeManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/LobbyMainUI.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

// A function-local static is built at its first use, so the check can be set before a checker
// exists, and one check serves them all.
std::function<void()>& EventChecker::UnclaimedRewardCheck() {
  static std::function<void()> check;
  return check;
}

void EventChecker::SetUnclaimedRewardCheck(std::function<void()> check) { UnclaimedRewardCheck() = std::move(check); }

int32_t& EventChecker::PendingFirstChecks() {
  static int32_t pending = 0;
  return pending;
}

// The flag makes a checker count itself once in the shared pending number, however often this runs
// before a tick. Handle 0 means not registered, so the tick is not registered twice, and a time
// manager that was not found is looked for again at the next enabling.
void EventChecker::OnEnable() {
  if (!_awaitingFirstCheck) {
    _awaitingFirstCheck = true;
    ++PendingFirstChecks();
  }
  if (!_timeManager) _timeManager = FindManagerQuietly<TimeManager>();
  if (_timeManager && _tickHandle == 0) {
    _tickHandle = _timeManager->RegisterHandlerOnTimeChanged(this, &EventChecker::CheckEventTime);
  }
}

void EventChecker::OnDisable() {
  // A checker disabled before its first tick takes back its own count; otherwise AwaitsFirstCheck
  // would go on answering true for it.
  if (_awaitingFirstCheck) {
    _awaitingFirstCheck = false;
    --PendingFirstChecks();
  }
  if (_timeManager && _tickHandle != 0) _timeManager->UnregisterHandlerOnTimeChanged(_tickHandle);
  _tickHandle = 0;
}

void EventChecker::CheckEventTime(int32_t /*secondsLeftInDay*/) {
  // The waiters resume on a later frame, after this evaluation has run.
  if (_awaitingFirstCheck) {
    _awaitingFirstCheck = false;
    --PendingFirstChecks();
  }
  EventScheduleManager* schedule = FindManagerQuietly<EventScheduleManager>();
  if (schedule == nullptr) return;
  const std::vector<std::shared_ptr<EventScheduleSO>> rows = schedule->GetActiveEventSchedules();
  // The shop hears of the active rows before the unlock test, so a kind the player has not
  // unlocked still counts as active there.
  UpdateEventShopActivationStates(rows);
  // Holds only kinds that pass the unlock test. An active kind that fails it is cleaned up below
  // just like one whose season has ended.
  std::set<EEventType> running;
  for (const auto& row : rows) {
    if (row == nullptr || !IsEventConditionMet(row.get())) continue;
    running.insert(row->eventType);
    ProcessEventSchedule(*row);
  }
  CleanupInactiveEvents(running);
  _priorityEventData = GetPriorityEventSchedule(rows);
  UpdateDisplayButton();
}

void EventChecker::UpdateEventShopActivationStates(const std::vector<std::shared_ptr<EventScheduleSO>>& rows) {
  std::set<EEventType> active;
  for (const auto& row : rows)
    if (row != nullptr) active.insert(row->eventType);
  // Only kinds reported before can be switched off here, so a kind that was never active is not
  // reported as inactive. Switching off comes before switching on.
  std::vector<EEventType> known;
  for (const auto& [kind, state] : _eventShopActivationStates) known.push_back(kind);
  for (EEventType kind : known)
    if (!active.contains(kind)) UpdateEventShopActivation(kind, false);
  for (const auto& row : rows)
    if (row != nullptr) UpdateEventShopActivation(row->eventType, true);
}

void EventChecker::UpdateEventShopActivation(EEventType kind, bool isActive) {
  EventShopManager* shop = FindManagerQuietly<EventShopManager>();
  if (shop == nullptr) return;
  // The state is recorded only once the shop has been found, so without a shop the report is tried
  // again on the next tick.
  const auto it = _eventShopActivationStates.find(kind);
  if (it != _eventShopActivationStates.end() && it->second == isActive) return;
  _eventShopActivationStates[kind] = isActive;
  shop->OnEventActivationChanged(kind, isActive);
}

bool EventChecker::IsEventConditionMet(const EventScheduleSO* row) const {
  return EventUnlockRule::IsLobbyUnlocked(row, FindManagerQuietly<PlayerDataManager>());
}

void EventChecker::ProcessEventSchedule(const EventScheduleSO& row) {
  const EventKindRow* kindRow = EventKindTable::Find(row.eventType);
  if (kindRow == nullptr || kindRow->prepare == EventPrepareRule::None) return;
  const EEventType kind = row.eventType;
  const int32_t storedSeason = _eventSeasonNumbers.contains(kind) ? _eventSeasonNumbers[kind] : 0;
  const bool initialized = _eventInitialized.contains(kind) && _eventInitialized[kind];
  // A change needs an initialised kind and a stored season other than 0. Stored 3 with a row of
  // season 4 is a change; if cleanup cleared the flag in between, season 4 is a first start and
  // takes no change steps.
  const bool seasonChanged = initialized && storedSeason != 0 && storedSeason != row.seasonNumber;
  const EventKindBinding* binding = EventKindTable::Binding(kind);

  // A kind without its manager takes no season-change step, except the curtain call's.
  if (seasonChanged && (binding != nullptr || kindRow->prepare == EventPrepareRule::SeasonStepsAlways)) {
    if (kindRow->prepare == EventPrepareRule::SeasonSteps || kindRow->prepare == EventPrepareRule::SeasonStepsAlways) {
      RunSeasonChangeSteps(kind);
    } else if (kindRow->prepare == EventPrepareRule::ClosesOwnUI) {
      // The binding cannot be null here: the outer condition lets a null one through only for
      // SeasonStepsAlways, which took the branch above.
      if (binding->hideOwnScreen) binding->hideOwnScreen();
      ShowEventChangedToast();
    }
  }
  if (binding != nullptr && binding->prepareForSeason) {
    // One manager serves both lucky rolls: while it runs the other kind, this one waits.
    const std::optional<EEventType> servedKind = binding->activeKind ? binding->activeKind() : std::nullopt;
    if (!servedKind || *servedKind == kind) {
      // This runs on each tick of a running season, not only at its start; seasonChanged tells the
      // binding which case it is, and a true result closes the event window.
      if (binding->prepareForSeason(row, seasonChanged)) HideEventHub();
    }
  }
  // Stored after the comparison above, so a season change is seen on one tick only.
  _eventSeasonNumbers[kind] = row.seasonNumber;
  _eventInitialized[kind] = true;
}

// Unlike CloseEventPopup this keeps the displayed kind. Clearing _isOpen makes UpdateDisplayButton
// skip its own closing branch later in the same tick, so a change of kind does not ask for a
// second toast; SetButton then sets the flag again.
void EventChecker::RunSeasonChangeSteps(EEventType kind) {
  HideEventHub();
  if (_currentDisplayEventType == kind) ShowEventChangedToast();
  _isOpen = false;
}

// Runs over the whole kind table on each tick. The initialised flag limits a teardown to once: the
// first tick after the end clears it, and later ticks find it false.
void EventChecker::CleanupInactiveEvents(const std::set<EEventType>& running) {
  for (const EventKindRow& kindRow : EventKindTable::Rows()) {
    const EEventType kind = kindRow.kind;
    if (running.contains(kind)) continue;
    const bool initialized = _eventInitialized.contains(kind) && _eventInitialized[kind];
    const EventKindBinding* binding = EventKindTable::Binding(kind);
    switch (kindRow.cleanup) {
      // With the flag kept over the gap between seasons, a later season with another number still
      // counts as a change.
      case EventCleanupRule::KeepFlag:
        break;
      case EventCleanupRule::ClearFlag:
        if (initialized) _eventInitialized[kind] = false;
        break;
      case EventCleanupRule::SuspendAndClear:
        if (!initialized) break;
        if (binding != nullptr && binding->suspendForSeasonEnd) binding->suspendForSeasonEnd();
        _eventInitialized[kind] = false;
        break;
      case EventCleanupRule::ClearAndUnclaimedCheck:
        if (initialized) _eventInitialized[kind] = false;
        // Not tied to the initialised flag, so the check also starts when no season of this kind
        // has run since the checker was created.
        CheckCurtainCallUnclaimedRewards();
        break;
      case EventCleanupRule::ClearCloseOwnUI:
        if (!initialized) break;
        _eventInitialized[kind] = false;
        if (binding != nullptr && binding->hideOwnScreen) binding->hideOwnScreen();
        ShowEventChangedToast();
        break;
    }
  }
}

void EventChecker::CheckCurtainCallUnclaimedRewards() {
  if (_curtainCallUnclaimedRewardChecked) return;
  // Set before the call, so this checker's ticks start the check at most once. The static starter
  // has no such guard and runs at each call.
  _curtainCallUnclaimedRewardChecked = true;
  StartCurtainCallUnclaimedRewardCheck();
}

void EventChecker::StartCurtainCallUnclaimedRewardCheck() {
  if (UnclaimedRewardCheck()) UnclaimedRewardCheck()();
}

// The button order decides, not the order of the rows. For each kind only its first row is tested,
// and a kind that is not unlocked passes the turn to the next one.
std::shared_ptr<EventScheduleSO> EventChecker::GetPriorityEventSchedule(
    const std::vector<std::shared_ptr<EventScheduleSO>>& rows) const {
  for (EEventType kind : EventKindTable::ButtonOrder()) {
    const auto it = std::find_if(rows.begin(), rows.end(), [kind](const auto& row) { return row != nullptr && row->eventType == kind; });
    if (it != rows.end() && IsEventConditionMet(it->get())) return *it;
  }
  return nullptr;
}

void EventChecker::UpdateDisplayButton() {
  if (_priorityEventData == nullptr) {
    // Read before CloseEventPopup resets the displayed kind. On later ticks without an event it is
    // false, so the toast is asked for once.
    const bool wasShown = _currentDisplayEventType.has_value();
    _isOpen = false;
    if (button) button->gameObject()->SetActive(false);
    NotifyLobbyEventButtonStateChanged(false);
    CloseEventPopup();
    if (wasShown) ShowEventChangedToast();
    return;
  }
  // With kind A displayed and kind B now first in the order, the window closes here before
  // SetButton turns the button over to B. An unchanged kind leaves the window alone.
  if (_isOpen && (!_currentDisplayEventType || *_currentDisplayEventType != _priorityEventData->eventType)) {
    const bool wasShown = _currentDisplayEventType.has_value();
    CloseEventPopup();
    _isOpen = false;
    if (wasShown) ShowEventChangedToast();
  }
  SetButton(_priorityEventData->eventType);
}

void EventChecker::SetButton(EEventType kind) {
  if (!button) return;
  // SetButton runs on each tick with an event to show. Without the clear, every tick would add one
  // more click handler. It also drops handlers added to this button elsewhere.
  button->onClick.Clear();
  engine::GameObject* object = button->gameObject();
  RedDotComponent* badge = RedDotComponent::OwnOrFitted(*object);
  if (badge->NodeID() != BUTTON_NODE) badge->SetNodeID(BUTTON_NODE);
  object->SetActive(true);
  NotifyLobbyEventButtonStateChanged(true);
  button->onClick.Add(this, [] {
    AudioUtils::PlayButtonClick(1.0f);
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<EventMainUI>();
  });
  // All these badges are checked again on each pass, whichever kind the button stands for.
  if (RedDotManager* redDots = FindManagerQuietly<RedDotManager>()) {
    redDots->CheckEventZerglingFreeDrawAvailability();
    redDots->CheckWastelandRevivalAvailability();
    redDots->CheckCurtainCallAvailability();
    redDots->CheckLuckyRollAvailability();
    redDots->CheckLuckyRoll2Availability();
    redDots->CheckLuckyMinionAvailability();
    redDots->CheckGaranbeeAvailability();
    redDots->CheckBurgerPyramidAvailability();
  }
  _isOpen = true;
  _currentDisplayEventType = kind;
}

void EventChecker::HideEventHub() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<EventMainUI>();
}

void EventChecker::CloseEventPopup() {
  // Without a displayed kind the window is not touched, so ticks with no event do not keep hiding
  // it.
  if (!_currentDisplayEventType) return;
  HideEventHub();
  _currentDisplayEventType.reset();
}

void EventChecker::NotifyLobbyEventButtonStateChanged(bool isShown) {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* lobby = dynamic_cast<LobbyMainUI*>(ui->IsOpened<LobbyMainUI>())) lobby->TryRefreshRightButtonsLayout(isShown);
}

void EventChecker::ShowEventChangedToast() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr || !ui->HasOpenUIWithInterface<IEventRelatedUI>()) return;
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(EVENT_CLOSED_TOAST));
}

}  // namespace game
