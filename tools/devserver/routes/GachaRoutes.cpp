/*
 * Answers the draw and pity-claim requests by rolling rewards from shipped tables and recording
 * each outcome as a pending grant. Each handler follows one path: check the fields, load the
 * tables afresh, make sure every outcome the roll can land on has rows, check the price where
 * there is one, roll, store the counters, then insert the grant whose JSON is the reply. Refusals
 * come before the first write, so a refused call leaves counters and grants alone. The stored
 * balance is not reduced here: the price sits in the pending grant and is held back from what the
 * account can spend next. Counters are written before the reply reads them back.
 */
#include "devserver/routes/GachaRoutes.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "devserver/AccountStore.h"
#include "devserver/Database.h"
#include "devserver/routes/PurchaseRoutes.h"
#include "devserver/routes/RouteFields.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/util/Json.h"
#include "engine/util/Random.h"

namespace devserver {
namespace {

// RecordGachaGrant writes this state and GachaPendingPrice filters on it, so both must keep using
// the same text or recorded prices stop being held back.
constexpr const char* GACHA_GRANT_PENDING = "pending";

// Currency codes the draws price in (the client's currency table numbers).
constexpr int32_t GACHA_GEM = 1;
constexpr int32_t RARE_GACHA_KEY = 23;
constexpr int32_t EPIC_GACHA_KEY = 24;
// Has no named field in GachaStoredBalance, so its amount is looked up in the record's
// "additionalCurrencies" list.
constexpr int32_t RELIC_GACHA_TICKET = 729;

// Relic grades and chip rarities as the tables write them.
constexpr int32_t GRADE_EPIC = 0;
constexpr int32_t GRADE_LEGENDARY = 1;
constexpr int32_t RARITY_RARE = 2;
constexpr int32_t RARITY_EPIC = 3;
// Sizes both arrays below and the per-rarity vectors. A rarity number is the index into all of
// them, so their orders must stay in step.
constexpr int32_t RARITY_COUNT = 7;  // Common .. Transcend
constexpr const char* RARITY_WEIGHT_FIELDS[RARITY_COUNT] = {"commonWeight",    "uncommonWeight", "rareWeight", "epicWeight",
                                                             "legendaryWeight", "mythicWeight",   "specialWeight"};
constexpr const char* CHIP_EFFECT_FOLDERS[RARITY_COUNT] = {
    "ChipEffectsCommonData",    "ChipEffectsUnCommonData", "ChipEffectsRareData",   "ChipEffectsEpicData",
    "ChipEffectsLegendaryData", "ChipEffectsMythicData",   "ChipEffectsSpecialData"};

// The relic defaults apply only when the configuration row lacks the key.
constexpr int32_t DEFAULT_TICKET_GEM_PRICE = 250;
constexpr int32_t DEFAULT_PITY_COUNT = 50;
constexpr int32_t DEFAULT_LEGENDARY_GUARANTEE_INTERVAL = 10;
constexpr int32_t GUARANTEED_GACHA_COUNT = 10;
constexpr int32_t DAILY_AD_GACHA_LIMIT = 1;
// The request clock divided by this gives the day number that limits ad draws, so a new day starts
// at an exact multiple of 24 hours of that clock.
constexpr int64_t GACHA_DAY_MS = 24LL * 60 * 60 * 1000;

struct GachaContext {
  GachaRouteFolders folders;
  // When set, draws repeat for the same account history; when empty, each call uses secure random
  // bytes.
  std::optional<int32_t> seed;
};

// ---------------------------------------------------------------- tables

int64_t GachaInt(const Json& row, const char* key, int64_t fallback = 0) {
  // A value of another type, such as a string or a fraction, gives the fallback just as a missing
  // key does.
  auto it = row.find(key);
  return it != row.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// A weighted pick: the first entry whose running sum of positive weights exceeds r in [0, total).
template <class T, class W>
const T* PickGachaWeighted(const std::vector<T>& entries, W weightOf, engine::Random& random) {
  // With weights 2, 0 and 3 the total is 5 and r is 0 to 4: 0 and 1 pick the first entry, 2 to 4
  // the third. Zero and negative weights can never be picked.
  int64_t total = 0;
  for (const T& e : entries) total += std::max<int64_t>(0, weightOf(e));
  // Empty lists and lists without a positive weight end here without using up a random number.
  // Callers either supply a fallback or make sure beforehand that this cannot happen.
  if (total < 1) return nullptr;
  // Range takes 32-bit bounds, so the total is clamped before the cast, which would otherwise cut
  // off its high bits.
  const int64_t r = random.Range(0, static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX)));
  int64_t running = 0;
  for (const T& e : entries) {
    const int64_t w = weightOf(e);
    if (w <= 0) continue;
    running += w;
    if (running > r) return &e;
  }
  return &entries.back();
}

// ---------------------------------------------------------------- account state

int64_t GachaCounter(Database& db, const std::string& gamerId, const std::string& name) {
  // A counter that was never written reads as 0, so new accounts need no setup.
  auto statement = db.Prepare("SELECT value FROM gacha_counters WHERE gamer_id = ?1 AND name = ?2");
  statement.Bind(1, gamerId).Bind(2, name);
  return statement.Step() ? statement.ColumnInt64(0) : 0;
}

// Stores the absolute value, not a difference: callers read the counter, add to it and write the
// result. The upsert relies on gamer_id and name being unique together.
void SetGachaCounter(Database& db, const std::string& gamerId, const std::string& name, int64_t value) {
  db.Prepare("INSERT INTO gacha_counters (gamer_id, name, value) VALUES (?1, ?2, ?3) "
             "ON CONFLICT(gamer_id, name) DO UPDATE SET value = excluded.value")
      .Bind(1, gamerId)
      .Bind(2, name)
      .Bind(3, value)
      .Run();
}

// What the stored "currency" record holds of a currency.
int64_t GachaStoredBalance(Database& db, const std::string& gamerId, int32_t currencyType) {
  auto statement = db.Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = 'currency'");
  statement.Bind(1, gamerId);
  // A missing, unparsable or non-object record counts as a balance of 0, so the draw is refused as
  // unaffordable rather than failing.
  if (!statement.Step()) return 0;
  auto record = engine::json::Parse(statement.ColumnText(0));
  if (!record || !record->is_object()) return 0;
  switch (currencyType) {
    case GACHA_GEM: return GachaInt(*record, "gem");
    case RARE_GACHA_KEY: return GachaInt(*record, "rareGachaKey");
    case EPIC_GACHA_KEY: return GachaInt(*record, "epicGachaKey");
    default: break;
  }
  auto extra = record->find("additionalCurrencies");
  if (extra == record->end() || !extra->is_array()) return 0;
  // The first entry of the currency decides; later duplicates are not added. The -1 fallback keeps
  // an entry without a currencyType from matching a real currency.
  for (const Json& entry : *extra)
    if (entry.is_object() && GachaInt(entry, "currencyType", -1) == currencyType) return GachaInt(entry, "amount");
  return 0;
}

// The prices of the account's own grants the client has not reported applied yet.
int64_t GachaPendingPrice(Database& db, const std::string& gamerId, int32_t currencyType) {
  auto statement = db.Prepare("SELECT payload FROM grants WHERE gamer_id = ?1 AND state = ?2");
  statement.Bind(1, gamerId).Bind(2, GACHA_GRANT_PENDING);
  int64_t total = 0;
  while (statement.Step()) {
    auto payload = engine::json::Parse(statement.ColumnText(0));
    if (!payload || !payload->is_object()) continue;
    auto price = payload->find("price");
    // Ad draws and pity claims store a null price, which is skipped here because it is not an
    // object.
    if (price == payload->end() || !price->is_object()) continue;
    if (GachaInt(*price, "currencyType", -1) == currencyType) total += GachaInt(*price, "amount");
  }
  return total;
}

// Draws leave the stored record as it is, so without subtracting pending prices the same gems
// could pay for several draws. With 500 stored, a credit of 100 and two pending prices of 250, 100
// is left. The result can go below zero, which the callers' comparisons treat as not enough.
int64_t GachaSpendable(Database& db, const std::string& gamerId, int32_t currencyType) {
  return GachaStoredBalance(db, gamerId, currencyType) + PendingCurrencyCredit(db, gamerId, currencyType) -
         GachaPendingPrice(db, gamerId, currencyType);
}

// GachaPendingPrice reads these two keys back out of stored grants, so renaming one here must be
// matched there.
Json GachaPrice(int32_t currencyType, int64_t amount) {
  Json price = Json::object();
  price["currencyType"] = currencyType;
  price["amount"] = amount;
  return price;
}

// Shared last step of all three handlers. The id and kind live in their own columns and are not
// part of the stored payload; they are added only to the copy returned to the client. The price
// may be null for a free grant.
Json RecordGachaGrant(RequestContext& request, const char* kind, Json results, Json price, Json counters) {
  const std::string grantId = std::string("gr_") + LowerHex(engine::crypto::RandomBytes(12));
  Json payload = Json::object();
  payload["results"] = std::move(results);
  payload["price"] = std::move(price);
  payload["counters"] = std::move(counters);
  request.db->Prepare("INSERT INTO grants (grant_id, gamer_id, kind, payload, state, created_ms) VALUES (?1, ?2, ?3, ?4, ?5, ?6)")
      .Bind(1, grantId)
      .Bind(2, request.gamerId)
      .Bind(3, kind)
      .Bind(4, engine::json::Dump(payload))
      .Bind(5, GACHA_GRANT_PENDING)
      .Bind(6, request.nowMs)
      .Run();
  // Moving is possible only now, after the payload has been dumped into the insert above.
  Json grant = std::move(payload);
  grant["grantId"] = grantId;
  grant["kind"] = kind;
  return grant;
}

// A source for one call: with a seed, made of the seed, the gacha and the account's draws of it
// so far; without one, of the system's secure random bytes.
engine::Random GachaDrawSource(std::optional<int32_t> seed, int32_t salt, int64_t drawsSoFar) {
  // Sixteen random bytes become four 32-bit state words, each read with its high byte first.
  if (!seed) {
    const engine::crypto::Bytes bytes = engine::crypto::RandomBytes(16);
    auto word = [&bytes](size_t at) {
      uint32_t value = 0;
      for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) value = (value << 8) | bytes[at + i];
      return value;
    };
    engine::Random random;
    random.SetState({word(0), word(4), word(8), word(12)});
    return random;
  }
  // The seed goes through uint32_t first so that a negative one is not sign-extended: -1 enters as
  // 4294967295. Seed 1, salt 55 and no draws give 1000003 + 435545 = 1435548; ten draws later the
  // sum is 2482838, so the next call rolls differently.
  const uint64_t mixed = static_cast<uint64_t>(static_cast<uint32_t>(*seed)) * 1000003ULL +
                         static_cast<uint64_t>(salt) * 7919ULL + static_cast<uint64_t>(drawsSoFar) * 104729ULL;
  // Folds the high half into the low one before narrowing, so the upper bits still affect the
  // result.
  return engine::Random(static_cast<int32_t>(mixed ^ (mixed >> 32)));
}

