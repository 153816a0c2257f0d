/*
 * Keeps the selected shop tab and answers lookups in a catalogue of selection boxes and their
 * grouped entries. The lookups first call BuildSkinSelectionCache, which returns at once while the
 * built flag is set, so callers need not prepare anything. Cleanup and new test rows lower that
 * flag, and the next lookup then fills both maps again.
 */
#include "game/meta/shops/ShopManager.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"

namespace game {

REGISTER_MANAGER(ShopManager);

engine::Task<> ShopManager::InitializeAsync() {
  auto pin = PinForCoroutine();
  co_await BaseService::InitializeAsync();
  // The chip gacha manager starts in the same priority group; a build without its class has
  // nothing to wait for.
  if (ManagerCatalog::Find("GachaManager") != nullptr) {
    for (int32_t attempt = 0; attempt < GACHA_MANAGER_WAIT_COUNT; ++attempt) {
      // Looks before it waits, so a manager that is already there costs no delay. After the last
      // miss the pointer stays null and start-up goes on.
      _gachaManager = FindGachaManager();
      if (_gachaManager != nullptr) break;
      co_await engine::Delay(GACHA_MANAGER_WAIT_MS, engine::DelayType::Unscaled);
    }
  }
  BuildSkinSelectionCache();
}

void ShopManager::Cleanup() {
  OnShopTabChanged.Clear();
  _skinSelectionBoxesById.clear();
  _skinSelectionGroupsByGroupId.clear();
  _skinSelectionCacheBuilt = false;
  _gachaManager = nullptr;
  BaseService::Cleanup();
}

IBaseManager* ShopManager::FindGachaManager() {
  const ManagerCatalog::Entry* entry = ManagerCatalog::Find("GachaManager");
  Managers* root = Managers::Instance();
  if (entry == nullptr || root == nullptr) return nullptr;
  // Compares the exact runtime type with the catalogued one, so this code needs no header of that
  // class; an instance of a derived class would not match.
  for (IBaseManager* manager : root->GetManagers<IBaseManager>())
    if (manager != nullptr && std::type_index(typeid(*manager)) == entry->type) return manager;
  return nullptr;
}

void ShopManager::ChangeShopTab(EShopTabType tab) {
  if (tab == _currentShopTab) return;
  // Stored before the event, so a handler that reads CurrentShopTab sees the new tab, and one that
  // sets the same tab again returns early.
  _currentShopTab = tab;
  OnShopTabChanged.Invoke(tab);
}

bool ShopManager::IsShopTabUnlocked(EShopTabType) const { return true; }

void ShopManager::SetSelectionRowsForTests(std::vector<BoxPtr> boxes, std::vector<EntryPtr> entries) {
  // These rows outlive Cleanup, so later rebuilds use them too.
  _rowsForTests.emplace(std::move(boxes), std::move(entries));
  _skinSelectionCacheBuilt = false;
}

void ShopManager::BuildSkinSelectionCache() {
  if (_skinSelectionCacheBuilt) return;
  _skinSelectionBoxesById.clear();
  _skinSelectionGroupsByGroupId.clear();
  std::vector<BoxPtr> boxes;
  std::vector<EntryPtr> entries;
  if (_rowsForTests) {
    boxes = _rowsForTests->first;
    entries = _rowsForTests->second;
  } else if (ResourceManager* resources = FindManagerQuietly<ResourceManager>()) {
    SelectionBoxDataSO::RegisterAssetLoader();
    SelectionBoxGroupDataSO::RegisterAssetLoader();
    boxes = resources->LoadAllResourcesInFolder<SelectionBoxDataSO>(SelectionBoxDataSO::FOLDER);
    entries = resources->LoadAllResourcesInFolder<SelectionBoxGroupDataSO>(SelectionBoxGroupDataSO::FOLDER);
  }
  // With duplicate ids the box loaded last wins.
  for (const BoxPtr& box : boxes)
    if (box) _skinSelectionBoxesById[box->boxId] = box;
  for (const EntryPtr& entry : entries)
    if (entry) _skinSelectionGroupsByGroupId[entry->groupId].push_back(entry);
  for (auto& [groupId, list] : _skinSelectionGroupsByGroupId) {
    // Entries given as (order, index) 2,1 then 1,9 then 1,3 end up as 1,3 then 1,9 then 2,1; full
    // ties keep their load order.
    std::stable_sort(list.begin(), list.end(), [](const EntryPtr& a, const EntryPtr& b) {
      return a->order != b->order ? a->order < b->order : a->index < b->index;
    });
  }
  // Set even when no rows were found, so an empty catalogue is not loaded again on each lookup.
  _skinSelectionCacheBuilt = true;
}

// On false, `box` keeps the value the caller gave it.
bool ShopManager::TryGetSkinSelectionBox(int32_t boxId, BoxPtr& box) {
  BuildSkinSelectionCache();
  const auto it = _skinSelectionBoxesById.find(boxId);
  if (it == _skinSelectionBoxesById.end()) return false;
  box = it->second;
  return true;
}

// The reference points into the map, or to a shared empty list for an unknown group; do not keep
// it past Cleanup or a rebuild.
const std::vector<ShopManager::EntryPtr>& ShopManager::GetSkinSelectionEntries(int32_t groupId) {
  static const std::vector<EntryPtr> kNoEntries;
  BuildSkinSelectionCache();
  const auto it = _skinSelectionGroupsByGroupId.find(groupId);
  return it == _skinSelectionGroupsByGroupId.end() ? kNoEntries : it->second;
}

// `skin` is the numeric value of a currency type, compared with that of each entry in the box's
// group.
bool ShopManager::BoxOffersSkin(const BoxPtr& box, int32_t skin) {
  if (box == nullptr) return false;
  for (const EntryPtr& entry : GetSkinSelectionEntries(box->groupId))
    if (entry && static_cast<int32_t>(entry->currencyType) == skin) return true;
  return false;
}

}  // namespace game
