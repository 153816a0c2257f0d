#pragma once
// Records of what happens in the player's guild. All are constructed fresh for each publish.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/messages/MessageRecord.h"
#include "game/progress/quests/EDailyQuestCondition.h"
#include "game/social/guild/core/EGuildJoinType.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/GuildBuff.h"
#include "game/social/guild/core/GuildChatMessage.h"

namespace game {

// The player belongs to `Guild` (created, joined, quick-joined, or found on a refresh).
struct GuildJoinedMessage : pellum::IMessage {
  std::shared_ptr<::game::Guild> Guild;
};

// The player's guild after its data was refreshed from the server.
struct GuildUpdatedMessage : pellum::IMessage {
  std::shared_ptr<::game::Guild> Guild;
};

// The player no longer belongs to the guild; `Disbanded` when the server reported that leaving
// disbanded it.
struct GuildLeftMessage : pellum::IMessage {
  int32_t GuildIdx = 0;
  bool Disbanded = false;
};

// The player accepted a member's join request.
struct GuildMemberJoinedMessage : pellum::IMessage {
  std::string GamerId;
};

// A member left (the player removed them).
struct GuildMemberLeftMessage : pellum::IMessage {
  std::string GamerId;
  bool WasKicked = false;
};

// The leadership was transferred.
struct GuildLeaderChangedMessage : pellum::IMessage {
  std::string OldGamerId;
  std::string NewGamerId;
};

// The guild's level rose.
struct GuildLevelUpMessage : pellum::IMessage {
  int32_t OldLevel = 0;
  int32_t NewLevel = 0;
};

// The guild's currency and total contribution after a donation (0 when no guild is cached).
struct GuildCurrencyChangedMessage : pellum::IMessage {
  int64_t Currency = 0;
  int64_t Contribution = 0;
};

// The player asked to join a guild.
struct GuildJoinRequestSentMessage : pellum::IMessage {
  int32_t GuildIdx = 0;
};

// The player withdrew a join request.
struct GuildJoinRequestCanceledMessage : pellum::IMessage {
  int32_t GuildIdx = 0;
};

// The guild's joining rule changed.
struct GuildJoinTypeChangedMessage : pellum::IMessage {
  EGuildJoinType JoinType{};
};

// The number of join requests waiting for the guild's staff.
struct GuildPendingJoinRequestCountChangedMessage : pellum::IMessage {
  int32_t Count = 0;
};

// One chat message new to the client.
struct GuildChatReceivedMessage : pellum::IMessage {
  GuildChatMessage Chat;
};

// One direct message received or sent.
struct GuildDmReceivedMessage : pellum::IMessage {
  GuildChatMessage Dm;
};

// Today's guild buff after reading or rerolling it.
struct GuildBuffChangedMessage : pellum::IMessage {
  GuildBuff Buff;
};

// Donations made today and allowed per day.
struct GuildDailyDonationChangedMessage : pellum::IMessage {
  int32_t DonationCount = 0;
  int32_t MaxDonation = 0;
};

// A gift season ended (its gift currencies are already cleared).
struct GuildGiftSeasonExpiredMessage : pellum::IMessage {
  int32_t ExpiredSeasonIndex = 0;
};

// Gifts just marked as claimed.
struct GuildGiftClaimStateChangedMessage : pellum::IMessage {
  std::vector<int32_t> GiftIdxs;
};

// A guild quest condition's progress moved (locally or by a flush to the server).
struct ClanQuestProgressChangedMessage : pellum::IMessage {
  EDailyQuestCondition Condition{};
};

// A guild quest's reward was claimed.
struct ClanQuestClaimedMessage : pellum::IMessage {
  int32_t QuestId = 0;
};

// The guild quest experience total after a status refresh or a claim.
struct ClanQuestExpChangedMessage : pellum::IMessage {
  int32_t TotalExp = 0;
};

// A guild quest progress tier's reward was claimed.
struct ClanQuestProgressTierClaimedMessage : pellum::IMessage {
  int32_t TierIndex = 0;
};

// Notices without payload, a new record for each publish.

// Today's guild discount changed.
struct GuildDiscountTodayChangedMessage : pellum::IMessage {};
// The guild's red dot in the lobby must be re-evaluated.
struct GuildMainRedDotChangedMessage : pellum::IMessage {};
// The guild personnel-office screen closed.
struct GuildPersonnelOfficeClosedMessage : pellum::IMessage {};
// The guild raid status was refreshed, raid quests were claimed, or the raid buff was strengthened.
struct GuildRaidStatusUpdatedMessage : pellum::IMessage {};
// The guild quest status was applied from a server reply.
struct ClanQuestStatusRefreshedMessage : pellum::IMessage {};

}  // namespace game
