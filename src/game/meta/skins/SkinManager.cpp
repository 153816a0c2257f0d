/*
 * Holds the skin rows, the owned ranks, the worn ids and the equipped skills, and runs unlocking,
 * ranking up and wearing against the wallet and the save store. Start-up loads the table rows
 * first, then the skills taken from them, then the save record, and last builds the group caches
 * that lookups by name or currency read. Each rank is a row with its own id, so a rank-up moves
 * ownership from one id to the next. Player actions change memory first, then notify listeners,
 * save, and show a toast last.
 */
#include "game/meta/skins/SkinManager.h"

#include <algorithm>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/BrokerPublish.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/DataAssetLoaders.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/skins/SkinManagerSupport.h"
#include "game/modes/ark/ArkModeQuery.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

REGISTER_MANAGER(SkinManager);

namespace {

// The listings sort by this number, greatest first, so the numeric order of the ESkinRarity
// members decides the order of the lists.
int32_t RarityOrder(ESkinRarity rarity) { return static_cast<int32_t>(rarity); }

void ShowSkinToast(const std::string& text) { ToastManager::ShowToast(text, 0.1f, ToastType::Default); }

}  // namespace

// ---------------------------------------------------------------- lookups

CurrencyManager* SkinManager::Wallet() { return GetManager<CurrencyManager>(); }
SaveDataManager* SkinManager::Store() { return FindManagerQuietly<SaveDataManager>(); }

bool SkinManager::IsArkMode() { return IsArkModeOn(); }

SkinRow SkinManager::GetSkinData(int32_t skinID) const {
  auto it = _skinDataDict.find(skinID);
  return it == _skinDataDict.end() ? nullptr : it->second;
}

// An id of 0 stands for nothing worn and gives null without a lookup.
SkinRow SkinManager::EquippedRow(int32_t id) const { return id == 0 ? nullptr : GetSkinData(id); }

int32_t SkinManager::GetSkinRank(int32_t skinID) const {
  auto it = _unlockedSkins.find(skinID);
  // Rank 0 means not owned. CanRankUp asks for at least 1, so a skin that is not owned is refused
  // there too.
  return it == _unlockedSkins.end() ? 0 : it->second.rank;
}

bool SkinManager::IsEquipped(int32_t skinId, ESkinType skinType) const {
  return skinId == (skinType == ESkinType::Hero ? _equippedHeroSkinID : _equippedWeaponSkinID);
}

const std::vector<SkinRow>* SkinManager::CachedGroup(ESkinType type, const std::string& rawName) const {
  // The result points into the cached groups, so do not keep it across a rebuild of the cache. It
  // is null until start-up has filled the caches.
  for (const auto& [name, rows] : GroupCache(type))
    if (name == rawName) return &rows;
  return nullptr;
}

SkinRow SkinManager::FirstHeroRowWithSkill(int32_t skillID) const {
  for (int32_t id : _rowOrder) {
    const SkinRow& row = _skinDataDict.at(id);
    // SkinSkillDataSO::Initialize gives the skill its row's id, so for rows built that way at most
    // one can match.
    if (row->IsHeroSkin() && row->SkinSkill() && row->SkinSkill()->SkillID() == skillID) return row;
  }
  return nullptr;
}

std::optional<engine::DateTime> SkinManager::SafeServerTime() const { return ReadSkinClock(_clockForTests); }

// ---------------------------------------------------------------- start-up and save

engine::Task<> SkinManager::InitializeAsync() {
  // A second call returns here, so the tables and caches are not built twice.
  if (IsInitialized()) co_return;
  co_await BaseManager::InitializeAsync();
  co_await LoadSkinDataSOAsync();
  // Needs the rows of the step before: the skills are collected from the hero rows, not loaded
  // from assets of their own.
  LoadSkillDataSO();
  co_await LoadSkinDataAsync();
  // The manager may have been destroyed during the awaits, and its members must not be touched
  // then.
  if (!engine::IsAlive(this)) co_return;
  _heroGroupCache = GetSkinGroups(ESkinType::Hero);
  _weaponGroupCache = GetSkinGroups(ESkinType::Weapon);
  // Runs after both the ownership and the caches are in place, since it needs the two together.
  // The save load above skips this step while the caches are still empty.
  RegisterMaxRankConversions();
  InvalidateBonusCache();
}

