#pragma once
// The level pass tab of the hub: levels by the account's level, the second track a store
// product, no third track. The manager never reports it expired, but the countdown follows its
// record's end: once reached, the free and bought tracks are claimed level by level, every pass
// record saved once, and what they brought shown in one popup. Its rows and gauges come
// from the shipped "JsonFiles/LevelBattlePass" (read once): each row's XP is that pass level's
// alone, summed over the rows up to it; the rows are counted by their pass level.

#include "game/meta/passes/ui/BattlePassKindTables.h"
#include "game/meta/passes/ui/BattlePassPanelBase.h"

namespace game {

class LevelBattlePassPanel : public BattlePassKindView<BattlePassPanelBase, LevelBattlePassSO, true> {
 public:
  static constexpr const char* LEVEL_BATTLE_PASS_TYPE_ID = passes::LEVEL;
  void ShowPanel() override;
  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "toast_unlock"); }

  const pass_tables::RowList<LevelBattlePassSO>& LevelBattlePassData() const { return _levelBattlePassData; }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = LEVEL_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[LevelBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  void LoadLevelBattlePassData();
  engine::Task<> ClaimAllAvailableRewards() override { return ClaimLevelPassRewardsAsync(false); }

  const char* KindPassTypeId() const override { return LEVEL_BATTLE_PASS_TYPE_ID; }
  const char* KindNextLevelKey() const override { return "next_level_xp"; }
  // The kind's level list: the view's rows.
  pass_tables::RowList<LevelBattlePassSO>& _levelBattlePassData = this->_kindRows;
};

}  // namespace game
