/*
 * Turns save requests into rows of the game_data table and back. Both save routes check every key
 * and text first, then hand one list of records to ApplySaveWrite, which puts the grant checks
 * around the save-order rules; those rules get a callback into Store for writing the records.
 * Loading parses the stored texts on each request, and the currency record is rebuilt from the
 * stored one field by field. The handlers keep no state of their own between requests: what they
 * share is in the database.
 */
#include "devserver/routes/GameDataRoutes.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/Database.h"
#include "devserver/routes/PurchaseRoutes.h"
#include "devserver/routes/SaveOrdering.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

// The server's currency record in its order; the second name is the stored record's field it is
// taken from (empty: never set, 0).
constexpr std::array<std::pair<std::string_view, std::string_view>, 75> USER_CURRENCY_FIELDS = {{
    {"gold", "gold"}, {"gem", "gem"}, {"stamina", "stamina"}, {"randomkit", ""},
    {"marinekit", "marineKit"}, {"turretkit", "turretKit"}, {"archonkit", "archonKit"},
    {"drfrostkit", "drFrostKit"}, {"marauderkit", "marauderKit"}, {"templerkit", "templerKit"},
    {"dragoonkit", "dragoonKit"}, {"vesselkit", "vesselKit"}, {"carrierkit", "carrierKit"},
    {"ninjakit", "ninjaKit"}, {"thorkit", "thorKit"}, {"airmankit", "airManKit"},
    {"rareGachaKey", "rareGachaKey"}, {"epicGachaKey", "epicGachaKey"}, {"armorKit", "armorKit"},
    {"coreKit", "coreKit"}, {"helmetKit", "helmetKit"}, {"shieldKit", "shieldKit"}, {"shoesKit", "shoesKit"},
    {"weaponKit", "weaponKit"}, {"turretLegendarySkinA", "turretLegendarySkinA"},
    {"archonLegendarySkinA", "archonLegendarySkinA"}, {"drFrostLegendarySkinA", "drFrostLegendarySkinA"},
    {"marauderLegendarySkinA", "marauderLegendarySkinA"}, {"templerLegendarySkinA", "templerLegendarySkinA"},
    {"marineRankUpLegendary", "marineRankUpLegendary"}, {"weaponRankUpLegendary", "weaponRankUpLegendary"},
    {"unitRankUpLegendary", "unitRankUpLegendary"}, {"marineLegendarySkinA", "marineLegendarySkinA"},
    {"marineLegendarySkinB", "marineLegendarySkinB"}, {"marineLegendarySkinC", "marineLegendarySkinC"},
    {"marineLegendarySkinD", "marineLegendarySkinD"}, {"marineLegendarySkinE", "marineLegendarySkinE"},
    {"marineMythicSkinA", "marineMythicSkinA"}, {"marineMythicSkinB", "marineMythicSkinB"},
    {"marineMythicSkinC", "marineMythicSkinC"}, {"marineMythicSkinD", "marineMythicSkinD"},
    {"weaponLegendarySkinA", "weaponLegendarySkinA"}, {"weaponLegendarySkinB", "weaponLegendarySkinB"},
    {"weaponLegendarySkinC", "weaponLegendarySkinC"}, {"weaponLegendarySkinD", "weaponLegendarySkinD"},
    {"weaponLegendarySkinE", "weaponLegendarySkinE"}, {"weaponMythicSkinA", "weaponMythicSkinA"},
    {"weaponMythicSkinB", "weaponMythicSkinB"}, {"weaponMythicSkinC", "weaponMythicSkinC"},
    {"weaponMythicSkinD", "weaponMythicSkinD"}, {"marineSkinBox1", "marineSkinBox1"},
    {"marineSkinBox2", "marineSkinBox2"}, {"marineSkinBox3", "marineSkinBox3"}, {"marineSkinBox4", "marineSkinBox4"},
    {"unitSkinBox1", "unitSkinBox1"}, {"unitSkinBox2", "unitSkinBox2"}, {"unitSkinBox3", "unitSkinBox3"},
    {"unitSkinBox4", "unitSkinBox4"}, {"weaponSkinBox1", "weaponSkinBox1"}, {"weaponSkinBox2", "weaponSkinBox2"},
    {"weaponSkinBox3", "weaponSkinBox3"}, {"weaponSkinBox4", "weaponSkinBox4"},
    {"carrierMythicSkinA", "carrierMythicSkinA"}, {"ninjaMythicSkinA", "ninjaMythicSkinA"},
    {"vordanUncommon", "vordanUncommon"}, {"vordanRare", "vordanRare"}, {"vordanEpic", "vordanEpic"},
    {"reforgeCurrency", "reforgeCurrency"}, {"refineCurrency", "refineCurrency"},
    {"luckyEntrance", "luckyDungeonEntrance"}, {"luckRandomEquipment", "luckRandomEquipment"},
    {"luckRandomChip", "luckRandomChip"}, {"wasteLandCurrency", "wasteLandCurrency"},
    {"wasteLandWater", "wasteLandWater"}, {"skinPassCurrency", "skinPassCurrency"},
}};