// Empty for a missing count as well as for one other than 1 or 10; the callers turn that into
// BAD_REQUEST.
std::optional<int32_t> GachaDrawCount(const RequestContext& request) {
  std::optional<int64_t> count = request.Integer("drawCount");
  if (!count || (*count != 1 && *count != 10)) return std::nullopt;
  return static_cast<int32_t>(*count);
}

RouteReply GachaCannotAfford() { return RouteReply::Error(NOT_ENOUGH_CURRENCY_CODE, "Not enough currency for the draw"); }
// Used for table problems rather than request problems, and returned before anything is written.
RouteReply GachaCannotYield(const std::string& what) {
  return RouteReply::Error(ReplyCode::CONFLICT, "The draw tables cannot yield: " + what);
}

// ---------------------------------------------------------------- relic gacha

struct RelicTables {
  // Stays an empty object when the file yields no rows, which lets ConfigOr fall back to the
  // defaults. Only the first row is used otherwise.
  Json config = Json::object();
  std::vector<Json> drops, rewards, rotations, pity;

  // Runs on each relic request, so an edited table takes effect with the next call.
  explicit RelicTables(const std::filesystem::path& folder) {
    std::vector<Json> configs = ReadTableDatas(folder / "RelicGachaConfigData.json");
    if (!configs.empty()) config = configs.front();
    drops = ReadTableDatas(folder / "RelicDropData.json");
    rewards = ReadTableDatas(folder / "RelicWeightData.json");
    for (const Json& row : rewards) rewardsByGrade[GachaInt(row, "relicGrade")].push_back(row);
    rotations = ReadTableDatas(folder / "RelicRotateTable.json");
    pity = ReadTableDatas(folder / "RelicPityData.json");
  }
  int64_t ConfigOr(const char* key, int64_t fallback) const { return config.contains(key) ? GachaInt(config, key) : fallback; }
  // Extra weight by reward row index for the rotations running now, both end points included.
  // Overlapping rotations add up: 5 and 10 for one index give 15.
  std::map<int64_t, int64_t> BoostMap(int64_t nowSeconds) const {
    std::map<int64_t, int64_t> boosts;
    for (const Json& row : rotations)
      if (GachaInt(row, "startTimestamp") <= nowSeconds && nowSeconds <= GachaInt(row, "endTimestamp"))
        boosts[GachaInt(row, "weightTableIndex")] += GachaInt(row, "addWeight");
    return boosts;
  }
  // The reward rows of a grade, in table order (empty for a grade without rows).
  const std::vector<Json>& RewardsOf(int64_t grade) const {
    // A lasting empty vector, because the method returns a reference and must not create one in
    // the map.
    static const std::vector<Json> none;
    const auto it = rewardsByGrade.find(grade);
    return it == rewardsByGrade.end() ? none : it->second;
  }
  // Holds copies of the reward rows. References from RewardsOf, and rows picked from them, are
  // valid only while this object lives.
  std::map<int64_t, std::vector<Json>> rewardsByGrade;
};

