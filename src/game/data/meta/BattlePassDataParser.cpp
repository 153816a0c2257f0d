#include "game/data/meta/BattlePassDataParser.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/util/Enum.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

namespace {

// The wrapper's rows through `convert`; a text that is not JSON (an empty one included) throws, a
// wrapper that does not read (no object, no "datas" list) gives no rows.
template <class Row, class Convert>
auto ParsePassRows(std::string_view text, Convert convert) {
  std::vector<decltype(convert(Row{}))> records;
  engine::json::JsonError error;
  std::optional<engine::json::Json> json = engine::json::Parse(text, &error);
  if (!json) throw BattlePassJsonError("[BattlePassDataParser] " + error.ToString());
  std::optional<BattlePassListWrapper<Row>> wrapper = engine::json::FromJson<BattlePassListWrapper<Row>>(*json);
  if (!wrapper) return records;
  records.reserve(wrapper->datas.size());
  for (const Row& row : wrapper->datas) records.push_back(convert(row));
  return records;
}

template <class Record>
std::shared_ptr<Record> FromPassLevelJson(const BattlePassLevelJson& row) {
  auto record = std::make_shared<Record>();
  record->level = row.level;
  record->firstRewardType = static_cast<ECurrencyType>(row.firstRewardType);
  record->firstRewardValue = row.firstRewardValue;
  record->secondRewardType = static_cast<ECurrencyType>(row.secondRewardType);
  record->secondRewardValue = row.secondRewardValue;
  record->thirdRewardType = static_cast<ECurrencyType>(row.thirdRewardType);
  record->thirdRewardValue = row.thirdRewardValue;
  record->battlePassLevelXP = row.battlePassLevelXP;
  return record;
}

// Each name that parses as a currency, in order: a member's name (letter case as declared) or a
// decimal code, which need not name a member; a text that parses as neither is left out.
std::vector<ECurrencyType> SecondRewardTypes(const std::vector<std::string>& names) {
  std::vector<ECurrencyType> types;
  types.reserve(names.size());
  for (const std::string& name : names)
    if (std::optional<ECurrencyType> type = engine::EnumTryParse<ECurrencyType>(name, false)) types.push_back(*type);
  return types;
}

std::shared_ptr<LevelBattlePassSO> FromLevelPassJson(const LevelBattlePassJson& row) {
  auto record = std::make_shared<LevelBattlePassSO>();
  record->level = row.level;
  record->firstRewardType = static_cast<ECurrencyType>(row.firstRewardType);
  record->firstRewardValue = row.firstRewardValue;
  record->secondRewardType = SecondRewardTypes(row.secondRewardType);
  record->secondRewardValue = row.secondRewardValue;
  record->battlePassLevelXP = row.battlePassLevelXP;
  record->internalLevel = row.internalLevel;
  return record;
}

}  // namespace

std::vector<std::shared_ptr<DailyBattlePassSO>> BattlePassDataParser::ParseDailyBattlePassJson(std::string_view json) {
  return ParsePassRows<DailyBattlePassJson>(json, &FromPassLevelJson<DailyBattlePassSO>);
}

std::vector<std::shared_ptr<LevelBattlePassSO>> BattlePassDataParser::ParseLevelBattlePassJson(std::string_view json) {
  return ParsePassRows<LevelBattlePassJson>(json, &FromLevelPassJson);
}

std::vector<std::shared_ptr<HordeBattlePassSO>> BattlePassDataParser::ParseHordeBattlePassJson(std::string_view json) {
  return ParsePassRows<HordeBattlePassJson>(json, &FromPassLevelJson<HordeBattlePassSO>);
}

std::vector<std::shared_ptr<SkinBattlePassSO>> BattlePassDataParser::ParseSkinBattlePassJson(std::string_view json) {
  return ParsePassRows<SkinBattlePassJson>(json, &FromPassLevelJson<SkinBattlePassSO>);
}

std::vector<std::shared_ptr<MinionPassDataSO>> BattlePassDataParser::ParseMinionBattlePassJson(std::string_view json) {
  return ParsePassRows<MinionBattlePassJson>(json, &FromPassLevelJson<MinionPassDataSO>);
}

}  // namespace game
