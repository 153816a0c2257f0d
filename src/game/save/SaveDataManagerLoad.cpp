// SaveDataManager: the load of every record, the typed reads, the reset and the new-account
// defaults.

#include <exception>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "engine/tasks/Background.h"
#include "engine/util/String.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/meta/CurrencyTableParsers.h"
#include "game/save/SaveDataManager.h"
#include "game/server/services/GameDataService.h"
#include "game/server/ServerManager.h"

namespace game {

using engine::json::Json;

namespace {

// Fills the record cache from a single server reply and answers typed reads out of that cache.
// LoadAllDataAsync is the way in: it retries the load for an existing account and falls back to
// defaults only for one that counts as new. Typed reads that miss the cache share the request held
// in _loadAllDataLazy, and a refused reply drops that task so the next caller can ask again. A
// reply is converted on a worker thread, then checked for currency and required keys before the
// load counts as done. The reset and the new-account path put the same defaults into the cache.
constexpr const char* GUARD = "[CurrencyResetGuard] ";

std::string SaveTypeName(ESaveDataType type) { return engine::EnumToString(type); }

// A refusal reported as an exception (it reaches the crash reports) without being thrown.
void ReportError(const std::string& message) { RLog::LogException(std::runtime_error(message)); }

// The separator goes in front of every part but the first, so {"a","b"} gives "a,b" and an empty
// list gives an empty text.
std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? "," : "") + parts[i];
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return engine::json::EqualsIgnoreCase(a, b); }

}  // namespace

// ---------------------------------------------------------------- load of all records

engine::Task<bool> SaveDataManager::LoadAllDataAsync() {
  // There are three outcomes to handle: true when records or defaults are in the cache, false when
  // the data is not initialised, the server manager is missing or the new-account path fails, and
  // an exception when the tries for an existing account are used up.
  auto pin = PinForCoroutine();
  if (!_dataInitialized) co_return false;
  ServerManager* found = FindServerManager();
  if (found == nullptr) {
    RLog::LogError("[SaveDataManager] ServerManager를 찾을 수 없음 - 계정 유형 판별 불가");
    co_return false;
  }
  // The manager can go away during the waits below, so from here on it is reached through this
  // reference and tested with Get() before use.
  engine::Ref<ServerManager> server(found);
  if (found->IsNewAccount()) {
    engine::Task<bool> fresh = LoadAllDataForNewAccountAsync(found);
    co_return co_await fresh;
  }
  // Whether some try's reply held records, and whether some reply held none at all.
  bool answeredRecords = false, answeredNone = false;
  for (int32_t n = 1; n <= LOAD_MAX_TRIES; ++n) {
    bool threw = false;
    std::string failure;
    try {
      // Each try starts from a clean load state. Without this, the shared task of an earlier try
      // could be awaited again and would give its old result instead of a new request.
      ResetServerLoadState();
      engine::Task<bool> once = LoadAllDataFromServerOnceAsync();
      const bool loaded = co_await once;
      // A load that reports success with an empty cache does not count, as there would be nothing
      // to play from.
      if (loaded && !_cachedData.empty()) {
        _isDataLoaded = true;
        co_return true;
      }
      // The count is -1 when no reply was counted in this try, so a failed request sets neither
      // flag. Counts of 0, -1, 0 leave only answeredNone set; a single try with 12 items sets
      // answeredRecords for good.
      if (_lastServerResponseDataCount > 0) answeredRecords = true;
      if (_lastServerResponseDataCount == 0) {
        answeredNone = true;
        // Refused like any damaged load: an empty reply from a server fault would otherwise put
        // the new account's defaults over the player's records.
        ReportError("[SaveDataManager] 기존 유저 서버 응답 데이터 0개 - gamerId=" +
                    (server.Get() ? server->CurrentGamerId() : std::string()) + ", 시도 #" + std::to_string(n) + "/" +
                    std::to_string(LOAD_MAX_TRIES));
      }
    } catch (const std::exception& e) {
      // The handler only notes the failure. C++ does not allow co_await inside a handler, and the
      // wait for the network has to come after it.
      threw = true;
      failure = e.what();
    }
    if (threw) {
      RLog::LogError("[SaveDataManager] 기존 유저 데이터 로드 예외 (시도 #" + std::to_string(n) + "/" +
                     std::to_string(LOAD_MAX_TRIES) + "): " + failure);
    }
    // Waits for the connection between tries only; after the last one there is nothing left to
    // wait for, and the decision below follows at once.
    if (n < LOAD_MAX_TRIES && server.Get() != nullptr) {
      engine::Task<> network = server->InfinityWaitNetworkConnectFlow();
      co_await network;
    }
  }
  // Every try refused. An account the server holds nothing of (it answered no record, never any,
  // and told at the login that it applied no save of it) was never written: its first login's
  // reply was lost, or its run ended first. It starts as a new one, since refusing it would keep
  // the player out for good; an account the server took a save of is refused, whatever its
  // replies held.
  if (answeredNone && !answeredRecords && server.Get() != nullptr && server->LoginLastSaveSeq() == 0) {
    server->MarkAccountAsNew();
    engine::Task<bool> fresh = LoadAllDataForNewAccountAsync(server.Get());
    co_return co_await fresh;
  }
  // Thrown and not returned as false, so that a caller cannot go on with an existing account whose
  // records were not loaded. The message carries the last count, where -1 means that the last try
  // got no usable reply.
  throw std::logic_error("[SaveDataManager] 기존 유저 데이터 로드 " + std::to_string(LOAD_MAX_TRIES) +
                         "회 실패 - gamerId=" + (server.Get() ? server->CurrentGamerId() : std::string()) +
                         ", lastResponseCount=" + std::to_string(_lastServerResponseDataCount));
}

