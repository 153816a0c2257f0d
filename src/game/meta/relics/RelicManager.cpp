// RelicManager: start-up, tables, records and saves, unlock, enhance, rank-up and the equip plan.
// The bonuses and the relic skills are in RelicManagerBonuses.cpp.

#include "game/meta/relics/RelicManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Json.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/util/RLog.h"
#include "game/data/BalanceDataManager.h"
#include "game/data/TableSource.h"
#include "game/data/meta/RelicTableParsers.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/relics/RelicGachaService.h"
#include "game/meta/relics/RelicMessages.h"
#include "game/save/SaveDataManager.h"
#include "game/server/time/ServerTimeManager.h"
#include "game/ui/core/ToastManager.h"
#include "pellum/services/Installer.h"

namespace game {

// Keeps the player's relics in step with the tables, the save and the equip slots. Each relic has
// one shared record in _playerRelics, and a filled slot points at that same object, so a change
// through one is seen through the other. The paid steps follow one path: check, spend, change the
// record, clear the bonus caches, start a save, publish a message. Start-up loads the tables, then
// the records, then the gacha. Saves are not awaited by these steps, so a failed write is logged
// and the change in memory stays.
REGISTER_MANAGER(RelicManager);

namespace {

constexpr const char* kLog = "[RelicManager] ";

}  // namespace

// The heroes' view of the relic skills, answered by the manager while it is initialised.
class RelicManager::SkillSource final : public IRelicSkillSource {
 public:
  explicit SkillSource(RelicManager& owner) : _owner(owner) {}
  bool IsInitialized() const override { return _owner.IsInitialized(); }
  // Hands out the rank alone, so heroes never hold the shared record; no value means that no
  // equipped relic gives the skill.
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType skillType) const override {
    std::shared_ptr<RelicSaveData> record = _owner.CanUseRelicSkill(skillType);
    if (!record) return std::nullopt;
    return record->currentRank;
  }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType skillType, int32_t rank) const override {
    return _owner.GetRelicSkillDataList(skillType, rank);
  }

 private:
  RelicManager& _owner;
};

// Defined here because the header only forward-declares SkillSource and RelicGachaService, and the
// unique_ptr members need the complete types.
RelicManager::RelicManager() = default;
RelicManager::~RelicManager() {
  // Unbinds only when the bound source is this object's own, so a binding that another instance
  // has made since is left in place.
  if (_skillSource && pellum::MainInstaller::TryResolve<IRelicSkillSource>() == _skillSource.get())
    pellum::MainInstaller::Clean<IRelicSkillSource>();
}

// ---------------------------------------------------------------- life

engine::Task<> RelicManager::InitializeAsync() {
  // Held to the end of the coroutine, across each co_await below.
  auto pin = PinForCoroutine();
  _saveDataManager = GetManager<SaveDataManager>();
  _balanceDataManager = GetManager<BalanceDataManager>();
  // May be null at this point; CurrentAttackPower and ShowCombatPowerFromTo look again when they
  // need it.
  _damageCalculationManager = FindManagerQuietly<DamageCalculationManager>();
  co_await LoadTablesAsync();
  co_await LoadSaveDataAsync();
  _gachaService = std::make_unique<RelicGachaService>();
  _gachaService->LoadTableData(_balanceDataManager, FindManagerQuietly<ServerTimeManager>());
  co_await _gachaService->LoadSaveDataAsync();
  // Runs after LoadSaveDataAsync has filled the records. LoadFromSaveData replaces the whole map,
  // so a grant written to it earlier would be lost.
  co_await _gachaService->ApplyPendingGrantsAsync();
  // Cleanup leaves the source object alive, so a second start binds the same one again.
  if (!_skillSource) _skillSource = std::make_unique<SkillSource>(*this);
  pellum::MainInstaller::Bind<IRelicSkillSource>(_skillSource.get());
  co_await BaseService::InitializeAsync();
}

void RelicManager::Cleanup() {
  // Comes first, so that nobody can resolve the skill source while the tables and records behind
  // it are being emptied.
  if (_skillSource && pellum::MainInstaller::TryResolve<IRelicSkillSource>() == _skillSource.get())
    pellum::MainInstaller::Clean<IRelicSkillSource>();
  _relicList.clear();
  _relicDataDict.clear();
  _upgradeDataDict.clear();
  _rankupDataDict.clear();
  _skillDataDict.clear();
  _skillDataByType.clear();
  ClearRecords();
  InvalidateCache();
  if (_gachaService) _gachaService->Cleanup();
  _gachaService.reset();
  _saveData.reset();
  // From here on SaveRelicDataAsync finds no save manager and returns without writing, so the
  // emptied records do not replace the stored ones.
  _saveDataManager = nullptr;
  _balanceDataManager = nullptr;
  _damageCalculationManager = nullptr;
  BaseService::Cleanup();
}

