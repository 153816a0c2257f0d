#pragma once
// Ark stage rows to runtime records. The normal lists and the elite lists each follow the wave
// rule (counts padded with 1 or cut, intervals padded with 1.0 or cut, to the number of ids); a
// repair is logged and reported to analytics as "ark_stage_data_mismatch", once per list kind.
// Reward types are copied as they are.

#include <memory>
#include <string_view>
#include <vector>

#include "game/data/stage/ArkStageDataSO.h"

namespace game {

class ArkStageDataSOParser {
 public:
  static std::shared_ptr<ArkStageDataSO> FromJson(const ArkStageDataJson& row);
  static std::vector<std::shared_ptr<ArkStageDataSO>> FromJsonList(const std::vector<ArkStageDataJson>& rows);

  // Both list kinds; true when either was changed.
  static bool ValidateAndFixArkStageData(ArkStageDataSO& stage);
  // One list kind ("normal" or "elite"); true when it was changed.
  static bool ValidateEnemyLists(int32_t stageID, std::string_view listType, const std::vector<int32_t>& enemyIDs,
                                 std::vector<int32_t>& enemyCounts, std::vector<float>& spawnIntervals);
};

}  // namespace game
