/*
 * Opens the daily and horde screens through a season settlement and the level screen directly, and
 * loads the rows each kind draws from. For the season kinds a detached task waits for the manager
 * to settle an ended season, then hands over to the base opening with the pass id. A redraw runs
 * load, XP table and base display in that order, so the tables are ready when drawing starts.
 * Loaded rows are held and reused; daily and horde share one folder loader over the resource
 * manager, while the level kind reads the asset database and numbers its rows itself.
 */
#include "game/meta/passes/ui/SeasonBattlePassUI.h"

#include "engine/assets/AssetDatabase.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

// The pass id is set before the task starts, so the screen already knows its pass while the season
// step is still waiting.
void SeasonBattlePassUI::Opened(const UIParams& param) {
  _currentBattlePassTypeID = SeasonPassTypeId();
  HandleExpiredAndOpenAsync(param).Forget();
}

engine::Task<> SeasonBattlePassUI::HandleExpiredAndOpenAsync(UIParams param) {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) {
    RLog::LogError(LogPrefix() + " BattlePassManager를 찾을 수 없습니다");
    CloseUI();
    co_return;
  }
  std::optional<BattlePassRewardClaimResult> paid = co_await manager->HandleExpiredBattlePassAndRestartAsync(SeasonPassTypeId());
  // The screen may have been destroyed during the wait, so no member is touched before this check.
  if (IsDestroyed()) co_return;
  if (paid && paid->HasRewards()) ToastManager::ShowToast(OpeningPayoutToast());
  // The base gets a fresh list holding just this kind's pass id. Whatever the caller passed is
  // dropped, so the arguments cannot switch a season screen to another pass.
  UIParams forwarded = {std::string(SeasonPassTypeId())};
  (void)param;
  BattlePassUI::Opened(forwarded);
}

engine::Task<> SeasonBattlePassUI::HandleBattlePassExpired() {
  BattlePassManager* manager = PassManager();
  if (manager == nullptr) co_return;
  std::optional<BattlePassRewardClaimResult> paid = co_await manager->HandleExpiredBattlePassAndRestartAsync(SeasonPassTypeId());
  if (IsDestroyed()) co_return;
  if (ToastPayoutWhileOpen() && paid && paid->HasRewards())
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("battlepass_expired_reward_toast"));
  OpenForPass(SeasonPassTypeId());
}

std::string DailyBattlePassUI::GetBattlePassTitle() const { return LocalizationManager::GetLocalizedText("mission_pass_name"); }

std::string HordeBattlePassUI::GetBattlePassTitle() const {
  return LocalizationManager::GetLocalizedText("horde_battlepass_title");
}

std::string HordeBattlePassUI::OpeningPayoutToast() const {
  return LocalizationManager::GetLocalizedText("battlepass_expired_reward_toast");
}

void LevelBattlePassUI::Opened(const UIParams& param) {
  (void)param;
  BattlePassKindView::Opened({std::string(LEVEL_BATTLE_PASS_TYPE_ID)});
}

std::string LevelBattlePassUI::GetBattlePassTitle() const { return LocalizationManager::GetLocalizedText("level_battlepass"); }

void LevelBattlePassUI::UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) {
  DrawTrackButton(1, progress.isSecondTrackUnlocked,
                  StorePriceLabel(_currentBattlePassTypeID, 1, progress.isSecondTrackUnlocked));
  HideTrackButton(2);
}

// ---- the kinds' own tables ----

namespace {

// The data assets of a folder through the resource manager: `noManagerLog` without one,
// `noneLog` when the folder holds none; either way an empty list.
template <class Row>
void LoadFolderRows(pass_tables::RowList<const Row>& held, int32_t& maxLevel, const char* folder,
                    const std::string& noManagerLog, const std::string& noneLog) {
  // An engaged list counts as loaded even when it is empty. The failure paths below emplace an
  // empty one, so a missing manager or an empty folder is logged once instead of at each redraw.
  if (held) return;
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError(noManagerLog);
    held.emplace();
    return;
  }
  Row::RegisterAssetLoader();
  std::vector<std::shared_ptr<const Row>> rows = resources->LoadAllResourcesInFolder<Row>(folder);
  // Nulls go before the empty check, so a folder that yields nothing but nulls takes the failure
  // path, and later steps can dereference the rows.
  rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
  if (rows.empty()) {
    RLog::LogError(noneLog);
    held.emplace();
    return;
  }
  pass_tables::HoldSortedRows(held, maxLevel, std::move(rows), pass_tables::LevelOf);
}

}  // namespace

void DailyBattlePassUI::LoadDailyBattlePassData() {
  LoadFolderRows<DailyBattlePassSO>(_dailyBattlePassData, _maxLevel, DailyBattlePassSO::FOLDER,
                                    LogPrefix() + " ResourceManager를 찾을 수 없습니다",
                                    LogPrefix() + " 일일 배틀패스 데이터를 찾을 수 없습니다");
}

void DailyBattlePassUI::UpdateBattlePassDisplay() {
  LoadDailyBattlePassData();
  CalculateCumulativeXPTable();
  BattlePassKindView::UpdateBattlePassDisplay();
}

void HordeBattlePassUI::LoadHordeBattlePassData() {
  LoadFolderRows<HordeBattlePassSO>(_hordeBattlePassData, _maxLevel, HordeBattlePassSO::FOLDER,
                                    LogPrefix() + " ResourceManager를 찾을 수 없습니다",
                                    LogPrefix() + " 물량 던전 배틀패스 데이터를 찾을 수 없습니다");
}

void HordeBattlePassUI::UpdateBattlePassDisplay() {
  LoadHordeBattlePassData();
  CalculateCumulativeXPTable();
  BattlePassKindView::UpdateBattlePassDisplay();
}

void LevelBattlePassUI::LoadLevelBattlePassData() {
  if (_levelBattlePassData) return;
  // Straight from the engine's loader: the rows' pass levels are written into these records.
  LevelBattlePassSO::RegisterAssetLoader();
  std::vector<std::shared_ptr<LevelBattlePassSO>> rows = engine::AssetDatabase::Default().LoadAll<LevelBattlePassSO>(LevelBattlePassSO::FOLDER);
  rows.erase(std::remove(rows.begin(), rows.end(), nullptr), rows.end());
  if (rows.empty()) {
    RLog::LogError(LogPrefix() + " 레벨 배틀패스 데이터를 찾을 수 없습니다");
    _levelBattlePassData.emplace();
    return;
  }
  // The numbering below relies on this order. Rows for levels 10, 5 and 20 sort to 5, 10, 20 and
  // get internal levels 1, 2, 3; rows sharing a level keep their load order and still get separate
  // numbers.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->internalLevel = static_cast<int32_t>(i) + 1;
  pass_tables::HoldSortedRows(_levelBattlePassData, _maxLevel, std::move(rows), pass_tables::InternalLevelOf);
}

void LevelBattlePassUI::UpdateBattlePassDisplay() {
  LoadLevelBattlePassData();
  CalculateCumulativeXPTable();
  BattlePassKindView::UpdateBattlePassDisplay();
}

}  // namespace game
