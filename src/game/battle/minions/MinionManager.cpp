/*
 * Holds the minion tables and the player's minion record, and changes the record through unlock,
 * level-up and promotion. Tables are loaded and indexed before the record, because completing it
 * needs the lowest level and the rank ranges. The lists own the row order, while the maps are
 * lookups rebuilt from them after a change. Paid actions check, spend, change the entry, raise
 * their events and then save. Entry pointers lead into a list that can grow, so they are looked up
 * again after a spend.
 */
#include "game/battle/minions/MinionManager.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>

#include "engine/assets/AssetDatabase.h"
#include "engine/util/Format.h"
#include "game/battle/minions/MinionGachaService.h"
#include "game/battle/minions/MinionSkillRegistry.h"
#include "game/battle/stage/MinionIconProvider.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/AppMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"
#include "game/data/meta/MinionTableParsers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"

namespace game {

REGISTER_MANAGER(MinionManager);

namespace {

constexpr const char* kLog = "[MinionManager] ";

std::string MissingRowText(int32_t minionId) {
  return std::string(kLog) + "미니언 데이터 없음: " + std::to_string(minionId);
}

}  // namespace

// Constructor and destructor are defined here, where MinionGachaService is a complete type, as the
// unique_ptr member needs in order to delete it.
MinionManager::MinionManager() = default;
MinionManager::~MinionManager() = default;

// ------------------------------------------------------------------ life

engine::Task<> MinionManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  _saveDataManager = FindManagerQuietly<SaveDataManager>();
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _balanceDataManager = FindManagerQuietly<BalanceDataManager>();
  // A missing save or currency manager is logged but does not stop the start. The methods that
  // need them test for null, so saves are skipped and purchases refused.
  if (_saveDataManager == nullptr) RLog::LogError(std::string(kLog) + "SaveDataManager를 찾을 수 없습니다.");
  if (_currencyManager == nullptr) RLog::LogError(std::string(kLog) + "CurrencyManager를 찾을 수 없습니다.");
  // Must come before the record is loaded: CompleteEntries walks the minion rows and takes
  // starting levels and ranks from these tables.
  LoadTables();
  _gachaService = std::make_unique<MinionGachaService>(this, _currencyManager);
  MinionSkillRegistry::Initialize();
  co_await LoadSaveDataAsync();
  // Needs the record in place, since the flag is stored in it.
  RefreshUnlockLevelFlag();
  // The flag keeps a repeated start from subscribing twice; Cleanup drops it so that a later start
  // can subscribe again.
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>(); broker && !_subscribed) {
    broker->Subscribe<DailyResetMessage>(this, [this](const DailyResetMessage& m) { OnDailyReset(m); });
    broker->Subscribe<ApplicationPauseChangedMessage>(
        this, [this](const ApplicationPauseChangedMessage& m) { OnApplicationPause(m); });
    _subscribed = true;
  }
}

// The handlers capture this manager, so they are removed before the rest is torn down. The flag is
// dropped even when the broker is already gone.
void MinionManager::Cleanup() {
  if (_subscribed) {
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Unsubscribe<DailyResetMessage>(this);
      broker->Unsubscribe<ApplicationPauseChangedMessage>(this);
    }
    _subscribed = false;
  }
  // The service holds a plain pointer back to this manager and so must not outlive it.
  _gachaService.reset();
  BaseService::Cleanup();
}

// ------------------------------------------------------------------ tables

std::optional<std::string> MinionManager::LoadTableText(const std::string& name) {
  std::optional<TableSource::Text> text = TableSource::LoadText(_balanceDataManager, name);
  // Empty text counts as a missing table, so the caller has one failure to handle.
  if (!text || text->text.empty()) {
    RLog::LogError(std::string(kLog) + "Resources에서도 " + name + " JSON을 찾을 수 없습니다.");
    return std::nullopt;
  }
  return text->text;
}

