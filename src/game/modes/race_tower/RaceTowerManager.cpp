/*
 * Runs the race tower's start-up, table loading, daily limits, extra challenge purchases and local
 * flags around one shared save record. Start-up loads the record, resets stale daily counters and
 * only then hands the record to the services, which keep working on the same object. Tables come
 * in two stages, the second awaiting the first, and each stage lets later callers wait on the load
 * already running. Counter changes go into the record first, then to the save store, then to the
 * red dots. Day changes and content unlocks arrive as broker messages and start the matching reset
 * or load.
 */
#include "game/modes/race_tower/RaceTowerManager.h"

#include <algorithm>
#include <stdexcept>
#include <exception>

#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/modes/race_tower/RaceTowerTableText.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/SceneManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(RaceTowerManager);

namespace {

constexpr const char* RT_FAST_AUTO_SCREEN = ScreenNames::RACE_TOWER_FAST_AUTO_PROGRESS_UI;

// Callers test the result, since there may be no broker to resolve.
pellum::IMessageBrokerService* RaceTowerBroker() {
  return pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
}

// Brings a time to UTC by its kind. A time of unspecified kind is taken to be UTC already: it is
// relabelled and its hour stays the same, while a local time is shifted.
engine::DateTime RaceTowerUtc(const engine::DateTime& time) {
  switch (time.Kind()) {
    case engine::DateTimeKind::Utc: return time;
    case engine::DateTimeKind::Local: return time.ToUniversalTime();
    default: return engine::DateTime::SpecifyKind(time, engine::DateTimeKind::Utc);
  }
}

}  // namespace

RaceTowerManager::RaceTowerManager() = default;

// The broker holds subscriptions under this pointer, so they have to go before the object does.
RaceTowerManager::~RaceTowerManager() { Unsubscribe(); }

// Asks the replaceable clock first, then the server time manager, and falls back to the device's
// UTC time when neither is there.
engine::DateTime RaceTowerManager::ServerNow() const {
  if (ServerClock) return RaceTowerUtc(ServerClock());
  if (ServerTimeManager* clock = FindManagerQuietly<ServerTimeManager>()) return RaceTowerUtc(clock->NowUnscaled());
  return engine::DateTime::UtcNow();
}

bool RaceTowerManager::HasServerClock() const {
  return ServerClock != nullptr || FindManagerQuietly<ServerTimeManager>() != nullptr;
}

// ---------------------------------------------------------------- lifecycle

engine::Task<> RaceTowerManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  // The order matters: the load may put a new record object in place, the reset works on that
  // object, and the services are then given it. Services set up earlier would go on using the old
  // record.
  co_await LoadSaveDataAsync();
  CheckAndProcessDailyReset();
  InitializeServices();
  const ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
  // A table load that throws fails the start-up here; the framework logs it, and a later load retries.
  if (unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Dungeon_RaceTower)) co_await LoadSoDataAsync();
  RegisterRedDotNodes();
  // The flag keeps a second start from subscribing twice. It is set only when a broker was found,
  // so Unsubscribe has nothing to undo otherwise.
  if (!_subscribed) {
    if (pellum::IMessageBrokerService* broker = RaceTowerBroker()) {
      broker->Subscribe<DailyResetMessage>(this, &RaceTowerManager::OnDailyReset);
      broker->Subscribe<ContentUnlockEventData>(this, &RaceTowerManager::OnContentUnlocked);
      _subscribed = true;
    }
  }
}

// Can be called repeatedly: Cleanup and the destructor both come here, and the flag turns the
// second call into a no-op.
void RaceTowerManager::Unsubscribe() {
  if (!_subscribed) return;
  if (pellum::IMessageBrokerService* broker = RaceTowerBroker()) {
    broker->Unsubscribe<DailyResetMessage>(this);
    broker->Unsubscribe<ContentUnlockEventData>(this);
  }
  _subscribed = false;
}

void RaceTowerManager::Cleanup() {
  IsFastAutoProgress = false;
  // Clearing the flags and the pending sources makes the next load call start from the beginning
  // instead of returning early or joining an old load.
  _soDataLoaded = false;
  _dataSosLoaded = false;
  _soLoadTcs.reset();
  _dataLoadTcs.reset();
  _claimableServerPrize.clear();
  Unsubscribe();
  if (StageService) StageService->Cleanup();
  BaseManager::Cleanup();
}

