#pragma once
// The calendar of the time-limited events (a plain-object manager). It holds every row of the
// "EventSchedule" table (the server copy, else the shipped data assets under
// "ScriptableObjects/EventSchedule", never both) and, once a second on the time manager's tick,
// works out on the server clock which row of each kind is open now (both bounds included; among
// overlapping rows of one kind the later row in the list wins).
//
// When a kind's row stops being open (the kind vanished, or its row's `index` changed) one
// EventScheduleEndedEventData goes out for the old row, while the active set still holds it; a
// handler that throws is logged and the others still get theirs. The first evaluation, and the
// first one after ticks on which the server clock could not be read, fills the set silently. A
// tick while the server clock is not synchronised evaluates and sends nothing.
//
// It does not test the player's level or stages; the lobby and the event window do.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EEventType.h"

namespace game {

class BalanceDataManager;
class TimeManager;

class EventScheduleManager : public BaseService {
 public:
  static constexpr const char* TABLE_NAME = "EventSchedule";
  static constexpr const char* ASSET_FOLDER = "ScriptableObjects/EventSchedule";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // The open rows, one per kind, in the order their kinds first appear among the open rows of
  // the list (a new list; empty when none).
  std::vector<std::shared_ptr<EventScheduleSO>> GetActiveEventSchedules() const;
  std::shared_ptr<EventScheduleSO> GetActiveEventByType(EEventType eventType) const;
  // The first row of any kind whose window holds now; reads the server clock (throws while it is
  // not synchronised).
  std::shared_ptr<EventScheduleSO> GetCurrentEventData() const;
  // Of the rows of the kind that start strictly after now, the earliest (the earlier in the list
  // on equal starts); reads the server clock as above.
  std::shared_ptr<EventScheduleSO> GetNextEventData(EEventType eventType) const;

  const std::vector<std::shared_ptr<EventScheduleSO>>& AllRows() const { return _eventScheduleDataList; }

  // The once-a-second handler (the argument, the seconds left in the day, is not used).
  void OnTimeTicked(int32_t secondsLeftInDay);

 private:
  void InitializeDependencies();
  void LoadEventData();
  bool TryLoadFromBalanceData();
  bool LoadFromLocalResources();
  void StartMonitoringEvents();
  void StopMonitoringEvents();
  void EvaluateActiveEvents(bool isInitialScan);
  void NotifyEventEnded(const std::shared_ptr<EventScheduleSO>& row);

  using ActiveEntry = std::pair<EEventType, std::shared_ptr<EventScheduleSO>>;

  std::vector<std::shared_ptr<EventScheduleSO>> _eventScheduleDataList;
  std::vector<ActiveEntry> _activeEvents;
  bool _hasEvaluated = false;
  BalanceDataManager* _balanceDataManager = nullptr;
  engine::Ref<TimeManager> _timeManager;
  engine::EventHandle _tickHandle{};
  bool _tickRegistered = false;
};

}  // namespace game
