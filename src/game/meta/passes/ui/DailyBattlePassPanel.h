#pragma once
// The daily pass tab of the hub: both paid tracks are store products (priced from the store),
// a season renewed on show pays silently, one that ends while open pays with a toast.

#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

namespace game {

class DailyBattlePassPanel : public SeasonBattlePassPanel {
 public:
  static constexpr const char* DAILY_BATTLE_PASS_TYPE_ID = passes::DAILY;
  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "toast_unlock"); }
  void OnUnlockThirdTrackClicked() override { PurchaseTrackFromStore(2, "toast_unlock"); }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = DAILY_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[DailyBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  bool ToastPayoutOnShow() const override { return false; }
  bool ToastPayoutWhileOpen() const override { return true; }
};

}  // namespace game