// Asks the server first even for a new account, and takes the reply if it holds records. The
// manager parameter is unnamed and unused; the load finds the manager by itself.
engine::Task<bool> SaveDataManager::LoadAllDataForNewAccountAsync(ServerManager*) {
  auto pin = PinForCoroutine();
  bool failed = false;
  std::string failure;
  try {
    engine::Task<bool> once = LoadAllDataFromServerOnceAsync();
    const bool loaded = co_await once;
    if (loaded && !_cachedData.empty()) {
      _isDataLoaded = true;
      // Both successful ways out mark the currency as applied, whether it came from the server or
      // from the defaults.
      MarkCurrencyDataAppliedForNewAccount();
      co_return true;
    }
    // Reached when the load failed without an exception as well as when the reply was empty. The
    // defaults exist only in memory at this point, so the pending flag set below records that they
    // still have to be saved.
    InitializeAllDefaultDataInMemory();
    _isDataLoaded = true;
    _isNewAccountPendingSave = true;
    MarkCurrencyDataAppliedForNewAccount();
    co_return true;
  } catch (const std::exception& e) {
    failed = true;
    failure = e.what();
  }
  // An exception may have come after _isDataLoaded was set, so the flag is taken back before false
  // is returned.
  if (failed) {
    RLog::LogError("[SaveDataManager] 신규 유저 데이터 로드/생성 실패: " + failure);
    _isDataLoaded = false;
  }
  co_return false;
}

// A plain function and not a coroutine: it picks the task to wait for. After a finished load it
// returns a task that is true at once; otherwise all callers wait on the one shared request, so
// five reads at startup cause one request and not five.
engine::Task<bool> SaveDataManager::LoadAllDataFromServerOnceAsync() {
  if (_allDataLoadedFromServer) return [] () -> engine::Task<bool> { co_return true; }();
  if (!_loadAllDataLazy) _loadAllDataLazy = std::make_shared<engine::Task<bool>>(LoadAllDataFromServerOnceInternalAsync());
  std::shared_ptr<engine::Task<bool>> held = _loadAllDataLazy;
  // The shared task is passed as a parameter, which the coroutine keeps in its own frame. A
  // capture would die with the temporary lambda, and the member may be reset while callers still
  // wait.
  return [](std::shared_ptr<engine::Task<bool>> task) -> engine::Task<bool> { co_return co_await *task; }(held);
}

