#pragma once
// Records of the time-limited events: the end of an event season, a change of an event shop, and
// the spins, floors and top reward of the burger-pyramid event.

#include <cstdint>
#include <memory>
#include <utility>

#include "game/core/messages/VordanHealthMessages.h"
#include "game/data/events/EventScheduleSO.h"
#include "game/events/kit/EEventType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

// An event's season has ended; never sent for an empty schedule.
struct EventScheduleEndedEventData : pellum::IMessage {
  explicit EventScheduleEndedEventData(std::shared_ptr<EventScheduleSO> schedule) : Schedule(std::move(schedule)) {}

  const std::shared_ptr<EventScheduleSO> Schedule;
};

// An event shop's stock or state changed.
struct EventShopUpdatedEventData : BaseEventData {
  EEventType EventType{};
};

// One burger-pyramid roll.
struct BurgerPyramidSpinPerformedEventData : pellum::IMessage {
  BurgerPyramidSpinPerformedEventData(int32_t spinCount, int32_t currentFloor, bool isTarget)
      : SpinCount(spinCount), CurrentFloor(currentFloor), IsTarget(isTarget) {}

  const int32_t SpinCount;
  const int32_t CurrentFloor;
  const bool IsTarget;
};

// The burger-pyramid floor rose (to the top at once by the cycle's global guarantee).
struct BurgerPyramidFloorAdvancedEventData : pellum::IMessage {
  BurgerPyramidFloorAdvancedEventData(int32_t oldFloor, int32_t newFloor) : OldFloor(oldFloor), NewFloor(newFloor) {}

  const int32_t OldFloor;
  const int32_t NewFloor;
};

// The burger-pyramid top reward was granted and the field reset to floor 1.
struct BurgerPyramidTargetGrantedEventData : pellum::IMessage {
  BurgerPyramidTargetGrantedEventData(ECurrencyType rewardType, int32_t rewardAmount, int32_t spinsSinceLastJackpot)
      : RewardType(rewardType), RewardAmount(rewardAmount), SpinsSinceLastJackpot(spinsSinceLastJackpot) {}

  const ECurrencyType RewardType;
  const int32_t RewardAmount;
  const int32_t SpinsSinceLastJackpot;
};

}  // namespace game