// Must run again whenever _saveData points to another object, as SetSaveData does, because the
// services were handed the previous pointer. The callbacks capture this, so they are valid only
// while the manager lives.
void RaceTowerManager::InitializeServices() {
  auto clock = [this] { return ServerNow(); };
  StageService = StageService ? StageService : std::make_shared<RaceTowerStageService>();
  BuffService->Initialize(_saveData, clock);
  AchieveService->Initialize(
      _saveData, [this](EUnitRaceType race) { return GetMaxClearedStage(race); },
      [this] { return GetMinClearedStageAcrossAllRaces(); });
  ShopService->Initialize(_saveData, clock);
  CardService->Initialize();
  CardService->SetAutoMode({[this] { return IsAutoSelectEnabled(); }, [this] { return IsFastAutoProgress; },
                            [this] { EnterFastAutoProgress(); }});
}

void RaceTowerManager::SetSaveData(std::shared_ptr<RaceTowerSaveData> record) {
  // A null record becomes an empty one, so the code that uses _saveData without a test still has
  // an object.
  _saveData = record ? std::move(record) : std::make_shared<RaceTowerSaveData>();
  InitializeServices();
}

engine::Task<> RaceTowerManager::LoadSaveDataAsync() {
  std::shared_ptr<RaceTowerSaveData> loaded;
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    loaded = co_await store->LoadDataAsync<RaceTowerSaveData>(ESaveDataType::RaceTower);
  // Having no save manager and having no stored record both end in a new record.
  if (loaded) {
    _saveData = std::move(loaded);
  } else {
    _saveData = std::make_shared<RaceTowerSaveData>();
    // A new player's first weekly rank check waits for the next rank week.
    _saveData->lastWeeklyRankCheckTime = RaceTowerClock::Pack(ServerNow());
  }
}

engine::Task<> RaceTowerManager::SaveAsync() {
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    co_await store->SaveDataAsync(ESaveDataType::RaceTower, _saveData);
}

// For callers that cannot wait, such as the daily reset: the save is started and its outcome is
// not reported back to them. Code that must continue after the save awaits SaveAsync.
void RaceTowerManager::SaveInBackground() {
  if (SaveDataManager* store = FindManagerQuietly<SaveDataManager>())
    store->SaveDataAsync(ESaveDataType::RaceTower, _saveData).Forget();
}

// ---------------------------------------------------------------- tables

engine::Task<> RaceTowerManager::LoadSoDataAsync() {
  auto pin = PinForCoroutine();
  if (_soDataLoaded) co_return;
  // A load is already running, so this caller waits for its result and gets its exception too if
  // it fails. The local copy keeps the source alive when the member is reset during the wait.
  if (_soLoadTcs) {
    auto running = _soLoadTcs;
    co_await running->GetTask();
    co_return;
  }
  auto source = std::make_shared<engine::TaskCompletionSource<bool>>();
  // Published before the first wait, so that a caller arriving during the load finds it and does
  // not start a second one.
  _soLoadTcs = source;
  std::exception_ptr failure;
  try {
    co_await LoadSoStageAsync();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // The waiting callers receive the same exception as the caller that started the load.
    source->TrySetException(failure);
    // Dropping the source lets the next call try again. The comparison matters because Cleanup may
    // have cleared the member during the wait and a newer load may have stored its own source,
    // which must stay.
    if (_soLoadTcs == source) _soLoadTcs.reset();
    std::rethrow_exception(failure);
  }
  // Set before the waiters are released, so that they find IsSoDataLoaded true when they resume.
  _soDataLoaded = true;
  source->TrySetResult(true);
  RefreshRedDots();
}

// The steps run one after another and an exception skips the rest. A retry then repeats the whole
// stage, so each step has to tolerate being run again.
engine::Task<> RaceTowerManager::LoadSoStageAsync() {
  WeeklyOpenService->Initialize();
  co_await LoadServerPriceDataAsync();
  co_await AchieveService->LoadAchieveDataAsync();
  co_await ShopService->LoadShopDataAsync();
}