void RelicManager::ClearRecords() {
  _playerRelics.clear();
  // Slots share ownership of their records, so clearing the map alone would leave equipped relics
  // alive and still counted in the unit bonus.
  _equippedSlots = {};
}

// ---------------------------------------------------------------- tables

engine::Task<> RelicManager::LoadTablesAsync() {
  // Pairs a table name with the member function that parses and stores its text, so one loop
  // serves all the tables.
  struct Table {
    const char* name;
    void (RelicManager::*apply)(std::string_view);
  };
  static constexpr Table kTables[] = {{"RelicData", &RelicManager::ApplyRelicDataText},
                                      {"RelicUpgradeData", &RelicManager::ApplyUpgradeDataText},
                                      {"RelicRankupData", &RelicManager::ApplyRankupDataText},
                                      {"RelicSkillData", &RelicManager::ApplySkillDataText}};
  for (const Table& table : kTables) {
    std::optional<TableSource::Text> text = TableSource::LoadText(_balanceDataManager, table.name);
    if (!text || text->text.empty()) {
      RLog::LogError(std::string(kLog) + "Resources에서도 " + table.name + " JSON을 찾을 수 없습니다.");
      // A missing table does not stop the rest; the try block below does the same for one that
      // throws while it is parsed.
      continue;
    }
    try {
      (this->*table.apply)(text->text);
    } catch (const std::exception& e) {
      RLog::LogError(std::string(kLog) + table.name + " 로드 중 오류: " + e.what());
    }
  }
  // The body awaits nothing, so this statement is what makes the function a coroutine.
  co_return;
}

void RelicManager::ApplyRelicDataText(std::string_view text) {
  auto rows = engine::json::TryReadDatas<RelicData>(text);
  // On a failed parse or an empty list the setter is not reached, and the table already in force
  // stays.
  if (!rows || rows->empty()) {
    RLog::LogError(std::string(kLog) + "RelicData JSON 파싱 실패 또는 데이터가 비어있습니다.");
    return;
  }
  SetRelicData(std::move(*rows));
}

void RelicManager::ApplyUpgradeDataText(std::string_view text) {
  auto rows = engine::json::TryReadDatas<RelicUpgradeDataJsonData>(text);
  if (!rows || rows->empty()) {
    RLog::LogError(std::string(kLog) + "RelicUpgradeData JSON 파싱 실패 또는 데이터가 비어있습니다.");
    return;
  }
  std::vector<RelicUpgradeDataData> parsed;
  for (const auto& row : *rows) parsed.push_back(*RelicUpgradeDataSOParser::FromJson(row));
  SetUpgradeData(std::move(parsed));
}

void RelicManager::ApplyRankupDataText(std::string_view text) {
  auto rows = engine::json::TryReadDatas<RelicRankupDataData>(text);
  // Unlike the relic and upgrade tables, a bad or empty text is dropped here without a log line.
  if (rows && !rows->empty()) SetRankupData(std::move(*rows));
}

void RelicManager::ApplySkillDataText(std::string_view text) {
  auto rows = engine::json::TryReadDatas<RelicSkillDataData>(text);
  if (rows && !rows->empty()) SetSkillData(std::move(*rows));
}

void RelicManager::SetRelicData(std::vector<RelicData> relics) {
  _relicDataDict.clear();
  // Fills the map before the vector is moved away. With a duplicate id the last row wins in the
  // map, while _relicList keeps every row in table order. Pointers handed out earlier by
  // GetRelicData do not survive the clear above.
  for (const auto& relic : relics) _relicDataDict[relic.id] = relic;
  _relicList = std::move(relics);
  InvalidateCache();
}

void RelicManager::SetUpgradeData(std::vector<RelicUpgradeDataData> rows) {
  _upgradeDataDict.clear();
  for (auto& row : rows) _upgradeDataDict[row.level] = row;
  InvalidateCache();
}

void RelicManager::SetRankupData(std::vector<RelicRankupDataData> rows) {
  _rankupDataDict.clear();
  for (auto& row : rows) _rankupDataDict[{row.grade, row.rank}] = row;
  InvalidateCache();
}

