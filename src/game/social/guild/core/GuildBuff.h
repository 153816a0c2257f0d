#pragma once
// The player's guild buff of the day.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"

namespace game {

struct GuildBuffEffect {
  std::string Id;
  float Value = 0.0f;
};

struct GuildBuff {
  std::string GamerId;
  int32_t GuildIdx = 0;
  std::string DailyKey;
  int32_t RerollCount = 0;
  engine::DateTime UpdatedAt;
  std::vector<GuildBuffEffect> Effects;
};

}  // namespace game
