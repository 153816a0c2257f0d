/*
 * Runs chip draws paid with keys, currency or a rewarded ad, and keeps the progress and daily ad
 * counts that go with them. A draw is checked locally, sent to the server, and its reply is booked
 * by ApplyGrant, which charges the price, adds the chips and takes over the server's counters.
 * Grants still pending at startup go through that same function, and the ledger keeps a grant id
 * from being booked twice. Initialization must load the saved counters before it applies those
 * grants, because a grant overwrites them. A countdown loop then publishes the ad draw state until
 * Cleanup cancels it.
 */
#include "game/meta/gacha/GachaManager.h"

#include <algorithm>
#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/quests/DailyQuestManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/PurchaseService.h"
#include "game/server/ServerManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/ads/RewardedAdTask.h"
#include "game/services/analytics/AnalyticsEventLogger.h"
#include "game/services/analytics/AnalyticsEventParams.h"
#include "game/services/notifications/StoreReviewManager.h"

namespace game {

REGISTER_MANAGER(GachaManager);

namespace {

constexpr const char* kChipGachaLog = "[GachaManager] ";
// The records that hold what a chip grant gives: the wallet, the chips and the gacha's counters.
const std::vector<std::string> kChipGrantSaveKeys = {"currency", "chips", "gacha"};

// Reads an integer without throwing on a malformed reply: a value that is not an object, a missing
// key or a non-integer number such as 2.5 all give the fallback. A null price therefore reads as
// amount 0.
int32_t GrantInt(const engine::json::Json& object, const char* key, int32_t fallback = 0) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : fallback;
}

bool HasRewardedAdService() {
  IRewardedAdManager* ads = nullptr;
  return ServiceAccessor::TryGet<IRewardedAdManager>(ads) && ads != nullptr;
}

}  // namespace

// This date stands until a record is loaded or defaults are set, and it also remains in force if
// the saved date cannot be decoded.
GachaManager::GachaManager() : _lastAdGachaResetDate(engine::DateTime::UtcNow().Date()) {}

engine::Task<> GachaManager::InitializeAsync() {
  co_await BaseManager::InitializeAsync();
  // The manager can be destroyed while a coroutine is suspended, so members are touched after an
  // await only once this check has passed.
  if (IsDestroyed()) co_return;
  try {
    if (auto* resources = FindManagerQuietly<ResourceManager>()) {
      auto rows = co_await resources->LoadAllAsync<GachaConfigDataSO>(GachaConfigDataSO::FOLDER);
      if (IsDestroyed()) co_return;
      SetGachaConfigs({rows.begin(), rows.end()});
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kChipGachaLog) + "뽑기 설정 데이터 로드 실패: " + e.what());
  }
  // Stays null when there is no save manager or the load throws, and LoadFromSaveData turns null
  // into default counters.
  std::shared_ptr<GachaSaveDataType> record;
  if (auto* saves = FindManagerQuietly<SaveDataManager>()) {
    // The exception is carried out of the catch block so that the destroyed check runs before
    // anything is logged.
    std::exception_ptr failure;
    try {
      record = co_await saves->LoadDataAsync<GachaSaveDataType>(ESaveDataType::Gacha);
    } catch (...) {
      failure = std::current_exception();
    }
    if (IsDestroyed()) co_return;
    if (failure) RLog::LogError(std::string(kChipGachaLog) + "저장된 뽑기 데이터 로드 실패: " + RLog::MessageOf(failure));
  }
  // The order matters: the saved counts and date come first, then the day change is judged against
  // that date, and only then do pending grants set newer counter values on top.
  LoadFromSaveData(record.get());
  CheckAndUpdateDailyAdGachaReset();
  co_await ApplyPendingGrantsAsync();
  if (IsDestroyed()) co_return;
  StartCountdownUpdate();
}

void GachaManager::Cleanup() {
  if (_countdownCancellation) {
    _countdownCancellation->Cancel();
    _countdownCancellation->Dispose();
    _countdownCancellation.reset();
  }
  OnGachaResult.Clear();
  BaseManager::Cleanup();
}

// Replaces the whole table. Null rows are skipped, and if two rows share a gacha type the later
// one wins.
void GachaManager::SetGachaConfigs(std::vector<std::shared_ptr<const GachaConfigDataSO>> rows) {
  _gachaConfigs.clear();
  for (auto& row : rows)
    if (row) _gachaConfigs[row->gachaType] = std::move(row);
}

// ---------------------------------------------------------------- price and counters

