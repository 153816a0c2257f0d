/*
 * Keeps the unit skins a player owns, wears and has skills slotted from, and answers questions
 * about ranks, costs and looks. Skin rows are loaded first into groups, one group per text id with
 * a row per rank, and also by numeric id, where each id names one row. The saved record is then
 * applied against those rows, and entries they do not know are dropped. Unlocking and ranking up
 * check the wallet, pay, change the maps, raise an event and then queue a save of the whole state.
 * A skin above rank 4 also has its first cost currency turned into its second.
 */
#include "game/meta/skins/UnitSkinManager.h"

#include <algorithm>
#include <cctype>

#include "engine/platform/Prefs.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinDataSO.h"
#include "game/meta/skins/SkinManagerSupport.h"
#include "game/modes/ark/ArkModeQuery.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotManager.h"

namespace game {

REGISTER_MANAGER(UnitSkinManager);

// ---------------------------------------------------------------- lookups

bool UnitSkinManager::IsArkMode() { return IsArkModeOn(); }
CurrencyManager* UnitSkinManager::Wallet() { return GetManager<CurrencyManager>(); }
SaveDataManager* UnitSkinManager::Store() { return FindManagerQuietly<SaveDataManager>(); }

engine::DateTime UnitSkinManager::DeviceUtcNow() const { return ReadDeviceUtcNow(_clockForTests); }

// Null for an unknown or empty group, so callers that get a pointer may use front() without
// another test. The pointer leads into _unitSkinGroups, which LoadUnitSkinDataSOAsync clears.
const std::vector<UnitSkinRow>* UnitSkinManager::Group(const std::string& id) const {
  auto it = _unitSkinGroups.find(id);
  return it == _unitSkinGroups.end() || it->second.empty() ? nullptr : &it->second;
}

// Looks for the exact rank and gives null when the group has a gap there. If two rows share a
// rank, the first in group order is returned.
UnitSkinRow UnitSkinManager::FindByRank(const std::vector<UnitSkinRow>& rows, int32_t rank) {
  for (const UnitSkinRow& row : rows)
    if (row && row->skinRank == rank) return row;
  return nullptr;
}

UnitSkinRow UnitSkinManager::FindRow(int32_t skinId) const {
  auto it = _skinsByNumericId.find(skinId);
  return it == _skinsByNumericId.end() ? nullptr : it->second;
}

// A locked skin is rank 0 here, while GetSkinRank below gives it 1. Tests of ownership or of a
// reached rank need this one.
int32_t UnitSkinManager::GetUnlockedSkinRank(const std::string& id) const {
  if (id.empty()) return 0;
  auto it = _unlockedSkins.find(id);
  return it == _unlockedSkins.end() ? 0 : it->second.rank;
}

// A locked skin counts as rank 1, so GetNextSkinData answers its rank 2 row even before it is
// owned.
int32_t UnitSkinManager::GetSkinRank(const std::string& id) const {
  if (id.empty()) return 0;
  auto it = _unlockedSkins.find(id);
  return it == _unlockedSkins.end() ? 1 : it->second.rank;
}

int32_t UnitSkinManager::GetMaxRank(const std::string& id) const {
  const auto* group = Group(id);
  if (group == nullptr) return 0;
  int32_t highest = 0;
  for (const UnitSkinRow& row : *group) highest = std::max(highest, row->skinRank);
  return highest;
}

// The skin must be owned, below both the data's highest rank and MAX_RANK, and have a row for the
// very next rank. With rows for ranks 1, 2 and 4, a skin at rank 2 passes the limit but has no
// rank 3 row, so the answer is false.
bool UnitSkinManager::HasNextRank(const std::string& id) const {
  const int32_t rank = GetUnlockedSkinRank(id);
  return rank >= 1 && rank < std::min(GetMaxRank(id), MAX_RANK) && GetNextSkinData(id) != nullptr;
}

UnitSkinRow UnitSkinManager::GetNextSkinData(const std::string& id) const {
  if (id.empty()) return nullptr;
  const auto* group = Group(id);
  return group == nullptr ? nullptr : FindByRank(*group, GetSkinRank(id) + 1);
}

// Prefers the row of the owned rank, then the rank 1 row, then the lowest row there is. It is
// therefore null only for an empty id or an id without a group.
UnitSkinRow UnitSkinManager::GetSkinData(const std::string& id) const {
  if (id.empty()) return nullptr;
  const auto* group = Group(id);
  if (group == nullptr) return nullptr;
  if (auto it = _unlockedSkins.find(id); it != _unlockedSkins.end())
    if (UnitSkinRow row = FindByRank(*group, it->second.rank)) return row;
  if (UnitSkinRow row = FindByRank(*group, 1)) return row;
  return group->front();
}

// The price is one unit of the row's first cost currency. The outputs are reset first, so they
// hold None and 0 when the answer is false.
bool UnitSkinManager::TryGetUnlockCost(const std::string& id, ECurrencyType& type, int32_t& cost) const {
  type = ECurrencyType::None;
  cost = 0;
  UnitSkinRow row = GetSkinData(id);
  if (!row) return false;
  type = row->costType1;
  cost = 1;
  return true;
}

// The costs come from the row of the rank being bought, not the current one. A limit break rank
// offers only the first cost, so the second stays None and 0.
bool UnitSkinManager::TryGetRankUpCosts(const std::string& id, ECurrencyType& type1, int32_t& cost1,
                                        ECurrencyType& type2, int32_t& cost2) const {
  type1 = ECurrencyType::None;
  cost1 = 0;
  type2 = ECurrencyType::None;
  cost2 = 0;
  UnitSkinRow next = GetNextSkinData(id);
  if (!next) return false;
  type1 = next->costType1;
  cost1 = next->costAmount1;
  if (!SkinDataSO::IsLimitBreakRank(next->skinRank)) {
    type2 = next->costType2;
    cost2 = next->costAmount2;
  }
  return true;
}

bool UnitSkinManager::CanUnlockSkin(const std::string& id) {
  ECurrencyType type;
  int32_t cost = 0;
  if (IsSkinUnlocked(id) || id.empty() || !TryGetUnlockCost(id, type, cost) || type == ECurrencyType::None || cost == 0)
    return false;
  CurrencyManager* wallet = Wallet();
  return wallet != nullptr && wallet->CanAfford(type, cost, false);
}

// The two costs are alternatives, matching RankUpSkinAsync, which spends one of them. If the next
// rank costs 10 of A or 100 of B, a wallet with 3 A and 120 B can rank up.
bool UnitSkinManager::CanRankUpSkin(const std::string& id) {
  ECurrencyType type1, type2;
  int32_t cost1 = 0, cost2 = 0;
  if (!IsSkinUnlocked(id) || !HasNextRank(id) || !TryGetRankUpCosts(id, type1, cost1, type2, cost2)) return false;
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr) return false;
  const bool first = type1 != ECurrencyType::None && cost1 >= 1 && wallet->CanAfford(type1, cost1, false);
  // Without a real second cost the first alone decides, so a price of 0 never counts as something
  // the player can afford.
  if (type2 == ECurrencyType::None || cost2 == 0) return first;
  return first || wallet->CanAfford(type2, cost2, false);
}

