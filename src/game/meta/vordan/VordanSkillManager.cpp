/*
 * Holds a level for each skill the player has opened and works out effect values, upgrade prices
 * and a health bonus from it. Initialisation looks up the other managers, loads the table rows,
 * then the saved levels, and last unlocks what the Vordan's level has reached, a step that needs
 * both loads. An upgrade finds its price row, takes the cost, raises the level and saves; then it
 * raises the completion event, or puts level and currency back when the save is refused. A skill
 * without an entry counts as level 0, which is what locked means throughout.
 */
#include "game/meta/vordan/VordanSkillManager.h"

#include <algorithm>
#include <exception>

#include "engine/util/Format.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/vordan/VordanUpgradeManager.h"
#include "game/modes/ark/ArkModeQuery.h"
#include "game/save/SaveDataManager.h"

namespace game {

REGISTER_MANAGER(VordanSkillManager);

namespace {

// A template so that the const readers get a const iterator and the writers a mutable one from the
// same search.
template <class Levels>
auto FindLevel(Levels& levels, EVordanSkillType skillType) {
  return std::find_if(levels.begin(), levels.end(), [&](const auto& entry) { return entry.first == skillType; });
}

}  // namespace

engine::Task<> VordanSkillManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  _vordanUpgradeManager = GetManager<VordanUpgradeManager>();
  _currencyManager = GetManager<CurrencyManager>();
  _saveDataManager = GetManager<SaveDataManager>();
  co_await LoadVordanSkillDataAsync();
  co_await LoadVordanSkillProgressAsync();
  // Has to come after both loads: the rows carry the unlock levels, and loading a saved record
  // replaces the whole level list, so an unlock made earlier would be wiped. Nothing is saved
  // here; the same check opens these skills again at the next start while the Vordan's level still
  // reaches them.
  CheckAndUnlockSkills();
}

void VordanSkillManager::Cleanup() {
  OnSkillUpgradeCompleted.Clear();
  // The lists must be emptied because loading appends upgrade rows to whatever is there; a second
  // initialisation would otherwise hold them twice.
  _skillLevels.clear();
  _skillSystemData.clear();
  _skillUpgradeData.clear();
  BaseService::Cleanup();
}

bool VordanSkillManager::IsArkMode() const { return IsArkModeOn(); }

float VordanSkillManager::TotalHealthIncreaseBonus() const {
  if (IsArkMode()) return 0.0f;
  int32_t total = 0;
  for (const auto& [type, level] : _skillLevels) {
    // The sum 1 + 2 + ... + L, so reaching level L adds L percent. Skills at levels 3 and 2 give 6
    // + 3 = 9.
    if (level >= 1) total += level * (level + 1) / 2;
  }
  return static_cast<float>(total);
}

bool VordanSkillManager::IsSkillUnlocked(EVordanSkillType skillType) const { return GetSkillLevel(skillType) > 0; }

int32_t VordanSkillManager::GetSkillLevel(EVordanSkillType skillType) const {
  auto found = FindLevel(_skillLevels, skillType);
  return found == _skillLevels.end() ? 0 : found->second;
}

void VordanSkillManager::SetSkillLevel(EVordanSkillType skillType, int32_t level) {
  auto found = FindLevel(_skillLevels, skillType);
  if (found != _skillLevels.end()) {
    found->second = level;
  } else {
    _skillLevels.emplace_back(skillType, level);
  }
}

// Null when the skill has no row, so callers test the result before reading it.
VordanSkillManager::SkillRow VordanSkillManager::GetSkillSystemData(EVordanSkillType skillType) const {
  for (const auto& [type, row] : _skillSystemData) {
    if (type == skillType) return row;
  }
  return nullptr;
}

float VordanSkillManager::GetSkillEffectValue(EVordanSkillType skillType) const {
  SkillRow row = GetSkillSystemData(skillType);
  const int32_t level = GetSkillLevel(skillType);
  if (IsArkMode() || !row || level <= 0) return 0.0f;
  // Level 1 gives the plain base value, hence the minus one. With base 10 and increment 2, level 3
  // gives 10 + 2 x 2 = 14.
  return row->baseValue + row->valueIncrement * static_cast<float>(level - 1);
}

