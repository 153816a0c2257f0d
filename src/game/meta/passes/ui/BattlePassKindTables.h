#pragma once
// The level tables the daily, horde and level pass panels and screens read for themselves. A
// list is loaded once for its owner's life (none before the first load; an empty list after a
// failed one, which is not tried again) and kept in `level` order (rows of one level in their
// file order). Its XP table is rebuilt at every show or refresh, in one of two readings of a
// row's `battlePassLevelXP`:
// - thresholds: the pass XP at which the row's level is reached, keyed by max(1, level);
// - running sums: the XP of that level alone, summed over the rows up to it, keyed by the row's
//   pass level.
// Entry 0 is 0 in both. A later row of the same key replaces an earlier one.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "game/core/util/RLog.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/BattlePassItemComponent.h"
#include "game/meta/passes/ui/BattlePassViewParts.h"

namespace game::pass_tables {

template <class Row>
using RowList = std::optional<std::vector<std::shared_ptr<Row>>>;
using XPTable = std::map<int32_t, int32_t>;

// A shipped text table ("JsonFiles/..."), read straight from the game's resources; none when the
// file is missing.
std::optional<std::string> ReadShippedTable(const char* path);

// Orders the rows by level (stable), holds them and sets `maxLevel` to the highest `keyOf`.
template <class Row, class KeyOf>
void HoldSortedRows(RowList<Row>& held, int32_t& maxLevel, std::vector<std::shared_ptr<Row>> rows, KeyOf keyOf) {
  rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  maxLevel = 0;
  for (const auto& row : rows) maxLevel = std::max(maxLevel, keyOf(*row));
  held = std::move(rows);
}

// Loads a shipped text table once: `missingLog` when the file is missing, `emptyLog` when it
// holds no rows; either way an empty list is held. A parser failure passes to the caller and
// holds nothing, so the show it belongs to ends and the view keeps its previous state.
template <class Row, class Parse, class KeyOf>
void LoadShippedRows(RowList<Row>& held, int32_t& maxLevel, const char* path, Parse parse, KeyOf keyOf,
                     const std::string& missingLog, const std::string& emptyLog) {
  if (held) return;
  const std::optional<std::string> text = ReadShippedTable(path);
  if (!text) {
    RLog::LogError(missingLog);
    held.emplace();
    return;
  }
  std::vector<std::shared_ptr<Row>> rows = parse(*text);
  rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
  if (rows.empty()) {
    RLog::LogError(emptyLog);
    held.emplace();
    return;
  }
  HoldSortedRows(held, maxLevel, std::move(rows), keyOf);
}

template <class Row>
void BuildThresholds(const RowList<Row>& rows, XPTable& table) {
  table.clear();
  if (!rows) return;
  table[0] = 0;
  for (const auto& row : *rows) table[std::max(1, row->level)] = std::max(0, row->battlePassLevelXP);
}

template <class Row, class KeyOf>
void BuildRunningSums(const RowList<Row>& rows, KeyOf keyOf, XPTable& table) {
  table.clear();
  if (!rows) return;
  table[0] = 0;
  int64_t sum = 0;
  for (const auto& row : *rows) {
    sum += row->battlePassLevelXP;
    table[keyOf(*row)] = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  }
}

// A level's cumulative XP: 0 at or below `lowestCounted` (1 for thresholds, 0 for running sums);
// the entry of the level; above the top, the top's entry (0 without one); in a gap, 0.
int32_t LookupCumulativeXP(const XPTable& table, int32_t maxLevel, int32_t level, int32_t lowestCounted);

inline int32_t LevelOf(const BattlePassLevelData& row) { return row.level; }
inline int32_t InternalLevelOf(const LevelBattlePassData& row) { return row.internalLevel; }
// The pass level a row stands for: the level pass counts its rows by their pass level.
inline int32_t PassLevelOf(const BattlePassLevelData& row) { return row.level; }
inline int32_t PassLevelOf(const LevelBattlePassData& row) { return row.internalLevel; }
inline int32_t PassLevelOf(const MinionPassDataSO& row) { return row.level; }

}  // namespace game::pass_tables

