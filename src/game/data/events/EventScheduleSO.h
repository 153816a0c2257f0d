#pragma once
// The event calendar ("EventSchedule"): one row per season of an event kind, running while the
// server time (Unix seconds) lies between its start and end, both included. Text row
// `EventScheduleJson`, runtime record `EventScheduleSO` (made by EventScheduleSOParser).

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/events/kit/EEventType.h"

namespace game {

struct EventScheduleJson {
  int32_t index = 0;
  int32_t eventType = 0;
  int32_t seasonNumber = 0;
  int32_t unlockLevel = 0;  // 0 or less: none
  int32_t unlockStage = 0;  // 0 or less: none; else stage 2000 + this value must be cleared
  int64_t startTimestamp = 0;
  int64_t endTimestamp = 0;
  VORDAN_JSON_FIELDS(EventScheduleJson, index, eventType, seasonNumber, unlockLevel, unlockStage, startTimestamp,
                     endTimestamp)
};

struct EventScheduleListWrapper {
  std::optional<std::vector<std::optional<EventScheduleJson>>> datas;
  VORDAN_JSON_FIELDS(EventScheduleListWrapper, datas)
};

struct EventScheduleSO : engine::DataAsset {
  int32_t index = 0;
  EEventType eventType = EEventType::FindGoldenZergling;
  int32_t seasonNumber = 0;
  int32_t unlockLevel = 0;
  int32_t unlockStage = 0;
  int64_t startTimestamp = 0;
  int64_t endTimestamp = 0;
};

}  // namespace game
