#pragma once
// The daily pass tab of the hub: both paid tracks are store products (priced from the store),
// a season renewed on show pays silently, one that ends while open pays with a toast. Its rows
// and gauges come from the shipped "JsonFiles/DailyBattlePass" (read once), each row's XP being
// the pass XP at which its level is reached.

#include "game/meta/passes/ui/BattlePassKindTables.h"
#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

namespace game {

class DailyBattlePassPanel : public BattlePassKindView<SeasonBattlePassPanel, DailyBattlePassSO, false> {
 public:
  static constexpr const char* DAILY_BATTLE_PASS_TYPE_ID = passes::DAILY;
  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "toast_unlock"); }
  void OnUnlockThirdTrackClicked() override { PurchaseTrackFromStore(2, "toast_unlock"); }

  const pass_tables::RowList<DailyBattlePassSO>& DailyBattlePassData() const { return _dailyBattlePassData; }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = DAILY_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[DailyBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  bool ToastPayoutOnShow() const override { return false; }
  bool ToastPayoutWhileOpen() const override { return true; }
  void PrepareLevelTables() override;
  void LoadDailyBattlePassData();

  const char* KindPassTypeId() const override { return DAILY_BATTLE_PASS_TYPE_ID; }
  // The kind's level list: the view's rows.
  pass_tables::RowList<DailyBattlePassSO>& _dailyBattlePassData = this->_kindRows;
};

}  // namespace game
