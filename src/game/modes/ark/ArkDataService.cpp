/*
 * Loads the Ark tables lazily and answers lookups from the loaded rows. The list getters pass
 * their own cache vector and a load function to Cached, which fills the vector from the current
 * asset database, and the lookups by id, index or product scan those lists. Rows are handed out as
 * shared pointers, so callers and cache see the same objects.
 */
#include "game/modes/ark/ArkDataService.h"

#include <algorithm>

#include "game/data/modes/AssetFolderLists.h"

namespace game {

// The loaders are registered here because the getters below load through the database, and none of
// them can run before the constructor has finished.
ArkDataService::ArkDataService(DatabaseGetter getDatabase) : _getDatabase(std::move(getDatabase)) {
  ArkGachaConfigDataSO::RegisterAssetLoader();
  ArkModuleDataSO::RegisterAssetLoader();
  ArkOptionData1SO::RegisterAssetLoader();
  ArkOptionData2SO::RegisterAssetLoader();
  ArkRankingDataSO::RegisterAssetLoader();
  ArkRankingGroupSO::RegisterAssetLoader();
  ArkSkipPackageDataSO::RegisterAssetLoader();
  ArkStageRewardDataSO::RegisterAssetLoader();
  CardDataSO::RegisterAssetLoader();
}

// The getter is asked again at each load, so a database that becomes available later is used by
// tables not yet cached.
engine::AssetDatabase& ArkDataService::Database() const {
  engine::AssetDatabase* db = _getDatabase ? _getDatabase() : nullptr;
  return db != nullptr ? *db : engine::AssetDatabase::Default();
}

template <class T, class Load>
const ArkDataService::Rows<T>& ArkDataService::Cached(Rows<T>& cache, Load load) {
  // An empty vector doubles as the mark for not loaded, so no separate flag is kept. The returned
  // reference is to the member itself.
  if (cache.empty()) cache = load(Database());
  return cache;
}

const ArkDataService::Rows<ArkRankingGroupSO>& ArkDataService::GetArkRankingGroupList() {
  return Cached(_arkRankingGroupCondition, &ArkDataTables::LoadRankingGroups);
}
const ArkDataService::Rows<ArkRankingDataSO>& ArkDataService::GetArkRankingRewardList() {
  return Cached(_arkRankingData, &ArkDataTables::LoadRankings);
}
const ArkDataService::Rows<ArkStageRewardDataSO>& ArkDataService::GetArkStageRewardList() {
  return Cached(_arkStageRewardData, &ArkDataTables::LoadStageRewards);
}
const ArkDataService::Rows<ArkSkipPackageDataSO>& ArkDataService::GetArkSkipPackageDataList() {
  return Cached(_arkSkipPackageData, &ArkDataTables::LoadSkipPackages);
}
const ArkDataService::Rows<ArkGachaConfigDataSO>& ArkDataService::GetGachaConfigList() {
  return Cached(_gachaConfigs, &ArkDataTables::LoadGachaConfigs);
}
const ArkDataService::Rows<ArkModuleDataSO>& ArkDataService::GetAllModuleData() {
  return Cached(_allModuleData, &ArkDataTables::LoadModules);
}
const ArkDataService::Rows<CardDataSO>& ArkDataService::GetAllCardData() {
  return Cached(_allCardData, [](engine::AssetDatabase& db) {
    // Rows with card id 0 are dropped at load, so no user of this list meets them.
    return LoadFolderKept<CardDataSO>(db, CardDataSO::FOLDER, [](const CardDataSO& card) { return card.cardID != 0; });
  });
}
const ArkDataService::Rows<ArkOptionData2SO>& ArkDataService::GetArkOptionData2List() {
  return Cached(_optionData2List, &ArkDataTables::LoadOptionData2);
}

std::shared_ptr<ArkOptionData1SO> ArkDataService::GetArkOptionData1() {
  // A null result is not remembered as an answer; the next call tries the load again.
  if (!_optionData1) _optionData1 = ArkDataTables::LoadOptionData1(Database());
  return _optionData1;
}

// Returns a new vector, so the caller may reorder it without touching the cache, but the rows in
// it are still the shared ones.
ArkDataService::Rows<ArkStageRewardDataSO> ArkDataService::GetStageRewardsUpTo(int32_t maxStage) {
  Rows<ArkStageRewardDataSO> rows;
  for (const auto& row : GetArkStageRewardList())
    if (row->reqStage <= maxStage) rows.push_back(row);
  return rows;
}

std::shared_ptr<ArkSkipPackageDataSO> ArkDataService::GetArkSkipPackageDataByProductId(const std::string& productId) {
  // Without this an empty id would match the first row whose productId is blank.
  if (productId.empty()) return nullptr;
  for (const auto& row : GetArkSkipPackageDataList())
    if (row->productId == productId) return row;
  return nullptr;
}

std::shared_ptr<ArkGachaConfigDataSO> ArkDataService::GetArkGachaConfigs(int32_t index) {
  const auto& rows = GetGachaConfigList();
  // The negative test has to come before the cast, which would turn -1 into a huge unsigned
  // position.
  if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
  return rows[static_cast<size_t>(index)];
}

// Appends to the cache behind GetGachaConfigList. Load that list first: a row added to an unloaded
// cache makes it non-empty, and Cached would then never read the assets. The push may also
// reallocate, so no loop over the list may be running.
void ArkDataService::AddGachaConfig(std::shared_ptr<ArkGachaConfigDataSO> config) {
  if (config) _gachaConfigs.push_back(std::move(config));
}

std::shared_ptr<ArkModuleDataSO> ArkDataService::GetModuleData(int32_t moduleId) {
  for (const auto& row : GetAllModuleData())
    if (row->moduleId == moduleId) return row;
  return nullptr;
}

std::shared_ptr<ArkOptionData2SO> ArkDataService::GetArkOptionData2(int32_t index) {
  for (const auto& row : GetArkOptionData2List())
    if (row->index == index) return row;
  return nullptr;
}

}  // namespace game
