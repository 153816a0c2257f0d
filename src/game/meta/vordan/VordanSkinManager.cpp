/*
 * Keeps which skins are owned and at what rank, which one is worn, and the health bonus they give,
 * and runs the paid unlock and rank-up actions. Table rows form groups by their text skin id, one
 * row per rank, and can also be found by the row's own number. Rows must load before the save
 * record, whose entries are dropped when their row is unknown, and currency conversions are
 * registered last because they depend on owned ranks. A paid action checks, charges, changes the
 * state, raises its event and then saves. In the Ark mode the worn skin and the bonus read as
 * absent while the stored state stays unchanged.
 */
#include "game/meta/vordan/VordanSkinManager.h"

#include <algorithm>

#include "engine/platform/Prefs.h"
#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManagerSupport.h"
#include "game/modes/ark/ArkModeQuery.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(VordanSkinManager);

// ---------------------------------------------------------------- lookups

CurrencyManager* VordanSkinManager::Wallet() const { return FindManagerQuietly<CurrencyManager>(); }
SaveDataManager* VordanSkinManager::Store() const { return FindManagerQuietly<SaveDataManager>(); }

engine::DateTime VordanSkinManager::Now() const {
  // The test clock wins when it yields a time; otherwise times are in UTC.
  if (auto now = ReadSkinClock(_clockForTests)) return *now;
  return engine::DateTime::UtcNow();
}

const std::vector<VordanSkinRow>* VordanSkinManager::Group(const std::string& id) const {
  auto it = _vordanSkinGroups.find(id);
  // A missing group and an empty one both give null, so callers that pass the null check may take
  // front() directly.
  return it == _vordanSkinGroups.end() || it->second.empty() ? nullptr : &it->second;
}

VordanSkinRow VordanSkinManager::FindByRank(const std::vector<VordanSkinRow>& rows, int32_t rank) {
  for (const VordanSkinRow& row : rows)
    if (row && row->rank == rank) return row;
  return nullptr;
}

VordanSkinRow VordanSkinManager::FindRow(int32_t rowId) const {
  // Answers the exact row asked for, at that row's own rank, whatever rank the player holds.
  auto it = _skinsByNumericId.find(rowId);
  return it == _skinsByNumericId.end() ? nullptr : it->second;
}

bool VordanSkinManager::CanAffordOne(ECurrencyType type, int32_t amount) const {
  CurrencyManager* wallet = Wallet();
  // A cost type of None, an amount below 1 or an absent wallet all count as not affordable.
  return type != ECurrencyType::None && amount >= 1 && wallet != nullptr && wallet->CanAfford(type, amount, false);
}

void VordanSkinManager::StoreUnlocked(UnlockedVordanSkinData entry) {
  // A skin keeps its place when its entry is replaced (a rank-up); a new one goes last.
  if (!_unlockedSkins.contains(entry.groupKey)) _unlockOrder.push_back(entry.groupKey);
  // Copied first, so the lookup does not depend on the entry being moved from.
  std::string key = entry.groupKey;
  _unlockedSkins[key] = std::move(entry);
}

// ---------------------------------------------------------------- ranks and rows

VordanSkinRow VordanSkinManager::GetSkinData(const std::string& id) const {
  if (id.empty()) return nullptr;
  const auto* group = Group(id);
  if (group == nullptr) return nullptr;
  // Tries the owned rank first, then rank 1, then the lowest row of the group. A skin owned at
  // rank 3 gives its rank 3 row and one not owned gives rank 1; a known group therefore yields a
  // row even when the owned rank has none in the table.
  if (auto it = _unlockedSkins.find(id); it != _unlockedSkins.end())
    if (VordanSkinRow row = FindByRank(*group, it->second.rank)) return row;
  if (VordanSkinRow row = FindByRank(*group, 1)) return row;
  return group->front();
}

VordanSkinRow VordanSkinManager::GetSkinData(int32_t rowId) const {
  VordanSkinRow row = FindRow(rowId);
  // The number serves only to find the skin: the id of a rank 1 row answers the rank 3 row when
  // the skin is owned at rank 3.
  return row ? GetSkinData(row->skinId) : nullptr;
}