// Reads one table in two steps: the text becomes Row objects, and Parser turns each into the
// stored form. A missing, unreadable or empty table is logged and adds nothing, and exceptions are
// caught here, so one bad table does not keep the next from loading. Rows added before an
// exception stay in the output.
template <class Row, class Parser, class Out>
void MinionManager::LoadBalanceTable(const std::string& name, Out& into) {
  std::optional<std::string> text = LoadTableText(name);
  if (!text) return;
  try {
    engine::json::JsonError error;
    auto rows = engine::json::TryReadDatas<Row>(*text, &error);
    if (!rows || rows->empty()) {
      RLog::LogError(std::string(kLog) + name + " JSON 파싱 실패 또는 데이터가 비어있습니다.");
      return;
    }
    for (const Row& row : *rows) into.push_back(Parser::FromJson(row));
  } catch (...) {
    RLog::LogError(std::string(kLog) + name + " 로드 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// Lists are cleared first, so a second call replaces the rows instead of adding to them. Minion
// and drop rows come from the asset database, while skill, upgrade and grade rows come from
// balance JSON.
void MinionManager::LoadTables() {
  _minionDataMap.clear();
  _minionOrder.clear();
  _dropDataList.clear();
  _skillDataList.clear();
  _upgradeDataList.clear();
  _uncommonGradeDataList.clear();
  _rareGradeDataList.clear();
  _epicGradeDataList.clear();
  if (FindManagerQuietly<ResourceManager>() == nullptr) {
    RLog::LogError(std::string(kLog) + "ResourceManager를 찾을 수 없습니다.");
    // The indices are rebuilt even without any rows; otherwise the maps would go on serving rows
    // from an earlier load.
    BuildSkillIndex();
    BuildIndices();
    return;
  }
  MinionDataSO::RegisterAssetLoader();
  MinionDropDataSO::RegisterAssetLoader();
  engine::AssetDatabase& db = engine::AssetDatabase::Default();
  for (const auto& row : db.LoadAll<MinionDataSO>(MinionDataSO::FOLDER)) {
    if (!row) continue;
    auto it = _minionDataMap.find(row->id);
    // A repeated id takes over the place of the earlier row, so the id appears once and the map
    // and the ordered list hold the same object. Replacing works by comparing pointers, so it has
    // to happen before the map is overwritten.
    if (it != _minionDataMap.end()) {
      std::replace(_minionOrder.begin(), _minionOrder.end(), it->second, DataPtr(row));
      it->second = row;
    } else {
      _minionDataMap[row->id] = row;
      _minionOrder.push_back(row);
    }
  }
  for (const auto& row : db.LoadAll<MinionDropDataSO>(MinionDropDataSO::FOLDER))
    if (row) _dropDataList.push_back(row);
  std::vector<std::shared_ptr<MinionSkillDataSO>> skills;
  LoadBalanceTable<MinionSkillDataJsonData, MinionSkillDataSOParser>("MinionSkillData", skills);
  _skillDataList.assign(skills.begin(), skills.end());
  std::vector<std::shared_ptr<MinionUpgradeDataSO>> upgrades;
  LoadBalanceTable<MinionUpgradeDataJsonData, MinionUpgradeDataSOParser>("MinionUpgradeData", upgrades);
  _upgradeDataList.assign(upgrades.begin(), upgrades.end());
  // The three grade tables have row types of their own but are stored through the common GradePtr,
  // so each is parsed into a typed vector and converted by assign.
  std::vector<std::shared_ptr<UncommonMinionGradeDataSO>> uncommon;
  LoadBalanceTable<UncommonMinionGradeDataJsonData, UncommonMinionGradeDataSOParser>("UncommonMinionGradeData", uncommon);
  _uncommonGradeDataList.assign(uncommon.begin(), uncommon.end());
  std::vector<std::shared_ptr<RareMinionGradeDataSO>> rare;
  LoadBalanceTable<RareMinionGradeDataJsonData, RareMinionGradeDataSOParser>("RareMinionGradeData", rare);
  _rareGradeDataList.assign(rare.begin(), rare.end());
  std::vector<std::shared_ptr<EpicMinionGradeDataSO>> epic;
  LoadBalanceTable<EpicMinionGradeDataJsonData, EpicMinionGradeDataSOParser>("EpicMinionGradeData", epic);
  _epicGradeDataList.assign(epic.begin(), epic.end());
  BuildSkillIndex();
  BuildIndices();
}

// Groups the skill rows by type for the battle lookups. Rows without a skill type are left out
// here but can still be found by id.
void MinionManager::BuildSkillIndex() {
  _skillDataByType.clear();
  for (const SkillPtr& row : _skillDataList) {
    if (!row || row->skillType == EMinionSkillType::None) continue;
    _skillDataByType[row->skillType].push_back(row);
  }
  for (auto& [type, rows] : _skillDataByType) {
    // Lowest rarity first, with rows of equal rarity kept in table order. GetUnlockedSkillData
    // hands rows out in this same order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SkillPtr& a, const SkillPtr& b) { return a->skillRarity < b->skillRarity; });
  }
}

// Has to run after a change to the skill, upgrade or grade lists, since the maps hold pointers to
// the rows and do not follow the lists. Where a key occurs twice, the later row wins.
void MinionManager::BuildIndices() {
  _upgradeDataByLevel.clear();
  for (const auto& row : _upgradeDataList)
    if (row) _upgradeDataByLevel[row->level] = row;
  _skillDataById.clear();
  for (const SkillPtr& row : _skillDataList)
    if (row) _skillDataById[row->id] = row;
  auto index = [](const std::vector<GradePtr>& rows, std::map<GradeKey, GradePtr>& into) {
    into.clear();
    for (const GradePtr& row : rows)
      if (row) into[{row->minionRarity, row->rank}] = row;
  };
  index(_uncommonGradeDataList, _uncommonGradeDataByKey);
  index(_rareGradeDataList, _rareGradeDataByKey);
  index(_epicGradeDataList, _epicGradeDataByKey);
  // Cached ranges were computed from the previous grade rows and would otherwise outlive them.
  _rankRangeByRarity.clear();
}

// Replaces the minion rows with copies of plain data. The player's record is not touched, so an id
// new to it has no entry until CompleteEntries runs.
void MinionManager::SetMinionData(const std::vector<MinionData>& rows) {
  _minionDataMap.clear();
  _minionOrder.clear();
  for (const MinionData& row : rows) {
    auto asset = std::make_shared<MinionDataSO>();
    // The cast assigns just the MinionData part of the new object.
    static_cast<MinionData&>(*asset) = row;
    if (_minionDataMap.count(row.id) != 0) {
      // The map still holds the old pointer at this point, which is what finds the row's place in
      // the order; the map is updated afterwards.
      std::replace(_minionOrder.begin(), _minionOrder.end(), _minionDataMap[row.id], DataPtr(asset));
    } else {
      _minionOrder.push_back(asset);
    }
    _minionDataMap[row.id] = asset;
  }
}

// Skill rows feed two lookups, by type and by id, so both builders run.
void MinionManager::SetSkillRows(std::vector<SkillPtr> rows) {
  _skillDataList = std::move(rows);
  BuildSkillIndex();
  BuildIndices();
}

void MinionManager::SetUpgradeRows(std::vector<std::shared_ptr<const MinionUpgradeDataSO>> rows) {
  _upgradeDataList = std::move(rows);
  BuildIndices();
}

void MinionManager::SetGradeRows(EMinionRarity table, std::vector<GradePtr> rows) {
  switch (table) {
    case EMinionRarity::Uncommon: _uncommonGradeDataList = std::move(rows); break;
    case EMinionRarity::Rare: _rareGradeDataList = std::move(rows); break;
    // Legendary and Mythic land in the Epic list, matching how GradeTableOf and GradeRowsOf read
    // them.
    default: _epicGradeDataList = std::move(rows); break;
  }
  BuildIndices();
}

// ------------------------------------------------------------------ save record

engine::Task<> MinionManager::LoadSaveDataAsync() {
  auto pin = PinForCoroutine();
  std::shared_ptr<MinionSystemSaveData> loaded;
  bool failed = false;
  if (_saveDataManager != nullptr) {
    try {
      loaded = co_await _saveDataManager->LoadDataAsync<MinionSystemSaveData>(ESaveDataType::Minion);
    } catch (...) {
      failed = true;
    }
  }
  _saveData = loaded && !failed ? loaded : std::make_shared<MinionSystemSaveData>();
  // Minions that the tables list but the record lacks get locked entries. The record is written
  // back here only when something was added.
  if (CompleteEntries()) SaveAsync();
  if (!failed) ApplyDailyReset();
}

void MinionManager::SetSaveData(std::shared_ptr<MinionSystemSaveData> record) {
  _saveData = record ? std::move(record) : std::make_shared<MinionSystemSaveData>();
  if (CompleteEntries()) SaveAsync();
}

// Does not return null: before a record exists the caller gets a temporary one, and changes to
// that are not kept.
std::shared_ptr<MinionSystemSaveData> MinionManager::GetSaveData() const {
  return _saveData ? _saveData : std::make_shared<MinionSystemSaveData>();
}

// Gives each minion row without an entry a locked one at its starting rarity, that rarity's lowest
// rank and the lowest level. Existing entries stay as they are. The result tells the caller
// whether a save is needed.
bool MinionManager::CompleteEntries() {
  if (!_saveData) return false;
  bool added = false;
  for (const DataPtr& row : _minionOrder) {
    if (_saveData->GetMinionData(row->id) != nullptr) continue;
    MinionSaveData entry;
    entry.minionId = row->id;
    entry.isUnlocked = false;
    entry.level = LowestLevel();
    entry.currentRarity = row->minionRarity;
    entry.currentRank = GetMinRankForRarity(row->minionRarity);
    entry.isEquipped = false;
    entry.equipSlot = -1;
    _saveData->minions.push_back(entry);
    added = true;
  }
  return added;
}

// Starts the write and returns without waiting for it, so callers cannot tell whether it
// succeeded. Does nothing without a record or a save manager.
void MinionManager::SaveAsync() {
  if (!_saveData || _saveDataManager == nullptr) return;
  _saveDataManager->SaveDataAsync<MinionSystemSaveData>(ESaveDataType::Minion, _saveData).Forget();
}

void MinionManager::RefreshUnlockLevelFlag() {
  if (!_saveData) return;
  auto* unlocks = FindManagerQuietly<ContentUnlockManager>();
  if (unlocks == nullptr) return;
  const bool open = unlocks->IsContentUnlocked(EContentType::Feature_Minion);
  // Saves just when the state has changed. The flag follows the unlock manager both ways, so it
  // can also go back to false.
  if (open == _saveData->isUnlockLevelReached) return;
  _saveData->isUnlockLevelReached = open;
  SaveAsync();
}

// A clock that has been set takes precedence over the server time manager. With neither there is
// no time at all, and the daily reset waits rather than falling back on the device clock.
std::optional<engine::DateTime> MinionManager::ServerNow() {
  if (_serverClock) return _serverClock();
  if (auto* time = FindManagerQuietly<ServerTimeManager>()) return time->NowUnscaled();
  return std::nullopt;
}

// Clears the daily purchase count once the server date has moved past the stored one. Both the
// load and the reset message end here, and because the new time is stored, a second call on the
// same day changes nothing.
void MinionManager::ApplyDailyReset() {
  if (!_saveData) return;
  std::optional<engine::DateTime> now = ServerNow();
  if (!now) return;
  engine::DateTime last;
  try {
    last = engine::DateTime::FromUnixTimeSeconds(_saveData->lastDailyResetTime);
  } catch (const std::out_of_range&) {
    // A stored time outside the range DateTime can hold is read as the start of 1970, which makes
    // the reset due and replaces the bad value.
    last = engine::DateTime::FromUnixTimeSeconds(0);
  }
  // Calendar dates are compared, not elapsed hours: from 23:50 to 00:10 the next day resets after
  // twenty minutes, while 00:10 to 23:50 on one day does not. A clock that has gone back does not
  // reset either.
  if (!(now->Date() > last.Date())) return;
  _saveData->dailyPurchasedCount = 0;
  _saveData->lastDailyResetTime = now->ToUnixTimeSeconds();
  SaveAsync();
}

// The message is just a prompt; the date comparison decides whether a reset is due.
void MinionManager::OnDailyReset(const DailyResetMessage&) { ApplyDailyReset(); }

void MinionManager::OnApplicationPause(const ApplicationPauseChangedMessage& message) {
  // Going to the background asks for an immediate save, as the app may not come back. Resuming
  // needs nothing.
  if (!message.IsPaused || _saveDataManager == nullptr) return;
  _saveDataManager->SaveImmediateAsync().Forget();
}

// ------------------------------------------------------------------ reading

MinionManager::DataPtr MinionManager::GetMinionData(int32_t minionId) const {
  auto it = _minionDataMap.find(minionId);
  return it == _minionDataMap.end() ? nullptr : it->second;
}

// Sorts a copy, so the table order itself stays. Unlocked minions come first, by rarity, rank and
// level from high to low; the rest, and ties, go by ascending index. A Rare minion at rank 2 and
// level 5 therefore stands before a Rare one at rank 1 and level 30.
std::vector<MinionManager::DataPtr> MinionManager::GetSortedMinionData() const {
  std::vector<DataPtr> rows = _minionOrder;
  auto entryOf = [this](const DataPtr& row) -> const MinionSaveData* {
    const MinionSaveData* entry = GetMinionSaveData(row->id);
    // A locked entry is treated like a missing one, so its stored rarity and level do not affect
    // the order.
    return entry != nullptr && entry->isUnlocked ? entry : nullptr;
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const DataPtr& a, const DataPtr& b) {
    const MinionSaveData* ea = entryOf(a);
    const MinionSaveData* eb = entryOf(b);
    if ((ea != nullptr) != (eb != nullptr)) return ea != nullptr;
    if (ea != nullptr) {
      if (ea->currentRarity != eb->currentRarity) return ea->currentRarity > eb->currentRarity;
      if (ea->currentRank != eb->currentRank) return ea->currentRank > eb->currentRank;
      if (ea->level != eb->level) return ea->level > eb->level;
    }
    return a->index < b->index;
  });
  return rows;
}

std::shared_ptr<engine::Sprite> MinionManager::GetMinionIcon(int32_t minionId) const {
  // For an unknown id the row pointer is null, and the provider has just the id to go by.
  return MinionIconProvider::Instance().GetIcon(minionId, GetMinionData(minionId).get());
}

std::shared_ptr<const engine::GameObjectTemplate> MinionManager::GetMinionPrefab(int32_t minionId) const {
  return MinionIconProvider::Instance().GetPrefab(minionId, GetMinionData(minionId).get());
}

// The result points into the record itself, so writing through it changes the save data. Do not
// keep it across a call that may add entries.
MinionSaveData* MinionManager::GetMinionSaveData(int32_t minionId) const {
  return _saveData ? _saveData->GetMinionData(minionId) : nullptr;
}

bool MinionManager::IsUnlocked(int32_t minionId) const {
  const MinionSaveData* entry = GetMinionSaveData(minionId);
  return entry != nullptr && entry->isUnlocked;
}

std::shared_ptr<const MinionUpgradeDataSO> MinionManager::GetUpgradeData(int32_t level) const {
  auto it = _upgradeDataByLevel.find(level);
  return it == _upgradeDataByLevel.end() ? nullptr : it->second;
}

MinionManager::SkillPtr MinionManager::GetSkillData(int32_t skillId) const {
  auto it = _skillDataById.find(skillId);
  return it == _skillDataById.end() ? nullptr : it->second;
}

ECurrencyType MinionManager::GetFragmentCurrencyType(int32_t minionId) const {
  DataPtr row = GetMinionData(minionId);
  if (!row) {
    RLog::LogError(engine::Format(std::string(kLog) + "해당 몬스터의 데이터가 존재하지 않습니다. {0}", minionId));
    // Gem is just a fallback for an unknown id. Promotion does not reach it, because CanPromote
    // refuses a minion without a row.
    return ECurrencyType::Gem;
  }
  return row->rankupCurrencyType;
}

int32_t MinionManager::LowestLevel() const {
  if (_upgradeDataByLevel.empty()) return 1;  // no table: the level every entry expects
  const int32_t lowest = _upgradeDataByLevel.begin()->first;
  // The map is ordered, so its first key is the lowest level. A table starting at 0 or 1 gives 1,
  // and one starting at 2 gives 2, so a new entry does not begin below the table.
  return lowest < 2 ? 1 : lowest;
}

// ------------------------------------------------------------------ grades

const std::map<MinionManager::GradeKey, MinionManager::GradePtr>* MinionManager::GradeTableOf(
    EMinionRarity startRarity) const {
  // The table follows the rarity a minion starts at, not the one it has reached: a minion that
  // starts Uncommon is still looked up in the Uncommon table after it has become Epic.
  switch (startRarity) {
    case EMinionRarity::Uncommon: return &_uncommonGradeDataByKey;
    case EMinionRarity::Rare: return &_rareGradeDataByKey;
    case EMinionRarity::Epic:
    case EMinionRarity::Legendary:
    case EMinionRarity::Mythic: return &_epicGradeDataByKey;
  }
  return nullptr;
}

const std::vector<MinionManager::GradePtr>& MinionManager::GradeRowsOf(EMinionRarity startRarity) const {
  switch (startRarity) {
    case EMinionRarity::Uncommon: return _uncommonGradeDataList;
    case EMinionRarity::Rare: return _rareGradeDataList;
    default: return _epicGradeDataList;
  }
}

// Returns attack inheritance, elite and boss damage bonus and fragment cost, in that order. A
// missing row gives zeros, and callers read a cost of 0 as a step that does not exist.
std::tuple<int32_t, float, int32_t> MinionManager::GetGradeDataByStartRarity(EMinionRarity startRarity,
                                                                             EMinionRarity currentRarity,
                                                                             int32_t rank) const {
  const auto* table = GradeTableOf(startRarity);
  if (table == nullptr) return {0, 0.0f, 0};
  auto it = table->find({currentRarity, rank});
  if (it == table->end() || !it->second) return {0, 0.0f, 0};
  return {it->second->atkInheritance, it->second->eliteBossDmgBonus, it->second->FragmentCost};
}

std::tuple<int32_t, float, int32_t> MinionManager::GetGradeDataByMinionId(int32_t minionId, EMinionRarity currentRarity,
                                                                          int32_t rank) const {
  DataPtr row = GetMinionData(minionId);
  if (!row) return {0, 0.0f, 0};
  return GetGradeDataByStartRarity(row->minionRarity, currentRarity, rank);
}

int32_t MinionManager::GetRequiredFragmentsByStartRarity(int32_t minionId, EMinionRarity currentRarity,
                                                         int32_t rank) const {
  // The starting rarity comes from the minion's own row; the rarity passed in is the one the step
  // leads to or stands at.
  return std::get<2>(GetGradeDataByMinionId(minionId, currentRarity, rank));
}

MinionGradeInfo MinionManager::GetGradeInfo(int32_t minionId, EMinionRarity currentRarity, int32_t rank) const {
  auto [inheritance, bonus, cost] = GetGradeDataByMinionId(minionId, currentRarity, rank);
  return MinionGradeInfo{currentRarity, rank, inheritance, bonus, cost};
}

// The range of a rarity is read from the Uncommon grade table, which lists every rarity a minion
// climbs through, and cached per rarity (one cache for all would hand one rarity's range to the
// others). A rarity the Uncommon table lacks is read from its own table (Legendary and Mythic share
// the Epic one), then from any; a rarity no table lists gets rank 1 and is not cached.
std::pair<int32_t, int32_t> MinionManager::RankRange(EMinionRarity rarity) {
  if (auto it = _rankRangeByRarity.find(rarity); it != _rankRangeByRarity.end()) return it->second;
  auto scan = [rarity](const std::vector<GradePtr>& rows, int32_t& lo, int32_t& hi) {
    for (const GradePtr& row : rows) {
      if (!row || row->minionRarity != rarity) continue;
      lo = std::min(lo, row->rank);
      hi = std::max(hi, row->rank);
    }
  };
  // INT_MAX means that no row of this rarity has been seen yet, which is what the fallbacks below
  // test.
  int32_t lo = INT_MAX;
  int32_t hi = 0;
  scan(_uncommonGradeDataList, lo, hi);
  if (lo == INT_MAX) scan(GradeRowsOf(rarity), lo, hi);
  if (lo == INT_MAX) {
    for (const auto* rows : {&_uncommonGradeDataList, &_rareGradeDataList, &_epicGradeDataList}) scan(*rows, lo, hi);
  }
  if (lo == INT_MAX) return {1, 1};
  _rankRangeByRarity[rarity] = {lo, hi};
  return {lo, hi};
}

int32_t MinionManager::GetMinRankForRarity(EMinionRarity rarity) { return RankRange(rarity).first; }
int32_t MinionManager::GetMaxRankForRarity(EMinionRarity rarity) { return RankRange(rarity).second; }

EMinionRarity MinionManager::GetNextRarity(EMinionRarity rarity) {
  // Mythic is the last value, so it returns itself; adding one would leave the enum.
  if (rarity >= EMinionRarity::Mythic) return EMinionRarity::Mythic;
  return static_cast<EMinionRarity>(static_cast<int32_t>(rarity) + 1);
}

// Works out the next step: one rank up within the rarity, or the lowest rank of the next rarity
// once the top rank is reached. If Rare spans ranks 1 to 3, Rare 2 leads to Rare 3, and Rare 3
// leads to Epic at its lowest rank. The flag is false at the top of Mythic and where the grade
// table has no cost for the step.
std::tuple<EMinionRarity, int32_t, bool> MinionManager::GetNextPromotionInfo(int32_t minionId,
                                                                            const MinionSaveData& entry) {
  const EMinionRarity rarity = entry.currentRarity;
  const int32_t rank = entry.currentRank;
  EMinionRarity nextRarity = rarity;
  int32_t nextRank = rank + 1;
  if (rank >= GetMaxRankForRarity(rarity)) {
    if (rarity == EMinionRarity::Mythic) return {EMinionRarity::Mythic, rank, false};
    nextRarity = GetNextRarity(rarity);
    nextRank = GetMinRankForRarity(nextRarity);
  }
  return {nextRarity, nextRank, GetRequiredFragmentsByStartRarity(minionId, nextRarity, nextRank) > 0};
}

std::tuple<EMinionRarity, int32_t, MinionGradeInfo> MinionManager::GetNextPromotionInfoForUI(
    int32_t minionId, const MinionSaveData& entry) {
  // At the very top there is no next step, so the current rarity and rank come back with a default
  // grade info in place of a next row.
  if (entry.currentRarity == EMinionRarity::Mythic && entry.currentRank >= GetMaxRankForRarity(entry.currentRarity)) {
    return {entry.currentRarity, entry.currentRank, MinionGradeInfo{}};
  }
  auto [rarity, rank, available] = GetNextPromotionInfo(minionId, entry);
  (void)available;
  return {rarity, rank, GetGradeInfo(minionId, rarity, rank)};
}

// ------------------------------------------------------------------ battle values

EMinionRarity MinionManager::GetMinionEffectiveRarity(int32_t minionId) const {
  const MinionSaveData* entry = GetMinionSaveData(minionId);
  // Without an entry the lowest rarity applies, so lookups by rarity still have a value to work
  // with. A locked entry reports the rarity stored in it.
  return entry != nullptr ? entry->currentRarity : EMinionRarity::Uncommon;
}

// Fills a list that the caller owns and returns the same list, so it can be reused without a new
// allocation. It is cleared first, and an unknown skill type leaves it empty.
std::vector<MinionManager::SkillPtr>& MinionManager::GetUnlockedSkillData(EMinionSkillType skillType,
                                                                          EMinionRarity highestRarity,
                                                                          std::vector<SkillPtr>& result) const {
  result.clear();
  auto it = _skillDataByType.find(skillType);
  if (it == _skillDataByType.end()) return result;
  for (const SkillPtr& row : it->second)
    if (row->skillRarity <= highestRarity) result.push_back(row);
  return result;
}

// Picks the base-attack row of the highest rarity that does not exceed the given one. With rows at
// Uncommon and Epic, a Rare minion gets the Uncommon row and a Legendary one the Epic row. Among
// equal rarities the first row stays. Null when none qualifies.
MinionManager::SkillPtr MinionManager::GetBaseAttackData(EMinionSkillType skillType,
                                                         EMinionRarity highestRarity) const {
  auto it = _skillDataByType.find(skillType);
  if (it == _skillDataByType.end()) return nullptr;
  SkillPtr best;
  for (const SkillPtr& row : it->second) {
    if (!row->isBaseAttack || row->skillRarity > highestRarity) continue;
    if (!best || row->skillRarity > best->skillRarity) best = row;
  }
  return best;
}

float MinionManager::GetMinionAttackCooldown(int32_t minionId) const {
  // Uses the rarity in the player's record; the other overload serves callers that bring their
  // own.
  return GetMinionAttackCooldown(minionId, GetMinionEffectiveRarity(minionId));
}

float MinionManager::GetMinionAttackCooldown(int32_t minionId, EMinionRarity rarity) const {
  DataPtr row = GetMinionData(minionId);
  if (!row) return DefaultCooldown;
  // The base-attack row's interval is its first argument, as the skill context reads it; the
  // third holds a percentage (100-300) in the shipped rows, not seconds.
  SkillPtr base = GetBaseAttackData(row->skillType, rarity);
  return base && base->arg1 > 0.0f ? base->arg1 : DefaultCooldown;
}

float MinionManager::GetMinionAttackRange(int32_t minionId) const {
  DataPtr row = GetMinionData(minionId);
  // A range of 0 or less counts as not set and gives the default, as does an unknown id.
  return row && row->range > 0.0f ? row->range : DefaultRange;
}

// ------------------------------------------------------------------ unlock, level, promotion

bool MinionManager::CanUnlockMinion(int32_t minionId, bool showDetail) {
  // Checks without changing the record or the wallet, so it can be asked repeatedly. The detail
  // flag is passed on to the wallet's own check.
  if (minionId <= 0 || !_saveData) return false;
  DataPtr row = GetMinionData(minionId);
  if (!row) {
    RLog::LogError(MissingRowText(minionId));
    return false;
  }
  const int32_t rank = GetMinRankForRarity(row->minionRarity);
  // Starting and current rarity are the same here, because the price of unlocking is the grade row
  // at which the minion begins.
  const int32_t cost = std::get<2>(GetGradeDataByStartRarity(row->minionRarity, row->minionRarity, rank));
  if (cost <= 0) {
    RLog::LogError(engine::Format(std::string(kLog) + "등급 데이터가 없습니다. {0}, {1}, {2}", minionId,
                                  engine::EnumToString(row->minionRarity), rank));
    return false;
  }
  return _currencyManager != nullptr && _currencyManager->CanAfford(row->rankupCurrencyType, cost, showDetail);
}

// Repeats the checks itself, so it can be called without CanUnlockMinion. Each refusal comes
// before the spend, so a failed unlock costs nothing.
void MinionManager::UnlockMinion(int32_t minionId) {
  if (!_saveData) return;
  MinionSaveData& entry = _saveData->GetOrCreateMinionData(minionId);
  if (entry.isUnlocked) return;
  DataPtr row = GetMinionData(minionId);
  if (!row) {
    RLog::LogError(MissingRowText(minionId));
    return;
  }
  const int32_t rank = GetMinRankForRarity(row->minionRarity);
  const int32_t cost = std::get<2>(GetGradeDataByStartRarity(row->minionRarity, row->minionRarity, rank));
  if (cost <= 0) {
    RLog::LogError(engine::Format(std::string(kLog) + "등급 데이터가 없습니다. {0}, {1}, {2}", minionId,
                                  engine::EnumToString(row->minionRarity), rank));
    return;
  }
  if (_currencyManager == nullptr || !_currencyManager->CanAfford(row->rankupCurrencyType, cost, false)) return;
  _currencyManager->ModifyCurrency(row->rankupCurrencyType, -cost, false, true, "UnlockMinion");
  // The spend may have grown the record's list: find the entry again.
  MinionSaveData& unlocked = _saveData->GetOrCreateMinionData(minionId);
  unlocked.isUnlocked = true;
  unlocked.level = LowestLevel();
  unlocked.currentRarity = row->minionRarity;
  unlocked.currentRank = rank;
  // Raised after the entry is complete, so listeners that read the record see the unlocked minion
  // with its level and rank.
  OnMinionUnlocked.Invoke(minionId);
  OnPassiveStatsChanged.Invoke();
  SaveAsync();
}

// Unlocks without a price but raises the same events as a paid unlock. The row is checked before
// the entry is created, so an unknown id adds nothing to the record.
void MinionManager::ForceUnlockMinion(int32_t minionId) {
  if (!_saveData) return;
  DataPtr row = GetMinionData(minionId);
  if (!row) {
    RLog::LogError(MissingRowText(minionId));
    return;
  }
  MinionSaveData& entry = _saveData->GetOrCreateMinionData(minionId);
  if (entry.isUnlocked) return;
  entry.isUnlocked = true;
  entry.level = LowestLevel();
  entry.currentRarity = row->minionRarity;
  entry.currentRank = GetMinRankForRarity(row->minionRarity);
  OnMinionUnlocked.Invoke(minionId);
  OnPassiveStatsChanged.Invoke();
  SaveAsync();
}

void MinionManager::SetMinionRarity(int32_t minionId, EMinionRarity rarity) {
  if (!_saveData) return;
  // A locked minion is first unlocked for free, which raises the unlock events. The entry is
  // looked up after that, since the unlock may have just created it.
  if (!IsUnlocked(minionId)) ForceUnlockMinion(minionId);
  MinionSaveData* entry = GetMinionSaveData(minionId);
  if (entry == nullptr) return;
  entry->currentRarity = rarity;
  SaveAsync();
}

bool MinionManager::CanLevelUp(int32_t minionId, bool showDetailPopup) {
  const MinionSaveData* entry = GetMinionSaveData(minionId);
  if (entry == nullptr || !entry->isUnlocked) return false;
  // The price stands in the row of the level being reached: going from 4 to 5 pays the level 5
  // row. When that row is missing, the minion is at its highest level.
  auto next = GetUpgradeData(entry->level + 1);
  if (!next || _currencyManager == nullptr) return false;
  if (!_currencyManager->CanAfford(next->currencyType, next->currencyAmount, showDetailPopup)) return false;
  return _currencyManager->CanAfford(next->fragment, next->fragmentAmount, showDetailPopup);
}

// Tests again before spending, so the caller's own check may be out of date. The check also
// guarantees that the entry, the next row and the wallet used below exist.
engine::Task<bool> MinionManager::LevelUpAsync(int32_t minionId) {
  if (!CanLevelUp(minionId, false)) co_return false;
  // Read before the spend and kept, so both payments use the same row.
  auto next = GetUpgradeData(GetMinionSaveData(minionId)->level + 1);
  _currencyManager->ModifyCurrency(next->currencyType, -next->currencyAmount, false, true, "LevelUpAsync");
  _currencyManager->ModifyCurrency(next->fragment, -next->fragmentAmount, false, true, "LevelUpAsync");
  // The entry is looked up afresh after the two payments, as they may have moved the list it lives
  // in.
  if (MinionSaveData* entry = GetMinionSaveData(minionId)) ++entry->level;
  OnMinionLevelUp.Invoke(minionId);
  OnPassiveStatsChanged.Invoke();
  SaveAsync();
  co_return true;
}

// Requires an unlocked entry, a table row and a next step with a cost. The fragments needed are
// those of the step being reached, not of the current grade.
bool MinionManager::CanPromote(int32_t minionId, bool showDetailPopup) {
  const MinionSaveData* entry = GetMinionSaveData(minionId);
  if (entry == nullptr || !entry->isUnlocked || !GetMinionData(minionId)) return false;
  auto [rarity, rank, available] = GetNextPromotionInfo(minionId, *entry);
  if (!available || _currencyManager == nullptr) return false;
  return _currencyManager->CanAfford(GetFragmentCurrencyType(minionId),
                                     GetRequiredFragmentsByStartRarity(minionId, rarity, rank), showDetailPopup);
}

engine::Task<bool> MinionManager::PromoteAsync(int32_t minionId) {
  if (!CanPromote(minionId, false)) co_return false;
  // The target is copied out before the payment, so the price and the new grade come from the same
  // step even if the entry moves in memory.
  auto [rarity, rank, available] = GetNextPromotionInfo(minionId, *GetMinionSaveData(minionId));
  (void)available;
  _currencyManager->ModifyCurrency(GetFragmentCurrencyType(minionId),
                                   -GetRequiredFragmentsByStartRarity(minionId, rarity, rank), false, true,
                                   "PromoteAsync");
  if (MinionSaveData* entry = GetMinionSaveData(minionId)) {
    // Rank and rarity change together: moving to a new rarity starts again at its lowest rank, so
    // one without the other would name a different grade.
    entry->currentRank = rank;
    entry->currentRarity = rarity;
  }
  OnMinionPromoted.Invoke(minionId);
  OnPassiveStatsChanged.Invoke();
  SaveAsync();
  co_return true;
}

// Fragments are kept in the wallet as the minion's own currency, not in its entry, so a locked
// minion can collect them too. Amounts of 0 or less are ignored, so this cannot be used to spend.
void MinionManager::AddFragments(int32_t minionId, int32_t amount) {
  if (amount <= 0 || !_saveData || _currencyManager == nullptr) return;
  DataPtr row = GetMinionData(minionId);
  if (!row) return;
  _currencyManager->ModifyCurrency(row->rankupCurrencyType, amount, false, true, "AddFragments");
  SaveAsync();
}

}  // namespace game