std::pair<ECurrencyType, int32_t> GachaManager::CalculateGachaCost(EGachaType type, int32_t count) const {
  // Keys pay for the whole draw or not at all. For a draw of 10, a wallet with 10 keys gives 10
  // keys as the price, while 9 keys give the full currency price of cost times 10. Types other
  // than Rare, Relic included, use the epic key. Without a config row the amount is 0, which does
  // not mean a free draw: DrawGachaAsync checks for the row itself.
  const auto config = _gachaConfigs.find(type);
  if (config == _gachaConfigs.end()) return {ECurrencyType::Gem, 0};
  const ECurrencyType key = type == EGachaType::Rare ? ECurrencyType::RareGachaKey : ECurrencyType::EpicGachaKey;
  const CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet != nullptr && wallet->GetCurrency(key) >= count) return {key, count};
  return {config->second->currencyType, config->second->cost * count};
}

// Only a check. Nothing is deducted here; the amount charged later is the one in the server's
// grant.
bool GachaManager::CanDrawGacha(EGachaType type, int32_t count) const {
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr) return false;
  const auto [currency, amount] = CalculateGachaCost(type, count);
  return wallet->CanAfford(currency, amount, false);
}

// Counts down to the next multiple of the guarantee. If the constant were 10, progress 23 would
// leave 10 - 3 = 7, and progress 20 would leave a full 10, so non-negative progress never yields
// 0.
int32_t GachaManager::GetRemainingCountForGuaranteed(EGachaType type) const {
  const auto it = _gachaProgressCounts.find(type);
  const int32_t progress = it == _gachaProgressCounts.end() ? 0 : it->second;
  return GUARANTEED_GACHA_COUNT - progress % GUARANTEED_GACHA_COUNT;
}

EChipRarityType GachaManager::GetGuaranteedRarity(EGachaType type) {
  return type == EGachaType::Rare ? EChipRarityType::Rare : EChipRarityType::Epic;
}

std::string GachaManager::GetGuaranteedRarityName(EGachaType type) const {
  return GetRarityConfigDisplayName(GetGuaranteedRarity(type));
}

// The resource path ends in the rarity's number. If the row cannot be loaded or its display name
// is empty, the enum name is shown instead.
std::string GachaManager::GetRarityConfigDisplayName(EChipRarityType rarity) {
  if (auto* resources = FindManagerQuietly<ResourceManager>()) {
    const std::string path = engine::Format("ScriptableObjects/ChipRarityConfigData/{0}", static_cast<int32_t>(rarity));
    if (auto row = resources->LoadResource<ChipRarityConfigDataSO>(path); row && !row->displayName.empty())
      return row->displayName;
  }
  return engine::EnumToString(rarity);
}

// Day changes and countdowns follow the server clock when its manager is present, and the device's
// UTC clock otherwise.
engine::DateTime GachaManager::Now() const {
  if (const auto* clock = FindManagerQuietly<ServerTimeManager>()) return clock->NowUnscaled();
  return engine::DateTime::UtcNow();
}

// The day only moves forward. With the last reset on the 5th, a clock reading the 4th or 5th
// changes nothing, while the 6th or any later day zeroes the counts once and becomes the new reset
// date.
void GachaManager::CheckAndUpdateDailyAdGachaReset() {
  const engine::DateTime today = Now().Date();
  if (today.Ticks() <= _lastAdGachaResetDate.Ticks()) return;
  for (auto& [type, count] : _dailyAdGachaCounts) count = 0;
  _lastAdGachaResetDate = today;
}

// Not const, because asking may first roll the counts over to a new day. A type without an entry
// counts as unused.
bool GachaManager::CanUseAdGacha(EGachaType type) {
  CheckAndUpdateDailyAdGachaReset();
  const auto it = _dailyAdGachaCounts.find(type);
  return (it == _dailyAdGachaCounts.end() ? 0 : it->second) < DAILY_AD_GACHA_LIMIT;
}

// Whole seconds to the next midnight of the clock used by Now, with fractions cut off: 22:30:00
// gives 5400. In the last second before midnight this is 0 although the draw is still used up, so
// availability has to be read from CanUseAdGacha.
int32_t GachaManager::GetTimeToNextAdGacha(EGachaType type) {
  if (CanUseAdGacha(type)) return 0;
  const engine::DateTime now = Now();
  return static_cast<int32_t>((now.Date().AddDays(1) - now).Ticks() / engine::TimeSpan::TicksPerSecond);
}

// ---------------------------------------------------------------- draws

