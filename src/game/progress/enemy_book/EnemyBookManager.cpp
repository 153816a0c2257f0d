/*
 * Joins two sets of data by enemy id: the read-only catalogue assets and the mutable per-kind
 * entries that hold kills, level and claim state. LoadCatalogueAsync fills the catalogue and
 * BuildIndexes derives the race and type lists from it, so both have to run before spawns, kills
 * or loaded records can be matched to an asset. Spawns create entries, kills raise them, and both
 * announce changes through Publish. The display queries combine asset and entry on each call and
 * store nothing. Claims change the entry first and then save a snapshot of all entries.
 */
#include "game/progress/enemy_book/EnemyBookManager.h"

#include <algorithm>
#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/ProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/DataAssetLoaders.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

REGISTER_MANAGER(EnemyBookManager);

namespace {

std::string EnemyBookNameOf(EEnemyRaceType race) { return engine::EnumToString(race); }
std::string EnemyBookNameOf(EEnemyType type) { return engine::EnumToString(type); }

// Turns a stored 64-bit time back into a date. Both 0 and a value that TryFromBinary rejects
// become MinValue, the same value a fresh entry has, so one unreadable time does not stop the rest
// of a record from loading.
engine::DateTime DecodeStoredTime(int64_t stored) {
  if (stored == 0) return engine::DateTime::MinValue();
  std::optional<engine::DateTime> time = engine::DateTime::TryFromBinary(stored);
  return time ? *time : engine::DateTime::MinValue();
}

}  // namespace

// ---------------------------------------------------------------- keys and names

std::string EnemyBookRedDotKeys::Race(EEnemyRaceType race) { return std::string(ROOT) + "." + EnemyBookNameOf(race); }

std::string EnemyBookRedDotKeys::Type(EEnemyRaceType race, EEnemyType type) {
  return std::string(ROOT) + "." + EnemyBookNameOf(race) + "." + EnemyBookNameOf(type);
}

// Each deeper key extends its parent's key with a dot and a name, so Race, Type and Card have to
// build their common part alike. For a Fire Boss with id 205 the result is
// "Lobby.Headquarter.EnemyBook.Fire.Boss.Enemy_205".
std::string EnemyBookRedDotKeys::Card(EEnemyRaceType race, EEnemyType type, int32_t enemyID) {
  return std::string(ROOT) + "." + EnemyBookNameOf(race) + "." + EnemyBookNameOf(type) + ".Enemy_" + std::to_string(enemyID);
}

const char* EnemyRaceLocalizer::KeyOf(EEnemyRaceType race) {
  switch (race) {
    case EEnemyRaceType::Void: return "enemy_type_void";
    case EEnemyRaceType::Nature: return "enemy_type_nature";
    case EEnemyRaceType::Machine: return "enemy_type_machine";
    case EEnemyRaceType::AlienE: return "enemy_type_alien";
    case EEnemyRaceType::Ice: return "enemy_type_ice";
    case EEnemyRaceType::Fire: return "enemy_type_fire";
    case EEnemyRaceType::Sea: return "enemy_type_sea";
    case EEnemyRaceType::Rock: return "enemy_type_rock";
    case EEnemyRaceType::Virus: return "enemy_type_virus";
    case EEnemyRaceType::Demon: return "enemy_type_demon";
    default: return "";
  }
}

std::string EnemyRaceLocalizer::GetText(EEnemyRaceType race) {
  const std::string key = KeyOf(race);
  // A race without a key skips the text lookup altogether; a race whose text comes back empty
  // falls back to the same member name two lines below.
  if (key.empty()) return EnemyBookNameOf(race);
  std::string text = LocalizationManager::GetLocalizedText(key);
  return text.empty() ? EnemyBookNameOf(race) : text;
}

// ---------------------------------------------------------------- life

EnemyBookManager::EnemyBookManager() = default;

engine::Task<> EnemyBookManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  engine::Task<> base = BaseService::InitializeAsync();
  co_await base;
  engine::Task<> load = LoadCatalogueAsync();
  co_await load;
}

