/*
 * Converts skin box rows into records and gives access to their eight numbered slots. FromJson
 * cleans each slot by itself: the weight is raised to at least 0, and ParseRandomSkin decides from
 * the value and weight whether the slot holds a skin. RandomSkin and Weight then let a caller loop
 * over slots 1 to 8 instead of naming sixteen fields.
 */
#include "game/data/meta/SkinDropDataSOParser.h"

#include <algorithm>

#include "game/data/TableParsing.h"

namespace game {

// Slots count from 1, so a loop starting at 0 gets None for its first step and misses slot 8 if it
// stops at 7.
ECurrencyType SkinDropDataSO::RandomSkin(int32_t slot) const {
  switch (slot) {
    case 1: return randomskin1;
    case 2: return randomskin2;
    case 3: return randomskin3;
    case 4: return randomskin4;
    case 5: return randomskin5;
    case 6: return randomskin6;
    case 7: return randomskin7;
    case 8: return randomskin8;
    default: return ECurrencyType::None;
  }
}

int32_t SkinDropDataSO::Weight(int32_t slot) const {
  switch (slot) {
    case 1: return weight1;
    case 2: return weight2;
    case 3: return weight3;
    case 4: return weight4;
    case 5: return weight5;
    case 6: return weight6;
    case 7: return weight7;
    case 8: return weight8;
    default: return 0;
  }
}

std::shared_ptr<SkinDropDataSO> SkinDropDataSOParser::FromJson(const SkinDropDataJsonData& row) {
  auto record = std::make_shared<SkinDropDataSO>();
  record->index = row.index;
  record->skinboxType = TableParsing::ValidOr(row.skinboxType, ECurrencyType::None);
  // The skin check below gets the raw weight, which decides the same as the raised one: -3 is
  // stored as 0, and both are below 1, so the skin is None.
  record->weight1 = std::max(0, row.weight1);
  record->randomskin1 = ParseRandomSkin(row.randomskin1, row.weight1);
  record->weight2 = std::max(0, row.weight2);
  record->randomskin2 = ParseRandomSkin(row.randomskin2, row.weight2);
  record->weight3 = std::max(0, row.weight3);
  record->randomskin3 = ParseRandomSkin(row.randomskin3, row.weight3);
  record->weight4 = std::max(0, row.weight4);
  record->randomskin4 = ParseRandomSkin(row.randomskin4, row.weight4);
  record->weight5 = std::max(0, row.weight5);
  record->randomskin5 = ParseRandomSkin(row.randomskin5, row.weight5);
  record->weight6 = std::max(0, row.weight6);
  record->randomskin6 = ParseRandomSkin(row.randomskin6, row.weight6);
  record->weight7 = std::max(0, row.weight7);
  record->randomskin7 = ParseRandomSkin(row.randomskin7, row.weight7);
  record->weight8 = std::max(0, row.weight8);
  record->randomskin8 = ParseRandomSkin(row.randomskin8, row.weight8);
  return record;
}

std::vector<std::shared_ptr<SkinDropDataSO>> SkinDropDataSOParser::FromJsonList(const std::vector<SkinDropDataJsonData>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

ECurrencyType SkinDropDataSOParser::ParseRandomSkin(int32_t value, int32_t weight) {
  // The weight is tested first, so even a defined currency becomes None at weight 0.
  if (weight < 1) return ECurrencyType::None;
  return TableParsing::ValidOr(value, ECurrencyType::None);
}

}  // namespace game