// Creates the shared task ahead of its first reader; a later LoadAllDataFromServerOnceAsync then
// finds and awaits it. Does nothing when the load is finished or a task is already held.
void SaveDataManager::PreWarmServerDataLoad() {
  if (_allDataLoadedFromServer || _loadAllDataLazy) return;
  _loadAllDataLazy = std::make_shared<engine::Task<bool>>(LoadAllDataFromServerOnceInternalAsync());
}

// Forgets the request and its result but leaves the cached records alone;
// InvalidateLoadedDataForRetry is the one that drops those too.
void SaveDataManager::ResetServerLoadState() {
  _loadAllDataLazy.reset();
  _allDataLoadedFromServer = false;
  // -1 stands for no reply counted yet, which must stay distinct from 0, a reply that held no
  // items; LoadAllDataAsync decides on that difference.
  _lastServerResponseDataCount = -1;
}

void SaveDataManager::InvalidateLoadedDataForRetry() {
  ResetServerLoadState();
  _cachedData.clear();
  _isDataLoaded = false;
}

// try_emplace keeps a record that is already cached, so the records handed in only fill gaps: with
// Player cached, an incoming Player is ignored while an incoming Hero is added.
void SaveDataManager::RestoreCachedRecords(RecordMap records) {
  for (auto& [type, record] : records) _cachedData.try_emplace(type, std::move(record));
  _isDataLoaded = true;
}