// Errors end here: each failure is logged and the task still completes, so initialisation goes on
// with whatever catalogue is in memory, which is none on a first run.
engine::Task<> EnemyBookManager::LoadCatalogueAsync() {
  auto pin = PinForCoroutine();
  std::exception_ptr failure;
  try {
    ResourceManager* resources = GetManager<ResourceManager>();
    if (resources == nullptr) {
      RLog::LogError("[EnemyBookManager] ResourceManager가 초기화되지 않았습니다.");
      co_return;
    }
    // Runs before the read below so that the loaders are registered by the time LoadAllAsync asks
    // for the assets.
    RegisterTableAssetLoaders();
    engine::Task<std::vector<DataPtr>> read = resources->LoadAllAsync<EnemyBookDataSO>(EnemyBookDataSO::FOLDER);
    std::vector<DataPtr> loaded = co_await read;
    // Later code reads data->enemyID without a check, in the loop below and in the sort of
    // BuildIndexes, so null results have to go first.
    std::erase(loaded, nullptr);
    if (loaded.empty()) {
      RLog::LogError("[EnemyBookManager] EnemyBookData SO 파일을 찾을 수 없습니다.");
      co_return;
    }
    // Cleared only once a non-empty set has arrived; an empty or failed read returns earlier and
    // leaves the previous catalogue as it was.
    _allEnemyBookData.clear();
    _enemyBookDataCache.clear();
    for (const DataPtr& data : loaded) {
      _allEnemyBookData.push_back(data);
      _enemyBookDataCache[data->enemyID] = data;  // a later asset of one id answers lookups
    }
    BuildIndexes();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[EnemyBookManager] 적 도감 데이터 로드 실패: " + RLog::MessageOf(failure));
}

// Rebuilds every derived list from _allEnemyBookData, so it has to run again whenever that list
// changes. The sort comes first because the lists are filled in its order: cards, race tabs and
// the search for the next reward all inherit ascending ids. Being stable, it keeps assets that
// share an id in load order.
void EnemyBookManager::BuildIndexes() {
  _byRace.clear();
  _byRaceType.clear();
  _availableRaces.clear();
  _exposedTotalCount = 0;
  std::stable_sort(_allEnemyBookData.begin(), _allEnemyBookData.end(),
                   [](const DataPtr& a, const DataPtr& b) { return a->enemyID < b->enemyID; });
  for (const DataPtr& data : _allEnemyBookData) {
    if (!IsExposed(data)) continue;
    // try_emplace reports whether the race is new, so each race enters _availableRaces once, at
    // its lowest exposed id. Ids 101 Fire, 102 Ice and 103 Fire give the order Fire, Ice.
    auto [race, isNew] = _byRace.try_emplace(data->typeName);
    if (isNew) _availableRaces.push_back(data->typeName);
    race->second.push_back(data);
    // A list comes into being only together with its first asset, so no stored list is empty and
    // GetAvailableTypes can test for the key alone.
    _byRaceType[{data->typeName, data->enemyType}].push_back(data);
    ++_exposedTotalCount;
  }
}

// Empties entries, catalogue and indexes together, so that none refers to data the others have
// lost. Pointers handed out by GetEnemyBookEntry end here, while an asset still held through a
// DataPtr lives on with its holder.
void EnemyBookManager::Cleanup() {
  _enemyBookEntries.clear();
  _enemyBookDataCache.clear();
  _allEnemyBookData.clear();
  _byRace.clear();
  _byRaceType.clear();
  _availableRaces.clear();
  _exposedTotalCount = 0;
  BaseService::Cleanup();
}

// Accepts null and answers false, which lets GetCard pass a failed lookup straight in.
bool EnemyBookManager::IsExposed(const DataPtr& data) {
  return data && data->enemyType != EEnemyType::None && data->enemyType != EEnemyType::PunchingBag &&
         data->typeName != EEnemyRaceType::None;
}

// Whole levels only, capped at MAX_LEVEL: with 10 kills a level, 37 kills give 3, and 80 give 8,
// cut to 5. The check for values below 1 also keeps the division from a zero divisor; such a kind
// stays at level 0.
int32_t EnemyBookManager::CalculateLevel(int32_t killCount, int32_t killsPerLevel) {
  if (killsPerLevel < 1) return 0;
  return std::clamp(killCount / killsPerLevel, 0, MAX_LEVEL);
}

float EnemyBookManager::BoostAt(const EnemyBookDataSO& data, int32_t level) {
  switch (level) {
    case 1: return data.damageBoostLevel1;
    case 2: return data.damageBoostLevel2;
    case 3: return data.damageBoostLevel3;
    case 4: return data.damageBoostLevel4;
    case 5: return data.damageBoostLevel5;
    default: return 0.0f;
  }
}

// Uses the server clock's unscaled time, or the device's UTC time while no ServerTimeManager is
// available.
engine::DateTime EnemyBookManager::Now() {
  if (ServerTimeManager* time = GetManager<ServerTimeManager>()) return time->NowUnscaled();
  return engine::DateTime::UtcNow();
}

void EnemyBookManager::Publish(int32_t enemyID, int32_t level, int32_t kills, float bonus) {
  EnemyBookEventData message;
  message.EnemyID = enemyID;
  message.NewLevel = level;
  message.KillCount = kills;
  message.DamageBonus = bonus;
  message.UpdateTimestamp();
  MessageBroker().PublishSafe(message);
}

// ---------------------------------------------------------------- the battle's calls

void EnemyBookManager::RegisterEnemyOnSpawn(int32_t enemyID, EEnemyType enemyType) {
  // Ids outside the catalogue never get an entry from a spawn, so the book does not grow with
  // kinds it cannot show.
  if (!_enemyBookDataCache.contains(enemyID)) return;
  auto it = _enemyBookEntries.find(enemyID);
  if (it != _enemyBookEntries.end() && it->second.IsUnlocked) return;  // the common case
  // An entry can exist and still be locked, for instance when loaded that way; it is then unlocked
  // with its kills and level kept. The enemyType argument matters only for a new entry.
  if (it == _enemyBookEntries.end()) {
    EnemyBookEntry entry;
    entry.EnemyID = enemyID;
    entry.EnemyType = enemyType;
    it = _enemyBookEntries.emplace(enemyID, entry).first;
  }
  EnemyBookEntry& entry = it->second;
  entry.IsUnlocked = true;
  entry.FirstKillTime = Now();
  // Published after the entry is unlocked and stamped, so a handler that queries the book during
  // the call already sees the discovery.
  Publish(enemyID, entry.CurrentLevel, entry.KillCount, GetDamageBonus(enemyID));
}

void EnemyBookManager::RecordEnemyKill(int32_t enemyID) {
  const auto data = _enemyBookDataCache.find(enemyID);
  if (data == _enemyBookDataCache.end()) return;
  const auto it = _enemyBookEntries.find(enemyID);
  // Kills count only after discovery: without an earlier RegisterEnemyOnSpawn for this id, or a
  // loaded unlocked entry, the kill is dropped.
  if (it == _enemyBookEntries.end() || !it->second.IsUnlocked) return;
  EnemyBookEntry& entry = it->second;
  ++entry.KillCount;
  entry.LastKillTime = Now();
  const int32_t level = CalculateLevel(entry.KillCount, data->second->killsPerLevel);
  // Most kills end here without a message. The comparison also keeps a stored level that is higher
  // than the kill count now yields, for example after killsPerLevel was raised. Kills go on
  // counting at the top level.
  if (level <= entry.CurrentLevel) return;
  // Has to be set before Publish, because GetDamageBonus reads the level from the entry and the
  // message should carry the bonus of the new level.
  entry.CurrentLevel = level;
  Publish(enemyID, level, entry.KillCount, GetDamageBonus(enemyID));
}

float EnemyBookManager::GetDamageBonus(int32_t enemyID) const {
  const auto data = _enemyBookDataCache.find(enemyID);
  if (data == _enemyBookDataCache.end()) return 0.0f;
  const auto entry = _enemyBookEntries.find(enemyID);
  if (entry == _enemyBookEntries.end()) return 0.0f;
  return BoostAt(*data->second, entry->second.CurrentLevel);
}

// ---------------------------------------------------------------- lookups

const EnemyBookEntry* EnemyBookManager::GetEnemyBookEntry(int32_t enemyID) const {
  const auto it = _enemyBookEntries.find(enemyID);
  return it == _enemyBookEntries.end() ? nullptr : &it->second;
}

// Returns copies in the hash map's order, which is not sorted; a caller that needs a fixed order
// has to sort them.
std::vector<EnemyBookEntry> EnemyBookManager::GetAllEntries() const {
  std::vector<EnemyBookEntry> entries;
  entries.reserve(_enemyBookEntries.size());
  for (const auto& [id, entry] : _enemyBookEntries) entries.push_back(entry);
  return entries;
}

EEnemyType EnemyBookManager::GetEnemyType(int32_t enemyId) const {
  const DataPtr data = GetEnemyBookData(enemyId);
  return data ? data->enemyType : EEnemyType::Normal;
}

int32_t EnemyBookManager::GetEnemyLevel(int32_t enemyID) const {
  const EnemyBookEntry* entry = GetEnemyBookEntry(enemyID);
  return entry != nullptr ? entry->CurrentLevel : 0;
}

EnemyBookManager::DataPtr EnemyBookManager::GetEnemyBookData(int32_t enemyID) const {
  const auto it = _enemyBookDataCache.find(enemyID);
  return it == _enemyBookDataCache.end() ? nullptr : it->second;
}

int32_t EnemyBookManager::GetKillsToNextLevel(int32_t enemyID) const {
  const DataPtr data = GetEnemyBookData(enemyID);
  if (!data) return 0;
  const EnemyBookEntry* entry = GetEnemyBookEntry(enemyID);
  const int32_t level = entry != nullptr ? entry->CurrentLevel : 0;
  const int32_t kills = entry != nullptr ? entry->KillCount : 0;
  if (level >= MAX_LEVEL) return 0;
  // Measures from the total needed for the next level: at 10 kills a level, level 2 and 23 kills,
  // 10 * 3 - 23 leaves 7. The product is taken in 64 bits so a large killsPerLevel cannot
  // overflow, and the clamp gives 0 when the kills already exceed the threshold.
  const int64_t needed = static_cast<int64_t>(data->killsPerLevel) * (level + 1) - kills;
  return static_cast<int32_t>(std::clamp<int64_t>(needed, 0, INT32_MAX));
}

// An entry alone is not enough, since a loaded one may still be locked.
bool EnemyBookManager::IsDiscovered(int32_t enemyID) const {
  const EnemyBookEntry* entry = GetEnemyBookEntry(enemyID);
  return entry != nullptr && entry->IsUnlocked;
}

// ---------------------------------------------------------------- display

EnemyBookProgress EnemyBookManager::GetProgress() const {
  EnemyBookProgress progress;
  progress.TotalCount = _exposedTotalCount;
  // Walks the catalogue and not the entries, so saved entries whose asset is gone or not exposed
  // cannot push the count above the total.
  for (const DataPtr& data : _allEnemyBookData)
    if (IsExposed(data) && IsDiscovered(data->enemyID)) ++progress.DiscoveredCount;
  progress.Ratio = progress.TotalCount < 1 ? 0.0f
                                           : static_cast<float>(progress.DiscoveredCount) / progress.TotalCount;
  return progress;
}

EnemyBookProgress EnemyBookManager::GetProgress(EEnemyRaceType race) const {
  EnemyBookProgress progress;
  const auto it = _byRace.find(race);
  // An unknown race returns the default zeros here, which also keeps the ratio below from dividing
  // by zero.
  if (it == _byRace.end() || it->second.empty()) return progress;
  progress.TotalCount = static_cast<int32_t>(it->second.size());
  for (const DataPtr& data : it->second)
    if (IsDiscovered(data->enemyID)) ++progress.DiscoveredCount;
  progress.Ratio = static_cast<float>(progress.DiscoveredCount) / progress.TotalCount;
  return progress;
}

std::vector<EnemyBookRaceTab> EnemyBookManager::GetRaceTabs() const {
  std::vector<EnemyBookRaceTab> tabs;
  for (EEnemyRaceType race : _availableRaces)
    tabs.push_back({race, EnemyRaceLocalizer::GetText(race), true, EnemyBookRedDotKeys::Race(race)});
  return tabs;
}

// The order comes from _typeDisplayOrder and not from the map, so a type missing from that array
// gets no tab even when it has cards.
std::vector<EEnemyType> EnemyBookManager::GetAvailableTypes(EEnemyRaceType race) const {
  std::vector<EEnemyType> types;
  for (EEnemyType type : _typeDisplayOrder)
    if (_byRaceType.contains({race, type})) types.push_back(type);
  return types;
}

EnemyBookCard EnemyBookManager::MakeCard(const EnemyBookDataSO& data) const {
  const EnemyBookEntry* entry = GetEnemyBookEntry(data.enemyID);
  EnemyBookCard card;
  card.EnemyID = data.enemyID;
  card.Type = data.enemyType;
  card.Race = data.typeName;
  card.IsUnlocked = entry != nullptr && entry->IsUnlocked;
  // IsUnlocked is true only when an entry exists, so the short circuit protects the dereference of
  // entry.
  card.CanClaim = card.IsUnlocked && !entry->HasClaimedReward;
  card.LocalizedName = card.IsUnlocked ? LocalizationManager::GetLocalizedText(data.enemyName) : UNKNOWN_NAME;
  card.Level = entry != nullptr ? entry->CurrentLevel : 0;
  card.KillCount = entry != nullptr ? entry->KillCount : 0;
  // Raised to at least 1 because the next two lines divide by it. With 10 kills a level, 23 kills
  // show 3 in this level and a ratio of 0.3; a configured 0 shows 0 and a ratio of 0.
  card.KillsPerLevel = data.killsPerLevel < 1 ? 1 : data.killsPerLevel;
  card.KillsThisLevel = card.KillCount % card.KillsPerLevel;
  card.ExpRatio = static_cast<float>(card.KillsThisLevel) / static_cast<float>(card.KillsPerLevel);
  card.RedDotNodeID = EnemyBookRedDotKeys::Card(data.typeName, data.enemyType, data.enemyID);
  card.IconResourcePath = "Sprites/Enemy/" + std::to_string(data.enemyID);
  return card;
}

std::vector<EnemyBookCard> EnemyBookManager::GetCards(EEnemyRaceType race, EEnemyType type) const {
  std::vector<EnemyBookCard> cards;
  const auto it = _byRaceType.find({race, type});
  if (it == _byRaceType.end()) return cards;
  cards.reserve(it->second.size());
  for (const DataPtr& data : it->second) cards.push_back(MakeCard(*data));
  return cards;
}

std::optional<EnemyBookCard> EnemyBookManager::GetCard(int32_t enemyID) const {
  const DataPtr data = GetEnemyBookData(enemyID);
  if (!IsExposed(data)) return std::nullopt;
  return MakeCard(*data);
}

std::optional<EnemyBookDetail> EnemyBookManager::GetDetail(int32_t enemyID) const {
  std::optional<EnemyBookCard> card = GetCard(enemyID);
  if (!card) return std::nullopt;
  // Not null here: GetCard has already found this id in the same catalogue and returned a card.
  const DataPtr data = GetEnemyBookData(enemyID);
  const EnemyBookEntry* entry = GetEnemyBookEntry(enemyID);
  EnemyBookDetail detail;
  detail.LocalizedDescription = LocalizationManager::GetLocalizedText(card->IsUnlocked ? data->enemyDescription
                                                                                       : UNKNOWN_DESCRIPTION_KEY);
  detail.Card = std::move(*card);
  detail.RecommendedUnits = data->unitType;
  detail.RewardCurrency = data->currencyType;
  detail.RewardAmount = data->amount;
  detail.DamageBonus = GetDamageBonus(enemyID);
  detail.HasClaimedReward = entry != nullptr && entry->HasClaimedReward;
  return detail;
}

// Returns the lowest id with an open reward, as the list is in ascending order. The excludeID lets
// a caller skip one kind, such as the one it is already showing.
std::optional<int32_t> EnemyBookManager::GetNextRewardableEnemyID(EEnemyRaceType race, EEnemyType type,
                                                                  std::optional<int32_t> excludeID) const {
  const auto it = _byRaceType.find({race, type});
  if (it == _byRaceType.end()) return std::nullopt;
  for (const DataPtr& data : it->second) {
    if (excludeID && data->enemyID == *excludeID) continue;
    const EnemyBookEntry* entry = GetEnemyBookEntry(data->enemyID);
    if (entry != nullptr && entry->IsUnlocked && !entry->HasClaimedReward) return data->enemyID;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------- claims

engine::Task<std::optional<EnemyBookManager::RewardMap>> EnemyBookManager::ClaimFirstKillRewardAsync(int32_t enemyID) {
  auto pin = PinForCoroutine();
  const DataPtr data = GetEnemyBookData(enemyID);
  if (!data) {
    RLog::LogError("[EnemyBookManager] 도감 데이터 없음: " + std::to_string(enemyID));
    co_return std::nullopt;
  }
  const auto it = _enemyBookEntries.find(enemyID);
  if (it == _enemyBookEntries.end()) {
    RLog::LogError("[EnemyBookManager] 도감 항목 없음: " + std::to_string(enemyID));
    co_return std::nullopt;
  }
  if (it->second.HasClaimedReward || !it->second.IsUnlocked) co_return std::nullopt;

  RewardMap rewards;
  // A reward of 0 or less skips the wallet but is still marked as claimed below. The caller then
  // gets an empty map, which differs from the nullopt of a refused claim.
  if (data->amount > 0) {
    // A grant the wallet refuses (or no wallet) leaves the reward to be claimed again.
    CurrencyManager* currency = GetManager<CurrencyManager>();
    const bool granted = currency != nullptr && currency->ModifyCurrency(data->currencyType, data->amount, false, true,
                                                                          "EnemyBookManager");
    if (!granted) {
      RLog::LogError("[EnemyBookManager] 보상 지급 실패: " + std::to_string(enemyID) + " (" +
                     engine::EnumToString(data->currencyType) + " " + std::to_string(data->amount) + ")");
      co_return std::nullopt;
    }
    rewards[data->currencyType] = data->amount;
  }
  // Set only after the grant succeeded and before the save, the red-dot check and the wait, since
  // all of these must see the kind as claimed. Moving it behind the wait would let a second call
  // in the same frame pay again.
  it->second.HasClaimedReward = true;
  // Not awaited, so the claim's result does not depend on when or whether the write finishes.
  SaveDataAsync().Forget();
  if (auto* dots = FindManagerQuietly<RedDotManager>()) dots->CheckEnemyBookRewardAvailability();
  co_await engine::NextFrame();
  co_return rewards;
}

// ---------------------------------------------------------------- persistence

std::shared_ptr<EnemyBookSaveDataType> EnemyBookManager::GetSaveData() const {
  auto record = std::make_shared<EnemyBookSaveDataType>();
  record->entries.reserve(_enemyBookEntries.size());
  for (const auto& [id, entry] : _enemyBookEntries) {
    EnemyBookEntrySaveData saved;
    saved.enemyID = entry.EnemyID;
    saved.killCount = entry.KillCount;
    saved.currentLevel = entry.CurrentLevel;
    saved.isUnlocked = entry.IsUnlocked;
    saved.hasClaimedReward = entry.HasClaimedReward;
    saved.firstKillTime = entry.FirstKillTime.ToBinary();
    saved.lastKillTime = entry.LastKillTime.ToBinary();
    record->entries.push_back(saved);
  }
  return record;
}

engine::Task<> EnemyBookManager::SaveDataAsync() {
  auto pin = PinForCoroutine();
  SaveDataManager* store = GetManager<SaveDataManager>();
  if (store == nullptr) co_return;
  engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::EnemyBook, GetSaveData());
  co_await save;
}

// Replaces the whole book with the record and does not merge; a null record leaves the current
// entries alone. No event is published for the restored entries.
engine::Task<> EnemyBookManager::ApplyLoadedDataAsync(std::shared_ptr<const EnemyBookSaveDataType> data) {
  auto pin = PinForCoroutine();
  if (!data) co_return;
  _enemyBookEntries.clear();
  for (const EnemyBookEntrySaveData& saved : data->entries) {
    EnemyBookEntry entry;
    entry.EnemyID = saved.enemyID;
    // The type is not in the record and comes from the catalogue, so the catalogue should be
    // loaded first; otherwise every restored entry is typed Normal.
    const DataPtr asset = GetEnemyBookData(saved.enemyID);
    entry.EnemyType = asset ? asset->enemyType : EEnemyType::Normal;
    entry.KillCount = saved.killCount;
    // Taken as saved and not recalculated from the kills, which keeps a level once reached even if
    // the asset now asks for more kills.
    entry.CurrentLevel = saved.currentLevel;
    entry.IsUnlocked = saved.isUnlocked;
    entry.HasClaimedReward = saved.hasClaimedReward;
    entry.FirstKillTime = DecodeStoredTime(saved.firstKillTime);
    entry.LastKillTime = DecodeStoredTime(saved.lastKillTime);
    // If the record lists an id twice, the later one wins.
    _enemyBookEntries[saved.enemyID] = entry;
  }
  co_await engine::NextFrame();
}

}  // namespace game
