#pragma once

#include <cstdint>

namespace game {

// The conditions a guide quest counts. The members are declared
// with the feature that owns them.
enum class EGuideQuestCondition : int32_t {};

}  // namespace game
