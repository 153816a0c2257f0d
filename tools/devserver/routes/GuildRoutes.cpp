/*
 * Serves the guild paths of the development peer out of SQLite: founding, joining, leaving,
 * management, ranking and the guild shop, plus the seeding of guilds from a fixture. Registration
 * reads the rules once, builds one GuildPaths object around them and binds its methods to paths;
 * paths for members pass a gate that looks up membership and rank first. Handlers check their
 * refusals before the first write, and a gem or shop charge is the last check that can refuse, so
 * a refused call costs nothing. Guild state lives in the database, and the object holds just the
 * immutable rules. Functions outside the inner namespace lend the same lookups, charge and history
 * to other code.
 */
#include "devserver/routes/GuildRoutes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/RecordRules.h"
#include "devserver/routes/GuildChatRoutes.h"
#include "devserver/routes/GuildRouteParts.h"
#include "devserver/routes/GuildRaidRoutes.h"
#include "devserver/routes/PurchaseRoutes.h"
#include "engine/util/Json.h"

namespace devserver {
// Named, so that the route files built together with this one keep their own helper names.
namespace guild_store {

using namespace guild_routes;

// The most line feeds a notice, an introduction or a join message holds: the guild hall shows them.
constexpr size_t GUILD_TEXT_MAX_LINE_BREAKS = 8;

// The guild constants and shop rows the peer uses, read once from the shipped tables.
struct GuildRules {
  // These values stand when the constants table yields no usable first row, or when a field in it
  // is absent, not an integer or negative.
  int64_t createGemCost = 200;
  int64_t nameChangeGemCost = 200;
  int64_t iconChangeGemCost = 100;
  int64_t defaultMaxMembers = 10;
  size_t nameMinLen = 2;
  size_t nameMaxLen = 8;
  size_t noticeMaxBytes = 400;
  size_t introMaxBytes = 400;
  size_t listPageSize = 10;
  // Kept as raw table rows: Catalog and Buy read the fields they need from each row, with 0 for an
  // absent one.
  Json shopRows = Json::array();
};

// Starts from the defaults and overwrites them field by field, so a partly filled table still
// gives complete rules. The result is handed out as pointer to const, because the routes and the
// text rules checked before them share the same object.
std::shared_ptr<const GuildRules> LoadRules(const std::filesystem::path& tablesFolder) {
  auto rules = std::make_shared<GuildRules>();
  const std::vector<Json> consts = ReadTableDatas(tablesFolder / "ClanConstData.json");
  // Only the first row of the constants table counts; further rows are ignored.
  if (!consts.empty() && consts[0].is_object()) {
    const Json& c = consts[0];
    // Zero is accepted and makes the action free, since Charge passes a cost of 0. A negative
    // number falls back: -1 for CREATE_GEM_COST leaves 200. That also keeps the size_t casts below
    // from turning a negative into a huge limit.
    auto num = [&c](const char* key, int64_t fallback) {
      return c.contains(key) && c[key].is_number_integer() && c[key].get<int64_t>() >= 0 ? c[key].get<int64_t>() : fallback;
    };
    rules->createGemCost = num("CREATE_GEM_COST", rules->createGemCost);
    rules->nameChangeGemCost = num("NAME_CHANGE_GEM_COST", rules->nameChangeGemCost);
    rules->iconChangeGemCost = num("ICON_CHANGE_GEM_COST", rules->iconChangeGemCost);
    // At least 1, because the founder takes a place too: a table value of 0 becomes 1.
    rules->defaultMaxMembers = std::max<int64_t>(1, num("DEFAULT_MAX_MEMBER_COUNT", rules->defaultMaxMembers));
    rules->nameMinLen = static_cast<size_t>(num("GUILD_NAME_MIN_LEN", 2));
    rules->nameMaxLen = static_cast<size_t>(num("GUILD_NAME_MAX_LEN", 8));
    rules->noticeMaxBytes = static_cast<size_t>(num("NOTICE_MAX_BYTE", 400));
    rules->introMaxBytes = static_cast<size_t>(num("INTRO_MAX_BYTE", 400));
    // Bound as the LIMIT of ListServerGuilds, where 0 would list no guild at all; hence the floor
    // of 1.
    rules->listPageSize = static_cast<size_t>(std::max<int64_t>(1, num("SERVER_LIST_PAGE_SIZE", 10)));
  }
  // Rows without an integer itemID are dropped here, so the shop can look items up by that field
  // without checking its type again.
  for (const Json& row : ReadTableDatas(tablesFolder / "ClanShopData.json"))
    if (row.contains("itemID") && row["itemID"].is_number_integer()) rules->shopRows.push_back(row);
  return rules;
}

// Lengths are in bytes, which equal characters here because only ASCII letters and digits pass.
// With the default limits "Ab" and "Guild123" are valid, while "A", "Guild1234" and "My Guild" are
// not.
bool IsValidName(const std::string& name, const GuildRules& rules) {
  if (name.size() < rules.nameMinLen || name.size() > rules.nameMaxLen) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  });
}

// Used on fixture members, whose rank is free text until then. Requests cannot name LEADER this
// way: SetRank has its own narrower list.
bool IsMemberRank(const std::string& rank) { return rank == "LEADER" || rank == "SUB_LEADER" || rank == "MEMBER"; }
bool IsJoinType(const std::string& type) { return type == "FREE" || type == "APPROVAL"; }

// Reads an absent or non-integer field as 0, so each caller must be content with 0 or reject it.
// For a guild_idx it matches no guild: a founded guild gets its number from the store and a
// fixture's starts at 1.
int64_t Int(const RequestContext& request, std::string_view key) { return request.Integer(key).value_or(0); }

// ---- the store

using Membership = GuildMembership;

// Answers from a single row, as an account belongs to one guild at a time. The handlers that add a
// member keep that rule by calling this before AddMember, which does not check it itself.
std::optional<Membership> MembershipOf(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT guild_idx, rank FROM guild_members WHERE gamer_id = ?1");
  statement.Bind(1, gamerId);
  if (!statement.Step()) return std::nullopt;
  return Membership{statement.ColumnInt64(0), statement.ColumnText(1)};
}

bool GuildExists(Database& db, int64_t guildIdx) {
  auto statement = db.Prepare("SELECT 1 FROM guilds WHERE guild_idx = ?1");
  statement.Bind(1, guildIdx);
  return statement.Step();
}

