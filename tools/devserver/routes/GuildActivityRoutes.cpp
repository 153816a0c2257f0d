/*
 * Runs three daily guild activities: a shared discount that grows as members join, the renting of
 * other members' minions, and missions whose experience opens reward tiers for the guild. Product
 * and mission rules are read from the table files once, at registration, and then shared unchanged
 * by the handlers; what members did is kept in SQLite rows marked with a day key, so a new day
 * starts from nothing without any reset. Each activity handler first looks up the caller's guild,
 * then makes its checks, and writes its row only after they pass. Rewards go out as currency
 * grants whose ids are in the reply. The red-dot route combines these activities with donations
 * and join requests.
 */
#include "devserver/routes/GuildActivityRoutes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/routes/GuildChatRoutes.h"
#include "devserver/routes/GuildRouteParts.h"
#include "devserver/routes/GuildRoutes.h"
#include "engine/util/Json.h"

namespace devserver {
namespace guild_activity_store {

using namespace guild_routes;

// Counts the lenders one renter has used in a day; nothing here limits how many members may rent
// from the same lender.
constexpr int64_t RENTAL_DAILY_LIMIT = 3;
// A list of 100 ids is accepted and one of 101 is refused. Each candidate is compared with the
// list one id at a time, so this also bounds that work.
constexpr size_t RENTAL_EXCLUDE_MAX = 100;

// One product of the discount rotation. After loading, the price is not negative and 0 <=
// minDiscountRate <= maxDiscountRate holds. rewardTypes[i] belongs to rewardCounts[i], but the two
// lists may differ in length. The touch reward is paid for taking part, the listed rewards for
// buying.
struct DiscountRow {
  int64_t index = 0;
  std::vector<std::string> rewardTypes;
  std::vector<int64_t> rewardCounts;
  int64_t touchRewardType = 0;
  int64_t touchRewardAmount = 0;
  int64_t targetGemPrice = 0;
  int64_t minDiscountRate = 0;
  int64_t maxDiscountRate = 0;
};

// Keeps the rows in file order, which decides the day each product is offered: ProductOf picks by
// position, not by index. Adding, removing or reordering rows therefore shifts the rotation.
std::shared_ptr<const std::vector<DiscountRow>> LoadDiscountRows(const std::filesystem::path& tables) {
  auto rows = std::make_shared<std::vector<DiscountRow>>();
  for (const Json& row : ReadTableDatas(tables / "ClanDiscountData.json")) {
    if (RowInt(row, "index") < 1) continue;
    DiscountRow r;
    r.index = RowInt(row, "index");
    // An entry of the wrong type becomes an empty name here, and a count of 0 below, instead of
    // being dropped. Dropping it would shift later entries and pair names with the wrong counts.
    if (row.contains("rewardTypes") && row["rewardTypes"].is_array())
      for (const Json& t : row["rewardTypes"]) r.rewardTypes.push_back(t.is_string() ? t.get<std::string>() : "");
    if (row.contains("rewardCounts") && row["rewardCounts"].is_array())
      for (const Json& c : row["rewardCounts"]) r.rewardCounts.push_back(c.is_number_integer() ? c.get<int64_t>() : 0);
    r.touchRewardType = RowInt(row, "touchRewardType");
    r.touchRewardAmount = RowInt(row, "touchRewardAmount");
    r.targetGemPrice = std::max<int64_t>(0, RowInt(row, "targetGemPrice"));
    r.minDiscountRate = std::max<int64_t>(0, RowInt(row, "minDiscountRate"));
    // Raising the maximum to the minimum keeps the span in Participate at 1 or more, so its
    // remainder never divides by zero. A row with minimum 5 and maximum 3 becomes 5 to 5.
    r.maxDiscountRate = std::max(r.minDiscountRate, RowInt(row, "maxDiscountRate"));
    rows->push_back(std::move(r));
  }
  return rows;
}

// The wallet codes of the reward names the table uses.
std::optional<int64_t> CurrencyCodeOf(const std::string& name) {
  // The match is exact, including case. For any other name there is no code, and Purchase leaves
  // that reward out.
  if (name == "Gold") return GOLD_CODE;
  if (name == "Gem") return GEM_CODE;
  if (name == "ClanCurrency") return CLAN_CURRENCY_CODE;
  return std::nullopt;
}

// The discount belongs to a guild and a day, while joining and buying are each allowed once per
// member and day. The price is worked out from the participants at the moment of buying, so buying
// later can be cheaper: at 500 gems, shares of 5 and 6 give 11 percent off, a price of 445.
class GuildActivityPaths {
 public:
  explicit GuildActivityPaths(std::shared_ptr<const std::vector<DiscountRow>> rows) : _rows(std::move(rows)) {}

  // Whether today's discount waits for the member to take part.
  bool IsOpenFor(Database& db, const std::string& gamerId, int64_t nowMs) const {
    // Guild membership is not checked here; the red-dot route calls this only for a caller who has
    // a guild.
    return ProductOf(nowMs) != nullptr && !Has(db, "guild_discount_participations", gamerId, DayKey(nowMs));
  }

