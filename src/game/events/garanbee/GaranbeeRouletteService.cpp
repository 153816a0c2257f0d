/*
 * Turns three table texts into one season's board and answers draws from it. Loading fills the
 * unfiltered lists and drops whatever was derived from them; ApplyTargetFilter then rebuilds the
 * filtered lists, level groups, targets and cached sums, so until it has run the board lookups
 * find no rows. Queries by level go through FindGroup, while the draw and the weight sum take the
 * claimed slots as an argument, since no claim is stored here. Rows are shared pointers, and
 * comparing those pointers is how a group's target is told from its other rows.
 */
#include "game/events/garanbee/GaranbeeRouletteService.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/util/Json.h"
#include "game/core/util/RLog.h"
#include "game/data/events/EventTableParsers.h"
#include "game/data/TableSource.h"
#include "game/events/kit/WeightedPicker.h"

namespace game {

namespace {

// Gives GetSlotDataForLevel something lasting to refer to when no group covers the level.
const std::vector<GaranbeeRouletteService::Row> GARANBEE_NO_ROWS;

// The rows of a table text. Blank text, text that is not an object and an object without a
// "datas" list give no rows and no complaint; text that does not read throws with the reason.
template <class T>
std::vector<T> ReadJackpotRows(std::string_view text) {
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
  engine::json::JsonError error;
  const auto parsed = engine::json::Parse(text, &error);
  if (!parsed) throw std::runtime_error(error.ToString());
  if (!parsed->is_object()) return {};
  auto rows = engine::json::TryReadDatas<T>(text, &error);
  // The error text splits the two ways of having no rows: with a message the list could not be
  // read, without one there was no list.
  if (!rows) {
    if (!error.message.empty()) throw std::runtime_error(error.ToString());
    return {};
  }
  // Moved explicitly, because returning the optional's content directly would copy the vector.
  return std::move(*rows);
}

// A null list counts as nothing claimed.
bool GaranbeeServiceHolds(const std::vector<int32_t>* list, int32_t index) {
  return list != nullptr && std::find(list->begin(), list->end(), index) != list->end();
}

}  // namespace

// ---------------------------------------------------------------- loading

void GaranbeeRouletteService::LoadTableData(BalanceDataManager* balanceDataManager) {
  // Old data goes before any text is read, so a table that fails to load ends up empty instead of
  // keeping rows from an earlier load. Clearing the filter flag makes the next ApplyTargetFilter
  // rebuild even for an unchanged kind.
  _allTableData.clear();
  _allPriceData.clear();
  _targetDataMap.clear();
  _isDataLoaded = _isPriceDataLoaded = _isTargetFilterApplied = false;
  ClearFilteredCaches();
  // A table without text becomes an empty string, which the readers treat as no rows.
  const auto textOf = [balanceDataManager](const char* table) {
    const auto text = TableSource::LoadText(balanceDataManager, table);
    return text ? text->text : std::string();
  };
  // Each table has its own try, so one unreadable text is logged and the other two still load.
  // Without target rows every season falls back to the Currency kind.
  try {
    LoadTargetText(textOf(TARGET_TABLE_NAME));
  } catch (...) {
    RLog::LogError("[GaranbeeRouletteService] 타겟 테이블 로드 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  try {
    LoadJackpotText(textOf(TABLE_NAME));
  } catch (...) {
    RLog::LogError("[GaranbeeRouletteService] 드롭테이블 로드 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  try {
    LoadPriceText(textOf(PRICE_TABLE_NAME));
  } catch (...) {
    RLog::LogError("[GaranbeeRouletteService] 가격 테이블 로드 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Unlike LoadTableData this lets a read error reach the caller; the tables after the failing one
// then stay empty.
void GaranbeeRouletteService::LoadTableTexts(std::string_view targetText, std::string_view tableText,
                                             std::string_view priceText) {
  _allTableData.clear();
  _allPriceData.clear();
  _targetDataMap.clear();
  _isDataLoaded = _isPriceDataLoaded = _isTargetFilterApplied = false;
  ClearFilteredCaches();
  LoadTargetText(targetText);
  LoadJackpotText(tableText);
  LoadPriceText(priceText);
}

// When a season appears twice, the later row wins. Rows the parser rejects are skipped.
void GaranbeeRouletteService::LoadTargetText(std::string_view text) {
  for (const JackpotTargetDataJsonData& json : ReadJackpotRows<JackpotTargetDataJsonData>(text))
    if (const auto row = JackpotTargetDataSOParser::FromJson(json)) _targetDataMap[row->season] = row->target;
}

void GaranbeeRouletteService::LoadJackpotText(std::string_view text) {
  const auto rows = ReadJackpotRows<JackpotTableJsonData>(text);
  if (rows.empty()) return;
  for (const JackpotTableJsonData& json : rows)
    if (auto row = JackpotTableDataSOParser::FromJson(json)) _allTableData.push_back(std::move(row));
  // Reached only when the text held rows; otherwise the flag keeps the false set by the reset.
  _isDataLoaded = true;
}

void GaranbeeRouletteService::LoadPriceText(std::string_view text) {
  const auto rows = ReadJackpotRows<JackpotPriceDataJsonData>(text);
  if (rows.empty()) return;
  for (const JackpotPriceDataJsonData& json : rows)
    if (auto row = JackpotPriceDataSOParser::FromJson(json)) _allPriceData.push_back(std::move(row));
  _isPriceDataLoaded = true;
}

// ---------------------------------------------------------------- the season's rows

void GaranbeeRouletteService::ClearFilteredCaches() {
  // These four are derived from the unfiltered lists and must be cleared together. Row lists and
  // group pointers handed out earlier do not survive this.
  _tableData.clear();
  _priceData.clear();
  _levelGroupCaches.clear();
  _dataByIndex.clear();
}

ETargetItemType GaranbeeRouletteService::GetTargetForSeason(int32_t seasonNumber) const {
  const auto it = _targetDataMap.find(seasonNumber);
  return it == _targetDataMap.end() ? ETargetItemType::Currency : it->second;
}

void GaranbeeRouletteService::ApplyTargetFilter(int32_t seasonNumber) {
  const ETargetItemType kind = GetTargetForSeason(seasonNumber);
  // The flag is tested as well as the kind because _currentTarget starts out as Currency: by kind
  // alone, the first call for a Currency season would look already done. Seasons of the same kind
  // reuse the caches.
  if (_isTargetFilterApplied && kind == _currentTarget) return;
  _currentTarget = kind;
  ClearFilteredCaches();
  for (const Row& row : _allTableData)
    if (row->target == kind) _tableData.push_back(row);
  for (const PriceRow& row : _allPriceData)
    if (row->target == kind) _priceData.push_back(row);
  for (const Row& row : _tableData) {
    // Rows are grouped by the exact pair of bounds, so (1, 10) and (1, 20) form separate groups
    // although they overlap.
    const LevelKey key{row->startLevel, row->endLevel};
    auto group = std::find_if(_levelGroupCaches.begin(), _levelGroupCaches.end(),
                              [&](const LevelGroup& g) { return g.key == key; });
    if (group == _levelGroupCaches.end()) {
      _levelGroupCaches.push_back(LevelGroup{key, {}, nullptr, 0, 0});
      group = std::prev(_levelGroupCaches.end());
    }
    group->rows.push_back(row);
    // If an index repeats, the lookup keeps the last row while the group keeps both.
    _dataByIndex[row->index] = row;
  }
  // Weights 20, 5, 75 and 0 give a total of 100, the row of 5 as target and 95 without it. The
  // strict comparison leaves the first of equal weights in place, and a group with no positive
  // weight keeps a null target and zero sums.
  for (LevelGroup& group : _levelGroupCaches) {
    for (const Row& row : group.rows) {
      if (row->weight <= 0) continue;
      group.total += row->weight;
      if (group.target == nullptr || row->weight < group.target->weight) group.target = row;
    }
    group.totalExcludingTarget = group.total - (group.target != nullptr ? group.target->weight : 0);
  }
  _isTargetFilterApplied = true;
}

// ---------------------------------------------------------------- lookups

const GaranbeeRouletteService::LevelGroup* GaranbeeRouletteService::FindGroup(int32_t level) const {
  // Both bounds are inclusive: with groups (1, 10) and (10, 20) in that order, level 10 finds the
  // first.
  for (const LevelGroup& group : _levelGroupCaches)
    if (group.key.first <= level && level <= group.key.second) return &group;
  return nullptr;
}

std::optional<GaranbeeRouletteService::LevelKey> GaranbeeRouletteService::FindKeyForLevel(int32_t level) const {
  const LevelGroup* group = FindGroup(level);
  return group != nullptr ? std::optional<LevelKey>(group->key) : std::nullopt;
}

const std::vector<GaranbeeRouletteService::Row>* GaranbeeRouletteService::FindGroupForLevel(int32_t level) const {
  const LevelGroup* group = FindGroup(level);
  return group != nullptr ? &group->rows : nullptr;
}

const std::vector<GaranbeeRouletteService::Row>& GaranbeeRouletteService::GetSlotDataForLevel(int32_t level) const {
  const auto* rows = FindGroupForLevel(level);
  return rows != nullptr ? *rows : GARANBEE_NO_ROWS;
}

GaranbeeRouletteService::Row GaranbeeRouletteService::GetTargetItemForLevel(int32_t level) const {
  const LevelGroup* group = FindGroup(level);
  return group != nullptr ? group->target : nullptr;
}

GaranbeeRouletteService::Row GaranbeeRouletteService::GetDataByIndex(int32_t index) const {
  const auto it = _dataByIndex.find(index);
  return it == _dataByIndex.end() ? nullptr : it->second;
}

GaranbeeRouletteService::PriceRow GaranbeeRouletteService::GetNextPriceData(int32_t purchaseIndex) const {
  if (_priceData.empty()) return nullptr;
  const int32_t last = static_cast<int32_t>(_priceData.size()) - 1;
  // Purchases past the last step keep the last price, and a negative index gets the first: with
  // three rows, 5 reads row 2 and -1 reads row 0.
  return _priceData[static_cast<size_t>(std::clamp(purchaseIndex, 0, last))];
}

// ---------------------------------------------------------------- the draw and the sums

int32_t GaranbeeRouletteService::SelectByWeightForLevel(int32_t level, bool excludeTarget,
                                                        const std::vector<int32_t>* claimedIndexes) {
  const LevelGroup* group = FindGroup(level);
  if (group == nullptr || group->rows.empty()) return _tableData.empty() ? 0 : _tableData.front()->index;
  const Row& target = group->target;
  // -1 marks a group without a target, which is why the later fallback tests for an index of 0 or
  // more.
  const int32_t targetIndex = target != nullptr ? target->index : -1;
  const std::vector<Row>& rows = group->rows;
  // Closed slots get weight 0 instead of being removed, so a picked position can be used on rows
  // directly.
  const auto openWeight = [&](size_t i) -> int64_t {
    const Row& row = rows[i];
    if (row->weight <= 0 || row == target || GaranbeeServiceHolds(claimedIndexes, row->index)) return 0;
    return row->weight;
  };
  const int64_t open = WeightedPicker::Total(rows.size(), openWeight);
  // Handled before any roll, as there is no weight to roll over. A group without a target gives
  // its last row.
  if (open <= 0) return targetIndex >= 0 ? targetIndex : rows.back()->index;

  std::optional<size_t> picked;
  if (excludeTarget) {
    // The roll lies below the open total, so the row it lands on is open.
    picked = WeightedPicker::PickIndex(rows.size(), openWeight, RandomSource(), WeightedPicker::Fallback::Last);
  } else {
    // Take weights 5 (target), 20 and 75 with the 20 claimed. The target still wins 5 in 100, and
    // the other 95 all fall to the 75; under the guard the 75 would be certain.
    const WeightedPicker::FixedShareDraw draw = WeightedPicker::PickWithFixedShare(
        rows.size(), openWeight, target != nullptr ? target->weight : 0, group->totalExcludingTarget, RandomSource());
    if (draw.fixed) return targetIndex;
    picked = draw.index;
  }
  return picked ? rows[*picked]->index : targetIndex;
}

int64_t GaranbeeRouletteService::GetTotalWeightForLevel(int32_t level, bool excludeTarget,
                                                        const std::vector<int32_t>* claimedIndexes) const {
  const LevelGroup* group = FindGroup(level);
  if (group == nullptr) return 0;
  // With no claims the cached sums already equal what the loop would add up.
  if (claimedIndexes == nullptr || claimedIndexes->empty()) return excludeTarget ? group->totalExcludingTarget : group->total;
  int64_t sum = 0;
  for (const Row& row : group->rows) {
    // For weights 5 (target), 20 and 75 with the 20 claimed, the sum is 80, or 75 when the target
    // is excluded.
    if (row->weight <= 0 || (excludeTarget && row == group->target) || GaranbeeServiceHolds(claimedIndexes, row->index)) continue;
    sum += row->weight;
  }
  return sum;
}

}  // namespace game