VordanSkinRow VordanSkinManager::GetNextSkinData(const std::string& id) const {
  const auto* group = Group(id);
  // A skin not owned counts as rank 1 here, so its next row is rank 2.
  return group == nullptr ? nullptr : FindByRank(*group, GetSkinRank(id) + 1);
}

VordanSkinRow VordanSkinManager::GetNextSkinData(int32_t rowId) const {
  VordanSkinRow row = FindRow(rowId);
  const auto* group = row ? Group(row->skinId) : nullptr;
  // Steps from the named row's own rank, unlike the text id version, which steps from the owned
  // rank. A rank 1 row gives rank 2 even when the skin is owned at rank 3.
  return group == nullptr ? nullptr : FindByRank(*group, row->rank + 1);
}

int32_t VordanSkinManager::GetMaxRank(const std::string& id) const {
  const auto* group = Group(id);
  // Zero for an unknown skin, which is below any owned rank from 1 up and so makes HasNextRank
  // false.
  if (group == nullptr) return 0;
  int32_t highest = 0;
  for (const VordanSkinRow& row : *group) highest = std::max(highest, row->rank);
  return highest;
}

bool VordanSkinManager::HasNextRank(const std::string& id) const {
  const int32_t rank = GetCurrentUnlockedRank(id);
  // Rank 0 means not owned. The last test covers gaps in the table: with rows for ranks 1, 2 and
  // 4, a skin at rank 2 is below the maximum but has no rank 3 to go to.
  return rank > 0 && rank < GetMaxRank(id) && GetNextSkinData(id) != nullptr;
}

int32_t VordanSkinManager::GetCurrentUnlockedRank(const std::string& id) const {
  auto it = _unlockedSkins.find(id);
  // Not owned reads as 0 here and as 1 in GetSkinRank. Use this one to test ownership and the
  // other to choose a row to show.
  return it == _unlockedSkins.end() ? 0 : it->second.rank;
}

int32_t VordanSkinManager::GetSkinRank(const std::string& id) const {
  auto it = _unlockedSkins.find(id);
  return it == _unlockedSkins.end() ? 1 : it->second.rank;
}

bool VordanSkinManager::IsSkinUnlocked(int32_t rowId) const {
  VordanSkinRow row = FindRow(rowId);
  return row && IsSkinUnlocked(row->skinId);
}

int32_t VordanSkinManager::GetUnlockedSkinRank(int32_t rowId) const {
  VordanSkinRow row = FindRow(rowId);
  return row ? GetCurrentUnlockedRank(row->skinId) : 0;
}

// ---------------------------------------------------------------- costs

namespace {

bool UnlockCostOf(const VordanSkinRow& row, ECurrencyType& type, int32_t& amount) {
  // Outputs are reset before the row is checked, so a false answer leaves None and 0 rather than
  // the caller's old values. The price is one unit of the row's first cost type.
  type = ECurrencyType::None;
  amount = 0;
  if (!row) return false;
  type = row->costType1;
  amount = 1;
  return true;
}

bool RankUpCostsOf(const VordanSkinRow& next, ECurrencyType& type1, int32_t& amount1, ECurrencyType& type2,
                   int32_t& amount2) {
  type1 = type2 = ECurrencyType::None;
  amount1 = amount2 = 0;
  if (!next) return false;
  // The price comes from the row of the rank being reached. The two currencies are alternatives,
  // one unit of either, not a sum to be paid together.
  type1 = next->costType1;
  type2 = next->costType2;
  amount1 = amount2 = 1;
  return true;
}

}  // namespace

bool VordanSkinManager::TryGetUnlockCost(const std::string& id, ECurrencyType& type, int32_t& amount) const {
  // For a skin not yet owned this resolves to the rank 1 row, or the group's lowest row when there
  // is no rank 1.
  return UnlockCostOf(GetSkinData(id), type, amount);
}

bool VordanSkinManager::TryGetUnlockCost(int32_t rowId, ECurrencyType& type, int32_t& amount) const {
  // Reads the named row itself, so the number of a rank 2 row gives that row's first cost type.
  return UnlockCostOf(FindRow(rowId), type, amount);
}

bool VordanSkinManager::TryGetRankUpCosts(const std::string& id, ECurrencyType& type1, int32_t& amount1,
                                          ECurrencyType& type2, int32_t& amount2) const {
  return RankUpCostsOf(GetNextSkinData(id), type1, amount1, type2, amount2);
}