engine::Task<bool> GachaManager::DrawGachaAsync(EGachaType type, int32_t count) {
  // Turns down an unaffordable draw before any event is logged or the server is asked.
  if (!CanDrawGacha(type, count)) co_return false;
  const std::string name = engine::EnumToString(type);
  if (!_gachaConfigs.contains(type)) {
    RLog::LogError(engine::Format("[GachaManager] {0} 뽑기 설정을 찾을 수 없습니다.", name));
    co_return false;
  }
  // Logged before the request goes out, so the event counts attempts, including those the server
  // refuses.
  AnalyticsEventParams event(engine::Format("gacha_pull_{0}", name));
  event.WithAirbridgeAction("GachaPull").WithAirbridgeLabel(name).WithParameter("gacha_type", name).WithParameter("draw_count", count);
  AnalyticsEventLogger::LogEvent(event);
  std::optional<ChipList> chips = co_await RequestDrawAsync(type, count, "currency");
  // No value means the draw was refused or its grant was not applied; an empty list means the
  // grant was booked but none of its rows became a chip. Neither reaches FinishDraw.
  if (IsDestroyed() || !chips || chips->empty()) co_return false;
  FinishDraw(type, count, *chips);
  co_return true;
}

// The day's free draw: the rewarded ad of "gacha_<type>" first; the day's count goes up once the
// ad was watched, before the draw, and stays up whatever the draw yields.
engine::Task<bool> GachaManager::DrawAdGachaAsync(EGachaType type) {
  CheckAndUpdateDailyAdGachaReset();
  if (!CanUseAdGacha(type) || !HasRewardedAdService()) co_return false;
  const std::string placement = "gacha_" + engine::str::ToLower(engine::EnumToString(type));
  const bool watched = co_await ShowRewardedAdAsync(placement, RewardedAdErrorLog(kChipGachaLog));
  if (IsDestroyed() || !watched) co_return false;
  // If the grant carries counters, ApplyGrant assigns the server's used count over this one
  // instead of adding to it, so the draw is not counted twice.
  ++_dailyAdGachaCounts[type];
  std::optional<ChipList> chips = co_await RequestDrawAsync(type, 1, "ad");
  if (IsDestroyed() || !chips || chips->empty()) co_return false;
  FinishDraw(type, 1, *chips);
  co_return true;
}

// Asks the server for a draw and books the reply at once. The payment text tells the server
// whether currency or an ad pays. A missing server, a failed call or a reply without an object as
// data gives no value.
engine::Task<std::optional<GachaManager::ChipList>> GachaManager::RequestDrawAsync(EGachaType type, int32_t count,
                                                                                  const char* payment) {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return std::nullopt;
  engine::json::Json body = engine::json::Json::object();
  body["gachaType"] = static_cast<int32_t>(type);
  body["drawCount"] = count;
  body["payment"] = payment;
  std::optional<ServerObjectResponse> reply =
      co_await server->SendGachaCallAsync(PurchaseService::CHIP_GACHA_DRAW_ENDPOINT, std::move(body));
  if (!reply || reply->hasError || !reply->data || !reply->data->is_object()) {
    RLog::LogError(std::string(kChipGachaLog) + "서버가 뽑기를 거절했습니다: " + (reply ? reply->message : std::string()));
    co_return std::nullopt;
  }
  // Refers into the reply, which stays alive through the synchronous ApplyGrant call. Absent
  // fields become an empty string or null: an empty id or kind is rejected there, and null parts
  // are treated as not sent.
  const engine::json::Json& grant = *reply->data;
  co_return ApplyGrant(grant.value("grantId", std::string()), grant.value("kind", std::string()),
                       grant.value("results", engine::json::Json()), grant.value("price", engine::json::Json()),
                       grant.value("counters", engine::json::Json()));
}

