#pragma once
// Whether the Ark mode is on, as the readers that zero their values in it ask: the Ark mode of
// the Ark manager present, off without one.

#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/ark/ArkManager.h"

namespace game {

inline bool IsArkModeOn() {
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  return ark != nullptr && ark->IsArkMode();
}

}  // namespace game
