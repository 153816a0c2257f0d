/*
 * Declares the shapes that guild replies are parsed into and the ways out of them into models. A
 * response record wraps documents such as GuildDoc or GuildGiftDoc, mostly in std::optional so
 * that null stays apart from an empty value; the caller checks that, then calls ToModel or
 * ToListEntry. Enum names, currency codes and times stay raw in the records and are interpreted by
 * GuildEnumParser during conversion. Records without a conversion are read field by field, so
 * their users meet the raw text and codes.
 */
#pragma once
// The records of the guild API: one reply record per path under "/guild/" (the envelope's data),
// the raid clear request and the minion loadout entry that travels both ways, and their
// conversions into the guild models. Keys are the field names exactly (the API mixes snake and
// camel case, and the document id is "_id"); only the loadout entry's keys differ from its field
// names. A missing key keeps the field's default; times travel as ISO-8601 text in UTC. The reply
// of a reward the server decides names the pending grants it keeps of it ("grantIds"), which the
// wallet takes when it credits the reward (CurrencyManager::TakeServerGrants).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/DateTime.h"
#include "engine/util/Json.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/EShopCycleType.h"
#include "game/social/guild/core/Guild.h"
#include "game/social/guild/core/GuildBuff.h"
#include "game/social/guild/core/GuildChatMessage.h"
#include "game/social/guild/core/GuildRaidModels.h"

namespace game {

// A forward declaration is enough because only a pointer appears here; the source file includes
// the full module to call it.
class GuildGiftCatalogModule;

// Names ignoring case (or a decimal number), defaults for the rest; currency codes; times.
struct GuildEnumParser {
  // FREE for an unknown name, an empty text or a number no enumerator has.
  static EGuildJoinType ParseJoinType(std::string_view text);
  // MEMBER for anything unknown, so an unreadable rank does not turn into a special one.
  static EGuildMemberRank ParseMemberRank(std::string_view text);
  // MEMBER for anything unknown; a line only counts as a gift when its type reads as GIFT.
  static EGuildChatMessageType ParseChatType(std::string_view text);
  // OPEN for anything unknown. Expiry is not looked at, so the status and ExpiresAt of a box have
  // to be read together.
  static EGuildGiftStatus ParseGiftStatus(std::string_view text);
  // 1 is Gem; another code stands for itself when it is a currency, else None.
  static ECurrencyType ResolveCurrencyType(int32_t code);
  // ISO-8601; a text without a zone is UTC; empty or unreadable: the minimum date-time.
  static engine::DateTime ParseUtc(std::string_view text);
  // Set and less than 15 days before the device's UTC now (a time ahead counts as active).
  static bool IsActiveSince(engine::DateTime lastActiveUtc);
};

// Agrees with GuildEnumParser::ResolveCurrencyType on defined currencies; the two differ only in
// the code they test before the general check.
struct GuildShopCurrencyMapper {
  // ClanCurrency (1128) and every other defined currency pass through; the rest become None.
  static ECurrencyType Resolve(int32_t code);
};

// ---- guilds and members

struct GuildMemberDoc {
  // The id that GuildDoc::leader_gamer_id is compared with to find the leader's row.
  std::string gamerId;
  std::string nick_name;
  int32_t level = 0;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  // Rank name as text; ToModel reads it with ParseMemberRank.
  std::string rank;
  // Kept as text because it feeds two model fields: the time itself and the IsActive flag worked
  // out from it. Empty text gives the minimum time and an inactive member.
  std::string last_active_at;
  int64_t total_contribution = 0;
  int64_t combat_power = 0;
  // Ties fields to JSON keys by their own names, so renaming a field changes the key it is read
  // from. A new field has to be listed here too, or it stays at its default.
  VORDAN_JSON_FIELDS(GuildMemberDoc, gamerId, nick_name, level, profile_border, profile_icon, rank, last_active_at,
                     total_contribution, combat_power)