// Compares the worn row with the row of the skin's current rank. If row 101 was put on and a
// rank-up made 102 current, the answer is false until the skin is put on again.
bool UnitSkinManager::IsEquipped(const std::string& id) const {
  UnitSkinRow row = GetSkinData(id);
  if (!row) return false;
  auto it = _equippedSkins.find(row->targetUnit);
  return it != _equippedSkins.end() && it->second == row->id;
}

// --- numeric forms

bool UnitSkinManager::IsSkinUnlocked(int32_t skinId) const {
  // The numeric id of any rank's row stands for the whole skin here, because ownership is kept
  // under the text id.
  UnitSkinRow row = FindRow(skinId);
  return row && IsSkinUnlocked(row->unitSkinId);
}
int32_t UnitSkinManager::GetUnlockedSkinRank(int32_t skinId) const {
  UnitSkinRow row = FindRow(skinId);
  return row ? GetUnlockedSkinRank(row->unitSkinId) : 0;
}
// An unknown id answers 1, the same as a locked skin.
int32_t UnitSkinManager::GetSkinRank(int32_t skinId) const {
  UnitSkinRow row = FindRow(skinId);
  return row ? GetSkinRank(row->unitSkinId) : 1;
}
bool UnitSkinManager::HasNextRank(int32_t skinId) const {
  UnitSkinRow row = FindRow(skinId);
  return row && HasNextRank(row->unitSkinId);
}
// Counts on from the rank of the row named, not from the owned rank: the id of a rank 2 row gives
// the rank 3 row even when rank 4 is owned.
UnitSkinRow UnitSkinManager::GetNextSkinData(int32_t skinId) const {
  UnitSkinRow row = FindRow(skinId);
  const auto* group = row ? Group(row->unitSkinId) : nullptr;
  return group == nullptr ? nullptr : FindByRank(*group, row->skinRank + 1);
}
UnitSkinRow UnitSkinManager::GetSkinData(int32_t skinId) const {
  UnitSkinRow row = FindRow(skinId);
  return row ? GetSkinData(row->unitSkinId) : nullptr;
}
bool UnitSkinManager::TryGetUnlockCost(int32_t skinId, ECurrencyType& type, int32_t& cost) const {
  type = ECurrencyType::None;
  cost = 0;
  UnitSkinRow row = FindRow(skinId);
  if (!row) return false;
  type = row->costType1;
  cost = 1;
  return true;
}
bool UnitSkinManager::TryGetRankUpCosts(int32_t skinId, ECurrencyType& type1, int32_t& cost1, ECurrencyType& type2,
                                        int32_t& cost2) const {
  type1 = ECurrencyType::None;
  cost1 = 0;
  type2 = ECurrencyType::None;
  cost2 = 0;
  UnitSkinRow next = GetNextSkinData(skinId);
  if (!next) return false;
  type1 = next->costType1;
  type2 = next->costType2;
  cost1 = 1;
  cost2 = 1;
  return true;
}
bool UnitSkinManager::CanUnlockSkin(int32_t skinId) {
  UnitSkinRow row = FindRow(skinId);
  return row && CanUnlockSkin(row->unitSkinId);
}
bool UnitSkinManager::CanRankUpSkin(int32_t skinId) {
  ECurrencyType type1, type2;
  int32_t cost1 = 0, cost2 = 0;
  if (!IsSkinUnlocked(skinId) || !HasNextRank(skinId) || !TryGetRankUpCosts(skinId, type1, cost1, type2, cost2)) return false;
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr) return false;
  const bool first = type1 != ECurrencyType::None && wallet->CanAfford(type1, cost1, false);
  if (type2 == ECurrencyType::None) return first;
  return first || wallet->CanAfford(type2, cost2, false);
}
engine::Task<bool> UnitSkinManager::UnlockSkinAsync(int32_t skinId) {
  UnitSkinRow row = FindRow(skinId);
  if (!row) co_return false;
  co_return co_await UnlockSkinAsync(row->unitSkinId);
}
engine::Task<bool> UnitSkinManager::RankUpSkinAsync(int32_t skinId, ECurrencyType useCostType) {
  UnitSkinRow row = FindRow(skinId);
  if (!row) co_return false;
  co_return co_await RankUpSkinAsync(row->unitSkinId, useCostType);
}
// The id only picks out the skin. The row put on is the one for the owned rank, whichever rank's
// id was passed.
engine::Task<bool> UnitSkinManager::EquipSkinAsync(int32_t skinId) {
  UnitSkinRow row = FindRow(skinId);
  if (!row) co_return false;
  co_return co_await EquipSkinAsync(row->unitSkinId);
}
// True only for the exact row that is worn; the id of another rank of the same skin answers false.
bool UnitSkinManager::IsEquipped(int32_t skinId) const {
  UnitSkinRow row = FindRow(skinId);
  if (!row || !GetSkinData(row->unitSkinId)) return false;
  auto it = _equippedSkins.find(row->targetUnit);
  return it != _equippedSkins.end() && it->second == skinId;
}

