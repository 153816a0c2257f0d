#pragma once
// Today's guild raid as the screens read it: the status with its top three, the strengthening
// state, and the rows of the member and guild raid rankings.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/server/records/RankingRecords.h"

namespace game {

struct GuildRaidStrengthen {
  int32_t Stack = 0;
  int32_t MaxStack = 0;
  engine::DateTime EffectExpireUtc;
  engine::DateTime MyCooldownExpireUtc;
};

struct GuildRaidMemberRank {
  int32_t Rank = 0;
  std::string GamerId;
  std::string NickName;
  int32_t ProfileIcon = 0;
  int32_t ProfileBorder = 0;
  int64_t Damage = 0;
  int32_t EquipBody = 0;
  int32_t EquipWeapon = 0;

  // The shared ranking row for the ranking slots; the damage is not carried.
  RankingItem ToRankingItem() const {
    RankingItem item;
    item.gamerId = GamerId;
    item.nick_name = NickName;
    item.profile_border = ProfileBorder;
    item.profile_icon = ProfileIcon;
    item.equip_weapon = EquipWeapon;
    item.equip_body = EquipBody;
    item.rank = Rank;
    return item;
  }
};

struct GuildRaidGuildRank {
  int32_t Rank = 0;
  int32_t GuildIdx = 0;
  std::string GuildName;
  int32_t GuildIconIndex = 0;
  int64_t TotalDamage = 0;
};

struct GuildRaidStatus {
  int32_t SeasonId = 0;
  int32_t StageId = 0;
  int32_t BossId = 0;              // filled from the stage's data, not from the document
  std::optional<std::string> BossName;
  int64_t MyDailyDamage = 0;
  int64_t GuildDailyDamage = 0;
  std::vector<GuildRaidMemberRank> Top3;
  std::shared_ptr<GuildRaidStrengthen> Strengthen;
  int32_t TodayAttemptCount = 0;
};

}  // namespace game