// A reward row of the grade (the first row when no effective weight is positive), or none.
const Json* PickRelicReward(const std::vector<Json>& rows, const std::map<int64_t, int64_t>& boosts, engine::Random& random) {
  if (rows.empty()) return nullptr;
  // The boost is added before the pick, so a row of weight 0 with a boost of 5 can be drawn, and a
  // negative boost can take a row out of the draw.
  auto weight = [&](const Json& row) {
    auto boost = boosts.find(GachaInt(row, "index"));
    return GachaInt(row, "weight") + (boost == boosts.end() ? 0 : boost->second);
  };
  const Json* picked = PickGachaWeighted(rows, weight, random);
  return picked != nullptr ? picked : &rows.front();
}

// The amount is a parameter and not read from the row, because the guarantee pays 1 whatever the
// row says.
Json RelicResult(const Json& row, int64_t amount, int64_t grade, bool pity) {
  Json result = Json::object();
  result["currencyType"] = GachaInt(row, "ECurrencyType");
  result["amount"] = amount;
  result["grade"] = grade;
  result["isPityReward"] = pity;
  return result;
}

// Reads from the database, so it must run after the new values are stored or the client gets the
// old ones.
Json RelicGachaCounters(Database& db, const std::string& gamerId) {
  Json counters = Json::object();
  counters["pityCount"] = GachaCounter(db, gamerId, "relic_pity");
  counters["legendaryGuaranteeSinceLastCount"] = GachaCounter(db, gamerId, "relic_guarantee");
  counters["totalDrawCount"] = GachaCounter(db, gamerId, "relic_total");
  return counters;
}

