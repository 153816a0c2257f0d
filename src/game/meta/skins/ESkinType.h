#pragma once
// The two kinds of Marine skin: its weapon and its body.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESKIN_TYPE_MEMBERS(X) \
  X(Weapon, 0) \
  X(Hero, 1)
VORDAN_ENUM(ESkinType, int32_t, ESKIN_TYPE_MEMBERS)

// How skin rows are grouped: by the skin's identifier or by its localised name.
enum class ESkinGroupKey : int32_t { RawName = 0, Name = 1 };

}  // namespace game
