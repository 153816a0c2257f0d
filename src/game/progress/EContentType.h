#pragma once

#include <cstdint>

namespace game {

// The contents that unlock by level or cleared stage. The members are declared
// with the feature that owns them.
enum class EContentType : int32_t {};

}  // namespace game