// ---------------------------------------------------------------- worn skins and looks

std::optional<std::string> UnitSkinManager::GetEquippedSkinId(EUnitType unitType) const {
  // The worn map holds numeric row ids, and all ranks of a skin share a text id. A unit still
  // wearing an earlier rank's row therefore resolves to the right skin and look.
  auto it = _equippedSkins.find(unitType);
  if (it == _equippedSkins.end()) return std::nullopt;
  UnitSkinRow row = FindRow(it->second);
  if (!row) return std::nullopt;
  return row->unitSkinId;
}

// 0 means that the unit wears nothing. Unlike GetEquippedSkinId, this does not check that the id
// has a row.
int32_t UnitSkinManager::GetEquippedSkinNumericId(EUnitType unitType) const {
  auto it = _equippedSkins.find(unitType);
  return it == _equippedSkins.end() ? 0 : it->second;
}

std::shared_ptr<const engine::Sprite> UnitSkinManager::GetUnitSkinSprite(const std::string& id) const {
  return ResourceUtility::GetUnitSkinIcon(id);
}

// Null until LoadResourceConfigAsync has loaded the config, and also if that load failed, so
// callers must handle a missing entry.
const UnitSkinResourceEntry* UnitSkinManager::GetSkinResource(const std::string& id) const {
  return _skinResourceConfig ? _skinResourceConfig->GetEntry(id) : nullptr;
}