  GuildMember ToModel() const;
};

// One document feeds two models: ToModel gives the full guild with its members, ToListEntry the
// short row for lists, which needs the member list only for the leader's name and the count.
struct GuildDoc {
  std::string _id;
  int32_t guild_idx = 0;
  std::string guild_name;
  std::string guild_notice;
  std::string guild_intro;
  int32_t guild_icon = 0;
  std::string join_type;
  std::string leader_gamer_id;
  int32_t guild_level = 0;
  int64_t guild_total_contribution = 0;
  int64_t guild_currency = 0;
  int32_t max_member_count = 0;
  std::string countryCode;
  bool disbanded = false;
  int64_t daily_combat_power_total = 0;
  std::string createdAt;
  // Absent when the reply leaves the members out. ToModel then yields no members, and ToListEntry
  // a count of 0 and an empty leader name.
  std::optional<std::vector<GuildMemberDoc>> members;
  // Reaches GuildListEntry only; Guild has no value set from it.
  bool has_pending_join_request = false;
  VORDAN_JSON_FIELDS(GuildDoc, _id, guild_idx, guild_name, guild_notice, guild_intro, guild_icon, join_type,
                     leader_gamer_id, guild_level, guild_total_contribution, guild_currency, max_member_count,
                     countryCode, disbanded, daily_combat_power_total, createdAt, members, has_pending_join_request)

  Guild ToModel() const;
  // Leaves Rank unset, unlike GuildRankingItemDoc::ToListEntry, which is given one.
  GuildListEntry ToListEntry() const;
  // The nickname of the first member whose id is the leader's; empty without one.
  std::string ResolveLeaderNick() const;
};

// The fields stand in the order ToModel hands them to GuildJoinRequest by position; check both
// when adding one.
struct GuildJoinRequestDoc {
  int32_t guild_idx = 0;
  std::string gamerId;
  std::string nick_name;
  int32_t level = 0;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  std::string message;
  int64_t combat_power = 0;
  VORDAN_JSON_FIELDS(GuildJoinRequestDoc, guild_idx, gamerId, nick_name, level, profile_border, profile_icon, message,
                     combat_power)

  GuildJoinRequest ToModel() const;
};

// Sends the member count as a number, where GuildDoc has it worked out from its member list. There
// is no leader or join type here, so a row made from it lacks them.
struct GuildRankingItemDoc {
  int32_t guild_idx = 0;
  std::string guild_name;
  int32_t guild_icon = 0;
  int32_t guild_level = 0;
  int32_t member_count = 0;
  int32_t max_member_count = 0;
  int64_t daily_combat_power_total = 0;
  VORDAN_JSON_FIELDS(GuildRankingItemDoc, guild_idx, guild_name, guild_icon, guild_level, member_count,
                     max_member_count, daily_combat_power_total)

