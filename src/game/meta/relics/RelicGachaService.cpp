/*
 * Turns the relic tables into weights, prices and probability lists, and turns server grants into
 * wallet and counter changes. Each table text passes through ApplyTableText, which rebuilds the
 * derived weight totals that the lists read. Draws, pity claims and pending grants all end in
 * ApplyGrant, the one place where a grant touches the wallet and the record. LoadSaveDataAsync
 * replaces the whole record, so it belongs before any grant is applied, or the counters of that
 * grant are overwritten in memory. Managers are looked up at each use, and a missing one ends the
 * step early or selects a fallback.
 */
#include "game/meta/relics/RelicGachaService.h"

#include <algorithm>
#include <exception>

#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"
#include "game/data/meta/RelicTableParsers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/PurchaseService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

namespace {

constexpr const char* kGachaLog = "[RelicGachaService] ";
// The records that hold what a relic grant gives: the wallet and the gacha's counters.
const std::vector<std::string> kRelicGrantSaveKeys = {"currency", "relicgacha"};

// Parser supplies the JSON row type and the conversion to Row. Unreadable text and an empty list
// both give nullopt, so the caller keeps the table it already has instead of replacing it with
// nothing.
template <class Row, class Parser>
std::optional<std::vector<Row>> ParsedRows(std::string_view text) {
  auto rows = engine::json::TryReadDatas<typename Parser::JsonRowType>(text);
  if (!rows || rows->empty()) return std::nullopt;
  std::vector<Row> parsed;
  for (const auto& row : *rows) parsed.push_back(*Parser::FromJson(row));
  return parsed;
}

// This and the four structs after it give the differently named table parsers one common shape,
// which ParsedRows needs as its template argument.
struct ConfigParser {
  using JsonRowType = RelicGachaConfigDataJsonData;
  static auto FromJson(const JsonRowType& row) { return RelicGachaConfigDataParser::FromJson(row); }
};
struct DropParser {
  using JsonRowType = RelicDropTableJsonData;
  static auto FromJson(const JsonRowType& row) { return RelicDropTableDataParser::FromJson(row); }
};
struct WeightParser {
  using JsonRowType = RelicWeightDataJsonData;
  static auto FromJson(const JsonRowType& row) { return RelicWeightDataParser::FromJson(row); }
};
struct RotateParser {
  using JsonRowType = RelicRotateTableJsonData;
  static auto FromJson(const JsonRowType& row) { return RelicRotateTableDataParser::FromJson(row); }
};
struct PityParser {
  using JsonRowType = RelicPityDataJsonData;
  static auto FromJson(const JsonRowType& row) { return RelicPityDataParser::FromJson(row); }
};

// Reads an integer leniently: a non-object, a missing key, or a value such as "5" or 2.5 gives 0
// instead of throwing. Callers therefore cannot tell a missing value from a real 0.
int32_t JsonInt(const engine::json::Json& object, const char* key) {
  if (!object.is_object()) return 0;
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

}  // namespace

// ---------------------------------------------------------------- tables and record

void RelicGachaService::LoadTableData(BalanceDataManager* balanceDataManager, ServerTimeManager* serverTimeManager) {
  // Set before the tables are applied, because RecomputeTotals needs the clock to find the active
  // boosts.
  _serverTimeManager = serverTimeManager;
  for (const char* name : {"RelicGachaConfigData", "RelicDropData", "RelicWeightData", "RelicRotateTable", "RelicPityData"}) {
    std::optional<TableSource::Text> text = TableSource::LoadText(balanceDataManager, name);
    if (!text || text->text.empty()) {
      RLog::LogError(std::string(kGachaLog) + name + " JSON을 찾을 수 없습니다.");
      // A missing table is logged and passed over, so the others still load and the service runs
      // on defaults or empty lists for it.
      continue;
    }
    ApplyTableText(name, text->text);
  }
  // Says that the load has run, not that every table was found.
  _isDataLoaded = true;
}

void RelicGachaService::ApplyTableText(std::string_view tableName, std::string_view text) {
  try {
    if (tableName == "RelicGachaConfigData") {
      // The configuration is a single record, so only the first row counts.
      if (auto rows = ParsedRows<RelicGachaConfigDataData, ConfigParser>(text)) _config = rows->front();
    } else if (tableName == "RelicDropData") {
      if (auto rows = ParsedRows<RelicDropTableData, DropParser>(text)) _dropTable = std::move(*rows);
    } else if (tableName == "RelicWeightData") {
      if (auto rows = ParsedRows<RelicWeightDataData, WeightParser>(text)) _weightTable = std::move(*rows);
    } else if (tableName == "RelicRotateTable") {
      if (auto rows = ParsedRows<RelicRotateTableData, RotateParser>(text)) _rotateTable = std::move(*rows);
    } else if (tableName == "RelicPityData") {
      if (auto rows = ParsedRows<RelicPityDataData, PityParser>(text)) _pityTable = std::move(*rows);
    }
  } catch (const std::exception& e) {
    // The drop and reward tables go by their older names in this log.
    const std::string_view logged = tableName == "RelicDropData"     ? "RelicDropTable"
                                    : tableName == "RelicWeightData" ? "RelicWeightTable"
                                                                     : tableName;
    RLog::LogError(std::string(kGachaLog) + std::string(logged) + " 로드 오류: " + e.what());
  }
  // Runs after every table, and after a failed one too, so the totals match the tables held at
  // that moment and the order in which the tables arrive does not matter.
  RecomputeTotals();
}

void RelicGachaService::RecomputeTotals() {
  _totalDropWeight = 0;
  // A negative weight counts as 0, so it cannot lower the share of the other rows.
  for (const auto& row : _dropTable) _totalDropWeight += std::max(0, row.weight);
  const auto boosts = BuildActiveBoostMap();
  _gradeTotalWeights.clear();
  _weightsByGrade.clear();
  for (const auto& row : _weightTable) {
    const auto boost = boosts.find(row.index);
    // A row of weight 100 with an active boost of 50 counts as 150 in its grade's total.
    const int32_t effective = row.weight + (boost == boosts.end() ? 0 : boost->second);
    if (effective > 0) engine::AddSaturated(_gradeTotalWeights[row.relicGrade], effective);
    // The row is kept with its table weight, even when it adds nothing to the total;
    // BuildDetailMap adds the boosts itself, so storing the boosted weight here would count them
    // twice.
    _weightsByGrade[row.relicGrade].push_back(row);
  }
}

engine::Task<> RelicGachaService::LoadSaveDataAsync() {
  SaveDataManager* saves = FindManagerQuietly<SaveDataManager>();
  if (saves == nullptr) co_return;
  std::exception_ptr failure;
  std::shared_ptr<RelicGachaSaveData> record;
  try {
    record = co_await saves->LoadDataAsync<RelicGachaSaveData>(ESaveDataType::RelicGacha);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kGachaLog) + "저장 데이터 로드 실패: " + RLog::MessageOf(failure));
  // A failed load and an absent record both start from a default record. Without a save manager
  // the method has already returned and the record in memory stays as it was.
  _saveData = record ? *record : RelicGachaSaveData{};
}