// Rolls a grade by drop weight, then a reward within that grade, once per draw. The Legendary
// guarantee adds a result instead of replacing one, so a call for 10 can return more than 10
// results.
RouteReply RelicDraw(RequestContext& request, const GachaContext& context) {
  std::optional<int32_t> count = GachaDrawCount(request);
  if (!count) return RouteReply::Error(ReplyCode::BAD_REQUEST, "drawCount must be 1 or 10");
  const RelicTables tables(context.folders.balanceTables);
  if (tables.drops.empty() || tables.rewards.empty()) return GachaCannotYield("the relic tables are empty");
  // Negative weights count as 0, as in the weighted pick, so this total tells whether that pick
  // can succeed.
  int64_t dropTotal = 0;
  for (const Json& row : tables.drops) dropTotal += std::max<int64_t>(0, GachaInt(row, "weight"));
  // Without any grade weight every draw is an Epic one.
  const bool epicOnly = dropTotal < 1;
  // Every grade the roll can land on, and the Legendary of the guarantee, must have rewards.
  if (epicOnly && tables.RewardsOf(GRADE_EPIC).empty()) return GachaCannotYield("relic grade 0 has no rewards");
  for (const Json& row : tables.drops)
    if (GachaInt(row, "weight") >= 1 && tables.RewardsOf(GachaInt(row, "relicGrade")).empty())
      return GachaCannotYield("relic grade " + std::to_string(GachaInt(row, "relicGrade")) + " has no rewards");
  const int64_t interval = tables.ConfigOr("legendaryGuaranteeInterval", DEFAULT_LEGENDARY_GUARANTEE_INTERVAL);
  int64_t guarantee = GachaCounter(*request.db, request.gamerId, "relic_guarantee");
  // Predicts whether the loop below will reach the interval, so that missing Legendary rows are
  // refused before any roll. At interval 10 and a counter of 3, ten draws reach it on the seventh,
  // while a single draw only gets to 4.
  const bool guaranteeFires = guarantee + *count >= interval;
  if (guaranteeFires && tables.RewardsOf(GRADE_LEGENDARY).empty()) return GachaCannotYield("no Legendary rewards");

  // Tickets for every draw, else gems for every draw; never mixed.
  const int64_t gemPrice = tables.ConfigOr("ticketGemPrice", DEFAULT_TICKET_GEM_PRICE);
  // With 9 tickets and a price of 250, a call for 10 costs 2500 gems and leaves the tickets
  // untouched.
  Json price = GachaSpendable(*request.db, request.gamerId, RELIC_GACHA_TICKET) >= *count ? GachaPrice(RELIC_GACHA_TICKET, *count)
                                                                                      : GachaPrice(GACHA_GEM, gemPrice * *count);
  // Decides the gem case; tickets were already found sufficient when they were chosen.
  if (GachaSpendable(*request.db, request.gamerId, price["currencyType"].get<int32_t>()) < price["amount"].get<int64_t>())
    return GachaCannotAfford();

  int64_t pity = GachaCounter(*request.db, request.gamerId, "relic_pity");
  int64_t total = GachaCounter(*request.db, request.gamerId, "relic_total");
  // The total is taken before the loop raises it, so with a seed each call starts from the number
  // of earlier draws.
  engine::Random random = GachaDrawSource(context.seed, 55, total);
  const auto boosts = tables.BoostMap(request.nowMs / 1000);
  Json results = Json::array();
  for (int32_t i = 0; i < *count; ++i) {
    ++pity;
    ++guarantee;
    ++total;
    // The counter returns to 0 only here. A Legendary from the ordinary roll below does not reset
    // it, and that ordinary roll still takes place on the same draw.
    if (guarantee >= interval) {
      if (const Json* row = PickRelicReward(tables.RewardsOf(GRADE_LEGENDARY), boosts, random))
        results.push_back(RelicResult(*row, 1, GRADE_LEGENDARY, false));
      guarantee = 0;
    }
    const Json* drop =
        epicOnly ? nullptr : PickGachaWeighted(tables.drops, [](const Json& row) { return GachaInt(row, "weight"); }, random);
    // Without a picked drop row the grade is Epic, the case the check of grade 0 above has
    // covered.
    const int64_t grade = drop != nullptr ? GachaInt(*drop, "relicGrade") : GRADE_EPIC;
    if (const Json* row = PickRelicReward(tables.RewardsOf(grade), boosts, random))
      results.push_back(RelicResult(*row, GachaInt(*row, "amount"), grade, false));
  }
  // All three are stored before the return statement builds the reply's counters from the
  // database.
  SetGachaCounter(*request.db, request.gamerId, "relic_pity", pity);
  SetGachaCounter(*request.db, request.gamerId, "relic_guarantee", guarantee);
  SetGachaCounter(*request.db, request.gamerId, "relic_total", total);
  return RouteReply::Ok(RecordGachaGrant(request, "relicGacha", std::move(results), std::move(price),
                                    RelicGachaCounters(*request.db, request.gamerId)));
}