// Counts the membership rows directly instead of keeping a counter on the guild, so joins, kicks
// and leaves have nothing else to update.
int64_t MemberCount(Database& db, int64_t guildIdx) {
  auto statement = db.Prepare("SELECT COUNT(*) FROM guild_members WHERE guild_idx = ?1");
  statement.Bind(1, guildIdx);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// Gives 0 for a guild that does not exist. The capacity tests compare with >=, so such a guild
// counts as full rather than as having room.
int64_t MaxMembers(Database& db, int64_t guildIdx) {
  auto statement = db.Prepare("SELECT max_member_count FROM guilds WHERE guild_idx = ?1");
  statement.Bind(1, guildIdx);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// Reads one text value of a guild. `sql` must take the guild as ?1 and select the wanted column
// first; a missing guild gives an empty string, which is no valid join type.
std::string Column(Database& db, int64_t guildIdx, const char* sql) {
  auto statement = db.Prepare(sql);
  statement.Bind(1, guildIdx);
  return statement.Step() ? statement.ColumnText(0) : std::string();
}

// Appends one event. `target` is empty when the event has a single party, as in JOIN or LEAVE, and
// GetHistory then shows an empty nickname for it.
void AddHistory(Database& db, int64_t guildIdx, const char* type, const std::string& actor, const std::string& target,
                int64_t nowMs) {
  db.Prepare("INSERT INTO guild_history (guild_idx, type, actor_gamer_id, target_gamer_id, occurred_ms) "
             "VALUES (?1, ?2, ?3, ?4, ?5)")
      .Bind(1, guildIdx)
      .Bind(2, type)
      .Bind(3, actor)
      .Bind(4, target)
      .Bind(5, nowMs)
      .Run();
}

// A guilds row to write: `guildIdx` 0 lets the store number a founded guild; a fixture's guild
// keeps its own.
struct NewGuild {
  int64_t guildIdx = 0;
  std::string name, notice, joinType, leader;
  std::string country = "";  // a fixture's guild names none
  // `maxMembers` has to be set by whoever fills this: left at 0, the guild would be full for each
  // later join.
  int64_t icon = 0, level = 1, maxMembers = 0, createdMs = 0;
};

// NULLIF turns a guildIdx of 0 into NULL, which is what makes the database choose the number. Name
// uniqueness is not tested here, so Create checks it first.
void InsertGuild(Database& db, const NewGuild& guild) {
  db.Prepare("INSERT INTO guilds (guild_idx, guild_name, notice, icon, join_type, leader_gamer_id, level, max_member_count, "
             "country_code, created_ms) VALUES (NULLIF(?1, 0), ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)")
      .Bind(1, guild.guildIdx)
      .Bind(2, guild.name)
      .Bind(3, guild.notice)
      .Bind(4, guild.icon)
      .Bind(5, guild.joinType)
      .Bind(6, guild.leader)
      .Bind(7, guild.level)
      .Bind(8, guild.maxMembers)
      .Bind(9, guild.country)
      .Bind(10, guild.createdMs)
      .Run();
}

// Writes the membership and then drops the account's join requests to all guilds, not just this
// one. Accept relies on that to remove the request it has just answered. Callers must have checked
// capacity and that the account has no guild.
void AddMember(Database& db, int64_t guildIdx, const std::string& gamerId, const char* rank, int64_t level,
               int64_t border, int64_t icon, int64_t combatPower, int64_t nowMs) {
  // ?8 is bound once and used twice, so a new member's join time and last activity start out
  // equal.
  db.Prepare("INSERT INTO guild_members (gamer_id, guild_idx, rank, level, profile_border, profile_icon, combat_power, "
             "joined_ms, last_active_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8)")
      .Bind(1, gamerId)
      .Bind(2, guildIdx)
      .Bind(3, rank)
      .Bind(4, level)
      .Bind(5, border)
      .Bind(6, icon)
      .Bind(7, combatPower)
      .Bind(8, nowMs)
      .Run();
  // A member has no open requests anywhere.
  db.Prepare("DELETE FROM guild_join_requests WHERE gamer_id = ?1").Bind(1, gamerId).Run();
}

// Returns the members in joining order and sets `combatPowerTotal` from the same pass, starting at
// 0 whatever the caller had in it. The gamer id breaks ties in the order, so equal join times
// still list the same way on each call.
Json MembersJson(Database& db, int64_t guildIdx, int64_t& combatPowerTotal) {
  Json members = Json::array();
  combatPowerTotal = 0;
  // The inner join on accounts supplies the nickname. A member without an accounts row therefore
  // appears in neither the list nor the combat power total, though MemberCount still counts it.
  auto statement = db.Prepare(
      "SELECT m.gamer_id, a.nick_name, m.level, m.profile_border, m.profile_icon, m.rank, m.last_active_ms, "
      "m.total_contribution, m.combat_power FROM guild_members m JOIN accounts a ON a.gamer_id = m.gamer_id "
      "WHERE m.guild_idx = ?1 ORDER BY m.joined_ms, m.gamer_id");
  statement.Bind(1, guildIdx);
  while (statement.Step()) {
    Json member = Json::object();
    member["gamerId"] = statement.ColumnText(0);
    member["nick_name"] = statement.ColumnText(1);
    member["level"] = statement.ColumnInt64(2);
    member["profile_border"] = statement.ColumnInt64(3);
    member["profile_icon"] = statement.ColumnInt64(4);
    member["rank"] = statement.ColumnText(5);
    member["last_active_at"] = FormatIsoUtc(statement.ColumnInt64(6));
    member["total_contribution"] = statement.ColumnInt64(7);
    member["combat_power"] = statement.ColumnInt64(8);
    // Saturating, so that very large powers stop at the limit of the type instead of wrapping to a
    // negative total.
    combatPowerTotal = SaturatingAdd(combatPowerTotal, statement.ColumnInt64(8));
    members.push_back(std::move(member));
  }
  return members;
}

// Looks for a request to this one guild. An account may have requests open at several guilds at
// once.
bool HasPendingRequest(Database& db, const std::string& gamerId, int64_t guildIdx) {
  auto statement = db.Prepare("SELECT 1 FROM guild_join_requests WHERE gamer_id = ?1 AND guild_idx = ?2");
  statement.Bind(1, gamerId).Bind(2, guildIdx);
  return statement.Step();
}

// The guild document as the client reads it; null for a guild that is gone.
Json GuildDoc(Database& db, int64_t guildIdx, const std::string& caller) {
  // `caller` affects one field alone, has_pending_join_request; the rest of the document is the
  // same for whoever asks.
  auto statement = db.Prepare(
      "SELECT guild_name, notice, intro, icon, join_type, leader_gamer_id, level, total_contribution, currency, "
      "max_member_count, country_code, created_ms FROM guilds WHERE guild_idx = ?1");
  statement.Bind(1, guildIdx);
  // A null document rather than an exception lets callers put the result straight into an answer
  // as "guild": null.
  if (!statement.Step()) return nullptr;
  Json doc = Json::object();
  doc["_id"] = "guild-" + std::to_string(guildIdx);
  doc["guild_idx"] = guildIdx;
  doc["guild_name"] = statement.ColumnText(0);
  doc["guild_notice"] = statement.ColumnText(1);
  doc["guild_intro"] = statement.ColumnText(2);
  doc["guild_icon"] = statement.ColumnInt64(3);
  doc["join_type"] = statement.ColumnText(4);
  doc["leader_gamer_id"] = statement.ColumnText(5);
  doc["guild_level"] = statement.ColumnInt64(6);
  doc["guild_total_contribution"] = statement.ColumnInt64(7);
  doc["guild_currency"] = statement.ColumnInt64(8);
  doc["max_member_count"] = statement.ColumnInt64(9);
  doc["countryCode"] = statement.ColumnText(10);
  doc["disbanded"] = false;
  const int64_t createdMs = statement.ColumnInt64(11);
  int64_t combatPower = 0;
  // Has to run before daily_combat_power_total is written, since the total is an output of this
  // call.
  Json members = MembersJson(db, guildIdx, combatPower);
  doc["daily_combat_power_total"] = combatPower;
  doc["createdAt"] = FormatIsoUtc(createdMs);
  doc["members"] = std::move(members);
  doc["has_pending_join_request"] = HasPendingRequest(db, caller, guildIdx);
  return doc;
}

// The rows `sql` selects for the guild (?1), at most the request's "limit" of them (?2: 1 to 200,
// `fallback` without one), each as `rowJson` makes it of the statement.
template <class RowJson>
Json GuildRows(RequestContext& request, int64_t guildIdx, int64_t fallback, std::string_view sql, RowJson rowJson) {
  // A limit outside the range is pulled in, not refused: 0 or -5 becomes 1, and 500 becomes 200.
  // The bound keeps one request from reading a whole table.
  const int64_t limit = std::clamp<int64_t>(request.Integer("limit").value_or(fallback), 1, 200);
  Json rows = Json::array();
  auto statement = request.db->Prepare(sql);
  // `sql` must use both ?1 and ?2, and should carry its own ORDER BY, because the limit decides
  // which rows are cut off.
  statement.Bind(1, guildIdx).Bind(2, limit);
  while (statement.Step()) rows.push_back(rowJson(statement));
  return rows;
}

// Builds the document afresh, so a handler must call it after its writes for the answer to show
// the change.
RouteReply WithGuild(Database& db, int64_t guildIdx, const std::string& caller) {
  return RouteReply::Ok(Json{{"guild", GuildDoc(db, guildIdx, caller)}});
}

// ---- the stored currency record

Json LoadCurrency(Database& db, const std::string& gamerId, bool& stored) {
  // `stored` separates an account with no currency row from one whose row cannot be parsed. Both
  // give an empty object, in which each balance reads 0, but Charge refuses at once in the first
  // case.
  auto statement = db.Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = 'currency'");
  statement.Bind(1, gamerId);
  stored = statement.Step();
  if (!stored) return Json::object();
  auto parsed = engine::json::Parse(statement.ColumnText(0));
  return parsed && parsed->is_object() ? *parsed : Json::object();
}

// The record's field of a named currency, empty for one kept in "additionalCurrencies".
const char* NamedField(int64_t code) {
  // The null result at the end is what sends Balance and SetBalance to the list, so a code added
  // here must also be a top-level field of the stored record.
  if (code == GOLD_CODE) return "gold";
  if (code == GEM_CODE) return "gem";
  if (code == STAMINA_CODE) return "stamina";
  return nullptr;
}

// Missing fields, a missing list and an unlisted currency all count as 0, so a new account's
// record needs no entry for a currency it never held.
int64_t Balance(const Json& record, int64_t code) {
  if (const char* field = NamedField(code)) {
    auto it = record.find(field);
    return it != record.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
  }
  auto list = record.find("additionalCurrencies");
  if (list == record.end() || !list->is_array()) return 0;
  for (const Json& entry : *list) {
    // The default of -1 keeps an entry without a currencyType from matching a currency code such
    // as 0. The first matching entry wins, the same one SetBalance overwrites.
    if (entry.is_object() && entry.value("currencyType", int64_t{-1}) == code) return entry.value("amount", int64_t{0});
  }
  return 0;
}

// Changes the record in memory only; Charge writes it back. It finds its place just as Balance
// does, so a value set here is the value read next.
void SetBalance(Json& record, int64_t code, int64_t amount) {
  if (const char* field = NamedField(code)) {
    record[field] = amount;
    return;
  }
  // A list that is absent or of another kind is replaced by an empty one, so the loop and the
  // final push_back always have an array to work on.
  if (!record.contains("additionalCurrencies") || !record["additionalCurrencies"].is_array())
    record["additionalCurrencies"] = Json::array();
  for (Json& entry : record["additionalCurrencies"]) {
    if (entry.is_object() && entry.value("currencyType", int64_t{-1}) == code) {
      entry["amount"] = amount;
      return;
    }
  }
  // Reached when no entry has this code: the currency gets its first entry instead of the amount
  // being lost.
  record["additionalCurrencies"].push_back(Json{{"currencyType", code}, {"amount", amount}});
}

// Takes `cost` of `code` from the caller's stored record; false (nothing changed) when it holds fewer.
bool Charge(Database& db, const std::string& gamerId, int64_t code, int64_t cost, int64_t nowMs) {
  // A free action succeeds without touching the record, even for an account that has no currency
  // row.
  if (cost <= 0) return true;
  bool stored = false;
  // The whole record is read, changed in one field and written back, so its other currencies and
  // any unknown fields survive the update.
  Json record = LoadCurrency(db, gamerId, stored);
  const int64_t balance = Balance(record, code);
  // A reward the client has not reported applied yet is the player's to spend too.
  if (!stored || balance + PendingCurrencyCredit(db, gamerId, code) < cost) return false;
  // Nothing has been written up to here, which is what lets callers treat false as a clean
  // refusal.
  SetBalance(record, code, std::max<int64_t>(0, balance - cost));
  // An UPDATE, not an upsert: it needs the row to exist. That is why an account without a stored
  // record is refused above even if its pending credit would cover the cost; otherwise the call
  // would report success and take nothing.
  db.Prepare("UPDATE game_data SET text = ?1, updated_ms = ?2 WHERE gamer_id = ?3 AND data_key = 'currency'")
      .Bind(1, engine::json::Dump(record))
      .Bind(2, nowMs)
      .Bind(3, gamerId)
      .Run();
  return true;
}

// ---- the routes

class GuildPaths {
 public:
  // The rules come in as a shared pointer because the registered handlers outlive the registration
  // that loaded them.
  explicit GuildPaths(std::shared_ptr<const GuildRules> rules) : _rules(std::move(rules)) {}

  RouteReply Create(RequestContext& request) {
    Database& db = *request.db;
    // Create, Join and QuickJoin are reached without the membership gate, since their callers have
    // no guild yet. They test for the opposite and refuse anyone who already has one.
    if (MembershipOf(db, request.gamerId)) return Refuse(guild_refusal::ALREADY_JOINED);
    const std::string name = request.Text("guild_name");
    const std::string notice = request.Text("guild_notice");
    const std::string joinType = request.Text("join_type", "FREE");
    if (!IsValidName(name, *_rules)) return Refuse(guild_refusal::NAME_INVALID);
    if (notice.size() > _rules->noticeMaxBytes) return Refuse(guild_refusal::TEXT_TOO_LONG);
    if (!IsJoinType(joinType)) return Refuse(guild_refusal::INVALID_REQUEST);
    // The cheap checks on the request come first, then this lookup, and the charge last, because
    // Charge is the first step that writes.
    if (NameTaken(db, name)) return Refuse(guild_refusal::NAME_TAKEN);
    if (!Charge(db, request.gamerId, GEM_CODE, _rules->createGemCost, request.nowMs)) return Refuse(guild_refusal::NOT_ENOUGH_GEM);
    // The guild row goes in before its leader's membership, as the membership needs the number the
    // database gives the guild. A negative icon is stored as 0 here, whereas UpdateIcon refuses
    // it.
    InsertGuild(db, {.name = name,
                     .notice = notice,
                     .joinType = joinType,
                     .leader = request.gamerId,
                     .country = CountryOf(db, request.gamerId),
                     .icon = std::max<int64_t>(0, Int(request, "guild_icon")),
                     .maxMembers = _rules->defaultMaxMembers,
                     .createdMs = request.nowMs});
    // The guild was inserted without a number, so it is found again by its name. NameTaken has
    // just shown that no other guild has that name, so the row is the new one.
    auto idx = db.Prepare("SELECT guild_idx FROM guilds WHERE guild_name = ?1");
    idx.Bind(1, name);
    idx.Step();
    const int64_t guildIdx = idx.ColumnInt64(0);
    // The founder's level, profile and combat power come from the request, and an absent one is
    // stored as 0.
    AddMember(db, guildIdx, request.gamerId, "LEADER", Int(request, "level"), Int(request, "profile_border"),
              Int(request, "profile_icon"), Int(request, "combat_power"), request.nowMs);
    AddHistory(db, guildIdx, "JOIN", request.gamerId, "", request.nowMs);
    return WithGuild(db, guildIdx, request.gamerId);
  }

  // Ends in one of two ways: an open guild takes the caller at once, and an APPROVAL guild stores
  // a request for its officers. "pending" in the answer tells the client which of them happened.
  RouteReply Join(RequestContext& request) {
    Database& db = *request.db;
    if (MembershipOf(db, request.gamerId)) return Refuse(guild_refusal::ALREADY_JOINED);
    const int64_t guildIdx = Int(request, "guild_idx");
    if (!GuildExists(db, guildIdx)) return Refuse(guild_refusal::NOT_FOUND);
    const std::string joinType = Column(db, guildIdx, "SELECT join_type FROM guilds WHERE guild_idx = ?1");
    const std::string message = request.Text("message");
    // Checked for both kinds of guild, although an open guild does not keep the message.
    if (message.size() > _rules->introMaxBytes) return Refuse(guild_refusal::TEXT_TOO_LONG);
    // Capacity is not tested on this branch: a full guild still takes requests, and Accept checks
    // for room when an officer answers.
    if (joinType == "APPROVAL") {
      if (HasPendingRequest(db, request.gamerId, guildIdx)) return Refuse(guild_refusal::REQUEST_EXISTS);
      // The caller's level, profile and power are stored with the request, because Accept runs in
      // an officer's call and has only this row to build the membership from.
      db.Prepare("INSERT INTO guild_join_requests (gamer_id, guild_idx, message, level, profile_border, profile_icon, "
                 "combat_power, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)")
          .Bind(1, request.gamerId)
          .Bind(2, guildIdx)
          .Bind(3, message)
          .Bind(4, Int(request, "level"))
          .Bind(5, Int(request, "profile_border"))
          .Bind(6, Int(request, "profile_icon"))
          .Bind(7, Int(request, "combat_power"))
          .Bind(8, request.nowMs)
          .Run();
      return RouteReply::Ok(Json{{"guild", GuildDoc(db, guildIdx, request.gamerId)}, {"pending", true}});
    }
    // With >=, a guild of 10 places holding 9 takes one more, and one holding 10 refuses.
    if (MemberCount(db, guildIdx) >= MaxMembers(db, guildIdx)) return Refuse(guild_refusal::FULL);
    AddMember(db, guildIdx, request.gamerId, "MEMBER", Int(request, "level"), Int(request, "profile_border"),
              Int(request, "profile_icon"), Int(request, "combat_power"), request.nowMs);
    AddHistory(db, guildIdx, "JOIN", request.gamerId, "", request.nowMs);
    return RouteReply::Ok(Json{{"guild", GuildDoc(db, guildIdx, request.gamerId)}, {"pending", false}});
  }

  RouteReply QuickJoin(RequestContext& request) {
    Database& db = *request.db;
    if (MembershipOf(db, request.gamerId)) return Refuse(guild_refusal::ALREADY_JOINED);
    // Candidates are tried in the order the client sent them, and the first with room wins.
    // Entries that are not integers are passed over without failing the call.
    std::vector<int64_t> candidates;
    if (auto list = request.body.find("candidate_guild_idxes"); list != request.body.end() && list->is_array()) {
      for (const Json& idx : *list)
        if (idx.is_number_integer()) candidates.push_back(idx.get<int64_t>());
    }
    // Every guild is considered only when the client named no usable candidate. If it named some
    // and none fits, the answer is NO_QUICK_JOIN_TARGET, not a guild it did not ask for.
    if (candidates.empty()) {
      auto all = db.Prepare("SELECT guild_idx FROM guilds ORDER BY guild_idx");
      while (all.Step()) candidates.push_back(all.ColumnInt64(0));
    }
    for (int64_t guildIdx : candidates) {
      // APPROVAL guilds are skipped, since quick join promises a membership and not a pending
      // request.
      if (!GuildExists(db, guildIdx) || Column(db, guildIdx, "SELECT join_type FROM guilds WHERE guild_idx = ?1") != "FREE")
        continue;
      if (MemberCount(db, guildIdx) >= MaxMembers(db, guildIdx)) continue;
      AddMember(db, guildIdx, request.gamerId, "MEMBER", Int(request, "level"), Int(request, "profile_border"),
                Int(request, "profile_icon"), Int(request, "combat_power"), request.nowMs);
      AddHistory(db, guildIdx, "JOIN", request.gamerId, "", request.nowMs);
      return WithGuild(db, guildIdx, request.gamerId);
    }
    return Refuse(guild_refusal::NO_QUICK_JOIN_TARGET);
  }

  static RouteReply CancelJoinRequest(RequestContext& request) {
    Database& db = *request.db;
    const int64_t guildIdx = Int(request, "guild_idx");
    // The DELETE would succeed on no rows as well, so this test is what tells the client that
    // there was nothing to cancel.
    if (!HasPendingRequest(db, request.gamerId, guildIdx)) return Refuse(guild_refusal::REQUEST_NOT_FOUND);
    db.Prepare("DELETE FROM guild_join_requests WHERE gamer_id = ?1 AND guild_idx = ?2")
        .Bind(1, request.gamerId)
        .Bind(2, guildIdx)
        .Run();
    return RouteReply::Ok(Json{{"canceled", true}});
  }

  // Needs no membership and gives an empty list when nothing is open. Once the account joins a
  // guild the list is empty too, because AddMember clears its requests.
  static RouteReply ListMyJoinRequests(RequestContext& request) {
    Json requests = Json::array();
    auto statement = request.db->Prepare(
        "SELECT guild_idx, message, created_ms FROM guild_join_requests WHERE gamer_id = ?1 ORDER BY created_ms");
    statement.Bind(1, request.gamerId);
    while (statement.Step())
      requests.push_back(Json{{"guild_idx", statement.ColumnInt64(0)}, {"message", statement.ColumnText(1)},
                              {"created_at", FormatIsoUtc(statement.ColumnInt64(2))}});
    return RouteReply::Ok(Json{{"requests", std::move(requests)}});
  }

  static RouteReply Leave(RequestContext& request, const Membership& me) {
    Database& db = *request.db;
    // Counted before the DELETE, so 1 means that the caller is the last member. A leader may thus
    // leave alone, which disbands the guild, but not while others remain.
    const int64_t members = MemberCount(db, me.guildIdx);
    if (me.rank == "LEADER" && members > 1) return Refuse(guild_refusal::LEADER_MUST_TRANSFER);
    db.Prepare("DELETE FROM guild_members WHERE gamer_id = ?1").Bind(1, request.gamerId).Run();
    const bool disbanded = members <= 1;
    if (disbanded) {
      // The requests to a disbanded guild go with it; otherwise they would stay in their
      // applicants' lists, pointing at a guild nobody can answer for.
      db.Prepare("DELETE FROM guild_join_requests WHERE guild_idx = ?1").Bind(1, me.guildIdx).Run();
      db.Prepare("DELETE FROM guilds WHERE guild_idx = ?1").Bind(1, me.guildIdx).Run();
      AddHistory(db, me.guildIdx, "DISBAND", request.gamerId, "", request.nowMs);
    } else {
      AddHistory(db, me.guildIdx, "LEAVE", request.gamerId, "", request.nowMs);
    }
    return RouteReply::Ok(Json{{"disbanded", disbanded}});
  }

  // Registered without the gate, so that having no guild is an ordinary answer with a null guild
  // and not the NOT_JOINED refusal.
  static RouteReply GetMyGuild(RequestContext& request) {
    std::optional<Membership> me = MembershipOf(*request.db, request.gamerId);
    if (!me) return RouteReply::Ok(Json{{"guild", nullptr}});
    // Comes before the document is built, so the caller's own last_active_at in the answer already
    // shows this visit.
    MembershipTouch(request);
    return WithGuild(*request.db, me->guildIdx, request.gamerId);
  }

  static RouteReply GetHistory(RequestContext& request, const Membership& me) {
    // Newest events first, 50 unless the request sets a limit. The LEFT JOINs keep events whose
    // actor or target has no account or is empty, and COALESCE turns the missing nickname into an
    // empty string.
    Json history = GuildRows(
        request, me.guildIdx, 50,
        "SELECT h.type, h.occurred_ms, COALESCE(a.nick_name, ''), COALESCE(t.nick_name, '') FROM guild_history h "
        "LEFT JOIN accounts a ON a.gamer_id = h.actor_gamer_id LEFT JOIN accounts t ON t.gamer_id = h.target_gamer_id "
        "WHERE h.guild_idx = ?1 ORDER BY h.id DESC LIMIT ?2",
        [](Statement& row) {
          return Json{{"type", row.ColumnText(0)}, {"occurred_at", FormatIsoUtc(row.ColumnInt64(1))},
                      {"actor_nick", row.ColumnText(2)}, {"target_nick", row.ColumnText(3)}};
        });
    return RouteReply::Ok(Json{{"history", std::move(history)}});
  }

  RouteReply ListServerGuilds(RequestContext& request) const {
    Json guilds = Json::array();
    auto statement = request.db->Prepare("SELECT guild_idx FROM guilds ORDER BY guild_idx LIMIT ?1");
    statement.Bind(1, static_cast<int64_t>(_rules->listPageSize));
    std::vector<int64_t> ids;
    while (statement.Step()) ids.push_back(statement.ColumnInt64(0));
    // The ids are gathered first and the documents built afterwards, each with queries of its own.
    // The page is the lowest guild numbers up to listPageSize.
    for (int64_t idx : ids) guilds.push_back(GuildDoc(*request.db, idx, request.gamerId));
    return RouteReply::Ok(Json{{"guilds", std::move(guilds)}});
  }

  // Tries the keyword as an exact name, then as a guild number. Names may consist of digits alone,
  // so for "12" a guild named "12" is preferred to guild number 12. No match is a null guild, not
  // a refusal.
  static RouteReply Search(RequestContext& request) {
    Database& db = *request.db;
    const std::string keyword = request.Text("keyword");
    // Must stay ahead of the digit test: all_of is true for an empty string, and std::stoll would
    // then throw on it.
    if (keyword.empty()) return RouteReply::Ok(Json{{"guild", nullptr}});
    auto byName = db.Prepare("SELECT guild_idx FROM guilds WHERE guild_name = ?1");
    byName.Bind(1, keyword);
    if (byName.Step()) return WithGuild(db, byName.ColumnInt64(0), request.gamerId);
    // Fewer than 10 digits keeps the number well inside int64_t, so std::stoll cannot go out of
    // range. A longer run of digits simply finds nothing.
    if (std::all_of(keyword.begin(), keyword.end(), [](char c) { return c >= '0' && c <= '9'; }) && keyword.size() < 10) {
      const int64_t idx = std::stoll(keyword);
      if (GuildExists(db, idx)) return WithGuild(db, idx, request.gamerId);
    }
    return RouteReply::Ok(Json{{"guild", nullptr}});
  }

  static RouteReply GetByUid(RequestContext& request) {
    const int64_t idx = Int(request, "guild_idx");
    if (!GuildExists(*request.db, idx)) return Refuse(guild_refusal::NOT_FOUND);
    return WithGuild(*request.db, idx, request.gamerId);
  }

  // Ranks all guilds by the sum of their members' combat power and picks out the caller's place on
  // the way. A caller without a guild gets the same ranking, with my_rank and my_guild_idx null.
  static RouteReply GroupRanking(RequestContext& request) {
    Database& db = *request.db;
    struct Row {
      int64_t idx, icon, level, members, maxMembers, power;
      std::string name;
    };
    std::vector<Row> rows;
    // The LEFT JOIN keeps a guild without members in the ranking, and COUNT(m.gamer_id) gives it 0
    // where COUNT(*) would give 1. The sum is saturated, so large powers cannot make the query
    // fail on overflow.
    auto statement = db.Prepare(
        "SELECT g.guild_idx, g.guild_name, g.icon, g.level, g.max_member_count, COUNT(m.gamer_id), " +
        SaturatedSumSql("m.combat_power") +
        " FROM guilds g LEFT JOIN guild_members m ON m.guild_idx = g.guild_idx GROUP BY g.guild_idx");
    // The initialisers follow the order of Row's fields, not of the selected columns, which is why
    // the column numbers jump. Changing either list means matching the other again.
    while (statement.Step())
      rows.push_back({statement.ColumnInt64(0), statement.ColumnInt64(2), statement.ColumnInt64(3), statement.ColumnInt64(5),
                      statement.ColumnInt64(4), statement.ColumnInt64(6), statement.ColumnText(1)});
    // Equal powers are ordered by the lower guild number, which gives each guild a definite place:
    // powers 500, 900, 500 for guilds 1, 2, 3 rank as 2, 1, 3.
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
      return a.power != b.power ? a.power > b.power : a.idx < b.idx;
    });
    std::optional<Membership> me = MembershipOf(db, request.gamerId);
    Json ranking = Json::array();
    Json myRank = nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
      const Row& r = rows[i];
      ranking.push_back(Json{{"guild_idx", r.idx}, {"guild_name", r.name}, {"guild_icon", r.icon}, {"guild_level", r.level},
                             {"member_count", r.members}, {"max_member_count", r.maxMembers},
                             {"daily_combat_power_total", r.power}});
      // Places count from 1, so the guild at index 0 has rank 1.
      if (me && me->guildIdx == r.idx) myRank = static_cast<int64_t>(i + 1);
    }
    return RouteReply::Ok(Json{{"ranking", std::move(ranking)}, {"server_group_num", 1}, {"my_rank", myRank},
                               {"my_guild_idx", me ? Json(me->guildIdx) : Json(nullptr)}});
  }

  static RouteReply GetMyCombatPower(RequestContext& request) {
    auto statement = request.db->Prepare("SELECT combat_power FROM guild_members WHERE gamer_id = ?1");
    statement.Bind(1, request.gamerId);
    // A caller in no guild gets 0 and no refusal.
    return RouteReply::Ok(Json{{"combat_power", statement.Step() ? statement.ColumnInt64(0) : 0}});
  }

  static RouteReply SetMyCombatPower(RequestContext& request) {
    const int64_t power = Int(request, "combat_power");  // within its range: the route table checked it
    // Also counts as activity. For a caller in no guild the UPDATE matches no row, and the answer
    // still repeats the value sent.
    request.db->Prepare("UPDATE guild_members SET combat_power = ?1, last_active_ms = ?2 WHERE gamer_id = ?3")
        .Bind(1, power)
        .Bind(2, request.nowMs)
        .Bind(3, request.gamerId)
        .Run();
    return RouteReply::Ok(Json{{"combat_power", power}});
  }

  // ---- management

  RouteReply UpdateText(RequestContext& request, const Membership& me, const char* key, const char* column,
                        size_t maxBytes, const char* history) const {
    // Shared by the notice and the introduction; the registration supplies the field, the column,
    // the limit and the history type. The limit counts bytes, so text in a multi-byte script
    // reaches it with fewer characters.
    const std::string text = request.Text(key);
    if (text.size() > maxBytes) return Refuse(guild_refusal::TEXT_TOO_LONG);
    return SetGuildColumn(request, me, column, text, history);
  }

  RouteReply UpdateIcon(RequestContext& request, const Membership& me) const {
    Database& db = *request.db;
    const int64_t icon = Int(request, "guild_icon");
    // Tested before the charge, so an invalid icon never costs gems. An absent guild_icon reads as
    // 0 and is a valid choice.
    if (icon < 0) return Refuse(guild_refusal::INVALID_REQUEST);
    if (!Charge(db, request.gamerId, GEM_CODE, _rules->iconChangeGemCost, request.nowMs)) return Refuse(guild_refusal::NOT_ENOUGH_GEM);
    return SetGuildColumn(request, me, "icon", icon, "ICON_CHANGE");
  }

  RouteReply UpdateName(RequestContext& request, const Membership& me) const {
    Database& db = *request.db;
    const std::string name = request.Text("new_name");
    if (!IsValidName(name, *_rules)) return Refuse(guild_refusal::NAME_INVALID);
    // The comparison ignores case and includes the caller's own guild, so "Raiders" cannot be
    // renamed to "RAIDERS".
    if (NameTaken(db, name)) return Refuse(guild_refusal::NAME_TAKEN);
    if (!Charge(db, request.gamerId, GEM_CODE, _rules->nameChangeGemCost, request.nowMs)) return Refuse(guild_refusal::NOT_ENOUGH_GEM);
    return SetGuildColumn(request, me, "guild_name", name, "NAME_CHANGE");
  }

  static RouteReply UpdateJoinType(RequestContext& request, const Membership& me) {
    const std::string type = request.Text("join_type");
    // An absent join_type is refused here, while Create falls back to FREE. Requests already
    // pending stay in place when a guild switches to FREE.
    if (!IsJoinType(type)) return Refuse(guild_refusal::INVALID_REQUEST);
    return SetGuildColumn(request, me, "join_type", type, "JOIN_TYPE_CHANGE");
  }

  static RouteReply Kick(RequestContext& request, const Membership& me) {
    Database& db = *request.db;
    const std::string target = request.Text("target_gamer_id");
    std::optional<Membership> them = MembershipOf(db, target);
    // A target in no guild and one in another guild get the same refusal, so the answer does not
    // tell the two apart.
    if (!them || them->guildIdx != me.guildIdx) return Refuse(guild_refusal::MEMBER_NOT_FOUND);
    // Nobody kicks the leader; the leader kicks anyone else, a sub-leader plain members only.
    const bool allowed = them->rank != "LEADER" && target != request.gamerId &&
                         (me.rank == "LEADER" || (me.rank == "SUB_LEADER" && them->rank == "MEMBER"));
    // This is the method's own rank check: the path is registered for any member, because the rule
    // depends on the target's rank as well as the caller's. A plain member always ends here, as
    // does anyone naming themselves.
    if (!allowed) return Refuse(guild_refusal::NO_PERMISSION);
    db.Prepare("DELETE FROM guild_members WHERE gamer_id = ?1").Bind(1, target).Run();
    AddHistory(db, me.guildIdx, "KICK", request.gamerId, target, request.nowMs);
    return WithGuild(db, me.guildIdx, request.gamerId);
  }

  static RouteReply SetRank(RequestContext& request, const Membership& me) {
    Database& db = *request.db;
    const std::string target = request.Text("target_gamer_id");
    const std::string rank = request.Text("new_rank");
    std::optional<Membership> them = MembershipOf(db, target);
    // Naming oneself is refused as well: the caller is the leader, and changing that rank would
    // leave the guild without one.
    if (!them || them->guildIdx != me.guildIdx || target == request.gamerId) return Refuse(guild_refusal::MEMBER_NOT_FOUND);
    // The lead moves only by a transfer.
    if (rank != "SUB_LEADER" && rank != "MEMBER") return Refuse(guild_refusal::INVALID_REQUEST);
    db.Prepare("UPDATE guild_members SET rank = ?1 WHERE gamer_id = ?2").Bind(1, rank).Bind(2, target).Run();
    AddHistory(db, me.guildIdx, "RANK_CHANGE", request.gamerId, target, request.nowMs);
    return WithGuild(db, me.guildIdx, request.gamerId);
  }

  static RouteReply TransferLeader(RequestContext& request, const Membership& me) {
    Database& db = *request.db;
    const std::string target = request.Text("target_gamer_id");
    std::optional<Membership> them = MembershipOf(db, target);
    if (!them || them->guildIdx != me.guildIdx || target == request.gamerId) return Refuse(guild_refusal::MEMBER_NOT_FOUND);
    // The lead is recorded in three places that must agree: both members' ranks and the guild's
    // leader_gamer_id. The former leader becomes a plain member, not a sub-leader.
    db.Prepare("UPDATE guild_members SET rank = 'MEMBER' WHERE gamer_id = ?1").Bind(1, request.gamerId).Run();
    db.Prepare("UPDATE guild_members SET rank = 'LEADER' WHERE gamer_id = ?1").Bind(1, target).Run();
    db.Prepare("UPDATE guilds SET leader_gamer_id = ?1 WHERE guild_idx = ?2").Bind(1, target).Bind(2, me.guildIdx).Run();
    AddHistory(db, me.guildIdx, "LEADER_TRANSFER", request.gamerId, target, request.nowMs);
    return WithGuild(db, me.guildIdx, request.gamerId);
  }

  static RouteReply ListJoinRequests(RequestContext& request, const Membership& me) {
    // Oldest requests first, 100 unless the request sets a limit, so a cut-off list leaves out the
    // newest. An applicant without an accounts row is not listed.
    Json requests = GuildRows(
        request, me.guildIdx, 100,
        "SELECT r.gamer_id, a.nick_name, r.level, r.profile_border, r.profile_icon, r.message, r.combat_power "
        "FROM guild_join_requests r JOIN accounts a ON a.gamer_id = r.gamer_id WHERE r.guild_idx = ?1 "
        "ORDER BY r.created_ms, r.gamer_id LIMIT ?2",
        [&me](Statement& row) {
          return Json{{"guild_idx", me.guildIdx},           {"gamerId", row.ColumnText(0)},
                      {"nick_name", row.ColumnText(1)},      {"level", row.ColumnInt64(2)},
                      {"profile_border", row.ColumnInt64(3)}, {"profile_icon", row.ColumnInt64(4)},
                      {"message", row.ColumnText(5)},        {"combat_power", row.ColumnInt64(6)}};
        });
    return RouteReply::Ok(
        Json{{"requests", std::move(requests)},
             {"join_type", Column(*request.db, me.guildIdx, "SELECT join_type FROM guilds WHERE guild_idx = ?1")}});
  }

  // Turns a stored request into a membership. It works only for a request to the officer's own
  // guild, so an officer cannot pull in an account that never applied there.
  static RouteReply Accept(RequestContext& request, const Membership& me) {
    Database& db = *request.db;
    const std::string target = request.Text("target_gamer_id");
    auto pending = db.Prepare(
        "SELECT level, profile_border, profile_icon, combat_power FROM guild_join_requests "
        "WHERE gamer_id = ?1 AND guild_idx = ?2");
    pending.Bind(1, target).Bind(2, me.guildIdx);
    if (!pending.Step()) return Refuse(guild_refusal::REQUEST_NOT_FOUND);
    // Copied out before AddMember runs, because that call deletes the very row this statement
    // stands on.
    const int64_t level = pending.ColumnInt64(0), border = pending.ColumnInt64(1), icon = pending.ColumnInt64(2),
                  power = pending.ColumnInt64(3);
    // Room is checked now and not when the request was made, since the guild may have filled up in
    // between. A refusal keeps the request, so it can be accepted later.
    if (MemberCount(db, me.guildIdx) >= MaxMembers(db, me.guildIdx)) return Refuse(guild_refusal::FULL);
    if (MembershipOf(db, target)) return Refuse(guild_refusal::TARGET_HAS_GUILD);
    AddMember(db, me.guildIdx, target, "MEMBER", level, border, icon, power, request.nowMs);
    AddHistory(db, me.guildIdx, "JOIN", target, "", request.nowMs);
    return RouteReply::Ok(Json{{"guild", GuildDoc(db, me.guildIdx, request.gamerId)}, {"accepted_gamer_id", target}});
  }

  static RouteReply Reject(RequestContext& request, const Membership& me) {
    Database& db = *request.db;
    const std::string target = request.Text("target_gamer_id");
    // Tested first so that a mistyped target gets a refusal and leaves no rejection in the
    // history.
    if (!HasPendingRequest(db, target, me.guildIdx)) return Refuse(guild_refusal::REQUEST_NOT_FOUND);
    db.Prepare("DELETE FROM guild_join_requests WHERE gamer_id = ?1 AND guild_idx = ?2")
        .Bind(1, target)
        .Bind(2, me.guildIdx)
        .Run();
    AddHistory(db, me.guildIdx, "JOIN_REQUEST_REJECTED", request.gamerId, target, request.nowMs);
    return RouteReply::Ok(Json::object());
  }

  // ---- the shop

  RouteReply Catalog(RequestContext& request, const Membership& me) const {
    Database& db = *request.db;
    const int64_t guildLevel = GuildLevel(db, me.guildIdx);
    Json catalog = Json::array();
    // Locked and sold-out items are listed too, each with its state, so the client can show them;
    // Buy enforces the same rules again.
    for (const Json& row : _rules->shopRows) {
      const int64_t limit = row.value("purchaseLimit", int64_t{0});
      const int64_t group = row.value("groupId", int64_t{0});
      const int64_t bought = Purchased(db, me.guildIdx, request.gamerId, row, request.nowMs);
      Json item = Json::object();
      for (const char* key : {"itemID", "groupId", "order", "rewardCurrencyType", "rewardAmount", "costType", "costAmount",
                              "purchaseLimit", "shopCycleType", "reqLevel"})
        item[key] = row.value(key, int64_t{0});
      item["purchased"] = bought;
      // For a grouped row Purchased already returns the whole guild's count, so both fields carry
      // it; an ungrouped row reports 0 here.
      item["groupPurchasedCount"] = group > 0 ? bought : 0;
      // A purchaseLimit below 1 means no limit, and the remaining count is then 0 as well, so it
      // has to be read together with purchaseLimit. With a limit of 5 and 3 bought, 2 remain.
      item["purchaseRemaining"] = limit < 1 ? 0 : std::max<int64_t>(0, limit - bought);
      item["guildLevelLocked"] = row.value("reqClanLevel", int64_t{0}) > guildLevel;
      catalog.push_back(std::move(item));
    }
    return RouteReply::Ok(Json{{"catalog", std::move(catalog)}, {"guild_level", guildLevel}});
  }

  // Resolves the requested id to a shop row, tests level and limit, charges, and then records the
  // purchase under the keys Purchased counts by. Those keys must be built the same way in both
  // places, or limits would no longer see earlier purchases.
  RouteReply Buy(RequestContext& request, const Membership& me) const {
    Database& db = *request.db;
    const int64_t guildLevel = GuildLevel(db, me.guildIdx);
    const int64_t wanted = Int(request, "itemID");
    const int64_t quantity = Int(request, "quantity");
    // An absent quantity reads as 0 and is refused. The upper bound also keeps the multiplications
    // by the count small.
    if (quantity < 1 || quantity > 1000) return Refuse(guild_refusal::INVALID_REQUEST);
    // An item id, else a group id: the group's first item (by order) the guild's level allows.
    const Json* row = nullptr;
    for (const Json& r : _rules->shopRows)
      if (r.value("itemID", int64_t{0}) == wanted) row = &r;
    bool group = false;
    if (row == nullptr) {
      // Runs only if no item has the wanted id, so an item id wins over an equal group id. Rows
      // above the guild's level are passed over, and the lowest order among the rest is chosen.
      for (const Json& r : _rules->shopRows) {
        if (r.value("groupId", int64_t{0}) != wanted || r.value("reqClanLevel", int64_t{0}) > guildLevel) continue;
        if (row == nullptr || r.value("order", int64_t{0}) < row->value("order", int64_t{0})) row = &r;
      }
      group = row != nullptr;
    } else {
      // An item named directly still counts as a group purchase when its row belongs to a group,
      // so the guild's shared limit cannot be avoided by asking for the item id.
      group = row->value("groupId", int64_t{0}) > 0;
    }
    // A row found by item id has not been tested for level yet; a locked item gets the same answer
    // as an unknown one.
    if (row == nullptr || row->value("reqClanLevel", int64_t{0}) > guildLevel) return Refuse(guild_refusal::SHOP_ITEM_NOT_FOUND);
    // Group purchases go one at a time, whatever quantity was sent.
    const int64_t count = group ? 1 : quantity;
    const int64_t limit = row->value("purchaseLimit", int64_t{0});
    const int64_t bought = Purchased(db, me.guildIdx, request.gamerId, *row, request.nowMs);
    // Tests the total after this purchase: with a limit of 5 and 4 bought, a quantity of 1 passes
    // and 2 is refused whole, not cut down to 1.
    if (limit >= 1 && bought + count > limit) return Refuse(guild_refusal::SHOP_LIMIT_REACHED);
    const int64_t costType = row->value("costType", int64_t{0});
    // The price of the whole purchase, taken in one charge: 3 items at 30 cost 90.
    const int64_t cost = row->value("costAmount", int64_t{0}) * count;
    if (!Charge(db, request.gamerId, costType, cost, request.nowMs)) return Refuse(guild_refusal::SHOP_NOT_ENOUGH);
    // One row per buyer, item and cycle. A repeat purchase in the same cycle adds to its count,
    // and a new cycle key starts a new row, which is how limits renew without any clean-up.
    db.Prepare("INSERT INTO guild_shop_purchases (guild_idx, buyer, item_key, cycle_key, count) VALUES (?1, ?2, ?3, ?4, ?5) "
               "ON CONFLICT (guild_idx, buyer, item_key, cycle_key) DO UPDATE SET count = count + ?5")
        .Bind(1, me.guildIdx)
        .Bind(2, BuyerKey(*row, request.gamerId))
        .Bind(3, ItemKey(*row))
        .Bind(4, CycleKey(row->value("shopCycleType", int64_t{0}), request.nowMs))
        .Bind(5, count)
        .Run();
    // Records who bought and when. The row above cannot tell this for a group item, as its buyer
    // is the guild and not the caller.
    db.Prepare("INSERT INTO guild_shop_purchase_log (guild_idx, gamer_id, created_ms) VALUES (?1, ?2, ?3)")
        .Bind(1, me.guildIdx)
        .Bind(2, request.gamerId)
        .Bind(3, request.nowMs)
        .Run();
    const int64_t now = bought + count;
    return RouteReply::Ok(Json{{"itemID", row->value("itemID", int64_t{0})},
                               {"groupPurchasedCount", group ? now : 0},
                               {"costType", costType},
                               {"costAmount", cost},
                               {"rewardCurrencyType", row->value("rewardCurrencyType", int64_t{0})},
                               {"rewardAmount", row->value("rewardAmount", int64_t{0}) * count},
                               {"purchaseLimit", limit},
                               {"purchased", now},
                               {"purchaseRemaining", limit < 1 ? 0 : std::max<int64_t>(0, limit - now)}});
  }

 private:
  // Sets one column (named by this file, never by the request) of the caller's guild, notes the
  // change in its history and answers with the guild.
  template <class Value>
  static RouteReply SetGuildColumn(RequestContext& request, const Membership& me, const char* column, const Value& value,
                                   const char* history) {
    Database& db = *request.db;
    // A column name cannot be a bound parameter, so it is joined into the text. It must therefore
    // remain a constant of the calling code; the value itself is bound.
    db.Prepare(std::string("UPDATE guilds SET ") + column + " = ?1 WHERE guild_idx = ?2")
        .Bind(1, value)
        .Bind(2, me.guildIdx)
        .Run();
    AddHistory(db, me.guildIdx, history, request.gamerId, "", request.nowMs);
    return WithGuild(db, me.guildIdx, request.gamerId);
  }
  static bool NameTaken(Database& db, const std::string& name) {
    // Ignoring case stops two guilds from differing by capitals alone. SQLite's NOCASE folds only
    // ASCII letters, which covers all that IsValidName lets through.
    auto statement = db.Prepare("SELECT 1 FROM guilds WHERE guild_name = ?1 COLLATE NOCASE");
    statement.Bind(1, name);
    return statement.Step();
  }
  static std::string CountryOf(Database& db, const std::string& gamerId) {
    auto statement = db.Prepare("SELECT country_code FROM accounts WHERE gamer_id = ?1");
    statement.Bind(1, gamerId);
    // An unknown account gives an empty country, the same value a fixture's guild has.
    return statement.Step() ? statement.ColumnText(0) : std::string();
  }
  static void MembershipTouch(RequestContext& request) {
    request.db->Prepare("UPDATE guild_members SET last_active_ms = ?1 WHERE gamer_id = ?2")
        .Bind(1, request.nowMs)
        .Bind(2, request.gamerId)
        .Run();
  }
  static int64_t GuildLevel(Database& db, int64_t guildIdx) {
    auto statement = db.Prepare("SELECT level FROM guilds WHERE guild_idx = ?1");
    statement.Bind(1, guildIdx);
    // The fallback of 1 equals the level a founded guild starts at.
    return statement.Step() ? statement.ColumnInt64(0) : 1;
  }
  // A group's purchases count for the whole guild; a plain item's for its buyer.
  static std::string BuyerKey(const Json& row, const std::string& gamerId) {
    // The marker cannot tell guilds apart by itself; a group's rows are separated by guild_idx,
    // which Purchased tests for them.
    return row.value("groupId", int64_t{0}) > 0 ? std::string("*guild*") : gamerId;
  }
  static int64_t ItemKey(const Json& row) {
    const int64_t group = row.value("groupId", int64_t{0});
    // Groups use negative keys so that a group and an item with the same number never share a
    // count: group 7 is stored as -7, item 7 as 7.
    return group > 0 ? -group : row.value("itemID", int64_t{0});
  }
  static std::string CycleKey(int64_t cycle, int64_t nowMs) {
    // Rounds down for times before 1970 too, where plain division would round towards zero: -1 ms
    // belongs to day -1, not day 0.
    const int64_t day = nowMs >= 0 ? nowMs / DAY_MS : (nowMs - DAY_MS + 1) / DAY_MS;
    const std::string date = DayKey(nowMs);
    switch (cycle) {
      // The prefix letters keep keys of different cycles apart. On 2026-01-01 they are
      // "D2026-01-01" for a day and "M2026-01" for a month.
      case 0: return "D" + date;
      case 1: return "W" + std::to_string((day + 3) / 7);  // weeks from Monday
      // Day 0 was a Thursday, so adding 3 moves the change of week to Monday: day 3, a Sunday,
      // gives 6 / 7 = 0, and day 4, a Monday, gives 7 / 7 = 1.
      case 2: return "M" + date.substr(0, 7);
      // Any other cycle type has a key that never changes, so its limit holds for good.
      default: return "S";
    }
  }
  // A group's count is the guild's; a plain item's is its buyer's in every guild, so a limit is
  // not renewed by changing guild.
  static int64_t Purchased(Database& db, int64_t guildIdx, const std::string& gamerId, const Json& row, int64_t nowMs) {
    // The last condition applies guild_idx to the shared marker only. A player who bought 2 of an
    // item in one guild and 1 in another has 3 counted, while a group's count stays within its
    // guild. COALESCE makes no purchases 0.
    auto statement = db.Prepare(
        "SELECT COALESCE(SUM(count), 0) FROM guild_shop_purchases WHERE buyer = ?2 AND item_key = ?3 AND cycle_key = ?4 "
        "AND (guild_idx = ?1 OR buyer <> '*guild*')");
    statement.Bind(1, guildIdx)
        .Bind(2, BuyerKey(row, gamerId))
        .Bind(3, ItemKey(row))
        .Bind(4, CycleKey(row.value("shopCycleType", int64_t{0}), nowMs));
    return statement.Step() ? statement.ColumnInt64(0) : 0;
  }

  std::shared_ptr<const GuildRules> _rules;
};