bool VordanSkinManager::TryGetRankUpCosts(int32_t rowId, ECurrencyType& type1, int32_t& amount1, ECurrencyType& type2,
                                          int32_t& amount2) const {
  return RankUpCostsOf(GetNextSkinData(rowId), type1, amount1, type2, amount2);
}

bool VordanSkinManager::CanUnlockSkin(const std::string& id) {
  ECurrencyType type;
  int32_t amount = 0;
  // A row priced in None still gets past this line; CanAffordOne turns it down.
  if (id.empty() || IsSkinUnlocked(id) || !TryGetUnlockCost(id, type, amount)) return false;
  return CanAffordOne(type, amount);
}

bool VordanSkinManager::CanUnlockSkin(int32_t rowId) {
  VordanSkinRow row = FindRow(rowId);
  return row && CanUnlockSkin(row->skinId);
}

bool VordanSkinManager::CanRankUpSkin(const std::string& id) {
  ECurrencyType type1, type2;
  int32_t amount1 = 0, amount2 = 0;
  if (!IsSkinUnlocked(id) || !HasNextRank(id) || !TryGetRankUpCosts(id, type1, amount1, type2, amount2)) return false;
  // One affordable currency is enough, since the player picks which of the two to pay with.
  return CanAffordOne(type1, amount1) || CanAffordOne(type2, amount2);
}

bool VordanSkinManager::CanRankUpSkin(int32_t rowId) {
  VordanSkinRow row = FindRow(rowId);
  return row && CanRankUpSkin(row->skinId);
}

// ---------------------------------------------------------------- actions

void VordanSkinManager::MarkFirstUnlock() {
  try {
    engine::Prefs& prefs = engine::Prefs::Default();
    // The stored flag limits the badge check to the first unlock. It is written and saved before
    // the check runs, so later unlocks return here.
    if (prefs.GetInt(FIRST_UNLOCK_KEY, 0) != 0) return;
    prefs.SetInt(FIRST_UNLOCK_KEY, 1);
    prefs.Save();
    if (auto* redDots = FindManagerQuietly<RedDotManager>()) redDots->CheckVordanSkinSkillEquipAvailability();
  } catch (...) {
    // The badge is a hint; a store that cannot be written changes nothing else.
  }
}

// The id is taken by value because the coroutine goes on using it after suspending, when a
// caller's string might be gone.
engine::Task<bool> VordanSkinManager::UnlockSkinAsync(std::string id) {
  if (IsSkinUnlocked(id)) co_return false;
  VordanSkinRow row = GetSkinData(id);
  if (!row) {
    RLog::LogError("[VordanSkinManager] 스킨 데이터를 찾을 수 없음: " + id);
    co_return false;
  }
  ECurrencyType type;
  int32_t amount = 0;
  if (!TryGetUnlockCost(id, type, amount) || type == ECurrencyType::None || amount < 1) {
    RLog::LogError("[VordanSkinManager] 해금 비용 계산 실패: " + id);
    co_return false;
  }
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr || !wallet->CanAfford(type, amount, true)) co_return false;
  // A negative amount takes currency away. Nothing is awaited between the ownership test and the
  // entry being stored, so a second request arriving during the save finds the skin owned and pays
  // nothing.
  wallet->ModifyCurrency(type, -amount, false, true, "UnlockSkinAsync");
  StoreUnlocked(UnlockedVordanSkinData{row->skinId, row->id, row->rank, Now()});
  OnSkinUnlocked.Invoke(row->id);
  MarkFirstUnlock();
  // With nothing worn, the new skin is put on at once. This happens before the save so that one
  // record carries both the unlock and the worn skin.
  if (_equippedSkinId == 0) {
    _equippedSkinId = row->id;
    OnSkinEquipped.Invoke(row->id);
  }
  co_await SaveVordanSkinDataAsync();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText(row->skinId + "_name") + " " +
                              LocalizationManager::GetLocalizedText("toast_unlock") + "!",
                          0.1f, ToastType::Default);
  co_return true;
}

engine::Task<bool> VordanSkinManager::UnlockSkinAsync(int32_t rowId) {
  VordanSkinRow row = FindRow(rowId);
  if (!row) co_return false;
  co_return co_await UnlockSkinAsync(row->skinId);
}

