#pragma once
// The guild records the screens read: a guild with its members, a row of a guild list or of the
// guild ranking, a join request and a line of the guild's history. Plain data, filled by the
// conversions of the wire records (GuildWireRecords.h); times are UTC, the minimum date-time
// standing for a missing one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "game/social/guild/core/GuildEnums.h"

namespace game {

struct GuildMember {
  // A member counts as active when last seen less than this long ago.
  static constexpr int64_t ACTIVE_DAYS = 15;

  std::string GamerId;
  std::string NickName;
  int32_t Level = 0;
  int32_t ProfileBorder = 0;
  int32_t ProfileIcon = 0;
  EGuildMemberRank Rank = EGuildMemberRank::MEMBER;
  engine::DateTime LastActiveAt;
  int64_t TotalContribution = 0;
  std::optional<int64_t> DailyContribution;  // the member document carries none
  int64_t CombatPower = 0;
  bool IsActive = false;
};

struct Guild {
  std::string Id;
  int32_t GuildIdx = 0;
  std::string Name;
  std::string Intro;
  std::string Notice;
  int32_t IconIndex = 0;
  EGuildJoinType JoinType = EGuildJoinType::FREE;
  std::string LeaderGamerId;
  int32_t Level = 0;
  int64_t TotalContribution = 0;
  int64_t Currency = 0;
  int32_t MaxMemberCount = 0;
  std::string CountryCode;
  bool Disbanded = false;
  int64_t DailyCombatPowerTotal = 0;
  engine::DateTime CreatedAt;
  std::vector<GuildMember> Members;  // in the server's order
};

struct GuildListEntry {
  int32_t GuildIdx = 0;
  std::string Name;
  int32_t IconIndex = 0;
  int32_t Level = 0;
  std::string LeaderGamerId;
  std::string LeaderNick;
  int32_t MemberCount = 0;
  int32_t MaxMemberCount = 0;
  int64_t CombatPowerTotal = 0;
  EGuildJoinType JoinType = EGuildJoinType::FREE;
  int32_t Rank = 0;  // 1-based in the ranking; 0 in plain lists
  bool HasPendingJoinRequest = false;
};

struct GuildJoinRequest {
  int32_t GuildIdx = 0;
  std::string GamerId;
  std::string NickName;
  int32_t Level = 0;
  int32_t ProfileBorder = 0;
  int32_t ProfileIcon = 0;
  std::string Message;
  int64_t CombatPower = 0;
};

struct GuildHistoryEntry {
  engine::DateTime OccurredAt;
  EGuildHistoryType Type = EGuildHistoryType::JOIN;
  std::string ActorNick;
  std::string TargetNick;
};

}  // namespace game