// Pays out every full pity threshold at once and costs nothing.
RouteReply RelicClaimPity(RequestContext& request, const GachaContext& context) {
  const RelicTables tables(context.folders.balanceTables);
  const int64_t pityCount = tables.ConfigOr("pityCount", DEFAULT_PITY_COUNT);
  // Also keeps a zero out of the division and remainder below.
  if (pityCount < 1) return RouteReply::Error(ReplyCode::CONFLICT, "Pity is off");
  int64_t pity = GachaCounter(*request.db, request.gamerId, "relic_pity");
  if (pity < pityCount) return RouteReply::Error(ReplyCode::CONFLICT, "Pity is not reached");
  auto weight = [](const Json& row) { return GachaInt(row, "weight"); };
  int64_t pityTotal = 0;
  for (const Json& row : tables.pity) pityTotal += std::max<int64_t>(0, weight(row));
  // A positive total guarantees that each pick below finds a row, which is why the loop
  // dereferences it unchecked.
  if (pityTotal < 1) return GachaCannotYield("no pity rewards");  // the count stays
  // Claims have their own counter because the draw total does not move between them; with a seed,
  // two claims in a row would otherwise start from the same source.
  engine::Random random = GachaDrawSource(context.seed, 56, GachaCounter(*request.db, request.gamerId, "relic_pity_claims"));
  Json results = Json::array();
  // A count of 120 at a threshold of 50 gives two rewards, and the remainder of 20 is kept towards
  // the next claim.
  const int64_t claims = pity / pityCount;
  for (int64_t i = 0; i < claims; ++i) {
    const Json* row = PickGachaWeighted(tables.pity, weight, random);
    results.push_back(RelicResult(*row, GachaInt(*row, "amount"), GachaInt(*row, "relicGrade"), true));
  }
  SetGachaCounter(*request.db, request.gamerId, "relic_pity", pity % pityCount);
  SetGachaCounter(*request.db, request.gamerId, "relic_pity_claims",
             GachaCounter(*request.db, request.gamerId, "relic_pity_claims") + claims);
  return RouteReply::Ok(RecordGachaGrant(request, "relicPity", std::move(results), nullptr,
                                    RelicGachaCounters(*request.db, request.gamerId)));
}

