// The kind-specific steps of the daily, horde, level and minion pass panels.
#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/BattlePassDataParser.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ui/DailyBattlePassPanel.h"
#include "game/meta/passes/ui/HordeBattlePassPanel.h"
#include "game/meta/passes/ui/LevelBattlePassPanel.h"
#include "game/meta/passes/ui/MinionBattlePassPanel.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/modes/race_tower/RaceTowerTableText.h"

namespace game {

// ---- daily ----

std::string DailyBattlePassPanel::GetBattlePassTitle() const { return LocalizationManager::GetLocalizedText("mission_pass_name"); }

// The rows are loaded first because the cumulative XP table is worked out from them. The horde and
// minion panels keep the same order.
void DailyBattlePassPanel::PrepareLevelTables() {
  LoadDailyBattlePassData();
  CalculateCumulativeXPTable();
}

// The shared loader receives this panel's table and top level, the parser, the function that reads
// a row's level, and separate messages for a file that cannot be read and for a parse that yields
// no rows.
void DailyBattlePassPanel::LoadDailyBattlePassData() {
  pass_tables::LoadShippedRows(_dailyBattlePassData, _maxLevel, DailyBattlePassSO::TEXT_PATH,
                               &BattlePassDataParser::ParseDailyBattlePassJson, pass_tables::LevelOf,
                               LogPrefix() + " 일일 배틀패스 JSON 로드 실패 - JsonFiles/DailyBattlePass",
                               LogPrefix() + " 일일 배틀패스 데이터 파싱 실패 - 데이터가 비어있음");
}

// Both paid tracks of the daily pass carry a store price label. The unlocked flag goes to the
// label and the button alike, so the two agree.
void DailyBattlePassPanel::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  DrawTrackButton(1, progress.isSecondTrackUnlocked, StorePriceLabel(_currentBattlePassTypeID, 1, progress.isSecondTrackUnlocked));
  DrawTrackButton(2, progress.isThirdTrackUnlocked, StorePriceLabel(_currentBattlePassTypeID, 2, progress.isThirdTrackUnlocked));
}

// ---- horde ----

std::string HordeBattlePassPanel::GetBattlePassTitle() const {
  return LocalizationManager::GetLocalizedText("horde_battlepass_title");
}

void HordeBattlePassPanel::PrepareLevelTables() {
  LoadHordeBattlePassData();
  CalculateCumulativeXPTable();
}

void HordeBattlePassPanel::LoadHordeBattlePassData() {
  pass_tables::LoadShippedRows(_hordeBattlePassData, _maxLevel, HordeBattlePassSO::TEXT_PATH,
                               &BattlePassDataParser::ParseHordeBattlePassJson, pass_tables::LevelOf,
                               LogPrefix() + " 물량던전 배틀패스 JSON 로드 실패 - JsonFiles/HordeBattlePass",
                               LogPrefix() + " 물량던전 배틀패스 데이터 파싱 실패 - 데이터가 비어있음");
}

// The second horde track is paid for in gems, so its label is a gem sprite tag followed by the
// cost, for example 300 after the icon; the third track uses the store price like the other
// passes.
void HordeBattlePassPanel::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  DrawTrackButton(1, progress.isSecondTrackUnlocked, engine::Format("<sprite name=Gem> {0}", SecondTrackUnlockCost()));
  DrawTrackButton(2, progress.isThirdTrackUnlocked, StorePriceLabel(_currentBattlePassTypeID, 2, progress.isThirdTrackUnlocked));
}

// Unlocks the second track with the same SecondTrackUnlockCost that the button displays, so the
// amount shown and the amount passed to the manager come from one source.
void HordeBattlePassPanel::OnUnlockSecondTrackClicked() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr || _currentBattlePassTypeID.empty()) return;
  AudioUtils::PlayButtonClick(1.0f);
  // On refusal only the error toast appears and the panel stays as it is. On success the unlock
  // hook runs before the redraw, and the confirming toast comes last.
  if (!manager->UnlockBattlePassTrack(_currentBattlePassTypeID, 1, SecondTrackUnlockCost())) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("server_error_2001"));
    return;
  }
  OnTrackUnlocked(1);
  UpdateBattlePassDisplay();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("toast_unlock"));
}

