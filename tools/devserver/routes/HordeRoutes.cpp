/*
 * Serves the horde ranking paths from two sets of score boards kept in the database, one board per
 * UTC day and one per Friday season. KeepHordeResult is the writing side: it updates the day's
 * board first and passes only the gain on to the season's board. Enter, Rank and ClaimSeasonReward
 * read those boards back and turn scores into tiers through the shared ModeSeasons tables. The
 * claim and the enter answer are tied by a settled mark per account and season: once the claim
 * writes it, Enter stops sending that season's settlement.
 */
#include "devserver/routes/HordeRoutes.h"

#include <optional>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/ModeBoards.h"
#include "devserver/routes/GameDataRoutes.h"
#include "devserver/routes/RouteFields.h"

namespace devserver {
namespace horde_routes {

constexpr const char* SEASON_BOARD = "horde";
constexpr const char* DAY_BOARD = "hordeDay";
constexpr const char* CLAIM_MODE = "horde";
constexpr int64_t DAYS_PER_SEASON = 7;
// The finished week is tallied during the first hours of its following Friday.
constexpr int64_t TALLY_MS = 3LL * 60 * 60 * 1000;

// The rank is copied from the board row, so it counts over the whole board; SettlementOf
// overwrites it when it numbers a single tier. Tier, grade and group are worked out from the score
// on each call and are not stored with the row.
Json RankingItemOf(const BoardRow& row, const ModeSeasons& seasons) {
  const Json tier = seasons.HordeTierInfoOf(row.score);
  Json item = Json::object();
  item["score"] = row.score;
  item["earliestCreatedAt"] = FormatIsoUtc(row.createdMs);
  item["lastCreatedAt"] = FormatIsoUtc(row.updatedMs);
  item["updatedAt"] = FormatIsoUtc(row.updatedMs);
  item["gamerId"] = row.gamerId;
  item["nick_name"] = row.nickName;
  for (const char* field : {"profile_border", "profile_icon", "applied_pass_type", "equip_weapon", "equip_body", "atk"})
    item[field] = SnapshotInt(row.snapshot, field);
  item["like"] = 0;
  item["rank"] = row.rank;
  item["tier"] = tier["tier"];
  item["grade"] = tier["grade"];
  item["tierName"] = tier["tierName"];
  item["ranking_group"] = tier["group_num"];
  return item;
}

Json RankingOf(const std::vector<BoardRow>& rows, const ModeSeasons& seasons) {
  Json list = Json::array();
  for (const BoardRow& row : rows) list.push_back(RankingItemOf(row, seasons));
  return list;
}

// The account's day scores of a season: 0 for a day without a score, -1 for a day after today.
Json DayScoresOf(Database& db, const std::string& gamerId, int64_t season, int64_t nowMs) {
  // Day boards are numbered by UTC day, so the season's seven boards are this number plus 0 to 6.
  // Asked on a Sunday, the third day, entries 1 to 3 hold a score or 0 and entries 4 to 7 hold -1.
  const int64_t firstDay = DayNumberOf(FridaySeasonStartMs(season));
  const int64_t today = DayNumberOf(nowMs);
  Json days = Json::array();
  for (int64_t i = 0; i < DAYS_PER_SEASON; ++i) {
    const int64_t day = firstDay + i;
    int64_t score = -1;
    if (day <= today) {
      std::optional<BoardRow> row = ModeBoard(db, DAY_BOARD, day).RowOf(gamerId);
      score = row ? row->score : 0;
    }
    // Multiplying by DAY_MS turns the day number back into that day's midnight, and the first ten
    // characters of the ISO text are its date.
    days.push_back(Json{{"day", i + 1}, {"date", FormatIsoUtc(day * DAY_MS).substr(0, 10)}, {"score", score}});
  }
  return days;
}

// The tier an account was placed in without a score of its own this season (a fixture's "hordeTier").
std::optional<int32_t> PlacedTierOf(Database& db, const std::string& gamerId) {
  auto statement = db.Prepare("SELECT tier FROM horde_tiers WHERE gamer_id = ?1");
  statement.Bind(1, gamerId);
  if (!statement.Step()) return std::nullopt;
  return static_cast<int32_t>(statement.ColumnInt64(0));
}

// A score of this season takes precedence over the placed tier. A placement is answered through
// the lowest score of its band, so it goes through the same lookup as a real score; a placed tier
// that no band carries falls through to the answer for no score.
Json TierInfoOf(Database& db, const std::string& gamerId, int64_t season, const ModeSeasons& seasons) {
  std::optional<BoardRow> mine = ModeBoard(db, SEASON_BOARD, season).RowOf(gamerId);
  if (!mine) {
    if (std::optional<int32_t> placed = PlacedTierOf(db, gamerId)) {
      for (const HordeTierBand& band : seasons.hordeTiers)
        if (band.tier == *placed) return seasons.HordeTierInfoOf(band.minScore);
    }
  }
  // An absent row is passed on as no value, not as 0, which keeps an unranked account distinct
  // from one that scored 0.
  return seasons.HordeTierInfoOf(mine ? std::optional<int64_t>(mine->score) : std::nullopt);
}

// The previous season's result within the caller's tier: that tier's ranking, ranked anew.
Json SettlementOf(const BoardRow& mine, const std::vector<BoardRow>& ranking, const ModeSeasons& seasons) {
  const Json tier = seasons.HordeTierInfoOf(mine.score);
  Json list = Json::array();
  int32_t myRank = 0;
  for (const BoardRow& row : ranking) {
    if (seasons.HordeTierInfoOf(row.score)["tier"] != tier["tier"]) continue;
    Json item = RankingItemOf(row, seasons);
    // The size is read before the row is appended, so numbering starts at 1: rows ranked 4, 5 and
    // 9 on the whole board become 1, 2 and 3 here. It follows the order of the ranking passed in.
    item["rank"] = static_cast<int32_t>(list.size()) + 1;
    if (row.gamerId == mine.gamerId) myRank = item["rank"].get<int32_t>();
    list.push_back(std::move(item));
  }
  Json settlement = Json::object();
  settlement["tier"] = tier["tier"];
  settlement["tierName"] = tier["tierName"];
  settlement["grade"] = tier["grade"];
  settlement["prev_season_score"] = mine.score;
  settlement["prevMyRank"] = myRank;
  settlement["prev_rank_list"] = std::move(list);
  // This item keeps the caller's rank on the whole board, while prevMyRank above is the rank
  // within the tier.
  settlement["myInfo"] = RankingItemOf(mine, seasons);
  return settlement;
}

RouteReply Enter(RequestContext& request, const ModeSeasons& seasons, bool maintenance) {
  Database& db = *request.db;
  if (maintenance) return RouteReply::Error(HORDE_MAINTENANCE_CODE, "The horde dungeon is under maintenance");
  const int64_t season = FridaySeasonOf(request.nowMs);
  // The bound is exclusive: 02:59:59.999 on Friday is still refused and 03:00:00.000 is served.
  if (request.nowMs - FridaySeasonStartMs(season) < TALLY_MS)
    return RouteReply::Error(HORDE_TALLYING_CODE, "The finished week's horde ranking is being tallied");
  const int64_t previous = season - 1;
  const ModeBoard prevBoard(db, SEASON_BOARD, previous);
  const std::vector<BoardRow> prevRanking = prevBoard.Ranking();
  std::optional<BoardRow> prevMine = prevBoard.RowOf(request.gamerId);
  // Dropping the row after a claim makes prevMyRank 0 and the settlement null below, just as for
  // an account that was not ranked. The full ranking and the day scores are still sent.
  if (prevMine && IsSettled(db, request.gamerId, CLAIM_MODE, previous)) prevMine.reset();
  Json data = Json::object();
  data["tierInfo"] = TierInfoOf(db, request.gamerId, season, seasons);
  data["dailyHordeBuff"] = DailyHordeBuffs(request.nowMs);
  data["prevSeasonStartTime"] = FormatIsoUtc(FridaySeasonStartMs(previous));
  // One second is taken off, so an end that falls on midnight reads as 23:59:59 of the day before.
  data["prevSeasonEndTime"] = FormatIsoUtc(FridaySeasonEndMs(previous) - 1000);
  data["prevTotalRanking"] = RankingOf(prevRanking, seasons);
  data["prevMyScoreData"] = DayScoresOf(db, request.gamerId, previous, request.nowMs);
  data["prevMyRank"] = prevMine ? prevMine->rank : 0;
  data["prevSeasonSettlement"] = prevMine ? SettlementOf(*prevMine, prevRanking, seasons) : Json(nullptr);
  return RouteReply::Ok(std::move(data));
}

// An account without a row this season gets rank 0 and score 0, but still receives the ranking and
// its seven day entries.
RouteReply Rank(RequestContext& request, const ModeSeasons& seasons) {
  Database& db = *request.db;
  const int64_t season = FridaySeasonOf(request.nowMs);
  const ModeBoard board(db, SEASON_BOARD, season);
  std::optional<BoardRow> mine = board.RowOf(request.gamerId);
  Json data = Json::object();
  data["tierInfo"] = TierInfoOf(db, request.gamerId, season, seasons);
  data["ranking"] = RankingOf(board.Ranking(), seasons);
  data["myRank"] = mine ? mine->rank : 0;
  data["myScore"] = mine ? mine->score : 0;
  data["myDailyScores"] = DayScoresOf(db, request.gamerId, season, request.nowMs);
  return RouteReply::Ok(std::move(data));
}

RouteReply ClaimSeasonReward(RequestContext& request) {
  Database& db = *request.db;
  const int64_t previous = FridaySeasonOf(request.nowMs) - 1;
  if (IsSettled(db, request.gamerId, CLAIM_MODE, previous))
    return RouteReply::Error(ReplyCode::CONFLICT, "The previous season's reward was already claimed");
  std::optional<BoardRow> mine = ModeBoard(db, SEASON_BOARD, previous).RowOf(request.gamerId);
  if (!mine) return BadRequest("No previous season reward: not ranked in the previous season");
  // The mark is written only after both refusals have been passed, so a refused claim leaves
  // nothing behind. It is the same mark that Enter looks up.
  Settle(db, request.gamerId, CLAIM_MODE, previous, request.nowMs);
  return RouteReply::Ok(Json{{"season", previous}, {"rank", mine->rank}, {"score", mine->score}});
}

}  // namespace horde_routes

void KeepHordeResult(Database& db, const std::string& gamerId, int64_t score, const Json& snapshot, int64_t nowMs) {
  // The week's score is the sum of its daily bests: a day's best that rises adds its rise.
  ModeBoard day(db, horde_routes::DAY_BOARD, DayNumberOf(nowMs));
  // This must be read before KeepBest replaces the stored score, or the rise could not be worked
  // out. With a best of 500, a result of 800 adds 300 to the week; the first result of a day adds
  // its full score.
  const std::optional<BoardRow> before = day.RowOf(gamerId);
  // The day row gets an empty snapshot because only its score is read here; the caller's snapshot
  // goes to the season row, which the rankings show.
  if (!day.KeepBest(gamerId, score, Json::object(), nowMs)) return;
  const int64_t rise = score - (before ? before->score : 0);
  ModeBoard(db, horde_routes::SEASON_BOARD, FridaySeasonOf(nowMs)).Add(gamerId, rise, snapshot, nowMs);
}

// Passing dayMs as the current time selects both the day board and the season board, so a seeded
// score also counts towards its week.
void SeedHordeDayScore(Database& db, const std::string& gamerId, int64_t dayMs, int64_t score) {
  KeepHordeResult(db, gamerId, score, Json::object(), dayMs);
}

// There is one placement per account, and seeding again replaces it. It carries no season, so it
// applies in whichever season the account has no score.
void SeedHordeTier(Database& db, const std::string& gamerId, int32_t tier) {
  db.Prepare("INSERT INTO horde_tiers (gamer_id, tier) VALUES (?1, ?2) "
             "ON CONFLICT(gamer_id) DO UPDATE SET tier = excluded.tier")
      .Bind(1, gamerId)
      .Bind(2, static_cast<int64_t>(tier))
      .Run();
}

// The handlers share ownership of the season tables, which therefore live as long as the routes
// do. The maintenance switch is fixed at registration and affects only the enter path.
void RegisterHordeRoutes(RouteTable& routes, std::shared_ptr<const ModeSeasons> seasons, bool maintenance) {
  routes.Add("/infinityRanking/enter", [seasons, maintenance](RequestContext& request) {
    return horde_routes::Enter(request, *seasons, maintenance);
  });
  routes.Add("/infinityRanking/getRank",
             [seasons](RequestContext& request) { return horde_routes::Rank(request, *seasons); });
  routes.Add("/infinityRanking/getMyTierInfo", [seasons](RequestContext& request) {
    return RouteReply::Ok(Json{
        {"tierInfo", horde_routes::TierInfoOf(*request.db, request.gamerId, FridaySeasonOf(request.nowMs), *seasons)}});
  });
  routes.Add("/infinityRanking/claimSeasonReward", horde_routes::ClaimSeasonReward);
}

}  // namespace devserver