// Starts the save without waiting for it. SaveDataAsync catches and logs what the save throws, so
// the caller gets no word of a failure.
void RelicGachaService::StartSave() { SaveDataAsync().Forget(); }

engine::Task<> RelicGachaService::SaveDataAsync() {
  SaveDataManager* saves = FindManagerQuietly<SaveDataManager>();
  if (saves == nullptr) co_return;
  std::exception_ptr failure;
  try {
    // Hands over a copy, so counters that change while the save is running do not alter the record
    // being written.
    co_await saves->SaveDataAsync(ESaveDataType::RelicGacha, std::make_shared<RelicGachaSaveData>(_saveData));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kGachaLog) + "저장 실패: " + RLog::MessageOf(failure));
}

// Clears the derived totals by hand along with their tables, since RecomputeTotals is not run
// here. The clock override is left in place.
void RelicGachaService::Cleanup() {
  _config.reset();
  _dropTable.clear();
  _weightTable.clear();
  _rotateTable.clear();
  _pityTable.clear();
  _gradeTotalWeights.clear();
  _weightsByGrade.clear();
  _totalDropWeight = 0;
  _saveData = {};
  _serverTimeManager = nullptr;
  _isDataLoaded = false;
}

// ---------------------------------------------------------------- price

int32_t RelicGachaService::TicketGemPrice() const { return _config ? _config->ticketGemPrice : DEFAULT_TICKET_GEM_PRICE; }