  GuildListEntry ToListEntry(int32_t rank) const;
};

// Replies that carry no field: only the envelope's success matters.
struct GuildEmptyResponse {
  // Written by hand with length 0: the JSON layer is given no key to look for, so whatever the
  // data holds leaves the record unchanged. The aliases below are one and the same type, so
  // overloads or template specializations cannot tell them apart.
  static constexpr auto VordanJsonFields() { return std::array<engine::json::FieldInfo<GuildEmptyResponse>, 0>{}; }
};
using GuildMyJoinRequestListResponse = GuildEmptyResponse;
using GuildHistoryResponse = GuildEmptyResponse;
using GuildCombatPowerResponse = GuildEmptyResponse;
using GuildRejectJoinRequestResponse = GuildEmptyResponse;
using GuildRaidClearResponse = GuildEmptyResponse;
using GuildRentalSetMinionInfoResponse = GuildEmptyResponse;

// Replies that carry one guild (null in GuildGetMyResponse: the player has none).
struct GuildSingleResponse {
  // Check this before converting; the reply can be parsed without a guild in it. The aliases below
  // share this single type, so a field added here appears in all of those replies.
  std::optional<GuildDoc> guild;
  VORDAN_JSON_FIELDS(GuildSingleResponse, guild)
};
using GuildCreateResponse = GuildSingleResponse;
using GuildQuickJoinResponse = GuildSingleResponse;
using GuildGetMyResponse = GuildSingleResponse;
using GuildSearchResponse = GuildSingleResponse;
using GuildGetByUidResponse = GuildSingleResponse;
using GuildUpdateNoticeResponse = GuildSingleResponse;
using GuildUpdateIntroResponse = GuildSingleResponse;
using GuildUpdateIconResponse = GuildSingleResponse;
using GuildUpdateNameResponse = GuildSingleResponse;
using GuildKickMemberResponse = GuildSingleResponse;
using GuildSetMemberRankResponse = GuildSingleResponse;
using GuildTransferLeaderResponse = GuildSingleResponse;
using GuildUpdateJoinTypeResponse = GuildSingleResponse;

// The two fields are read independently: pending is not worked out from a missing guild, so look
// at both.
struct GuildJoinResponse {
  std::optional<GuildDoc> guild;
  bool pending = false;
  VORDAN_JSON_FIELDS(GuildJoinResponse, guild, pending)
};

struct GuildCancelJoinRequestResponse {
  bool canceled = false;
  VORDAN_JSON_FIELDS(GuildCancelJoinRequestResponse, canceled)
};

struct GuildLeaveResponse {
  bool disbanded = false;
  VORDAN_JSON_FIELDS(GuildLeaveResponse, disbanded)
};

struct GuildListServerResponse {
  std::optional<std::vector<std::optional<GuildDoc>>> guilds;  // a null entry is no guild: no row
  VORDAN_JSON_FIELDS(GuildListServerResponse, guilds)
};

// Entries carry no rank of their own, so the place in the list supplies it. With A, null, C the
// third place still belongs to C; dropping nulls before numbering would move it to second.
struct GuildGroupRankingResponse {
  // A null entry stays a gap at its place: the ranks after it keep their positions.
  std::optional<std::vector<std::optional<GuildRankingItemDoc>>> ranking;
  int32_t server_group_num = 0;
  // Optional, so "no rank sent" stays apart from a rank of 0. The same holds for my_guild_idx.
  std::optional<int32_t> my_rank;
  std::optional<int32_t> my_guild_idx;
  VORDAN_JSON_FIELDS(GuildGroupRankingResponse, ranking, server_group_num, my_rank, my_guild_idx)
};

// The flags are separate values from the server. Nothing here works out red_dot from the others,
// and a missing key reads as false.
struct GuildMainRedDotResponse {
  bool red_dot = false;
  bool has_guild = false;
  bool join_request = false;
  bool donation = false;
  bool discount = false;
  bool quest_mission = false;
  bool quest_progress = false;
  VORDAN_JSON_FIELDS(GuildMainRedDotResponse, red_dot, has_guild, join_request, donation, discount, quest_mission,
                     quest_progress)
};

struct GuildJoinRequestListResponse {
  std::optional<std::vector<GuildJoinRequestDoc>> requests;
  // Stays raw text, as this record has no conversion; GuildEnumParser::ParseJoinType turns such a
  // name into the enum.
  std::string join_type;
  VORDAN_JSON_FIELDS(GuildJoinRequestListResponse, requests, join_type)
};

// The accepted id comes beside the guild, so it can be read even when guild is null.
struct GuildAcceptJoinRequestResponse {
  std::optional<GuildDoc> guild;
  std::string accepted_gamer_id;
  VORDAN_JSON_FIELDS(GuildAcceptJoinRequestResponse, guild, accepted_gamer_id)
};

// ---- chat, direct messages and gifts

struct GuildChatMessageDoc {
  std::string _id;
  int32_t guild_idx = 0;
  std::string type;
  std::string sender_gamer_id;
  std::string sender_nick_name;
  std::string target_gamer_id;
  std::string target_nick_name;
  std::string message;
  // Absent and 0 mean the same to ToModel: no gift. A positive index counts only together with
  // type GIFT.
  std::optional<int32_t> gift_idx;
  std::string sent_at;
  int32_t applied_pass_type = 0;
  // The cost currency of a gift, used to find its catalog row. Like expires_at and claimed, it
  // reaches the model only through the gift box, so for other lines all three are dropped.
  int32_t currency_type = 0;
  std::string expires_at;
  bool claimed = false;
  VORDAN_JSON_FIELDS(GuildChatMessageDoc, _id, guild_idx, type, sender_gamer_id, sender_nick_name, target_gamer_id,
                     target_nick_name, message, gift_idx, sent_at, applied_pass_type, currency_type, expires_at,
                     claimed)

