#pragma once
// What the guild route files (GuildRoutes, GuildChatRoutes, GuildRaidRoutes, GuildActivityRoutes)
// share: their refusals, each with its code, localisation key and message, the binding of a route
// to the object serving it, the gate of the paths only members use and the table those paths are
// registered from, the integer cell of a table row, the currency codes they charge and credit, and
// the guild's day. The shipped tables they rule by are read with ReadTableDatas (RouteFields.h).

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "devserver/Envelope.h"
#include "devserver/RouteTable.h"
#include "devserver/routes/GuildRoutes.h"
#include "devserver/routes/RouteFields.h"

namespace devserver::guild_routes {

// The stored currencies the guild paths charge, credit or name, by code.
constexpr int64_t GOLD_CODE = 0;
constexpr int64_t GEM_CODE = 1;
constexpr int64_t STAMINA_CODE = 2;
constexpr int64_t CLAN_CURRENCY_CODE = 1128;
constexpr int64_t CLAN_CONTRIBUTION_CODE = 1129;

// The length of the guild's day in milliseconds.
constexpr int64_t DAY_MS = 86'400'000;

// A refusal of a guild path: it changes nothing and is answered with its code, GUILD_* key and message.
struct GuildRefusal {
  int32_t code;
  const char* key;
  const char* message;
};

inline RouteReply Refuse(const GuildRefusal& r) {
  RouteReply reply = RouteReply::Error(r.code, r.message);
  reply.localizeKey = r.key;
  return reply;
}

// A table row's integer cell; 0 when absent or of another kind.
inline int64_t RowInt(const Json& row, std::string_view key) { return SnapshotInt(row, key); }

// A route handler that runs `method` on the one `paths` object its routes share.
template <class Paths, class Method>
RouteHandler Bound(std::shared_ptr<Paths> paths, Method method) {
  return [paths = std::move(paths), method](RequestContext& request) { return ((*paths).*method)(request); };
}

// Adds a reward's grant id (GrantCurrency) to an answer's "grantIds"; none for a reward of nothing.
inline void AddGrant(Json& grantIds, std::string grantId) {
  if (!grantId.empty()) grantIds.push_back(std::move(grantId));
}

// The guild's day ("2026-01-01", UTC): the daily limits, claims and rankings reset with it.
inline std::string DayKey(int64_t nowMs) { return FormatIsoUtc(nowMs).substr(0, 10); }

}  // namespace devserver::guild_routes

