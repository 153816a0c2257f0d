#pragma once

#include <cstdint>

namespace game {

// The kinds of time-limited events. The members are declared
// with the feature that owns them.
enum class EEventType : int32_t {};

}  // namespace game
