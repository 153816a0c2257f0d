#pragma once
// The minion table parsers: plain copies. Absent texts of a skill row become empty texts; the
// skill type, rarities and currency types are copied as they are (unchecked).

#include <memory>
#include <vector>

#include "game/data/meta/MinionTableRecords.h"
#include "game/data/TableParsing.h"

namespace game {

class MinionSkillDataSOParser {
 public:
  static std::shared_ptr<MinionSkillDataSO> FromJson(const MinionSkillDataJsonData& row);
  static std::vector<std::shared_ptr<MinionSkillDataSO>> FromJsonList(const std::vector<MinionSkillDataJsonData>& rows);
};

class MinionUpgradeDataSOParser {
 public:
  static std::shared_ptr<MinionUpgradeDataSO> FromJson(const MinionUpgradeDataJsonData& row);
  static std::vector<std::shared_ptr<MinionUpgradeDataSO>> FromJsonList(
      const std::vector<MinionUpgradeDataJsonData>& rows);
};

// One grade parser per rarity table, over the same shape.
template <class Row, class Record>
class MinionGradeParser {
 public:
  static std::shared_ptr<Record> FromJson(const Row& row) {
    auto record = std::make_shared<Record>();
    record->id = row.id;
    record->minionRarity = static_cast<EMinionRarity>(row.minionRarity);
    record->rank = row.rank;
    record->atkInheritance = row.atkInheritance;
    record->eliteBossDmgBonus = row.eliteBossDmgBonus;
    record->FragmentCost = row.FragmentCost();
    return record;
  }
  static std::vector<std::shared_ptr<Record>> FromJsonList(const std::vector<Row>& rows) {
    return TableParsing::ConvertRows(rows, &FromJson);
  }
};

class UncommonMinionGradeDataSOParser
    : public MinionGradeParser<UncommonMinionGradeDataJsonData, UncommonMinionGradeDataSO> {};
class RareMinionGradeDataSOParser : public MinionGradeParser<RareMinionGradeDataJsonData, RareMinionGradeDataSO> {};
class EpicMinionGradeDataSOParser : public MinionGradeParser<EpicMinionGradeDataJsonData, EpicMinionGradeDataSO> {};

}  // namespace game