engine::Task<> SkinManager::LoadSkinDataSOAsync() {
  _skinDataDict.clear();
  _rowOrder.clear();
  ResourceManager* resources = GetManager<ResourceManager>();
  if (resources == nullptr) co_return;
  MarineSkinDataSO::RegisterAssetLoader();
  WeaponskinDataSO::RegisterAssetLoader();
  // A repeated id keeps its first place in _rowOrder, but the later row replaces the earlier one.
  // Weapons are stored after heroes, so a weapon row would replace a hero row with the same id.
  // Every id in _rowOrder has a row in _skinDataDict, which is why other methods can use at()
  // without a check.
  auto store = [this](SkinRow row) {
    if (!_skinDataDict.contains(row->skinID)) _rowOrder.push_back(row->skinID);
    _skinDataDict[row->skinID] = std::move(row);
  };
  // One try block covers both tables. If the weapon load throws, the hero rows already stored stay
  // in use.
  try {
    auto heroes = co_await resources->LoadAllAsync<MarineSkinDataSO>(MarineSkinDataSO::FOLDER);
    for (const auto& asset : heroes) {
      if (!asset) continue;
      if (asset->heroSkinId.empty()) {
        RLog::LogError("[SkinManager] MarineSkinData의 id가 null 또는 empty. 에셋명: " + asset->name());
        continue;
      }
      auto row = std::make_shared<SkinDataSO>();
      row->InitializeByHeroSkin(*asset);
      store(std::move(row));
    }
    auto weapons = co_await resources->LoadAllAsync<WeaponskinDataSO>(WeaponskinDataSO::FOLDER);
    for (const auto& asset : weapons) {
      if (!asset) continue;
      if (asset->weaponSkinId.empty()) {
        RLog::LogError("[SkinManager] WeaponskinData의 id가 null 또는 empty. 에셋명: " + asset->name());
        continue;
      }
      auto row = std::make_shared<SkinDataSO>();
      row->InitializeByWeaponSkin(*asset);
      store(std::move(row));
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[SkinManager] 스킨 데이터 로드 실패: ") + e.what() + "\n");
  }
}

void SkinManager::LoadSkillDataSO() {
  _skillDataDict.clear();
  try {
    for (int32_t id : _rowOrder) {
      const SkinRow& row = _skinDataDict.at(id);
      if (row->IsHeroSkin() && row->SkinSkill()) _skillDataDict[row->skinID] = row->SkinSkill();
    }
  } catch (const std::exception& e) {
    RLog::LogError(std::string("[SkinManager] 스킬 데이터 로드 실패: ") + e.what());
  }
}

engine::Task<> SkinManager::LoadSkinDataAsync() {
  SaveDataManager* store = Store();
  if (store == nullptr) co_return;
  std::shared_ptr<SkinsSaveDataType> record;
  // The text is carried out of the catch block and handled below. An exception with an empty text
  // passes that test but still stops at the null record.
  std::string failure;
  try {
    record = co_await store->LoadDataAsync<SkinsSaveDataType>(ESaveDataType::Skins);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!failure.empty()) {
    RLog::LogError("[SkinManager] 스킨 데이터 로드 실패: " + failure);
    co_return;
  }
  // Without a record the current ownership and worn ids stay untouched.
  if (!record || !engine::IsAlive(this)) co_return;
  co_await LoadFromSaveRecordAsync(std::move(record));
}

engine::Task<> SkinManager::LoadFromSaveRecordAsync(std::shared_ptr<SkinsSaveDataType> record) {
  if (!record) co_return;
  _equippedWeaponSkinID = record->equippedWeaponSkinID;
  _equippedHeroSkinID = record->equippedHeroSkinID;
  // The record replaces what is in memory and is not merged with it.
  _unlockedSkins.clear();
  for (const auto& entry : record->unlockedSkins) {
    const auto time = engine::DateTime::TryFromBinary(entry.unlockTime);
    // A stored time that cannot be read becomes a default DateTime; the skin stays owned with its
    // rank.
    _unlockedSkins[entry.skinID] = UnlockedSkinData{entry.skinID, entry.rank, time.value_or(engine::DateTime{})};
  }
  _equippedSkills.clear();
  for (const auto& entry : record->equippedSkills)
    _equippedSkills.push_back({entry.skillID, entry.skillLevel, entry.slotIndex, entry.subIndex});
  InvalidateBonusCache();
  co_await MigrateEquippedSkillsToHighestRankAsync();
  if (!engine::IsAlive(this)) co_return;
  // During start-up the caches are still empty here and InitializeAsync does the registering. When
  // a record is loaded later, the caches exist and ownership may have changed, so it is done
  // again.
  if (!_heroGroupCache.empty() || !_weaponGroupCache.empty()) RegisterMaxRankConversions();
}

engine::Task<> SkinManager::SaveSkinDataAsync() {
  SaveDataManager* store = Store();
  if (store == nullptr) co_return;
  // The state is copied into a new record before the await, so changes made while the save is
  // pending do not alter what this call writes.
  auto record = std::make_shared<SkinsSaveDataType>();
  for (const auto& [id, unlocked] : _unlockedSkins)
    record->unlockedSkins.push_back({unlocked.skinID, unlocked.rank, unlocked.unlockTime.ToBinary()});
  record->equippedWeaponSkinID = _equippedWeaponSkinID;
  record->equippedHeroSkinID = _equippedHeroSkinID;
  for (const auto& skill : _equippedSkills)
    record->equippedSkills.push_back({skill.skillID, skill.skillLevel, skill.slotIndex, skill.subIndex});
  co_await QueueSkinRecordSave(store, ESaveDataType::Skins, std::move(record), "[SkinManager] 스킨 데이터 저장 실패: ");
}

void SkinManager::ConvertAndRegister(ECurrencyType skinCurrency, ECurrencyType specialMaterial) {
  ConvertAndRedirectSkinCurrency(Wallet(), skinCurrency, specialMaterial);
}

void SkinManager::RegisterMaxRankConversions() {
  if (FindManagerQuietly<CurrencyManager>() == nullptr) return;
  for (const SkinGroups* groups : {&_heroGroupCache, &_weaponGroupCache}) {
    for (const auto& [name, rows] : *groups) {
      if (rows.empty()) continue;
      // A skin counts as maxed when a row of rank 5 or above is owned. Owning only its rank 4 row
      // does not qualify.
      const bool maxed = std::any_of(rows.begin(), rows.end(),
                                     [this](const SkinRow& row) { return row->skinRank > 4 && IsSkinUnlocked(row->skinID); });
      if (!maxed) continue;
      // The first row speaks for the whole group: its two currencies are used for the conversion,
      // and the group is skipped if either is None.
      const SkinRow& first = rows.front();
      if (first->rankUpCurrencyType == ECurrencyType::None || first->specialMaterialCurrencyType == ECurrencyType::None)
        continue;
      ConvertAndRegister(first->rankUpCurrencyType, first->specialMaterialCurrencyType);
    }
  }
}

// ---------------------------------------------------------------- unlock and rank-up

bool SkinManager::CanUnlockSkin(int32_t skinID) {
  // A pure query: it spends nothing and changes no ownership, and an unknown id gives false.
  SkinRow row = GetSkinData(skinID);
  CurrencyManager* wallet = Wallet();
  return !IsSkinUnlocked(skinID) && row && wallet != nullptr &&
         wallet->CanAfford(row->unlockCurrencyType, row->unlockCost, false);
}

engine::Task<bool> SkinManager::UnlockSkinAsync(int32_t skinID) {
  SkinRow row = GetSkinData(skinID);
  // There is no await between this check and the write to _unlockedSkins, so a second call on the
  // same thread cannot slip in between and pay again.
  if (IsSkinUnlocked(skinID) || !row) co_return false;
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr || !wallet->CanAfford(row->unlockCurrencyType, row->unlockCost, true)) co_return false;
  // The clock first: nothing is spent when the unlock could not be stamped.
  const std::optional<engine::DateTime> now = SafeServerTime();
  if (!now) {
    RLog::LogError("[SkinManager] 서버 시간이 동기화되지 않아 해금할 수 없습니다: " + std::to_string(skinID));
    co_return false;
  }
  if (!wallet->SpendCurrency(row->unlockCurrencyType, row->unlockCost, true)) co_return false;
  // The entry starts at rank 1 whatever rank the row carries.
  _unlockedSkins[skinID] = UnlockedSkinData{skinID, 1, *now};
  // Done before the event, so a listener that asks for bonuses does not get values cached before
  // the unlock.
  InvalidateBonusCache();
  OnSkinUnlocked.Invoke(skinID, row->skinType);
  PublishIfBrokerBound(SkinUnlockedMessage::Instance());
  co_await AutoEquipSkillForSkinAsync(skinID);
  // Saving after the auto-equip step lets one record hold the unlock and whatever that step
  // changed.
  co_await SaveSkinDataAsync();
  ShowSkinToast(row->SkinName() + " " + LocalizationManager::GetLocalizedText("toast_unlock") + "!");
  co_return true;
}