// ---------------------------------------------------------------- chip gacha

struct ChipTables {
  // A later row of the same type replaces an earlier one. Rows without a type land under -1, which
  // ChipDraw never looks up.
  std::map<int64_t, Json> configs;                    // by gachaType
  std::vector<std::vector<Json>> effects = std::vector<std::vector<Json>>(RARITY_COUNT);  // weighted rows per rarity

  explicit ChipTables(const std::filesystem::path& assets) {
    for (Json& row : ReadDataAssetFolder(assets / "GachaConfigData")) {
      const int64_t type = GachaInt(row, "gachaType", -1);
      configs[type] = std::move(row);
    }
    // Rows without a positive weight are dropped, so a non-empty vector always yields a chip.
    // ChipDraw depends on this when it uses the picked row without a null check.
    for (int32_t r = 0; r < RARITY_COUNT; ++r)
      for (Json& row : ReadDataAssetFolder(assets / CHIP_EFFECT_FOLDERS[r]))
        if (GachaInt(row, "weight") > 0) effects[static_cast<size_t>(r)].push_back(std::move(row));
  }
};

// The lowest rarity a guaranteed draw may give, and also the rarity from which an ordinary draw
// restarts the progress.
int32_t ChipGuaranteedRarity(int64_t gachaType) { return gachaType == 0 ? RARITY_RARE : RARITY_EPIC; }