// Checks the whole section before anything is stored: the first error ends the parse with no
// guilds at all, and `why` names the entry by its index, as in "[2].members: ...".
std::optional<std::vector<FixtureGuild>> ParseFixtureGuildsIn(const Json& section, std::string& why) {
  if (!section.is_array()) {
    why = "must be a list";
    return std::nullopt;
  }
  std::vector<FixtureGuild> guilds;
  auto text = [](const Json& o, const char* key, std::string& out) {
    // An absent key is no error and leaves the struct's own default in place; false is kept for a
    // value of the wrong type. The integer reader below works alike.
    if (!o.contains(key)) return true;
    if (!o[key].is_string()) return false;
    out = o[key].get<std::string>();
    return true;
  };
  auto integer = [](const Json& o, const char* key, int64_t& out) {
    if (!o.contains(key)) return true;
    if (!o[key].is_number_integer()) return false;
    out = o[key].get<int64_t>();
    return true;
  };
  // Keys outside this list and joinRequests are refused by name, so a misspelt key is reported
  // instead of being silently ignored. The array's size is fixed, so adding a name means raising
  // the count.
  static constexpr std::array<std::string_view, 12> KNOWN = {"guild_idx", "guild_name", "join_type", "guild_level",
                                                             "guild_icon", "notice", "max_member_count", "members",
                                                             "chat", "gifts", "raid", "raidDamages"};
  for (size_t i = 0; i < section.size(); ++i) {
    const Json& g = section[i];
    const std::string where = "[" + std::to_string(i) + "]";
    if (!g.is_object()) {
      why = where + " is not a JSON object";
      return std::nullopt;
    }
    for (auto it = g.begin(); it != g.end(); ++it) {
      if (it.key() != "joinRequests" && std::find(KNOWN.begin(), KNOWN.end(), it.key()) == KNOWN.end()) {
        why = where + ": unknown member " + it.key();
        return std::nullopt;
      }
    }
    FixtureGuild guild;
    if (!integer(g, "guild_idx", guild.guild_idx) || !text(g, "guild_name", guild.guild_name) ||
        !text(g, "join_type", guild.join_type) || !integer(g, "guild_level", guild.guild_level) ||
        !integer(g, "guild_icon", guild.guild_icon) || !text(g, "notice", guild.notice) ||
        !integer(g, "max_member_count", guild.max_member_count)) {
      why = where + ": a member has the wrong type";
      return std::nullopt;
    }
    // Runs on the values after parsing, so an absent key is judged by the default it left behind,
    // just like a value that was written out.
    if (guild.guild_idx < 1 || guild.guild_name.empty() || !IsJoinType(guild.join_type) || guild.guild_level < 1 ||
        guild.max_member_count < 1) {
      why = where + ": guild_idx, guild_name, join_type (FREE or APPROVAL), guild_level and max_member_count are required";
      return std::nullopt;
    }
    const Json members = g.value("members", Json::array());
    const Json requests = g.value("joinRequests", Json::array());
    if (!members.is_array() || !requests.is_array()) {
      why = where + ": members and joinRequests must be lists";
      return std::nullopt;
    }
    int leaders = 0;
    for (const Json& m : members) {
      FixtureGuildMember member;
      // The conditions are ordered so that the type checks come before the values are used: `text`
      // reads from `m` only once it is known to be an object.
      if (!m.is_object() || !text(m, "gamerId", member.gamerId) || !text(m, "rank", member.rank) || member.gamerId.empty() ||
          !IsMemberRank(member.rank)) {
        why = where + ".members: each needs a gamerId and a rank (LEADER, SUB_LEADER or MEMBER)";
        return std::nullopt;
      }
      if (!integer(m, "combatPower", member.combatPower) || member.combatPower < 0) {
        why = where + ".members: combatPower must be a whole number of at least 0";
        return std::nullopt;
      }
      if (!integer(m, "level", member.level) || member.level < 1) {
        why = where + ".members: level must be a whole number of at least 1";
        return std::nullopt;
      }
      if (!integer(m, "profileIcon", member.profileIcon) || !integer(m, "profileBorder", member.profileBorder) ||
          member.profileIcon < 0 || member.profileBorder < 0) {
        why = where + ".members: profileIcon and profileBorder must be whole numbers of at least 0";
        return std::nullopt;
      }
      leaders += member.rank == "LEADER" ? 1 : 0;
      guild.members.push_back(std::move(member));
    }
    // An empty member list fails here too, having no leader. The seeding depends on exactly one,
    // because that member's id becomes the guild's leader_gamer_id.
    if (leaders != 1 || static_cast<int64_t>(guild.members.size()) > guild.max_member_count) {
      why = where + ".members: exactly one LEADER and no more than max_member_count members";
      return std::nullopt;
    }
    for (const Json& r : requests) {
      FixtureGuildJoinRequest request;
      if (!r.is_object() || !text(r, "gamerId", request.gamerId) || !text(r, "message", request.message) ||
          request.gamerId.empty()) {
        why = where + ".joinRequests: each needs a gamerId";
        return std::nullopt;
      }
      guild.joinRequests.push_back(std::move(request));
    }
    // The chat and raid parsers get the whole guild object and pick out their own sections; the
    // index is put in front of their reason here.
    if (!ParseFixtureGuildChat(g, guild, why)) {
      why = where + why;
      return std::nullopt;
    }
    if (!ParseFixtureGuildRaid(g, guild, why)) {
      why = where + why;
      return std::nullopt;
    }
    guilds.push_back(std::move(guild));
  }
  return guilds;
}