SkinRow SkinManager::GetNextSkinData(int32_t skinId, ESkinType skinType) const {
  SkinRow current = GetSkinData(skinId);
  if (!current) return nullptr;
  // The cached groups are sorted by id, so the next rank is normally the next element: with ids 11
  // to 15 in a group, 12 leads to 13.
  const std::vector<SkinRow>* group = CachedGroup(skinType, current->SkinRawName());
  if (group == nullptr || group->empty()) return nullptr;
  for (std::size_t i = 0; i < group->size(); ++i) {
    // Comparing ids as well as pointers still finds the row when the cache holds another object
    // for the same id.
    if ((*group)[i] == current || (*group)[i]->skinID == current->skinID) {
      if (i + 1 < group->size()) return (*group)[i + 1];
      break;
    }
  }
  // Reached when the row is last in its group or not in it. A higher rank is tried first, then a
  // greater id of the same rank; null means there is nothing to rank up to.
  for (const SkinRow& row : *group)
    if (row->skinRank > current->skinRank) return row;
  for (const SkinRow& row : *group)
    if (row->skinRank == current->skinRank && row->skinID > current->skinID) return row;
  return nullptr;
}

bool SkinManager::TryGetRankUpCosts(int32_t skinID, ECurrencyType& costType1, int32_t& cost1, ECurrencyType& costType2,
                                    int32_t& cost2) const {
  // The outputs are cleared first, so a caller that gets false reads None and 0 instead of
  // leftovers.
  costType1 = ECurrencyType::None;
  cost1 = 0;
  costType2 = ECurrencyType::None;
  cost2 = 0;
  SkinRow row = GetSkinData(skinID);
  // The owned rank must be 1 to 4; at rank 5 the normal rank-ups end and no cost is given.
  if (!row || !row->CanRankUp(GetSkinRank(skinID))) return false;
  SkinRow next = GetNextSkinData(skinID, row->skinType);
  if (!next) return false;
  // The price stands on the row being reached, not on the one owned: going from rank 2 to 3 costs
  // the amounts of the rank 3 row.
  costType1 = next->rankUpCurrencyType;
  cost1 = next->CostAmount1();
  costType2 = next->specialMaterialCurrencyType;
  cost2 = next->CostAmount2();
  return true;
}