// Payment is all tickets or all gems, never a mix. With 9 tickets and a count of 10 at the default
// price, the cost is 10 x 250 = 2500 gems and the tickets stay. Without a wallet the answer is the
// gem price.
std::pair<ECurrencyType, int32_t> RelicGachaService::CalculateGachaCost(int32_t count) const {
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet != nullptr && wallet->GetCurrency(ECurrencyType::Relic_Gacha_ticket) >= count)
    return {ECurrencyType::Relic_Gacha_ticket, count};
  return {ECurrencyType::Gem, count * TicketGemPrice()};
}

// A local check that spares a call to the server; the amount actually spent is the one in the
// server's grant.
bool RelicGachaService::CanRelicGacha(int32_t count) const {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return false;
  const auto [type, amount] = CalculateGachaCost(count);
  return wallet->CanAfford(type, amount, false);
}

// ---------------------------------------------------------------- draws

engine::Task<std::optional<RelicGachaService::Results>> RelicGachaService::RequestGrantAsync(const char* path,
                                                                                             engine::json::Json body) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return std::nullopt;
  std::optional<ServerObjectResponse> reply = co_await server->SendGachaCallAsync(path, std::move(body));
  // No reply, an error and a reply whose data is not an object are treated alike: logged, with
  // nothing applied.
  if (!reply || reply->hasError || !reply->data || !reply->data->is_object()) {
    RLog::LogError(std::string(kGachaLog) + "서버가 뽑기를 거절했습니다: " + (reply ? reply->message : std::string()));
    co_return std::nullopt;
  }
  const engine::json::Json& grant = *reply->data;
  const std::string grantId = grant.value("grantId", std::string());
  const std::string kind = grant.value("kind", std::string());
  // A missing part is passed on as a JSON null, which ApplyGrant reads as no results, a price of 0
  // or unchanged counters.
  co_return ApplyGrant(grantId, kind, grant.value("results", engine::json::Json()), grant.value("price", engine::json::Json()),
                       grant.value("counters", engine::json::Json()));
}

// Checks the cost, asks for the grant, and only once it has been applied reports the draw. An
// empty answer skips the analytics, the quest and the event, so a refused draw leaves no trace in
// them.
engine::Task<std::optional<RelicGachaService::Results>> RelicGachaService::DrawRelicsAsync(int32_t count) {
  if (!CanRelicGacha(count)) co_return std::nullopt;
  engine::json::Json body = engine::json::Json::object();
  body["drawCount"] = count;
  std::optional<Results> results = co_await RequestGrantAsync(PurchaseService::RELIC_GACHA_DRAW_ENDPOINT, std::move(body));
  if (!results) co_return std::nullopt;
  AnalyticsEventParams event("relic_gacha_pull");
  event.WithAirbridgeAction("RelicGachaPull").WithParameter("draw_count", count);
  AnalyticsEventLogger::LogEvent(event);
  // One request is one step of the quest, whatever the count: a draw of 10 adds 1.
  if (auto* quests = FindManagerQuietly<DailyQuestManager>()) quests->UpdateQuestProgress(EDailyQuestCondition::DrawGacha, 1);
  GachaDrawEventData drawn;
  drawn.GachaType = EGachaType::Relic;
  drawn.DrawCount = count;
  PublishIfBrokerBound(drawn);
  // Comes after the grant, since the badge depends on the pity count that the grant has just
  // replaced.
  RefreshPityRedDot();
  co_return results;
}

// Follows the same grant path as a draw, but reports no analytics, quest progress or draw event.
// The body is an empty object because the request needs no count.
engine::Task<std::optional<RelicGachaService::Results>> RelicGachaService::ClaimPityRewardsAsync() {
  if (!IsPityClaimable()) co_return std::nullopt;
  std::optional<Results> results =
      co_await RequestGrantAsync(PurchaseService::RELIC_GACHA_PITY_ENDPOINT, engine::json::Json::object());
  if (results) RefreshPityRedDot();
  co_return results;
}