const UnitSkinResourceEntry* UnitSkinManager::GetEquippedSkinResource(EUnitType unitType) const {
  const auto id = GetEquippedSkinId(unitType);
  return id ? GetSkinResource(*id) : nullptr;
}

// ---------------------------------------------------------------- listings

std::vector<UnlockedUnitSkinData> UnitSkinManager::GetUnlockedSkins(std::optional<EUnitType> unitType) const {
  std::vector<UnlockedUnitSkinData> out;
  for (const auto& [id, unlocked] : _unlockedSkins) {
    if (unitType) {
      // The owned entry does not carry its unit, so the filter takes it from the skin's row. An
      // owned skin without a row is left out of a filtered list but kept in an unfiltered one.
      UnitSkinRow row = GetSkinData(id);
      if (!row || row->targetUnit != *unitType) continue;
    }
    out.push_back(unlocked);
  }
  return out;
}

// Lists a row for every rank, not one per skin. The order is unit, then id, then rank, which keeps
// the ranks of one skin together and rising.
std::vector<UnitSkinRow> UnitSkinManager::GetAllSkinsData(std::optional<EUnitType> unitType) const {
  std::vector<UnitSkinRow> out;
  for (const auto& [key, row] : _unitSkinDataDict)
    if (!unitType || row->targetUnit == *unitType) out.push_back(row);
  // The skin ids in the reader's text order, as a list shows names.
  std::stable_sort(out.begin(), out.end(), [](const UnitSkinRow& a, const UnitSkinRow& b) {
    if (a->targetUnit != b->targetUnit) return a->targetUnit < b->targetUnit;
    if (const int byId = engine::str::CompareText(a->unitSkinId, b->unitSkinId); byId != 0) return byId < 0;
    return a->skinRank < b->skinRank;
  });
  return out;
}

// Gives one row per skin: the owned rank's row, else rank 1, else the lowest. Owned skins come
// first and higher ranks lead, so owned rank 2, locked rank 1 and owned rank 4 come out as 4, 2,
// locked. Ties keep the order in which the groups were loaded.
std::vector<UnitSkinRow> UnitSkinManager::GetPickedSkinsFromGroups(std::optional<EUnitType> unitType) const {
  std::vector<UnitSkinRow> picks;
  for (const std::string& id : _groupOrder) {
    const auto* group = Group(id);
    if (group == nullptr) continue;
    if (unitType && group->front()->targetUnit != *unitType) continue;
    UnitSkinRow pick;
    if (auto it = _unlockedSkins.find(id); it != _unlockedSkins.end()) pick = FindByRank(*group, it->second.rank);
    if (!pick) pick = FindByRank(*group, 1);
    if (!pick) pick = group->front();
    picks.push_back(pick);
  }
  std::stable_sort(picks.begin(), picks.end(), [this](const UnitSkinRow& a, const UnitSkinRow& b) {
    const bool ua = IsSkinUnlocked(a->unitSkinId), ub = IsSkinUnlocked(b->unitSkinId);
    if (ua != ub) return ua;
    return a->skinRank > b->skinRank;
  });
  return picks;
}

