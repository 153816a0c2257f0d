/*
 * Turns the table text into rows and, for one player level, into two lists of row positions: main
 * rows and loop rows. A load must come first, then BuildSequenceForLevel; a load leaves the two
 * lists as they were, so the sequence has to be built again after it. The step lookups search
 * those lists, while GetSlotData and GetBandStartIndex read the whole table, including rows
 * outside the current band. Lookups that find nothing answer -1 or a null row.
 */
#include "game/events/infinity_craft/InfinityCraftSequenceService.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/events/EventTableParsers.h"

namespace game {

int32_t InfinityCraftSequenceService::LastSheetIndex() const {
  // Both lists are filled in ascending table order, so the larger of the two last entries is the
  // band's highest row. Loop rows may stand before main rows in the table, hence the max.
  const int32_t lastMain = _sequenceSheetIndices.empty() ? -1 : _sequenceSheetIndices.back();
  if (_loopSheetIndices.empty()) return lastMain;
  return std::max(lastMain, _loopSheetIndices.back());
}

std::optional<InfinityCraftTableDataListWrapper> InfinityCraftSequenceService::TryParseWrapper(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return engine::json::FromJsonText<InfinityCraftTableDataListWrapper>(text);
}

// Unusable rows are tolerated as long as one row has both levels from 1 up and a currency and an
// amount text.
bool InfinityCraftSequenceService::HasValidRows(const std::optional<InfinityCraftTableDataListWrapper>& wrapper) {
  if (!wrapper.has_value()) return false;
  return std::any_of(wrapper->datas.begin(), wrapper->datas.end(), [](const InfinityCraftTableDataJsonData& row) {
    return row.startLevel >= 1 && row.endLevel >= 1 && !row.currencyType.empty() && !row.amount.empty();
  });
}

void InfinityCraftSequenceService::Adopt(const InfinityCraftTableDataListWrapper& wrapper) {
  // Every row is kept, usable or not, so a sheet index stays equal to the row's position in the
  // text.
  for (const auto& json : wrapper.datas) _allTableData.push_back(InfinityCraftTableDataSOParser::FromJson(json));
  _isDataLoaded = true;
}

bool InfinityCraftSequenceService::LoadTableText(std::string_view text) {
  _isDataLoaded = false;
  _allTableData.clear();
  const auto wrapper = TryParseWrapper(text);
  if (!HasValidRows(wrapper)) return false;
  Adopt(*wrapper);
  return true;
}

std::optional<InfinityCraftTableDataListWrapper> InfinityCraftSequenceService::ReadTable(
    BalanceDataManager* balanceDataManager) {
  std::optional<InfinityCraftTableDataListWrapper> wrapper;
  if (balanceDataManager != nullptr) {
    if (const auto text = balanceDataManager->LoadBalanceData(TABLE_NAME)) wrapper = TryParseWrapper(*text);
  }
  // The two sources are never merged: the shipped text is read only when the balance copy has no
  // usable row at all.
  if (HasValidRows(wrapper)) return wrapper;
  wrapper.reset();
  if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    if (auto asset = resources->LoadResource<engine::TextAsset>(FALLBACK_TABLE_PATH))
      wrapper = TryParseWrapper(asset->textWithoutBom());
  }
  if (HasValidRows(wrapper)) return wrapper;
  return std::nullopt;
}

std::vector<std::string> InfinityCraftSequenceService::PaidProductIds(BalanceDataManager* balanceDataManager) {
  std::vector<std::string> ids;
  const auto table = ReadTable(balanceDataManager);
  if (!table) return ids;
  for (const InfinityCraftTableDataJsonData& row : table->datas)
    if (!row.isFree && !row.LinkPID.empty() && std::find(ids.begin(), ids.end(), row.LinkPID) == ids.end())
      ids.push_back(row.LinkPID);
  return ids;
}

void InfinityCraftSequenceService::LoadTableData(BalanceDataManager* balanceDataManager) {
  // Cleared before reading, so a failed load leaves no rows from the previous table.
  _isDataLoaded = false;
  _allTableData.clear();
  try {
    const std::optional<InfinityCraftTableDataListWrapper> wrapper = ReadTable(balanceDataManager);
    if (!wrapper) {
      RLog::LogError("[InfinityCraftSequenceService] 테이블 JSON 로드 실패: BalanceData/Resources 모두 유효 행 없음.");
      return;
    }
    Adopt(*wrapper);
  } catch (const std::exception& e) {
    _isDataLoaded = false;
    RLog::LogError(std::string("[InfinityCraftSequenceService] 테이블 로드 중 오류: ") + e.what());
  }
}

