#pragma once
// The minion pass tab of the hub: the rows of the pass's table version (rebuilt when a new
// season brings another version), the XP within the level as "{0}/{1}", the daily XP limit line,
// both paid tracks store products ("purchase_completed"); a reward tap opens nothing.
// The table of a version is the manager's cached one; without it the balance table
// "MinionPassData", else the shipped "JsonFiles/MinionPassData". A failed load holds an empty
// list and is tried again at the next show. The gauges read the held table's thresholds.

#include <memory>
#include <optional>
#include <vector>

#include "game/meta/passes/ui/BattlePassKindTables.h"
#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

namespace game {

class MinionBattlePassPanel : public BattlePassKindView<SeasonBattlePassPanel, MinionPassDataSO, false> {
 public:
  static constexpr const char* MINION_BATTLE_PASS_TYPE_ID = passes::MINION;
  engine::Ref<engine::Text> _dailyXPLimitText;

  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "purchase_completed"); }
  void OnUnlockThirdTrackClicked() override { PurchaseTrackFromStore(2, "purchase_completed"); }
  int32_t LoadedPassVersionId() const { return _loadedPassVersionId; }
  const std::optional<std::vector<std::shared_ptr<MinionPassDataSO>>>& MinionBattlePassData() const {
    return _minionBattlePassData;
  }
  // The table of the pass's version (max(1, passVersionId); 1 without a record), kept while the
  // version stays.
  void LoadMinionBattlePassData();

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = MINION_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[MinionBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void UpdateBattlePassDisplay() override;
  void PrepareLevelTables() override;
  void UpdateProgressInfo(BattlePassProgressSaveData& progress) override;
  // The threshold gauge of the pass's own table, with the XP within the level as "{0}/{1}".
  void UpdateLevelProgress(BattlePassProgressSaveData& progress) override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  bool ShowsItemDetails() const override { return false; }
  bool ToastPayoutOnShow() const override { return true; }
  bool ToastPayoutWhileOpen() const override { return false; }
  void CreateBattlePassItems() override;
  void UpdateDailyXPLimitDisplay();
  void CalcMaxLevel();

  const char* KindPassTypeId() const override { return MINION_BATTLE_PASS_TYPE_ID; }
  // The kind's level list: the view's rows.
  pass_tables::RowList<MinionPassDataSO>& _minionBattlePassData = this->_kindRows;
  int32_t _loadedPassVersionId = -1;
};

}  // namespace game
