/*
 * Each enumeration is written once as a list macro that applies a given X to every name and
 * number, and VORDAN_ENUM builds the type, stored as int32_t, from that list. For the kinds the
 * server sends, the spelling of a member is part of the exchange and must match apart from case.
 */
#pragma once
// The enumerations of the guild records. The server sends the first four as their member names
// (parsed ignoring case by GuildEnumParser); the donation and history kinds are never parsed.

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// The numbers are written out, so moving a line in the list does not change a member's value.
#define EGUILD_JOIN_TYPE_MEMBERS(X) \
  X(FREE, 0)                        \
  X(APPROVAL, 1)
// The list is handed over by name, without arguments, so VORDAN_ENUM can expand it with an X of
// its own; a new member is added to the list alone.
VORDAN_ENUM(EGuildJoinType, int32_t, EGUILD_JOIN_TYPE_MEMBERS)

#define EGUILD_MEMBER_RANK_MEMBERS(X) \
  X(LEADER, 0)                        \
  X(SUB_LEADER, 1)                    \
  X(MEMBER, 2)
VORDAN_ENUM(EGuildMemberRank, int32_t, EGUILD_MEMBER_RANK_MEMBERS)

#define EGUILD_CHAT_MESSAGE_TYPE_MEMBERS(X) \
  X(MEMBER, 0)                              \
  X(LEADER_DM, 1)                           \
  X(SYSTEM, 2)                              \
  X(GIFT, 3)
VORDAN_ENUM(EGuildChatMessageType, int32_t, EGUILD_CHAT_MESSAGE_TYPE_MEMBERS)

#define EGUILD_GIFT_STATUS_MEMBERS(X) \
  X(OPEN, 0)                          \
  X(DEPLETED, 1)                      \
  X(EXPIRED, 2)
VORDAN_ENUM(EGuildGiftStatus, int32_t, EGUILD_GIFT_STATUS_MEMBERS)

#define EGUILD_DONATE_TYPE_MEMBERS(X) \
  X(FREE, 0)                          \
  X(AD, 1)                            \
  X(GEM, 2)
VORDAN_ENUM(EGuildDonateType, int32_t, EGUILD_DONATE_TYPE_MEMBERS)

#define EGUILD_HISTORY_TYPE_MEMBERS(X) \
  X(JOIN, 0)                           \
  X(LEAVE, 1)                          \
  X(KICK, 2)                           \
  X(LEADER_TRANSFER, 3)                \
  X(JOIN_REQUEST_REJECTED, 4)          \
  X(JOIN_TYPE_CHANGE, 5)               \
  X(INTRO_CHANGE, 6)                   \
  X(NOTICE_CHANGE, 7)                  \
  X(ICON_CHANGE, 8)                    \
  X(NAME_CHANGE, 9)                    \
  X(RANK_CHANGE, 10)                   \
  X(GUILD_LEVEL_UP, 11)                \
  X(DISBAND, 12)
VORDAN_ENUM(EGuildHistoryType, int32_t, EGUILD_HISTORY_TYPE_MEMBERS)

}  // namespace game