engine::Task<bool> SaveDataManager::LoadAllDataFromServerOnceInternalAsync() {
  auto pin = PinForCoroutine();
  ServerManager* found = FindServerManager();
  if (found == nullptr) {
    RLog::LogError("[SaveDataManager] ServerManager를 찾을 수 없습니다.");
    co_return false;
  }
  engine::Ref<ServerManager> server(found);
  // The request needs a login, so this polls until there is one. The loop also ends when the
  // manager goes away, and the test inside the try turns that case into a failed load.
  while (server.Get() != nullptr && !server->IsLoggedIn())
    co_await engine::Delay(LOGIN_POLL_MS, engine::DelayType::Unscaled);
  // Both helpers look through the reference at every call and have an answer for a missing
  // manager, so they can be used after any wait.
  auto gamerId = [&server] { return server.Get() ? server->CurrentGamerId() : std::string(); };
  auto isNew = [&server] { return server.Get() != nullptr && server->IsNewAccount(); };

  bool threw = false;
  std::string failure;
  try {
    if (server.Get() == nullptr) throw std::runtime_error("ServerManager 없음");
    engine::Task<std::optional<GameDataService::LoadAllReply>> call = server->LoadAllGameDataAsync();
    std::optional<GameDataService::LoadAllReply> reply = co_await call;
    // A missing reply, a reported error and a reply without data are all refused here, before the
    // item count is set, so LoadAllDataAsync does not take them for an empty account.
    if (!reply || reply->hasError || !reply->data) {
      RLog::LogError(std::string("[SaveDataManager] 서버 전체 데이터 로드 실패: response=") + (reply ? "True" : "False") +
                     ", hasError=" + (reply ? (reply->hasError ? "True" : "False") : "") +
                     ", code=" + (reply ? std::to_string(reply->code) : "") +
                     ", message=" + (reply ? reply->message : "") + ", gamerId=" + gamerId());
      // The held task has a fixed result, so it is dropped before a refusal; otherwise later
      // callers would get this failure again without a new request.
      _loadAllDataLazy.reset();
      co_return false;
    }
    const std::vector<GameDataItem>& items = *reply->data;
    _lastServerResponseDataCount = static_cast<int32_t>(items.size());
    if (items.empty() && !isNew()) {
      // Goes on: the required records are missing, so the attempt fails below.
      RLog::LogError("[SaveDataManager] 기존 유저 서버 응답에 데이터 항목이 0개 - code=" + std::to_string(reply->code) +
                     ", message=" + reply->message + ", gamerId=" + gamerId());
    }
    std::vector<std::string> receivedKeys;
    std::vector<std::pair<ESaveDataType, Json>> work;
    for (const GameDataItem& item : items) {
      // Every key is noted, including those with null data or of no known type, because the list
      // serves both the required-key check and its error report.
      receivedKeys.push_back(item.key);
      if (item.data.is_null()) {
        RLog::LogError("[SaveDataManager] 데이터가 null인 항목: '" + item.key + "', gamerId=" + gamerId());
        continue;
      }
      // A key that maps to no known type is passed over without an error, so an extra item in the
      // reply does not fail the load.
      if (auto type = GetDataTypeFromSaveKey(item.key)) work.emplace_back(*type, item.data);
    }

    // The conversion runs on a worker thread; the cache is touched only back on the main thread.
    using Converted = std::vector<std::pair<ESaveDataType, SaveRecord>>;
    // The work list is moved into the closure, so the worker thread shares no data with this
    // coroutine. A record that cannot be read comes back as an empty one paired with its type,
    // which lets the loop below name the type in its report.
    auto convert = [work = std::move(work)]() {
      Converted results;
      results.reserve(work.size());
      for (const auto& [type, record] : work) results.emplace_back(type, DeserializeDataByType(type, &record));
      return results;
    };
    Converted results;
    bool passFailed = false;
    try {
      engine::Task<Converted> background = engine::RunInBackground(std::move(convert));
      results = co_await background;
    } catch (const std::exception& e) {
      passFailed = true;
      RLog::LogError(std::string("[SaveDataManager] 백그라운드 역직렬화 오류: ") + e.what());
    }
    // If the conversion as a whole threw, no result can be used and the attempt is refused before
    // a single record reaches the cache.
    if (passFailed) {
      _loadAllDataLazy.reset();
      co_return false;
    }

    std::string reason;
    for (auto& [type, record] : results) {
      if (record) {
        _cachedData[type] = record;
        // What the server holds, as this client writes it: an owner's save of it unchanged need not go.
        if (!_serverWrites.contains(type)) _serverTexts[type] = record.ToJsonText();
        // A wallet with gold, gem and stamina all at zero is only a suspicion at this point. It is
        // judged after the loop, since the player and progress records may come later in the
        // reply.
        if (type == ESaveDataType::Currency && !isNew()) {
          if (auto currency = record.As<CurrencySaveDataType>();
              currency && currency->gold == 0 && currency->gem == 0 && currency->stamina == 0) {
            reason = "all-zero currency";
          }
        }
      } else {
        RLog::LogError(std::string(GUARD) + "역직렬화 실패: " + SaveTypeName(type) + ", gamerId=" + gamerId());
        if (type == ESaveDataType::Currency && !isNew()) reason = "currency deserialization failed";
      }
    }

    // A currency record that did not convert always fails an existing account. An all-zero one
    // fails only with signs of play: zero balances with a totalGamePlayCount of 3 are refused,
    // while zero balances with no games and no cleared stage are accepted.
    if (!reason.empty()) {
      bool fail = reason == "currency deserialization failed";
      if (!fail) {
        auto player = CachedRecord(ESaveDataType::Player).As<PlayerSaveDataType>();
        auto progress = CachedRecord(ESaveDataType::Progress).As<ProgressSaveDataType>();
        fail = (player && player->totalGamePlayCount > 0) || (progress && !progress->clearedStages.empty());
      }
      if (fail) {
        // The currency record was cached in the loop above, so it is removed again; otherwise a
        // typed read could return the refused wallet straight from the cache.
        _cachedData.erase(ESaveDataType::Currency);
        _loadAllDataLazy.reset();
        ReportError(std::string(GUARD) + "LoadAll Currency 실패 - reason=" + reason + ", gamerId=" + gamerId());
        co_return false;
      }
    }

    // An existing account must have been sent these three keys. A new one may lack them, as its
    // defaults are made on this side.
    if (!isNew()) {
      std::vector<std::string> missing;
      for (const char* required : {"currency", "player", "progress"}) {
        bool received = false;
        for (const std::string& key : receivedKeys) {
          // Either form of the key counts, in any letter case: for "player" both "Player" and
          // "PLAYER_TABLE" match, while "player2" does not.
          if (EqualsIgnoreCase(key, required) || EqualsIgnoreCase(key, std::string(required) + "_TABLE")) {
            received = true;
            break;
          }
        }
        if (!received) missing.push_back(required);
      }
      if (!missing.empty()) {
        ReportError(std::string(GUARD) + "기존 유저 필수 키 누락 - gamerId=" + gamerId() + ", missing=[" + Join(missing) +
                    "], received=[" + Join(receivedKeys) + "], cachedCount=" + std::to_string(_cachedData.size()));
        _loadAllDataLazy.reset();
        co_return false;
      }
    }
    // Set only after all checks have passed; from then on LoadAllDataFromServerOnceAsync answers
    // true without looking at the held task.
    _allDataLoadedFromServer = true;
    co_return true;
  } catch (const std::exception& e) {
    threw = true;
    failure = e.what();
  }
  if (threw) {
    RLog::LogError("[SaveDataManager] 서버 전체 데이터 로드 오류: " + failure + "\nStackTrace: " + failure);
    _loadAllDataLazy.reset();
  }
  co_return false;
}