  // A gift line's preview box takes its grade and amounts from `gifts` (none: 0, None, 0, 0).
  GuildChatMessage ToModel(const GuildGiftCatalogModule* gifts = nullptr) const;
};

// Chat and direct messages use the same GuildChatMessageDoc, but their lists come under different
// keys, chats and dms, which is why the list replies are separate types.
struct GuildSendChatResponse {
  std::optional<GuildChatMessageDoc> chat;
  VORDAN_JSON_FIELDS(GuildSendChatResponse, chat)
};
struct GuildChatListResponse {
  std::optional<std::vector<GuildChatMessageDoc>> chats;
  VORDAN_JSON_FIELDS(GuildChatListResponse, chats)
};
struct GuildSendDmResponse {
  std::optional<GuildChatMessageDoc> chat;
  VORDAN_JSON_FIELDS(GuildSendDmResponse, chat)
};
struct GuildDmListResponse {
  std::optional<std::vector<GuildChatMessageDoc>> dms;
  VORDAN_JSON_FIELDS(GuildDmListResponse, dms)
};

// ToModel fills GuildGiftClaim by position, so the order of its members matters. The id is also
// what GuildGiftDoc::ToModel compares with the player's own.
struct GuildGiftClaimDoc {
  std::string gamerId;
  std::string nick_name;
  int32_t amount = 0;
  VORDAN_JSON_FIELDS(GuildGiftClaimDoc, gamerId, nick_name, amount)

  GuildGiftClaim ToModel() const { return {gamerId, nick_name, amount}; }
};

struct GuildGiftDoc {
  int32_t gift_idx = 0;
  int32_t guild_idx = 0;
  int32_t grade = 0;
  // What the gift cost, while reward_type is what claimers receive. Both are codes passed through
  // ResolveCurrencyType, and an undefined one becomes None.
  int32_t currency_type = 0;
  int32_t reward_type = 0;
  int32_t total_amount = 0;
  int32_t remaining_amount = 0;
  // With claimed_count this gives the places left. The count of rows in claims is not used for
  // that, so the two may differ without changing the result.
  int32_t max_recipients = 0;
  int32_t claimed_count = 0;
  // Absent, or with null entries, is fine: ToModel skips those. The player's own claim is found
  // only here, so without the list ClaimedByMe keeps its default.
  std::optional<std::vector<std::optional<GuildGiftClaimDoc>>> claims;
  std::string sender_gamer_id;
  std::string sender_nick_name;
  std::string status;
  std::string expires_at;
  std::string sent_at;
  std::string createdAt;
  VORDAN_JSON_FIELDS(GuildGiftDoc, gift_idx, guild_idx, grade, currency_type, reward_type, total_amount,
                     remaining_amount, max_recipients, claimed_count, claims, sender_gamer_id, sender_nick_name,
                     status, expires_at, sent_at, createdAt)

