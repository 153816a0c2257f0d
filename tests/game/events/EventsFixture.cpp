/*
 * Turns schedule rows into the JSON text of a balance table and starts a schedule manager on it,
 * so that a test's calendar comes in through the table store.
 */
#include "game/events/EventsFixture.h"

#include "engine/object/GameObject.h"
#include "engine/util/Json.h"
#include "game/server/time/TimeManager.h"

namespace test_events {

std::string ScheduleText(const std::vector<RowSpec>& rows) {
  nlohmann::ordered_json datas = nlohmann::ordered_json::array();
  for (const RowSpec& r : rows) {
    datas.push_back({{"index", r.index},
                     {"eventType", r.eventType},
                     {"seasonNumber", r.season},
                     {"unlockLevel", r.unlockLevel},
                     {"unlockStage", r.unlockStage},
                     {"startTimestamp", r.start},
                     {"endTimestamp", r.end}});
  }
  return nlohmann::ordered_json{{"datas", datas}}.dump();
}

game::EventScheduleManager& EventsTest::StartSchedule(const std::vector<RowSpec>& rows) {
  // A store that is already there is kept, so tables a test put in earlier stay.
  if (tableStore == nullptr) tableStore = &Give<TableStore, game::BalanceDataManager>();
  tableStore->tables["EventSchedule"] = ScheduleText(rows);
  auto* timeObject = engine::GameObject::Create("TimeManager");
  locator.Put<game::TimeManager>(timeObject->AddComponent<game::TimeManager>());
  auto& schedule = Give<game::EventScheduleManager>();
  // Forget does not wait: whatever the task leaves for later frames happens once the test runs
  // them.
  schedule.InitializeAsync().Forget();
  return schedule;
}

}  // namespace test_events