// The horde buffs the day's three are drawn from.
constexpr int32_t HORDE_BUFF_POOL = 12;

// No value means the key may be used; a value is the finished refusal, which the caller returns as
// it is. The length counts bytes, not characters: 64 bytes pass, 65 are refused, and a key in a
// multi-byte script reaches the limit with fewer characters.
std::optional<RouteReply> CheckKey(const std::string& key) {
  if (key.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "Save key is empty");
  if (key.size() > MAX_RECORD_KEY_BYTES)
    return RouteReply::Error(ReplyCode::PAYLOAD_TOO_LARGE,
                             "key is longer than " + std::to_string(MAX_RECORD_KEY_BYTES) + " bytes");
  return std::nullopt;
}

// Same contract as CheckKey. A text of exactly 1,048,576 bytes still passes, and an empty text is
// accepted here. The content is not parsed, so a text that is not JSON can be stored and shows up
// as null when loaded.
std::optional<RouteReply> CheckText(const std::string& key, const std::string& text) {
  if (text.size() > MAX_RECORD_TEXT_BYTES)
    return RouteReply::Error(ReplyCode::PAYLOAD_TOO_LARGE,
                             key + " is longer than " + std::to_string(MAX_RECORD_TEXT_BYTES) + " bytes");
  return std::nullopt;
}

// The upsert relies on (gamer_id, data_key) being unique. It changes the existing row in place, so
// the row keeps its rowid and with it its position in the "/gameData/loadAll" answer; deleting and
// inserting again could move the record to the end.
void Store(Database& db, const std::string& gamerId, const std::string& key, const std::string& text, int64_t nowMs) {
  db.Prepare(
        "INSERT INTO game_data (gamer_id, data_key, text, updated_ms) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT(gamer_id, data_key) DO UPDATE SET text = excluded.text, updated_ms = excluded.updated_ms")
      .Bind(1, gamerId)
      .Bind(2, key)
      .Bind(3, text)
      .Bind(4, nowMs)
      .Run();
}

// Stores a record of the caller's account (the save-order rules decide which records go in).
StoreSaveRecord StoreFor(RequestContext& request) {
  // The callback holds the request by reference, so it must not be kept beyond the call that
  // handles this request.
  return [&request](const std::string& key, const std::string& text) {
    Store(*request.db, request.gamerId, key, text, request.nowMs);
  };
}

// The stored text parsed; null when it is not a JSON object.
Json ParseRecord(const std::string& text) {
  // Arrays, numbers and strings count as failures too, though they are valid JSON: "[1]" gives
  // null just as "{" does. Callers therefore need to handle an object or null, nothing else.
  auto parsed = engine::json::Parse(text);
  if (!parsed || !parsed->is_object()) return nullptr;
  return std::move(*parsed);
}

// A save write with the grants it reports: a replay of a write applied before changes nothing and
// is answered as done, whatever became of its grants since; any other write reporting a grant that
// is not the caller's pending one is refused whole. A grant is delivered with the records that
// hold it, and the answer names the reported grants that are delivered.
RouteReply ApplySaveWrite(RequestContext& request, const std::vector<std::pair<std::string, std::string>>& records) {
  // The replay test has to come first. The grants named by a repeated write may have been
  // delivered by its first copy, so checking them again could refuse a write that already
  // succeeded.
  if (!IsReplayedSaveWrite(request)) {
    if (auto refusal = CheckDeliveredGrants(request)) return *refusal;
  }
  // These are the keys the write contains, while storedKeys in the callback below are the ones
  // reported as stored. DeliverGrants needs both, because the order rules may leave out a record
  // that a newer write has replaced.
  std::set<std::string> writeKeys;
  for (const auto& record : records) writeKeys.insert(record.first);
  RouteReply reply = ApplySaveWriteInOrder(request, records, StoreFor(request),
                                           [&request, &writeKeys](const std::set<std::string>& storedKeys) {
                                             DeliverGrants(request, writeKeys, storedKeys);
                                           });
  // Runs last so that deliveries made during this write are already recorded when the answer is
  // filled in.
  ReportDeliveredGrants(request, reply);
  return reply;
}

// No value means there is no row for the key, which differs from a row whose text is empty.
std::optional<std::string> LoadText(Database& db, const std::string& gamerId, const std::string& key) {
  auto statement = db.Prepare("SELECT text FROM game_data WHERE gamer_id = ?1 AND data_key = ?2");
  statement.Bind(1, gamerId).Bind(2, key);
  if (!statement.Step()) return std::nullopt;
  return statement.ColumnText(0);
}

}  // namespace