// ---------------------------------------------------------------- typed reads

engine::Task<SaveRecord> SaveDataManager::LoadFromCloudAsync(ESaveDataType dataType) {
  auto pin = PinForCoroutine();
  // There is no request for a single type: the whole account is loaded, or an already running load
  // is joined, and the record is then picked from the cache. The result is empty if the load
  // failed or the reply had no such record.
  engine::Task<bool> once = LoadAllDataFromServerOnceAsync();
  const bool loaded = co_await once;
  co_return loaded ? CachedRecord(dataType) : SaveRecord{};
}

engine::Task<SaveRecord> SaveDataManager::LoadDataByTypeAsync(ESaveDataType dataType) {
  auto pin = PinForCoroutine();
  // An undefined enum value or uninitialised data gives an empty record, the same answer as for a
  // record that does not exist.
  if (!engine::EnumIsDefined(dataType) || !_dataInitialized) co_return SaveRecord{};
  try {
    // The cache comes first, so once a record is held, local changes to it are what readers get
    // and the server is not asked again.
    if (SaveRecord cached = CachedRecord(dataType)) co_return cached;
    engine::Task<SaveRecord> cloud = LoadFromCloudAsync(dataType);
    SaveRecord record = co_await cloud;
    if (record) {
      _cachedData[dataType] = record;
      co_return record;
    }
    // Only the case without a record ends up here; exceptions are logged by the handler, and both
    // ways return an empty record.
    LogRequiredRecordMissing(dataType);
  } catch (const std::exception& e) {
    RLog::LogError("데이터 로드 실패 (" + SaveTypeName(dataType) + "): " + e.what());
  }
  co_return SaveRecord{};
}

void SaveDataManager::LogRequiredRecordMissing(ESaveDataType dataType) {
  // Works by enum order: only types numbered up to and including Progress are reported. Reordering
  // ESaveDataType would change which missing records count as required.
  if (static_cast<int32_t>(dataType) > static_cast<int32_t>(ESaveDataType::Progress)) return;
  std::vector<std::string> cached;
  for (const auto& [type, r] : _cachedData) cached.push_back(SaveTypeName(type));
  ServerManager* server = FindServerManager();
  RLog::LogError("[SaveDataManager] 필수 데이터 로드 결과 null - dataType=" + SaveTypeName(dataType) +
                 ", gamerId=" + (server ? server->CurrentGamerId() : std::string()) +
                 ", isNewAccount=" + (server && server->IsNewAccount() ? "True" : "False") + ", cacheKeys=[" +
                 Join(cached) + "]");
}