// ---- level ----

std::string LevelBattlePassPanel::GetBattlePassTitle() const { return LocalizationManager::GetLocalizedText("level_battlepass"); }

// Loads the level table and XP sums each time the panel is shown, ahead of the base call, which
// needs them in place to draw the rows and the progress bar.
void LevelBattlePassPanel::ShowPanel() {
  LoadLevelBattlePassData();
  CalculateCumulativeXPTable();
  BattlePassKindView::ShowPanel();
}

// Differs from the daily and horde loaders in reading levels through InternalLevelOf, because a
// level pass row carries a displayed level apart from the one that progress is counted in.
void LevelBattlePassPanel::LoadLevelBattlePassData() {
  pass_tables::LoadShippedRows(_levelBattlePassData, _maxLevel, LevelBattlePassSO::TEXT_PATH,
                               &BattlePassDataParser::ParseLevelBattlePassJson, pass_tables::InternalLevelOf,
                               LogPrefix() + " 레벨 배틀패스 JSON 로드 실패 - JsonFiles/LevelBattlePass",
                               LogPrefix() + " 레벨 배틀패스 데이터 파싱 실패 - 데이터가 비어있음");
}

void LevelBattlePassPanel::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  DrawTrackButton(1, progress.isSecondTrackUnlocked, StorePriceLabel(_currentBattlePassTypeID, 1, progress.isSecondTrackUnlocked));
  // This pass has no third track, so its button is hidden, in line with the rows, which hide their
  // third reward container.
  HideTrackButton(2);
}

// ---- minion ----

std::string MinionBattlePassPanel::GetBattlePassTitle() const { return LocalizationManager::GetLocalizedText("route_minionpass"); }

void MinionBattlePassPanel::PrepareLevelTables() {
  LoadMinionBattlePassData();
  CalculateCumulativeXPTable();
}

// Checks for a changed table before the usual redraw.
void MinionBattlePassPanel::UpdateBattlePassDisplay() {
  // A new season may read another table version: its XP table and rows are built again.
  const int32_t held = _loadedPassVersionId;
  const bool hadTable = _minionBattlePassData.has_value();
  LoadMinionBattlePassData();
  // The version held before the load is compared with the one after it. If 1 was held and the
  // progress record now says 2, the XP table is recalculated and the old rows are removed before
  // the base class draws. The `hadTable` test covers a first load whose version happens to equal
  // the starting value.
  if (!hadTable || _loadedPassVersionId != held) {
    CalculateCumulativeXPTable();
    CleanupBattlePassItems();
  }
  BattlePassPanelBase::UpdateBattlePassDisplay();
}