  GuildGiftBox ToModel(std::string_view myGamerId) const;
};

// Gift and chat line arrive separately and either may be missing. The gift carries its own
// amounts, while the box of the chat line takes them from the catalog.
struct GuildSendGiftResponse {
  std::optional<GuildGiftDoc> gift;
  std::optional<GuildChatMessageDoc> chat;
  VORDAN_JSON_FIELDS(GuildSendGiftResponse, gift, chat)
};
// The claimed amount and reward type stand beside the gift, so they can be read when gift is null.
// rewardType is the raw code.
struct GuildClaimGiftResponse {
  std::optional<GuildGiftDoc> gift;
  int32_t claimedAmount = 0;
  int32_t rewardType = 0;
  std::string currencyKey;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildClaimGiftResponse, gift, claimedAmount, rewardType, currencyKey, grantIds)
};
struct GuildGiftInfoResponse {
  std::optional<GuildGiftDoc> gift;
  VORDAN_JSON_FIELDS(GuildGiftInfoResponse, gift)
};
// One outcome per gift of a batch. Check success for each entry, since gifts succeed or fail
// apart; the grants are not here but once for the whole batch in GuildClaimGiftMultiResponse.
struct GuildClaimGiftMultiResult {
  int32_t gift_idx = 0;
  bool success = false;
  std::optional<GuildGiftDoc> gift;
  int32_t claimedAmount = 0;
  int32_t rewardType = 0;
  std::string currencyKey;
  VORDAN_JSON_FIELDS(GuildClaimGiftMultiResult, gift_idx, success, gift, claimedAmount, rewardType, currencyKey)
};
struct GuildClaimGiftMultiResponse {
  std::optional<std::vector<GuildClaimGiftMultiResult>> results;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildClaimGiftMultiResponse, results, grantIds)
};

// ---- the daily buff and donations

struct GuildBuffDoc {
  std::string gamerId;
  int32_t guild_idx = 0;
  // Passed to the model as plain text, never parsed as a date.
  std::string daily_key;
  int32_t reroll_count = 0;
  std::string updated_at;
  engine::json::Json buffs;  // kept as sent; each object element is one effect
  VORDAN_JSON_FIELDS(GuildBuffDoc, gamerId, guild_idx, daily_key, reroll_count, updated_at, buffs)

  GuildBuff ToModel() const;
};
struct GuildTodayBuffResponse {
  std::optional<GuildBuffDoc> buff;
  VORDAN_JSON_FIELDS(GuildTodayBuffResponse, buff)
};
struct GuildRerollBuffResponse {
  std::optional<GuildBuffDoc> buff;
  VORDAN_JSON_FIELDS(GuildRerollBuffResponse, buff)
};

// Gains are sent as amounts next to the guild, whose totals are separate fields. Note the camel
// case: donationCount here, donation_count in GuildDailyDonationResponse.
struct GuildDonateResponse {
  std::optional<GuildDoc> guild;
  int64_t contributionGained = 0;
  int64_t currencyGained = 0;
  int32_t donationCount = 0;
  bool leveledUp = false;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildDonateResponse, guild, contributionGained, currencyGained, donationCount, leveledUp, grantIds)
};
struct GuildDailyDonationResponse {
  int32_t donation_count = 0;
  int32_t max_donation = 0;
  bool ad_used_today = false;
  VORDAN_JSON_FIELDS(GuildDailyDonationResponse, donation_count, max_donation, ad_used_today)
};

// ---- the discount

struct GuildDiscountProductDoc {
  int32_t index = 0;
  int64_t targetGemPrice = 0;
  VORDAN_JSON_FIELDS(GuildDiscountProductDoc, index, targetGemPrice)
};
struct GuildDiscountParticipantDoc {
  std::string gamerId;
  std::string nick_name;
  int32_t discount_added = 0;
  VORDAN_JSON_FIELDS(GuildDiscountParticipantDoc, gamerId, nick_name, discount_added)
};
// A reply of its own and also the summary inside the participate and purchase replies, so a change
// to its keys touches all three.
struct GuildDiscountTodayResponse {
  std::optional<GuildDiscountProductDoc> product;
  int32_t total_discount = 0;
  int64_t applied_price = 0;
  std::optional<std::vector<std::optional<GuildDiscountParticipantDoc>>> participants;  // a null entry stays empty
  bool participated_today = false;
  bool purchased_today = false;
  std::string daily_key;
  VORDAN_JSON_FIELDS(GuildDiscountTodayResponse, product, total_discount, applied_price, participants,
                     participated_today, purchased_today, daily_key)
};
struct GuildDiscountParticipateResponse {
  int32_t touchRewardType = 0;
  int32_t touchRewardAmount = 0;
  std::optional<GuildDiscountTodayResponse> summary;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildDiscountParticipateResponse, touchRewardType, touchRewardAmount, summary, grantIds)
};
// Types and counts come as two separate optional lists, and nothing here checks that their lengths
// agree. Code that pairs them by index has to stop at the shorter one. The types are text here,
// not the numeric codes used by the participate reply.
struct GuildDiscountPurchaseResponse {
  int64_t applied_price = 0;
  std::optional<std::vector<std::string>> rewardTypes;
  std::optional<std::vector<int32_t>> rewardCounts;
  std::optional<GuildDiscountTodayResponse> summary;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildDiscountPurchaseResponse, applied_price, rewardTypes, rewardCounts, summary, grantIds)
};

