/*
 * Loads the event calendar and keeps the set of rows open now, one per event kind. Rows come from
 * the balance table, or from local assets when that gives none. A first silent scan fills the
 * active set; after that each time tick rebuilds it and publishes an ended message for rows that
 * dropped out or gave way to another. The two active-event getters answer from that set, so they
 * are as old as the last evaluation, while the current and next queries read the clock and search
 * the whole table.
 */
#include "game/events/schedule/EventScheduleManager.h"

#include <exception>
#include <map>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Json.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/messages/EventMessages.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/data/events/EventTableParsers.h"
#include "game/events/kit/SeasonClock.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/server/time/TimeManager.h"

namespace game {

REGISTER_MANAGER(EventScheduleManager);

namespace {

bool IsDefinedEventKind(EEventType kind) { return engine::EnumName(kind).has_value(); }

// Both ends count as open: with start 100 and end 200, second 200 is inside and 201 is not.
bool IsRowOpenAt(const EventScheduleSO& row, int64_t now) {
  return row.startTimestamp <= now && now <= row.endTimestamp;
}

void RegisterEventScheduleAsset() {
  RegisterRowDataAssetOnce<EventScheduleSO, EventScheduleJson>(
      [](const EventScheduleJson& row) { return EventScheduleSOParser::FromJson(&row); });
}

}  // namespace

engine::Task<> EventScheduleManager::InitializeAsync() {
  co_await BaseService::InitializeAsync();
  // Must come before LoadEventData, which reads the table through one of these managers and
  // registers its tick with another.
  InitializeDependencies();
  LoadEventData();
}

// A missing manager is logged but does not stop the start-up: without balance data the local
// assets are used, and without the time manager monitoring does not begin.
void EventScheduleManager::InitializeDependencies() {
  if (GetManager<ServerTimeManager>() == nullptr) RLog::LogError("[EventScheduleManager] ServerTimeManager를 찾을 수 없습니다.");
  _balanceDataManager = GetManager<BalanceDataManager>();
  if (_balanceDataManager == nullptr) RLog::LogError("[EventScheduleManager] BalanceDataManager를 찾을 수 없습니다.");
  _timeManager = GetManager<TimeManager>();
  if (!_timeManager) RLog::LogError("[EventScheduleManager] TimeManager를 찾을 수 없습니다.");
}

void EventScheduleManager::LoadEventData() {
  try {
    if (!TryLoadFromBalanceData()) LoadFromLocalResources();
    StartMonitoringEvents();
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EventScheduleManager] Failed to load event Schedule data: ") + e.what());
  }
}

// False sends LoadEventData to the local assets: no manager, missing or empty text, unreadable
// JSON or no rows. Rows are added to the list only after the whole table has been parsed, so a
// failed parse leaves nothing behind.
bool EventScheduleManager::TryLoadFromBalanceData() {
  if (_balanceDataManager == nullptr) return false;
  const std::optional<std::string> text = _balanceDataManager->LoadBalanceData(TABLE_NAME);
  if (!text || text->empty()) return false;
  try {
    engine::json::JsonError error;
    const std::optional<EventScheduleListWrapper> wrapper = engine::json::FromJsonText<EventScheduleListWrapper>(*text, &error);
    // Caught just below, so a parse error is logged and takes the same fallback as an exception
    // from the parser.
    if (!wrapper) throw std::runtime_error(error.ToString());
    if (!wrapper->datas || wrapper->datas->empty()) return false;
    std::vector<std::shared_ptr<EventScheduleSO>> rows = EventScheduleSOParser::FromJsonList(&*wrapper);
    if (rows.empty()) return false;
    _eventScheduleDataList.insert(_eventScheduleDataList.end(), rows.begin(), rows.end());
    return true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EventScheduleManager] EventSchedule JSON 파싱 실패: ") + e.what());
    return false;
  }
}

bool EventScheduleManager::LoadFromLocalResources() {
  RegisterEventScheduleAsset();
  std::vector<std::shared_ptr<EventScheduleSO>> rows = engine::AssetDatabase::Default().LoadAll<EventScheduleSO>(ASSET_FOLDER);
  if (rows.empty()) return false;
  _eventScheduleDataList.insert(_eventScheduleDataList.end(), rows.begin(), rows.end());
  return true;
}

void EventScheduleManager::StartMonitoringEvents() {
  if (!_timeManager) return;
  // The tick is registered before the first scan. If that scan throws, LoadEventData logs it and
  // later ticks still evaluate.
  if (!_tickRegistered) {
    _tickHandle = _timeManager->RegisterHandlerOnTimeChanged(this, &EventScheduleManager::OnTimeTicked);
    _tickRegistered = true;
  }
  EvaluateActiveEvents(true);
}

