/*
 * Serves the guild raid of the dev peer: entering, recording a clear, strengthening the guild,
 * ranking, and claiming damage rewards. Season and tiers come from table files read once at
 * registration, while progress lives in SQLite rows keyed by a day key made from the request time,
 * so a new day starts from zero with no reset step. A clear adds to the player's row for the day,
 * and guild totals, rankings and claim checks are computed from those rows on each request. The
 * fixture functions at the end fill the same tables, so seeded damage counts exactly like played
 * damage.
 */
#include "devserver/routes/GuildRaidRoutes.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/RecordRules.h"
#include "devserver/routes/GuildRouteParts.h"
#include "engine/assets/AssetPath.h"
#include "engine/util/Json.h"

namespace devserver {
namespace guild_raid_store {

using namespace guild_routes;

// Bounds the length of "quest_ids" in one claim-all request: 50 entries are accepted, while 51
// refuse the whole request before anything is claimed.
constexpr size_t CLAIM_ALL_MAX = 50;
constexpr int64_t TOP_COUNT = 3;

// A reward tier: reached at `minDamage` of the day, it pays `rewardAmount` of `rewardType`.
struct Tier {
  int64_t id = 0, minDamage = 0;
  int64_t rewardType = 0, rewardAmount = 0;
};

// The table data the raid runs on, not changed after loading. A seasonId of 0 means the table held
// no usable season.
struct RaidRules {
  int64_t seasonId = 0;
  int64_t stageId = 0;
  std::vector<Tier> personal;
  // Measured against the guild's damage of the day, unlike `personal`, which is measured against
  // the player's own. Both kinds are claimed by each player separately.
  std::vector<Tier> member;
};

// Rows with an id below 1 are dropped, so a claim for quest 0 or a negative id finds no tier and
// is refused.
std::vector<Tier> ReadTiers(const std::filesystem::path& file) {
  std::vector<Tier> tiers;
  for (const Json& row : ReadTableDatas(file)) {
    if (RowInt(row, "id") < 1) continue;
    tiers.push_back({RowInt(row, "id"), RowInt(row, "minDamage"), RowInt(row, "rewardType"), RowInt(row, "rewardAmount")});
  }
  return tiers;
}

// Takes the first season row whose seasonID is 1 or more and ignores the rest, so the row order in
// the table decides the season. Without such a row both ids stay 0, and Enter and Clear refuse
// unless the guild has a season row of its own.
std::shared_ptr<const RaidRules> LoadRaidRules(const std::filesystem::path& tables) {
  auto rules = std::make_shared<RaidRules>();
  for (const Json& row : ReadTableDatas(tables / "ClanRaidSeasonData.json")) {
    if (RowInt(row, "seasonID") < 1) continue;
    rules->seasonId = RowInt(row, "seasonID");
    rules->stageId = RowInt(row, "stageID");
    break;
  }
  rules->personal = ReadTiers(tables / "ClanRaidPersonalReward.json");
  rules->member = ReadTiers(tables / "ClanRaidMemberReward.json");
  return rules;
}

// Returns the player's damage of the day, or 0 without a row. `attempts`, when given, is written
// in both cases, so the caller never sees a leftover value.
int64_t MyDamage(Database& db, const std::string& gamerId, const std::string& day, int64_t* attempts = nullptr) {
  auto statement = db.Prepare("SELECT damage, attempts FROM guild_raid_days WHERE gamer_id = ?1 AND day_key = ?2");
  statement.Bind(1, gamerId).Bind(2, day);
  const bool found = statement.Step();
  if (attempts != nullptr) *attempts = found ? statement.ColumnInt64(1) : 0;
  return found ? statement.ColumnInt64(0) : 0;
}

// The guild's day: the damage of its present members only.
int64_t GuildDamage(Database& db, int64_t guildIdx, const std::string& day) {
  // The join goes by present membership and not by the guild_idx stored in the day row. A player
  // who dealt 300 and then changes guild the same day takes the 300 out of the old guild's total
  // and into the new one's.
  auto statement = db.Prepare("SELECT " + SaturatedSumSql("d.damage") +
                              " FROM guild_raid_days d JOIN guild_members m ON m.gamer_id = d.gamer_id "
                              "WHERE m.guild_idx = ?1 AND d.day_key = ?2");
  statement.Bind(1, guildIdx).Bind(2, day);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// The guild's members by today's damage, highest first (ties by gamer id), members without a clear last.
Json MemberRanking(Database& db, int64_t guildIdx, const std::string& day, int64_t limit) {
  // The day is tested in the join condition and not in WHERE. In WHERE it would drop the members
  // who have no row for the day, who must be listed with damage 0. The accounts join is a left
  // join for the same reason: a member without an account row appears with an empty name.
  auto statement = db.Prepare(
      "SELECT m.gamer_id, COALESCE(a.nick_name, ''), m.profile_icon, m.profile_border, COALESCE(d.damage, 0) "
      "FROM guild_members m LEFT JOIN accounts a ON a.gamer_id = m.gamer_id "
      "LEFT JOIN guild_raid_days d ON d.gamer_id = m.gamer_id AND d.day_key = ?2 "
      "WHERE m.guild_idx = ?1 ORDER BY COALESCE(d.damage, 0) DESC, m.gamer_id LIMIT ?3");
  statement.Bind(1, guildIdx).Bind(2, day).Bind(3, limit);
  Json members = Json::array();
  int64_t rank = 0;
  while (statement.Step()) {
    // Ranks are positions, so equal damage still gets distinct ranks: 500, 500 and 0 give 1, 2 and
    // 3.
    members.push_back(Json{{"rank", ++rank},
                           {"gamer_id", statement.ColumnText(0)},
                           {"nick_name", statement.ColumnText(1)},
                           {"profile_icon", statement.ColumnInt64(2)},
                           {"profile_border", statement.ColumnInt64(3)},
                           {"damage", statement.ColumnInt64(4)},
                           {"equip_body", 0},
                           {"equip_weapon", 0}});
  }
  return members;
}

// Joins two scopes in one reply: the stack and its effect belong to the guild and the day, the
// cooldown to the player alone. The cooldown row has no day key, so it carries over midnight while
// the stack starts again at 0. Missing rows are reported as 0, formatted as a time like any other
// value.
Json StrengthenJson(Database& db, int64_t guildIdx, const std::string& gamerId, const std::string& day) {
  auto statement = db.Prepare("SELECT stack, effect_expire_ms FROM guild_raid_strengthen WHERE guild_idx = ?1 AND day_key = ?2");
  statement.Bind(1, guildIdx).Bind(2, day);
  const bool found = statement.Step();
  const int64_t stack = found ? statement.ColumnInt64(0) : 0;
  const int64_t effect = found ? statement.ColumnInt64(1) : 0;
  auto cooldown = db.Prepare("SELECT cooldown_expire_ms FROM guild_raid_cooldowns WHERE gamer_id = ?1");
  cooldown.Bind(1, gamerId);
  const int64_t cooldownMs = cooldown.Step() ? cooldown.ColumnInt64(0) : 0;
  return Json{{"stack", stack},
              {"max_stack", RAID_MAX_STACK},
              {"effect_expire", FormatIsoUtc(effect)},
              {"my_cooldown_expire", FormatIsoUtc(cooldownMs)}};
}

// A season row stored for the guild wins over the table's season, which lets a fixture put one
// guild in another season. Returns season id and stage id in that order; a season below 1 means
// there is no raid.
std::pair<int64_t, int64_t> SeasonOf(Database& db, const RaidRules& rules, int64_t guildIdx) {
  auto statement = db.Prepare("SELECT season_id, stage_id FROM guild_raid_seasons WHERE guild_idx = ?1");
  statement.Bind(1, guildIdx);
  if (statement.Step()) return {statement.ColumnInt64(0), statement.ColumnInt64(1)};
  return {rules.seasonId, rules.stageId};
}

// Claims are keyed by player, track and day without the guild, so changing guild does not open a
// second claim on the same day.
std::vector<int64_t> ClaimedIds(Database& db, const std::string& gamerId, const char* track, const std::string& day) {
  auto statement = db.Prepare(
      "SELECT quest_id FROM guild_raid_quest_claims WHERE gamer_id = ?1 AND track = ?2 AND day_key = ?3 ORDER BY quest_id");
  statement.Bind(1, gamerId).Bind(2, track).Bind(3, day);
  std::vector<int64_t> ids;
  while (statement.Step()) ids.push_back(statement.ColumnInt64(0));
  return ids;
}

// Handlers for the paths under "/guild/raid/". Each gets the caller's membership as `me` and takes
// guild_idx from there, never from the request body. Those that need the season or tiers are const
// members, the others static; the object holds no state besides the shared rules.
class GuildRaidPaths {
 public:
  explicit GuildRaidPaths(std::shared_ptr<const RaidRules> rules) : _rules(std::move(rules)) {}

  RouteReply Enter(RequestContext& request, const GuildMembership& me) const {
    Database& db = *request.db;
    const auto [season, stage] = SeasonOf(db, *_rules, me.guildIdx);
    if (season < 1) return Refuse(guild_refusal::RAID_NO_SEASON);
    const std::string day = DayKey(request.nowMs);
    int64_t attempts = 0;
    const int64_t mine = MyDamage(db, request.gamerId, day, &attempts);
    return RouteReply::Ok(Json{{"status",
                                Json{{"season_id", season},
                                     {"stage_id", stage},
                                     {"today_attempt_count", attempts},
                                     {"my_daily_damage", mine},
                                     {"guild_daily_damage", GuildDamage(db, me.guildIdx, day)},
                                     {"top3", MemberRanking(db, me.guildIdx, day, TOP_COUNT)},
                                     {"strengthen", StrengthenJson(db, me.guildIdx, request.gamerId, day)}}}});
  }

  // Adds one clear to the player's day. The refusals come first and the gem charge is the last of
  // them, so a refused clear adds neither damage nor an attempt, and gems are not charged for a
  // request that an earlier check turns down.
  RouteReply Clear(RequestContext& request, const GuildMembership& me) const {
    Database& db = *request.db;
    const std::optional<int64_t> damage = request.Integer("damage");
    const std::optional<int64_t> atk = request.Integer("atk");
    // "damage" is required and capped per clear. "atk" may be absent, but when it is sent it must
    // be an integer of 0 or more; the contains test tells the two cases apart.
    if (!damage || *damage < 0 || *damage > RAID_MAX_CLEAR_DAMAGE || (request.body.contains("atk") && (!atk || *atk < 0)))
      return Refuse(guild_refusal::INVALID_REQUEST);
    if (SeasonOf(db, *_rules, me.guildIdx).first < 1) return Refuse(guild_refusal::RAID_NO_SEASON);
    const std::string day = DayKey(request.nowMs);
    int64_t attempts = 0;
    const int64_t before = MyDamage(db, request.gamerId, day, &attempts);
    if (attempts >= RAID_TOTAL_ATTEMPTS) return Refuse(guild_refusal::RAID_NO_ATTEMPTS);
    // `attempts` counts the clears made before this one. If RAID_FREE_ATTEMPTS were 2, the clears
    // that find 0 or 1 would be free and the one that finds 2 would be the first to cost gems.
    const bool paid = attempts >= RAID_FREE_ATTEMPTS;
    if (paid && !ChargeStoredCurrency(db, request.gamerId, GEM_CODE, RAID_SPEND_GEM, request.nowMs))
      return Refuse(guild_refusal::NOT_ENOUGH_GEM);
    // The addition saturates, so a large stored total cannot wrap to a negative one. With 500
    // stored and a clear of 200, the row is set to 700.
    const int64_t total = SaturatingAdd(before, *damage);
    // The first clear of a day inserts a row with attempts 1, and later ones replace the damage
    // with the new total and count one more. A seeded row starts at attempts 0, so the first real
    // clear takes the update branch and brings it to 1.
    db.Prepare("INSERT INTO guild_raid_days (gamer_id, day_key, guild_idx, damage, attempts) VALUES (?1, ?2, ?3, ?4, 1) "
               "ON CONFLICT (gamer_id, day_key) DO UPDATE SET damage = ?4, attempts = attempts + 1, guild_idx = ?3")
        .Bind(1, request.gamerId)
        .Bind(2, day)
        .Bind(3, me.guildIdx)
        .Bind(4, total)
        .Run();
    return RouteReply::Ok(Json{{"paid", paid}, {"today_attempt_count", attempts + 1}, {"my_daily_damage", total}});
  }

  // Raises the guild's stack of the day by one, up to RAID_MAX_STACK, and starts the caller's own
  // cooldown. Other members are not held by that cooldown and can add the next stack at once.
  static RouteReply Strengthen(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const std::string day = DayKey(request.nowMs);
    auto cooldown = db.Prepare("SELECT cooldown_expire_ms FROM guild_raid_cooldowns WHERE gamer_id = ?1");
    cooldown.Bind(1, request.gamerId);
    // The cooldown ends at its expiry instant: a request at exactly that millisecond passes.
    if (cooldown.Step() && cooldown.ColumnInt64(0) > request.nowMs) return Refuse(guild_refusal::RAID_COOLDOWN);
    auto current = db.Prepare("SELECT stack FROM guild_raid_strengthen WHERE guild_idx = ?1 AND day_key = ?2");
    current.Bind(1, me.guildIdx).Bind(2, day);
    const int64_t stack = current.Step() ? current.ColumnInt64(0) : 0;
    if (stack >= RAID_MAX_STACK) return Refuse(guild_refusal::RAID_MAX_STACK);
    // The expiry is overwritten and not extended: each new stack restarts the effect time for the
    // whole guild, counted from this request.
    db.Prepare("INSERT INTO guild_raid_strengthen (guild_idx, day_key, stack, effect_expire_ms) VALUES (?1, ?2, ?3, ?4) "
               "ON CONFLICT (guild_idx, day_key) DO UPDATE SET stack = ?3, effect_expire_ms = ?4")
        .Bind(1, me.guildIdx)
        .Bind(2, day)
        .Bind(3, stack + 1)
        .Bind(4, request.nowMs + RAID_STRENGTHEN_EFFECT_MS)
        .Run();
    db.Prepare("INSERT INTO guild_raid_cooldowns (gamer_id, cooldown_expire_ms) VALUES (?1, ?2) "
               "ON CONFLICT (gamer_id) DO UPDATE SET cooldown_expire_ms = ?2")
        .Bind(1, request.gamerId)
        .Bind(2, request.nowMs + RAID_STRENGTHEN_COOLDOWN_MS)
        .Run();
    return RouteReply::Ok(StrengthenJson(db, me.guildIdx, request.gamerId, day));
  }

  static RouteReply Ranking(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const std::string day = DayKey(request.nowMs);
    // The inner join on members leaves out guilds without members, and the left join on the day's
    // rows keeps guilds that have not fought yet. Equal totals are ordered by guild_idx, so the
    // ranking is stable between requests.
    auto statement = db.Prepare(
        "SELECT g.guild_idx, g.guild_name, g.icon, " + SaturatedSumSql("d.damage") + " AS total FROM guilds g "
        "JOIN guild_members m ON m.guild_idx = g.guild_idx "
        "LEFT JOIN guild_raid_days d ON d.gamer_id = m.gamer_id AND d.day_key = ?1 "
        "GROUP BY g.guild_idx ORDER BY total DESC, g.guild_idx LIMIT 100");
    statement.Bind(1, day);
    Json guilds = Json::array();
    // Both stay 0 when the caller's guild is not among the 100 guilds listed, so rank 0 means
    // unlisted.
    int64_t rank = 0, myRank = 0, myTotal = 0;
    while (statement.Step()) {
      ++rank;
      if (statement.ColumnInt64(0) == me.guildIdx) {
        myRank = rank;
        myTotal = statement.ColumnInt64(3);
      }
      guilds.push_back(Json{{"rank", rank},
                            {"guild_idx", statement.ColumnInt64(0)},
                            {"guild_name", statement.ColumnText(1)},
                            {"guild_icon_index", statement.ColumnInt64(2)},
                            {"total_damage", statement.ColumnInt64(3)}});
    }
    return RouteReply::Ok(Json{{"clan", Json{{"members", MemberRanking(db, me.guildIdx, day, 100)}}},
                               {"server", Json{{"guilds", std::move(guilds)},
                                               {"my_guild_rank", myRank},
                                               {"my_guild_total_damage", myTotal}}}});
  }

  static RouteReply QuestStatus(RequestContext& request, const GuildMembership& me) {
    Database& db = *request.db;
    const std::string day = DayKey(request.nowMs);
    return RouteReply::Ok(Json{{"my_daily_damage", MyDamage(db, request.gamerId, day)},
                               {"guild_daily_damage", GuildDamage(db, me.guildIdx, day)},
                               {"claimed_personal_ids", ClaimedIds(db, request.gamerId, "personal", day)},
                               {"claimed_member_ids", ClaimedIds(db, request.gamerId, "member", day)}});
  }

  RouteReply QuestClaim(RequestContext& request, const GuildMembership& me) const {
    Database& db = *request.db;
    const std::string track = request.Text("track");
    const std::optional<int64_t> questId = request.Integer("quest_id");
    if ((track != "personal" && track != "member") || !questId) return Refuse(guild_refusal::INVALID_REQUEST);
    Json grantIds = Json::array();
    std::optional<GuildRefusal> refused = ClaimOne(db, me, request.gamerId, track, *questId, request.nowMs, grantIds);
    if (refused) return Refuse(*refused);
    return RouteReply::Ok(Json{{"quest_id", *questId}, {"is_claimed", true}, {"grantIds", std::move(grantIds)}});
  }

  RouteReply QuestClaimAll(RequestContext& request, const GuildMembership& me) const {
    Database& db = *request.db;
    const std::string track = request.Text("track");
    auto ids = request.body.find("quest_ids");
    if ((track != "personal" && track != "member") || ids == request.body.end() || !ids->is_array() ||
        ids->size() > CLAIM_ALL_MAX)
      return Refuse(guild_refusal::INVALID_REQUEST);
    // Every id is checked before the first claim, so a wrong type late in the list cannot leave
    // the earlier ids claimed behind a refused request.
    for (const Json& id : *ids)
      if (!id.is_number_integer()) return Refuse(guild_refusal::INVALID_REQUEST);
    Json claimed = Json::array(), grantIds = Json::array();
    for (const Json& id : *ids) {
      const int64_t questId = id.get<int64_t>();
      // An empty result from ClaimOne means success, hence the negation. A refused id does not
      // stop the ones after it, and an id listed twice is claimed once: the second pass finds the
      // first one's row and answers false.
      const bool ok = !ClaimOne(db, me, request.gamerId, track, questId, request.nowMs, grantIds);
      claimed.push_back(Json{{"quest_id", questId}, {"is_claimed", ok}});
    }
    return RouteReply::Ok(Json{{"claimed", std::move(claimed)}, {"grantIds", std::move(grantIds)}});
  }

 private:
  // One claim; its reward's grant goes to `grantIds`.
  std::optional<GuildRefusal> ClaimOne(Database& db, const GuildMembership& me, const std::string& gamerId,
                                      const std::string& track, int64_t questId, int64_t nowMs, Json& grantIds) const {
    // Any track but "member" falls to the personal tiers, so callers must check the track name
    // first.
    const std::vector<Tier>& tiers = track == "member" ? _rules->member : _rules->personal;
    auto tier = std::find_if(tiers.begin(), tiers.end(), [questId](const Tier& t) { return t.id == questId; });
    if (tier == tiers.end()) return guild_refusal::INVALID_REQUEST;
    const std::string day = DayKey(nowMs);
    // With 40 damage of one's own, 1000 for the guild and a tier at 500, the personal track
    // refuses and the member track pays.
    const int64_t damage = track == "member" ? GuildDamage(db, me.guildIdx, day) : MyDamage(db, gamerId, day);
    if (damage < tier->minDamage) return guild_refusal::RAID_NOT_REACHED;
    // Read afresh for each claim, so that rows written earlier in the same claim-all request are
    // seen. This check is what turns a repeated claim into a refusal before the insert and the
    // grant.
    std::vector<int64_t> done = ClaimedIds(db, gamerId, track.c_str(), day);
    if (std::find(done.begin(), done.end(), questId) != done.end()) return guild_refusal::RAID_CLAIMED;
    db.Prepare("INSERT INTO guild_raid_quest_claims (gamer_id, track, quest_id, day_key) VALUES (?1, ?2, ?3, ?4)")
        .Bind(1, gamerId)
        .Bind(2, track)
        .Bind(3, questId)
        .Bind(4, day)
        .Run();
    AddGrant(grantIds, GrantCurrency(db, gamerId, tier->rewardType, tier->rewardAmount, nowMs));
    return std::nullopt;
  }

  std::shared_ptr<const RaidRules> _rules;
};

}  // namespace guild_raid_store

// Needs guild.members filled beforehand, since each damage row must name one of them. Both
// sections are optional. On false, `guild` may already hold the season or some damage rows, so it
// is not fit for seeding.
bool ParseFixtureGuildRaid(const Json& section, FixtureGuild& guild, std::string& why) {
  if (auto raid = section.find("raid"); raid != section.end()) {
    if (!raid->is_object() || !(*raid)["season_id"].is_number_integer() || !(*raid)["stage_id"].is_number_integer() ||
        (*raid)["season_id"].get<int64_t>() < 1 || (*raid)["stage_id"].get<int64_t>() < 1) {
      why = ".raid: season_id and stage_id are numbers of 1 or more";
      return false;
    }
    guild.raidSeasonAndStage = std::pair{(*raid)["season_id"].get<int64_t>(), (*raid)["stage_id"].get<int64_t>()};
  }
  if (auto damages = section.find("raidDamages"); damages != section.end()) {
    if (!damages->is_array()) {
      why = ".raidDamages: a list of {gamerId, damage}";
      return false;
    }
    for (const Json& row : *damages) {
      const bool member = row.is_object() && row.contains("gamerId") && row["gamerId"].is_string() &&
                          std::any_of(guild.members.begin(), guild.members.end(),
                                      [&row](const FixtureGuildMember& m) { return m.gamerId == row["gamerId"]; });
      // The upper bound is what a player could reach with every attempt of the day at the highest
      // accepted clear.
      if (!member || !row.contains("damage") || !row["damage"].is_number_integer() ||
          row["damage"].get<int64_t>() < 0 || row["damage"].get<int64_t>() > RAID_TOTAL_ATTEMPTS * RAID_MAX_CLEAR_DAMAGE) {
        why = ".raidDamages: each names a member and a damage of 0 to a day's most";
        return false;
      }
      guild.raidDamages.emplace_back(row["gamerId"].get<std::string>(), row["damage"].get<int64_t>());
    }
  }
  return true;
}

// Existing rows are kept, so seeding again on the same day does not undo damage already played.
// The damages are written for the day of `nowMs` only and no longer count once the day key
// changes.
void SeedFixtureGuildRaid(Database& db, const FixtureGuild& guild, int64_t nowMs) {
  if (guild.raidSeasonAndStage) {
    db.Prepare("INSERT OR IGNORE INTO guild_raid_seasons (guild_idx, season_id, stage_id) VALUES (?1, ?2, ?3)")
        .Bind(1, guild.guild_idx)
        .Bind(2, guild.raidSeasonAndStage->first)
        .Bind(3, guild.raidSeasonAndStage->second)
        .Run();
  }
  const std::string day = guild_raid_store::DayKey(nowMs);
  for (const auto& [gamerId, damage] : guild.raidDamages) {
    // Attempts start at 0, so seeded damage uses up none of the player's clears. If the fixture
    // names a player twice, the first damage stays, because the table holds one row per player and
    // day.
    db.Prepare("INSERT OR IGNORE INTO guild_raid_days (gamer_id, day_key, guild_idx, damage, attempts) VALUES (?1, ?2, ?3, ?4, 0)")
        .Bind(1, gamerId)
        .Bind(2, day)
        .Bind(3, guild.guild_idx)
        .Bind(4, damage)
        .Run();
  }
}

// The tables are read here once, so a changed table file takes effect only when the routes are
// registered again. The handler object is held by shared pointer, because the routes use it after
// this function returns.
void RegisterGuildRaidRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder) {
  using guild_raid_store::GuildRaidPaths;
  guild_routes::AddMemberRoutes(routes, std::make_shared<GuildRaidPaths>(guild_raid_store::LoadRaidRules(tablesFolder)),
                                "/guild/raid/",
                                {{"enter", &GuildRaidPaths::Enter},
                                 {"clear", &GuildRaidPaths::Clear},
                                 {"buff/strengthen", &GuildRaidPaths::Strengthen},
                                 {"ranking", &GuildRaidPaths::Ranking},
                                 {"quest/status", &GuildRaidPaths::QuestStatus},
                                 {"quest/claim", &GuildRaidPaths::QuestClaim},
                                 {"quest/claim-all", &GuildRaidPaths::QuestClaimAll}});
}

}  // namespace devserver
