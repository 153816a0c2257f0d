#pragma once
// A pass screen whose pass runs in seasons (the daily and horde screens): each opening first
// renews a pass whose season ended (a toast tells of what it paid), and a season that ends while
// the screen is open is renewed too (the daily screen toasts "battlepass_expired_reward_toast"),
// the screen staying open on the new season.

#include <string>

#include "engine/tasks/Task.h"
#include "game/meta/passes/ui/BattlePassKindTables.h"
#include "game/meta/passes/ui/BattlePassUI.h"

namespace game {

class SeasonBattlePassUI : public BattlePassUI {
 protected:
  void Opened(const UIParams& param) override;
  engine::Task<> HandleBattlePassExpired() override;
  // The pass the screen shows and the toast text of a payout at opening.
  virtual const char* SeasonPassTypeId() const = 0;
  virtual std::string OpeningPayoutToast() const = 0;
  // Whether a season that ends while the screen is open tells of its payout.
  virtual bool ToastPayoutWhileOpen() const = 0;

 private:
  engine::Task<> HandleExpiredAndOpenAsync(UIParams param);
};

class DailyBattlePassUI : public BattlePassKindView<SeasonBattlePassUI, const DailyBattlePassSO, true> {
 public:
  static constexpr const char* DAILY_BATTLE_PASS_TYPE_ID = passes::DAILY;

 protected:
  std::string LogPrefix() const override { return "[DailyBattlePassUI]"; }
  std::string GetBattlePassTitle() const override;
  const char* SeasonPassTypeId() const override { return DAILY_BATTLE_PASS_TYPE_ID; }
  std::string OpeningPayoutToast() const override { return BattlePassManager::EXPIRED_PAYOUT_TOAST; }
  bool ToastPayoutWhileOpen() const override { return true; }
  void UpdateBattlePassDisplay() override;
  void LoadDailyBattlePassData();

  const char* KindPassTypeId() const override { return DAILY_BATTLE_PASS_TYPE_ID; }
  // The kind's level list: the view's rows.
  pass_tables::RowList<const DailyBattlePassSO>& _dailyBattlePassData = this->_kindRows;
};

// The horde pass sells no second track in the store: its label reads "ui_purchase" and a tap
// ends with "iap_error_product_not_found".
class HordeBattlePassUI : public BattlePassKindView<SeasonBattlePassUI, const HordeBattlePassSO, true> {
 public:
  static constexpr const char* HORDE_BATTLE_PASS_TYPE_ID = passes::HORDE;

 protected:
  std::string LogPrefix() const override { return "[HordeBattlePassUI]"; }
  std::string GetBattlePassTitle() const override;
  const char* SeasonPassTypeId() const override { return HORDE_BATTLE_PASS_TYPE_ID; }
  std::string OpeningPayoutToast() const override;
  bool ToastPayoutWhileOpen() const override { return false; }
  void UpdateBattlePassDisplay() override;
  void LoadHordeBattlePassData();

  const char* KindPassTypeId() const override { return HORDE_BATTLE_PASS_TYPE_ID; }
  // The kind's level list: the view's rows.
  pass_tables::RowList<const HordeBattlePassSO>& _hordeBattlePassData = this->_kindRows;
};

// The level pass screen: no third track. Its rows are counted by their place in level order
// (from 1), which the load writes into the rows. When its record's end is reached, the free and
// bought tracks are claimed level by level (each claim saved at once) before the screen closes.
class LevelBattlePassUI : public BattlePassKindView<BattlePassUI, LevelBattlePassSO, true> {
 public:
  static constexpr const char* LEVEL_BATTLE_PASS_TYPE_ID = passes::LEVEL;

 protected:
  void Opened(const UIParams& param) override;
  std::string LogPrefix() const override { return "[LevelBattlePassUI]"; }
  std::string GetBattlePassTitle() const override;
  const char* NextLevelTextKey() const override { return "next_level_xp"; }
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  void UpdateBattlePassDisplay() override;
  void LoadLevelBattlePassData();
  engine::Task<> ClaimAllAvailableRewards() override { return ClaimLevelPassRewardsAsync(true); }

  const char* KindPassTypeId() const override { return LEVEL_BATTLE_PASS_TYPE_ID; }
  const char* KindNextLevelKey() const override { return "next_level_xp"; }
  // The kind's level list: the view's rows.
  pass_tables::RowList<LevelBattlePassSO>& _levelBattlePassData = this->_kindRows;
};

}  // namespace game
