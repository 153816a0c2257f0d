#include "devserver/routes/GuildActivityRoutes.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/Database.h"
#include "devserver/Envelope.h"
#include "devserver/routes/GuildRoutes.h"
#include "engine/util/Json.h"

namespace devserver {
namespace guild_activity_store {

constexpr int64_t GEM_CODE = 1;
constexpr int64_t DAY_MS = 86'400'000;

struct ActivityRefusal {
  int32_t code;
  const char* key;
  const char* message;
};
namespace activity_refusal {
constexpr ActivityRefusal NOT_ENOUGH_GEM{7008, "GUILD_NOT_ENOUGH_GEM", "Not enough gems"};
constexpr ActivityRefusal NO_PRODUCT{7036, "GUILD_DISCOUNT_NO_PRODUCT", "No discount product today"};
constexpr ActivityRefusal PARTICIPATED{7037, "GUILD_DISCOUNT_ALREADY_PARTICIPATED", "Already took part today"};
constexpr ActivityRefusal PURCHASED{7038, "GUILD_DISCOUNT_ALREADY_PURCHASED", "Already bought today"};
}  // namespace activity_refusal

RouteReply Refuse(const ActivityRefusal& r) {
  RouteReply reply = RouteReply::Error(r.code, r.message);
  reply.localizeKey = r.key;
  return reply;
}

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

int64_t IntOf(const Json& row, const char* key) {
  auto it = row.find(key);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

std::shared_ptr<const std::vector<DiscountRow>> LoadDiscountRows(const std::filesystem::path& tables) {
  auto rows = std::make_shared<std::vector<DiscountRow>>();
  std::ifstream in(tables / "ClanDiscountData.json");
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = engine::json::Parse(text.str());
  if (!parsed || !parsed->is_object() || !(*parsed)["datas"].is_array()) return rows;
  for (const Json& row : (*parsed)["datas"]) {
    if (!row.is_object() || IntOf(row, "index") < 1) continue;
    DiscountRow r;
    r.index = IntOf(row, "index");
    if (row.contains("rewardTypes") && row["rewardTypes"].is_array())
      for (const Json& t : row["rewardTypes"]) r.rewardTypes.push_back(t.is_string() ? t.get<std::string>() : "");
    if (row.contains("rewardCounts") && row["rewardCounts"].is_array())
      for (const Json& c : row["rewardCounts"]) r.rewardCounts.push_back(c.is_number_integer() ? c.get<int64_t>() : 0);
    r.touchRewardType = IntOf(row, "touchRewardType");
    r.touchRewardAmount = IntOf(row, "touchRewardAmount");
    r.targetGemPrice = std::max<int64_t>(0, IntOf(row, "targetGemPrice"));
    r.minDiscountRate = std::max<int64_t>(0, IntOf(row, "minDiscountRate"));
    r.maxDiscountRate = std::max(r.minDiscountRate, IntOf(row, "maxDiscountRate"));
    rows->push_back(std::move(r));
  }
  return rows;
}

// The wallet codes of the reward names the table uses.
std::optional<int64_t> CurrencyCodeOf(const std::string& name) {
  if (name == "Gold") return 0;
  if (name == "Gem") return GEM_CODE;
  if (name == "ClanCurrency") return 1128;
  return std::nullopt;
}

std::string DayKey(int64_t nowMs) { return FormatIsoUtc(nowMs).substr(0, 10); }

class GuildActivityPaths {
 public:
  explicit GuildActivityPaths(std::shared_ptr<const std::vector<DiscountRow>> rows) : _rows(std::move(rows)) {}

  RouteReply Today(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const DiscountRow* row = ProductOf(request.nowMs);
    if (row == nullptr) return Refuse(activity_refusal::NO_PRODUCT);
    return RouteReply::Ok(Summary(db, *row, me->guildIdx, request.gamerId, DayKey(request.nowMs)));
  }

  RouteReply Participate(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const DiscountRow* row = ProductOf(request.nowMs);
    if (row == nullptr) return Refuse(activity_refusal::NO_PRODUCT);
    const std::string day = DayKey(request.nowMs);
    if (Has(db, "guild_discount_participations", request.gamerId, day)) return Refuse(activity_refusal::PARTICIPATED);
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
    CreditStoredCurrency(db, request.gamerId, row->touchRewardType, row->touchRewardAmount, request.nowMs);
    return RouteReply::Ok(Json{{"touchRewardType", row->touchRewardType},
                               {"touchRewardAmount", row->touchRewardAmount},
                               {"summary", Summary(db, *row, me->guildIdx, request.gamerId, day)}});
  }

  RouteReply Purchase(RequestContext& request) const {
    Database& db = *request.db;
    std::optional<GuildMembership> me = FindGuildMembership(db, request.gamerId);
    if (!me) return RefuseNotGuildMember();
    const DiscountRow* row = ProductOf(request.nowMs);
    if (row == nullptr) return Refuse(activity_refusal::NO_PRODUCT);
    const std::string day = DayKey(request.nowMs);
    if (Has(db, "guild_discount_purchases", request.gamerId, day)) return Refuse(activity_refusal::PURCHASED);
    const int64_t price = std::min<int64_t>(AppliedPrice(db, *row, me->guildIdx, day), INT32_MAX);
    if (price > 0 && !ChargeStoredCurrency(db, request.gamerId, GEM_CODE, price, request.nowMs))
      return Refuse(activity_refusal::NOT_ENOUGH_GEM);
    db.Prepare("INSERT INTO guild_discount_purchases (gamer_id, day_key, guild_idx, price, created_ms) VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, request.gamerId)
        .Bind(2, day)
        .Bind(3, me->guildIdx)
        .Bind(4, price)
        .Bind(5, request.nowMs)
        .Run();
    Json types = Json::array(), counts = Json::array();
    for (size_t i = 0; i < std::min(row->rewardTypes.size(), row->rewardCounts.size()); ++i) {
      std::optional<int64_t> code = CurrencyCodeOf(row->rewardTypes[i]);
      if (!code || row->rewardCounts[i] <= 0) continue;
      CreditStoredCurrency(db, request.gamerId, *code, row->rewardCounts[i], request.nowMs);
      types.push_back(row->rewardTypes[i]);
      counts.push_back(row->rewardCounts[i]);
    }
    return RouteReply::Ok(Json{{"applied_price", price},
                               {"rewardTypes", std::move(types)},
                               {"rewardCounts", std::move(counts)},
                               {"summary", Summary(db, *row, me->guildIdx, request.gamerId, day)}});
  }

 private:
  const DiscountRow* ProductOf(int64_t nowMs) const {
    if (_rows->empty()) return nullptr;
    const int64_t dayNumber = std::max<int64_t>(0, nowMs / DAY_MS);
    return &(*_rows)[static_cast<size_t>(dayNumber % static_cast<int64_t>(_rows->size()))];
  }

  static bool Has(Database& db, const char* table, const std::string& gamerId, const std::string& day) {
    auto statement = db.Prepare(std::string("SELECT 1 FROM ") + table + " WHERE gamer_id = ?1 AND day_key = ?2");
    statement.Bind(1, gamerId).Bind(2, day);
    return statement.Step();
  }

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

  static int64_t TotalDiscount(const Json& participants) {
    int64_t total = 0;
    for (const Json& p : participants) total += p["discount_added"].get<int64_t>();
    return std::min<int64_t>(total, 100);
  }

  static int64_t AppliedPrice(Database& db, const DiscountRow& row, int64_t guildIdx, const std::string& day) {
    return row.targetGemPrice * (100 - TotalDiscount(Participants(db, guildIdx, day))) / 100;
  }

  static Json Summary(Database& db, const DiscountRow& row, int64_t guildIdx, const std::string& gamerId,
                      const std::string& day) {
    Json participants = Participants(db, guildIdx, day);
    const int64_t total = TotalDiscount(participants);
    return Json{{"product", Json{{"index", row.index}, {"targetGemPrice", row.targetGemPrice}}},
                {"total_discount", total},
                {"applied_price", row.targetGemPrice * (100 - total) / 100},
                {"participants", std::move(participants)},
                {"participated_today", Has(db, "guild_discount_participations", gamerId, day)},
                {"purchased_today", Has(db, "guild_discount_purchases", gamerId, day)},
                {"daily_key", day}};
  }

  std::shared_ptr<const std::vector<DiscountRow>> _rows;
};

}  // namespace guild_activity_store

void RegisterGuildActivityRoutes(RouteTable& routes, const std::filesystem::path& tablesFolder) {
  using guild_activity_store::GuildActivityPaths;
  auto paths = std::make_shared<GuildActivityPaths>(guild_activity_store::LoadDiscountRows(tablesFolder));
  auto bind = [paths](RouteReply (GuildActivityPaths::*method)(RequestContext&) const) {
    return [paths, method](RequestContext& request) { return ((*paths).*method)(request); };
  };
  routes.Add("/guild/discount/today", bind(&GuildActivityPaths::Today));
  routes.Add("/guild/discount/participate", bind(&GuildActivityPaths::Participate));
  routes.Add("/guild/discount/purchase", bind(&GuildActivityPaths::Purchase));
}

}  // namespace devserver
