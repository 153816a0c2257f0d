#pragma once
// The stage treasure boxes (three per stage, opened by how well the stage was cleared): the plain
// records that describe a stage's boxes and the records of clicks, state changes, claims and newly
// available boxes.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/stage/ETreasureBoxState.h"
#include "game/battle/stage/ETreasureBoxType.h"
#include "game/core/messages/MessageRecord.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/meta/chips/Chip.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/equipment/Equipment.h"

namespace game {

// One treasure box of a stage (not a message): up to three rewards from the stage's reward table.
struct TreasureBoxData {
  ETreasureBoxType BoxType = ETreasureBoxType::FirstClear;
  ETreasureBoxState State = ETreasureBoxState::Locked;
  std::map<ECurrencyType, int32_t> Rewards;
};

// The treasure boxes of one stage (not a message), in the order FirstClear, HealthOver, Perfect.
// `Progress` is the clear record's Vordan health percentage as 0..1 (0 without a clear record).
struct StageTreasureBoxInfo {
  int32_t StageID = 0;
  std::vector<TreasureBoxData> TreasureBoxes;
  float Progress = 0.0f;
};

// The player touched a box. The actual rewards and generated items are present only for an
// `Available` box.
struct TreasureBoxClickEventData : BaseEventData {
  int32_t StageID = 0;
  ETreasureBoxType BoxType = ETreasureBoxType::FirstClear;
  ETreasureBoxState State = ETreasureBoxState::Locked;
  std::map<ECurrencyType, int32_t> Rewards;
  std::optional<std::map<ECurrencyType, int32_t>> ActualRewards;
  std::optional<std::vector<std::shared_ptr<Chip>>> GeneratedChips;
  std::optional<std::vector<std::shared_ptr<Equipment>>> GeneratedEquipments;
  // The screen element that was touched, for placing effects.
  engine::Ref<engine::Transform> ClickedTransform;
};

// A box changed state; a claim changes `Available` to `Claimed`.
struct TreasureBoxStateChangedEventData : BaseEventData {
  int32_t StageID = 0;
  ETreasureBoxType BoxType = ETreasureBoxType::FirstClear;
  ETreasureBoxState OldState = ETreasureBoxState::Locked;
  ETreasureBoxState NewState = ETreasureBoxState::Locked;
};

// The rewards a box's claim granted.
struct TreasureBoxRewardClaimedEventData : pellum::IMessage, TimestampedRecord {
  int32_t StageID = 0;
  ETreasureBoxType BoxType = ETreasureBoxType::FirstClear;
  std::map<ECurrencyType, int32_t> ClaimedRewards;
};

// A game result raised the number of claimable boxes of the stage.
GAME_SHARED_NOTICE(TreasureBoxAvailableMessage);

}  // namespace game