// Keeps the rows by id and, grouped by type, in rising rank. The rank lookups stop at the first
// row above the asked rank, so without the sort they could miss rows. Neither cached bonus reads
// skill rows, so the caches are left alone.
void RelicManager::SetSkillData(std::vector<RelicSkillDataData> rows) {
  _skillDataDict.clear();
  _skillDataByType.clear();
  for (const auto& row : rows) {
    _skillDataDict[row.id] = row;
    // Rows without a skill type stay reachable by id only.
    if (row.skillType != ERelicSkillType::None) _skillDataByType[row.skillType].push_back(row);
  }
  // Equal ranks keep their table order.
  for (auto& [type, list] : _skillDataByType)
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.rank < b.rank; });
}

// ---------------------------------------------------------------- records

engine::Task<> RelicManager::LoadSaveDataAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return;
  std::shared_ptr<RelicSystemSaveData> record;
  std::exception_ptr failure;
  try {
    record = co_await _saveDataManager->LoadDataAsync<RelicSystemSaveData>(ESaveDataType::Relics);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kLog) + "유물 저장 데이터 로드 실패: " + RLog::MessageOf(failure));
  // A failed load and an absent record both end in an empty set, so the slots and caches are reset
  // in every case.
  LoadFromSaveData(record ? *record : RelicSystemSaveData{});
}

void RelicManager::LoadFromSaveData(const RelicSystemSaveData& record) {
  // Keeps a copy of the whole record; later saves rebuild its relic list and carry its other
  // fields along unchanged.
  _saveData = std::make_shared<RelicSystemSaveData>(record);
  ClearRecords();
  for (const RelicSaveData& stored : record.playerRelics) {
    auto entry = std::make_shared<RelicSaveData>(stored);
    // A repeated id overwrites the earlier entry, so the last record in the list wins.
    _playerRelics[entry->relicId] = entry;
  }
  // Slots from the records that hold the last word for their id (the map's), in list order.
  for (const RelicSaveData& stored : record.playerRelics) {
    // Reads the winning entry, not the stored one. If id 12 is listed first as equipped in slot 0
    // and again as unequipped, the map holds the second, and slot 0 is not filled from the first.
    const auto& entry = _playerRelics[stored.relicId];
    // The range check guards the array index below against a slot number from the save that is
    // negative or 4 and above.
    if (entry->isEquipped && entry->slotIndex >= 0 && entry->slotIndex < MAX_EQUIP_SLOTS)
      _equippedSlots[static_cast<size_t>(entry->slotIndex)] = entry;
  }
  InvalidateCache();
}

void RelicManager::SetOwned(int32_t relicId, int32_t rank) {
  auto entry = std::make_shared<RelicSaveData>();
  entry->relicId = relicId;
  entry->isOwned = true;
  // For an id that is not in the table the grade stays at the record's default.
  if (const RelicData* relic = GetRelicData(relicId)) entry->currentGrade = relic->grade;
  entry->currentRank = rank;
  entry->enhanceLevel = 1;
  _playerRelics[relicId] = entry;
  InvalidateCache();
}

std::shared_ptr<RelicSystemSaveData> RelicManager::GetRelicSystemSaveData() const {
  // With a loaded save this is the shared _saveData object itself, its list rebuilt from the live
  // records in order of id, so a caller that keeps the pointer sees it change on the next call.
  // Without one, a fresh object is returned and not kept.
  auto record = _saveData ? _saveData : std::make_shared<RelicSystemSaveData>();
  record->playerRelics.clear();
  for (const auto& [id, entry] : _playerRelics) record->playerRelics.push_back(*entry);
  return record;
}

void RelicManager::StartSave() { SaveRelicDataAsync().Forget(); }

engine::Task<> RelicManager::SaveRelicDataAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return;
  if (!_saveData) _saveData = std::make_shared<RelicSystemSaveData>();
  std::shared_ptr<RelicSystemSaveData> record = GetRelicSystemSaveData();
  std::exception_ptr failure;
  try {
    // Saves a separate copy, because the next call to GetRelicSystemSaveData clears and refills
    // the shared object, possibly while this write is still waiting.
    co_await _saveDataManager->SaveDataAsync(ESaveDataType::Relics, std::make_shared<RelicSystemSaveData>(*record));
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError(std::string(kLog) + "유물 데이터 저장 실패: " + RLog::MessageOf(failure));
}

// ---------------------------------------------------------------- lookups

