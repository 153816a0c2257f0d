#pragma once

#include <cstdint>

namespace game {

// The debuffs an enemy can carry. The members are declared
// with the feature that owns them.
enum class EDebuffType : int32_t {};

}  // namespace game