float VordanSkillManager::GetNextSkillEffectValue(EVordanSkillType skillType) const {
  SkillRow row = GetSkillSystemData(skillType);
  if (IsArkMode() || !row) return 0.0f;
  // The current level stands in for (next level - 1), so base 10 and increment 2 at level 3 give
  // 16. A locked skill is at level 0 and shows the base value it would have once unlocked. Whether
  // a further upgrade row exists is not checked here.
  return row->baseValue + row->valueIncrement * static_cast<float>(GetSkillLevel(skillType));
}

VordanSkillManager::UpgradeRow VordanSkillManager::GetSkillUpgradeData(int32_t targetLevel) const {
  for (const UpgradeRow& row : _skillUpgradeData) {
    // Rows are keyed by the level being reached: going from 2 to 3 reads the row whose level is 3.
    // Past the last row the answer is null, which is what caps a skill's level.
    if (row && row->currentSkillLevel == targetLevel) return row;
  }
  return nullptr;
}

VordanSkillManager::UpgradeRow VordanSkillManager::GetNextUpgradeRequirement(EVordanSkillType skillType) const {
  if (!IsSkillUnlocked(skillType)) return nullptr;
  return GetSkillUpgradeData(GetSkillLevel(skillType) + 1);
}

bool VordanSkillManager::HasSufficientCurrency(const UpgradeRow& row) const {
  // A row priced in another currency counts as not affordable, so the upgrade below can charge the
  // row's own cost type.
  if (!row || _currencyManager == nullptr || row->costType != ECurrencyType::VordanRare) return false;
  return _currencyManager->GetCurrency(ECurrencyType::VordanRare) >= row->costValue;
}

bool VordanSkillManager::CanUpgradeSkill(EVordanSkillType skillType) const {
  if (!IsSkillUnlocked(skillType)) return false;
  // Null at the highest level in the table, which makes the answer false there.
  UpgradeRow row = GetNextUpgradeRequirement(skillType);
  return row && HasSufficientCurrency(row);
}

engine::Task<bool> VordanSkillManager::TryUpgradeSkillAsync(EVordanSkillType skillType) {
  auto pin = PinForCoroutine();
  if (!IsSkillUnlocked(skillType)) co_return false;
  // Kept from before the save is awaited, because the undo below puts back exactly this level.
  const int32_t level = GetSkillLevel(skillType);
  UpgradeRow row = GetSkillUpgradeData(level + 1);
  if (!row) co_return false;
  if (!HasSufficientCurrency(row)) co_return false;
  // The cost is taken before the level changes, so a failed payment leaves nothing to undo.
  if (!_currencyManager->SpendCurrency(row->costType, row->costValue, true)) {
    RLog::LogError(engine::Format("[VordanSkillManager] 재화 소모에 실패했습니다: {0}", engine::EnumToString(skillType)));
    co_return false;
  }
  SetSkillLevel(skillType, level + 1);
  const bool accepted = co_await SaveVordanSkillProgressAsync();
  if (!accepted) {
    // The record never reached the save store: the level would be lost at the next start while
    // the cost stayed paid, so both are undone.
    SetSkillLevel(skillType, level);
    _currencyManager->ModifyCurrency(row->costType, row->costValue, false, true, "TryUpgradeSkillAsync");
    RLog::LogError(engine::Format("[VordanSkillManager] 스킬 진행 상황이 저장되지 않아 업그레이드를 되돌렸습니다: {0}",
                                  engine::EnumToString(skillType)));
    co_return false;
  }
  // Raised after the save has been accepted, so listeners are not told of a level that is then
  // taken back.
  OnSkillUpgradeCompleted.Invoke(skillType);
  co_return true;
}

std::vector<EVordanSkillType> VordanSkillManager::CheckAndUnlockSkills() {
  std::vector<EVordanSkillType> unlocked;
  if (_vordanUpgradeManager == nullptr) return unlocked;
  const int32_t vordanLevel = _vordanUpgradeManager->CurrentLevel();
  for (const auto& [type, row] : _skillSystemData) {
    // Skills already open are skipped; without that test a saved level 4 would fall back to 1. It
    // also makes repeated calls harmless, with an empty answer when nothing new opened.
    if (row && vordanLevel >= row->skillUnlockUpgradeLevel && !IsSkillUnlocked(type)) {
      SetSkillLevel(type, 1);
      unlocked.push_back(type);
    }
  }
  return unlocked;
}

void VordanSkillManager::RelockSkill(EVordanSkillType skillType) {
  auto found = FindLevel(_skillLevels, skillType);
  // The entry is erased rather than set to 0, so a later unlock appends the skill at the end of
  // the list. A level above 1 was raised after the unlock and stays.
  if (found != _skillLevels.end() && found->second == 1) _skillLevels.erase(found);
}

