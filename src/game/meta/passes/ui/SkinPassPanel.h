#pragma once
// The skin pass tab of the pass hub ("SkinBattlePass"): its level rows come from the shipped
// "JsonFiles/SkinBattlePass" (read once), each row's `battlePassLevelXP` being the season XP at
// which its level is reached. The level gauge runs from the current level's XP to the next one's
// ("MAX" at the last level), the overall gauge over the last level's XP. Both paid tracks are store
// products priced by the store; an exchange shop button opens the skin pass's event shop. Each
// show renews an expired season once between two cleanups and restarts a fully claimed one.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/ui/Selectable.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/passes/ui/SeasonBattlePassPanel.h"

namespace game {

class SkinPassPanel : public SeasonBattlePassPanel {
 public:
  static constexpr const char* SKIN_BATTLE_PASS_TYPE_ID = "SkinBattlePass";

  engine::Ref<engine::Button> _exchangeShopButton;

  void OnUnlockSecondTrackClicked() override { PurchaseTrackFromStore(1, "toast_unlock"); }
  void OnUnlockThirdTrackClicked() override { PurchaseTrackFromStore(2, "toast_unlock"); }
  void ShowExchangeShopPopup();

  // The rows as loaded (sorted by level); none before the first showing.
  const std::optional<std::vector<std::shared_ptr<SkinBattlePassSO>>>& Rows() const { return _skinBattlePassData; }
  // Takes these rows in place of the shipped table (tests).
  void SetRowsForTests(std::vector<std::shared_ptr<SkinBattlePassSO>> rows);
  int32_t GetCumulativeXP(int32_t level) const;
  int32_t MaxLevel() const { return _maxLevel; }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = SKIN_BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[SkinBattlePassPanel]"; }
  std::string GetBattlePassTitle() const override;
  void SetupButtons() override;
  void UpdateProgressInfo(BattlePassProgressSaveData& progress) override;
  void UpdateLevelProgress(BattlePassProgressSaveData& progress) override;
  void UpdateOverallProgress(BattlePassProgressSaveData& progress) override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  void CreateBattlePassItems() override;
  void OnBattlePassXPChanged(const std::string& passTypeId, int32_t newXp, int32_t newLevel) override;
  // The rows (read once) and the cumulative table, after the show's season checks.
  void PrepareLevelTables() override;
  bool ToastPayoutOnShow() const override { return true; }
  bool ToastPayoutWhileOpen() const override { return false; }

 private:
  void LoadSkinBattlePassData();
  void CalculateCumulativeXPTable();
  void UpdateItemsProgress();

  std::optional<std::vector<std::shared_ptr<SkinBattlePassSO>>> _skinBattlePassData;
  int32_t _maxLevel = 0;
  std::map<int32_t, int32_t> _cumulativeXPTable;
};

}  // namespace game
