#pragma once
// The texts of the five battle-pass tables ("DailyBattlePass", "LevelBattlePass",
// "HordeBattlePass", "SkinBattlePass", "MinionPassData"; {"datas":[...]}) turned into their level
// records, one per row in row order; nothing is cached. Reward type codes are taken as written;
// the level pass's second-reward currency names parse with their exact case and a name of no
// currency is dropped, so its type list may be shorter than its amount list. A text that is not
// JSON throws BattlePassJsonError for the caller to log; an empty text, or one without a "datas"
// list, gives no rows.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"
#include "game/data/meta/MinionPassTableRecords.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/data/modes/SideModeTableRecords.h"

namespace game {

// A daily, horde, skin or minion pass row: every member a 32-bit number.
struct BattlePassLevelJson {
  int32_t level = 0;
  int32_t firstRewardType = 0;
  int32_t firstRewardValue = 0;
  int32_t secondRewardType = 0;
  int32_t secondRewardValue = 0;
  int32_t thirdRewardType = 0;
  int32_t thirdRewardValue = 0;
  int32_t battlePassLevelXP = 0;
  VORDAN_JSON_FIELDS(BattlePassLevelJson, level, firstRewardType, firstRewardValue, secondRewardType,
                     secondRewardValue, thirdRewardType, thirdRewardValue, battlePassLevelXP)
};
using DailyBattlePassJson = BattlePassLevelJson;
using HordeBattlePassJson = BattlePassLevelJson;
using SkinBattlePassJson = BattlePassLevelJson;
using MinionBattlePassJson = BattlePassLevelJson;

struct LevelBattlePassJson {
  int32_t level = 0;
  int32_t firstRewardType = 0;
  int32_t firstRewardValue = 0;
  std::vector<std::string> secondRewardType;  // currency names
  std::vector<int32_t> secondRewardValue;
  int32_t battlePassLevelXP = 0;
  int32_t internalLevel = 0;
  VORDAN_JSON_FIELDS(LevelBattlePassJson, level, firstRewardType, firstRewardValue, secondRewardType,
                     secondRewardValue, battlePassLevelXP, internalLevel)
};

template <class Row>
struct BattlePassListWrapper {
  std::vector<Row> datas;
  VORDAN_JSON_FIELDS(BattlePassListWrapper, datas)
};
using DailyBattlePassListWrapper = BattlePassListWrapper<DailyBattlePassJson>;
using LevelBattlePassListWrapper = BattlePassListWrapper<LevelBattlePassJson>;
using HordeBattlePassListWrapper = BattlePassListWrapper<HordeBattlePassJson>;
using SkinBattlePassListWrapper = BattlePassListWrapper<SkinBattlePassJson>;
using MinionBattlePassListWrapper = BattlePassListWrapper<MinionBattlePassJson>;

// The error a battle-pass text that is not JSON raises.
class BattlePassJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BattlePassDataParser {
 public:
  static std::vector<std::shared_ptr<DailyBattlePassSO>> ParseDailyBattlePassJson(std::string_view json);
  static std::vector<std::shared_ptr<LevelBattlePassSO>> ParseLevelBattlePassJson(std::string_view json);
  static std::vector<std::shared_ptr<HordeBattlePassSO>> ParseHordeBattlePassJson(std::string_view json);
  static std::vector<std::shared_ptr<SkinBattlePassSO>> ParseSkinBattlePassJson(std::string_view json);
  static std::vector<std::shared_ptr<MinionPassDataSO>> ParseMinionBattlePassJson(std::string_view json);
};

}  // namespace game