void SeedFixtureGuildsIn(Database& db, const std::vector<FixtureGuild>& guilds, int64_t nowMs) {
  for (const FixtureGuild& guild : guilds) {
    // A guild number already in the store is left wholly alone, including its members, chat and
    // raid state, so seeding again does not undo what was played since.
    if (GuildExists(db, guild.guild_idx)) continue;
    std::string leader;
    for (const FixtureGuildMember& member : guild.members)
      if (member.rank == "LEADER") leader = member.gamerId;
    InsertGuild(db, {.guildIdx = guild.guild_idx,
                     .name = guild.guild_name,
                     .notice = guild.notice,
                     .joinType = guild.join_type,
                     .leader = leader,
                     .icon = guild.guild_icon,
                     .level = guild.guild_level,
                     .maxMembers = guild.max_member_count,
                     .createdMs = nowMs});
    int64_t order = 0;
    for (const FixtureGuildMember& member : guild.members) {
      // An account keeps the guild it already has: if two fixture guilds name the same member, the
      // one seeded first gets it.
      if (MembershipOf(db, member.gamerId)) continue;
      // Each member joins one millisecond after the one before, so that MembersJson, which sorts
      // by joining time, keeps the fixture's order: 1000, 1001, 1002 for three members seeded at
      // 1000.
      AddMember(db, guild.guild_idx, member.gamerId, member.rank.c_str(), member.level, member.profileBorder, member.profileIcon,
                member.combatPower, nowMs + order++);
    }
    for (const FixtureGuildJoinRequest& request : guild.joinRequests) {
      // Requests come after the members because AddMember deletes those of the account it adds. An
      // account that has a guild gets no request.
      if (MembershipOf(db, request.gamerId)) continue;
      // OR IGNORE lets a repeated request pass without ending the seeding. The level, profile and
      // power are not given and take the table's defaults.
      db.Prepare("INSERT OR IGNORE INTO guild_join_requests (gamer_id, guild_idx, message, created_ms) "
                 "VALUES (?1, ?2, ?3, ?4)")
          .Bind(1, request.gamerId)
          .Bind(2, guild.guild_idx)
          .Bind(3, request.message)
          .Bind(4, nowMs)
          .Run();
    }
    // Chat and raid data go in last, when the guild and its members exist.
    SeedFixtureGuildChat(db, guild, nowMs);
    SeedFixtureGuildRaid(db, guild, nowMs);
  }
}