namespace game {

template <class Row>
void BattlePassViewParts::CreateBattlePassItem(const std::string& logPrefix, const std::string& passTypeId,
                                               int32_t level, const std::shared_ptr<Row>& row,
                                               BattlePassProgressSaveData* progress,
                                               const std::function<void(ECurrencyType, int32_t)>& onRewardTapped) {
  engine::RectTransform* content = _battlePassScrollContent.Get();
  if (content == nullptr || !_battlePassItemPrefab) return;
  engine::GameObject* entry = engine::Object::Instantiate(*_battlePassItemPrefab, content);
  auto* item = entry != nullptr ? entry->GetComponent<BattlePassItemComponent>() : nullptr;
  if (item == nullptr) {
    RLog::LogError(logPrefix + " BattlePassItemComponent를 찾을 수 없습니다");
    if (entry != nullptr) engine::Object::Destroy(entry);
    return;
  }
  item->SetupBattlePassItem(passTypeId, level, std::shared_ptr<const std::remove_const_t<Row>>(row), progress);
  if (onRewardTapped) item->OnRewardItemClicked.Add(onRewardTapped);
  _battlePassItems.emplace_back(item);
}

}  // namespace game

namespace game {

// What a daily, horde or level panel or screen (`Base`) adds for its own table: the rows held
// (loaded by the kind), the XP table (thresholds or running sums), the two gauges drawn from it,
// one row per row of the list (a reward tap opens the item details) and, after the base's
// handling of an XP change of its pass, the progress given to every row.
template <class Base, class Row, bool RunningSums>
class BattlePassKindView : public Base {
 public:
  int32_t GetCumulativeXP(int32_t level) const {
    return pass_tables::LookupCumulativeXP(_cumulativeXPTable, _maxLevel, level, RunningSums ? 0 : 1);
  }
  int32_t MaxLevel() const { return _maxLevel; }

 protected:
  // The pass this view shows and the key of its next-level text.
  virtual const char* KindPassTypeId() const = 0;
  virtual const char* KindNextLevelKey() const { return "next_level_remaining"; }

  void CalculateCumulativeXPTable() {
    if constexpr (RunningSums) {
      pass_tables::BuildRunningSums(_kindRows, [](const Row& row) { return pass_tables::PassLevelOf(row); },
                                    _cumulativeXPTable);
    } else {
      pass_tables::BuildThresholds(_kindRows, _cumulativeXPTable);
    }
  }

  void UpdateLevelProgress(BattlePassProgressSaveData& progress) override {
    if (!_kindRows || _kindRows->empty()) return;
    const auto lookup = [this](int32_t level) { return GetCumulativeXP(level); };
    if constexpr (RunningSums) {
      this->DrawRunningSumLevelGauge(progress, _maxLevel, lookup, KindNextLevelKey());
    } else {
      this->DrawThresholdLevelGauge(progress, _maxLevel, lookup);
    }
  }

  void UpdateOverallProgress(BattlePassProgressSaveData& progress) override {
    if (!this->_overallProgressSlider || !_kindRows) return;
    this->DrawOverallGauge(progress.currentXP, GetCumulativeXP(_maxLevel));
  }

  void CreateBattlePassItems() override {
    BattlePassManager* manager = BattlePassViewParts::PassManager();
    if (!this->_battlePassScrollContent || !this->_battlePassItemPrefab || !_kindRows || manager == nullptr) return;
    this->CleanupRows();
    BattlePassProgressSaveData* progress = manager->GetBattlePassProgress(KindPassTypeId());
    if (progress == nullptr) return;
    for (const auto& row : *_kindRows)
      this->CreateBattlePassItem(this->LogPrefix(), KindPassTypeId(), pass_tables::PassLevelOf(*row), row, progress,
                                 &BattlePassViewParts::ShowItemDetailPopup);
  }

  void OnBattlePassXPChanged(const std::string& passTypeId, int32_t newXp, int32_t newLevel) override {
    if (passTypeId != KindPassTypeId()) return;
    Base::OnBattlePassXPChanged(passTypeId, newXp, newLevel);
    this->UpdateItemsProgress(KindPassTypeId());
  }

  pass_tables::RowList<Row> _kindRows;
  int32_t _maxLevel = 0;
  pass_tables::XPTable _cumulativeXPTable;
};

}  // namespace game