// Three distinct buff ids (1..HORDE_BUFF_POOL) fixed by the UTC day.
Json DailyHordeBuffs(int64_t nowMs) {
  // The day number alone seeds the sequence, so calls within one UTC day give the same ids. The
  // added constant matters on day 0: without it state would be 0, the shifts and multiplications
  // would keep it 0, and the loop would draw id 1 forever. A state other than 0 cannot turn into
  // 0, since each step is reversible.
  uint64_t state = static_cast<uint64_t>(nowMs / 86'400'000) * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
  Json ids = Json::array();
  std::array<bool, HORDE_BUFF_POOL + 1> taken{};
  while (ids.size() < 3) {
    state ^= state >> 33;
    state *= 0xff51afd7ed558ccdull;
    state ^= state >> 33;
    // The remainder is 0 to 11, so adding 1 gives 1 to 12; taken has 13 slots so that an id can
    // index it directly. A repeated id is dropped and the next state tried: draws of 4, 4, 9, 1
    // give [4, 9, 1], in drawing order.
    const int32_t id = static_cast<int32_t>(state % HORDE_BUFF_POOL) + 1;
    if (taken[id]) continue;
    taken[id] = true;
    ids.push_back(id);
  }
  return ids;
}

// The answer has the full set of fields whatever the input holds; a null record, as ParseRecord
// returns for unreadable text, gives 0 throughout. A stored luckyDungeonEntrance of 4 comes out as
// luckyEntrance 4.
Json UserCurrencyFromCurrencyRecord(const Json& record) {
  Json currency = Json::object();
  for (const auto& [field, source] : USER_CURRENCY_FIELDS) {
    int64_t value = 0;
    if (!source.empty() && record.is_object()) {
      auto it = record.find(std::string(source));
      // A missing field, a fraction such as 2.5 or a number written as text such as "5" leaves the
      // count at 0 instead of failing the whole record.
      if (it != record.end() && it->is_number_integer()) value = it->get<int64_t>();
    }
    currency[std::string(field)] = value;
  }
  return currency;
}

void RegisterGameDataRoutes(RouteTable& routes) {
  routes.Add("/gameData/save", [](RequestContext& request) {
    const std::string key = request.Text("key");
    if (auto refusal = CheckKey(key)) return *refusal;
    const auto data = request.body.find("data");
    if (data == request.body.end() || !data->is_string())
      return RouteReply::Error(ReplyCode::BAD_REQUEST, "data must be a text");
    const std::string text = data->get<std::string>();
    if (auto refusal = CheckText(key, text)) return *refusal;
    // A single save is a batch of one, so it follows the same order and grant rules as
    // "/gameData/saveAll".
    return ApplySaveWrite(request, {{key, text}});
  });

  routes.Add("/gameData/saveAll", [](RequestContext& request) {
    const auto all = request.body.find("allData");
    if (all == request.body.end() || !all->is_array() || all->empty())
      return RouteReply::Error(ReplyCode::BAD_REQUEST, "Data array is empty");
    std::vector<std::pair<std::string, std::string>> records;
    // The loop only checks and collects. Storing starts after the last element has passed, so a
    // bad third element leaves the first two unwritten as well.
    for (const Json& element : *all) {
      if (!element.is_object() || element.size() != 1)
        return RouteReply::Error(ReplyCode::BAD_REQUEST, "each element holds one key");
      const std::string key = element.begin().key();
      const Json& value = element.begin().value();
      if (auto refusal = CheckKey(key)) return *refusal;
      if (!value.is_string()) return RouteReply::Error(ReplyCode::BAD_REQUEST, key + " must be a text");
      std::string text = value.get<std::string>();
      if (auto refusal = CheckText(key, text)) return *refusal;
      // The list keeps the order of the request, and a key sent twice stays in it twice.
      records.emplace_back(key, std::move(text));
    }
    return ApplySaveWrite(request, records);
  });

  routes.Add("/gameData/loadAll", [](RequestContext& request) {
    Json items = Json::array();
    auto statement = request.db->Prepare("SELECT data_key, text FROM game_data WHERE gamer_id = ?1 ORDER BY rowid");
    statement.Bind(1, request.gamerId);
    while (statement.Step()) {
      Json item = Json::object();
      item["key"] = statement.ColumnText(0);
      // A record whose text is not an object is still listed, with null as its data, so the client
      // sees that the key exists.
      item["data"] = ParseRecord(statement.ColumnText(1));
      items.push_back(std::move(item));
    }
    return RouteReply::Ok(std::move(items));
  });

  routes.Add("/gameData/load", [](RequestContext& request) {
    const std::string key = request.Text("key");
    if (key != "currency") return RouteReply::Error(ReplyCode::BAD_REQUEST, "Unsupported key");
    auto text = LoadText(*request.db, request.gamerId, key);
    if (!text) return RouteReply::Error(ReplyCode::NOT_FOUND, "No data for currency");
    Json reply = Json::object();
    // A stored record that cannot be parsed is answered as a currency record of zeros; NOT_FOUND
    // is kept for an account without a currency row.
    reply["data"] = UserCurrencyFromCurrencyRecord(ParseRecord(*text));
    return RouteReply::Ok(std::move(reply));
  });

  routes.Add("/game/refresh", [](RequestContext& request) {
    Json reply = Json::object();
    reply["dailyHordeBuff"] = DailyHordeBuffs(request.nowMs);
    return RouteReply::Ok(std::move(reply));
  });
}

}  // namespace devserver
