/*
 * Turns parsed guild replies into the models the game works with. The conversions copy plain
 * fields and send enum names, currency codes and times through GuildEnumParser, which answers with
 * a fixed default instead of failing, so one odd field does not cost the whole record. Nested
 * records go through their own ToModel, and an absent list adds no rows. No state is kept here;
 * the outside inputs are the device clock and, for a gift chat line converted without a catalog,
 * the one GuildManager holds.
 */
#include "game/social/guild/core/api/GuildWireRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/util/Enum.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/social/guild/core/GuildManager.h"
#include "game/social/guild/core/tables/GuildCatalogModules.h"

namespace game {

namespace {

// Parsing alone is not enough: EnumTryParse also takes decimal text, so a number that no
// enumerator has would get through. EnumIsDefined turns it away, and the fallback answers for both
// failures.
template <class E>
E ParseOr(std::string_view text, E fallback) {
  std::optional<E> parsed = engine::EnumTryParse<E>(text, true);
  return parsed && engine::EnumIsDefined(*parsed) ? *parsed : fallback;
}

}  // namespace

EGuildJoinType GuildEnumParser::ParseJoinType(std::string_view text) { return ParseOr(text, EGuildJoinType::FREE); }
EGuildMemberRank GuildEnumParser::ParseMemberRank(std::string_view text) {
  return ParseOr(text, EGuildMemberRank::MEMBER);
}
// The MEMBER fallback keeps a line of unreadable type out of the gift branch of
// GuildChatMessageDoc::ToModel, even when it names a gift.
EGuildChatMessageType GuildEnumParser::ParseChatType(std::string_view text) {
  return ParseOr(text, EGuildChatMessageType::MEMBER);
}
EGuildGiftStatus GuildEnumParser::ParseGiftStatus(std::string_view text) {
  return ParseOr(text, EGuildGiftStatus::OPEN);
}

// The cast takes any int32_t, so EnumIsDefined decides what may leave; without it a model could
// hold a currency that no enumerator names.
ECurrencyType GuildEnumParser::ResolveCurrencyType(int32_t code) {
  if (code == static_cast<int32_t>(ECurrencyType::Gem)) return ECurrencyType::Gem;
  const auto type = static_cast<ECurrencyType>(code);
  return engine::EnumIsDefined(type) ? type : ECurrencyType::None;
}

ECurrencyType GuildShopCurrencyMapper::Resolve(int32_t code) {
  if (code == static_cast<int32_t>(ECurrencyType::ClanCurrency)) return ECurrencyType::ClanCurrency;
  const auto type = static_cast<ECurrencyType>(code);
  return engine::EnumIsDefined(type) ? type : ECurrencyType::None;
}

// MinValue doubles as the mark for "no time", so callers cannot tell empty text from unreadable
// text. SpecifyKind only relabels the value; its ticks do not move.
engine::DateTime GuildEnumParser::ParseUtc(std::string_view text) {
  if (text.empty()) return engine::DateTime::MinValue();
  std::optional<engine::DateTime> parsed = engine::DateTime::TryParseIso(text);
  if (!parsed) return engine::DateTime::MinValue();
  // A text without a zone already names UTC; one with a zone was converted by the parse.
  return engine::DateTime::SpecifyKind(*parsed, engine::DateTimeKind::Utc);
}

bool GuildEnumParser::IsActiveSince(engine::DateTime lastActiveUtc) {
  // Catches ParseUtc's mark for a missing time. Ticks are compared, so the kind of the value plays
  // no part.
  if (lastActiveUtc.Ticks() == engine::DateTime::MinValue().Ticks()) return false;
  const engine::TimeSpan since = engine::DateTime::UtcNow() - lastActiveUtc;
  // The bound is exclusive: with 15 days, 14 days 23 hours ago is active and exactly 15 days ago
  // is not. A time one hour ahead gives a negative span and passes.
  return since.Ticks() < engine::TimeSpan::TicksPerDay * GuildMember::ACTIVE_DAYS;
}

GuildMember GuildMemberDoc::ToModel() const {
  GuildMember member;
  member.GamerId = gamerId;
  member.NickName = nick_name;
  member.Level = level;
  member.ProfileBorder = profile_border;
  member.ProfileIcon = profile_icon;
  member.Rank = GuildEnumParser::ParseMemberRank(rank);
  member.LastActiveAt = GuildEnumParser::ParseUtc(last_active_at);
  member.TotalContribution = total_contribution;
  member.CombatPower = combat_power;
  // Needs LastActiveAt set just above. The answer is fixed at conversion and does not change as
  // the member's time grows older.
  member.IsActive = GuildEnumParser::IsActiveSince(member.LastActiveAt);
  return member;
}

// has_pending_join_request is not carried over; only ToListEntry passes it on.
Guild GuildDoc::ToModel() const {
  Guild guild;
  guild.Id = _id;
  guild.GuildIdx = guild_idx;
  guild.Name = guild_name;
  guild.Notice = guild_notice;
  guild.Intro = guild_intro;
  guild.IconIndex = guild_icon;
  guild.JoinType = GuildEnumParser::ParseJoinType(join_type);
  guild.LeaderGamerId = leader_gamer_id;
  guild.Level = guild_level;
  guild.TotalContribution = guild_total_contribution;
  guild.Currency = guild_currency;
  guild.MaxMemberCount = max_member_count;
  guild.CountryCode = countryCode;
  guild.Disbanded = disbanded;
  guild.DailyCombatPowerTotal = daily_combat_power_total;
  guild.CreatedAt = GuildEnumParser::ParseUtc(createdAt);
  if (members) {
    for (const GuildMemberDoc& member : *members) guild.Members.push_back(member.ToModel());
  }
  return guild;
}

std::string GuildDoc::ResolveLeaderNick() const {
  if (!members) return {};
  for (const GuildMemberDoc& member : *members) {
    if (member.gamerId == leader_gamer_id) return member.nick_name;
  }
  return {};
}

GuildListEntry GuildDoc::ToListEntry() const {
  GuildListEntry entry;
  entry.GuildIdx = guild_idx;
  entry.Name = guild_name;
  entry.IconIndex = guild_icon;
  entry.Level = guild_level;
  entry.LeaderGamerId = leader_gamer_id;
  entry.LeaderNick = ResolveLeaderNick();
  // Counts the member rows that came with the record, so a guild sent without its list shows 0.
  // Rank is left at the entry's default here.
  entry.MemberCount = members ? static_cast<int32_t>(members->size()) : 0;
  entry.MaxMemberCount = max_member_count;
  entry.CombatPowerTotal = daily_combat_power_total;
  entry.JoinType = GuildEnumParser::ParseJoinType(join_type);
  entry.HasPendingJoinRequest = has_pending_join_request;
  return entry;
}

// The item names no leader, join type or pending request, so those stay at the entry's defaults.
// The rank is not in the item either and has to come from the caller.
GuildListEntry GuildRankingItemDoc::ToListEntry(int32_t rank) const {
  GuildListEntry entry;
  entry.GuildIdx = guild_idx;
  entry.Name = guild_name;
  entry.IconIndex = guild_icon;
  entry.Level = guild_level;
  entry.MemberCount = member_count;
  entry.MaxMemberCount = max_member_count;
  entry.CombatPowerTotal = daily_combat_power_total;
  entry.Rank = rank;
  return entry;
}

GuildJoinRequest GuildJoinRequestDoc::ToModel() const {
  // Filled by position: the order must match the members of GuildJoinRequest. Level, border and
  // icon are all int32_t, so a swap would compile unnoticed.
  return {guild_idx, gamerId, nick_name, level, profile_border, profile_icon, message, combat_power};
}

GuildChatMessage GuildChatMessageDoc::ToModel(const GuildGiftCatalogModule* gifts) const {
  GuildChatMessage line;
  line.Id = _id;
  line.GuildIdx = guild_idx;
  line.Type = GuildEnumParser::ParseChatType(type);
  line.SenderGamerId = sender_gamer_id;
  line.SenderNickName = sender_nick_name;
  line.TargetGamerId = target_gamer_id;
  line.TargetNickName = target_nick_name;
  line.Message = message;
  line.GiftIdx = gift_idx.value_or(0);
  line.SentAt = GuildEnumParser::ParseUtc(sent_at);
  line.AppliedPassType = applied_pass_type;
  // An absent gift_idx became 0 above, so a gift line without a usable index returns here with no
  // box.
  if (line.Type != EGuildChatMessageType::GIFT || line.GiftIdx <= 0) return line;

  auto box = std::make_shared<GuildGiftBox>();
  box->Id = std::to_string(line.GiftIdx);
  box->GiftIdx = line.GiftIdx;
  box->GuildIdx = guild_idx;
  box->CostCurrencyType = GuildEnumParser::ResolveCurrencyType(currency_type);
  box->ExpiresAt = GuildEnumParser::ParseUtc(expires_at);
  box->SenderGamerId = sender_gamer_id;
  box->SenderNickName = sender_nick_name;
  // The chat record has no status field, so the preview is OPEN even when expires_at has passed.
  box->Status = EGuildGiftStatus::OPEN;
  box->SentAt = line.SentAt;
  box->CreatedAt = line.SentAt;
  box->ClaimedByMe = claimed;
  // A catalog given by the caller wins; the service is asked only without one, and failing to find
  // it is no error.
  if (gifts == nullptr) {
    GuildManager* manager = nullptr;
    if (ServiceAccessor::TryGet<GuildManager>(manager) && manager != nullptr) gifts = manager->GiftCatalog();
  }
  // The chat line names only what the gift cost, so grade, reward and claimer count are looked up
  // by that currency. Without a row they keep the box's defaults.
  const ClanGiftDataData* row = gifts != nullptr ? gifts->GetByCostCurrency(box->CostCurrencyType) : nullptr;
  if (row != nullptr) {
    box->Grade = static_cast<int32_t>(row->grade);
    box->CurrencyType = row->rewardType;
    box->TotalAmount = row->amount;
    box->MaxClaimers = row->amountCount;
  }
  line.GiftBox = std::move(box);
  return line;
}

GuildGiftBox GuildGiftDoc::ToModel(std::string_view myGamerId) const {
  GuildGiftBox box;
  box.Id = std::to_string(gift_idx);
  box.GiftIdx = gift_idx;
  box.GuildIdx = guild_idx;
  box.Grade = grade;
  box.CurrencyType = GuildEnumParser::ResolveCurrencyType(reward_type);
  box.CostCurrencyType = GuildEnumParser::ResolveCurrencyType(currency_type);
  box.TotalAmount = total_amount;
  box.MaxClaimers = max_recipients;
  // The amount is taken as sent, but the places left are derived: 10 recipients with 3 claims
  // leave 7, and 12 claims give -2, raised to 0. A claimed count of -2 gives 12, cut to 10. The
  // inner max keeps the upper bound at 0 or more, since std::clamp needs its bounds in order.
  box.RemainingAmount = remaining_amount;
  // Worked out wide: a reply may name any 32-bit counts, and the difference of two can pass the range.
  box.RemainingClaimers = static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(max_recipients) - claimed_count, 0, std::max<int64_t>(max_recipients, 0)));
  box.Status = GuildEnumParser::ParseGiftStatus(status);
  box.ExpiresAt = GuildEnumParser::ParseUtc(expires_at);
  box.SentAt = GuildEnumParser::ParseUtc(sent_at);
  box.CreatedAt = GuildEnumParser::ParseUtc(createdAt);
  box.SenderGamerId = sender_gamer_id;
  box.SenderNickName = sender_nick_name;
  if (claims) {
    for (const std::optional<GuildGiftClaimDoc>& claim : *claims) {
      if (!claim) continue;
      box.Claims.push_back(claim->ToModel());
      // The empty check stops an unknown player from matching a claim that has no id. Should the
      // player appear twice, the later amount stays.
      if (!myGamerId.empty() && claim->gamerId == myGamerId) {
        box.ClaimedByMe = true;
        box.MyClaimedAmount = claim->amount;
      }
    }
  }
  return box;
}

