#pragma once

#include <cstdint>

namespace game {

// The tutorial's steps. The members are declared
// with the feature that owns them.
enum class ETutorialStep : int32_t {};

}  // namespace game
