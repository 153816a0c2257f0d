#pragma once
// One buff of the horde dungeon's day (a value, not a message): its buff id and the picture the
// buff icons show.

#include <cstdint>
#include <string>

namespace game {

struct HordeDailyBuff {
  int32_t buffId = 0;
  std::string iconPath;
};

}  // namespace game