GuildBuff GuildBuffDoc::ToModel() const {
  GuildBuff buff;
  buff.GamerId = gamerId;
  buff.GuildIdx = guild_idx;
  buff.DailyKey = daily_key;
  buff.RerollCount = reroll_count;
  buff.UpdatedAt = GuildEnumParser::ParseUtc(updated_at);
  // A missing or null list ends here with the header fields filled and no effects.
  if (!buffs.is_array()) return buff;
  for (const engine::json::Json& element : buffs) {
    if (!element.is_object()) continue;
    GuildBuffEffect effect;
    if (auto id = element.find("id"); id != element.end()) {
      // Ids may come as text or as a number: "7" and 7 both become the text 7. Null leaves the
      // default.
      if (id->is_string()) effect.Id = id->get<std::string>();
      else if (!id->is_null()) effect.Id = id->dump();
    }
    if (auto value = element.find("value"); value != element.end() && value->is_number()) {
      effect.Value = static_cast<float>(value->get<double>());
    }
    // Added even when id or value was missing or of another kind, so one object gives one effect.
    buff.Effects.push_back(std::move(effect));
  }
  return buff;
}

GuildRaidStrengthen GuildRaidStrengthenDoc::ToModel() const {
  return {stack, max_stack, GuildEnumParser::ParseUtc(effect_expire), GuildEnumParser::ParseUtc(my_cooldown_expire)};
}

GuildRaidStatus GuildRaidStatusDoc::ToModel() const {
  GuildRaidStatus status;
  status.SeasonId = season_id;
  status.StageId = stage_id;
  status.TodayAttemptCount = today_attempt_count;
  status.MyDailyDamage = my_daily_damage;
  status.GuildDailyDamage = guild_daily_damage;
  if (strengthen) status.Strengthen = std::make_shared<GuildRaidStrengthen>(strengthen->ToModel());
  if (top3) {
    for (const auto& entry : *top3) {
      // Null places are dropped and the list closes up: A, null, C gives two rows with C second,
      // still carrying its own rank.
      if (entry) status.Top3.push_back(entry->ToModel());
    }
  }
  return status;
}

}  // namespace game