void RelicGachaService::RefreshPityRedDot() {
  if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckRelicPityAvailability();
}

// Runs without a suspension point, so no other coroutine on the main thread can apply the same
// grant between the ledger check and the mark. Each early return comes before the first change and
// leaves the grant unmarked.
std::optional<RelicGachaService::Results> RelicGachaService::ApplyGrant(const std::string& grantId, const std::string& kind,
                                                                       const engine::json::Json& results,
                                                                       const engine::json::Json& price,
                                                                       const engine::json::Json& counters) {
  // The pending list may hold grants of other kinds; they are passed over here without being
  // marked as applied.
  if (kind != GRANT_KIND_DRAW && kind != GRANT_KIND_PITY) return std::nullopt;
  ServerManager* server = FindManagerQuietly<ServerManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  // Without a ledger, a wallet or an id the grant could not be applied exactly once, so it is left
  // for a later try.
  if (server == nullptr || wallet == nullptr || grantId.empty()) return std::nullopt;
  ServerGrantLedger& ledger = server->GrantLedger();
  // A grant can arrive both as a direct reply and in the pending list; the second arrival stops
  // here, before it is charged or credited again.
  if (ledger.IsKnown(grantId)) return std::nullopt;
  // The price the server checked, then what it drew.
  const auto priceType = static_cast<ECurrencyType>(JsonInt(price, "currencyType"));
  const int32_t priceAmount = JsonInt(price, "amount");
  // The amount is sent as a positive number and negated for the wallet. A price of 0, as when the
  // grant carries none, spends nothing.
  if (priceAmount > 0 && !wallet->ModifyCurrency(priceType, -priceAmount, false, true, "DrawRelicsByCount"))
    RLog::LogError(std::string(kGachaLog) + "서버가 확인한 비용을 차감하지 못했습니다: " + grantId);
  Results applied;
  if (results.is_array()) {
    for (const auto& row : results) {
      RelicGachaResult result;
      result.currencyType = static_cast<ECurrencyType>(JsonInt(row, "currencyType"));
      result.amount = JsonInt(row, "amount");
      result.grade = static_cast<ERelicGrade>(JsonInt(row, "grade"));
      result.isPityReward = row.is_object() && row.value("isPityReward", false);
      // A result without a positive amount gives the wallet nothing, but it still goes into the
      // returned list.
      if (result.amount > 0)
        wallet->ModifyCurrency(result.currencyType, result.amount, false, true,
                               result.isPityReward ? "ClaimPityRewards" : "DrawRelicsByCount");
      applied.push_back(result);
    }
  }
  if (counters.is_object()) {
    // The server's counters replace the local ones and are not added to them. With a local pity
    // count of 49 and a reply of 50, the record holds 50, not 99.
    _saveData.pityCount = JsonInt(counters, "pityCount");
    _saveData.legendaryGuaranteeSinceLastCount = JsonInt(counters, "legendaryGuaranteeSinceLastCount");
    _saveData.totalDrawCount = JsonInt(counters, "totalDrawCount");
  }
  // Marked before the save starts, so the grant is already tied to its two records when the save
  // begins.
  ledger.MarkApplied(grantId, kRelicGrantSaveKeys);
  StartSave();
  return applied;
}

// Passes the pending grants to ApplyGrant in the order of the list, so the counters of the last
// one applied remain. The returned results are dropped: nothing is shown or logged as a draw for
// them.
engine::Task<> RelicGachaService::ApplyPendingGrantsAsync() {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  std::optional<ServerResponse<PendingGrantsData>> pending = co_await server->GetPendingGrantsAsync();
  if (!pending || pending->hasError || !pending->data) co_return;
  for (const PendingGrant& grant : pending->data->grants)
    ApplyGrant(grant.grantId, grant.kind, grant.results, grant.price, grant.counters);
}

// ---------------------------------------------------------------- counters

