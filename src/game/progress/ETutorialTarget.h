#pragma once

#include <cstdint>

namespace game {

// The screen elements the tutorial can highlight. The members are declared
// with the feature that owns them.
enum class ETutorialTarget : int32_t {};

}  // namespace game