// Follows the same protocol as LoadSoDataAsync with its own flag and source: return when loaded,
// join a running load, otherwise load and publish the result. A change to one of the two usually
// belongs in the other as well.
engine::Task<> RaceTowerManager::EnsureDataLoadedAsync() {
  auto pin = PinForCoroutine();
  if (_dataSosLoaded) co_return;
  if (_dataLoadTcs) {
    auto running = _dataLoadTcs;
    co_await running->GetTask();
    co_return;
  }
  auto source = std::make_shared<engine::TaskCompletionSource<bool>>();
  _dataLoadTcs = source;
  std::exception_ptr failure;
  try {
    co_await LoadDataStageAsync();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    source->TrySetException(failure);
    if (_dataLoadTcs == source) _dataLoadTcs.reset();
    std::rethrow_exception(failure);
  }
  _dataSosLoaded = true;
  source->TrySetResult(true);
  RefreshRedDots();
}

engine::Task<> RaceTowerManager::LoadDataStageAsync() {
  // Returns at once when the first stage is loaded and joins it when it is still running, so
  // callers need only ask for the second stage.
  co_await LoadSoDataAsync();
  co_await StageService->InitializeAsync();
  co_await LoadBuffDataAsync();
  co_await LoadRankRewardDataAsync();
  LoadRewardData();
}

namespace {

// The balance table's rows when it reads, else none (the caller falls back to the assets).
template <class Raw>
std::optional<std::vector<Raw>> RaceTowerBalanceRows(const char* table) {
  const std::string text = race_tower_tables::BalanceText(table);
  // No text and text that does not read both give an empty optional, which sends the caller to the
  // assets. A table that reads but has no rows still counts as read and is used as it is.
  if (text.empty()) return std::nullopt;
  return engine::json::TryReadDatas<Raw>(text);
}

// Wraps plain rows in the SO type. Only the Raw base part is assigned, so Raw must be a base of
// SO, and members that SO adds keep their defaults.
template <class SO, class Raw>
std::vector<std::shared_ptr<SO>> RaceTowerRowsToSO(const std::vector<Raw>& rows) {
  std::vector<std::shared_ptr<SO>> out;
  for (const Raw& row : rows) {
    auto so = std::make_shared<SO>();
    static_cast<Raw&>(*so) = row;
    out.push_back(std::move(so));
  }
  return out;
}

// Copies the Raw part of each asset into a new object, so the returned rows are separate from the
// loaded assets. Null assets are skipped, and without a resource manager the list is empty.
template <class SO, class Raw>
engine::Task<std::vector<std::shared_ptr<SO>>> RaceTowerAssetRows(const char* folder) {
  std::vector<std::shared_ptr<SO>> out;
  if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
    auto assets = co_await resources->LoadAllAsync<SO>(folder);
    for (const auto& asset : assets) {
      if (!asset) continue;
      auto so = std::make_shared<SO>();
      static_cast<Raw&>(*so) = static_cast<const Raw&>(*asset);
      out.push_back(std::move(so));
    }
  }
  co_return out;
}

}  // namespace

engine::Task<> RaceTowerManager::LoadBuffDataAsync() {
  std::vector<std::shared_ptr<RaceTowerBuffDataSO>> rows;
  if (auto raw = RaceTowerBalanceRows<RaceTowerBuffDataRaw>("RaceTowerBuffData"))
    rows = RaceTowerRowsToSO<RaceTowerBuffDataSO>(*raw);
  else
    rows = co_await RaceTowerAssetRows<RaceTowerBuffDataSO, RaceTowerBuffDataRaw>(RaceTowerBuffDataSO::FOLDER);
  BuffService->LoadBuffData(std::move(rows));
}

engine::Task<> RaceTowerManager::LoadRankRewardDataAsync() {
  std::vector<std::shared_ptr<RaceTowerRankRewardDataSO>> rows;
  if (auto raw = RaceTowerBalanceRows<RaceTowerRankRewardDataRaw>("RaceTowerRankRewardData"))
    rows = RaceTowerRowsToSO<RaceTowerRankRewardDataSO>(*raw);
  else
    rows = co_await RaceTowerAssetRows<RaceTowerRankRewardDataSO, RaceTowerRankRewardDataRaw>(RaceTowerRankRewardDataSO::FOLDER);
  // The rows are unwrapped again so that loaded rows and rows handed in directly pass through the
  // same setter, which sorts and groups them.
  std::vector<RaceTowerRankRewardDataRaw> plain;
  for (const auto& row : rows) plain.push_back(*row);
  SetRankRewardRows(std::move(plain));
}