engine::Task<bool> VordanSkinManager::RankUpSkinAsync(std::string id, ECurrencyType useCostType) {
  if (id.empty() || !IsSkinUnlocked(id)) co_return false;
  // Null at the top rank, which ends the call before anything is charged.
  VordanSkinRow next = GetNextSkinData(id);
  if (!next) co_return false;
  ECurrencyType type1, type2;
  int32_t amount1 = 0, amount2 = 0;
  if (!TryGetRankUpCosts(id, type1, amount1, type2, amount2)) {
    RLog::LogError("[VordanSkinManager] 랭크업 비용 계산 실패: " + id);
    co_return false;
  }
  int32_t amount = 0;
  // The chosen currency must be one of the two the next rank asks for, and only that one is
  // charged.
  if (useCostType == type1) amount = amount1;
  else if (useCostType == type2) amount = amount2;
  else {
    RLog::LogError("[VordanSkinManager] 잘못된 재화 타입 선택: " + engine::EnumToString(useCostType));
    co_return false;
  }
  if (amount < 1) {
    RLog::LogError("[VordanSkinManager] 잘못된 요구 비용: " + std::to_string(amount));
    co_return false;
  }
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr || !wallet->CanAfford(useCostType, amount, false)) co_return false;
  wallet->ModifyCurrency(useCostType, -amount, false, true, "RankUpSkinAsync");
  // Stored under the same key, so the skin keeps its place in the unlock order. The entry's time
  // becomes that of the rank-up.
  StoreUnlocked(UnlockedVordanSkinData{id, next->id, next->rank, Now()});
  for (auto& skill : _equippedSkills) {
    VordanSkinRow row = FindRow(skill.skinId);
    // Equipped skills point at the row of one rank, so they have to move along. If rank 1 is row
    // 11 and rank 2 is row 12, a slot holding 11 now holds 12; left alone it would go on naming
    // the old rank.
    if (row && row->skinId == id) skill.skinId = next->id;
  }
  // IsEquipped by text id compares with the row of the owned rank, so a worn id left at the old
  // rank would read as not worn. No equip event is raised, since the skin itself has not changed.
  if (VordanSkinRow worn = FindRow(_equippedSkinId); worn && worn->skinId == id) _equippedSkinId = next->id;
  OnSkinRankUp.Invoke(next->id, next->rank);
  // From this rank on the skin's two currencies are handed to the conversion, provided both are
  // real ones. RegisterMaxRankConversions does the same at start-up for skins that already have
  // the rank.
  if (next->rank >= CONVERSION_RANK && next->costType1 != ECurrencyType::None && next->costType2 != ECurrencyType::None)
    ConvertAndRedirectSkinCurrency(wallet, next->costType1, next->costType2);
  co_await SaveVordanSkinDataAsync();
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("rank_up"), 0.1f, ToastType::Default);
  co_return true;
}

engine::Task<bool> VordanSkinManager::RankUpSkinAsync(int32_t rowId, ECurrencyType useCostType) {
  VordanSkinRow row = FindRow(rowId);
  if (!row) co_return false;
  co_return co_await RankUpSkinAsync(row->skinId, useCostType);
}

engine::Task<bool> VordanSkinManager::EquipSkinAsync(std::string id) {
  if (!IsSkinUnlocked(id)) co_return false;
  VordanSkinRow row = GetSkinData(id);
  if (!row) {
    RLog::LogError("[VordanSkinManager] 스킨 데이터를 찾을 수 없음: " + id);
    co_return false;
  }
  // Choosing the worn skin again takes it off, so a true answer means the state changed, not that
  // the skin is on.
  if (row->id == _equippedSkinId) co_return co_await UnequipSkinAsync();
  _equippedSkinId = row->id;
  OnSkinEquipped.Invoke(row->id);
  co_await SaveVordanSkinDataAsync();
  co_return true;
}

engine::Task<bool> VordanSkinManager::EquipSkinAsync(int32_t rowId) {
  VordanSkinRow row = FindRow(rowId);
  if (!row) co_return false;
  // Goes through the skin id, so the row put on is that of the owned rank even when another rank's
  // number was passed.
  co_return co_await EquipSkinAsync(row->skinId);
}

