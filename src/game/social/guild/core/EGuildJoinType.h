#pragma once

#include <cstdint>

namespace game {

// A guild's joining rule. The members are declared
// with the feature that owns them.
enum class EGuildJoinType : int32_t {};

}  // namespace game
