#pragma once
// Today's three horde buffs for a test: each given effect type becomes a buff row of that value
// (the same at every level) and the day's draw names them, on a fixed server clock.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/modes/horde/HordeDungeonManager.h"

namespace game::testing {

inline void UseHordeBuffs(HordeDungeonManager& horde, const std::vector<std::pair<HordeBuffEffectType, int32_t>>& buffs) {
  horde.ServerClock = []() -> std::optional<engine::DateTime> {
    return engine::DateTime(2026, 1, 9, 6, 0, 0, 0, engine::DateTimeKind::Utc);
  };
  std::vector<HordeBuffData> rows;
  std::vector<int32_t> ids;
  for (const auto& [effect, value] : buffs) {
    HordeBuffData row;
    row.buffId = static_cast<int32_t>(rows.size()) + 1;
    row.effectType = effect;
    row.weight = 10;
    row.normalValue = row.epicValue = row.specialValue = value;
    ids.push_back(row.buffId);
    rows.push_back(row);
  }
  horde.SetBuffRows(rows);
  horde.UpdateDailyBuffsFromServer(ids);
}

}  // namespace game::testing
