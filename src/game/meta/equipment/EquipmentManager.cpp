// EquipmentManager: start-up and clean-up, the seven tables, item creation and the re-alignment
// of stored items with the tables.

#include "game/meta/equipment/EquipmentManager.h"

#include <algorithm>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Approximately.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"

namespace game {

// Loads the equipment tables into lookup maps, rolls new items from them and brings stored items
// back in line with them. Start-up waits for the table loads as a group, raises _isCacheLoaded,
// then aligns the items already held and fills the empty slots, in that order. CreateEquipment and
// SyncEquipmentStatsFromSO read the same tier and bonus maps, so a new item and a re-aligned one
// of equal tier and rarity end up with the same numbers. A missing stat row leaves the item's
// value alone, and a missing name falls back to the enum's own text.
REGISTER_MANAGER(EquipmentManager);

namespace {

// Indexed by the numeric value of EquipmentType, so the order must follow the enum. A new type
// needs an entry here too, or the lookup in LoadEquipmentTypeDisplayDataAsync reads past the end.
constexpr const char* kBuiltInTypeNames[] = {"실드", "투구", "갑옷", "무기", "에너지 코어", "전투화"};

// Relies on the numeric order of the rarities. Only items for which this holds carry bonus stats,
// so creation and re-alignment must both use this same test.
bool IsAboveRare(EquipmentRarity rarity) {
  return static_cast<int32_t>(rarity) > static_cast<int32_t>(EquipmentRarity::Rare);
}

}  // namespace

// Built on the first call and shared from then on; callers may keep the reference.
const std::vector<EquipmentType>& EquipmentManager::CachedEquipmentTypes() {
  static const std::vector<EquipmentType> types(engine::EnumValues<EquipmentType>().begin(),
                                                engine::EnumValues<EquipmentType>().end());
  return types;
}

EquipmentManager::EquipmentManager() { _enhancementData.BindManager(this); }

engine::Task<> EquipmentManager::InitializeAsync() {
  // Lives in the coroutine frame, so it is held across the suspensions below until the function
  // ends.
  auto pin = PinForCoroutine();
  _resourceManager = GetManager<ResourceManager>();
  _enhancementData.BindManager(this);
  // The loads may finish in any order because each fills maps of its own; none reads what another
  // has loaded.
  std::vector<engine::Task<>> loads;
  loads.push_back(LoadTierDataAsync());
  loads.push_back(LoadBonusValueDataAsync());
  loads.push_back(LoadBonusWeightDataAsync());
  loads.push_back(LoadEquipmentUpgradeDataAsync());
  loads.push_back(LoadEquipmentTypeDisplayDataAsync());
  loads.push_back(LoadEquipmentDisassembleDataAsync());
  loads.push_back(LoadEquipmentChangeDataAsync());
  co_await engine::WhenAll(std::move(loads));
  // Raised only after the loads. LoadFromSaveData checks it and leaves out the alignment and the
  // default items while it is false, so a record applied earlier is caught up by the next two
  // calls.
  _isCacheLoaded = true;
  SyncAllItemStatsAndSaveIfChanged();
  // Runs after the tables are in, since a placeholder takes its attack from the tier row when it
  // is created.
  InitializeDefaultEquipment();
  co_await BaseService::InitializeAsync();
}

void EquipmentManager::Cleanup() {
  OnEquipmentEquipped.Clear();
  OnEquipmentEnhanced.Clear();
  OnInventoryChanged.Clear();
  OnEquipmentRefined.Clear();
  // Lowered along with the tables, so that a save record applied after this point is not aligned
  // against empty maps.
  _isCacheLoaded = false;
  _equippedItems.clear();
  _inventory.clear();
  _tierDataCache.clear();
  _bonusValueDataCache.clear();
  _bonusWeightCache.clear();
  _bonusKoreanNameCache.clear();
  _equipmentTypeDisplayNameCache.clear();
  _equipmentUpgradeCache.clear();
  _equipmentDisaasembleDataCache.clear();
  _equipmentRefineDataCache.clear();
  _resourceManager = nullptr;
  BaseService::Cleanup();
}

// ---------------------------------------------------------------- tables

namespace {

// Without a resource manager the result is an empty list, which the callers index like an empty
// folder. The row type's loader is registered before the folder is read.
template <class Row>
engine::Task<std::vector<std::shared_ptr<const Row>>> LoadEquipmentFolder(ResourceManager* resources) {
  if (resources == nullptr) co_return std::vector<std::shared_ptr<const Row>>{};
  Row::RegisterAssetLoader();
  co_return co_await resources->LoadAllAsync<Row>(Row::FOLDER);
}

// Rebuilds the map from scratch. Null rows are skipped, and of two rows with the same tier the
// later one wins.
void IndexTierRows(const std::vector<std::shared_ptr<const EquipmentTierData>>& rows,
                   std::map<int32_t, EquipmentTierData>& into) {
  into.clear();
  for (const auto& row : rows)
    if (row) into[row->tier] = *row;
}

// Flattens each tier row into one entry per rarity, so a row of tier 3 gives the keys (3, Common)
// to (3, Legendary). Lookups then need the exact pair and no row object.
void IndexTierRarityRows(const std::vector<std::shared_ptr<const EquipmentTierData>>& rows,
                         std::map<std::pair<EquipmentTier, EquipmentRarity>, int32_t>& into) {
  into.clear();
  for (const auto& row : rows) {
    if (!row) continue;
    for (EquipmentRarity rarity : engine::EnumValues<EquipmentRarity>())
      into[{static_cast<EquipmentTier>(row->tier), rarity}] = row->GetIntValue(rarity);
  }
}

// A vector of derived pointers does not convert to a vector of base pointers, so the elements are
// converted one by one. The new list shares ownership of the rows.
template <class Row>
std::vector<std::shared_ptr<const EquipmentTierData>> AsTierRows(const std::vector<std::shared_ptr<const Row>>& rows) {
  return {rows.begin(), rows.end()};
}

}  // namespace

engine::Task<> EquipmentManager::LoadTierDataAsync() {
  auto rows = co_await LoadEquipmentFolder<EquipmentDataSO>(_resourceManager);
  IndexTierRows(AsTierRows(rows), _tierDataCache);
}

engine::Task<> EquipmentManager::LoadBonusValueDataAsync() {
  auto rows = co_await LoadEquipmentFolder<EquipmentBonusValueDataSO>(_resourceManager);
  IndexTierRows(AsTierRows(rows), _bonusValueDataCache);
}

engine::Task<> EquipmentManager::LoadEquipmentDisassembleDataAsync() {
  auto rows = co_await LoadEquipmentFolder<EquipmentDisassembleDataSO>(_resourceManager);
  IndexTierRarityRows(AsTierRows(rows), _equipmentDisaasembleDataCache);
}

// The change table supplies the refinement costs, hence the differently named map.
engine::Task<> EquipmentManager::LoadEquipmentChangeDataAsync() {
  auto rows = co_await LoadEquipmentFolder<EquipmentChangeDataSO>(_resourceManager);
  IndexTierRarityRows(AsTierRows(rows), _equipmentRefineDataCache);
}

engine::Task<> EquipmentManager::LoadBonusWeightDataAsync() {
  // The exception is kept and logged after the try block, so the task still ends normally. A load
  // that throws never reaches ApplyBonusWeightRows, and the earlier weights stay in place; with
  // none, the bonus roll is uniform.
  std::exception_ptr failure;
  try {
    auto rows = co_await LoadEquipmentFolder<EquipmentBonusDataSO>(_resourceManager);
    std::vector<EquipmentBonusData> plain;
    for (const auto& row : rows)
      if (row) plain.push_back(*row);
    ApplyBonusWeightRows(plain);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[EquipmentManager] 추가 스탯 가중치 데이터 로드 실패: " + RLog::MessageOf(failure));
}

// Rebuilds the weights, the names and the total together, as GetRandomBonusType needs weights and
// total from the same rows. For rows X 10, Y 20, X 5 the list becomes X 5, Y 20 with a total of
// 35, so rolls 25 to 34 lie past the kept weights and give X.
void EquipmentManager::ApplyBonusWeightRows(const std::vector<EquipmentBonusData>& rows) {
  _bonusWeightCache.clear();
  _bonusKoreanNameCache.clear();
  _totalBonusWeight = 0;
  for (const auto& row : rows) {
    // A zero or negative weight would break the running sum of the roll, and None is not a stat
    // that can be drawn.
    if (row.statType == EquipmentBonusType::None || row.weight <= 0) continue;
    auto found = std::find_if(_bonusWeightCache.begin(), _bonusWeightCache.end(),
                              [&](const auto& entry) { return entry.first == row.statType; });
    // A type listed again takes the later weight in the first row's place; every accepted row
    // counts towards the total, and a roll past the kept weights falls back to the first type.
    if (found != _bonusWeightCache.end()) found->second = row.weight;
    else _bonusWeightCache.emplace_back(row.statType, row.weight);
    _bonusKoreanNameCache[row.statType] = row.koreanName;
    _totalBonusWeight += row.weight;
  }
}

engine::Task<> EquipmentManager::LoadEquipmentUpgradeDataAsync() {
  std::vector<std::pair<std::string, EquipmentUpgradeData>> named;
  try {
    auto rows = co_await LoadEquipmentFolder<EquipmentUpgradeDataSO>(_resourceManager);
    _equipmentUpgradeCache.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i]) {
        RLog::LogError(engine::Format("[EquipmentUpgradeData] {0}번 인덱스에서 null 데이터 발견!", static_cast<int32_t>(i)));
        continue;
      }
      // The asset name travels with the row so that ApplyUpgradeRows can say which asset has a bad
      // or repeated level.
      named.emplace_back(rows[i]->name(), *rows[i]);
    }
  } catch (...) {
  }
  ApplyUpgradeRows(named);
}

