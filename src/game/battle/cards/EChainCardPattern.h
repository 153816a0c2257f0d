#pragma once
// The shape of a card chain, as the chain detail panels draw it.
#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ECHAIN_CARD_PATTERN_MEMBERS(X) \
  X(Single, 0)                         \
  X(Double, 1)                         \
  X(LinearThree, 2)                    \
  X(BranchMerge, 3)

VORDAN_ENUM(EChainCardPattern, int32_t, ECHAIN_CARD_PATTERN_MEMBERS)

}  // namespace game