struct RarityWeight {
  int32_t rarity;
  int64_t weight;
};

// Only positive weights from the given rarity upwards. Starting at 3 leaves rarities 3 to 6 with
// their weights unchanged, so their odds relative to each other stay the same.
std::vector<RarityWeight> ChipRarityCandidates(const Json& config, int32_t from) {
  std::vector<RarityWeight> candidates;
  for (int32_t r = from; r < RARITY_COUNT; ++r) {
    const int64_t w = GachaInt(config, RARITY_WEIGHT_FIELDS[r]);
    if (w > 0) candidates.push_back({r, w});
  }
  return candidates;
}

// The fallback answers an empty list and must be a rarity whose chips ChipDraw has checked.
int32_t PickChipRarity(const std::vector<RarityWeight>& candidates, int32_t fallback, engine::Random& random) {
  const RarityWeight* picked = PickGachaWeighted(candidates, [](const RarityWeight& c) { return c.weight; }, random);
  return picked != nullptr ? picked->rarity : fallback;
}

// The ad count belongs to the stored day. When that day is not today's it reads as 0, so nothing
// has to reset it at midnight.
Json ChipGachaCounters(Database& db, const std::string& gamerId, int64_t type, int64_t dayIndex) {
  Json counters = Json::object();
  counters["gachaType"] = type;
  counters["progressCount"] = GachaCounter(db, gamerId, "chip_progress_" + std::to_string(type));
  counters["adDay"] = dayIndex;
  counters["adUsedCount"] =
      GachaCounter(db, gamerId, "chip_ad_day_" + std::to_string(type)) == dayIndex
          ? GachaCounter(db, gamerId, "chip_ad_used_" + std::to_string(type))
          : 0;
  return counters;
}

