// The pass manager's start-up, table loading, saving, default passes and cleanup.
#include <exception>
#include <stdexcept>

#include "engine/assets/Asset.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Format.h"
#include "engine/util/Json.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/meta/BattlePassDataParser.h"
#include "game/data/meta/MinionPassTableParsers.h"
#include "game/meta/passes/BattlePassManager.h"
#include "game/meta/passes/ArkPassLink.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"

namespace game {

namespace {

constexpr const char* kPassLog = "[BattlePassManager] ";

struct BattlePassScheduleListWrapper {
  std::vector<BattlePassScheduleData> datas;
  VORDAN_JSON_FIELDS(BattlePassScheduleListWrapper, datas)
};

}  // namespace

// ---- life ----

engine::Task<> BattlePassManager::InitializeAsync() {
  // The steps build on each other: the save data is read before the expiry check, and expired
  // seasons are dropped before the default passes are made, so a pass whose season ended while the
  // game was closed can get a fresh one in the same start. Messages are let in only once the
  // records are in place. A call after a successful start returns at once.
  auto pin = PinForCoroutine();
  if (IsInitialized()) co_return;
  std::exception_ptr failure;
  try {
    _balanceDataManager = FindManagerQuietly<BalanceDataManager>();
    co_await LoadBattlePassDataAsync();
    co_await LoadBattlePassSaveDataAsync();
    co_await CheckExpiredBattlePassesAsync();
    co_await EnsureDefaultBattlePassAsync();
    SubscribeMessages();
    co_await BaseService::InitializeAsync();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError(std::string(kPassLog) + "초기화 실패: " + RLog::MessageOf(failure));
    // The framework retries an essential manager whose start-up failed.
    std::rethrow_exception(failure);
  }
}

void BattlePassManager::Cleanup() {
  if (!IsInitialized()) return;
  try {
    // Messages are cut off first so that none changes the records during the teardown, and the
    // save is started before the map is cleared, since afterwards there would be nothing left to
    // write.
    UnsubscribeMessages();
    StartSave();
    _activeBattlePasses.clear();
    _battlePassDataCache.clear();
    _levelBattlePassDataCache.clear();
    _hordeBattlePassDataCache.clear();
    _skinBattlePassDataCache.clear();
    _arkPassDataCache.clear();
    _minionBattlePassDataCache.clear();
    // The flag must fall together with the Ark cache; left true, EnsureArkPassDataLoaded would
    // return early and GetArkRows would find no rows.
    _arkPassDataLoaded = false;
    _minionPassVersionSchedule.clear();
    OnXPChanged.Clear();
    OnLevelUp.Clear();
    OnRewardClaimed.Clear();
    OnBattlePassExpired.Clear();
    BaseService::Cleanup();
  } catch (...) {
    RLog::LogError(std::string(kPassLog) + "정리 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void BattlePassManager::SubscribeMessages() {
  // The flag keeps a retried start-up from subscribing twice. Without a broker it stays false, so
  // a later call can still subscribe.
  if (_subscribed) return;
  auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  if (broker == nullptr) return;
  broker->Subscribe<PlayerLevelChangedData>(this, &BattlePassManager::OnPlayerLevelChanged);
  broker->Subscribe<ContentUnlockEventData>(this, &BattlePassManager::OnContentUnlocked);
  _subscribed = true;
}

void BattlePassManager::UnsubscribeMessages() {
  if (!_subscribed) return;
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
    broker->Unsubscribe<PlayerLevelChangedData>(this);
    broker->Unsubscribe<ContentUnlockEventData>(this);
  }
  _subscribed = false;
}

// ---- table sources ----

std::optional<std::string> BattlePassManager::ReadShippedText(const std::string& path) {
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return std::nullopt;
  std::shared_ptr<const engine::TextAsset> asset = resources->LoadResource<engine::TextAsset>(path);
  if (!asset) return std::nullopt;
  // The text is copied out, so it outlives the asset, and comes without the byte order mark, which
  // a JSON parser may reject at the first character. An empty asset gives an empty string here,
  // not nullopt.
  return std::string(asset->textWithoutBom());
}

bool BattlePassManager::CanReadTables() const { return FindManagerQuietly<ResourceManager>() != nullptr; }

std::optional<std::string> BattlePassManager::ReadBalanceTable(const std::string& tableName) {
  if (_balanceDataManager == nullptr) return std::nullopt;
  std::optional<std::string> text = _balanceDataManager->LoadBalanceData(tableName);
  // Empty text counts as no table, so the minion loading falls back to the shipped file.
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// The row getters look up with find, so a table that was not loaded gives nullptr rather than an
// empty entry. The pointer leads into the cache and holds only until that entry is replaced or
// Cleanup clears the map.
const BattlePassManager::Rows<DailyBattlePassSO>* BattlePassManager::GetDailyRows() const {
  const auto it = _battlePassDataCache.find(passes::DAILY);
  return it == _battlePassDataCache.end() ? nullptr : &it->second;
}
const BattlePassManager::Rows<LevelBattlePassSO>* BattlePassManager::GetLevelRows() const {
  const auto it = _levelBattlePassDataCache.find(passes::LEVEL);
  return it == _levelBattlePassDataCache.end() ? nullptr : &it->second;
}
const BattlePassManager::Rows<HordeBattlePassSO>* BattlePassManager::GetHordeRows() const {
  const auto it = _hordeBattlePassDataCache.find(passes::HORDE);
  return it == _hordeBattlePassDataCache.end() ? nullptr : &it->second;
}
const BattlePassManager::Rows<SkinBattlePassSO>* BattlePassManager::GetSkinRows() const {
  const auto it = _skinBattlePassDataCache.find(passes::SKIN);
  return it == _skinBattlePassDataCache.end() ? nullptr : &it->second;
}
// Unlike the other getters this one may load its table on first use, which is why it is not const.
const BattlePassManager::Rows<ArkPassDataSO>* BattlePassManager::GetArkRows() {
  EnsureArkPassDataLoaded();
  const auto it = _arkPassDataCache.find(passes::ARK);
  return it == _arkPassDataCache.end() ? nullptr : &it->second;
}

// Versions below 1 are read as 1. A record with version 3 uses the version 3 table if it is
// cached, otherwise the version 1 key; that base key is returned without a check, so the lookup
// after it must still expect no rows.
std::string BattlePassManager::GetMinionPassCacheKey(std::string_view passTypeId) const {
  const std::string base = engine::Format(MINION_CACHE_KEY_FORMAT, 1);
  const Record record = FindRecord(passTypeId);
  if (!record) return base;
  const std::string key = engine::Format(MINION_CACHE_KEY_FORMAT, std::max(1, record->passVersionId));
  return _minionBattlePassDataCache.contains(key) ? key : base;
}

const BattlePassManager::Rows<MinionPassDataSO>* BattlePassManager::GetMinionPassData(std::string_view passTypeId) const {
  const auto it = _minionBattlePassDataCache.find(GetMinionPassCacheKey(passTypeId));
  return it == _minionBattlePassDataCache.end() ? nullptr : &it->second;
}

// Picks the row with the latest start that is not after the given time. With starts 100, 200 and
// 300 for versions 1, 2 and 3, the time 250 selects version 2. Rows may come in any order; of two
// with the same start the first wins, and a start of 0 or less is never chosen because bestStart
// begins at 0. Version 1 stands when no row fits.
int32_t BattlePassManager::CheckMinionPassVersion(engine::DateTime time) const {
  if (_minionPassVersionSchedule.empty()) return 1;
  const int64_t seconds = engine::DateTime::SpecifyKind(time, engine::DateTimeKind::Utc).ToUnixTimeSeconds();
  int32_t version = 1;
  int64_t bestStart = 0;
  for (const MinionPassVersionScheduleData& row : _minionPassVersionSchedule) {
    if (row.startTimestamp <= seconds && row.startTimestamp > bestStart) {
      version = row.passVersion;
      bestStart = row.startTimestamp;
    }
  }
  return version;
}

// The Ark table loads on demand. Each failed attempt leaves the flag false, so the load is tried
// again at the next request; only stored rows set it.
void BattlePassManager::EnsureArkPassDataLoaded() {
  if (_arkPassDataLoaded) return;
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) return;
  ArkPassDataSO::RegisterAssetLoader();
  auto assets = resources->LoadAllResourcesInFolder<ArkPassDataSO>(ArkPassDataSO::FOLDER);
  if (assets.empty()) return;
  Rows<ArkPassDataSO> rows;
  for (const auto& asset : assets) {
    // The cast shares ownership with the loaded asset instead of copying it, so a write through a
    // row would change that asset.
    if (asset) rows.push_back(std::const_pointer_cast<ArkPassDataSO>(asset));
  }
  if (rows.empty()) {
    RLog::LogError(std::string(kPassLog) + "모든 ArkPass 데이터가 null이거나 손상됨");
    return;
  }
  _arkPassDataCache[passes::ARK] = SortedRows(std::move(rows));
  _arkPassDataLoaded = true;
}

// ---- table loading ----

namespace {

// One pass table: parsed, absent rows dropped, sorted by level; a table that does not parse is
// logged and skipped so the other tables still load.
template <class Row, class Parse>
void LoadPassKindTable(std::optional<std::string> text, const char* label, const char* path, bool logMissing, Parse parse,
                   std::map<std::string, BattlePassManager::Rows<Row>>& cache, const std::string& key) {
  // The cache entry is written only at the very end, so each early exit leaves earlier content of
  // that key untouched. A missing text is logged just for the tables that ask for it.
  if (!text) {
    if (logMissing) RLog::LogError(engine::Format("[BattlePassManager] {0} 배틀패스 JSON 로드 실패 - {1}", label, path));
    return;
  }
  BattlePassManager::Rows<Row> rows;
  try {
    rows = parse(*text);
  } catch (...) {
    RLog::LogError(engine::Format("[BattlePassManager] {0} 배틀패스 데이터 로드 실패: {1}", label,
                                  RLog::MessageOf(std::current_exception())));
    return;
  }
  if (rows.empty()) {
    RLog::LogError(engine::Format("[BattlePassManager] {0} 배틀패스 데이터 파싱 실패 - 데이터가 비어있음", label));
    return;
  }
  rows = BattlePassManager::SortedRows(std::move(rows));
  // The first emptiness test catches a parser that returned no rows, this one a table whose rows
  // were all null and dropped by SortedRows.
  if (rows.empty()) {
    RLog::LogError(engine::Format("[BattlePassManager] 모든 {0} 배틀패스 데이터가 null", label));
    return;
  }
  cache[key] = std::move(rows);
}

}  // namespace

engine::Task<> BattlePassManager::LoadBattlePassDataAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    LoadPassTables();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError(std::string(kPassLog) + "배틀패스 데이터 로드 실패: " + RLog::MessageOf(failure));
    std::rethrow_exception(failure);
  }
  // With the flag down, the next GetArkRows reads the Ark rows again after a table load.
  _arkPassDataLoaded = false;
  co_await engine::NextFrame();
  if (std::optional<std::string> text = ReadShippedText("JsonFiles/BattlePassSchedule")) {
    engine::json::JsonError error;
    std::optional<BattlePassScheduleListWrapper> schedule = engine::json::FromJsonText<BattlePassScheduleListWrapper>(*text, &error);
    // A schedule that does not parse is logged but does not stop the start-up, unlike an exception
    // that leaves LoadPassTables.
    if (!schedule) {
      RLog::LogError(std::string(kPassLog) + "배틀패스 스케줄 JSON 파싱 실패: " + error.message);
    } else {
      for (const BattlePassScheduleData& row : schedule->datas) {
        // Rows are stored under their pass id: one without an id is skipped, and of two with the
        // same id the later one stays.
        if (!row.passID.empty()) _battlePassSchedules[row.passID] = row;
      }
    }
  }
  co_await engine::NextFrame();
}

