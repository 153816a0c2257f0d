/*
 * Reads the minion pass tables from JSON text and narrows a versioned level row to its
 * single-version record. The two readers answer malformed text differently: the level rows throw,
 * while the schedule falls back to an empty list.
 */
#include "game/data/meta/MinionPassTableParsers.h"

#include <stdexcept>

#include "engine/util/Json.h"

namespace game {

std::vector<std::shared_ptr<MinionPassVersionDataSO>> MinionPassVersionDataSOParser::ParseAll(std::string_view jsonText) {
  std::vector<std::shared_ptr<MinionPassVersionDataSO>> records;
  // A text of nothing but spaces, tabs or line breaks counts as empty and returns here, before the
  // reader could reject it as malformed JSON.
  if (jsonText.find_first_not_of(" \t\r\n") == std::string_view::npos) return records;
  engine::json::JsonError error;
  auto wrapper = engine::json::FromJsonText<engine::json::DatasWrapper<MinionPassVersionDataSO>>(jsonText, &error);
  if (!wrapper) throw std::runtime_error(error.ToString());
  records.reserve(wrapper->datas.size());
  // Every row is copied into its own shared record, because the wrapper and its rows are gone once
  // this method returns.
  for (const MinionPassVersionDataSO& row : wrapper->datas) records.push_back(std::make_shared<MinionPassVersionDataSO>(row));
  return records;
}

std::shared_ptr<MinionPassDataSO> MinionPassVersionDataSOParser::ConvertToMinionPassDataSO(
    const MinionPassVersionDataSO* row) {
  if (row == nullptr) return nullptr;
  auto record = std::make_shared<MinionPassDataSO>();
  record->level = row->level;
  // No range check: a code without an enumerator is carried into the record.
  record->firstRewardType = static_cast<ECurrencyType>(row->firstRewardType);
  record->firstRewardValue = row->firstRewardValue;
  record->secondRewardType = static_cast<ECurrencyType>(row->secondRewardType);
  record->secondRewardValue = row->secondRewardValue;
  record->thirdRewardType = static_cast<ECurrencyType>(row->thirdRewardType);
  record->thirdRewardValue = row->thirdRewardValue;
  record->battlePassLevelXP = row->battlePassLevelXP;
  return record;
}

std::vector<MinionPassVersionScheduleData> MinionPassVersionScheduleSOParser::ParseList(std::string_view jsonText) {
  return engine::json::ReadDatas<MinionPassVersionScheduleData>(jsonText);
}

}  // namespace game