// Only the lowest rank's two cost currencies are compared. When several skins share a currency,
// the first loaded group wins. The rows are returned as a copy of the list, so the caller may keep
// or change it.
std::optional<std::vector<UnitSkinRow>> UnitSkinManager::GetSkinGroupByCurrencyType(ECurrencyType currency) const {
  for (const std::string& id : _groupOrder) {
    const auto* group = Group(id);
    if (group == nullptr) continue;
    const UnitSkinRow& lowest = group->front();
    if (lowest->costType1 == currency || lowest->costType2 == currency) return *group;
  }
  return std::nullopt;
}

// Above 4 means rank 5 or more, the same threshold at which RegisterMaxRankConversions redirects
// the currency. A locked skin is rank 0 and a currency without a group answers false.
bool UnitSkinManager::IsSkinMaxRankByCurrencyType(ECurrencyType currency) const {
  const auto group = GetSkinGroupByCurrencyType(currency);
  return group && GetUnlockedSkinRank(group->front()->unitSkinId) > 4;
}

// Decided by the enum name alone, in any letter case, so renaming a currency can change the
// answer.
bool UnitSkinManager::IsLegendarySkinCurrency(ECurrencyType currency) {
  std::string name = engine::EnumToString(currency);
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("legendary") != std::string::npos;
}

// An owned skin answers with the row id stored at its last unlock or rank-up, even if its group is
// missing. A locked one answers with its rank 1 row, or else the lowest, and 0 means there is
// nothing to show.
int32_t UnitSkinManager::ResolvePreferredSkinIdForGroup(const std::string& id) const {
  if (id.empty()) return 0;
  if (auto it = _unlockedSkins.find(id); it != _unlockedSkins.end() && it->second.skinId != 0) return it->second.skinId;
  const auto* group = Group(id);
  if (group == nullptr) return 0;
  if (UnitSkinRow first = FindByRank(*group, 1)) return first->id;
  return group->front()->id;
}

// ---------------------------------------------------------------- start-up and save

engine::Task<> UnitSkinManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  // Rows must be in place before the save is read, because ApplyRecord drops every saved skin
  // whose id is not among them.
  co_await LoadUnitSkinDataSOAsync();
  co_await LoadUnitSkinDataAsync();
  co_await LoadResourceConfigAsync();
  // The manager may have been destroyed while the loads were awaited. The conversions come last
  // because they need both the groups and the owned ranks.
  if (!engine::IsAlive(this)) co_return;
  RegisterMaxRankConversions();
}

void UnitSkinManager::Cleanup() {
  _unitSkinDataDict.clear();
  _unlockedSkins.clear();
  _equippedSkills.clear();
  _equippedSkins.clear();
  BaseManager::Cleanup();
}

