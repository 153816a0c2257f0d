/*
 * Declares a three-step effect quality whose values rise from 0 to 2.
 */
#pragma once

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define EEFFECT_QUALITY(X) X(Low, 0) X(Medium, 1) X(High, 2)
VORDAN_ENUM(EEffectQuality, int32_t, EEFFECT_QUALITY)

}  // namespace game