bool SkinManager::CanRankUpSkin(int32_t skinID) {
  ECurrencyType type1, type2;
  int32_t cost1 = 0, cost2 = 0;
  if (!IsSkinUnlocked(skinID) || !TryGetRankUpCosts(skinID, type1, cost1, type2, cost2)) return false;
  CurrencyManager* wallet = Wallet();
  if (wallet == nullptr) return false;
  // Either currency alone is enough. With costs of 10 and 3, a wallet holding none of the first
  // and 3 of the second can still rank up. A cost of 0 does not make a rank-up free; that currency
  // just does not count.
  const bool first = cost1 >= 1 && wallet->CanAfford(type1, cost1, false);
  if (type2 == ECurrencyType::None || cost2 <= 0) return first;
  return first || wallet->CanAfford(type2, cost2, false);
}

bool SkinManager::CanRankUpSkin(int32_t skinID, ECurrencyType useCostType) {
  ECurrencyType type1, type2;
  int32_t cost1 = 0, cost2 = 0;
  if (!IsSkinUnlocked(skinID) || !TryGetRankUpCosts(skinID, type1, cost1, type2, cost2)) return false;
  int32_t amount = 0;
  // If both costs use the same currency, the first amount applies. A currency that is neither of
  // the two is refused.
  if (useCostType == type1) amount = cost1;
  else if (useCostType == type2) amount = cost2;
  else return false;
  CurrencyManager* wallet = Wallet();
  return amount > 0 && wallet != nullptr && wallet->CanAfford(useCostType, amount, true);
}