// ---- missions

struct GuildQuestStatusItem {
  int32_t questID = 0;
  int32_t progress = 0;
  bool completed = false;
  bool claimed = false;
  VORDAN_JSON_FIELDS(GuildQuestStatusItem, questID, progress, completed, claimed)
};
struct GuildQuestProgressStage {
  int32_t index = 0;
  bool claimed = false;
  bool claimable = false;
  VORDAN_JSON_FIELDS(GuildQuestProgressStage, index, claimed, claimable)
};
// Has no claimed flag, unlike GuildQuestStatusItem, so merging it into a stored status has to
// leave that flag as it was.
struct GuildQuestIncrementUpdatedItem {
  int32_t questID = 0;
  int32_t progress = 0;
  bool completed = false;
  VORDAN_JSON_FIELDS(GuildQuestIncrementUpdatedItem, questID, progress, completed)
};
struct GuildQuestStatusResponse {
  std::string daily_key;
  // Snake case here but progressExp in the claim replies. Both are wire keys: giving them one
  // spelling would leave one of them unread, at 0.
  int32_t progress_exp = 0;
  std::optional<std::vector<GuildQuestStatusItem>> quests;
  std::optional<std::vector<GuildQuestProgressStage>> progress_stages;
  VORDAN_JSON_FIELDS(GuildQuestStatusResponse, daily_key, progress_exp, quests, progress_stages)
};
// One shape for claiming a mission and claiming a progress stage; the aliases do not make distinct
// types. The guild may be null, so read progressExp and leveledUp without relying on it.
struct GuildQuestClaimResponseBase {
  int32_t progressExp = 0;
  bool leveledUp = false;
  std::optional<GuildDoc> guild;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildQuestClaimResponseBase, progressExp, leveledUp, guild, grantIds)
};
using GuildQuestClaimMissionResponse = GuildQuestClaimResponseBase;
using GuildQuestClaimProgressResponse = GuildQuestClaimResponseBase;
struct GuildQuestIncrementResponse {
  std::optional<std::vector<GuildQuestIncrementUpdatedItem>> updated;
  std::string daily_key;
  VORDAN_JSON_FIELDS(GuildQuestIncrementResponse, updated, daily_key)
};

// ---- the raid

struct GuildRaidMemberRankDoc {
  int32_t rank = 0;
  // Spelled gamer_id in this record, where the member, gift and buff records use gamerId. The key
  // follows the spelling, so do not align them.
  std::string gamer_id;
  std::string nick_name;
  int32_t profile_icon = 0;
  int32_t profile_border = 0;
  int64_t damage = 0;
  int32_t equip_body = 0;
  int32_t equip_weapon = 0;
  VORDAN_JSON_FIELDS(GuildRaidMemberRankDoc, rank, gamer_id, nick_name, profile_icon, profile_border, damage,
                     equip_body, equip_weapon)

  GuildRaidMemberRank ToModel() const {
    // Filled by position: body comes before weapon, both int32_t, so swapping them would compile
    // and show the wrong gear. GuildRaidClearRequest lists weapon first, which does no harm there
    // because JSON goes by key.
    return {rank, gamer_id, nick_name, profile_icon, profile_border, damage, equip_body, equip_weapon};
  }
};
// Both expiry texts become times through ParseUtc. An empty one gives the minimum date-time, which
// compares as long past.
struct GuildRaidStrengthenDoc {
  int32_t stack = 0;
  int32_t max_stack = 0;
  std::string effect_expire;
  std::string my_cooldown_expire;
  VORDAN_JSON_FIELDS(GuildRaidStrengthenDoc, stack, max_stack, effect_expire, my_cooldown_expire)