// Keeps the first row of a level and logs later ones, unlike the tier tables, where the last row
// wins. Negative levels are refused, which leaves -1 free as the "no rows" answer of
// MaxEnhancementLevel.
void EquipmentManager::ApplyUpgradeRows(const std::vector<std::pair<std::string, EquipmentUpgradeData>>& namedRows) {
  _equipmentUpgradeCache.clear();
  std::map<int32_t, std::string> names;
  for (const auto& [name, row] : namedRows) {
    if (row.level < 0) {
      RLog::LogError(engine::Format("[EquipmentUpgradeData] 잘못된 레벨 값: {0} 의 level={1}", name, row.level));
      continue;
    }
    if (auto kept = names.find(row.level); kept != names.end()) {
      RLog::LogError(engine::Format("[EquipmentUpgradeData] 중복 레벨 감지: {0} 과 {1} 둘 다 level={2}", name,
                                    kept->second, row.level));
      continue;
    }
    names[row.level] = name;
    _equipmentUpgradeCache[row.level] = row;
  }
}

engine::Task<> EquipmentManager::LoadEquipmentTypeDisplayDataAsync() {
  std::exception_ptr failure;
  try {
    auto rows = co_await LoadEquipmentFolder<EquipmentTypeDisplayDataSO>(_resourceManager);
    _equipmentTypeDisplayNameCache.clear();
    // The built-in names stand in only when the folder has no rows at all. With some rows present,
    // a type without a usable name falls back to its enum text in GetEquipmentTypeDisplayName.
    if (rows.empty()) {
      for (EquipmentType type : CachedEquipmentTypes())
        _equipmentTypeDisplayNameCache[type] = kBuiltInTypeNames[static_cast<size_t>(type)];
    }
    for (const auto& row : rows)
      if (row && !row->displayName.empty()) _equipmentTypeDisplayNameCache[row->equipmentType] = row->displayName;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[EquipmentManager] 장비 타입 표시 이름 데이터 로드 실패: " + RLog::MessageOf(failure));
}

// The pointer leads into the map and becomes invalid once the table is rebuilt or cleared, so use
// it at once and do not store it.
const EquipmentUpgradeData* EquipmentManager::GetEquipmentUpgradeData(int32_t enhancementLevel) const {
  auto found = _equipmentUpgradeCache.find(enhancementLevel);
  return found == _equipmentUpgradeCache.end() ? nullptr : &found->second;
}

// The map is sorted by level, so its last key is the highest. Gaps do not matter: levels 0, 1 and
// 5 give 5.
int32_t EquipmentManager::MaxEnhancementLevel() const {
  return _equipmentUpgradeCache.empty() ? -1 : _equipmentUpgradeCache.rbegin()->first;
}

std::string EquipmentManager::GetEquipmentBonusTypeName(EquipmentBonusType bonusType) const {
  auto found = _bonusKoreanNameCache.find(bonusType);
  // The name from the table goes through the localization lookup, whereas the enum text below is
  // returned untranslated.
  if (found != _bonusKoreanNameCache.end() && !found->second.empty())
    return LocalizationManager::GetLocalizedText(found->second);
  return engine::EnumToString(bonusType);
}

std::string EquipmentManager::GetEquipmentTypeDisplayName(EquipmentType equipmentType) const {
  auto found = _equipmentTypeDisplayNameCache.find(equipmentType);
  return found != _equipmentTypeDisplayNameCache.end() ? found->second : engine::EnumToString(equipmentType);
}

// ---------------------------------------------------------------- creation

EquipmentManager::EquipmentPtr EquipmentManager::CreateEquipment(EquipmentRarity rarity, EquipmentType type,
                                                                 EquipmentTier tier) {
  EquipmentBonusType first = EquipmentBonusType::None;
  EquipmentBonusType second = EquipmentBonusType::None;
  // The two draws are independent, so both may give the same bonus type. Common to Rare items keep
  // None twice and use up no random numbers.
  if (IsAboveRare(rarity)) {
    first = GetRandomBonusType();
    second = GetRandomBonusType();
  }
  auto item = std::make_shared<Equipment>(rarity, type, tier, first);
  item->secondaryBonusType = second;
  if (auto row = _tierDataCache.find(static_cast<int32_t>(tier)); row != _tierDataCache.end())
    item->attackPower = GetStatValueByRarity(row->second, rarity);
  if (IsAboveRare(rarity)) {
    if (auto row = _bonusValueDataCache.find(static_cast<int32_t>(tier)); row != _bonusValueDataCache.end()) {
      item->bonusValue = GetBonusValueByRarity(row->second, rarity);
      // Both bonuses share one value; SyncEquipmentStatsFromSO expects this and sets the two
      // fields to the same number.
      item->secondaryBonusValue = item->bonusValue;
    }
  }
  item->RefreshPaths();
  return item;
}

// Picks a type in proportion to its weight. With weights A 30 and B 70 the roll runs from 0 to 99:
// 29 gives A because 30 > 29, while 30 passes A and gives B once the sum reaches 100.
EquipmentBonusType EquipmentManager::GetRandomBonusType() {
  if (_bonusWeightCache.empty() || _totalBonusWeight <= 0) return GetRandomBonusTypeUniform();
  const int32_t roll = Rng().Range(0, _totalBonusWeight);
  int32_t running = 0;
  for (const auto& [type, weight] : _bonusWeightCache) {
    running += weight;
    if (running > roll) return type;
  }
  return _bonusWeightCache.front().first;
}

// Used when there are no weights. The upper bound is exclusive, so the + 1 is what makes
// AllUnitsAttack reachable. The draw needs the bonus types between the two ends to have
// consecutive numbers.
EquipmentBonusType EquipmentManager::GetRandomBonusTypeUniform() {
  return static_cast<EquipmentBonusType>(Rng().Range(static_cast<int32_t>(EquipmentBonusType::MarineAttack),
                                                     static_cast<int32_t>(EquipmentBonusType::AllUnitsAttack) + 1));
}

bool EquipmentManager::SyncEquipmentStatsFromSO(Equipment& equipment) const {
  bool changed = false;
  if (auto row = _tierDataCache.find(static_cast<int32_t>(equipment.tier)); row != _tierDataCache.end()) {
    const float value = GetStatValueByRarity(row->second, equipment.rarity);
    // Compared with a tolerance, because a rounding difference reported as a change would make the
    // caller save for nothing.
    if (!engine::Approximately(value, equipment.attackPower)) {
      equipment.attackPower = value;
      changed = true;
    }
  }
  // Items up to Rare stop here with their bonus fields untouched, even if those hold something.
  if (!IsAboveRare(equipment.rarity)) return changed;
  auto bonusRow = _bonusValueDataCache.find(static_cast<int32_t>(equipment.tier));
  if (bonusRow == _bonusValueDataCache.end()) return changed;
  const float bonus = GetBonusValueByRarity(bonusRow->second, equipment.rarity);
  if (!engine::Approximately(equipment.bonusValue, bonus)) {
    equipment.bonusValue = bonus;
    changed = true;
  }
  if (!engine::Approximately(equipment.secondaryBonusValue, bonus)) {
    equipment.secondaryBonusValue = bonus;
    changed = true;
  }
  return changed;
}

}  // namespace game