// Picks the table for the season in the progress record. The manager's copy is preferred; the
// table text is read only when the manager has none or an empty one.
void MinionBattlePassPanel::LoadMinionBattlePassData() {
  BattlePassManager* manager = PassManager();
  const BattlePassProgressSaveData* progress = manager != nullptr ? manager->GetBattlePassProgress(MINION_BATTLE_PASS_TYPE_ID) : nullptr;
  // Versions start at 1: a missing record or a stored 0 both give 1, while a stored 3 stays 3.
  const int32_t version = progress != nullptr ? std::max(1, progress->passVersionId) : 1;
  // Lets UpdateBattlePassDisplay call this on every redraw at little cost, as nothing is read
  // again while the version stays the same.
  if (_minionBattlePassData && version == _loadedPassVersionId) return;
  if (const auto* cached = manager != nullptr ? manager->GetMinionPassData(MINION_BATTLE_PASS_TYPE_ID) : nullptr;
      cached != nullptr && !cached->empty()) {
    _minionBattlePassData = *cached;
    _loadedPassVersionId = version;
    CalcMaxLevel();
    return;
  }
  const std::string text = race_tower_tables::ReadTableText("MinionPassData", "JsonFiles/MinionPassData");
  if (text.empty()) {
    RLog::LogError(LogPrefix() + " 미니언 배틀패스 JSON 로드 실패 - BalanceData 및 Resources 모두 실패");
    // Stores an empty table rather than none, so the optional has a value and code using it must
    // also test for emptiness, as UpdateLevelProgress does.
    _minionBattlePassData.emplace();
    return;
  }
  std::vector<std::shared_ptr<MinionPassDataSO>> rows = BattlePassDataParser::ParseMinionBattlePassJson(text);
  if (rows.empty()) {
    RLog::LogError(LogPrefix() + " 미니언 배틀패스 데이터 파싱 실패 - 데이터가 비어있음");
    _minionBattlePassData.emplace();
    return;
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  _minionBattlePassData = std::move(rows);
  CalcMaxLevel();
  _loadedPassVersionId = version;
}

// Takes the highest level found, not the row count: rows for levels 1, 2 and 30 give 30. Null rows
// are skipped, and no table gives 0.
void MinionBattlePassPanel::CalcMaxLevel() {
  _maxLevel = 0;
  if (!_minionBattlePassData) return;
  for (const auto& row : *_minionBattlePassData)
    if (row) _maxLevel = std::max(_maxLevel, row->level);
}

void MinionBattlePassPanel::CreateBattlePassItems() {
  // Passes a pointer to the vector inside the optional, or null when no table has been loaded. The
  // pointer is valid only until the table is next replaced.
  CreateRowsFromManager(LogPrefix(), _currentBattlePassTypeID, {}, _minionBattlePassData ? &*_minionBattlePassData : nullptr);
}

void MinionBattlePassPanel::UpdateProgressInfo(BattlePassProgressSaveData& progress) {
  if (engine::Text* text = _currentLevelText.Get()) text->SetText(engine::Format("{0}", progress.currentLevel));
  UpdateLevelProgress(progress);
  UpdateOverallProgress(progress);
  UpdateDailyXPLimitDisplay();
}

// The base class draws first, then the XP text is replaced with progress inside the current level.
// With cumulative sums of 300 for level 3 and 450 for level 4, a total of 380 XP reads "80/150".
void MinionBattlePassPanel::UpdateLevelProgress(BattlePassProgressSaveData& progress) {
  if (!_minionBattlePassData || _minionBattlePassData->empty()) return;
  BattlePassKindView::UpdateLevelProgress(progress);
  engine::Text* text = _currentXPText.Get();
  if (text == nullptr) return;
  const int32_t level = progress.currentLevel;
  // Must come before the sums below, since the top level has no next level to measure against.
  if (level >= _maxLevel) {
    text->SetText("MAX");
    return;
  }
  const int32_t from = GetCumulativeXP(level);
  const int32_t to = GetCumulativeXP(level + 1);
  // The clamps keep the text sensible with uneven data: XP below the level's start reads as 0, and
  // a step of zero or less reads as 1.
  text->SetText(engine::Format("{0}/{1}", std::max(0, progress.currentXP - from), std::max(1, to - from)));
}

void MinionBattlePassPanel::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  DrawTrackButton(1, progress.isSecondTrackUnlocked, StorePriceLabel(_currentBattlePassTypeID, 1, progress.isSecondTrackUnlocked));
  DrawTrackButton(2, progress.isThirdTrackUnlocked, StorePriceLabel(_currentBattlePassTypeID, 2, progress.isThirdTrackUnlocked));
}

// Shows the daily limit inside the localized sentence and again after today's earnings: 120 earned
// of 500 ends in "(120/500)". The text object is switched on here, so it may start out hidden in
// the layout.
void MinionBattlePassPanel::UpdateDailyXPLimitDisplay() {
  engine::Text* text = _dailyXPLimitText.Get();
  BattlePassManager* manager = PassManager();
  if (text == nullptr || manager == nullptr) return;
  const int32_t limit = manager->GetMinionBattlePassDailyXPLimit();
  const int32_t earned = manager->GetMinionBattlePassDailyEarnedXP();
  text->gameObject()->SetActive(true);
  text->SetText(engine::Format("{0} ({1}/{2})", LocalizationManager::GetLocalizedTextFormat("minion_pass_desc2", limit), earned, limit));
}

}  // namespace game