  GuildRaidStrengthen ToModel() const;
};
struct GuildRaidStatusDoc {
  int32_t season_id = 0;
  int32_t stage_id = 0;
  int32_t today_attempt_count = 0;
  int64_t my_daily_damage = 0;
  int64_t guild_daily_damage = 0;
  std::optional<std::vector<std::optional<GuildRaidMemberRankDoc>>> top3;
  // Absent leaves the model's Strengthen pointer unset, so users have to test it before reading a
  // stack.
  std::optional<GuildRaidStrengthenDoc> strengthen;
  VORDAN_JSON_FIELDS(GuildRaidStatusDoc, season_id, stage_id, today_attempt_count, my_daily_damage,
                     guild_daily_damage, top3, strengthen)

  GuildRaidStatus ToModel() const;
};
struct GuildRaidEnterResponse {
  std::optional<GuildRaidStatusDoc> status;
  VORDAN_JSON_FIELDS(GuildRaidEnterResponse, status)
};
// The icon key is guild_icon_index here and guild_icon in GuildDoc. ToModel fills
// GuildRaidGuildRank by position.
struct GuildRaidGuildRankDoc {
  int32_t rank = 0;
  int32_t guild_idx = 0;
  std::string guild_name;
  int32_t guild_icon_index = 0;
  int64_t total_damage = 0;
  VORDAN_JSON_FIELDS(GuildRaidGuildRankDoc, rank, guild_idx, guild_name, guild_icon_index, total_damage)

  GuildRaidGuildRank ToModel() const { return {rank, guild_idx, guild_name, guild_icon_index, total_damage}; }
};
// A null entry of either list is an empty place: no row, no podium figure.
struct GuildRaidClanRankingDoc {
  std::optional<std::vector<std::optional<GuildRaidMemberRankDoc>>> members;
  VORDAN_JSON_FIELDS(GuildRaidClanRankingDoc, members)
};
struct GuildRaidServerRankingDoc {
  std::optional<std::vector<std::optional<GuildRaidGuildRankDoc>>> guilds;
  // A plain number, so a missing rank and a rank of 0 look alike, unlike my_rank in
  // GuildGroupRankingResponse.
  int32_t my_guild_rank = 0;
  int64_t my_guild_total_damage = 0;
  VORDAN_JSON_FIELDS(GuildRaidServerRankingDoc, guilds, my_guild_rank, my_guild_total_damage)
};
// The two rankings are independent; either can be missing while the other is filled.
struct GuildRaidRankingResponse {
  std::optional<GuildRaidClanRankingDoc> clan;
  std::optional<GuildRaidServerRankingDoc> server;
  VORDAN_JSON_FIELDS(GuildRaidRankingResponse, clan, server)
};
struct GuildRaidQuestStatusResponse {
  int64_t my_daily_damage = 0;
  int64_t guild_daily_damage = 0;
  // The id lists have the type GuildRaidRewardModuleBase::HasClaimable takes, where a null pointer
  // means none claimed. With tiers 1 from 100, 2 from 400 and 3 from 900 damage, 500 damage and
  // claimed id 1, tier 2 is still open, so the answer is true. With 1 and 2 claimed it is false,
  // as tier 3 is out of reach.
  std::optional<std::vector<int32_t>> claimed_personal_ids;
  std::optional<std::vector<int32_t>> claimed_member_ids;
  VORDAN_JSON_FIELDS(GuildRaidQuestStatusResponse, my_daily_damage, guild_daily_damage, claimed_personal_ids,
                     claimed_member_ids)
};
// Also the element type of the batch reply below, so grantIds exists at both levels there; each
// list is read from its own place.
struct GuildRaidQuestClaimResponse {
  int32_t quest_id = 0;
  bool is_claimed = false;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildRaidQuestClaimResponse, quest_id, is_claimed, grantIds)
};
struct GuildRaidQuestClaimMultiResponse {
  std::optional<std::vector<GuildRaidQuestClaimResponse>> claimed;
  std::vector<std::string> grantIds;
  VORDAN_JSON_FIELDS(GuildRaidQuestClaimMultiResponse, claimed, grantIds)
};

