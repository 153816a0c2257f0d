#pragma once
// The lobby's event button (a component on the button's object). Once a second, after the
// calendar's own evaluation, it reports each kind's shop activation to the exchange shop (on
// change only), prepares every running season the player has unlocked (through the kind's
// binding in the event kind table), tears down the kinds that stopped running, and shows the
// button for the first unlocked kind in the button's order, which opens the event window.
// A season that replaces the one the window shows closes the window; "toast_event_closed" shows
// only while another event screen is still open. The previous-season reward check runs once.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EEventType.h"

namespace game {

class TimeManager;

class EventChecker : public engine::Component {
 public:
  static constexpr const char* BUTTON_NODE = "Lobby.Event";
  static constexpr const char* EVENT_CLOSED_TOAST = "toast_event_closed";

  engine::Ref<engine::Button> button;

  // The once-a-second tick (the argument, the seconds left in the day, is not used).
  void CheckEventTime(int32_t secondsLeftInDay);

  bool IsOpen() const { return _isOpen; }
  std::optional<EEventType> CurrentDisplayEventType() const { return _currentDisplayEventType; }
  std::shared_ptr<EventScheduleSO> PriorityEventData() const { return _priorityEventData; }
  // The curtain-call manager's previous-season reward check, set while that manager is bound. The
  // checker starts it once; the event hub starts it at each opening without a running curtain-call
  // season (StartCurtainCallUnclaimedRewardCheck). None set: nothing runs.
  static void SetUnclaimedRewardCheck(std::function<void()> check);
  static void StartCurtainCallUnclaimedRewardCheck();
  bool UnclaimedRewardChecked() const { return _curtainCallUnclaimedRewardChecked; }
  // Whether an enabled checker has not yet made its first evaluation (its first tick comes within
  // a second of enabling): until then no running event has been prepared for its season.
  static bool AwaitsFirstCheck() { return PendingFirstChecks() > 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateEventShopActivationStates(const std::vector<std::shared_ptr<EventScheduleSO>>& rows);
  void UpdateEventShopActivation(EEventType kind, bool isActive);
  bool IsEventConditionMet(const EventScheduleSO* row) const;
  void ProcessEventSchedule(const EventScheduleSO& row);
  void RunSeasonChangeSteps(EEventType kind);
  void CleanupInactiveEvents(const std::set<EEventType>& running);
  void CheckCurtainCallUnclaimedRewards();
  std::shared_ptr<EventScheduleSO> GetPriorityEventSchedule(const std::vector<std::shared_ptr<EventScheduleSO>>& rows) const;
  void UpdateDisplayButton();
  void SetButton(EEventType kind);
  void CloseEventPopup();
  void HideEventHub();
  void NotifyLobbyEventButtonStateChanged(bool isShown);
  void ShowEventChangedToast();
  static std::function<void()>& UnclaimedRewardCheck();
  static int32_t& PendingFirstChecks();
  bool _awaitingFirstCheck = false;

  std::shared_ptr<EventScheduleSO> _priorityEventData;
  bool _isOpen = false;
  std::optional<EEventType> _currentDisplayEventType;
  std::map<EEventType, int32_t> _eventSeasonNumbers;
  std::map<EEventType, bool> _eventInitialized;
  std::map<EEventType, bool> _eventShopActivationStates;
  bool _curtainCallUnclaimedRewardChecked = false;
  engine::Ref<TimeManager> _timeManager;
  engine::EventHandle _tickHandle = 0;
};

}  // namespace game