engine::Task<bool> SkinManager::RankUpSkinAsync(int32_t skinID, ECurrencyType useCostType) {
  SkinRow row = GetSkinData(skinID);
  ECurrencyType type1, type2;
  int32_t cost1 = 0, cost2 = 0;
  // The rank-up is checked again here instead of relying on an earlier CanRankUpSkin, as the
  // wallet or rank may have changed since.
  if (!IsSkinUnlocked(skinID) || !row || !row->CanRankUp(GetSkinRank(skinID)) ||
      !TryGetRankUpCosts(skinID, type1, cost1, type2, cost2))
    co_return false;
  int32_t amount = 0;
  if (useCostType == type1) amount = cost1;
  else if (useCostType == type2) amount = cost2;
  else co_return false;
  CurrencyManager* wallet = Wallet();
  if (amount <= 0 || wallet == nullptr || !wallet->CanAfford(useCostType, amount, true)) co_return false;
  // The payment comes before any change of rank, so a refused payment leaves the skin as it was.
  if (!wallet->ModifyCurrency(useCostType, -amount, false, true, "RankUpSkinAsync")) co_return false;
  // The target rank is worked out before the call, because the call erases the entry GetSkinRank
  // reads; asked afterwards, the old id would give 0.
  co_await ApplyRankUpInternalAsync(row, GetSkinRank(skinID) + 1, ReadDeviceUtcNow(_clockForTests));
  ShowSkinToast(row->SkinName() + " " + LocalizationManager::GetLocalizedText("rank_up") + "!");
  co_return true;
}

engine::Task<> SkinManager::ApplyRankUpInternalAsync(SkinRow current, int32_t targetRank, engine::DateTime now) {
  SkinRow next = GetNextSkinData(current->skinID, current->skinType);
  // Without a next row nothing changes and nothing is saved. RankUpSkinAsync has already found one
  // through TryGetRankUpCosts before it pays.
  if (!next) co_return;
  // The old id is removed as the next one is added, so ranking up leaves one owned row for the
  // skin, not one for each rank passed. IsSkinUnlocked on the old id is false from here on.
  _unlockedSkins.erase(current->skinID);
  _unlockedSkins[next->skinID] = UnlockedSkinData{next->skinID, next->skinRank, now};
  // What is worn is left alone: a worn id keeps naming the row it named before.
  InvalidateBonusCache();
  if (current->IsHeroSkin() && current->SkinSkill()) UpdateEquippedSkillLevel(current->SkinSkill()->SkillID(), targetRank);
  co_await AutoEquipSkillForSkinAsync(next->skinID);
  OnSkinRankUp.Invoke(next->skinID, targetRank);
  PublishIfBrokerBound(SkinRankUpMessage::Instance());
  // Reaching rank 5 triggers the same conversion that RegisterMaxRankConversions performs at
  // start-up, so it takes effect without a restart.
  if (targetRank == SkinDataSO::NORMAL_MAX_RANK) ConvertAndRegister(next->rankUpCurrencyType, next->specialMaterialCurrencyType);
  co_await SaveSkinDataAsync();
}

// ---------------------------------------------------------------- wearing

engine::Task<bool> SkinManager::EquipSkinAsync(int32_t skinID) {
  SkinRow row = GetSkinData(skinID);
  if (!IsSkinUnlocked(skinID) || !row) co_return false;
  int32_t& worn = row->IsWeaponSkin() ? _equippedWeaponSkinID : _equippedHeroSkinID;
  // Equipping what is already worn takes it off, so one call serves as a toggle. The result is
  // then that of UnequipSkinAsync.
  if (worn == skinID) co_return co_await UnequipSkinAsync(row->skinType);
  // The new id is set before the event, so listeners that call IsEquipped already see it.
  worn = skinID;
  OnSkinEquipped.Invoke(skinID, row->skinType);
  PublishIfBrokerBound(SkinEquippedMessage::Instance());
  co_await SaveSkinDataAsync();
  ShowSkinToast(LocalizationManager::GetLocalizedTextFormat("skin_equip_success", row->SkinName()));
  co_return true;
}

