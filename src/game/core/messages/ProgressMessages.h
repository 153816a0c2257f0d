#pragma once
// Records of the player's account progress (level, experience, profile), the daily, guide and
// newbie-training quests, content unlocks and the contents-continue rewards.

#include <cstdint>
#include <string>

#include "game/core/messages/MessageRecord.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/progress/unlocks/EContentType.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/progress/quests/EGuideQuestCondition.h"

namespace game {

// The account level changed.
struct PlayerLevelChangedData : pellum::IMessage, TimestampedRecord {
  int32_t OldLevel = 0;
  int32_t NewLevel = 0;
};

// The account experience changed.
struct PlayerExpChangedData : pellum::IMessage, TimestampedRecord {
  int32_t CurrentExp = 0;
  int32_t RequiredExp = 0;
};

// The profile changed. The indices and the nickname always carry the current values.
struct ProfileChangedEventData : pellum::IMessage, TimestampedRecord {
  bool IconChanged = false;
  bool FrameChanged = false;
  bool NicknameChanged = false;
  int32_t NewIconIndex = 0;
  int32_t NewFrameIndex = 0;
  std::string NewNickname;
};

// A daily quest's progress moved.
struct DailyQuestProgressEventData : pellum::IMessage, TimestampedRecord {
  int32_t QuestID = 0;
  EDailyQuestCondition QuestCondition{};
  int32_t PreviousProgress = 0;
  int32_t CurrentProgress = 0;
  int32_t TargetValue = 0;
  int32_t ProgressIncrement = 0;
  bool IsCompleted = false;
};

// A daily quest was completed; `CompletionTime` is seconds from the quest's start.
struct DailyQuestCompletedEventData : pellum::IMessage, TimestampedRecord {
  int32_t QuestID = 0;
  std::string QuestDescription;
  ECurrencyType RewardType{};
  int32_t RewardAmount = 0;
  float CompletionTime = 0.0f;
};

// A daily quest's reward was claimed.
struct DailyQuestRewardClaimedEventData : pellum::IMessage, TimestampedRecord {
  int32_t QuestID = 0;
  ECurrencyType RewardType{};
  int32_t RewardAmount = 0;
};

// The active guide quest's progress; `QuestID` 0 and `QuestName` "All Clear" when all are done.
struct GuideQuestProgressEventData : pellum::IMessage, TimestampedRecord {
  int32_t QuestID = 0;
  std::string QuestName;
  EGuideQuestCondition Condition{};
  int32_t CurrentProgress = 0;
  int32_t RequiredValue = 0;
  bool IsCompleted = false;
};

// A newbie-training quest's progress moved or was found already met.
struct NewbieTrainingQuestEventData : pellum::IMessage {
  NewbieTrainingQuestEventData() = default;
  explicit NewbieTrainingQuestEventData(int32_t questId) : QuestId(questId) {}

  int32_t QuestId = 0;
};

// A newbie-training milestone's reward was claimed.
struct NewbieTrainingMilestoneEventData : pellum::IMessage {
  NewbieTrainingMilestoneEventData() = default;
  explicit NewbieTrainingMilestoneEventData(int32_t milestoneIndex) : MilestoneIndex(milestoneIndex) {}

  int32_t MilestoneIndex = 0;
};

// Some content unlocked at `PlayerLevel`.
struct ContentUnlockEventData : BaseEventData {
  EContentType ContentType{};
  bool IsUnlocked = false;
  int32_t PlayerLevel = 0;
};

// An enemy kind was discovered in the enemy book (`NewLevel` its current level) or rose to a new
// book level; `DamageBonus` is the kind's bonus in percent at that level.
struct EnemyBookEventData : BaseEventData {
  int32_t EnemyID = 0;
  int32_t NewLevel = 0;
  int32_t KillCount = 0;
  float DamageBonus = 0.0f;
};

// An enemy kind was met for the first time on this device (`IsFirstEncounter` always true here).
struct EnemyEncounterEventData : BaseEventData {
  int32_t EnemyID = 0;
  bool IsFirstEncounter = false;
};

// A contents-continue entry's claim state changed.
struct ContentsContinueClaimChangedEventData : pellum::IMessage, TimestampedRecord {
  int32_t ContentIndex = 0;
};

// One row of the content-unlock table (a value, not a message).
struct ContentUnlockCondition {
  ContentUnlockCondition() = default;
  ContentUnlockCondition(EContentType contentType, int32_t requiredLevel)
      : contentType(contentType), requiredLevel(requiredLevel) {}

  EContentType contentType{};
  int32_t requiredLevel = 0;
  int32_t requiredAttempts = 0;
  int32_t targetStageID = 0;
};

// A guide quest reward was claimed.
GAME_SHARED_NOTICE(GuideQuestRewardClaimedMessage);
// Newbie-training progress changed.
GAME_SHARED_NOTICE(NewbieTrainingProgressUpdatedMessage);
// The newbie-training screen finished closing.
GAME_SHARED_NOTICE(NewbieTrainingUIClosedMessage);
// Some content was unlocked.
GAME_SHARED_NOTICE(ContentUnlockedMessage);

}  // namespace game