// Every refusal of the guild paths, by code.
namespace devserver::guild_refusal {
using guild_routes::GuildRefusal;
constexpr GuildRefusal ALREADY_JOINED{7001, "GUILD_ALREADY_JOINED", "The account already belongs to a guild"};
constexpr GuildRefusal NOT_FOUND{7002, "GUILD_NOT_FOUND", "No such guild"};
constexpr GuildRefusal NOT_JOINED{7003, "GUILD_NOT_JOINED", "The account belongs to no guild"};
constexpr GuildRefusal FULL{7004, "GUILD_FULL", "The guild is full"};
constexpr GuildRefusal NAME_INVALID{7005, "GUILD_NAME_INVALID", "The guild name breaks the name rule"};
constexpr GuildRefusal NAME_TAKEN{7006, "GUILD_NAME_TAKEN", "The guild name is taken"};
constexpr GuildRefusal TEXT_TOO_LONG{7007, "GUILD_TEXT_TOO_LONG", "The text is longer than allowed"};
constexpr GuildRefusal NOT_ENOUGH_GEM{7008, "GUILD_NOT_ENOUGH_GEM", "Not enough gems"};
constexpr GuildRefusal NO_PERMISSION{7009, "GUILD_NO_PERMISSION", "The caller's rank does not allow this"};
constexpr GuildRefusal REQUEST_EXISTS{7010, "GUILD_JOIN_REQUEST_EXISTS", "A join request to this guild is pending"};
constexpr GuildRefusal REQUEST_NOT_FOUND{7011, "GUILD_JOIN_REQUEST_NOT_FOUND", "No such join request"};
constexpr GuildRefusal LEADER_MUST_TRANSFER{7012, "GUILD_LEADER_MUST_TRANSFER", "The leader must transfer the lead first"};
constexpr GuildRefusal MEMBER_NOT_FOUND{7013, "GUILD_MEMBER_NOT_FOUND", "The target is not a member of the guild"};
constexpr GuildRefusal TARGET_HAS_GUILD{7014, "GUILD_TARGET_HAS_GUILD", "The applicant already belongs to a guild"};
constexpr GuildRefusal SHOP_ITEM_NOT_FOUND{7015, "GUILD_SHOP_ITEM_NOT_FOUND", "No such shop item for the guild"};
constexpr GuildRefusal SHOP_LIMIT_REACHED{7016, "GUILD_SHOP_LIMIT_REACHED", "The purchase limit is reached"};
constexpr GuildRefusal SHOP_NOT_ENOUGH{7017, "GUILD_SHOP_NOT_ENOUGH_CURRENCY", "Not enough of the cost currency"};
constexpr GuildRefusal NO_QUICK_JOIN_TARGET{7018, "GUILD_NO_QUICK_JOIN_TARGET", "No guild has room"};
constexpr GuildRefusal INVALID_REQUEST{7019, "GUILD_INVALID_REQUEST", "The request is not valid"};
constexpr GuildRefusal CHAT_INVALID{7020, "GUILD_CHAT_INVALID",
                                    "The line is empty, blank, too long, or holds control characters or too many line breaks"};
constexpr GuildRefusal CHAT_RATE_LIMIT{7021, "GUILD_CHAT_RATE_LIMIT", "Too many lines in a short time"};
constexpr GuildRefusal GIFT_NOT_FOUND{7022, "GUILD_GIFT_NOT_FOUND", "No such gift in the guild"};
constexpr GuildRefusal GIFT_NO_BOX{7023, "GUILD_GIFT_NO_BOX", "No gift box of that grade is held"};
constexpr GuildRefusal GIFT_EXPIRED{7024, "GUILD_GIFT_EXPIRED", "The gift has expired"};
constexpr GuildRefusal GIFT_DEPLETED{7025, "GUILD_GIFT_DEPLETED", "The gift is used up"};
constexpr GuildRefusal GIFT_CLAIMED{7026, "GUILD_GIFT_ALREADY_CLAIMED", "The gift was already claimed"};
constexpr GuildRefusal DONATION_LIMIT{7027, "GUILD_DONATION_LIMIT", "No more donations of this kind today"};
constexpr GuildRefusal REROLL_LIMIT{7028, "GUILD_BUFF_REROLL_LIMIT", "No more rerolls today"};
constexpr GuildRefusal RAID_NO_SEASON{7030, "GUILD_RAID_NO_SEASON", "No raid season is open"};
constexpr GuildRefusal RAID_NO_ATTEMPTS{7031, "GUILD_RAID_NO_ATTEMPTS", "No raid attempts are left today"};
constexpr GuildRefusal RAID_COOLDOWN{7032, "GUILD_RAID_STRENGTHEN_COOLDOWN", "The strengthen cooldown is running"};
constexpr GuildRefusal RAID_MAX_STACK{7033, "GUILD_RAID_STRENGTHEN_MAX", "The strengthen buff is at its maximum"};
constexpr GuildRefusal RAID_NOT_REACHED{7034, "GUILD_RAID_QUEST_NOT_REACHED", "The damage does not reach the tier"};
constexpr GuildRefusal RAID_CLAIMED{7035, "GUILD_RAID_QUEST_ALREADY_CLAIMED", "The tier was already claimed today"};
constexpr GuildRefusal DISCOUNT_NO_PRODUCT{7036, "GUILD_DISCOUNT_NO_PRODUCT", "No discount product today"};
constexpr GuildRefusal DISCOUNT_PARTICIPATED{7037, "GUILD_DISCOUNT_ALREADY_PARTICIPATED", "Already took part today"};
constexpr GuildRefusal DISCOUNT_PURCHASED{7038, "GUILD_DISCOUNT_ALREADY_PURCHASED", "Already bought today"};
constexpr GuildRefusal RENTAL_NOT_A_LENDER{7039, "GUILD_RENTAL_INVALID_LENDER", "The lender is not a guildmate with minions"};
constexpr GuildRefusal RENTAL_LENDER_RENTED{7040, "GUILD_RENTAL_ALREADY_RENTED", "That lender was already rented today"};
constexpr GuildRefusal RENTAL_LIMIT{7041, "GUILD_RENTAL_LIMIT_EXCEEDED", "No rentals are left today"};
constexpr GuildRefusal QUEST_NOT_DONE{7042, "GUILD_QUEST_NOT_COMPLETED", "The mission is not complete"};
constexpr GuildRefusal QUEST_CLAIMED{7043, "GUILD_QUEST_ALREADY_CLAIMED", "The reward was already claimed today"};
constexpr GuildRefusal QUEST_TIER_NOT_REACHED{7044, "GUILD_QUEST_TIER_NOT_REACHED", "The guild's mission experience does not reach the tier"};
}  // namespace devserver::guild_refusal

