#pragma once
// How the curtain-call result screen greets a spin.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ERESULT_FEEDBACK_TYPE_MEMBERS(X) \
  X(Good, 0) \
  X(Normal, 1) \
  X(Bad, 2)
VORDAN_ENUM(EResultFeedbackType, int32_t, ERESULT_FEEDBACK_TYPE_MEMBERS)

}  // namespace game