engine::Task<SaveDataManager::RecordMap> SaveDataManager::LoadMultipleDataAsync(std::vector<ESaveDataType> dataTypes) {
  auto pin = PinForCoroutine();
  RecordMap found;
  if (!_dataInitialized) co_return found;
  std::vector<std::pair<ESaveDataType, engine::Task<SaveRecord>>> reads;
  // All reads are created before the first one is awaited. Those that miss the cache meet in the
  // same shared load, so a long list does not mean many requests.
  for (ESaveDataType type : dataTypes) reads.emplace_back(type, LoadDataByTypeAsync(type));
  for (auto& [type, read] : reads) {
    SaveRecord record = co_await read;
    // Types without a record are left out, so a caller must look for a missing key and not for an
    // empty record. A type listed twice still gives one entry.
    if (record) found[type] = std::move(record);
  }
  co_return found;
}

engine::Task<bool> SaveDataManager::HasDataAsync(ESaveDataType dataType) {
  auto pin = PinForCoroutine();
  if (!_dataInitialized) co_return false;
  // A cached record settles the question without a request; the server is asked only when the
  // cache has no entry of this type.
  if (_cachedData.count(dataType) != 0) co_return true;
  engine::Task<bool> cloud = HasCloudDataAsync(dataType);
  co_return co_await cloud;
}

// ---------------------------------------------------------------- reset and defaults

engine::Task<bool> SaveDataManager::ResetToDefaultAsync() {
  auto pin = PinForCoroutine();
  if (!_dataInitialized) co_return false;
  try {
    // The types are noted before the deletion, because the cache can no longer be relied on to
    // list them afterwards.
    std::vector<ESaveDataType> dropped;
    for (const auto& [type, record] : _cachedData) dropped.push_back(type);
    engine::Task<bool> deletion = DeleteAllDataAsync();
    co_await deletion;
    InitializeAllDefaultDataInMemory();
    // Every record the reset drops goes back to the server as its constructor defaults, so the
    // old one cannot come back at the next load.
    for (ESaveDataType type : dropped) {
      // Types that the defaults have just filled are skipped. A Currency entry keeps its starting
      // amounts, for instance, while Gacha, which has no default above, gets a newly constructed
      // record.
      if (_cachedData.count(type) == 0)
        if (SaveRecord fresh = NewRecordOf(type)) _cachedData[type] = std::move(fresh);
    }
    _isDataLoaded = true;
    engine::Task<bool> send = SaveCachedDataImmediateAsync();
    co_await send;
    // True tells that all the steps ran without an exception; a thrown error is logged and gives
    // false.
    co_return true;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("데이터 초기화 실패: ") + e.what());
  }
  co_return false;
}