engine::Task<bool> VordanSkinManager::UnequipSkinAsync() {
  // Nothing worn means nothing to save and no event.
  if (_equippedSkinId == 0) co_return false;
  _equippedSkinId = 0;
  OnSkinUnequipped.Invoke();
  co_await SaveVordanSkinDataAsync();
  co_return true;
}

// ---------------------------------------------------------------- the worn skin and bonuses

bool VordanSkinManager::IsEquipped(const std::string& id) const {
  if (IsArkModeOn()) return false;
  VordanSkinRow row = GetSkinData(id);
  return row && row->id == _equippedSkinId;
}

// Compares the exact row number: once a skin is worn at rank 2, the number of its rank 1 row
// answers false here, while the text id answers true.
bool VordanSkinManager::IsEquipped(int32_t rowId) const { return !IsArkModeOn() && rowId == _equippedSkinId; }

int32_t VordanSkinManager::GetEquippedSkinId() const { return IsArkModeOn() ? 0 : _equippedSkinId; }

std::optional<std::string> VordanSkinManager::GetEquippedSkinStringId() const {
  if (IsArkModeOn() || _equippedSkinId == 0) return std::nullopt;
  VordanSkinRow row = FindRow(_equippedSkinId);
  if (!row) return std::nullopt;
  return row->skinId;
}

int32_t VordanSkinManager::GetEquippedVordanId() const {
  if (IsArkModeOn() || _equippedSkinId == 0) return 1;
  VordanSkinRow row = FindRow(_equippedSkinId);
  // Figure 1 is the default, used in the Ark mode, with no skin worn, for an unknown row and for
  // any value below 2.
  if (!row || row->vordanId < 2) return 1;
  return row->vordanId;
}

float VordanSkinManager::GetTotalMaxHpBonus() const {
  if (IsArkModeOn()) return 0.0f;
  float sum = 0.0f;
  // Every owned skin counts, worn or not: two skins whose rows add 5 and 10 give 15.
  for (const auto& [id, unlocked] : _unlockedSkins) {
    VordanSkinRow row = FindRow(unlocked.skinId);
    if (!row) {
      // When the entry's row number is unknown, the same skin is looked up by its rank, and
      // failing that its lowest row counts. A skin whose group is gone adds nothing.
      if (const auto* group = Group(unlocked.groupKey)) {
        row = FindByRank(*group, unlocked.rank);
        if (!row) row = group->front();
      }
    }
    if (row) sum += row->addMaxHp;
  }
  return sum;
}

std::string VordanSkinManager::GetEffectDescription(const VordanSkinDataSO* row) const {
  if (row == nullptr) return "";
  // The knockback value is scaled by 50 for display only, so 0.5 reads as 25; the row keeps its
  // own value.
  const float value = row->skillType == EVordanSkinSkillType::KnockbackPush ? row->skillValue * 50.0f : row->skillValue;
  return engine::str::ReplaceAll(LocalizationManager::GetLocalizedText(row->desc), "{value}",
                                 engine::FormatValue(value, "0.##"));
}

// ---------------------------------------------------------------- listings

std::vector<UnlockedVordanSkinData> VordanSkinManager::GetUnlockedSkins() const {
  std::vector<UnlockedVordanSkinData> out;
  // The lookup with at() cannot miss: StoreUnlocked adds to the order list and the map together,
  // and both are cleared together.
  for (const std::string& id : _unlockOrder) out.push_back(_unlockedSkins.at(id));
  return out;
}

std::vector<VordanSkinRow> VordanSkinManager::GetAllSkinsData() const {
  std::vector<VordanSkinRow> out;
  // Rows come from the map keyed by skin and rank, so two table rows for the same skin and rank
  // appear once.
  for (const auto& [key, row] : _vordanSkinDataDict) out.push_back(row);
  std::stable_sort(out.begin(), out.end(), [](const VordanSkinRow& a, const VordanSkinRow& b) {
    // By skin id in the reader's text order, then by rank.
    if (const int byId = engine::str::CompareText(a->skinId, b->skinId); byId != 0) return byId < 0;
    return a->rank < b->rank;
  });
  return out;
}