void InfinityCraftSequenceService::BuildSequenceForLevel(int32_t level) {
  ResetSequence();
  _currentSequenceLevel = level;
  bool bounded = false;
  for (size_t i = 0; i < _allTableData.size(); ++i) {
    const Row& row = _allTableData[i];
    if (row == nullptr || level < row->startLevel || level > row->endLevel) continue;
    (row->isLoop ? _loopSheetIndices : _sequenceSheetIndices).push_back(static_cast<int32_t>(i));
    // The first matching row sets the bounds for the whole band. With bands 1-10 and 11-20, level
    // 12 takes only rows of the second and stores 11 and 20. When no row matches, the lists stay
    // empty and the bounds stay 0.
    if (!bounded) {
      _currentSequenceStartLevel = row->startLevel;
      _currentSequenceEndLevel = row->endLevel;
      bounded = true;
    }
  }
}

void InfinityCraftSequenceService::ResetSequence() {
  _sequenceSheetIndices.clear();
  _loopSheetIndices.clear();
  _currentSequenceLevel = 0;
  _currentSequenceStartLevel = 0;
  _currentSequenceEndLevel = 0;
}

InfinityCraftSequenceService::Row InfinityCraftSequenceService::GetSlotData(int32_t sheetIdx) const {
  if (sheetIdx < 0 || sheetIdx >= RowCount()) return nullptr;
  return _allTableData[static_cast<size_t>(sheetIdx)];
}

// With main rows 0, 1, 2 and loop rows 3, 4 the order is 0, 1, 2, 3, 4, 3, 4 and so on. Without
// loop rows the line ends with -1 after 2.
int32_t InfinityCraftSequenceService::GetNextSheetIndex(int32_t sheetIdx) const {
  if (_sequenceSheetIndices.empty()) return -1;
  const auto main = std::find(_sequenceSheetIndices.begin(), _sequenceSheetIndices.end(), sheetIdx);
  if (main != _sequenceSheetIndices.end()) {
    if (std::next(main) != _sequenceSheetIndices.end()) return *std::next(main);
    return _loopSheetIndices.empty() ? -1 : _loopSheetIndices.front();
  }
  const auto loop = std::find(_loopSheetIndices.begin(), _loopSheetIndices.end(), sheetIdx);
  if (loop != _loopSheetIndices.end())
    return std::next(loop) != _loopSheetIndices.end() ? *std::next(loop) : _loopSheetIndices.front();
  return -1;
}

int32_t InfinityCraftSequenceService::GetBandStartIndex(int32_t sheetIdx) const {
  if (sheetIdx < 0 || sheetIdx >= RowCount()) return -1;
  const auto startOf = [this](int32_t i) {
    const Row& row = _allTableData[static_cast<size_t>(i)];
    return row != nullptr ? row->startLevel : 0;
  };
  // A band is recognised by its startLevel alone, walking back while the neighbour above has the
  // same one; a null row counts as level 0.
  int32_t i = sheetIdx;
  while (i > 0 && startOf(i - 1) == startOf(sheetIdx)) --i;
  return i;
}

int32_t InfinityCraftSequenceService::GetContinuationSheetIndex(int32_t prevTopLeftSheetIdx) const {
  const int32_t first = FirstSheetIndex();
  if (first < 0) return first;
  const int32_t start = GetBandStartIndex(prevTopLeftSheetIdx);
  if (start < 0) return first;
  // Carries the depth reached in the old band over to the new one, plus one step. If the old band
  // starts at 0, the last row shown is 4 and the new band starts at 20, the result is 20 + 4 + 1 =
  // 25. This counts on the rows of a band standing together in the table.
  const int32_t candidate = first + (prevTopLeftSheetIdx - start) + 1;
  // Past the end of the new band the line goes on with its first loop row, or stays on its last
  // row when it has none.
  if (candidate > LastSheetIndex()) return _loopSheetIndices.empty() ? LastSheetIndex() : _loopSheetIndices.front();
  return candidate;
}

bool InfinityCraftSequenceService::IsLevelInCurrentSequence(int32_t newLevel) const {
  return !_sequenceSheetIndices.empty() && newLevel >= _currentSequenceStartLevel && newLevel <= _currentSequenceEndLevel;
}

}  // namespace game