// Rebuilds the groups and the rank lookup from the row assets. A failure is logged and not passed
// on, so start-up continues with whatever rows were stored before it.
engine::Task<> UnitSkinManager::LoadUnitSkinDataSOAsync() {
  _unitSkinDataDict.clear();
  _unitSkinGroups.clear();
  _groupOrder.clear();
  ResourceManager* resources = GetManager<ResourceManager>();
  if (resources == nullptr) co_return;
  UnitSkinDataSO::RegisterAssetLoader();
  std::exception_ptr failure;
  try {
    auto rows = co_await resources->LoadAllAsync<UnitSkinDataSO>(UnitSkinDataSO::FOLDER);
    for (const auto& row : rows) {
      // Rows dropped here never reach a group, which lets GetMaxRank and the listings read group
      // rows without a null test.
      if (!row || row->unitSkinId.empty()) continue;
      auto& list = _unitSkinGroups[row->unitSkinId];
      // A group's place is set by its first row, so _groupOrder follows load order. The listings
      // and the currency lookup depend on it for ties and first matches.
      if (list.empty()) _groupOrder.push_back(row->unitSkinId);
      list.push_back(row);
      _skinsByNumericId[row->id] = row;
    }
    for (auto& [id, list] : _unitSkinGroups) {
      // Rising rank order makes front() the lowest rank, which the fallbacks and the currency
      // checks rely on.
      std::stable_sort(list.begin(), list.end(), [](const UnitSkinRow& a, const UnitSkinRow& b) { return a->skinRank < b->skinRank; });
      for (const UnitSkinRow& row : list) _unitSkinDataDict[GetCompositeKey(id, row->skinRank)] = row;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[UnitSkinManager] 유닛 스킨 데이터 SO 로드 실패: " + RLog::MessageOf(failure));
}

engine::Task<> UnitSkinManager::LoadUnitSkinDataAsync() {
  SaveDataManager* store = Store();
  if (store == nullptr) co_return;
  std::exception_ptr failure;
  try {
    auto record = co_await store->LoadDataAsync<UnitSkinSaveDataType>(ESaveDataType::UnitSkin);
    // The manager may have gone while the record was being read, so it is tested before its maps
    // are written. Without a record the maps stay as they are.
    if (record && engine::IsAlive(this)) ApplyRecord(*record);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[UnitSkinManager] 유닛 스킨 데이터 로드 실패: " + RLog::MessageOf(failure));
}

// Takes a record already in memory. The skin rows must be loaded by then, or every saved skin is
// dropped as unknown.
void UnitSkinManager::LoadFromSaveRecord(const UnitSkinSaveDataType& record) {
  ApplyRecord(record);
  RegisterMaxRankConversions();
}

void UnitSkinManager::ApplyRecord(const UnitSkinSaveDataType& record) {
  // Owned skins are rebuilt first because the skill loop below looks up each skill's owner in this
  // map.
  _unlockedSkins.clear();
  for (const auto& saved : record.unlockedSkins) {
    if (!_skinsByNumericId.contains(saved.skinId)) continue;
    // A time that cannot be read becomes the default DateTime, so a bad stamp does not cost the
    // player the skin.
    const auto time = engine::DateTime::TryFromBinary(saved.unlockTime);
    _unlockedSkins[saved.groupKey] =
        UnlockedUnitSkinData{saved.groupKey, saved.skinId, saved.groupKey, saved.rank, time.value_or(engine::DateTime{})};
  }
  // Equipped skills of owned skins only, each naming its skin's current rank row.
  _equippedSkills.clear();
  for (const auto& saved : record.equippedSkills) {
    UnitSkinRow row = FindRow(saved.skinId);
    if (!row) continue;
    auto owned = _unlockedSkins.find(row->unitSkinId);
    if (owned == _unlockedSkins.end()) continue;
    // A skill saved with rank 1 row 101 becomes 103 if the skin is now owned as row 103. The saved
    // id is kept only when the owned entry has no row id.
    const int32_t current = owned->second.skinId != 0 ? owned->second.skinId : saved.skinId;
    _equippedSkills.push_back({current, saved.slotIndex, saved.subIndex});
  }
  _equippedSkins.clear();
  // Worn skins are taken as saved, even one that names an earlier rank's row.
  for (const auto& saved : record.equippedSkins)
    if (FindRow(saved.skinId)) _equippedSkins[static_cast<EUnitType>(saved.unitType)] = saved.skinId;
}

// A failed load is logged and start-up goes on; skins then simply have no resource entry.
engine::Task<> UnitSkinManager::LoadResourceConfigAsync() {
  std::exception_ptr failure;
  try {
    UnitSkinResourceConfigSO::RegisterAssetLoader();
    if (ResourceManager* resources = GetManager<ResourceManager>())
      _skinResourceConfig = resources->LoadResource<UnitSkinResourceConfigSO>(UnitSkinResourceConfigSO::PATH);
    co_await engine::NextFrame();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[UnitSkinManager] 스킨 리소스 설정 로드 실패: " + RLog::MessageOf(failure));
}

engine::Task<> UnitSkinManager::SaveUnitSkinDataAsync() {
  SaveDataManager* store = Store();
  if (store == nullptr) co_return;
  // The state is copied into a record of its own before the wait, so later changes to the maps
  // cannot alter a save already queued. Failures are logged and swallowed in QueueSkinRecordSave,
  // so the actions still return true after a failed save.
  auto record = std::make_shared<UnitSkinSaveDataType>();
  for (const auto& [id, unlocked] : _unlockedSkins)
    record->unlockedSkins.push_back({unlocked.groupKey.empty() ? unlocked.unitSkinId : unlocked.groupKey, unlocked.skinId,
                                     unlocked.rank, unlocked.unlockTime.ToBinary()});
  for (const auto& skill : _equippedSkills) record->equippedSkills.push_back({skill.skinId, skill.slotIndex, skill.subIndex});
  for (const auto& [unit, skinId] : _equippedSkins) record->equippedSkins.push_back({static_cast<int32_t>(unit), skinId});
  co_await QueueSkinRecordSave(store, ESaveDataType::UnitSkin, std::move(record), "[UnitSkinManager] 유닛 스킨 데이터 저장 실패: ");
}

void UnitSkinManager::ConvertAndRegister(ECurrencyType skinCurrency, ECurrencyType secondCurrency) {
  ConvertAndRedirectSkinCurrency(Wallet(), skinCurrency, secondCurrency);
}

// Sets up the redirects again from the owned ranks after each load. If a rank 5 skin costs A or B,
// the A still held is converted to B and later gains of A go to B. Locked skins count as rank 0
// and are passed over.
void UnitSkinManager::RegisterMaxRankConversions() {
  if (FindManagerQuietly<CurrencyManager>() == nullptr || _unitSkinGroups.empty()) return;
  for (const std::string& id : _groupOrder) {
    const auto* group = Group(id);
    if (group == nullptr || GetUnlockedSkinRank(id) <= 4) continue;
    const UnitSkinRow& first = group->front();
    // Both currencies are needed: with either one None there is nothing to convert or nowhere to
    // put it.
    if (first->costType1 == ECurrencyType::None || first->costType2 == ECurrencyType::None) continue;
    ConvertAndRegister(first->costType1, first->costType2);
  }
}

// ---------------------------------------------------------------- actions

void UnitSkinManager::MarkFirstUnlock(EUnitType unitType) {
  try {
    // The flag is kept per unit type in the device's preferences, so the red dot check runs only
    // for the first unlock of that unit.
    const std::string key = engine::str::ReplaceAll(FIRST_UNLOCK_KEY_FORMAT, "{0}", engine::EnumToString(unitType));
    engine::Prefs& prefs = engine::Prefs::Default();
    if (prefs.GetInt(key, 0) != 0) return;
    prefs.SetInt(key, 1);
    prefs.Save();
    if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckUnitSkinSkillEquipAvailability(unitType);
  } catch (...) {
    // The red dot is a hint; a store that cannot be written changes nothing else.
  }
}

// Buys a locked skin for one unit of its first cost currency. False means that nothing was spent
// or changed; once the payment succeeds the method goes on to grant the skin and returns true.
engine::Task<bool> UnitSkinManager::UnlockSkinAsync(std::string id) {
  if (IsSkinUnlocked(id)) co_return false;
  UnitSkinRow row = GetSkinData(id);
  if (!row) {
    RLog::LogError("[UnitSkinManager] 스킨 데이터를 찾을 수 없음: " + id);
    co_return false;
  }
  ECurrencyType type;
  int32_t cost = 0;
  if (!TryGetUnlockCost(id, type, cost) || type == ECurrencyType::None || cost < 1) {
    RLog::LogError("[UnitSkinManager] 해금 비용 계산 실패: " + id);
    co_return false;
  }
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr || !wallet->CanAfford(type, 1, true)) co_return false;
  if (!wallet->ModifyCurrency(type, -1, false, true, "UnlockSkinAsync")) co_return false;
  // The skin is granted only after the payment went through. No co_await stands between the
  // ownership test at the top and this write, so a second unlock cannot slip in and pay twice.
  _unlockedSkins[id] = UnlockedUnitSkinData{row->unitSkinId, row->id, row->unitSkinId, row->skinRank, DeviceUtcNow()};
  OnSkinUnlocked.Invoke(row->id);
  MarkFirstUnlock(row->targetUnit);
  // The new skin is put on only when the unit wears nothing, so a look the player chose is not
  // replaced.
  if (!_equippedSkins.contains(row->targetUnit)) {
    _equippedSkins[row->targetUnit] = row->id;
    OnSkinEquipped.Invoke(row->id);
  }
  co_await AutoEquipSkillForSkinAsync(row->id);
  // One save after the wear and skill steps covers the whole unlock, so the record is not queued
  // with the skin owned but not yet worn.
  co_await SaveUnitSkinDataAsync();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(row->unitSkinId + "_name") + " " +
                              LocalizationManager::GetLocalizedText("toast_unlock") + "!",
                          0.1f, ToastType::Default);
  co_return true;
}

// Buys the next rank with whichever of the two currencies the caller names. A refusal happens
// before any payment and leaves wallet and maps as they were.
engine::Task<bool> UnitSkinManager::RankUpSkinAsync(std::string id, ECurrencyType useCostType) {
  // The cap at rank 5 (HasNextRank) is the callers' test through CanRankUpSkin; any next row is taken.
  UnitSkinRow next = GetNextSkinData(id);
  if (!IsSkinUnlocked(id) || id.empty() || !next) co_return false;
  ECurrencyType type1, type2;
  int32_t cost1 = 0, cost2 = 0;
  if (!TryGetRankUpCosts(id, type1, cost1, type2, cost2)) {
    RLog::LogError("[UnitSkinManager] 랭크업 비용 계산 실패: " + id);
    co_return false;
  }
  int32_t amount = 0;
  // The named currency selects its own price. If both costs use the same currency, the first
  // amount applies.
  if (useCostType == type1) amount = cost1;
  else if (useCostType == type2) amount = cost2;
  else {
    RLog::LogError("[UnitSkinManager] 잘못된 재화 타입 선택: " + engine::EnumToString(useCostType));
    co_return false;
  }
  // Also stops a call that names None at a limit break rank: None matches the empty second cost,
  // whose amount is 0.
  if (amount < 1) {
    RLog::LogError("[UnitSkinManager] 잘못된 요구 비용: " + std::to_string(amount));
    co_return false;
  }
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr || !wallet->CanAfford(useCostType, amount, false)) co_return false;
  if (!wallet->ModifyCurrency(useCostType, -amount, false, true, "RankUpSkinAsync")) co_return false;
  // The entry is replaced as a whole, so unlockTime now holds the time of the rank-up and not that
  // of the first unlock.
  _unlockedSkins[id] = UnlockedUnitSkinData{id, next->id, id, next->skinRank, DeviceUtcNow()};
  // Slotted skills name a row, so those of this skin are moved to the new rank's row: a slot
  // holding 101 becomes 102 when 102 is the next row. Slots of other skins are untouched.
  for (auto& skill : _equippedSkills) {
    UnitSkinRow row = FindRow(skill.skinId);
    if (row && row->unitSkinId == id) skill.skinId = next->id;
  }
  // The worn entry keeps the row it named when the skin was put on; wearing the skin again puts on
  // the new rank's row.
  OnSkinRankUp.Invoke(next->id, next->skinRank);
  // Runs after the payment, so only what is left of the first currency is converted. With 12 held
  // and 10 spent, the remaining 2 are converted and later gains go to the second currency.
  if (next->skinRank == MAX_RANK) ConvertAndRegister(next->costType1, next->costType2);
  co_await SaveUnitSkinDataAsync();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("rank_up"), 0.1f, ToastType::Default);
  co_return true;
}