RelicManager::EquippedSlots RelicManager::GetEquippedRelics() const { return _equippedSlots; }

// Returns the live record, not a copy; the paid steps and the equip plan change it through this
// pointer.
std::shared_ptr<RelicSaveData> RelicManager::GetSaveData(int32_t relicId) const {
  const auto it = _playerRelics.find(relicId);
  return it == _playerRelics.end() ? nullptr : it->second;
}

const RelicData* RelicManager::GetRelicData(int32_t relicId) const {
  const auto it = _relicDataDict.find(relicId);
  return it == _relicDataDict.end() ? nullptr : &it->second;
}

const RelicData* RelicManager::GetRelicDataByPieceCurrency(ECurrencyType pieceCurrency) const {
  for (const auto& relic : _relicList)
    if (relic.rankupCurrency == pieceCurrency) return GetRelicData(relic.id);
  return nullptr;
}

const RelicUpgradeDataData* RelicManager::GetUpgradeData(int32_t level) const {
  const auto it = _upgradeDataDict.find(level);
  return it == _upgradeDataDict.end() ? nullptr : &it->second;
}

const RelicRankupDataData* RelicManager::GetRankupData(ERelicGrade grade, int32_t rank) const {
  const auto it = _rankupDataDict.find({grade, rank});
  return it == _rankupDataDict.end() ? nullptr : &it->second;
}

bool RelicManager::IsOwned(int32_t relicId) const {
  const auto entry = GetSaveData(relicId);
  return entry && entry->isOwned;
}

bool RelicManager::IsMaxEnhance(int32_t relicId) const {
  const auto entry = GetSaveData(relicId);
  return entry && entry->enhanceLevel >= MAX_ENHANCE_LEVEL;
}

// False for a relic with no record as well, so callers check the record first.
bool RelicManager::IsMaxRank(int32_t relicId) const {
  const auto entry = GetSaveData(relicId);
  return entry && entry->currentRank >= MAX_RANK;
}

// ---------------------------------------------------------------- payments

CurrencyManager* RelicManager::Wallet() const { return FindManagerQuietly<CurrencyManager>(); }

bool RelicManager::CanPay(ECurrencyType type, int32_t amount) const {
  CurrencyManager* wallet = Wallet();
  return wallet != nullptr && wallet->CanAfford(type, amount, false);
}

void RelicManager::Spend(ECurrencyType type, int32_t amount, std::string_view tag) {
  // Also keeps a negative cost out, which the minus sign below would turn into a gain. The
  // wallet's answer is not read, so callers check with CanPay beforehand.
  if (amount <= 0) return;
  if (CurrencyManager* wallet = Wallet()) wallet->ModifyCurrency(type, -amount, false, true, tag);
}

// ---------------------------------------------------------------- unlock

bool RelicManager::CanAffordUnlock(int32_t relicId) const {
  const RelicData* relic = GetRelicData(relicId);
  if (relic == nullptr || IsOwned(relicId)) return false;
  const RelicRankupDataData* row = GetRankupData(relic->grade, 1);
  if (row == nullptr) return false;
  if (Wallet() == nullptr) return false;
  // A cost below 1 is free, and Spend then does nothing, but the wallet must still exist for the
  // unlock to go through.
  if (row->fragmentAmount < 1) return true;
  return CanPay(relic->rankupCurrency, row->fragmentAmount);
}

bool RelicManager::AcquireRelic(int32_t relicId) {
  const RelicData* relic = GetRelicData(relicId);
  if (relic == nullptr) return false;
  if (IsOwned(relicId)) {
    RLog::LogError(std::string(kLog) + "이미 보유한 유물입니다: " + std::to_string(relicId));
    return false;
  }
  if (GetRankupData(relic->grade, 1) == nullptr) {
    RLog::LogError(std::string(kLog) + "해금 비용 데이터가 없습니다: " + std::to_string(relicId));
    return false;
  }
  // A lack of pieces is an ordinary refusal and is not logged, unlike the two cases above.
  if (!CanAffordUnlock(relicId)) return false;
  Spend(relic->rankupCurrency, GetRankupData(relic->grade, 1)->fragmentAmount, "AcquireRelic");
  if (auto entry = GetSaveData(relicId)) {
    // A record that exists but is not owned keeps its stored grade, rank and enhance level; only a
    // new record starts at 1.
    entry->isOwned = true;
  } else {
    entry = std::make_shared<RelicSaveData>();
    entry->relicId = relicId;
    entry->isOwned = true;
    entry->currentGrade = relic->grade;
    entry->currentRank = 1;
    entry->enhanceLevel = 1;
    _playerRelics[relicId] = entry;
  }
  InvalidateCache();
  StartSave();
  ShowRelicAcquiredToast(*relic);
  RelicAcquiredMessage message;
  message.RelicId = relicId;
  PublishIfBrokerBound(message);
  return true;
}