engine::Task<bool> SkinManager::UnequipSkinAsync(ESkinType skinType) {
  if (skinType != ESkinType::Weapon && skinType != ESkinType::Hero) co_return false;
  int32_t& worn = skinType == ESkinType::Weapon ? _equippedWeaponSkinID : _equippedHeroSkinID;
  // Nothing worn means no event, no save and no toast.
  if (worn == 0) co_return false;
  // The row is fetched before the id is cleared, because the toast still needs its name.
  SkinRow removed = GetSkinData(worn);
  worn = 0;
  // Listeners get 0, the new worn id, not the id that was taken off.
  OnSkinUnequipped.Invoke(0, skinType);
  // Taking off publishes the same message as putting on, so a subscriber must read the worn id to
  // tell them apart.
  PublishIfBrokerBound(SkinEquippedMessage::Instance());
  co_await SaveSkinDataAsync();
  ShowSkinToast(LocalizationManager::GetLocalizedTextFormat("skin_unequip_success", removed ? removed->SkinName() : std::string()));
  co_return true;
}

// ---------------------------------------------------------------- listings

std::vector<UnlockedSkinData> SkinManager::GetUnlockedSkins(ESkinType skinType) const {
  std::vector<UnlockedSkinData> out;
  for (const auto& [id, unlocked] : _unlockedSkins) {
    SkinRow row = GetSkinData(id);
    // Owned ids without a row are dropped here, which lets the comparator below use the rows
    // without a null check.
    if (row && row->skinType == skinType) out.push_back(unlocked);
  }
  std::stable_sort(out.begin(), out.end(), [this](const UnlockedSkinData& a, const UnlockedSkinData& b) {
    const int32_t ra = RarityOrder(GetSkinData(a.skinID)->skinRarity), rb = RarityOrder(GetSkinData(b.skinID)->skinRarity);
    // Greater rarity comes first; within one rarity the skin unlocked earlier comes first.
    if (ra != rb) return ra > rb;
    return a.unlockTime < b.unlockTime;
  });
  return out;
}

std::vector<SkinRow> SkinManager::GetAllSkinsData(ESkinType skinType) const {
  std::vector<SkinRow> out;
  for (int32_t id : _rowOrder)
    if (_skinDataDict.at(id)->skinType == skinType) out.push_back(_skinDataDict.at(id));
  // The stable sort keeps rows of equal rarity in the order they were loaded.
  std::stable_sort(out.begin(), out.end(),
                   [](const SkinRow& a, const SkinRow& b) { return RarityOrder(a->skinRarity) > RarityOrder(b->skinRarity); });
  return out;
}

SkinGroups SkinManager::GetSkinGroups(ESkinType skinType, ESkinGroupKey groupKey) const {
  SkinGroups groups;
  for (int32_t id : _rowOrder) {
    const SkinRow& row = _skinDataDict.at(id);
    if (row->skinType != skinType) continue;
    // Grouping by name uses the localised text, so two skins with the same shown name share a
    // group; the raw name does not depend on the language.
    const std::string key = groupKey == ESkinGroupKey::Name ? row->SkinName() : row->SkinRawName();
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == key; });
    // insert returns the new element's iterator, which is needed because growing the vector can
    // invalidate the old one.
    if (it == groups.end()) it = groups.insert(groups.end(), {key, {}});
    it->second.push_back(row);
  }
  // GetNextSkinData relies on this order by id when it steps to the following element.
  for (auto& [key, rows] : groups)
    std::stable_sort(rows.begin(), rows.end(), [](const SkinRow& a, const SkinRow& b) { return a->skinID < b->skinID; });
  return groups;
}

std::vector<SkinRow> SkinManager::GetPickedSkinsFromGroups(ESkinType skinType) const {
  return GetPickedSkinsFromGroups(GetSkinGroups(skinType));
}

