/*
 * Turns text rows of the relic tables into newly allocated runtime records held by shared_ptr.
 * Each FromJson works from its row alone and keeps no state, so calls can come in any order. Box
 * rows pass their currencies through ParseCurrencyType, which replaces undefined codes, while the
 * other tables cast the number as it stands. Weight and pity rows have one shape and go through
 * one shared template.
 */
#include "game/data/meta/RelicTableParsers.h"

#include <algorithm>

namespace game {

ECurrencyType RelicBoxDataSOParser::ParseCurrencyType(int32_t value) { return TableParsing::ValidOr(value, ECurrencyType::None); }

std::shared_ptr<RelicBoxDataSO> RelicBoxDataSOParser::FromJson(const RelicBoxDataJsonData& row) {
  auto record = std::make_shared<RelicBoxDataSO>();
  record->id = row.id;
  record->isSelectBox = row.isSelectBox;
  record->boxCurrency = ParseCurrencyType(row.boxCurrency);
  record->currencyType = ParseCurrencyType(row.currencyType);
  record->relicId = row.relicId;
  record->amount = row.amount;
  // A weight of -5 becomes 0 and 30 stays 30, so no box row can lower a sum of weights.
  record->weight = std::max(0, row.weight);
  return record;
}

std::vector<std::shared_ptr<RelicBoxDataSO>> RelicBoxDataSOParser::FromJsonList(const std::vector<RelicBoxDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

std::shared_ptr<RelicUpgradeDataData> RelicUpgradeDataSOParser::FromJson(const RelicUpgradeDataJsonData& row) {
  auto record = std::make_shared<RelicUpgradeDataData>();
  record->level = row.level;
  record->typeATK = row.typeATK;
  record->fragment = static_cast<ECurrencyType>(row.fragment);
  record->fragmentAmount = row.fragmentAmount;
  record->currencyType = static_cast<ECurrencyType>(row.currencyType);
  record->currencyAmount = row.currencyAmount;
  return record;
}

std::shared_ptr<RelicGachaConfigDataData> RelicGachaConfigDataParser::FromJson(const RelicGachaConfigDataJsonData& row) {
  // The braces fill the struct by position and all four members are int32_t, so reordering the
  // members would still compile but put values in the wrong fields.
  return std::make_shared<RelicGachaConfigDataData>(
      RelicGachaConfigDataData{row.index, row.ticketGemPrice, row.pityCount, row.legendaryGuaranteeInterval});
}

std::shared_ptr<RelicDropTableData> RelicDropTableDataParser::FromJson(const RelicDropTableJsonData& row) {
  auto record = std::make_shared<RelicDropTableData>();
  record->index = row.index;
  // The member has the same name as its type: after the arrow it means the field, inside the cast
  // the enum.
  record->ERelicGrade = static_cast<ERelicGrade>(row.relicGrade);
  record->weight = row.weight;
  return record;
}

namespace {

// Record needs the fields of RelicGradeItemData. Both types used below inherit it and add nothing,
// yet stay distinct, so a weight record cannot be passed as a pity record.
template <class Record>
std::shared_ptr<Record> GradeItemFromJson(const RelicGradeItemJsonData& row) {
  auto record = std::make_shared<Record>();
  record->index = row.index;
  record->relicGrade = static_cast<ERelicGrade>(row.relicGrade);
  record->ECurrencyType = static_cast<ECurrencyType>(row.ECurrencyType);
  record->amount = row.amount;
  record->weight = row.weight;
  return record;
}

}  // namespace

std::shared_ptr<RelicWeightDataData> RelicWeightDataParser::FromJson(const RelicWeightDataJsonData& row) {
  return GradeItemFromJson<RelicWeightDataData>(row);
}

std::shared_ptr<RelicPityDataData> RelicPityDataParser::FromJson(const RelicPityDataJsonData& row) {
  return GradeItemFromJson<RelicPityDataData>(row);
}

std::shared_ptr<RelicRotateTableData> RelicRotateTableDataParser::FromJson(const RelicRotateTableJsonData& row) {
  auto record = std::make_shared<RelicRotateTableData>();
  record->index = row.index;
  record->ECurrencyType = static_cast<ECurrencyType>(row.ECurrencyType);
  record->weightTableIndex = row.weightTableIndex;
  record->addWeight = row.addWeight;
  record->startTimestamp = row.startTimestamp;
  record->endTimestamp = row.endTimestamp;
  return record;
}

}  // namespace game