void SaveDataManager::InitializeAllDefaultDataInMemory() {
  const engine::DateTime now = Now();
  // The horde play times below use the device's UTC clock, while the stamina reset date uses
  // Now(); the two are separate sources and may differ.
  const int64_t deviceUtc = engine::DateTime::UtcNow().ToBinary();

  _cachedData[ESaveDataType::Currency] = SaveRecord::Of(GenerateDefaultCurrencyData());
  _cachedData[ESaveDataType::Player] = SaveRecord::Of(GenerateDefaultPlayerData());

  auto progress = std::make_shared<ProgressSaveDataType>();
  // Stage 2001 appears three times in these defaults: unlocked, selected and as the tutorial's
  // stage. They belong together, since a selected stage has to be an unlocked one. The elite
  // selection is set although no elite stage is listed as unlocked here.
  progress->unlockedNormalStages = {2001};
  progress->lastSelectedNormalStageID = 2001;
  progress->lastSelectedEliteStageID = 3001;
  _cachedData[ESaveDataType::Progress] = SaveRecord::Of(progress);

  auto stamina = std::make_shared<StaminaPurchaseSaveDataType>();
  stamina->stackedGemPurchaseCount = 5;
  // Stored as a text with the day only, so the time of day plays no part in it; if the formatting
  // gives nothing, the text is empty.
  stamina->lastStackResetDate = now.ToString("yyyy-MM-dd").value_or("");
  _cachedData[ESaveDataType::StaminaPurchase] = SaveRecord::Of(stamina);

  auto horde = std::make_shared<HordeDungeonSaveDataType>();
  horde->themeProgresses.clear();
  // Every theme starts at its first stage, with the number formed as theme times 100 plus 1: theme
  // 41 gives 4101 and theme 45 gives 4501. The list was cleared before, so exactly these five
  // entries remain.
  for (auto [theme, stage] : {std::pair{41, 4101}, {42, 4201}, {43, 4301}, {44, 4401}, {45, 4501}}) {
    HordeThemeProgressSaveData entry;
    entry.themeNumber = theme;
    entry.highestStageID = stage;
    entry.firstPlayTime = deviceUtc;
    entry.lastPlayTime = deviceUtc;
    horde->themeProgresses.push_back(entry);
  }
  horde->dailyChallenges = HordeDailyChallengesSaveData{};
  horde->dailyChallenges.currentChallenges = 3;
  horde->dailyChallenges.maxChallenges = 3;
  horde->weeklyRewardReset = std::make_shared<HordeWeeklyRewardResetSaveData>();
  horde->themeRotationBaseDate = kThemeRotationBaseDate;
  horde->currentSelectedTheme = 41;
  _cachedData[ESaveDataType::HordeDungeon] = SaveRecord::Of(horde);

  _cachedData[ESaveDataType::Units] = SaveRecord::Of(std::make_shared<UnitsSaveDataType>());
  auto hero = std::make_shared<HeroSaveDataType>();
  hero->currentRankID = 1;
  _cachedData[ESaveDataType::Hero] = SaveRecord::Of(hero);

  auto equipment = std::make_shared<EquipmentSaveDataType>();
  // The upper bound is included, so six entries are made, for equipment types 0 to 5, all at level
  // 0.
  for (int32_t slot = 0; slot <= 5; ++slot) {
    EquipmentEnhancementSaveData enhancement;
    enhancement.equipmentType = slot;
    enhancement.enhancementLevel = 0;
    equipment->enhancementData.push_back(enhancement);
  }
  _cachedData[ESaveDataType::Equipment] = SaveRecord::Of(equipment);

  auto tutorial = std::make_shared<TutorialSaveDataType>();
  tutorial->currentStep = 0;
  tutorial->isCompleted = false;
  tutorial->currentStageForTutorial = 2001;
  // A run that skips the tutorial starts its new account past it.
  if (TutorialManager::IsSkipRequested()) TutorialManager::MarkRecordFinished(*tutorial);
  _cachedData[ESaveDataType::Tutorial] = SaveRecord::Of(tutorial);

  _cachedData[ESaveDataType::Rewards] = SaveRecord::Of(std::make_shared<RewardsSaveDataType>());

  auto ark = std::make_shared<ArkSaveDataType>();
  // Five slots, 0 to 4, start unlocked, and the single equipped unit sits in slot 2, which is one
  // of them. A change to either list has to keep that so.
  ark->unlockedUnitSlots = {0, 1, 2, 3, 4};
  ArkUnitSlotData marine;
  marine.slotIndex = 2;
  marine.unitType = 0;
  ark->equippedUnits = {marine};
  _cachedData[ESaveDataType::Ark] = SaveRecord::Of(ark);
}

std::shared_ptr<PlayerSaveDataType> SaveDataManager::GenerateDefaultPlayerData() {
  auto player = std::make_shared<PlayerSaveDataType>();
  player->level = 1;
  player->exp = 0;
  player->cumulativeLoginDays = 0;
  player->lastLoginDate = Now().ToBinary();
  player->lastSaveTime = Now().ToBinary();
  // A count of zero matters to the load as well: it is one of the two signs by which an all-zero
  // wallet is told apart from a damaged one.
  player->totalGamePlayCount = 0;
  return player;
}

