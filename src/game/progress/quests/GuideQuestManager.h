#pragma once
// The guide quests (a plain-object lobby manager, priority 330): one chain of goals from
// "ScriptableObjects/GuideQuestData", in `order` (stable). The current quest is the first of the
// chain whose reward is not claimed yet; when it becomes current its progress is recalculated
// from the player's present totals, so a goal already met counts at once. Progress follows seven
// broker messages and is capped at the goal; a stage goal is met only by clearing exactly the
// stage 2000 (normal) or 3000 (elite) + goal. A claim of an unfinished quest opens its detail
// popup (GuideQuestDetailPopupUI) and grants nothing; a claim grants the quest's reward, shows it, publishes
// GuideQuestRewardClaimedMessage and makes the next quest current; after the last one a progress
// message with "All Clear" ends the chain for good (until ResetToDefaultValues).
//
// The state is the "guidequest" record (completed and claimed ids, the progress, the chip-equip
// and enhancement totals), saved after every change (not awaited; skipped before the save store
// has loaded). Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/progress/quests/EGuideQuestCondition.h"

namespace game {

struct GuideQuestSaveDataType;

class GuideQuestManager : public BaseService {
 public:
  static constexpr const char* ALL_CLEAR_NAME = "All Clear";
  static constexpr int32_t NORMAL_STAGE_BASE = 2000;
  static constexpr int32_t ELITE_STAGE_BASE = 3000;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  bool IsGuideQuestActive() const { return CurrentActiveQuest.has_value(); }
  bool IsCurrentQuestCompleted() const;
  bool CanClaimCurrentQuestReward() const;
  std::optional<GuideQuestData> CurrentActiveQuest;
  int32_t CurrentProgress = 0;
  bool IsAllQuestsCompleted = false;

  void ClaimQuestReward();
  void UpdateQuestProgress(EGuideQuestCondition condition, int32_t amount);
  void SetQuestProgress(EGuideQuestCondition condition, int32_t value);

  void LoadFromSaveData(const std::vector<int32_t>* completedIds, const std::vector<int32_t>* claimedIds,
                        int32_t progress, int32_t chipEquipTotal, int32_t enhanceTotal);
  // The shorter forms: without the two totals (they become 0); one list as both completed and
  // claimed ids.
  void LoadFromSaveData(const std::vector<int32_t>* completedIds, const std::vector<int32_t>* claimedIds,
                        int32_t progress);
  void LoadFromSaveData(const std::vector<int32_t>* completedIds, int32_t progress);
  // The completed ids and the progress only; the current quest is chosen when the chain is loaded.
  void LoadProgress(const std::vector<int32_t>* completedIds, int32_t progress);
  std::shared_ptr<GuideQuestSaveDataType> GetSaveData() const;
  void ResetToDefaultValues();

  const std::vector<int32_t>& CompletedQuestIDs() const { return _completedQuestIDs; }
  const std::vector<int32_t>& RewardClaimedQuestIDs() const { return _rewardClaimedQuestIDs; }
  int32_t TotalChipEquipCount() const { return _totalChipEquipCount; }
  int32_t TotalEquipmentEnhanceCount() const { return _totalEquipmentEnhanceCount; }

  // Tests: the chain instead of the shipped folder (sorted by order).
  void SetQuestsForTests(std::vector<GuideQuestData> quests);

 private:
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void LoadGuideQuestData();
  const GuideQuestData* FirstUnclaimed() const;
  void ChooseCurrentQuest(bool fromZero);
  void ActivateFirstQuest();
  void SetCurrentActiveQuest();
  void ActivateNextQuest();
  void RecalculateCurrentProgress();
  void CompleteCurrentQuest();
  void DispatchProgressUpdateEvent();
  engine::Task<> SaveGuideQuestProgressAsync();
  void StartSave() { SaveGuideQuestProgressAsync().Forget(); }
  int32_t GetTotalMarineUpgradeCount() const;
  int32_t GetTotalUnitUpgradeCount() const;

  std::vector<GuideQuestData> _allGuideQuests;
  std::vector<int32_t> _completedQuestIDs;
  std::vector<int32_t> _rewardClaimedQuestIDs;
  int32_t _totalChipEquipCount = 0;
  int32_t _totalEquipmentEnhanceCount = 0;
  bool _questsFromTests = false;
  bool _subscribed = false;
};

}  // namespace game