engine::Task<> RaceTowerManager::LoadServerPriceDataAsync() {
  std::vector<std::shared_ptr<RaceTowerServerPriceDataSO>> rows;
  if (auto raw = RaceTowerBalanceRows<RaceTowerServerPriceDataRaw>("RaceTowerServerPriceData"))
    rows = RaceTowerRowsToSO<RaceTowerServerPriceDataSO>(*raw);
  else
    rows = co_await RaceTowerAssetRows<RaceTowerServerPriceDataSO, RaceTowerServerPriceDataRaw>(RaceTowerServerPriceDataSO::FOLDER);
  // Unwrapped for the same reason as the rank rewards: SetServerPriceRows does the sorting for
  // both sources.
  std::vector<RaceTowerServerPriceDataRaw> plain;
  for (const auto& row : rows) plain.push_back(*row);
  SetServerPriceRows(std::move(plain));
}

void RaceTowerManager::LoadRewardData() {
  const std::string text = race_tower_tables::ReadTableText("RaceTowerRewardData", "JsonFiles/RaceTowerRewardData");
  // An empty text is logged and leaves the list alone without throwing, so the stage still
  // completes. A text that is present but does not read is treated more strictly below.
  if (text.empty()) {
    RLog::LogError("[RaceTowerManager] RaceTowerRewardData JSON 로드 실패 (밸런스/로컬 모두 실패)");
    return;
  }
  engine::json::JsonError error;
  auto rows = engine::json::TryReadDatas<RaceTowerRewardDataData>(text, &error);
  // A text that does not read fails the load, so that the next call starts over; one without
  // rows keeps the list it had.
  if (!rows && !error.message.empty()) throw std::runtime_error("RaceTowerRewardData: " + error.ToString());
  if (rows && !rows->empty()) SetRewardRows(std::move(*rows));
}

void RaceTowerManager::SetRewardRows(std::vector<RaceTowerRewardDataData> rows) {
  // The sort is stable, so rows with the same stageID keep their table order and GetRewardData,
  // which takes the first match, returns the earlier one.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.stageID < b.stageID; });
  _rewardDataList.clear();
  for (auto& row : rows) _rewardDataList.push_back(std::make_shared<RaceTowerRewardDataData>(std::move(row)));
}

void RaceTowerManager::SetRankRewardRows(std::vector<RaceTowerRankRewardDataRaw> rows) {
  // Sorting before the split leaves each race's list in ascending rankStart. Rows Human 11, Alien
  // 1, Human 1 become Human {1, 11} and Alien {1}.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.rankStart < b.rankStart; });
  _rankRewardDataDict.clear();
  for (const auto& row : rows) {
    auto so = std::make_shared<RaceTowerRankRewardDataSO>();
    static_cast<RaceTowerRankRewardDataRaw&>(*so) = row;
    _rankRewardDataDict[row.unitRaceType].push_back(std::move(so));
  }
}

void RaceTowerManager::SetServerPriceRows(std::vector<RaceTowerServerPriceDataRaw> rows) {
  // Keeps the list in ascending stage order whatever the order of the table; rows for the same
  // stage stay in table order.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.stage < b.stage; });
  _serverPriceList.clear();
  for (const auto& row : rows) {
    auto so = std::make_shared<RaceTowerServerPriceDataSO>();
    static_cast<RaceTowerServerPriceDataRaw&>(*so) = row;
    _serverPriceList.push_back(std::move(so));
  }
}

std::shared_ptr<RaceTowerRewardDataData> RaceTowerManager::GetRewardData(int32_t stageID) const {
  for (const auto& row : _rewardDataList)
    if (row->stageID == stageID) return row;
  return nullptr;
}

// Returns a copy of the list, empty for a race without rows, but the rows in it are shared with
// the manager, so changing one changes the table.
std::vector<std::shared_ptr<RaceTowerRankRewardDataSO>> RaceTowerManager::GetRankRewards(EUnitRaceType race) const {
  const auto it = _rankRewardDataDict.find(race);
  return it != _rankRewardDataDict.end() ? it->second : std::vector<std::shared_ptr<RaceTowerRankRewardDataSO>>{};
}

// ---------------------------------------------------------------- progress

