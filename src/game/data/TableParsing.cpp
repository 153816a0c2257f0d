/*
 * Logs invalid field values, brings the count and interval lists of an enemy table to the length
 * of its id list, and reports such a repair to analytics. The repair changes the lists in place
 * and returns what it found; sending the report is a separate call left to the caller.
 */
#include "game/data/TableParsing.h"

#include "engine/util/Format.h"
#include "game/core/util/RLog.h"
#include "game/services/analytics/AnalyticsEventLogger.h"

namespace game {

// With parser EventShopDataSOParser, field costType, key itemID=12 and value 99 the line ends in
// "costType: 99 (itemID=12)".
void TableParsing::LogInvalid(const FieldContext& context, std::string_view valueText) {
  std::string line;
  line.reserve(64);
  line.append("[").append(context.parser).append("] 유효하지 않은 ").append(context.field).append(": ");
  line.append(valueText).append(" (").append(context.keyName).append("=").append(std::to_string(context.key));
  line.append(")");
  RLog::LogError(line);
}

TableParsing::EnemyListRepair TableParsing::RepairEnemyLists(const std::vector<int32_t>& enemyIDs,
                                                            std::vector<int32_t>& enemyCounts,
                                                            std::vector<float>& spawnIntervals,
                                                            std::string_view countsLabel,
                                                            std::string_view intervalsLabel) {
  EnemyListRepair repair;
  const size_t expected = enemyIDs.size();
  // The lengths are taken before the resizing below, which would otherwise hide what the table
  // held.
  repair.idsCount = static_cast<int32_t>(expected);
  repair.countsBefore = static_cast<int32_t>(enemyCounts.size());
  repair.intervalsBefore = static_cast<int32_t>(spawnIntervals.size());
  // Without ids both lists stay as they are, even when filled, and Changed() is false.
  if (expected == 0) return repair;
  // With three ids, counts {5} become {5, 1, 1}, and four intervals lose the last one.
  if (FitToLength(enemyCounts, expected, 1)) {
    repair.details += engine::Format("{0}: {1} (expected: {2}), ", std::string(countsLabel), repair.countsBefore,
                                     repair.idsCount);
  }
  if (FitToLength(spawnIntervals, expected, 1.0f)) {
    repair.details += engine::Format("{0}: {1} (expected: {2})", std::string(intervalsLabel), repair.intervalsBefore,
                                     repair.idsCount);
  }
  return repair;
}

void TableParsing::ReportEnemyListRepair(const char* eventName, const char* idKey, int32_t id, std::string_view listType,
                                         const EnemyListRepair& repair) {
  AnalyticsEventParams event(eventName);
  event.WithParameter(idKey, id);
  // The parameter is left out, not sent empty, when the caller has no list type.
  if (!listType.empty()) event.WithParameter("list_type", std::string(listType));
  event.WithParameter("enemy_ids_count", repair.idsCount)
      .WithParameter("enemy_counts_count", repair.countsBefore)
      .WithParameter("spawn_intervals_count", repair.intervalsBefore)
      .WithParameter("details", repair.details)
      .FirebaseOnly();
  AnalyticsEventLogger::LogEvent(event);
}

}  // namespace game
