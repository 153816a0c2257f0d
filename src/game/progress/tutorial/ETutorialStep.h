#pragma once

#include <cstdint>

namespace game {

// The tutorial's steps. The members are declared
// with the feature that owns them.
enum class ETutorialStep : int32_t {
  Block1_Start = 100,  // the lobby's start button waits for the first block's guide
};

}  // namespace game