void RelicManager::ShowRelicAcquiredToast(const RelicData& relic) const {
  const std::string name = LocalizationManager::GetLocalizedText(relic.nameKey);
  ToastManager::ShowToast(LocalizationManager::GetLocalizedTextFormat("toast_get_relic", name), 0.5f);
}

// ---------------------------------------------------------------- enhance

bool RelicManager::CanEnhance(int32_t relicId) const {
  const auto entry = GetSaveData(relicId);
  if (!entry || !entry->isOwned || entry->enhanceLevel >= MAX_ENHANCE_LEVEL) return false;
  // The cost is that of the level to be reached: a relic at level 7 reads row 8.
  const RelicUpgradeDataData* row = GetUpgradeData(entry->enhanceLevel + 1);
  if (row == nullptr || Wallet() == nullptr) return false;
  if (row->fragmentAmount > 0 && !CanPay(row->fragment, row->fragmentAmount)) return false;
  if (row->currencyAmount > 0 && !CanPay(row->currencyType, row->currencyAmount)) return false;
  return true;
}

bool RelicManager::EnhanceRelic(int32_t relicId) {
  const auto entry = GetSaveData(relicId);
  // Singles out the missing cost row for the log; CanEnhance would refuse it too, but without
  // saying why.
  if (entry && entry->isOwned && entry->enhanceLevel < MAX_ENHANCE_LEVEL && GetUpgradeData(entry->enhanceLevel + 1) == nullptr) {
    RLog::LogError(std::string(kLog) + "강화 데이터가 없습니다: 레벨 " + std::to_string(entry->enhanceLevel + 1));
    return false;
  }
  if (!CanEnhance(relicId)) return false;
  // Must be read before the level goes up, or the lookup would land one row too far.
  const RelicUpgradeDataData row = *GetUpgradeData(entry->enhanceLevel + 1);
  Spend(row.fragment, row.fragmentAmount, "EnhanceRelic");
  Spend(row.currencyType, row.currencyAmount, "EnhanceRelic");
  ++entry->enhanceLevel;
  InvalidateCache();
  StartSave();
  RelicEnhancedMessage message;
  message.RelicId = relicId;
  message.NewLevel = entry->enhanceLevel;
  PublishIfBrokerBound(message);
  return true;
}

// ---------------------------------------------------------------- rank-up

bool RelicManager::CanRankUp(int32_t relicId) const {
  const auto entry = GetSaveData(relicId);
  if (!entry || !entry->isOwned || IsMaxRank(relicId)) return false;
  const RelicData* relic = GetRelicData(relicId);
  if (relic == nullptr) return false;
  const RelicRankupDataData* row = GetRankupData(relic->grade, entry->currentRank + 1);
  if (row == nullptr || Wallet() == nullptr) return false;
  // One payable cost is enough, and an amount below 1 does not count as payable. With a row of 30
  // pieces or 500 currency, a player holding 10 pieces and 800 currency may rank up through the
  // second cost. A row with both amounts at 0 refuses the step, where an unlock would be free.
  const bool pieces = row->fragmentAmount >= 1 && CanPay(relic->rankupCurrency, row->fragmentAmount);
  const bool other = row->currencyAmount >= 1 && CanPay(row->currencyType, row->currencyAmount);
  return pieces || other;
}

bool RelicManager::RankUpRelic(int32_t relicId) {
  const auto entry = GetSaveData(relicId);
  const RelicData* relic = GetRelicData(relicId);
  if (entry && entry->isOwned && relic != nullptr && !IsMaxRank(relicId) &&
      GetRankupData(relic->grade, entry->currentRank + 1) == nullptr) {
    RLog::LogError(std::string(kLog) + "승급 데이터가 없습니다: 랭크 " + std::to_string(entry->currentRank + 1));
    return false;
  }
  if (!CanRankUp(relicId)) return false;
  const RelicRankupDataData row = *GetRankupData(relic->grade, entry->currentRank + 1);
  // Pieces go first when they cover the cost. The else branch needs no check of its own: CanRankUp
  // has passed, so if the pieces fall short the other currency is enough.
  if (row.fragmentAmount > 0 && CanPay(relic->rankupCurrency, row.fragmentAmount))
    Spend(relic->rankupCurrency, row.fragmentAmount, "RankUpRelic");
  else
    Spend(row.currencyType, row.currencyAmount, "RankUpRelic");
  // Read before the rank changes. The caches are then cleared before ShowCombatPowerFromTo takes
  // the second reading, so that it cannot pick up bonuses summed for the old rank.
  const float before = CurrentAttackPower();
  ++entry->currentRank;
  InvalidateCache();
  StartSave();
  ShowCombatPowerFromTo(before);
  RelicRankedUpMessage message;
  message.RelicId = relicId;
  message.NewRank = entry->currentRank;
  PublishIfBrokerBound(message);
  return true;
}

