#pragma once
// Records of the course of a battle: the stage, waves, enemies, heroes placed in their slots, the
// end of the battle, pause and resume, the start signals of the punch-king, race-tower and
// guild-raid modes, and the result screen's saving of rewards.

#include <cstdint>
#include <memory>

#include "engine/object/Ref.h"
#include "game/battle/enemies/BaseEnemyControllerFwd.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/core/messages/MessageRecord.h"
#include "game/data/stage/StageDataSO.h"
#include "game/data/stage/WaveDataData.h"

namespace game {

// The records refer to the battle objects through engine::Ref.
class BaseController;
class UnitController;

// Base of the stage records (not a message itself). `StageData` is empty in `StageStoppedMessage`.
struct StageEventData : TimestampedRecord {
  std::shared_ptr<StageDataSO> StageData;
};

struct StageStartedMessage : StageEventData, pellum::IMessage {};
struct StageStoppedMessage : StageEventData, pellum::IMessage {};
struct StageCompletedMessage : StageEventData, pellum::IMessage {};
// The battle scene's gameplay managers are ready and the stage's data has loaded.
struct InGameStartRequestedMessage : StageEventData, pellum::IMessage {};

// Base of the wave records (not a message itself). `WaveIndex` counts from 0 in the stage's wave
// list; `WaveCompletedMessage` carries no wave data.
struct WaveEventData : TimestampedRecord {
  std::shared_ptr<WaveDataData> WaveData;
  int32_t WaveIndex = 0;
};

struct WaveStartedMessage : WaveEventData, pellum::IMessage {};
struct WaveCompletedMessage : WaveEventData, pellum::IMessage {};

// Base of the enemy records (not a message itself).
struct EnemyEventData : TimestampedRecord {
  engine::Ref<::game::BaseEnemyController> EnemyController;
  int32_t EnemyID = 0;
};

struct EnemySpawnedMessage : EnemyEventData, pellum::IMessage {};
struct EnemyDiedMessage : EnemyEventData, pellum::IMessage {};

// A hero has been placed in a slot.
struct UnitEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::UnitController> UnitController;
  EUnitType UnitType{};
  int32_t SlotIndex = 0;
};

// The battle ended: lost (the Vordan fell or the time ran out) or left by the player.
struct GameOverEventData : pellum::IMessage, TimestampedRecord {
  engine::Ref<::game::BaseController> BaseController;
  bool IsVoluntaryExit = false;
};

// Why a punch-king battle ended.
enum class EPunchKingGameOverReason : int32_t { TimeOver = 0, VordanDestroyed = 1 };

// The punch-king battle ended: its time ran out or the Vordan fell, with the damage dealt.
struct PunchKingGameOverEventData : pellum::IMessage, TimestampedRecord {
  PunchKingGameOverEventData(EPunchKingGameOverReason reason, int64_t totalDamage)
      : Reason(reason), TotalDamage(totalDamage) {}
  EPunchKingGameOverReason Reason = EPunchKingGameOverReason::TimeOver;
  int64_t TotalDamage = 0;
};

// The punch-king run's damage grew; `TotalDamage` is the run's total so far.
struct PunchKingDamageEventData : pellum::IMessage, TimestampedRecord {
  int64_t TotalDamage = 0;
};

// The guild raid boss took damage; `TotalDamage` is its accumulated damage in whole units.
struct GuildRaidDamageEventData : pellum::IMessage, TimestampedRecord {
  int64_t TotalDamage = 0;
};

// Whole minutes of battle completed since the previous publish.
struct SurviveMinutesEventData : pellum::IMessage, TimestampedRecord {
  int32_t MinutesSurvived = 0;
  float GameElapsedTime = 0.0f;
};

// Race-tower rewards consumed by one claim; sent only when above 0.
struct RaceTowerRewardClaimedMessage : pellum::IMessage {
  int32_t ConsumedCount = 0;
};

// The battle was paused by the pause screen or by the panel of chosen cards.
GAME_SHARED_NOTICE(GamePauseMessage);
// The battle resumed.
GAME_SHARED_NOTICE(GameResumeMessage);
// The battle is left for the lobby, as the lobby scene starts to load.
GAME_SHARED_NOTICE(GameSessionEndedMessage);
// The result screen's rewards were saved.
GAME_SHARED_NOTICE(StageRewardsSavedMessage);
// Applying or saving the result screen's rewards failed.
GAME_SHARED_NOTICE(StageRewardsSaveFailedMessage);
// The doubled reward was granted after the rewarded ad on the result screen.
GAME_SHARED_NOTICE(DoubleRewardClaimedMessage);
// The punch-king opening card selections are done and the fight starts.
GAME_SHARED_NOTICE(PunchKingGameStartMessage);
// The card selection screen closed after the punch-king opening selection.
GAME_SHARED_NOTICE(PunchKingInitialCardSelectionCompleteMessage);
// The punch-king boss became enraged.
GAME_SHARED_NOTICE(PunchKingBossEnragedMessage);
// A punch-king challenge was used.
GAME_SHARED_NOTICE(PunchKingChallengeUsedMessage);
// The race-tower opening card selections are done and the climb starts.
GAME_SHARED_NOTICE(RaceTowerGameStartMessage);
// The card selection screen closed after the race-tower opening selection.
GAME_SHARED_NOTICE(RaceTowerInitialCardSelectionCompleteMessage);
// The card selection screen closed after a race-tower wave selection.
GAME_SHARED_NOTICE(RaceTowerWaveCardSelectionCompleteMessage);
// The card selection screen closed after the guild-raid opening selection.
GAME_SHARED_NOTICE(GuildRaidInitialCardSelectionCompleteMessage);
// The guild-raid boss started an attack pattern.
GAME_SHARED_NOTICE(GuildRaidBossPatternStartedMessage);

}  // namespace game
