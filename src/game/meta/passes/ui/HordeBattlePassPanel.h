#pragma once
// The horde pass tab of the hub: the second track for 980 gems ("server_error_2001" when the
// gems fall short), the third a store product; a season renewed on show pays with a toast. Its
// rows and gauges come from the shipped "JsonFiles/HordeBattlePass" (read once), each row's XP
// being the pass XP at which its level is reached.

#include "game/meta/passes/ui/BattlePassKindTables.h"
#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

namespace game {

class HordeBattlePassPanel : public BattlePassKindView<SeasonBattlePassPanel, HordeBattlePassSO, false> {
 public:
  static constexpr const char* HORDE_BATTLE_PASS_TYPE_ID = passes::HORDE;
  int32_t SecondTrackUnlockCost() const override { return BattlePassManager::HORDE_SECOND_TRACK_GEM_COST; }
  void OnUnlockSecondTrackClicked() override;
  void OnUnlockThirdTrackClicked() override { PurchaseTrackFromStore(2, "toast_unlock"); }

  const pass_tables::RowList<HordeBattlePassSO>& HordeBattlePassData() const { return _hordeBattlePassData; }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = HORDE_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[HordeBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  bool ToastPayoutOnShow() const override { return true; }
  bool ToastPayoutWhileOpen() const override { return false; }
  void PrepareLevelTables() override;
  void LoadHordeBattlePassData();

  const char* KindPassTypeId() const override { return HORDE_BATTLE_PASS_TYPE_ID; }
  // The kind's level list: the view's rows.
  pass_tables::RowList<HordeBattlePassSO>& _hordeBattlePassData = this->_kindRows;
};

}  // namespace game