std::vector<SkinRow> SkinManager::GetPickedSkinsFromGroups(const SkinGroups& groups) const {
  std::vector<SkinRow> picks;
  for (const auto& [key, rows] : groups) {
    if (rows.empty()) continue;
    SkinRow best;
    for (const SkinRow& row : rows) {
      if (!IsSkinUnlocked(row->skinID)) continue;
      // Among owned rows the greater rarity wins, then the higher rank; on a full tie the row with
      // the lower id stays.
      if (!best || RarityOrder(row->skinRarity) > RarityOrder(best->skinRarity) ||
          (row->skinRarity == best->skinRarity && row->skinRank > best->skinRank))
        best = row;
    }
    // A group with nothing owned is shown by its first row, the one with the lowest id in groups
    // from GetSkinGroups.
    picks.push_back(best ? best : rows.front());
  }
  std::stable_sort(picks.begin(), picks.end(), [this](const SkinRow& a, const SkinRow& b) {
    const bool ua = IsSkinUnlocked(a->skinID), ub = IsSkinUnlocked(b->skinID);
    // Owned picks come before the others, whatever their rarity.
    if (ua != ub) return ua;
    if (a->skinRarity != b->skinRarity) return RarityOrder(a->skinRarity) > RarityOrder(b->skinRarity);
    return a->skinRank > b->skinRank;
  });
  return picks;
}

std::vector<SkinRow> SkinManager::GetUnlockedSkinsOnly(ESkinType skinType) const {
  return GetUnlockedSkinsOnly(GetSkinGroups(skinType));
}

std::vector<SkinRow> SkinManager::GetUnlockedSkinsOnly(const SkinGroups& groups) const {
  std::vector<SkinRow> out;
  for (const auto& [key, rows] : groups)
    for (const SkinRow& row : rows)
      if (IsSkinUnlocked(row->skinID)) out.push_back(row);
  // Ties in rarity and rank keep the order of the groups, then of the rows inside them.
  std::stable_sort(out.begin(), out.end(), [](const SkinRow& a, const SkinRow& b) {
    if (a->skinRarity != b->skinRarity) return RarityOrder(a->skinRarity) > RarityOrder(b->skinRarity);
    return a->skinRank > b->skinRank;
  });
  return out;
}

std::optional<std::vector<SkinRow>> SkinManager::GetSkinGroupByCurrencyType(ECurrencyType currencyType) const {
  // Hero groups are searched before weapon groups, and only the first row of each is compared. The
  // special material is not a key here. The group is returned as a copy, so it outlives a rebuild
  // of the caches.
  for (const SkinGroups* groups : {&_heroGroupCache, &_weaponGroupCache}) {
    for (const auto& [key, rows] : *groups) {
      if (rows.empty()) continue;
      if (rows.front()->unlockCurrencyType == currencyType || rows.front()->rankUpCurrencyType == currencyType) return rows;
    }
  }
  return std::nullopt;
}

bool SkinManager::IsSkinMaxRankByCurrencyType(ECurrencyType currencyType) const {
  const auto group = GetSkinGroupByCurrencyType(currencyType);
  if (!group) return false;
  return std::any_of(group->begin(), group->end(), [this](const SkinRow& row) {
    // True once the rank 5 row itself is owned; a currency that belongs to no group gives false.
    return row->skinRank == SkinDataSO::NORMAL_MAX_RANK && IsSkinUnlocked(row->skinID);
  });
}

std::optional<ESkinRarity> SkinManager::GetSkinRarityByCurrencyType(ECurrencyType currencyType) const {
  const auto group = GetSkinGroupByCurrencyType(currencyType);
  if (!group) return std::nullopt;
  // front() always has an element, since the lookup skips empty groups. The first row's rarity
  // stands for the whole skin.
  return group->front()->skinRarity;
}

std::optional<ESkinType> SkinManager::GetSkinTypeByCurrencyType(ECurrencyType currencyType) const {
  const auto group = GetSkinGroupByCurrencyType(currencyType);
  // An empty result means that no cached group uses this currency to unlock or rank up, which also
  // holds before start-up has built the caches.
  if (!group) return std::nullopt;
  return group->front()->skinType;
}

}  // namespace game
