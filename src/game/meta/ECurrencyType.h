#pragma once

#include <cstdint>

namespace game {

// The currency and reward type codes. The members are declared
// with the feature that owns them.
enum class ECurrencyType : int32_t {};

}  // namespace game
