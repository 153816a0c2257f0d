#pragma once
// The minion pass tab of the hub: the rows of the pass's table version (rebuilt when a new
// season brings another version), the XP within the level as "{0}/{1}", the daily XP limit line,
// both paid tracks store products ("purchase_completed"); a reward tap opens nothing.
// The table of a version is the manager's cached one; without it the balance table
// "MinionPassData", else the shipped "JsonFiles/MinionPassData". A failed load holds an empty
// list and is tried again at the next show.

#include <memory>
#include <optional>
#include <vector>

#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

namespace game {

class MinionBattlePassPanel : public SeasonBattlePassPanel {
 public:
  static constexpr const char* MINION_BATTLE_PASS_TYPE_ID = passes::MINION;
  engine::Ref<engine::Text> _dailyXPLimitText;

  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "purchase_completed"); }
  void OnUnlockThirdTrackClicked() override { PurchaseTrackFromStore(2, "purchase_completed"); }
  int32_t LoadedPassVersionId() const { return _loadedPassVersionId; }
  int32_t MaxLevel() const { return _maxLevel; }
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
  void UpdateProgressInfo(BattlePassProgressSaveData& progress) override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  bool ShowsItemDetails() const override { return false; }
  bool ToastPayoutOnShow() const override { return true; }
  bool ToastPayoutWhileOpen() const override { return false; }
  void CreateBattlePassItems() override;
  void UpdateDailyXPLimitDisplay();
  void CalcMaxLevel();

  std::optional<std::vector<std::shared_ptr<MinionPassDataSO>>> _minionBattlePassData;
  int32_t _maxLevel = 0;
  int32_t _loadedPassVersionId = -1;
};

}  // namespace game