void BattlePassManager::LoadPassTables() {
  if (!CanReadTables()) {
    RLog::LogError(std::string(kPassLog) + "ResourceManager를 찾을 수 없습니다");
  } else {
    LoadPassKindTable<DailyBattlePassSO>(ReadShippedText(DailyBattlePassSO::TEXT_PATH), "일일", DailyBattlePassSO::TEXT_PATH,
                                     true, BattlePassDataParser::ParseDailyBattlePassJson, _battlePassDataCache,
                                     passes::DAILY);
    LoadPassKindTable<LevelBattlePassSO>(ReadShippedText(LevelBattlePassSO::TEXT_PATH), "레벨", LevelBattlePassSO::TEXT_PATH,
                                     false, BattlePassDataParser::ParseLevelBattlePassJson, _levelBattlePassDataCache,
                                     passes::LEVEL);
    LoadPassKindTable<HordeBattlePassSO>(ReadShippedText(HordeBattlePassSO::TEXT_PATH), "물량 던전",
                                     HordeBattlePassSO::TEXT_PATH, false, BattlePassDataParser::ParseHordeBattlePassJson,
                                     _hordeBattlePassDataCache, passes::HORDE);
    LoadPassKindTable<SkinBattlePassSO>(ReadShippedText(SkinBattlePassSO::TEXT_PATH), "스킨", SkinBattlePassSO::TEXT_PATH,
                                    false, BattlePassDataParser::ParseSkinBattlePassJson, _skinBattlePassDataCache,
                                    passes::SKIN);
    // The minion tables: the server copy first, the shipped file only without one.
    const auto balanceFirst = [&](const char* table) -> std::optional<std::string> {
      if (std::optional<std::string> text = ReadBalanceTable(table)) return text;
      return ReadShippedText(std::string("JsonFiles/") + table);
    };
    // The plain minion table goes in as version 1, the key that GetMinionPassCacheKey falls back
    // to. If the versioned data below has rows for version 1, they take its place.
    LoadPassKindTable<MinionPassDataSO>(balanceFirst("MinionPassData"), "미니언", "JsonFiles/MinionPassData", false,
                                    BattlePassDataParser::ParseMinionBattlePassJson, _minionBattlePassDataCache,
                                    engine::Format(MINION_CACHE_KEY_FORMAT, 1));
    // Without a schedule CheckMinionPassVersion answers 1, so new Minion seasons start on version
    // 1.
    if (std::optional<std::string> text = balanceFirst("MinionPassVersionSchedule"))
      _minionPassVersionSchedule = MinionPassVersionScheduleSOParser::ParseList(*text);
    if (std::optional<std::string> text = balanceFirst("MinionPassVersionData")) {
      // A failure in here is logged and goes no further; versions stored before it stay in the
      // cache.
      try {
        std::map<int32_t, std::vector<std::shared_ptr<MinionPassVersionDataSO>>> groups;
        // One text may hold the rows of several versions, so they are grouped first and each group
        // becomes its own cache entry.
        for (auto& row : MinionPassVersionDataSOParser::ParseAll(*text)) {
          if (row) groups[row->version].push_back(std::move(row));
        }
        for (auto& [version, rows] : groups) {
          // Rows of equal level keep their order from the table, because the sort is stable.
          std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->level < b->level; });
          Rows<MinionPassDataSO> converted;
          for (const auto& row : rows) {
            if (auto data = MinionPassVersionDataSOParser::ConvertToMinionPassDataSO(row.get())) converted.push_back(std::move(data));
          }
          _minionBattlePassDataCache[engine::Format(MINION_CACHE_KEY_FORMAT, version)] = std::move(converted);
        }
      } catch (...) {
        RLog::LogError(std::string(kPassLog) + "미니언 배틀패스 버전 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
      }
    }
  }
}

