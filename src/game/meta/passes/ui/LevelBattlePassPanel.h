#pragma once
// The level pass tab of the hub: levels by the account's level, the second track a store
// product, no third track, no season end (no countdown, no expiry).

#include "game/meta/passes/ui/BattlePassPanelBase.h"

namespace game {

class LevelBattlePassPanel : public BattlePassPanelBase {
 public:
  static constexpr const char* LEVEL_BATTLE_PASS_TYPE_ID = passes::LEVEL;
  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "toast_unlock"); }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = LEVEL_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[LevelBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void UpdateProgressInfo(BattlePassProgressSaveData& progress) override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
};

}  // namespace game