RaceTowerProgressSaveData& RaceTowerManager::GetOrCreateProgress(EUnitRaceType race) {
  const int32_t code = static_cast<int32_t>(race);
  for (RaceTowerProgressSaveData& entry : _saveData->progressList)
    if (entry.raceType == code) return entry;
  RaceTowerProgressSaveData entry;
  entry.raceType = code;
  // Adding an entry may move the whole list, so a reference from an earlier call must not be used
  // once another race's entry may have been created.
  _saveData->progressList.push_back(entry);
  return _saveData->progressList.back();
}

RaceTowerDailySaveData& RaceTowerManager::GetOrCreateDaily(EUnitRaceType race) {
  const int32_t code = static_cast<int32_t>(race);
  for (RaceTowerDailySaveData& entry : _saveData->dailyDataList)
    if (entry.raceType == code) return entry;
  RaceTowerDailySaveData entry;
  entry.raceType = code;
  // Stamped with the current time so that the next daily check does not take the new entry for one
  // from an earlier day. The rule about references in GetOrCreateProgress holds for this list too.
  entry.lastResetTime = RaceTowerClock::Pack(ServerNow());
  _saveData->dailyDataList.push_back(entry);
  return _saveData->dailyDataList.back();
}

int32_t RaceTowerManager::GetMaxClearedStage(EUnitRaceType race) { return GetOrCreateProgress(race).maxClearedStage; }

void RaceTowerManager::SetMaxClearedStage(EUnitRaceType race, int32_t stageID) {
  RaceTowerProgressSaveData& entry = GetOrCreateProgress(race);
  // Replaying a floor at or below the best one changes nothing and costs no save.
  if (stageID <= entry.maxClearedStage) return;
  entry.maxClearedStage = stageID;
  SaveInBackground();
}

int32_t RaceTowerManager::GetMaxClearedStageAcrossAllRaces() const {
  int32_t best = 0;
  if (!_saveData) return 0;
  for (const auto& entry : _saveData->progressList) best = std::max(best, entry.maxClearedStage);
  return best;
}

// A race without an entry counts as 0, so the result stays 0 until all races have cleared a floor:
// bests of 12, 9, 15 and 7 with the fifth race missing give 0. The list is searched directly
// because this const method must not add entries.
int32_t RaceTowerManager::GetMinClearedStageAcrossAllRaces() const {
  if (!_saveData) return 0;
  int32_t lowest = INT32_MAX;
  for (EUnitRaceType race : RaceTowerUtility::AllRaceTypes) {
    int32_t stage = 0;
    for (const auto& entry : _saveData->progressList)
      if (entry.raceType == static_cast<int32_t>(race)) stage = entry.maxClearedStage;
    lowest = std::min(lowest, stage);
  }
  return lowest;
}

// ---------------------------------------------------------------- daily counters

bool RaceTowerManager::CanChallenge(EUnitRaceType race) { return GetOrCreateDaily(race).usedChallengeCount < MaxDailyChallenge; }

int32_t RaceTowerManager::GetRemainingChallengeCount(EUnitRaceType race) {
  return MaxDailyChallenge - GetOrCreateDaily(race).usedChallengeCount;
}

engine::Task<> RaceTowerManager::ConsumeChallenge(EUnitRaceType race) {
  auto pin = PinForCoroutine();
  // Counts without testing the limit; that test is CanChallenge. The entry is not held across the
  // wait below.
  GetOrCreateDaily(race).usedChallengeCount += 1;
  co_await SaveAsync();
  RefreshRedDots();
}

bool RaceTowerManager::CanClaimReward(EUnitRaceType race) { return GetOrCreateDaily(race).usedRewardCount < MaxDailyReward; }

int32_t RaceTowerManager::GetRemainingRewardCount(EUnitRaceType race) {
  return MaxDailyReward - GetOrCreateDaily(race).usedRewardCount;
}

engine::Task<> RaceTowerManager::ConsumeReward(EUnitRaceType race, int32_t count) {
  auto pin = PinForCoroutine();
  RaceTowerDailySaveData& entry = GetOrCreateDaily(race);
  const int32_t before = entry.usedRewardCount;
  // Cuts the claim to what is left of the day: with 8 used and a count of 5 the entry goes to 10
  // and consumed is 2. A negative count is treated as 0.
  entry.usedRewardCount = std::min(before + std::max(count, 0), MaxDailyReward);
  // Worked out before the wait, after which the reference may no longer be valid. The message
  // carries this number, not the requested count, and is not sent when it is 0.
  const int32_t consumed = std::max(entry.usedRewardCount - before, 0);
  co_await SaveAsync();
  RefreshRedDots();
  if (consumed > 0) {
    if (pellum::IMessageBrokerService* broker = RaceTowerBroker()) {
      RaceTowerRewardClaimedMessage message;
      message.ConsumedCount = consumed;
      broker->PublishSafe(message);
    }
  }
}