// ---- records ----

engine::Task<> BattlePassManager::LoadBattlePassSaveDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  // Without a save manager the map stays as it is and the start-up goes on; only a load that
  // throws is a failure.
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    std::shared_ptr<BattlePassSaveDataType> saved = co_await store->LoadDataAsync<BattlePassSaveDataType>(ESaveDataType::BattlePass);
    if (saved) {
      for (const BattlePassProgressSaveData& entry : saved->activeBattlePasses) {
        if (entry.battlePassTypeID.empty()) continue;
        // Each record becomes its own shared copy, since the loaded save object is let go at the
        // end of this block while the records stay in use.
        PutRecord(std::make_shared<BattlePassProgressSaveData>(entry));
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    // Without the stored records the default passes would replace them: the start-up fails.
    RLog::LogError(std::string(kPassLog) + "세이브 데이터 로드 실패: " + RLog::MessageOf(failure));
    std::rethrow_exception(failure);
  }
}

engine::Task<> BattlePassManager::SaveBattlePassDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = FindManagerQuietly<SaveDataManager>();
  if (store == nullptr) co_return;
  auto record = std::make_shared<BattlePassSaveDataType>();
  // The records are copied before the await, so progress made during the write cannot alter what
  // is being stored.
  for (const auto& [key, entry] : _activeBattlePasses) {
    if (entry && !entry->battlePassTypeID.empty()) record->activeBattlePasses.push_back(*entry);
  }
  std::exception_ptr failure;
  try {
    co_await store->SaveDataImmediateAsync(ESaveDataType::BattlePass, std::move(record));
  } catch (...) {
    failure = std::current_exception();
  }
  // A failed save is logged and swallowed; callers carry on with the records in memory, and the
  // next save writes the full set again.
  if (failure) RLog::LogError(std::string(kPassLog) + "세이브 데이터 저장 실패: " + RLog::MessageOf(failure));
}