// Empties the active set without publishing ended messages. Resetting _hasEvaluated makes the next
// evaluation silent again; the loaded rows stay.
void EventScheduleManager::StopMonitoringEvents() {
  if (_tickRegistered && _timeManager) _timeManager->UnregisterHandlerOnTimeChanged(_tickHandle);
  _tickRegistered = false;
  _activeEvents.clear();
  _hasEvaluated = false;
}

void EventScheduleManager::Cleanup() {
  StopMonitoringEvents();
  BaseService::Cleanup();
}

void EventScheduleManager::OnTimeTicked(int32_t /*secondsLeftInDay*/) { EvaluateActiveEvents(false); }

void EventScheduleManager::EvaluateActiveEvents(bool isInitialScan) {
  if (_eventScheduleDataList.empty()) return;
  // Without a readable clock nothing is decided; the first readable tick then fills the set
  // as the initial scan would, so no season is reported as ended for a tick that was missed.
  // The start-up scan reads the clock as it stands, so its failure reaches the loading log.
  const std::optional<engine::DateTime> now = isInitialScan ? std::optional(SeasonClock::Now()) : SeasonClock::TryNow();
  if (!now) return;
  const bool silent = isInitialScan || !_hasEvaluated;
  const int64_t nowSeconds = now->ToUnixTimeSeconds();

  std::vector<ActiveEntry> next;
  for (const auto& row : _eventScheduleDataList) {
    if (row == nullptr || !IsDefinedEventKind(row->eventType) || !IsRowOpenAt(*row, nowSeconds)) continue;
    // One entry per kind, and the later row in the table wins while the entry keeps its place.
    // Open rows 1 (kind A), 2 (kind B) and 3 (kind A) give A with row 3, then B with row 2.
    auto it = std::find_if(next.begin(), next.end(), [&](const ActiveEntry& e) { return e.first == row->eventType; });
    if (it == next.end()) next.emplace_back(row->eventType, row);
    else it->second = row;
  }

  if (!silent) {
    for (const ActiveEntry& old : _activeEvents) {
      auto it = std::find_if(next.begin(), next.end(), [&](const ActiveEntry& e) { return e.first == old.first; });
      // Ended means the kind is gone or its row now has another index. A different object with the
      // same index is still the same season and is not reported.
      if (it == next.end() || (it->second != old.second && it->second->index != old.second->index)) NotifyEventEnded(old.second);
    }
  }
  // Replaced only after the messages are out, so during publishing the getters still answer with
  // the old set.
  _activeEvents = std::move(next);
  _hasEvaluated = true;
}

// Exceptions stop here, so one failing notification neither holds back the others nor keeps the
// new active set from being stored.
void EventScheduleManager::NotifyEventEnded(const std::shared_ptr<EventScheduleSO>& row) {
  if (row == nullptr) return;
  try {
    MessageBroker().PublishSafe(EventScheduleEndedEventData(row));
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[EventScheduleManager] 이벤트 종료 알림 처리 중 오류: ") + e.what());
  } catch (...) {
    RLog::LogError("[EventScheduleManager] 이벤트 종료 알림 처리 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

std::vector<std::shared_ptr<EventScheduleSO>> EventScheduleManager::GetActiveEventSchedules() const {
  std::vector<std::shared_ptr<EventScheduleSO>> rows;
  rows.reserve(_activeEvents.size());
  for (const ActiveEntry& entry : _activeEvents) rows.push_back(entry.second);
  return rows;
}

std::shared_ptr<EventScheduleSO> EventScheduleManager::GetActiveEventByType(EEventType eventType) const {
  for (const ActiveEntry& entry : _activeEvents)
    if (entry.first == eventType) return entry.second;
  return nullptr;
}

// Gives the first open row in table order, whatever its kind, so with overlapping events the table
// order decides.
std::shared_ptr<EventScheduleSO> EventScheduleManager::GetCurrentEventData() const {
  const int64_t now = SeasonClock::NowUnixSeconds();
  for (const auto& row : _eventScheduleDataList)
    if (row != nullptr && IsRowOpenAt(*row, now)) return row;
  return nullptr;
}

std::shared_ptr<EventScheduleSO> EventScheduleManager::GetNextEventData(EEventType eventType) const {
  const int64_t now = SeasonClock::NowUnixSeconds();
  std::shared_ptr<EventScheduleSO> best;
  for (const auto& row : _eventScheduleDataList) {
    // A row starting exactly now is not next. Of starts 150, 300 and 200 at time 150 the result is
    // 200; on equal starts the earlier row in the table stays.
    if (row == nullptr || row->eventType != eventType || row->startTimestamp <= now) continue;
    if (best == nullptr || row->startTimestamp < best->startTimestamp) best = row;
  }
  return best;
}

}  // namespace game
