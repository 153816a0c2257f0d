#pragma once
// The curtain-call progress track: step i is reached when the mini game's point balance covers
// the requirements of steps 1..i (each row's reqStage from the previous step); after the table's
// last row that row repeats every `reqStage` points without end. Reached steps are paid in bulk;
// a step counts as paid (ccProgressRewardAccepted) only once its grant succeeded. Until the table
// has loaded the track is empty. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/events/curtaincall/CurtainCallModuleBase.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

class CurtainCallMiniGameService;

class CurtainCallProgressService final : public CurtainCallModuleBase {
 public:
  static constexpr const char* REWARDDATA_PATH = "ScriptableObjects/CurtainCallProgressData";
  using Row = std::shared_ptr<const CurtainCallProgressDataSO>;
  using RewardMap = std::map<ECurrencyType, int32_t>;

  int32_t CurProgress() const;
  int32_t RepeatableRewardIndex() const { return _repeatableRewardIndex; }

  engine::Task<> LoadRewardData();
  // Tests: these rows in place of the shipped table.
  void SetRowsForTests(std::vector<Row> rows);
  Row GetRewardDataForIndex(int32_t step) const;
  int64_t GetAccumulatedReqStage(int32_t step) const;
  int32_t GetMaxReachedIndex() const;
  bool HasRewardedByIndex(int32_t step) const;
  bool CanClaimRewardByIndex(int32_t step) const;
  bool ProcessAutoRewardClaim(RewardMap& claimedRewards, std::vector<Chip>& allGrantedChips,
                              std::vector<Equipment>& allGrantedEquipments);
  bool ClaimRewardsIfCan(RewardMap& rewards);
  int32_t GetNextClaimableIndex() const;
  int64_t GetTargetProgressForUI(int64_t& before) const;
  Row GetDisplayRewardForUI() const;
  void CalculateAccumulatedReqStages();
  void SetProgressRewardAccepted();

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  void ApplyRows(std::vector<Row> rows);
  std::vector<bool>& Flags();
  const std::vector<bool>& Flags() const;
  // Pays the reached unpaid steps; `boxContents` reports what a box opened into.
  bool ClaimReached(bool boxContents, RewardMap& rewards, std::vector<Chip>* chips, std::vector<Equipment>* equipments);

  std::vector<Row> _rewardDatas;
  std::vector<int64_t> accumulatedReqStages;
  int32_t _repeatableRewardIndex = 24;
  int32_t _repeatableInterval = 20000;
  std::vector<bool> _localFlags;  // used while there is no record
  std::optional<std::vector<Row>> _rowsFromTests;
};

}  // namespace game