std::vector<VordanSkinRow> VordanSkinManager::GetPickedSkinsFromGroups() const {
  std::vector<VordanSkinRow> picks;
  // One row per skin: the owned rank, else rank 1, else the lowest row, the same choice
  // GetSkinData makes.
  for (const std::string& id : _groupOrder) {
    const auto* group = Group(id);
    if (group == nullptr) continue;
    VordanSkinRow pick;
    if (auto it = _unlockedSkins.find(id); it != _unlockedSkins.end()) pick = FindByRank(*group, it->second.rank);
    if (!pick) pick = FindByRank(*group, 1);
    if (!pick) pick = group->front();
    picks.push_back(pick);
  }
  // Owned skins come first and higher ranks come before lower ones within each half. Ties keep the
  // order in which the groups were loaded, so the list does not shuffle between calls.
  std::stable_sort(picks.begin(), picks.end(), [this](const VordanSkinRow& a, const VordanSkinRow& b) {
    const bool ua = IsSkinUnlocked(a->skinId), ub = IsSkinUnlocked(b->skinId);
    if (ua != ub) return ua;
    return a->rank > b->rank;
  });
  return picks;
}

// ---------------------------------------------------------------- start-up and save

engine::Task<> VordanSkinManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  co_await LoadVordanSkinDataSOAsync();
  co_await LoadVordanSkinDataAsync();
  // The manager may have been destroyed while the loads were awaited, so this has to come before
  // members are touched again.
  if (!engine::IsAlive(this)) co_return;
  RegisterMaxRankConversions();
  // Bound last, so whoever resolves the source finds rows and owned skins already loaded.
  pellum::MainInstaller::Bind<IVordanSkinSource>(this);
}

VordanSkinManager::~VordanSkinManager() { UnbindSkinSource(); }

void VordanSkinManager::UnbindSkinSource() {
  // Clears the binding only when it still points here; a manager bound later keeps its own. Both
  // Cleanup and the destructor call this, and the second call then finds nothing of its own to
  // clear.
  if (pellum::MainInstaller::TryResolve<IVordanSkinSource>() == this) pellum::MainInstaller::Clean<IVordanSkinSource>();
}

void VordanSkinManager::Cleanup() {
  UnbindSkinSource();
  BaseManager::Cleanup();
  _vordanSkinDataDict.clear();
  _unlockedSkins.clear();
  _unlockOrder.clear();
  _equippedSkills.clear();
  _equippedSkinId = 0;
  _skinsByNumericId.clear();
  _vordanSkinGroups.clear();
  _groupOrder.clear();
}

