#pragma once
// The guild constants, so far only the fixed guild-raid rewards with the table's defaults
// ("RAID_REWARD_TYPE_1"/"RAID_REWARD_CURENCY_1" = ClanCurrency 500, then Gold 500); the guild
// constants table itself is read once the guild feature is built.

#include <cstdint>
#include <utility>
#include <vector>

#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ClanConstDataParser {
 public:
  using RewardPair = std::pair<ECurrencyType, int32_t>;
  // In order 1 then 2.
  static const std::vector<RewardPair>& RaidRewards() {
    static const std::vector<RewardPair> rewards = {{ECurrencyType::ClanCurrency, 500}, {ECurrencyType::Gold, 500}};
    return rewards;
  }
};

}  // namespace game