// Books one server grant, whether it comes from a fresh draw or from the pending list. There is no
// suspension between the ledger lookup and the marking at the end, so another coroutine on the
// same thread cannot book the same id in between.
std::optional<GachaManager::ChipList> GachaManager::ApplyGrant(const std::string& grantId, const std::string& kind,
                                                               const engine::json::Json& results,
                                                               const engine::json::Json& price,
                                                               const engine::json::Json& counters) {
  if (kind != GRANT_KIND || grantId.empty()) return std::nullopt;
  ServerManager* server = FindManagerQuietly<ServerManager>();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  ChipManager* chipManager = FindManagerQuietly<ChipManager>();
  // All needed managers are looked up before anything changes, so a missing one leaves the grant
  // wholly unapplied and unmarked.
  if (server == nullptr || wallet == nullptr || chipManager == nullptr) return std::nullopt;
  ServerGrantLedger& ledger = server->GrantLedger();
  if (ledger.IsKnown(grantId)) return std::nullopt;
  // The price is positive and is negated for the wallet: amount 300 is passed as -300. Zero or a
  // missing price leaves the wallet alone, as for a draw with no charge. If the deduction fails it
  // is only logged, and the chips are still handed out.
  const int32_t priceAmount = GrantInt(price, "amount");
  if (priceAmount > 0 &&
      !wallet->ModifyCurrency(static_cast<ECurrencyType>(GrantInt(price, "currencyType")), -priceAmount, false, true, "SpendGachaCost"))
    RLog::LogError(std::string(kChipGachaLog) + "서버가 확인한 비용을 차감하지 못했습니다: " + grantId);
  ChipList chips;
  if (results.is_array()) {
    for (const auto& row : results) {
      const auto rarity = static_cast<EChipRarityType>(GrantInt(row, "rarity"));
      // Relies on the rarities being numbered in ascending order, so that Legendary and anything
      // above it qualify.
      if (rarity >= EChipRarityType::Legendary)
        if (auto* review = FindManagerQuietly<StoreReviewManager>()) review->ReadyToOpenPopup();
      const ChipEffectData* effect = chipManager->FindEffectRow(rarity, GrantInt(row, "chipID"));
      // A chip without an effect row is logged and skipped; the other chips of the grant are still
      // added.
      if (effect == nullptr) {
        RLog::LogError(engine::Format("[GachaManager] 뽑은 칩의 효과 데이터가 없습니다: {0}", GrantInt(row, "chipID")));
        continue;
      }
      std::shared_ptr<Chip> chip = ChipManager::MakeChip(*effect, rarity, 1);
      chip->IsNew = true;
      chips.push_back(std::move(chip));
    }
  }
  if (!chips.empty()) chipManager->AddToInventoryRange(chips, true, true, true, EChipAcquireSource::Gacha);
  // These are absolute values from the server, not increments. If the local progress is 12 and the
  // reply says 15, it becomes 15. Without a counters object the local counts stay as they are.
  if (counters.is_object()) {
    const auto type = static_cast<EGachaType>(GrantInt(counters, "gachaType"));
    _gachaProgressCounts[type] = GrantInt(counters, "progressCount");
    _dailyAdGachaCounts[type] = GrantInt(counters, "adUsedCount");
  }
  // Marked only after the price, chips and counters have been applied; from here on the same id is
  // turned away by the lookup above.
  ledger.MarkApplied(grantId, kChipGrantSaveKeys);
  StartSave();
  return chips;
}

// Follow-up for draws made in this session; pending grants do not pass through here, so they
// advance no quest and raise no result event. The quest moves by 1 per draw, so a draw of 10 chips
// also counts once.
void GachaManager::FinishDraw(EGachaType type, int32_t count, const ChipList& chips) {
  if (auto* quests = FindManagerQuietly<DailyQuestManager>()) quests->UpdateQuestProgress(EDailyQuestCondition::DrawGacha, 1);
  GachaDrawEventData drawn;
  drawn.GachaType = type;
  drawn.DrawCount = count;
  PublishIfBrokerBound(drawn);
  OnGachaResult.Invoke(type, chips);
}

engine::Task<> GachaManager::ApplyPendingGrantsAsync() {
  ServerManager* server = FindManagerQuietly<ServerManager>();
  if (server == nullptr) co_return;
  std::optional<ServerResponse<PendingGrantsData>> pending = co_await server->GetPendingGrantsAsync();
  if (IsDestroyed() || !pending || pending->hasError || !pending->data) co_return;
  // The result is ignored on purpose of the loop: a grant that is already known or of another kind
  // is passed over and the next one is tried.
  for (const PendingGrant& grant : pending->data->grants)
    ApplyGrant(grant.grantId, grant.kind, grant.results, grant.price, grant.counters);
}

// ---------------------------------------------------------------- record

void GachaManager::InitializeDefaultData() {
  for (EGachaType type : engine::EnumValues<EGachaType>()) {
    _gachaProgressCounts[type] = 0;
    _dailyAdGachaCounts[type] = 0;
  }
  _lastAdGachaResetDate = Now().Date();
}