// The body of "/guild/raid/clear", under the field names.
struct GuildRaidClearRequest {
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  int32_t applied_pass_type = 0;
  int32_t equip_weapon = 0;
  int32_t equip_body = 0;
  int64_t atk = 0;
  int64_t damage = 0;
  // These names are the keys sent, so renaming a field changes the request body.
  VORDAN_JSON_FIELDS(GuildRaidClearRequest, profile_border, profile_icon, applied_pass_type, equip_weapon, equip_body,
                     atk, damage)
};

// ---- minion rental

// One equipped minion; the same keys in both directions.
struct GuildRentalMinionLoadoutEntry {
  int32_t minion_id = 0;
  int32_t level = 0;   // "enhance_level"
  int32_t rank = 0;    // "minion_rank"
  int32_t rarity = 0;  // "minion_rarity"
  int64_t attack = 0;  // "minion_atk"
  // Written by hand because four keys differ from their fields. The strings are the wire contract
  // and serve both directions; a member can be renamed freely as long as its string stays.
  static constexpr auto VordanJsonFields() {
    using engine::json::Field;
    using E = GuildRentalMinionLoadoutEntry;
    // std::array deduces its length, so a new field needs only one more entry here.
    return std::array{Field<E, &E::minion_id>("minion_id"), Field<E, &E::level>("enhance_level"),
                      Field<E, &E::rank>("minion_rank"), Field<E, &E::rarity>("minion_rarity"),
                      Field<E, &E::attack>("minion_atk")};
  }
};

struct GuildRentalCandidateDoc {
  std::string gamerId;
  std::string nick_name;
  int32_t level = 0;
  int32_t profile_border = 0;
  int32_t profile_icon = 0;
  // Text as in GuildMemberDoc, and not converted here; ParseMemberRank reads such names.
  std::string rank;
  int64_t combat_power = 0;
  int64_t minion_combat_power = 0;
  bool already_rented = false;
  // Optional, so a candidate sent without loadout data stays apart from one with an empty loadout.
  std::optional<std::vector<GuildRentalMinionLoadoutEntry>> minions_info;
  VORDAN_JSON_FIELDS(GuildRentalCandidateDoc, gamerId, nick_name, level, profile_border, profile_icon, rank,
                     combat_power, minion_combat_power, already_rented, minions_info)
};
struct GuildRentalListCandidatesResponse {
  std::optional<std::vector<GuildRentalCandidateDoc>> candidates;
  std::string daily_key;
  int32_t rental_count = 0;
  int32_t rental_limit = 0;
  // Absent and empty are kept apart; test for the value before searching it for a lender.
  std::optional<std::vector<std::string>> blocked_lender_gamer_ids;
  VORDAN_JSON_FIELDS(GuildRentalListCandidatesResponse, candidates, daily_key, rental_count, rental_limit,
                     blocked_lender_gamer_ids)
};
struct GuildRentalConfirmResponse {
  bool leveledUp = false;
  std::optional<GuildDoc> guild;
  // Not optional, unlike minions_info above: without the key it is an empty list, so it can be
  // walked without a test.
  std::vector<GuildRentalMinionLoadoutEntry> lender_minions;  // "lender_minions_info"
  static constexpr auto VordanJsonFields() {
    using engine::json::Field;
    using R = GuildRentalConfirmResponse;
    // Only the last key differs from its field, but the hand-written list replaces the macro for
    // the whole record, so the other two have to be named as well.
    return std::array{Field<R, &R::leveledUp>("leveledUp"), Field<R, &R::guild>("guild"),
                      Field<R, &R::lender_minions>("lender_minions_info")};
  }
};

}  // namespace game
