#pragma once
// The Ark pass tab of the Ark shop ("ArkPass"). The pass has no experience of its own: it is the
// highest cleared Ark stage, and the level is the one that stage reaches in the Ark pass table
// ("ScriptableObjects/ArkPassData", read once per panel), so every show re-syncs the pass with
// the clears. The second track costs 980 gems; the third is a store product, unlocked only by the
// store's verified completion. The time left and the expiry follow the Ark season; while the
// season's end or the server clock is unknown the pass is not treated as expired.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/passes/ui/BattlePassPanelBase.h"

namespace game {

class ArkBattlePassPanel : public BattlePassPanelBase {
 public:
  static constexpr const char* BATTLE_PASS_TYPE_ID = "ArkPass";
  static constexpr int32_t SECOND_TRACK_GEM_COST = 980;

  int32_t SecondTrackUnlockCost() const override { return SECOND_TRACK_GEM_COST; }
  void ShowPanel() override;
  void OnUnlockThirdTrackClicked() override;
  // After a stage-skip package: the pass follows the new clears.
  void RefreshAfterSkipPackage();

  const std::vector<std::shared_ptr<const ArkPassDataSO>>& Rows() const { return _arkBattlePassData; }
  int32_t MaxLevel() const { return _maxLevel; }
  int64_t RemainingSecondsForExpiry() const { return GetRemainingTimeForExpiry(); }
  void DrawRemainingTimeNow() { UpdateRemainingTime(); }

 protected:
  void OnPanelCreated() override { _currentBattlePassTypeID = BATTLE_PASS_TYPE_ID; }
  std::string LogPrefix() const override { return "[ArkBattlePassPanel]"; }
  bool NotesGachaKeyExchange() const override { return true; }
  std::string GetBattlePassTitle() const override;
  void UpdateProgressInfo(BattlePassProgressSaveData& progress) override;
  void UpdateTrackUnlockStatus(BattlePassProgressSaveData& progress) override;
  void CreateBattlePassItems() override;
  void UpdateRemainingTime() override;
  int64_t GetRemainingTimeForExpiry() const override;
  void OnTrackUnlocked(int32_t trackIndex) override;
  std::string GetRedDotNodeID() const override { return "Lobby.Ark.Shop.ArkPass"; }
  void UpdateRedDotStatusInternal() override;

 private:
  // The Ark pass draws its own bars from its own table; the shared panel's draws stay as they are.
  using BattlePassPanelBase::UpdateLevelProgress;
  using BattlePassPanelBase::UpdateOverallProgress;
  void LoadArkBattlePassData();
  void UpdateLevelProgress(const BattlePassProgressSaveData& progress);
  void UpdateOverallProgress(const BattlePassProgressSaveData& progress);

  std::vector<std::shared_ptr<const ArkPassDataSO>> _arkBattlePassData;
  int32_t _maxLevel = 0;
};

}  // namespace game
