#pragma once
// The curtain-call missions over the event kit's quest counters: one count per condition for the
// whole season in the event's record, counted from battle and lobby messages while the event is
// active (kills and card picks of a stage booked when it ends; entering stage 4000-4999 counts the
// swarm and horde challenges, 5000-5999 the lucky stage; tickets spent count the event's own
// condition), one login per server day, claims paying event tickets once each. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/util/Event.h"
#include "game/events/curtaincall/CurtainCallModuleBase.h"
#include "game/events/kit/EventQuestCounters.h"
#include "game/progress/quests/EDailyQuestCondition.h"

namespace game {

class CurrencyManager;
struct CurtainCallSaveData;

struct CurtainCallQuestProgress {
  int32_t questId = 0;
  int32_t current = 0;
  int32_t required = 1;
  bool claimed = false;
};

class CurtainCallQuestService final : public CurtainCallModuleBase {
 public:
  static constexpr const char* QUEST_DATA_PATH = "ScriptableObjects/CurtainCallQuestData";
  using Quest = EventQuestCounters::Quest;

  engine::Event<int32_t, CurtainCallQuestProgress> OnQuestProgressChanged;
  engine::Event<int32_t> OnQuestClaimed;

  ~CurtainCallQuestService() override;

  void Shutdown(bool flushSave);
  const std::vector<Quest>& GetAllQuests() const { return _counters.Quests(); }
  std::vector<Quest> GetOrderedQuestList() const;
  std::optional<CurtainCallQuestProgress> GetQuestProgressById(int32_t questId) const;
  bool CanClaimQuest(int32_t questId) const;
  // Over the quests the quest screen shows (gacha-draw quests have no screen to claim them on).
  bool CanClaimAnyQuest() const;
  bool ClaimQuest(int32_t questId);
  void IncrementQuestProgressCapped(EDailyQuestCondition condition, int32_t amount);
  void IncrementQuestProgressCappedImmediate(EDailyQuestCondition condition, int32_t amount);
  void PerformDailyResetIfNeeded();
  void HandleSeasonReset();
  bool IsEventActive() const;
  int32_t ConditionCount(EDailyQuestCondition condition) const;

  void LoadQuestData();
  void SetQuestsForTests(std::vector<Quest> quests);

 protected:
  void OnInitialize() override;
  void OnCleanup() override;

 private:
  void Increment(EDailyQuestCondition condition, int32_t amount, bool save);
  void FlushStageAggregatesImmediate();
  void SubscribeToEvents();
  void UnsubscribeFromEvents();
  void RefreshCurtainCallRedDot();
  CurtainCallSaveData* Record() const;

  EventQuestCounters _counters;
  EventQuestCounters::StageTally _stage;
  std::optional<std::vector<Quest>> _questsFromTests;
  CurrencyManager* _currencyManager = nullptr;
  bool _eventsSubscribed = false;
};

}  // namespace game
