#pragma once
// The stage treasure boxes (a scene-component manager): three boxes per stage of the reward
// table "StageRewardData" (balance tables first, else the shipped rows), opened by the first
// clear, a clear with the Vordan at 50 % health or more and a perfect clear. A box's state is
// never stored here: it is derived on every query from the player data's clear records and
// claimed boxes, in the order claimed, cleared, no record, 50 %, perfect and 100 %.
//
// A claim grants through the wallet and only then marks the box claimed: a box holding a reward
// the wallet would refuse is left as it is (logged) and the claim answers false with nothing
// granted. The preview of a click lists the box's rewards as they are (random kinds as
// themselves) and grants nothing. Claiming all boxes of a stage grants without the wallet saving
// after each grant and then queues the wallet and the "rewards" record in one write, so the claims
// never reach the server without their rewards.
//
// Messages: a click, a state change and a claim each fill one reused record and publish it
// (subscribers copy what they keep); TreasureBoxAvailableMessage when a game result made more
// boxes of the stage available. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/TreasureBoxMessages.h"
#include "game/data/stage/StageRewardDataSO.h"
#include "game/save/SaveDataManager.h"

namespace game {

class BalanceDataManager;
class PlayerDataManager;
class CurrencyManager;

class TreasureBoxManager : public BaseManager {
 public:
  using RewardMap = std::map<ECurrencyType, int32_t>;
  static constexpr const char* TABLE_NAME = "StageRewardData";
  static constexpr const char* RESOURCE_FOLDER = "ScriptableObjects/StageRewardData";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  const std::optional<StageTreasureBoxInfo>& CurrentStageTreasureBoxInfo() const { return _currentStageTreasureBoxInfo; }
  // A fresh info for a stage with a reward row (the current info is not touched); none otherwise.
  std::optional<StageTreasureBoxInfo> GetStageTreasureBoxInfo(int32_t stageID);
  void UpdateStageTreasureBoxInfo(int32_t stageID);
  ETreasureBoxState GetTreasureBoxState(int32_t stageID, ETreasureBoxType boxType);
  bool IsTreasureBoxClaimed(int32_t stageID, ETreasureBoxType boxType);
  int32_t CountAvailableRewards(int32_t stageID);
  bool HasAvailableRewards(int32_t stageID) { return CountAvailableRewards(stageID) > 0; }
  // The lowest cleared stage of the table with an available box, or -1.
  int32_t GetStageWithAvailableRewards();
  // The same over one kind (3001-3999 for Elite, 2001-3000 otherwise), highest first when asked.
  int32_t GetStageWithAvailableRewards(EStageType stageType, bool descending);

  void OnTreasureBoxClicked(int32_t stageID, ETreasureBoxType boxType, engine::Ref<engine::Transform> clickedTransform);

  bool ClaimTreasureBoxReward(int32_t stageID, ETreasureBoxType boxType, RewardMap& actualRewards,
                              std::vector<std::shared_ptr<Chip>>& generatedChips,
                              std::vector<std::shared_ptr<Equipment>>& generatedEquipments);
  bool ClaimTreasureBoxReward(int32_t stageID, ETreasureBoxType boxType, RewardMap& actualRewards);
  // False only without a wallet; true otherwise, also when no box was available (one save either way).
  bool ClaimAllAvailableTreasureBoxReward(int32_t stageID, RewardMap& actualRewards,
                                          std::vector<std::shared_ptr<Chip>>& generatedChips,
                                          std::vector<std::shared_ptr<Equipment>>& generatedEquipments);

  // Called by the battle statistics on a clear; the percentage is the Vordan's health 0..100.
  void UpdateTreasureBoxStatesByGameResult(int32_t stageID, float healthPercentage, bool cleared);

  // ---- building blocks ----
  std::optional<TreasureBoxData> GetTreasureBoxData(int32_t stageID, ETreasureBoxType boxType);
  // The preview of a box: its rewards summed per type, nothing drawn and nothing granted.
  RewardMap CalculateActualRewards(const RewardMap& rewards, std::vector<std::shared_ptr<Chip>>& generatedChips,
                                   std::vector<std::shared_ptr<Equipment>>& generatedEquipments);
  // Started, not awaited: the "rewards" record's claims and pending lists (and, when asked, the
  // wallet in the same write).
  engine::Task<> SaveTreasureBoxDataAsync(bool withWallet = false);
  engine::Task<> LoadStageRewardDataAsync();
  // Stores the rows with an id other than 0 (a later row with the same id replaces the earlier).
  void CacheStageRewardRows(const std::vector<std::shared_ptr<StageRewardDataSO>>& rows);
  StageTreasureBoxInfo CreateStageTreasureBoxInfo(int32_t stageID, const StageRewardDataSO& row);
  static void AddRewardIfValid(RewardMap& rewards, ECurrencyType type, int32_t count);
  float CalculateProgressByHealth(int32_t stageID);
  const std::map<int32_t, std::shared_ptr<StageRewardDataSO>>& StageRewardDataCache() const {
    return _stageRewardDataCache;
  }

 protected:
  // Queues the records of one save with the store (one write for all of them).
  virtual engine::Task<bool> QueueRecordsAsync(SaveDataManager& store, SaveDataManager::RecordMap records);

 private:
  PlayerDataManager* Players();
  CurrencyManager* Wallet();
  // Grants one box's rewards into the outputs; false (nothing granted) when the wallet would
  // refuse one of them.
  bool GrantBox(int32_t stageID, const TreasureBoxData& box, bool autoSave, const char* callerName,
                RewardMap& actualRewards, std::vector<std::shared_ptr<Chip>>& generatedChips,
                std::vector<std::shared_ptr<Equipment>>& generatedEquipments);
  // Marks the box claimed in the player's data (starting the save when asked), then announces
  // the state change and the claimed rewards.
  void MarkClaimed(int32_t stageID, ETreasureBoxType boxType, const RewardMap& claimedRewards, bool startSave = false);

  std::map<int32_t, std::shared_ptr<StageRewardDataSO>> _stageRewardDataCache;
  // The player data and balance data managers, looked up at initialisation.
  PlayerDataManager* _playerDataManager = nullptr;
  BalanceDataManager* _balanceDataManager = nullptr;
  std::optional<StageTreasureBoxInfo> _currentStageTreasureBoxInfo;
  TreasureBoxClickEventData _treasureBoxClickEventData;
  TreasureBoxStateChangedEventData _treasureBoxStateChangedEventData;
  TreasureBoxRewardClaimedEventData _treasureBoxRewardClaimedEventData;
};

}  // namespace game