// Replaces the counters with the record's, or with defaults when it is null. If the record lists a
// type twice, the last entry wins.
void GachaManager::LoadFromSaveData(const GachaSaveDataType* record) {
  if (record == nullptr) {
    InitializeDefaultData();
    return;
  }
  _gachaProgressCounts.clear();
  _dailyAdGachaCounts.clear();
  for (const GachaProgressSaveData& entry : record->gachaProgressCounts)
    _gachaProgressCounts[static_cast<EGachaType>(entry.gachaType)] = entry.progressCount;
  for (const DailyAdGachaSaveData& entry : record->dailyAdGachaCounts)
    _dailyAdGachaCounts[static_cast<EGachaType>(entry.gachaType)] = entry.usedCount;
  if (auto date = engine::DateTime::TryFromBinary(record->lastAdGachaResetDate)) _lastAdGachaResetDate = *date;
  // Adds a zero for types the record does not mention and leaves loaded values alone. A record
  // with only types 0 and 1 gains Relic at 0, so the maps cover all types.
  for (EGachaType type : engine::EnumValues<EGachaType>()) {
    _gachaProgressCounts.try_emplace(type, 0);
    _dailyAdGachaCounts.try_emplace(type, 0);
  }
}

// Mirror of LoadFromSaveData: types are stored as their numbers and the date in the binary form
// read back there. Renumbering EGachaType would attach saved counts to the wrong draw.
std::shared_ptr<GachaSaveDataType> GachaManager::CreateGachaSaveData() const {
  auto record = std::make_shared<GachaSaveDataType>();
  for (const auto& [type, count] : _gachaProgressCounts)
    record->gachaProgressCounts.push_back({static_cast<int32_t>(type), count});
  for (const auto& [type, count] : _dailyAdGachaCounts)
    record->dailyAdGachaCounts.push_back({static_cast<int32_t>(type), count});
  record->lastAdGachaResetDate = _lastAdGachaResetDate.ToBinary();
  return record;
}

// Lets synchronous code such as ApplyGrant start a save without waiting for it.
void GachaManager::StartSave() { SaveGachaDataAsync().Forget(); }

engine::Task<> GachaManager::SaveGachaDataAsync() {
  // Nobody awaits this task when it is started by StartSave, so the pin is held until the
  // coroutine ends, and failures are caught and logged here instead of being left to a caller.
  auto pin = PinForCoroutine();
  auto* saves = FindManagerQuietly<SaveDataManager>();
  if (saves == nullptr) co_return;
  std::exception_ptr failure;
  try {
    engine::Task<bool> save = saves->SaveDataAsync(ESaveDataType::Gacha, CreateGachaSaveData());
    co_await save;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kChipGachaLog) + "뽑기 데이터 저장 실패: " + RLog::MessageOf(failure));
}

// ---------------------------------------------------------------- countdown

void GachaManager::StartCountdownUpdate() {
  // Cancels an earlier loop first, so a second call does not leave two loops publishing side by
  // side.
  if (_countdownCancellation) {
    _countdownCancellation->Cancel();
    _countdownCancellation->Dispose();
  }
  _countdownCancellation = std::make_unique<engine::CancellationTokenSource>();
  UpdateCountdownAsync(_countdownCancellation->Token()).Forget();
}

// The token is taken by value, so the coroutine keeps its own copy across suspensions. The try
// block surrounds the loop, so an exception ends the countdown instead of skipping one round.
engine::Task<> GachaManager::UpdateCountdownAsync(engine::CancellationToken token) {
  try {
    while (!token.IsCancellationRequested()) {
      for (EGachaType type : engine::EnumValues<EGachaType>()) {
        if (token.IsCancellationRequested()) break;
        AdGachaCountdownData data;
        data.gachaType = type;
        // This call also performs the daily reset, so the counts roll over at midnight while the
        // loop runs, without any draw being attempted.
        data.remainingSeconds = GetTimeToNextAdGacha(type);
        data.canUseAdGacha = CanUseAdGacha(type);
        data.UpdateTimestamp();
        PublishIfBrokerBound(data);
      }
      // The interval is in seconds and the delay in milliseconds: 0.5 would become 500. Cancelling
      // the token during the wait ends the loop through OperationCanceled, which is a normal stop
      // and is not logged.
      co_await engine::Delay(static_cast<int32_t>(COUNTDOWN_UPDATE_INTERVAL * 1000.0f), token);
    }
  } catch (const engine::OperationCanceled&) {
  } catch (const std::exception& e) {
    RLog::LogError(std::string(kChipGachaLog) + "카운트다운 업데이트 오류: " + e.what());
  }
}

}  // namespace game
