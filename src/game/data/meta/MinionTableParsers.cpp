/*
 * Copies minion skill and upgrade rows into newly allocated runtime records. Each FromJson
 * converts one row, and the matching FromJsonList hands that function to TableParsing::ConvertRows
 * for the whole list.
 */
#include "game/data/meta/MinionTableParsers.h"

namespace game {

std::shared_ptr<MinionSkillDataSO> MinionSkillDataSOParser::FromJson(const MinionSkillDataJsonData& row) {
  auto record = std::make_shared<MinionSkillDataSO>();
  record->id = row.id;
  // The cast accepts codes that have no enumerator, so code that switches on skillType has to cope
  // with unknown values.
  record->skillType = static_cast<EMinionSkillType>(row.skillType);
  record->isBaseAttack = row.isBaseAttack;
  record->iconPath = row.iconPath;
  record->skillName = row.skillName;
  record->skllDesc = row.skllDesc;
  record->skillRarity = static_cast<EMinionRarity>(row.skillRarity);
  // The seven arguments are all floats, so a swapped pair would still compile; keep the numbers
  // matched.
  record->arg1 = row.arg1;
  record->arg2 = row.arg2;
  record->arg3 = row.arg3;
  record->arg4 = row.arg4;
  record->arg5 = row.arg5;
  record->arg6 = row.arg6;
  record->arg7 = row.arg7;
  return record;
}

std::vector<std::shared_ptr<MinionSkillDataSO>> MinionSkillDataSOParser::FromJsonList(
    const std::vector<MinionSkillDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<MinionUpgradeDataSO> MinionUpgradeDataSOParser::FromJson(const MinionUpgradeDataJsonData& row) {
  auto record = std::make_shared<MinionUpgradeDataSO>();
  record->level = row.level;
  record->atkInc = row.atkInc;
  // A level has two costs: fragment goes with fragmentAmount, currencyType with currencyAmount.
  record->fragment = static_cast<ECurrencyType>(row.fragment);
  record->fragmentAmount = row.fragmentAmount;
  record->currencyType = static_cast<ECurrencyType>(row.currencyType);
  record->currencyAmount = row.currencyAmount;
  return record;
}

std::vector<std::shared_ptr<MinionUpgradeDataSO>> MinionUpgradeDataSOParser::FromJsonList(
    const std::vector<MinionUpgradeDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

}  // namespace game