engine::Task<> VordanSkinManager::LoadVordanSkinDataSOAsync() {
  _vordanSkinDataDict.clear();
  _vordanSkinGroups.clear();
  _groupOrder.clear();
  _skinsByNumericId.clear();
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  // Without the resource manager the tables stay empty, and every saved skin is then dropped by
  // ApplyRecord.
  if (resources == nullptr) co_return;
  VordanSkinDataSO::RegisterAssetLoader();
  std::exception_ptr failure;
  try {
    auto rows = co_await resources->LoadAllAsync<VordanSkinDataSO>(VordanSkinDataSO::FOLDER);
    for (const auto& row : rows) {
      if (!row || row->skinId.empty()) continue;
      auto& list = _vordanSkinGroups[row->skinId];
      // An empty list means the skin is seen for the first time, so its id enters the group order
      // exactly once.
      if (list.empty()) _groupOrder.push_back(row->skinId);
      list.push_back(row);
      // Of two rows with the same number, the later one answers lookups by number, though both
      // stay in their groups.
      _skinsByNumericId[row->id] = row;
    }
    for (auto& [id, list] : _vordanSkinGroups) {
      // Sorting by rank is what makes front() the lowest rank, which the fallbacks elsewhere count
      // on.
      std::stable_sort(list.begin(), list.end(), [](const VordanSkinRow& a, const VordanSkinRow& b) { return a->rank < b->rank; });
      for (const VordanSkinRow& row : list) _vordanSkinDataDict[GetCompositeKey(id, row->rank)] = row;
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[VordanSkinManager] 보르단 스킨 데이터 SO 로드 실패: " + RLog::MessageOf(failure));
}

engine::Task<> VordanSkinManager::LoadVordanSkinDataAsync() {
  std::exception_ptr failure;
  try {
    SaveDataManager* store = Store();
    // Thrown into the handler below, so a missing store is logged like a failed load and start-up
    // goes on with no skins owned.
    if (store == nullptr) throw std::runtime_error("SaveDataManager is missing");
    auto record = co_await store->LoadDataAsync<VordanSkinSaveDataType>(ESaveDataType::VordanSkin);
    // Checked after the await because applying the record writes to members.
    if (record && engine::IsAlive(this)) ApplyRecord(*record);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) RLog::LogError("[VordanSkinManager] 보르단 스킨 데이터 로드 실패: " + RLog::MessageOf(failure));
}

void VordanSkinManager::LoadFromSaveRecord(const VordanSkinSaveDataType& record) {
  ApplyRecord(record);
  // Repeated here since the record may bring in skins that have already reached the conversion
  // rank. The table rows must be loaded beforehand.
  RegisterMaxRankConversions();
}

void VordanSkinManager::ApplyRecord(const VordanSkinSaveDataType& record) {
  _unlockedSkins.clear();
  _unlockOrder.clear();
  for (const auto& saved : record.unlockedSkins) {
    // Entries whose row is no longer in the table are dropped.
    if (!_skinsByNumericId.contains(saved.skinId)) continue;
    const auto time = engine::DateTime::TryFromBinary(saved.unlockTime);
    // A saved time that cannot be read becomes the default date, and the skin is still kept.
    StoreUnlocked(UnlockedVordanSkinData{saved.groupKey, saved.skinId, saved.rank, time.value_or(engine::DateTime{})});
  }
  _equippedSkills.clear();
  for (const auto& saved : record.equippedSkills)
    if (_skinsByNumericId.contains(saved.skinId)) _equippedSkills.push_back({saved.skinId, saved.slotIndex});
  // Skills of skins no longer owned go; the others name their skin's current rank row.
  for (size_t i = 0; i < _equippedSkills.size();) {
    VordanSkinRow row = FindRow(_equippedSkills[i].skinId);
    auto owned = row ? _unlockedSkins.find(row->skinId) : _unlockedSkins.end();
    if (owned == _unlockedSkins.end()) {
      // The index stays put after an erase, as the next skill has moved into this position.
      _equippedSkills.erase(_equippedSkills.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (owned->second.skinId != 0) _equippedSkills[i].skinId = owned->second.skinId;
    ++i;
  }
  // An id without a row becomes 0, the value for nothing worn.
  _equippedSkinId = record.equippedSkinId != 0 && !_skinsByNumericId.contains(record.equippedSkinId) ? 0 : record.equippedSkinId;
}

engine::Task<> VordanSkinManager::SaveVordanSkinDataAsync() {
  auto record = std::make_shared<VordanSkinSaveDataType>();
  // Written in unlock order, so loading the record rebuilds the same order.
  for (const UnlockedVordanSkinData& unlocked : GetUnlockedSkins())
    record->unlockedSkins.push_back({unlocked.groupKey, unlocked.skinId, unlocked.rank, unlocked.unlockTime.ToBinary()});
  for (const auto& skill : _equippedSkills) record->equippedSkills.push_back({skill.skinId, skill.slotIndex});
  record->equippedSkinId = _equippedSkinId;
  // The record is a full copy made before the wait, so changes made during the save do not alter
  // it.
  co_await QueueSkinRecordSave(Store(), ESaveDataType::VordanSkin, std::move(record),
                               "[VordanSkinManager] 보르단 스킨 데이터 저장 실패: ");
}

void VordanSkinManager::RegisterMaxRankConversions() {
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr || _vordanSkinGroups.empty()) return;
  // Applies the conversion again after a load, for skins that are already at the required rank.
  for (const std::string& id : _groupOrder) {
    const auto* group = Group(id);
    if (group == nullptr || GetCurrentUnlockedRank(id) < CONVERSION_RANK) continue;
    const VordanSkinRow& first = group->front();
    // A skin needs two real currencies for the conversion; one with None in either place is passed
    // over.
    if (first->costType1 == ECurrencyType::None || first->costType2 == ECurrencyType::None) continue;
    ConvertAndRedirectSkinCurrency(wallet, first->costType1, first->costType2);
  }
}

}  // namespace game
