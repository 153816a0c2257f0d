#pragma once
// The minion pass tab of the hub: the rows of the pass's table version (rebuilt when a new
// season brings another version), the XP within the level as "{0}/{1}", the daily XP limit line,
// both paid tracks store products ("purchase_completed"); a reward tap opens nothing.

#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

namespace game {

class MinionBattlePassPanel : public SeasonBattlePassPanel {
 public:
  static constexpr const char* MINION_BATTLE_PASS_TYPE_ID = passes::MINION;
  engine::Ref<engine::Text> _dailyXPLimitText;

  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "purchase_completed"); }
  void OnUnlockThirdTrackClicked() override { PurchaseTrackFromStore(2, "purchase_completed"); }
  int32_t LoadedPassVersionId() const { return _loadedPassVersionId; }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = MINION_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[MinionBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void UpdateBattlePassDisplay() override;
  void UpdateProgressInfo(BattlePassProgressSaveData& progress) override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  bool ShowsItemDetails() const override { return false; }
  bool ToastPayoutOnShow() const override { return true; }
  bool ToastPayoutWhileOpen() const override { return false; }
  void UpdateDailyXPLimitDisplay();

  int32_t _loadedPassVersionId = -1;
};

}  // namespace game