int32_t RelicGachaService::GetPityMaxCount() const { return _config ? _config->pityCount : DEFAULT_PITY_COUNT; }

bool RelicGachaService::IsPityClaimable() const {
  const int32_t max = GetPityMaxCount();
  // A maximum below 1 turns the claim off; otherwise a count of 0 would already be enough. With
  // the default of 50, a count of 49 is refused and 50 or more is accepted.
  return max >= 1 && _saveData.pityCount >= max;
}

int32_t RelicGachaService::GetLegendaryGuaranteeRemaining() const {
  const int32_t interval = _config ? _config->legendaryGuaranteeInterval : DEFAULT_LEGENDARY_GUARANTEE_INTERVAL;
  // With the default interval of 10 and 7 draws counted since the last one, 3 remain.
  return interval - _saveData.legendaryGuaranteeSinceLastCount;
}

// ---------------------------------------------------------------- rotations

int64_t RelicGachaService::NowSeconds() const {
  if (_nowOverride) return *_nowOverride;
  return _serverTimeManager != nullptr ? _serverTimeManager->NowUnscaled().ToUnixTimeSeconds() : 0;
}

std::map<int32_t, int32_t> RelicGachaService::BuildActiveBoostMap() const {
  std::map<int32_t, int32_t> boosts;
  // Without a clock no boost applies, rather than testing the windows against a time of 0.
  if (_rotateTable.empty() || (_serverTimeManager == nullptr && !_nowOverride)) return boosts;
  const int64_t now = NowSeconds();
  // Both ends of a window are inclusive. Rows that are active together for one index add up: 30
  // and 20 give 50, and AddSaturated keeps a large sum from overflowing.
  for (const auto& row : _rotateTable)
    if (row.startTimestamp <= now && now <= row.endTimestamp) engine::AddSaturated(boosts[row.weightTableIndex], row.addWeight);
  return boosts;
}

std::vector<RelicRotateTableData> RelicGachaService::GetActiveRotateItems() const {
  std::vector<RelicRotateTableData> active;
  const int64_t now = NowSeconds();
  for (const auto& row : _rotateTable)
    if (row.startTimestamp <= now && now <= row.endTimestamp) active.push_back(row);
  return active;
}

int64_t RelicGachaService::GetActiveRotateRemainingSeconds() const {
  const int64_t now = NowSeconds();
  int64_t end = 0;
  // An end of 0 means that no active row has been found yet. At time 1000, active rows ending at
  // 1500 and 1200 give 1200, so the result is 200. In the last second of a window the result is 0,
  // which is distinct from the -1 for no rotation.
  for (const auto& row : _rotateTable)
    if (row.startTimestamp <= now && row.endTimestamp >= now && (end == 0 || row.endTimestamp < end)) end = row.endTimestamp;
  if (end < 1) return -1;
  return std::max<int64_t>(0, end - now);
}

// ---------------------------------------------------------------- probability lists

std::string RelicGachaService::GetGradeLabel(ERelicGrade grade) {
  switch (grade) {
    case ERelicGrade::Rare: return LocalizationManager::GetLocalizedText(LOC_GRADE_RARE);
    case ERelicGrade::Epic: return LocalizationManager::GetLocalizedText(LOC_GRADE_EPIC);
    case ERelicGrade::Legendary: return LocalizationManager::GetLocalizedText(LOC_GRADE_LEGENDARY);
    case ERelicGrade::Mythic: return LocalizationManager::GetLocalizedText(LOC_GRADE_MYTHIC);
  }
  // A grade value outside the cases falls back to its enum text, with no localization.
  return engine::EnumToString(grade);
}

// Chances are percentages of the summed drop weights: a weight of 30 out of 100 gives 30. Rows
// below 1 get no slot, and BuildDetailMap must skip the same rows, because its keys are positions
// in this list.
std::vector<GachaProbabilitySlotData> RelicGachaService::BuildGradeSlots() const {
  std::vector<GachaProbabilitySlotData> slots;
  if (_dropTable.empty() || _totalDropWeight < 1) return slots;
  for (const auto& row : _dropTable)
    if (row.weight >= 1)
      slots.push_back({GetGradeLabel(row.ERelicGrade),
                       static_cast<float>(row.weight) / static_cast<float>(_totalDropWeight) * 100.0f, false});
  return slots;
}

