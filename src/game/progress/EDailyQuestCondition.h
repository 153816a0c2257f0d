#pragma once

#include <cstdint>

namespace game {

// The conditions a daily (or guild) quest counts. The members are declared
// with the feature that owns them.
enum class EDailyQuestCondition : int32_t {};

}  // namespace game