// Takes the starting amounts from two balance tables, with a fixed fallback for every single
// value, so a wallet comes out even when no table can be read. Fields not set here keep the values
// of the constructor.
std::shared_ptr<CurrencySaveDataType> SaveDataManager::GenerateDefaultCurrencyData() {
  std::vector<std::shared_ptr<CurrencySettingsDataSO>> currencyRows;
  std::vector<std::shared_ptr<StaminaSettingDataSO>> staminaRows;
  // The rows of a table text; nothing for a text without "datas"; a text that does not read throws.
  auto readRows = []<class Row>(std::type_identity<Row>, const std::string& text) -> std::optional<std::vector<Row>> {
    engine::json::JsonError error;
    std::optional<std::vector<Row>> rows = engine::json::TryReadDatas<Row>(text, &error);
    // An empty optional with no error message means a text without rows and is passed on; one with
    // a message means unreadable text and is thrown. The type_identity argument only tells the
    // lambda which row type to read.
    if (!rows && !error.message.empty()) throw std::runtime_error(error.ToString());
    return rows;
  };
  try {
    if (auto* balance = Lookup<BalanceDataManager>()) {
      if (auto text = balance->LoadBalanceData("CurrencySettingsData"); text && !text->empty()) {
        if (auto rows = readRows(std::type_identity<CurrencySettingsDataSO>{}, *text))
          currencyRows = CurrencySettingsDataSOParser::FromJsonList(*rows);
      }
      if (auto text = balance->LoadBalanceData("StaminaSettingData"); text && !text->empty()) {
        if (auto rows = readRows(std::type_identity<StaminaSettingDataJsonData>{}, *text))
          staminaRows = StaminaSettingDataSOParser::FromJsonList(*rows);
      }
    }
  } catch (const std::exception& e) {
    // One handler covers both tables. If the first text does not read, the second is not tried and
    // all six amounts fall back: gold 1000, gem 10, turret kits 75, marine kits 10, stamina 20 of
    // 30. If only the second fails, the currency rows already read are still used.
    RLog::LogError(std::string("[SaveDataManager] 재화 설정 데이터 로드 실패: ") + e.what());
  }
  auto currency = std::make_shared<CurrencySaveDataType>();
  currency->gold = GetCurrencySettingValue(currencyRows, "GOLD_START", 1000);
  currency->gem = GetCurrencySettingValue(currencyRows, "GEM_START", 10);
  currency->turretKit = GetCurrencySettingValue(currencyRows, "TURRETKIT_START", 75);
  currency->marineKit = GetCurrencySettingValue(currencyRows, "MARINEKIT_START", 10);
  currency->stamina = GetStaminaSettingValue(staminaRows, EStaminaSettingID::START_STAMINA, 20);
  currency->maxStamina = GetStaminaSettingValue(staminaRows, EStaminaSettingID::MAX_STAMINA, 30);
  currency->lastStaminaUpdate = Now().ToBinary();
  return currency;
}

int32_t SaveDataManager::GetCurrencySettingValue(const std::vector<std::shared_ptr<CurrencySettingsDataSO>>& rows,
                                                 std::string_view settingId, int32_t fallback) {
  // The first row with the id wins and null rows are skipped. A value of 0 in the table is
  // returned as it is; the fallback is only for an id that is not there, so GOLD_START with 0
  // gives 0 and not 1000.
  for (const auto& row : rows)
    if (row && row->settingID == settingId) return row->defaultValue;
  return fallback;
}

int32_t SaveDataManager::GetStaminaSettingValue(const std::vector<std::shared_ptr<StaminaSettingDataSO>>& rows,
                                                EStaminaSettingID settingId, int32_t fallback) {
  // The same search for the stamina table, with an enum as the id and the field value in place of
  // defaultValue.
  for (const auto& row : rows)
    if (row && row->settingID == settingId) return row->value;
  return fallback;
}

}  // namespace game