void RaceTowerManager::CheckAndProcessDailyReset() {
  if (!_saveData) return;
  const engine::DateTime now = ServerNow();
  const int64_t today = now.Date().Ticks();
  bool reset = false;
  for (RaceTowerDailySaveData& entry : _saveData->dailyDataList) {
    // Whole UTC days are compared, not elapsed time: a reset stamped 23:50 is stale at 00:10. An
    // unset or unreadable stamp falls on the earliest day and so counts as stale.
    const int64_t lastDay = entry.lastResetTime == 0 ? 0 : RaceTowerClock::Unpack(entry.lastResetTime).Date().Ticks();
    // A stamp from today or later leaves the counters alone, so a clock that moves back does not
    // grant a second reset.
    if (lastDay < today) {
      entry.usedChallengeCount = 0;
      entry.usedRewardCount = 0;
      entry.additionalPurchaseCount = 0;
      entry.lastResetTime = RaceTowerClock::Pack(now);
      reset = true;
    }
  }
  if (reset) {
    SaveInBackground();
    RefreshRedDots();
  }
}

int32_t RaceTowerManager::GetAdditionalPurchaseCount(EUnitRaceType race) {
  return GetOrCreateDaily(race).additionalPurchaseCount;
}

int32_t RaceTowerManager::GetRemainingAdditionalPurchaseCount(EUnitRaceType race) {
  return MaxAdditionalPurchase - GetAdditionalPurchaseCount(race);
}

int32_t RaceTowerManager::GetAdditionalPurchasePrice(EUnitRaceType race) {
  // The step is 0 at present, so each purchase costs 100; a step of 50 would make the third one
  // cost 200.
  return AdditionalPurchaseBasePrice + AdditionalPurchasePriceStep * GetAdditionalPurchaseCount(race);
}

bool RaceTowerManager::CanAdditionalPurchase(EUnitRaceType race) {
  return GetAdditionalPurchaseCount(race) < MaxAdditionalPurchase;
}

engine::Task<bool> RaceTowerManager::ExecuteAdditionalPurchaseAsync(EUnitRaceType race) {
  auto pin = PinForCoroutine();
  if (!CanAdditionalPurchase(race)) co_return false;
  const int32_t price = GetAdditionalPurchasePrice(race);
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (wallet == nullptr || !wallet->CanAfford(ECurrencyType::Gem, price, false)) co_return false;
  // The charge comes before the counters, so a refused payment leaves the record unchanged.
  if (!wallet->ModifyCurrency(ECurrencyType::Gem, -price, false, true, "ExecuteAdditionalPurchaseAsync")) co_return false;
  RaceTowerDailySaveData& entry = GetOrCreateDaily(race);
  entry.additionalPurchaseCount += 1;
  // A purchase gives back one used challenge and leaves the daily limit as it is: 10 used becomes
  // 9, so one more run is open.
  entry.usedChallengeCount = std::clamp(entry.usedChallengeCount - 1, 0, MaxDailyChallenge);
  co_await SaveAsync();
  RefreshRedDots();
  co_return true;
}

void RaceTowerManager::OnDailyReset(const DailyResetMessage& message) {
  CheckAndProcessDailyReset();
  if (ShopService) ShopService->CheckResets();
  // CheckAndProcessDailyReset refreshes the dots only when it cleared a counter, so this call
  // covers the shop's changes as well.
  RefreshRedDots();
  // The rank week starts on Saturday, so the day is taken from the reset time in the message,
  // brought to UTC first.
  if (RaceTowerUtc(message.ResetDateTime).GetDayOfWeek() == engine::DayOfWeek::Saturday)
    CheckWeeklyRankRewardAsync().Forget();
}

void RaceTowerManager::OnContentUnlocked(const ContentUnlockEventData& data) {
  // A player who unlocks the tower after start-up gets the first table stage here, since
  // InitializeAsync loads it only when the content is already unlocked.
  if (data.ContentType == EContentType::Dungeon_RaceTower && data.IsUnlocked) LoadSoDataAsync().Forget();
}