  // Changes nothing. With a guild, the one way to be refused is an empty product table.
  RouteReply Today(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const DiscountRow* row = ProductOf(request.nowMs);
    if (row == nullptr) return Refuse(guild_refusal::DISCOUNT_NO_PRODUCT);
    return RouteReply::Ok(Summary(db, *row, me->guildIdx, request.gamerId, DayKey(request.nowMs)));
  }

  RouteReply Participate(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const DiscountRow* row = ProductOf(request.nowMs);
    if (row == nullptr) return Refuse(guild_refusal::DISCOUNT_NO_PRODUCT);
    const std::string day = DayKey(request.nowMs);
    if (Has(db, "guild_discount_participations", request.gamerId, day)) return Refuse(guild_refusal::DISCOUNT_PARTICIPATED);
    // Both ends of the range are possible shares, hence the + 1. The share follows from how many
    // have joined so far, not from chance: with 3 to 5 the span is 3, and the joiners add 3, 4, 5,
    // then 3 again. The count is taken before the caller's own row is inserted, so the first
    // joiner gets the minimum.
    const int64_t span = row->maxDiscountRate - row->minDiscountRate + 1;
    const int64_t added = row->minDiscountRate + static_cast<int64_t>(Participants(db, me->guildIdx, day).size()) % span;
    db.Prepare("INSERT INTO guild_discount_participations (gamer_id, day_key, guild_idx, discount_added, created_ms) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, request.gamerId)
        .Bind(2, day)
        .Bind(3, me->guildIdx)
        .Bind(4, added)
        .Bind(5, request.nowMs)
        .Run();
    Json grantIds = Json::array();
    AddGrant(grantIds, GrantCurrency(db, request.gamerId, row->touchRewardType, row->touchRewardAmount, request.nowMs));
    // The summary is read after the insert, so it already lists the caller and the price includes
    // the new share.
    return RouteReply::Ok(Json{{"touchRewardType", row->touchRewardType},
                               {"touchRewardAmount", row->touchRewardAmount},
                               {"summary", Summary(db, *row, me->guildIdx, request.gamerId, day)},
                               {"grantIds", std::move(grantIds)}});
  }

  // Taking part is not a condition for buying: a member who has not joined pays the price the
  // others brought about.
  RouteReply Purchase(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const DiscountRow* row = ProductOf(request.nowMs);
    if (row == nullptr) return Refuse(guild_refusal::DISCOUNT_NO_PRODUCT);
    const std::string day = DayKey(request.nowMs);
    if (Has(db, "guild_discount_purchases", request.gamerId, day)) return Refuse(guild_refusal::DISCOUNT_PURCHASED);
    // The price is computed from the participants again instead of being taken from the request,
    // and is held to the range of a 32-bit integer.
    const int64_t price = std::min<int64_t>(AppliedPrice(db, *row, me->guildIdx, day), INT32_MAX);
    // Charging comes before the purchase row, so a member without enough gems is refused with no
    // row written and can try again the same day. A full discount makes the price 0 and skips the
    // charge.
    if (price > 0 && !ChargeStoredCurrency(db, request.gamerId, GEM_CODE, price, request.nowMs))
      return Refuse(guild_refusal::NOT_ENOUGH_GEM);
    db.Prepare("INSERT INTO guild_discount_purchases (gamer_id, day_key, guild_idx, price, created_ms) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, request.gamerId)
        .Bind(2, day)
        .Bind(3, me->guildIdx)
        .Bind(4, price)
        .Bind(5, request.nowMs)
        .Run();
    Json types = Json::array(), counts = Json::array(), grantIds = Json::array();
    // Stops at the shorter list, so a name without a count, or a count without a name, is not
    // paid.
    for (size_t i = 0; i < std::min(row->rewardTypes.size(), row->rewardCounts.size()); ++i) {
      std::optional<int64_t> code = CurrencyCodeOf(row->rewardTypes[i]);
      // Skipped rewards are missing from the reply as well, so types and counts stay paired and
      // name just what was granted. Gold 100 followed by an unknown name with 5 answers Gold 100
      // alone.
      if (!code || row->rewardCounts[i] <= 0) continue;
      AddGrant(grantIds, GrantCurrency(db, request.gamerId, *code, row->rewardCounts[i], request.nowMs));
      types.push_back(row->rewardTypes[i]);
      counts.push_back(row->rewardCounts[i]);
    }
    return RouteReply::Ok(Json{{"applied_price", price},
                               {"rewardTypes", std::move(types)},
                               {"rewardCounts", std::move(counts)},
                               {"summary", Summary(db, *row, me->guildIdx, request.gamerId, day)},
                               {"grantIds", std::move(grantIds)}});
  }

 private:
  // Chooses by day number modulo the number of rows: with 7 rows, day 20000 gives position 1, the
  // second row. The same product is offered to all guilds. Null means the table is empty. The
  // pointer leads into _rows and stays valid as long as that list lives.
  const DiscountRow* ProductOf(int64_t nowMs) const {
    if (_rows->empty()) return nullptr;
    // A time before 1970 counts as day 0, which keeps the position from being negative.
    const int64_t dayNumber = std::max<int64_t>(0, nowMs / DAY_MS);
    return &(*_rows)[static_cast<size_t>(dayNumber % static_cast<int64_t>(_rows->size()))];
  }

  // A table name cannot be a bound parameter, so it is joined into the statement. Callers pass
  // fixed names; text from a request must not be passed here.
  static bool Has(Database& db, const char* table, const std::string& gamerId, const std::string& day) {
    auto statement = db.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE gamer_id = ?1 AND day_key = ?2");
    statement.Bind(1, gamerId).Bind(2, day);
    return statement.Step();
  }

  // Selects by the guild stored when the member joined the discount, not by present membership.
  // The LEFT JOIN keeps a participant who has no accounts row, with an empty name, so the share
  // still counts. Sorting by id after time gives equal times a fixed order.
  static Json Participants(Database& db, int64_t guildIdx, const std::string& day) {
    auto statement = db.Prepare(
        "SELECT p.gamer_id, COALESCE(a.nick_name, ''), p.discount_added FROM guild_discount_participations p "
        "LEFT JOIN accounts a ON a.gamer_id = p.gamer_id WHERE p.guild_idx = ?1 AND p.day_key = ?2 ORDER BY p.created_ms, p.gamer_id");
    statement.Bind(1, guildIdx).Bind(2, day);
    Json list = Json::array();
    while (statement.Step())
      list.push_back(Json{{"gamerId", statement.ColumnText(0)}, {"nick_name", statement.ColumnText(1)},
                          {"discount_added", statement.ColumnInt64(2)}});
    return list;
  }

  // The cap keeps the price from going below zero: shares adding up to 115 count as 100, and the
  // product is free.
  static int64_t TotalDiscount(const Json& participants) {
    int64_t total = 0;
    for (const Json& p : participants) total += p["discount_added"].get<int64_t>();
    return std::min<int64_t>(total, 100);
  }

  static int64_t AppliedPrice(Database& db, const DiscountRow& row, int64_t guildIdx, const std::string& day) {
    // Multiplies before dividing, since (100 - total) / 100 in integers would be 0 for any
    // discount. Fractions are cut off: 99 gems at 10 percent off is 8910 / 100, so 89. Summary
    // uses the same formula, and the two must change together or the price shown would differ from
    // the price charged.
    return row.targetGemPrice * (100 - TotalDiscount(Participants(db, guildIdx, day))) / 100;
  }

  static Json Summary(Database& db, const DiscountRow& row, int64_t guildIdx, const std::string& gamerId,
                      const std::string& day) {
    Json participants = Participants(db, guildIdx, day);
    // Taken before the list is moved into the reply below, after which participants must not be
    // read.
    const int64_t total = TotalDiscount(participants);
    return Json{{"product", Json{{"index", row.index}, {"targetGemPrice", row.targetGemPrice}}},
                {"total_discount", total},
                {"applied_price", row.targetGemPrice * (100 - total) / 100},
                {"participants", std::move(participants)},
                {"participated_today", Has(db, "guild_discount_participations", gamerId, day)},
                {"purchased_today", Has(db, "guild_discount_purchases", gamerId, day)},
                {"daily_key", day}};
  }

  // Not changed after loading, so the handlers can share it without copying.
  std::shared_ptr<const std::vector<DiscountRow>> _rows;
};

// ---- minion rental

// A stored loadout entry under the keys the client reads (the stored names, or the client's own).
Json LoadoutEntry(const Json& stored) {
  // Tries the stored name first, then the client's, and takes the first that holds an integer. A
  // level of 4 wins over an enhance_level of 9, but a level written as text is passed over and
  // gives 9. With neither, the value is 0.
  auto pick = [&stored](const char* mine, const char* client) -> int64_t {
    for (const char* key : {mine, client}) {
      auto it = stored.find(key);
      if (it != stored.end() && it->is_number_integer()) return it->get<int64_t>();
    }
    return 0;
  };
  return Json{{"minion_id", pick("minion_id", "minion_id")},
              {"enhance_level", pick("level", "enhance_level")},
              {"minion_rank", pick("rank", "minion_rank")},
              {"minion_rarity", pick("rarity", "minion_rarity")},
              {"minion_atk", pick("attack", "minion_atk")}};
}

// Unreadable text, or JSON that is not an array, gives an empty loadout instead of an error, so
// one bad record does not stop the candidate list. Entries that are not objects are dropped.
Json StoredLoadout(const std::string& text) {
  Json entries = Json::array();
  auto parsed = engine::json::Parse(text);
  if (!parsed || !parsed->is_array()) return entries;
  for (const Json& entry : *parsed)
    if (entry.is_object()) entries.push_back(LoadoutEntry(entry));
  return entries;
}

// Holds no rules or state, so its handlers are static. One row per rental in guild_rentals carries
// both daily rules: no lender twice, and no more lenders than the limit.
class GuildRentalPaths {
 public:
  static RouteReply ListCandidates(RequestContext& request) {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    std::vector<std::string> excluded;
    // The list is optional. A value that is not an array is refused, while elements that are not
    // text are ignored, though they count towards the maximum size.
    if (auto list = request.body.find("exclude_gamer_ids"); list != request.body.end()) {
      if (!list->is_array() || list->size() > RENTAL_EXCLUDE_MAX) return Refuse(guild_refusal::INVALID_REQUEST);
      for (const Json& id : *list)
        if (id.is_string()) excluded.push_back(id.get<std::string>());
    }
    const std::string day = DayKey(request.nowMs);
    const std::vector<std::string> blocked = RentedToday(db, request.gamerId, day);
    // The inner join leaves out members without a minion record, and has_minion = 1 those whose
    // record says they have none. The strongest minions come first, with the id deciding between
    // equals.
    auto statement = db.Prepare(
        "SELECT m.gamer_id, COALESCE(a.nick_name, ''), m.level, m.profile_border, m.profile_icon, m.rank, m.combat_power, "
        "i.minion_combat_power, i.minions_info FROM guild_members m JOIN guild_minion_info i ON i.gamer_id = m.gamer_id "
        "LEFT JOIN accounts a ON a.gamer_id = m.gamer_id "
        "WHERE m.guild_idx = ?1 AND m.gamer_id <> ?2 AND i.has_minion = 1 ORDER BY i.minion_combat_power DESC, m.gamer_id");
    statement.Bind(1, me->guildIdx).Bind(2, request.gamerId);
    Json candidates = Json::array();
    while (statement.Step()) {
      const std::string id = statement.ColumnText(0);
      if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
      // Lenders already used today are left out here and returned separately below, which is why
      // already_rented is false in each candidate. The list is still filled when the daily limit
      // is reached; Confirm is what refuses.
      if (std::find(blocked.begin(), blocked.end(), id) != blocked.end()) continue;
      candidates.push_back(Json{{"gamerId", id},
                                {"nick_name", statement.ColumnText(1)},
                                {"level", statement.ColumnInt64(2)},
                                {"profile_border", statement.ColumnInt64(3)},
                                {"profile_icon", statement.ColumnInt64(4)},
                                {"rank", statement.ColumnText(5)},
                                {"combat_power", statement.ColumnInt64(6)},
                                {"minion_combat_power", statement.ColumnInt64(7)},
                                {"already_rented", false},
                                {"minions_info", StoredLoadout(statement.ColumnText(8))}});
    }
    Json blockedIds = Json::array();
    for (const std::string& id : blocked) blockedIds.push_back(id);
    return RouteReply::Ok(Json{{"candidates", std::move(candidates)},
                               {"daily_key", day},
                               {"rental_count", static_cast<int64_t>(blocked.size())},
                               {"rental_limit", RENTAL_DAILY_LIMIT},
                               {"blocked_lender_gamer_ids", std::move(blockedIds)}});
  }

  // Repeats the checks behind the candidate list, because the lender's id comes from the client
  // and things may have changed since the list was fetched.
  static RouteReply Confirm(RequestContext& request) {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const std::string lender = request.Text("lender_gamer_id");
    if (lender.empty() || lender == request.gamerId) return Refuse(guild_refusal::INVALID_REQUEST);
    std::optional<GuildMembership> theirs = FindGuildMembership(db, lender);
    auto loadout = db.Prepare("SELECT minions_info FROM guild_minion_info WHERE gamer_id = ?1 AND has_minion = 1");
    loadout.Bind(1, lender);
    // The order inside the condition matters: theirs is tested before it is read, and the loadout
    // query runs only for a member of the same guild. Passing this line also means Step found a
    // row, which ColumnText below needs.
    if (!theirs || theirs->guildIdx != me->guildIdx || !loadout.Step()) return Refuse(guild_refusal::RENTAL_NOT_A_LENDER);
    const std::string minions = loadout.ColumnText(0);
    const std::string day = DayKey(request.nowMs);
    const std::vector<std::string> rented = RentedToday(db, request.gamerId, day);
    // Tested before the limit, so the answer names the closer reason: after three rentals, asking
    // for one of those lenders again gives RENTAL_LENDER_RENTED, and a fourth lender gives
    // RENTAL_LIMIT.
    if (std::find(rented.begin(), rented.end(), lender) != rented.end()) return Refuse(guild_refusal::RENTAL_LENDER_RENTED);
    if (static_cast<int64_t>(rented.size()) >= RENTAL_DAILY_LIMIT) return Refuse(guild_refusal::RENTAL_LIMIT);
    db.Prepare("INSERT INTO guild_rentals (renter_gamer_id, lender_gamer_id, day_key, guild_idx, created_ms) "
               "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, request.gamerId)
        .Bind(2, lender)
        .Bind(3, day)
        .Bind(4, me->guildIdx)
        .Bind(5, request.nowMs)
        .Run();
    return RouteReply::Ok(Json{{"leveledUp", false}, {"lender_minions_info", StoredLoadout(minions)}});
  }

 private:
  // Confirm refuses a repeated lender, so the ids it records are distinct and the size of the list
  // serves as the number of rentals made today.
  static std::vector<std::string> RentedToday(Database& db, const std::string& renter, const std::string& day) {
    auto statement = db.Prepare(
        "SELECT lender_gamer_id FROM guild_rentals WHERE renter_gamer_id = ?1 AND day_key = ?2 ORDER BY created_ms, lender_gamer_id");
    statement.Bind(1, renter).Bind(2, day);
    std::vector<std::string> ids;
    while (statement.Step()) ids.push_back(statement.ColumnText(0));
    return ids;
  }
};

// ---- missions

struct Mission {
  int64_t id = 0;
  // Decides where progress comes from: the three CLAN_ values below are counted from the server's
  // own tables, others from the client's reports.
  int64_t condition = 0;
  // At least 1 after loading, so a mission with no progress is not complete.
  int64_t target = 0;
  int64_t rewardType = 0, rewardAmount = 0, rewardType2 = 0, rewardAmount2 = 0;
  // Goes to the guild's total for the day when the mission is claimed, not when its target is
  // reached.
  int64_t exp = 0;
};
// A stage on the guild's experience of the day. required is compared with the sum the whole guild
// has earned, but the rewards are claimed by each member separately.
struct MissionTier {
  int64_t index = 0;
  int64_t required = 0;
  int64_t rewardType = 0, rewardAmount = 0, rewardType2 = 0, rewardAmount2 = 0;
};
struct MissionRules {
  std::vector<Mission> missions;
  std::vector<MissionTier> tiers;
};

std::shared_ptr<const MissionRules> LoadMissionRules(const std::filesystem::path& tables) {
  auto rules = std::make_shared<MissionRules>();
  for (const Json& row : ReadTableDatas(tables / "ClanQuestData.json")) {
    // A row without isActive counts as inactive. An inactive mission is not loaded at all, so it
    // can be neither listed, advanced nor claimed.
    if (RowInt(row, "questID") < 1 || !row.value("isActive", false)) continue;
    // The values are matched to the fields of Mission by position, and nearly all are plain
    // integers. Changing the order of the fields without changing this list would still compile
    // and mix up the rewards.
    rules->missions.push_back({RowInt(row, "questID"), RowInt(row, "questCondition"), std::max<int64_t>(1, RowInt(row, "targetValue")),
                               RowInt(row, "rewardType"), RowInt(row, "rewardAmount"), RowInt(row, "rewardType2"),
                               RowInt(row, "rewardAmount2"), std::max<int64_t>(0, RowInt(row, "contributionExp"))});
  }
  for (const Json& row : ReadTableDatas(tables / "ClanQuestProgressData.json")) {
    if (RowInt(row, "index") < 1) continue;
    rules->tiers.push_back({RowInt(row, "index"), RowInt(row, "requiredTickets"), RowInt(row, "rewardType"),
                            RowInt(row, "rewardAmount"), RowInt(row, "rewardType2"), RowInt(row, "rewardAmount2")});
  }
  return rules;
}

// These three conditions are told apart in three places: Increment refuses them, Progress sends
// them to CountedByServer, and CountedByServer picks the query. Another server-counted condition
// must be added to all three, or clients could report it or it would stay at 0.
constexpr int64_t CLAN_CHAT = 9001;
constexpr int64_t CLAN_CONTRIBUTION = 9002;
constexpr int64_t CLAN_SHOP_PURCHASE = 9003;

// Progress belongs to a member and a day, experience to a guild and a day. Increment stores
// reported progress; ClaimMission pays the member and records the mission's exp; GuildExp sums
// those records; ClaimProgress pays tiers from that sum. No running total is stored, so there is
// none to keep in step with the claims.
class GuildMissionPaths {
 public:
  explicit GuildMissionPaths(std::shared_ptr<const MissionRules> rules) : _rules(std::move(rules)) {}

  // Whether a completed mission, and a tier the guild's experience reached, wait for their claim.
  std::pair<bool, bool> ClaimsWaiting(Database& db, const GuildMembership& me, const std::string& gamerId,
                                      int64_t nowMs) const {
    // Built from the full status, so the red dot and the status screen follow the same rules.
    const Json status = StatusJson(db, me, gamerId, nowMs);
    bool mission = false;
    bool tier = false;
    // A finished mission needs both tests, since it stays completed after its claim; claimable
    // below already leaves out claimed tiers.
    for (const Json& quest : status["quests"]) mission = mission || (quest["completed"].get<bool>() && !quest["claimed"].get<bool>());
    for (const Json& stage : status["progress_stages"]) tier = tier || stage["claimable"].get<bool>();
    return {mission, tier};
  }

  RouteReply Status(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    return RouteReply::Ok(StatusJson(db, *me, request.gamerId, request.nowMs));
  }

  // Counts a condition the client reports; the guild's own conditions are the server's to count.
  RouteReply Increment(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const std::optional<int64_t> condition = request.Integer("questCondition");
    const std::optional<int64_t> amount = request.Integer("amount");
    if (!condition || !amount || *amount < 1 || *condition == CLAN_CHAT || *condition == CLAN_CONTRIBUTION ||
        *condition == CLAN_SHOP_PURCHASE)
      return Refuse(guild_refusal::INVALID_REQUEST);
    const std::string day = DayKey(request.nowMs);
    Json updated = Json::array();
    // Several missions may share a condition, and one report advances them all: an amount of 5
    // moves a target of 3 to 3 and a target of 10 to 5. A condition without missions is answered
    // with an empty list, not refused.
    for (const Mission& m : _rules->missions) {
      if (m.condition != *condition) continue;
      const int64_t before = Stored(db, request.gamerId, day, m.id);
      // The amount is cut to the target before adding, so a huge reported number cannot overflow
      // the sum. With target 10, 7 done and an amount of 1000, this is min(10, 7 + 10) = 10.
      const int64_t after = std::min(m.target, before + std::min<int64_t>(*amount, m.target));
      if (after != before) {
        db.Prepare("INSERT INTO guild_quest_progress (gamer_id, day_key, quest_id, progress) VALUES (?1, ?2, ?3, ?4) "
                   "ON CONFLICT (gamer_id, day_key, quest_id) DO UPDATE SET progress = ?4")
            .Bind(1, request.gamerId)
            .Bind(2, day)
            .Bind(3, m.id)
            .Bind(4, after)
            .Run();
      }
      // A mission that was already full is reported too, although nothing was written for it.
      updated.push_back(Json{{"questID", m.id}, {"progress", after}, {"completed", after >= m.target}});
    }
    return RouteReply::Ok(Json{{"updated", std::move(updated)}, {"daily_key", day}});
  }

  RouteReply ClaimMission(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const std::optional<int64_t> id = request.Integer("questID");
    // A missing or non-integer questID matches no mission and is refused like an unknown one.
    auto mission = std::find_if(_rules->missions.begin(), _rules->missions.end(),
                                [&id](const Mission& m) { return id && m.id == *id; });
    if (mission == _rules->missions.end()) return Refuse(guild_refusal::INVALID_REQUEST);
    const std::string day = DayKey(request.nowMs);
    if (Progress(db, *me, request.gamerId, request.nowMs, *mission) < mission->target) return Refuse(guild_refusal::QUEST_NOT_DONE);
    // The claim is looked up by member and day, without the guild, so moving to another guild does
    // not allow a second claim on the same day.
    if (Claimed(db, "guild_quest_claims", "quest_id", request.gamerId, day, mission->id)) return Refuse(guild_refusal::QUEST_CLAIMED);
    // The row is both the mark that the mission is claimed and the guild's experience for it.
    // Storing exp here keeps past claims at the value they were made with, even if the table
    // changes later.
    db.Prepare("INSERT INTO guild_quest_claims (gamer_id, day_key, quest_id, guild_idx, exp) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, request.gamerId)
        .Bind(2, day)
        .Bind(3, mission->id)
        .Bind(4, me->guildIdx)
        .Bind(5, mission->exp)
        .Run();
    Json grantIds = Json::array();
    AddGrant(grantIds, GrantCurrency(db, request.gamerId, mission->rewardType, mission->rewardAmount, request.nowMs));
    AddGrant(grantIds, GrantCurrency(db, request.gamerId, mission->rewardType2, mission->rewardAmount2, request.nowMs));
    // The experience is summed after the insert, so the reply includes what this claim added.
    return RouteReply::Ok(
        Json{{"progressExp", GuildExp(db, me->guildIdx, day)}, {"leveledUp", false}, {"grantIds", std::move(grantIds)}});
  }

  RouteReply ClaimProgress(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const std::optional<int64_t> index = request.Integer("index");
    auto tier = std::find_if(_rules->tiers.begin(), _rules->tiers.end(),
                             [&index](const MissionTier& t) { return index && t.index == *index; });
    if (tier == _rules->tiers.end()) return Refuse(guild_refusal::INVALID_REQUEST);
    const std::string day = DayKey(request.nowMs);
    // Claiming a tier adds no experience, so the value read here is still right for the reply.
    // With 60 earned and 50 required, each member can claim the tier once that day.
    const int64_t exp = GuildExp(db, me->guildIdx, day);
    if (exp < tier->required) return Refuse(guild_refusal::QUEST_TIER_NOT_REACHED);
    if (Claimed(db, "guild_quest_tier_claims", "tier_index", request.gamerId, day, tier->index))
      return Refuse(guild_refusal::QUEST_CLAIMED);
    db.Prepare("INSERT INTO guild_quest_tier_claims (gamer_id, day_key, tier_index) VALUES (?1, ?2, ?3)")
        .Bind(1, request.gamerId)
        .Bind(2, day)
        .Bind(3, tier->index)
        .Run();
    Json grantIds = Json::array();
    AddGrant(grantIds, GrantCurrency(db, request.gamerId, tier->rewardType, tier->rewardAmount, request.nowMs));
    AddGrant(grantIds, GrantCurrency(db, request.gamerId, tier->rewardType2, tier->rewardAmount2, request.nowMs));
    return RouteReply::Ok(Json{{"progressExp", exp}, {"leveledUp", false}, {"grantIds", std::move(grantIds)}});
  }

 private:
  // No row means nothing was reported today, which counts as 0. The row first appears when
  // Increment raises the progress.
  static int64_t Stored(Database& db, const std::string& gamerId, const std::string& day, int64_t questId) {
    auto statement = db.Prepare("SELECT progress FROM guild_quest_progress WHERE gamer_id = ?1 AND day_key = ?2 AND quest_id = ?3");
    statement.Bind(1, gamerId).Bind(2, day).Bind(3, questId);
    return statement.Step() ? statement.ColumnInt64(0) : 0;
  }

  // Serves both claim tables, which name their key column differently. Table and column are joined
  // into the statement, so callers must pass fixed names, not text from a request.
  static bool Claimed(Database& db, const char* table, const char* column, const std::string& gamerId,
                      const std::string& day, int64_t key) {
    auto statement = db.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE gamer_id = ?1 AND day_key = ?2 AND " +
                                column + " = ?3");
    statement.Bind(1, gamerId).Bind(2, day).Bind(3, key);
    return statement.Step();
  }

  // SUM over no rows is NULL in SQL; COALESCE turns that into 0 for a guild without claims today.
  // The sum goes by the guild stored with each claim.
  static int64_t GuildExp(Database& db, int64_t guildIdx, const std::string& day) {
    auto statement = db.Prepare("SELECT COALESCE(SUM(exp), 0) FROM guild_quest_claims WHERE guild_idx = ?1 AND day_key = ?2");
    statement.Bind(1, guildIdx).Bind(2, day);
    return statement.Step() ? statement.ColumnInt64(0) : 0;
  }

  // The guild's own conditions from what the peer saw today: chat lines written, donations made
  // and guild shop purchases.
  static int64_t CountedByServer(Database& db, const GuildMembership& me, const std::string& gamerId, int64_t nowMs,
                                 int64_t condition) {
    // Integer division drops the part of the day already passed: 2 * DAY_MS + 5 becomes 2 *
    // DAY_MS. The queries include this start and exclude the next, so a row at midnight counts for
    // one day only.
    const int64_t dayStart = nowMs / DAY_MS * DAY_MS;
    // The queries use the same four parameters in the same order, because one Bind chain below
    // serves them all. They also filter by the present guild, so what a member did in another
    // guild earlier today does not count.
    const char* sql = condition == CLAN_CHAT
                          ? "SELECT COUNT(*) FROM guild_chat WHERE guild_idx = ?1 AND sender_gamer_id = ?2 AND type = 'MEMBER' "
                            "AND created_ms >= ?3 AND created_ms < ?4"
                      : condition == CLAN_CONTRIBUTION
                          ? "SELECT COUNT(*) FROM guild_donations WHERE guild_idx = ?1 AND gamer_id = ?2 AND created_ms >= ?3 "
                            "AND created_ms < ?4"
                      : condition == CLAN_SHOP_PURCHASE
                          ? "SELECT COUNT(*) FROM guild_shop_purchase_log WHERE guild_idx = ?1 AND gamer_id = ?2 "
                            "AND created_ms >= ?3 AND created_ms < ?4"
                          : nullptr;
    if (sql == nullptr) return 0;
    auto statement = db.Prepare(sql);
    statement.Bind(1, me.guildIdx).Bind(2, gamerId).Bind(3, dayStart).Bind(4, dayStart + DAY_MS);
    return statement.Step() ? statement.ColumnInt64(0) : 0;
  }

  // The one place that joins both sources, used by the status and by ClaimMission, so what is
  // shown as completed can be claimed. The cap matters for server counts, which run on past the
  // target: 14 chat lines against a target of 5 give 5.
  static int64_t Progress(Database& db, const GuildMembership& me, const std::string& gamerId, int64_t nowMs, const Mission& m) {
    const int64_t counted = m.condition == CLAN_CHAT || m.condition == CLAN_CONTRIBUTION || m.condition == CLAN_SHOP_PURCHASE
                                ? CountedByServer(db, me, gamerId, nowMs, m.condition)
                                : Stored(db, gamerId, DayKey(nowMs), m.id);
    return std::min(m.target, counted);
  }

  Json StatusJson(Database& db, const GuildMembership& me, const std::string& gamerId, int64_t nowMs) const {
    const std::string day = DayKey(nowMs);
    Json quests = Json::array();
    for (const Mission& m : _rules->missions) {
      const int64_t progress = Progress(db, me, gamerId, nowMs, m);
      quests.push_back(Json{{"questID", m.id},
                            {"progress", progress},
                            {"completed", progress >= m.target},
                            {"claimed", Claimed(db, "guild_quest_claims", "quest_id", gamerId, day, m.id)}});
    }
    const int64_t exp = GuildExp(db, me.guildIdx, day);
    Json stages = Json::array();
    for (const MissionTier& t : _rules->tiers) {
      const bool claimed = Claimed(db, "guild_quest_tier_claims", "tier_index", gamerId, day, t.index);
      // With 40 experience, an unclaimed tier requiring 20 is claimable and one requiring 60 is
      // not. Once claimed, a tier stops being claimable even though the experience is still there.
      stages.push_back(Json{{"index", t.index}, {"claimed", claimed}, {"claimable", !claimed && exp >= t.required}});
    }
    return Json{{"daily_key", day}, {"progress_exp", exp}, {"quests", std::move(quests)}, {"progress_stages", std::move(stages)}};
  }

  std::shared_ptr<const MissionRules> _rules;
};

}  // namespace guild_activity_store

// The table files are read here and not again, so a changed file takes effect only when the routes
// are registered anew.
void RegisterGuildActivityRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder) {
  using guild_activity_store::GuildActivityPaths;
  auto paths = std::make_shared<GuildActivityPaths>(guild_activity_store::LoadDiscountRows(tablesFolder));
  // The shared pointer is captured by value and handed to Bound, because the handlers are called
  // long after this function has returned.
  auto bind = [paths](auto method) { return guild_routes::Bound(paths, method); };
  routes.Add("/guild/discount/today", bind(&GuildActivityPaths::Today));
  routes.Add("/guild/discount/participate", bind(&GuildActivityPaths::Participate));
  routes.Add("/guild/discount/purchase", bind(&GuildActivityPaths::Purchase));
  using guild_activity_store::GuildMissionPaths;
  auto missions = std::make_shared<GuildMissionPaths>(guild_activity_store::LoadMissionRules(tablesFolder));
  auto mission = [missions](auto method) { return guild_routes::Bound(missions, method); };
  routes.Add("/guild/quest/status", mission(&GuildMissionPaths::Status));
  routes.Add("/guild/quest/incrementProgress", mission(&GuildMissionPaths::Increment));
  routes.Add("/guild/quest/claimMission", mission(&GuildMissionPaths::ClaimMission));
  routes.Add("/guild/quest/claimProgress", mission(&GuildMissionPaths::ClaimProgress));
  // The guild summary: each flag is the caller's own day (a donation not made yet, today's
  // discount not joined, a mission or tier waiting), the join requests an officer has to answer;
  // "red_dot" when any of them is on. All off outside a guild.
  routes.Add("/guild/getMainRedDot", [paths, missions](RequestContext& request) {
    Database& db = *request.db;
    const std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    Json flags{{"has_guild", me.has_value()}, {"join_request", false}, {"donation", false},
               {"discount", false}, {"quest_mission", false}, {"quest_progress", false}};
    if (me) {
      const auto [mission, tier] = missions->ClaimsWaiting(db, *me, request.gamerId, request.nowMs);
      flags["join_request"] = HasPendingJoinRequestsFor(db, *me);
      // On until the first donation of the day; further donations do not change it.
      flags["donation"] = GuildDonationsOfDay(db, request.gamerId, request.nowMs) < 1;
      flags["discount"] = paths->IsOpenFor(db, request.gamerId, request.nowMs);
      flags["quest_mission"] = mission;
      flags["quest_progress"] = tier;
    }
    bool any = false;
    // has_guild is left out on purpose of the test: being in a guild must not light the dot by
    // itself. It is still copied into the reply below with the other flags.
    for (const char* key : {"join_request", "donation", "discount", "quest_mission", "quest_progress"})
      any = any || flags[key].get<bool>();
    Json reply{{"red_dot", any}};
    for (auto it = flags.begin(); it != flags.end(); ++it) reply[it.key()] = it.value();
    return RouteReply::Ok(std::move(reply));
  });
  // Static functions need no shared object, so they are registered directly instead of through
  // Bound.
  routes.Add("/guild/rental/listCandidates", &guild_activity_store::GuildRentalPaths::ListCandidates);
  routes.Add("/guild/rental/confirm", &guild_activity_store::GuildRentalPaths::Confirm);
}

}  // namespace devserver
