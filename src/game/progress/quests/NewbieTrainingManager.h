#pragma once
// The newbie training (a scene-component lobby manager, priority 325): a seven-day programme
// whose quests (rows of "ScriptableObjects/NewbieTrainingData") pay points when claimed, and whose
// milestone steps (rows of "ScriptableObjects/NewbieTrainingRewardData", sorted by points) pay one
// reward on the free track and one on the premium track. The premium track opens with the store
// product "tq_newbietraining" (the purchase grant calls UnlockPremium).
//
// The training day counts UTC calendar days from `eventStartDate` (day 1 on the start day, 7 from
// the seventh on), on the server clock's unscaled time when there is one, else the device clock.
// The start date is set at the first initialisation that finds none and never moves.
//
// The login quest counts once per UTC day: at start-up and at every daily reset, a day already
// counted (kept in the record as `lastLoginCountedDate`) adds nothing.
//
// A milestone claim grants its reward through the wallet first and records the claim only when
// the grant went through; without a wallet or with a refused grant the reward stays claimable and
// the claim answers false.
//
// Every change starts the "newbietraining" save without waiting for it; the save does nothing
// (the change stays pending) until the save store has loaded its data. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/DateTime.h"
#include "game/core/managers/BaseManager.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/save/SaveRecords.h"

namespace game {

class Chip;
class NewbieTrainingQuestService;
struct DailyResetMessage;

class NewbieTrainingManager : public BaseManager {
 public:
  static constexpr const char* PREMIUM_PRODUCT_ID = "tq_newbietraining";
  static constexpr const char* PASS_TYPE_ID = "NewbieTraining";
  static constexpr int32_t TRAINING_DAYS = 7;
  static constexpr int32_t FREE_TRACK = 0;
  static constexpr int32_t PREMIUM_TRACK = 1;

  using QuestRow = std::shared_ptr<const NewbieTrainingDataSO>;
  using MilestoneRow = std::shared_ptr<const NewbieTrainingRewardDataSO>;

  NewbieTrainingManager();
  ~NewbieTrainingManager() override;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // ---- queries ----
  int32_t GetCurrentEventDay() const;
  // The distinct quest days, ascending.
  std::vector<int32_t> GetAvailableDays() const;
  std::vector<QuestRow> GetQuestsByDay(int32_t day) const;
  const std::vector<QuestRow>& AllQuests() const { return _questRows; }
  NewbieTrainingQuestProgress* GetQuestProgress(int32_t questId);
  const std::shared_ptr<NewbieTrainingSaveData>& GetSaveData() const { return _saveData; }
  int32_t TotalPassExp() const { return _saveData->totalPassExp; }
  bool IsPremiumUnlocked() const { return _saveData->isPremiumUnlocked; }
  const std::vector<MilestoneRow>& AllMilestones() const { return _milestoneRows; }
  NewbieTrainingQuestService* QuestService() const { return _questService.get(); }
  bool IsMilestoneClaimed(int32_t index, int32_t trackIndex) const;
  bool IsAllRewardsClaimed() const { return CheckAllRewardsClaimed(); }
  // The milestones in the form of a pass record (never saved) for the shared reward slots.
  BattlePassProgressSaveData GetBattlePassProgressData() const;
  bool IsPending() const { return _pending; }

  // ---- commands ----
  bool ClaimQuestReward(int32_t questId);
  bool ClaimMilestoneReward(int32_t milestoneIndex, int32_t trackIndex,
                            std::optional<std::map<ECurrencyType, int32_t>>& obtainedRewards,
                            std::vector<Chip>& generatedChips);
  bool UnlockPremium();
  void UpdateQuestProgress(EDailyQuestCondition condition, int32_t amount);
  // Marks a change and starts the save without waiting for it.
  void RequestSave();
  engine::Task<> SaveDataAsync();

  // Tests: rows instead of the shipped folders (before InitializeAsync).
  void SetRowsForTests(std::vector<NewbieTrainingData> quests, std::vector<NewbieTrainingRewardData> milestones);

 private:
  engine::DateTime Now() const;
  void LoadDataAssets();
  engine::Task<> LoadSaveDataAsync();
  bool CheckAllRewardsClaimed() const;
  const NewbieTrainingRewardDataSO* FindMilestone(int32_t index) const;
  // Counts the day's login unless today was counted already.
  void CountLoginOnce();
  void OnDailyReset(const DailyResetMessage& message);

  std::vector<QuestRow> _questRows;
  std::vector<MilestoneRow> _milestoneRows;
  std::shared_ptr<NewbieTrainingSaveData> _saveData;
  std::unique_ptr<NewbieTrainingQuestService> _questService;
  bool _pending = false;
  bool _rowsFromTests = false;
  bool _resetSubscribed = false;
};

// The packed date form of a UTC calendar day: its midnight's ticks with the UTC flag.
int64_t PackTrainingDate(const engine::DateTime& time);
// The ticks of a packed date (the kind bits ignored), read as UTC.
engine::DateTime UnpackTrainingDate(int64_t packed);

}  // namespace game