float RelicManager::CurrentAttackPower() {
  if (_damageCalculationManager == nullptr) _damageCalculationManager = FindManagerQuietly<DamageCalculationManager>();
  // With no damage manager 0 stands in, and ShowCombatPowerFromTo returns without a toast if it
  // finds none either.
  return _damageCalculationManager != nullptr ? _damageCalculationManager->BaseAttackPower() : 0.0f;
}

void RelicManager::ShowCombatPowerFromTo(float before) {
  if (_damageCalculationManager == nullptr) _damageCalculationManager = FindManagerQuietly<DamageCalculationManager>();
  if (_damageCalculationManager == nullptr) return;
  // Halves go to the even neighbour.
  const auto from = static_cast<int32_t>(std::nearbyint(before));
  const auto to = static_cast<int32_t>(std::nearbyint(_damageCalculationManager->BaseAttackPower()));
  // Compares the rounded figures: 1200.2 to 1200.4 is 1200 both times and shows nothing, while
  // 1200.4 to 1201.5 shows 1200 to 1202.
  if (from != to) ToastManager::ShowCombatPowerFromTo(from, to, {}, 1.2f, false, "N0");
}

// ---------------------------------------------------------------- equip plan

void RelicManager::ApplyEquipPlan(const std::vector<int32_t>& relicIds) {
  std::array<int32_t, MAX_EQUIP_SLOTS> before{};
  // Empties all the old slots before any is filled. In a single pass, a relic moving from slot 2
  // to slot 0 would get its new flags and then lose them when slot 2 is cleared.
  for (size_t k = 0; k < _equippedSlots.size(); ++k) {
    before[k] = _equippedSlots[k] ? _equippedSlots[k]->relicId : -1;
    if (_equippedSlots[k]) {
      _equippedSlots[k]->isEquipped = false;
      _equippedSlots[k]->slotIndex = -1;
    }
  }
  _equippedSlots = {};
  std::array<int32_t, MAX_EQUIP_SLOTS> after{};
  // Marks the slots as empty with -1; the zeros from the initialiser would read as relic id 0.
  after.fill(-1);
  std::set<int32_t> placed;
  for (size_t k = 0; k < _equippedSlots.size(); ++k) {
    // A short plan leaves the remaining slots empty, and ids past the fourth are ignored.
    const int32_t id = k < relicIds.size() ? relicIds[k] : -1;
    if (id == -1 || !IsOwned(id)) continue;
    // A relic sits in one slot: the first position that names it.
    if (!placed.insert(id).second) continue;
    const auto entry = GetSaveData(id);
    entry->isEquipped = true;
    entry->slotIndex = static_cast<int32_t>(k);
    _equippedSlots[k] = entry;
    after[k] = id;
  }
  // Slots, flags and caches are settled before the first message goes out, so a listener that asks
  // the manager sees the finished plan.
  InvalidateCache();
  StartSave();
  for (size_t k = 0; k < after.size(); ++k) {
    // Only slots that differ publish. With 5 and 7 in slots 0 and 1, the plan {7} gives unequipped
    // 5 and equipped 7 for slot 0, then unequipped 7 for slot 1. A moved relic thus gets both
    // messages, in slot order, and SlotIndex tells which place is meant.
    if (after[k] == before[k]) continue;
    if (before[k] != -1) {
      RelicUnequippedMessage message;
      message.RelicId = before[k];
      message.SlotIndex = static_cast<int32_t>(k);
      PublishIfBrokerBound(message);
    }
    if (after[k] != -1) {
      RelicEquippedMessage message;
      message.RelicId = after[k];
      message.SlotIndex = static_cast<int32_t>(k);
      PublishIfBrokerBound(message);
    }
  }
}

}  // namespace game