void RegisterGuildRoutesIn(RouteTable& routes, const std::filesystem::path& tablesFolder) {
  // One read of the rules, shared by the routes and the text rules checked before them.
  const std::shared_ptr<const GuildRules> rules = LoadRules(tablesFolder);
  auto paths = std::make_shared<GuildPaths>(rules);
  // `bind` serves methods that need the object but no membership. `gated` also looks up the caller
  // and passes the membership on, and it takes static methods and lambdas as well as member
  // functions.
  auto bind = [paths](auto method) { return guild_routes::Bound(paths, method); };
  auto gated = [paths](auto method, GuildNeed need) { return ForMembers(paths, method, need); };
  // Names, notices, introductions and join messages are shown to other players: the route table
  // refuses control characters in them before a route runs. A text's byte cap stays its route's
  // own, refused with TEXT_TOO_LONG.
  auto nameRule = [rules](std::string_view field) {
    // Carries the code and key of NAME_INVALID, so a name stopped by the route table is refused
    // with the same code as one stopped by IsValidName.
    return TextRule{field, rules->nameMaxLen, 0, guild_refusal::NAME_INVALID.code, guild_refusal::NAME_INVALID.key};
  };
  auto shownRule = [](std::string_view field) {
    return TextRule{field, std::numeric_limits<size_t>::max(), GUILD_TEXT_MAX_LINE_BREAKS,
                    guild_refusal::INVALID_REQUEST.code, guild_refusal::INVALID_REQUEST.key, true};
  };
  routes.Add("/guild/createGuild", bind(&GuildPaths::Create),
             {nameRule("guild_name"), shownRule("guild_notice")});
  routes.Add("/guild/joinGuild", bind(&GuildPaths::Join), {shownRule("message")});
  routes.Add("/guild/quickJoin", bind(&GuildPaths::QuickJoin));
  routes.Add("/guild/cancelJoinRequest", &GuildPaths::CancelJoinRequest);
  routes.Add("/guild/listMyJoinRequests", &GuildPaths::ListMyJoinRequests);
  routes.Add("/guild/leaveGuild", gated(&GuildPaths::Leave, GuildNeed::Member));
  routes.Add("/guild/getMyGuild", &GuildPaths::GetMyGuild);
  routes.Add("/guild/getHistory", gated(&GuildPaths::GetHistory, GuildNeed::Member));
  routes.Add("/guild/listServerGuilds", bind(&GuildPaths::ListServerGuilds));
  routes.Add("/guild/searchGuild", &GuildPaths::Search);
  routes.Add("/guild/getGuildByUid", &GuildPaths::GetByUid);
  routes.Add("/guild/getGroupRanking", &GuildPaths::GroupRanking);
  routes.Add("/guild/getMyCombatPower", &GuildPaths::GetMyCombatPower);
  routes.Add("/guild/setMyCombatPower", &GuildPaths::SetMyCombatPower);
  routes.Add(
      "/guild/management/updateNotice",
      gated([paths, rules](RequestContext& request, const Membership& me) {
        return paths->UpdateText(request, me, "notice", "notice", rules->noticeMaxBytes, "NOTICE_CHANGE");
      }, GuildNeed::Officer),
      {shownRule("notice")});
  routes.Add(
      "/guild/management/updateIntro",
      gated([paths, rules](RequestContext& request, const Membership& me) {
        return paths->UpdateText(request, me, "intro", "intro", rules->introMaxBytes, "INTRO_CHANGE");
      }, GuildNeed::Officer),
      {shownRule("intro")});
  routes.Add("/guild/management/updateGuildIcon", gated(&GuildPaths::UpdateIcon, GuildNeed::Officer));
  routes.Add("/guild/management/updateGuildName", gated(&GuildPaths::UpdateName, GuildNeed::Leader), {nameRule("new_name")});
  routes.Add("/guild/management/updateJoinType", gated(&GuildPaths::UpdateJoinType, GuildNeed::Leader));
  // Open to any member at the gate on purpose: Kick compares the two ranks itself. Narrowing or
  // widening the need here would not replace that check.
  routes.Add("/guild/management/kickMember", gated(&GuildPaths::Kick, GuildNeed::Member));
  routes.Add("/guild/management/setMemberRank", gated(&GuildPaths::SetRank, GuildNeed::Leader));
  routes.Add("/guild/management/transferLeader", gated(&GuildPaths::TransferLeader, GuildNeed::Leader));
  routes.Add("/guild/management/listJoinRequests", gated(&GuildPaths::ListJoinRequests, GuildNeed::Officer));
  routes.Add("/guild/management/acceptJoinRequest", gated(&GuildPaths::Accept, GuildNeed::Officer));
  routes.Add("/guild/management/rejectJoinRequest", gated(&GuildPaths::Reject, GuildNeed::Officer));
  routes.Add("/guild/shop/getCatalog", gated(&GuildPaths::Catalog, GuildNeed::Member));
  routes.Add("/guild/shop/buyShopItem", gated(&GuildPaths::Buy, GuildNeed::Member));
}

}  // namespace guild_store

