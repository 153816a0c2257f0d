#pragma once
// In-battle level reward rows to runtime records: a plain copy (the currency type unchecked).

#include <memory>
#include <vector>

#include "game/data/stage/StageExtraRewardDataSO.h"

namespace game {

class StageExtraRewardDataSOParser {
 public:
  static std::shared_ptr<StageExtraRewardDataSO> FromJson(const StageExtraRewardJsonData& row);
  static std::vector<std::shared_ptr<StageExtraRewardDataSO>> FromJsonList(const std::vector<StageExtraRewardJsonData>& rows);
};

}  // namespace game