// ---- default passes ----

engine::Task<> BattlePassManager::MigrateBattlePassToNewSystem(std::string passTypeId, BattlePassProgressSaveData& record,
                                                               engine::DateTime now) {
  // Only the unlock, start and end times are renewed; XP, level and claims stay. The record comes
  // by reference, so the caller must keep it alive across the await, as createOrMigrate does with
  // its shared pointer. When no season end is known, unlockTime remains 0 and the next start tries
  // again.
  auto pin = PinForCoroutine();
  const std::optional<engine::DateTime> end = SeasonEndFrom(passTypeId, now);
  if (!end) co_return;
  const int64_t start = engine::DateTime::SpecifyKind(now, engine::DateTimeKind::Utc).ToBinary();
  record.unlockTime = start;
  record.startTime = start;
  record.endTime = end->ToBinary();
  co_await engine::NextFrame();
}

engine::Task<> BattlePassManager::EnsureDefaultBattlePassAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    // A schedule that still uses the old Ark id is copied to the current one, but a row already
    // there wins.
    if (!_battlePassSchedules.contains(passes::ARK) && _battlePassSchedules.contains(passes::OLD_ARK))
      _battlePassSchedules[passes::ARK] = _battlePassSchedules[passes::OLD_ARK];
    // The old Ark record is kept under the Ark pass's current name; it keeps its old name in itself.
    if (Record old = FindRecord(passes::OLD_ARK); old && !FindRecord(passes::ARK)) {
      RemoveRecord(passes::OLD_ARK);
      PutRecord(passes::ARK, old);
      co_await SaveBattlePassDataAsync();
    }
    const engine::DateTime now = CurrentServerTime();
    ContentUnlockManager* unlocks = FindManagerQuietly<ContentUnlockManager>();
    bool save = false;
    // This lambda is a coroutine that captures by reference, so each task it returns must be
    // awaited here, while the lambda and the locals still live. An unlockTime of 0 marks a record
    // that still needs its season times.
    const auto createOrMigrate = [&](const char* id) -> engine::Task<> {
      if (Record existing = FindRecord(id)) {
        if (existing->unlockTime == 0) {
          co_await MigrateBattlePassToNewSystem(id, *existing, now);
          save = true;
        }
        co_return;
      }
      co_await CreateBattlePassOnUnlock(id, now);
      // CreateBattlePassOnUnlock makes nothing when the pass has no season end, hence the lookup
      // before a save is asked for.
      save = save || FindRecord(id) != nullptr;
    };
    if (unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_BattlePass)) {
      co_await createOrMigrate(passes::DAILY);
      if (Record level = FindRecord(passes::LEVEL)) {
        const PlayerDataManager* player = FindManagerQuietly<PlayerDataManager>();
        const int32_t accountLevel = player != nullptr ? player->CurrentLevel() : 1;
        const int32_t targetXp = CalculateCumulativeXPForPlayerLevel(passes::LEVEL, accountLevel);
        // XP is raised to what the account level is worth but never lowered: with a target of 500,
        // a stored 300 becomes 500 and the level is recomputed, while 700 stays.
        if (level->currentXP < targetXp) {
          level->currentXP = targetXp;
          level->currentLevel = CalculateLevel(passes::LEVEL, targetXp);
          save = true;
        }
      } else {
        co_await CreateBattlePassOnUnlock(passes::LEVEL, now);
        save = save || FindRecord(passes::LEVEL) != nullptr;
      }
    }
    if (unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Dungeon_Horde)) co_await createOrMigrate(passes::HORDE);
    if (unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_RankingBoard))
      co_await createOrMigrate(passes::SKIN);
    const ArkPassLink* ark = ArkPassLink::Current();
    // The Ark pass follows the battle pass feature and also needs a running Ark schedule. Without
    // the unlock manager none of the default passes is made.
    if (unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_BattlePass) && ark != nullptr &&
        ark->IsArkScheduleActive() && !FindRecord(passes::ARK)) {
      co_await CreateBattlePassOnUnlock(passes::ARK, now);
      save = save || FindRecord(passes::ARK) != nullptr;
    }
    if (unlocks != nullptr && unlocks->IsContentUnlocked(EContentType::Feature_Minion)) co_await createOrMigrate(passes::MINION);
    if (save) co_await SaveBattlePassDataAsync();
  } catch (...) {
    failure = std::current_exception();
  }
  // Not rethrown, so the start-up goes on even when default passes could not be made.
  if (failure) RLog::LogError(std::string(kPassLog) + "기본 배틀패스 생성 실패: " + RLog::MessageOf(failure));
}

}  // namespace game