std::vector<EVordanSkillType> VordanSkillManager::GetSkillsOrderedByUnlockLevel() const {
  // Sorts a copy, so the table keeps its load order. Skills with equal unlock levels stay in that
  // order too.
  std::vector<std::pair<EVordanSkillType, SkillRow>> ordered = _skillSystemData;
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
    return a.second->skillUnlockUpgradeLevel < b.second->skillUnlockUpgradeLevel;
  });
  std::vector<EVordanSkillType> types;
  for (const auto& [type, row] : ordered) types.push_back(type);
  return types;
}

engine::Task<> VordanSkillManager::LoadVordanSkillDataAsync() {
  try {
    ResourceManager* resources = FindManagerQuietly<ResourceManager>();
    if (resources == nullptr) throw std::runtime_error("ResourceManager가 없습니다");
    VordanSkillSystemDataSO::RegisterAssetLoader();
    VordanSkillUpgradeSystemDataSO::RegisterAssetLoader();
    for (const auto& row : resources->LoadAllResourcesInFolder<VordanSkillSystemDataSO>(VordanSkillSystemDataSO::FOLDER)) {
      auto same = std::find_if(_skillSystemData.begin(), _skillSystemData.end(),
                               [&](const auto& entry) { return entry.first == row->skillType; });
      if (same != _skillSystemData.end()) {
        same->second = row;
      } else {
        _skillSystemData.emplace_back(row->skillType, row);
      }
    }
    for (const auto& row :
         resources->LoadAllResourcesInFolder<VordanSkillUpgradeSystemDataSO>(VordanSkillUpgradeSystemDataSO::FOLDER))
      _skillUpgradeData.push_back(row);
    // The lookup takes the first match, and the stable sort keeps load order among equal levels,
    // so of two rows for one level the first loaded counts. For skill rows it is the last loaded.
    std::stable_sort(_skillUpgradeData.begin(), _skillUpgradeData.end(),
                     [](const UpgradeRow& a, const UpgradeRow& b) { return a->currentSkillLevel < b->currentSkillLevel; });
  } catch (...) {
    RLog::LogError("[VordanSkillManager] 스킬 데이터 로드 실패: " + RLog::MessageOf(std::current_exception()));
  }
  co_return;
}

engine::Task<> VordanSkillManager::LoadVordanSkillProgressAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return;
  std::exception_ptr failure;
  try {
    std::shared_ptr<VordanSkillSaveDataType> record =
        co_await _saveDataManager->LoadDataAsync<VordanSkillSaveDataType>(ESaveDataType::VordanSkill);
    if (record) {
      // Cleared only once a record has arrived: a missing record or a failed load leaves the
      // current levels alone.
      _skillLevels.clear();
      for (const VordanSkillLevelSaveData& entry : record->skillLevels) {
        const auto type = static_cast<EVordanSkillType>(entry.skillType);
        // Values outside the enum are dropped. A type saved twice ends with the later level.
        if (engine::EnumIsDefined(type)) SetSkillLevel(type, entry.level);
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[VordanSkillManager] 스킬 진행 상황 로드 실패: " + RLog::MessageOf(failure));
}

std::shared_ptr<VordanSkillSaveDataType> VordanSkillManager::BuildSaveData() const {
  auto record = std::make_shared<VordanSkillSaveDataType>();
  for (const auto& [type, level] : _skillLevels) {
    // Levels below 1 are left out, since a missing entry reads back as 0 anyway.
    if (level >= 1) record->skillLevels.push_back({static_cast<int32_t>(type), level});
  }
  return record;
}

engine::Task<bool> VordanSkillManager::SaveVordanSkillProgressAsync() {
  auto pin = PinForCoroutine();
  if (_saveDataManager == nullptr) co_return true;
  bool accepted = true;
  std::exception_ptr failure;
  try {
    accepted = co_await _saveDataManager->SaveDataAsync(ESaveDataType::VordanSkill, BuildSaveData());
  } catch (...) {
    failure = std::current_exception();
  }
  // An exception is logged and leaves the answer true; the false that makes an upgrade roll back
  // comes from the store's own refusal.
  if (failure) RLog::LogError("[VordanSkillManager] 스킬 진행 상황 저장 실패: " + RLog::MessageOf(failure));
  co_return accepted;
}

}  // namespace game
