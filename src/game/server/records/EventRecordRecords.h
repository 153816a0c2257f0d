#pragma once
// The records of the event spin records and winners lists (EventRecordService and its five
// members): what an event reports with a win, and one recorded win of a winners list. The five
// request records share their fields; those of the lucky roll, the lucky capsule and the lucky
// minion also carry the spins since the last jackpot. The list items of every event have one
// shape. JSON keys are the field names.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/util/Json.h"
#include "game/server/records/RewardItem.h"

namespace game {

// The fields every event reports with a win (filled by the event's manager).
struct EventRecordFields {
  int32_t level = 0;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t select_count = 0;
  std::optional<RewardItem> rewardItem;  // the prize; a record without one is not sent
  int32_t season_number = 0;
};

struct EventZerglingRewardData : EventRecordFields {};
struct BurgerPyramidRecordRequest : EventRecordFields {};
struct LuckyRollRecordRequest : EventRecordFields {
  int32_t spins_since_last_jackpot = 0;
};
struct LuckyCapsuleRecordRequest : EventRecordFields {
  int32_t spins_since_last_jackpot = 0;
};
struct LuckyMinionRecordRequest : EventRecordFields {
  int32_t spins_since_last_jackpot = 0;
};

// One recorded win of a winners list.
struct EventRecordListItem {
  int32_t level = 0;
  std::string nick_name;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  std::optional<RewardItem> rewardItem;
  int32_t select_count = 0;
  std::string createdAt;  // ISO 8601, when the server recorded the win
  VORDAN_JSON_FIELDS(EventRecordListItem, level, nick_name, profile_border, profile_icon, applied_pass_type, rewardItem,
                     select_count, createdAt)
};

using EventZerglingRewardListItem = EventRecordListItem;
using LuckyRollRecordListItem = EventRecordListItem;  // both lucky-roll events and the lucky capsule
using BurgerPyramidRecordListItem = EventRecordListItem;
using LuckyMinionRecordListItem = EventRecordListItem;

}  // namespace game