// Works as a toggle: asking for the row that is already worn takes it off. Only owned skins are
// accepted.
engine::Task<bool> UnitSkinManager::EquipSkinAsync(std::string id) {
  if (!IsSkinUnlocked(id)) co_return false;
  UnitSkinRow row = GetSkinData(id);
  if (!row) {
    RLog::LogError("[UnitSkinManager] 스킨 데이터를 찾을 수 없음: " + id);
    co_return false;
  }
  // The comparison uses the current rank's row. After a rank-up the worn row is an older one, so
  // this call puts on the new row and does not undress the unit.
  if (auto worn = _equippedSkins.find(row->targetUnit); worn != _equippedSkins.end() && worn->second == row->id)
    co_return co_await UnequipSkinAsync(row->targetUnit);
  _equippedSkins[row->targetUnit] = row->id;
  // Raised after the map is changed and before the save is awaited, so listeners that query the
  // manager already see the new skin.
  OnSkinEquipped.Invoke(row->id);
  co_await SaveUnitSkinDataAsync();
  co_return true;
}

// Returns false without an event or a save when the unit wears nothing. The event carries the unit
// type, since the worn entry is already gone when it is raised.
engine::Task<bool> UnitSkinManager::UnequipSkinAsync(EUnitType unitType) {
  if (!_equippedSkins.contains(unitType)) co_return false;
  _equippedSkins.erase(unitType);
  OnSkinUnequipped.Invoke(unitType);
  co_await SaveUnitSkinDataAsync();
  co_return true;
}

}  // namespace game