engine::Task<> RaceTowerManager::RequestEnterStageAsync(int32_t stageID, EUnitRaceType race) {
  // Selected before the entry request because the auto mode setting is read and written under the
  // selected race.
  SetSelectedRaceType(race);
  if (StageService) co_await StageService->RequestEnterStageAsync(stageID, race);
}

// ---------------------------------------------------------------- local flags and auto mode

std::string RaceTowerManager::AutoModeKey(EUnitRaceType race) {
  // The key contains the enum's name, so renaming a race would leave its stored setting unread.
  return "RaceTower_AutoMode_" + engine::EnumToString(race);
}
// Uses the race's number where the two neighbouring keys use its name. Renumbering the enum would
// attach stored dates to the wrong race.
std::string RaceTowerManager::LastEnteredKey(EUnitRaceType race) {
  return "RaceTower_LastEntered_" + std::to_string(static_cast<int32_t>(race));
}
std::string RaceTowerManager::NoRewardWarnKey(EUnitRaceType race) {
  return "RaceTower_NoRewardWarn_" + engine::EnumToString(race);
}

std::string RaceTowerManager::TodayText() const { return ServerNow().ToString("yyyy-MM-dd").value_or(""); }

// The stored value is the date of the last entry, so the mark lapses by itself when the server
// date changes and the daily reset has nothing to clear.
bool RaceTowerManager::HasEnteredTodayForRace(EUnitRaceType race) const {
  return engine::Prefs::Default().GetString(LastEnteredKey(race)) == TodayText();
}

void RaceTowerManager::MarkEnteredTodayForRace(EUnitRaceType race) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetString(LastEnteredKey(race), TodayText());
  prefs.Save();
}

// Works by date like the entry mark but under its own key, so dismissing the warning does not mark
// the race as entered.
bool RaceTowerManager::IsNoRewardWarnDismissedToday(EUnitRaceType race) const {
  return engine::Prefs::Default().GetString(NoRewardWarnKey(race)) == TodayText();
}

void RaceTowerManager::DismissNoRewardWarnToday(EUnitRaceType race) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetString(NoRewardWarnKey(race), TodayText());
  prefs.Save();
}

bool RaceTowerManager::IsAutoSelectEnabled() const {
  const SceneManager* scenes = FindManagerQuietly<SceneManager>();
  // Outside a race tower battle the answer is false whatever the saved setting; GetSavedAutoSelect
  // reads the setting without this condition.
  if (scenes == nullptr || scenes->CurrentGameMode != GameModeType::RaceTower) return false;
  return GetSavedAutoSelect();
}

void RaceTowerManager::SetIsAutoSelectEnabled(bool enabled) {
  // Changes the stored value without calling Save, unlike SetAutoSelectEnabled, which writes the
  // same key and saves at once.
  engine::Prefs::Default().SetInt(AutoModeKey(SelectedRaceType), enabled ? 1 : 0);
}

bool RaceTowerManager::GetSavedAutoSelect() const {
  // A race whose setting was never stored reads as 0, so auto mode starts off.
  return engine::Prefs::Default().GetInt(AutoModeKey(SelectedRaceType), 0) == 1;
}

void RaceTowerManager::SetAutoSelectEnabled(bool enabled) {
  engine::Prefs& prefs = engine::Prefs::Default();
  prefs.SetInt(AutoModeKey(SelectedRaceType), enabled ? 1 : 0);
  prefs.Save();
}

void RaceTowerManager::EnterFastAutoProgress() {
  if (IsFastAutoProgress) return;
  // Set before the screen is shown, so a call made while it opens returns at the check above. The
  // mode is on even when there is no UI manager to show the screen.
  IsFastAutoProgress = true;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ScreenTypeRegistry::Show(*ui, RT_FAST_AUTO_SCREEN);
}

void RaceTowerManager::ExitFastAutoProgress() {
  if (!IsFastAutoProgress) return;
  // Cleared before the UI is looked up, so the mode ends even when there is no screen to hide.
  IsFastAutoProgress = false;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto type = ScreenTypeRegistry::Find(RT_FAST_AUTO_SCREEN)) ui->Hide(*type);
}

}  // namespace game