std::optional<std::vector<FixtureGuild>> ParseFixtureGuilds(const Json& section, std::string& why) {
  return guild_store::ParseFixtureGuildsIn(section, why);
}

void SeedFixtureGuilds(Database& db, const std::vector<FixtureGuild>& guilds, int64_t nowMs) {
  guild_store::SeedFixtureGuildsIn(db, guilds, nowMs);
}

void RegisterGuildRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder) {
  guild_store::RegisterGuildRoutesIn(routes, tablesFolder);
}

// Answers whether this member has requests to deal with. Those who may not answer them get false
// without a query, and LIMIT 1 stops at the first row since no count is needed.
bool HasPendingJoinRequestsFor(Database& db, const GuildMembership& member) {
  if (!guild_routes::IsOfficer(member.rank)) return false;
  auto pending = db.Prepare("SELECT 1 FROM guild_join_requests WHERE guild_idx = ?1 LIMIT 1");
  pending.Bind(1, member.guildIdx);
  return pending.Step();
}

// The membership gate in ForMembers calls this for each request, so the rank it judges by is the
// stored one at that moment.
std::optional<GuildMembership> FindGuildMembership(Database& db, const std::string& gamerId) {
  return guild_store::MembershipOf(db, gamerId);
}

// Keeps the refusal of callers without a guild in one place, so that all gated paths give the same
// code, key and message.
RouteReply RefuseNotGuildMember() { return guild_store::Refuse(guild_refusal::NOT_JOINED); }