// Rolls a rarity, then a chip within it, once per draw. Progress, draw total and ad use are kept
// per gacha type, so the two types do not affect each other.
RouteReply ChipDraw(RequestContext& request, const GachaContext& context) {
  std::optional<int64_t> type = request.Integer("gachaType");
  if (!type || (*type != 0 && *type != 1)) return RouteReply::Error(ReplyCode::BAD_REQUEST, "gachaType must be 0 or 1");
  std::optional<int32_t> count = GachaDrawCount(request);
  if (!count) return RouteReply::Error(ReplyCode::BAD_REQUEST, "drawCount must be 1 or 10");
  const std::string payment = request.Text("payment", "currency");
  if (payment != "currency" && payment != "ad")
    return RouteReply::Error(ReplyCode::BAD_REQUEST, "payment must be currency or ad");
  if (payment == "ad" && *count != 1) return RouteReply::Error(ReplyCode::BAD_REQUEST, "An ad pays for one draw");

  const ChipTables tables(context.folders.dataAssets);
  const auto config = tables.configs.find(*type);
  if (config == tables.configs.end()) return GachaCannotYield("no configuration of gacha type " + std::to_string(*type));
  // Every rarity the walk can land on must have chips; an all-zero row lands on Common, and a
  // guaranteed draw without candidates on the guaranteed rarity.
  const int32_t guaranteed = ChipGuaranteedRarity(*type);
  // The lifted list is a subset of the normal one, so checking the normal rarities covers both;
  // only the fallbacks of empty lists need adding.
  std::vector<RarityWeight> normal = ChipRarityCandidates(config->second, 0);
  std::vector<RarityWeight> lifted = ChipRarityCandidates(config->second, guaranteed);
  std::vector<int32_t> reachable;
  for (const auto& c : normal) reachable.push_back(c.rarity);
  if (normal.empty()) reachable.push_back(0);
  if (lifted.empty()) reachable.push_back(guaranteed);
  for (int32_t rarity : reachable)
    if (tables.effects[static_cast<size_t>(rarity)].empty()) return GachaCannotYield("chip rarity " + std::to_string(rarity) + " has no chips");

  const std::string suffix = std::to_string(*type);
  const int64_t day = request.nowMs / GACHA_DAY_MS;
  Json price = nullptr;
  if (payment == "ad") {
    const int64_t used = GachaCounter(*request.db, request.gamerId, "chip_ad_day_" + suffix) == day
                             ? GachaCounter(*request.db, request.gamerId, "chip_ad_used_" + suffix)
                             : 0;
    if (used >= DAILY_AD_GACHA_LIMIT) return RouteReply::Error(ReplyCode::CONFLICT, "The ad draw of today is used");
    // Marks the ad as used only once the tables and the limit have been checked; nothing after
    // this refuses the request.
    SetGachaCounter(*request.db, request.gamerId, "chip_ad_day_" + suffix, day);
    SetGachaCounter(*request.db, request.gamerId, "chip_ad_used_" + suffix, used + 1);
  } else {
    // One key per draw, else the row's currency for every draw; never mixed.
    const int32_t key = *type == 0 ? RARE_GACHA_KEY : EPIC_GACHA_KEY;
    // Ten draws with 9 keys are charged entirely in the configured currency, at ten times "cost".
    price = GachaSpendable(*request.db, request.gamerId, key) >= *count
                ? GachaPrice(key, *count)
                : GachaPrice(static_cast<int32_t>(GachaInt(config->second, "currencyType", GACHA_GEM)), GachaInt(config->second, "cost") * *count);
    if (GachaSpendable(*request.db, request.gamerId, price["currencyType"].get<int32_t>()) < price["amount"].get<int64_t>())
      return GachaCannotAfford();
  }

  int64_t progress = GachaCounter(*request.db, request.gamerId, "chip_progress_" + suffix);
  const int64_t drawn = GachaCounter(*request.db, request.gamerId, "chip_total_" + suffix);
  engine::Random random = GachaDrawSource(context.seed, 22 + static_cast<int32_t>(*type), drawn);
  Json results = Json::array();
  for (int32_t i = 0; i < *count; ++i) {
    // Progress is raised before the test, so a stored 9 becomes 10 and makes this draw the
    // guaranteed one.
    ++progress;
    const bool isGuaranteed = progress % GUARANTEED_GACHA_COUNT == 0;
    const int32_t rarity = isGuaranteed ? PickChipRarity(lifted, guaranteed, random) : PickChipRarity(normal, 0, random);
    // Any hit at or above the guaranteed rarity restarts the count, lucky ones included: after one
    // on the fourth draw, the guarantee is ten draws away again. This must follow the test above,
    // which needs the raised value.
    if (rarity >= guaranteed) progress = 0;
    const auto& rows = tables.effects[static_cast<size_t>(rarity)];
    const Json* row = PickGachaWeighted(rows, [](const Json& r) { return GachaInt(r, "weight"); }, random);
    Json result = Json::object();
    result["chipID"] = GachaInt(*row, "chipID");
    result["rarity"] = rarity;
    result["guaranteed"] = isGuaranteed;
    results.push_back(std::move(result));
  }
  SetGachaCounter(*request.db, request.gamerId, "chip_progress_" + suffix, progress);
  // The loop leaves drawn unchanged, so the whole count is added here.
  SetGachaCounter(*request.db, request.gamerId, "chip_total_" + suffix, drawn + *count);
  return RouteReply::Ok(RecordGachaGrant(request, "chipGacha", std::move(results), std::move(price),
                                    ChipGachaCounters(*request.db, request.gamerId, *type, day)));
}

}  // namespace

// The handlers run after this function has returned, so they share ownership of one context
// instead of referring to the parameters.
void RegisterGachaRoutes(RouteTable& routes, GachaRouteFolders folders, std::optional<int32_t> seed) {
  auto context = std::make_shared<GachaContext>(GachaContext{std::move(folders), seed});
  routes.Add("/gacha/draw", [context](RequestContext& request) { return ChipDraw(request, *context); });
  routes.Add("/relicGacha/draw", [context](RequestContext& request) { return RelicDraw(request, *context); });
  routes.Add("/relicGacha/claimPity", [context](RequestContext& request) { return RelicClaimPity(request, *context); });
}

}  // namespace devserver
