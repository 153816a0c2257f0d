#pragma once
// The newbie training's quests (a plain object the training manager creates, drives and
// disposes): 23 bindings of game messages to quest conditions through a QuestConditionBinder,
// the cumulative sync that raises quests to the player's standing at start-up, the completion of
// quests already met, and the claim that adds a quest's points to the training total.
//
// Progress ignores the training day: every quest counts from the first start-up and can be
// claimed once completed. A record only moves forward (in progress, completed, claimed); counts
// stop at the quest's requiredValue. The progress records live in the manager's save record.
// A completion publishes NewbieTrainingQuestEventData; a change publishes
// NewbieTrainingProgressUpdatedMessage once and starts the manager's save. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/data/progress/ProgressTableRecords.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/save/SaveRecords.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class NewbieTrainingManager;
class QuestConditionBinder;
struct GameOverEventData;

class NewbieTrainingQuestService {
 public:
  using QuestRow = std::shared_ptr<const NewbieTrainingDataSO>;

  NewbieTrainingQuestService();
  ~NewbieTrainingQuestService();
  NewbieTrainingQuestService(const NewbieTrainingQuestService&) = delete;
  NewbieTrainingQuestService& operator=(const NewbieTrainingQuestService&) = delete;

  void Initialize(NewbieTrainingManager* manager, std::function<bool()> isEventActive, const std::vector<QuestRow>& quests);
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void Dispose();
  void SyncCumulativeProgress();
  void ResolveAlreadyMetQuests();
  void IncrementProgress(EDailyQuestCondition condition, int32_t amount);
  void IncrementCondition(EDailyQuestCondition condition, int32_t amount);
  void UpdateLoginQuest() { IncrementProgress(EDailyQuestCondition::LoginDaily, 1); }
  bool IsActive() const;
  NewbieTrainingQuestProgress* GetQuestProgress(int32_t questId) const;
  bool ClaimQuestReward(int32_t questId);
  // The player's standing for a cumulative quest; 0 for a condition without one.
  int32_t GetCumulativeValue(EDailyQuestCondition condition) const;
  size_t BindingCount() const;

  std::function<void(int32_t)> OnQuestProgressChanged;
  std::function<void(int32_t)> OnQuestCompleted;

 private:
  void AddBindings();
  void CompleteQuest(NewbieTrainingQuestProgress& progress);
  void PublishProgressAndSave();
  void ScheduleSave();
  void OnGameOver(const GameOverEventData& message);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  NewbieTrainingManager* _manager = nullptr;
  std::function<bool()> _isEventActive;
  std::unique_ptr<QuestConditionBinder> _binder;
  bool _gameOverSubscribed = false;
  std::vector<QuestRow> _questList;
  std::map<int32_t, QuestRow> _questById;
  std::map<EDailyQuestCondition, std::vector<int32_t>> _questIdsByCondition;
};

}  // namespace game
