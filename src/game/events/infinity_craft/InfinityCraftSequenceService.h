#pragma once
// The order in which infinity-craft slots come up: for the player's level band, the band's main
// rows once in table order, then its loop rows for ever. Indexes are sheet indexes (row
// positions in the loaded table). The table is the balance table "InfinityCraftTableData", else
// the shipped text; each is judged as a whole (one usable row makes it usable).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/events/InfinityCraftTableDataData.h"

namespace game {

class BalanceDataManager;

class InfinityCraftSequenceService {
 public:
  static constexpr const char* FALLBACK_TABLE_PATH = "JsonFiles/InfinityCraftTableData";
  static constexpr const char* TABLE_NAME = "InfinityCraftTableData";
  using Row = std::shared_ptr<InfinityCraftTableDataData>;

  bool IsDataLoaded() const { return _isDataLoaded; }
  int32_t CurrentSequenceLevel() const { return _currentSequenceLevel; }
  bool HasSequence() const { return !_sequenceSheetIndices.empty(); }
  int32_t FirstSheetIndex() const { return _sequenceSheetIndices.empty() ? -1 : _sequenceSheetIndices.front(); }
  int32_t LastSheetIndex() const;

  void LoadTableData(BalanceDataManager* balanceDataManager);
  // The table as the game has it now: the server's copy when it holds usable rows, else the
  // shipped one; none when neither does. Readers that cannot wait for the event's own load (the
  // store's catalogue) read it here.
  static std::optional<InfinityCraftTableDataListWrapper> ReadTable(BalanceDataManager* balanceDataManager);
  // The store products of the table's paid slots (the LinkPID of each row that is not free),
  // each once, in table order.
  static std::vector<std::string> PaidProductIds(BalanceDataManager* balanceDataManager);
  // The rows of a table text; none when it has no usable row.
  bool LoadTableText(std::string_view text);
  void BuildSequenceForLevel(int32_t level);
  void ResetSequence();
  Row GetSlotData(int32_t sheetIdx) const;
  int32_t GetNextSheetIndex(int32_t sheetIdx) const;
  int32_t GetBandStartIndex(int32_t sheetIdx) const;
  int32_t GetContinuationSheetIndex(int32_t prevTopLeftSheetIdx) const;
  bool IsLevelInCurrentSequence(int32_t newLevel) const;
  int32_t RowCount() const { return static_cast<int32_t>(_allTableData.size()); }

 private:
  static std::optional<InfinityCraftTableDataListWrapper> TryParseWrapper(std::string_view text);
  static bool HasValidRows(const std::optional<InfinityCraftTableDataListWrapper>& wrapper);
  void Adopt(const InfinityCraftTableDataListWrapper& wrapper);

  std::vector<Row> _allTableData;
  std::vector<int32_t> _sequenceSheetIndices;
  std::vector<int32_t> _loopSheetIndices;
  int32_t _currentSequenceLevel = 0;
  int32_t _currentSequenceStartLevel = 0;
  int32_t _currentSequenceEndLevel = 0;
  bool _isDataLoaded = false;
};

}  // namespace game