Json GuildDocument(Database& db, int64_t guildIdx, const std::string& caller) {
  return guild_store::GuildDoc(db, guildIdx, caller);
}

void AddGuildHistory(Database& db, int64_t guildIdx, const char* type, const std::string& actor,
                     const std::string& target, int64_t nowMs) {
  guild_store::AddHistory(db, guildIdx, type, actor, target, nowMs);
}

// Adds credits the client has not yet reported applied, the same sum Charge compares with a cost.
// Without a stored record the pending part alone is returned, although Charge refuses such an
// account any cost above 0.
int64_t StoredCurrencyBalance(Database& db, const std::string& gamerId, int64_t code) {
  bool stored = false;
  const Json record = guild_store::LoadCurrency(db, gamerId, stored);
  return (stored ? guild_store::Balance(record, code) : 0) + PendingCurrencyCredit(db, gamerId, code);
}

// A cost of 0 or less returns true and changes nothing, so callers need no special case for free
// actions.
bool ChargeStoredCurrency(Database& db, const std::string& gamerId, int64_t code, int64_t cost, int64_t nowMs) {
  return guild_store::Charge(db, gamerId, code, cost, nowMs);
}

// Returns the id of the grant, which callers collect with AddGrant for their answer; an empty id
// is left out there.
std::string GrantCurrency(Database& db, const std::string& gamerId, int64_t code, int64_t amount, int64_t nowMs) {
  return RecordCurrencyGrant(db, gamerId, code, amount, nowMs);
}

}  // namespace devserver
