#pragma once
// One active buff of the horde dungeon's day (a value, not a message): its buff id, its level
// (its position in the day's id list plus one), its table row and the picture the buff icons show.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/util/Enum.h"
#include "game/data/modes/SideModeTableRecords.h"

namespace game {

#define HORDE_BUFF_LEVEL_MEMBERS(X) \
  X(Level1, 1)                      \
  X(Level2, 2)                      \
  X(Level3, 3)
VORDAN_ENUM(HordeBuffLevel, int32_t, HORDE_BUFF_LEVEL_MEMBERS)


struct HordeDailyBuff {
  int32_t buffId = 0;
  std::string iconPath;
  HordeBuffLevel level = HordeBuffLevel::Level1;
  std::shared_ptr<const HordeBuffData> buffData;

  // The picture of a buff id: "Buffs/" and the id in six digits.
  static std::string IconPathOf(int32_t buffId);

  // 0 without a row, else the row's value at the buff's level.
  int32_t GetCurrentValue() const { return buffData ? buffData->GetValueByLevel(static_cast<int32_t>(level)) : 0; }
  // The localised name, a line break, "Lv. " and the level number.
  std::string GetBuffNameWithLevel() const;
  // The localised description with every "{value}" replaced by the current value; empty without a row.
  std::string GetFormattedDescription() const;
};

}  // namespace game
