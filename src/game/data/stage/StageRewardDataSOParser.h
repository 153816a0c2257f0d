#pragma once
// Stage treasure-box rows to runtime records: a plain copy (treasure types unchecked). The
// whole-text entry point logs an empty text, a text without rows and a text that does not read,
// and gives an empty list for each.

#include <memory>
#include <string_view>
#include <vector>

#include "game/data/stage/StageRewardDataSO.h"

namespace game {

class StageRewardDataSOParser {
 public:
  // A null row is logged and gives null.
  static std::shared_ptr<StageRewardDataSO> FromJson(const StageRewardDataJson* row);
  static std::vector<std::shared_ptr<StageRewardDataSO>> ParseJsonToSOList(std::string_view jsonText);
};

}  // namespace game