namespace devserver::guild_routes {

// A leader or a sub-leader.
inline bool IsOfficer(const std::string& rank) { return rank == "LEADER" || rank == "SUB_LEADER"; }

// Whom a path serves: any member of a guild, its officers, or its leader alone.
enum class GuildNeed { Member, Officer, Leader };

// A route handler for the callers `need` names: it finds the caller's membership first, refuses a
// caller in no guild (NOT_JOINED) and one of too low a rank (NO_PERMISSION) before anything else is
// read or changed, and otherwise runs `method` with the membership: a member function on the one
// `paths` object its routes share, or a function of (request, membership).
template <class Paths, class Method>
RouteHandler ForMembers(std::shared_ptr<Paths> paths, Method method, GuildNeed need = GuildNeed::Member) {
  return [paths = std::move(paths), method, need](RequestContext& request) -> RouteReply {
    const std::optional<GuildMembership> me = FindGuildMembership(*request.db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    if ((need == GuildNeed::Officer && !IsOfficer(me->rank)) || (need == GuildNeed::Leader && me->rank != "LEADER"))
      return Refuse(guild_refusal::NO_PERMISSION);
    if constexpr (std::is_member_function_pointer_v<Method>) {
      return ((*paths).*method)(request, *me);
    } else {
      return method(request, *me);
    }
  };
}

// A path only members use: its name under the family's prefix, the function serving it (a member
// function of the paths object or a static one, each given the caller's membership), whom it
// serves and the text rules its body is held to before it runs.
template <class Paths>
struct MemberRoute {
  using Member = RouteReply (Paths::*)(RequestContext&, const GuildMembership&) const;
  using Static = RouteReply (*)(RequestContext&, const GuildMembership&);
  std::string_view name;
  std::variant<Member, Static> method;
  GuildNeed need = GuildNeed::Member;
  std::vector<TextRule> texts = {};
};

// Registers `prefix` + each row's name, served through the membership gate by the one `paths`
// object the rows share.
template <class Paths>
void AddMemberRoutes(RouteTable& routes, const std::shared_ptr<Paths>& paths, std::string_view prefix,
                     std::initializer_list<MemberRoute<Paths>> rows) {
  for (const MemberRoute<Paths>& row : rows) {
    RouteHandler handler = std::visit([&](auto method) { return ForMembers(paths, method, row.need); }, row.method);
    routes.Add(std::string(prefix).append(row.name), std::move(handler), row.texts);
  }
}

}  // namespace devserver::guild_routes