// Multiplies the chance of a grade by the chance of a row within it, and merges equal rewards into
// one line. The keys of the result are slot positions, not grade values.
std::map<int32_t, std::vector<GachaProbabilitySlotData>> RelicGachaService::BuildDetailMap() const {
  std::map<int32_t, std::vector<GachaProbabilitySlotData>> details;
  if (_dropTable.empty() || _weightTable.empty() || _totalDropWeight < 1) return details;
  const auto boosts = BuildActiveBoostMap();
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  int32_t position = -1;
  std::map<ERelicGrade, int32_t> positions;
  for (const auto& row : _dropTable)
    if (row.weight > 0) positions[row.ERelicGrade] = ++position;
  struct Line {
    float probability = 0.0f;
    bool boosted = false;
    std::string label;
  };
  // Lines by (grade, currency, amount): two drop rows of one grade add to the same lines.
  std::map<ERelicGrade, std::map<std::pair<int32_t, int32_t>, Line>> linesByGrade;
  for (const auto& drop : _dropTable) {
    if (drop.weight <= 0) continue;
    const auto total = _gradeTotalWeights.find(drop.ERelicGrade);
    // A grade whose rows have no positive weight has nothing to list, and its total would be the
    // divisor below.
    if (total == _gradeTotalWeights.end() || total->second <= 0) continue;
    const auto rows = _weightsByGrade.find(drop.ERelicGrade);
    if (rows == _weightsByGrade.end()) continue;
    auto& lines = linesByGrade[drop.ERelicGrade];
    for (const auto& row : rows->second) {
      const auto boost = boosts.find(row.index);
      const int32_t weight = row.weight + (boost == boosts.end() ? 0 : boost->second);
      if (weight <= 0) continue;
      Line& line = lines[{static_cast<int32_t>(row.ECurrencyType), row.amount}];
      // A drop weight of 30 out of 100 and a row weight of 20 out of 50 add 0.3 x 0.4 x 100 = 12
      // percent to the line.
      line.probability += static_cast<float>(drop.weight) / static_cast<float>(_totalDropWeight) *
                          (static_cast<float>(weight) / static_cast<float>(total->second)) * 100.0f;
      // One boosted row is enough to mark the merged line, and a later row without a boost does
      // not clear the mark.
      line.boosted = line.boosted || boost != boosts.end();
      // The label depends only on currency and amount, which form the key, so the first row of a
      // line makes it and the others skip the lookup.
      if (line.label.empty()) {
        auto data = wallet != nullptr ? wallet->GetCurrencyData(row.ECurrencyType) : nullptr;
        const std::string name = data && !data->currencyName.empty() ? LocalizationManager::GetLocalizedText(data->currencyName)
                                                                     : engine::EnumToString(row.ECurrencyType);
        line.label = engine::Format("{0} x{1}", name, row.amount);
      }
    }
  }
  for (const auto& [grade, lines] : linesByGrade) {
    // Each grade here came from a drop row with a positive weight, so its position was set above
    // and the lookup does not insert a false 0.
    auto& slot = details[positions[grade]];
    for (const auto& [key, line] : lines) slot.push_back({line.label, line.probability, line.boosted});
    // The map orders lines by currency number and amount; the list is shown by label instead. This
    // is a plain text order, so "x10" comes before "x2".
    std::sort(slot.begin(), slot.end(), [](const auto& a, const auto& b) { return a.label < b.label; });
  }
  return details;
}

// Builds both lists anew on each call and hands them over as const snapshots, so a source already
// given out does not change when a table or a rotation does.
std::shared_ptr<RelicGachaProbabilityDataSource> RelicGachaService::GetProbabilityDataSource() const {
  return std::make_shared<RelicGachaProbabilityDataSource>(
      std::make_shared<const std::vector<GachaProbabilitySlotData>>(BuildGradeSlots()),
      std::make_shared<const std::map<int32_t, std::vector<GachaProbabilitySlotData>>>(BuildDetailMap()));
}

}  // namespace game
