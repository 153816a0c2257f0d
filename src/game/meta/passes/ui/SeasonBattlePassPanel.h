#pragma once
// A pass panel whose pass runs in seasons (the daily, horde and minion passes): each show first
// renews a pass whose season ended (paying what was left, once per show until the hub cleans the
// panel up) and restarts a fully claimed one, then shows the panel; a season that ends while the
// panel is open is renewed the same way. Whether a toast tells of the payout on show and while
// open is the kind's choice.

#include <string>

#include "engine/tasks/Task.h"
#include "game/meta/passes/ui/BattlePassPanelBase.h"

namespace game {

class SeasonBattlePassPanel : public BattlePassPanelBase {
 public:
  void ShowPanel() override;
  void CleanupPanel() override;
  bool HasHandledExpiredOnShow() const { return _hasHandledExpiredOnShow; }

 protected:
  virtual bool ToastPayoutOnShow() const = 0;
  virtual bool ToastPayoutWhileOpen() const = 0;
  // The kind's own level table and XP table, read once both season steps are done, before the
  // base shows the panel.
  virtual void PrepareLevelTables() {}
  engine::Task<> HandleBattlePassExpired() override;
  engine::Task<> HandleExpiredAndShowAsync();

  bool _hasHandledExpiredOnShow = false;
};

}  // namespace game
