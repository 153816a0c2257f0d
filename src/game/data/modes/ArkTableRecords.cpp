/*
 * Registers a JSON loader for each Ark asset type and loads the tables from the asset database.
 * Every load function takes the database as an argument and keeps nothing between calls. Tables
 * with a sort key pass it as a pointer to a member of the plain record, which also works on the
 * asset type because that inherits the record. The option costs with fixed slots are a single
 * asset, loaded by path instead of by folder.
 */
#include "game/data/modes/ArkTableRecords.h"

#include "game/data/DataAssetLoaders.h"
#include "game/data/modes/AssetFolderLists.h"

namespace game {

void ArkGachaConfigDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ArkGachaConfigDataSO, ArkGachaConfigData>();
}
void ArkModuleDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkModuleDataSO, ArkModuleData>(); }
void ArkOptionData1SO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkOptionData1SO, ArkOptionData1>(); }
void ArkOptionData2SO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkOptionData2SO, ArkOptionData2>(); }
void ArkPassDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkPassDataSO, ArkPassData>(); }
// The record here is PatrolRewardData, not a type named after the Ark, because the row shape is
// shared with the idle patrol.
void ArkPatrolDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkPatrolDataSO, PatrolRewardData>(); }
void ArkRankingDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkRankingDataSO, ArkRankingData>(); }
void ArkRankingGroupSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkRankingGroupSO, ArkRankingGroup>(); }
void ArkShopDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkShopDataSO, ArkShopData>(); }
void ArkSkipPackageDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ArkSkipPackageDataSO, ArkSkipPackageData>();
}
void ArkStageRewardDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ArkStageRewardDataSO, ArkStageRewardData>();
}
// The two ban lists are registered like the tables, although ArkDataTables has no load function
// for them.
void ArkModuleBanDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkModuleBanDataSO, ArkModuleBanData>(); }
void ArkUnitBanDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ArkUnitBanDataSO, ArkUnitBanData>(); }
void ArkGameplayConfigSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ArkGameplayConfigSO, ArkGameplayConfigData>();
}


std::vector<std::shared_ptr<ArkGachaConfigDataSO>> ArkDataTables::LoadGachaConfigs(engine::AssetDatabase& db) {
  return LoadFolderKept<ArkGachaConfigDataSO>(db, ArkGachaConfigDataSO::FOLDER);
}

std::vector<std::shared_ptr<ArkModuleDataSO>> ArkDataTables::LoadModules(engine::AssetDatabase& db) {
  // 0 is the default moduleId, so the filter also drops a row whose id was never set. Code that
  // looks modules up by id can therefore treat 0 as no module.
  return LoadFolderKept<ArkModuleDataSO>(db, ArkModuleDataSO::FOLDER,
                                         [](const ArkModuleDataSO& module) { return module.moduleId != 0; });
}

std::shared_ptr<ArkOptionData1SO> ArkDataTables::LoadOptionData1(engine::AssetDatabase& db) {
  return db.Load<ArkOptionData1SO>(ArkOptionData1SO::PATH);
}

std::vector<std::shared_ptr<ArkOptionData2SO>> ArkDataTables::LoadOptionData2(engine::AssetDatabase& db) {
  // The key is written as a member of ArkOptionData2, the base, where index is declared.
  return LoadFolderSortedBy<ArkOptionData2SO>(db, ArkOptionData2SO::FOLDER, &ArkOptionData2::index);
}

std::vector<std::shared_ptr<ArkPassDataSO>> ArkDataTables::LoadPass(engine::AssetDatabase& db) {
  return LoadFolderKept<ArkPassDataSO>(db, ArkPassDataSO::FOLDER);
}

// No sort key is given, so callers should pick rows by their fields and not by position.
std::vector<std::shared_ptr<ArkPatrolDataSO>> ArkDataTables::LoadPatrol(engine::AssetDatabase& db) {
  return LoadFolderKept<ArkPatrolDataSO>(db, ArkPatrolDataSO::FOLDER);
}

std::vector<std::shared_ptr<ArkRankingDataSO>> ArkDataTables::LoadRankings(engine::AssetDatabase& db) {
  // This table has no index field; the rank itself is the key.
  return LoadFolderSortedBy<ArkRankingDataSO>(db, ArkRankingDataSO::FOLDER, &ArkRankingData::rank);
}

std::vector<std::shared_ptr<ArkRankingGroupSO>> ArkDataTables::LoadRankingGroups(engine::AssetDatabase& db) {
  return LoadFolderSortedBy<ArkRankingGroupSO>(db, ArkRankingGroupSO::FOLDER, &ArkRankingGroup::index);
}

std::vector<std::shared_ptr<ArkShopDataSO>> ArkDataTables::LoadShop(engine::AssetDatabase& db) {
  return LoadFolderSortedBy<ArkShopDataSO>(db, ArkShopDataSO::FOLDER, &ArkShopData::index);
}

std::vector<std::shared_ptr<ArkSkipPackageDataSO>> ArkDataTables::LoadSkipPackages(engine::AssetDatabase& db) {
  return LoadFolderSortedBy<ArkSkipPackageDataSO>(db, ArkSkipPackageDataSO::FOLDER, &ArkSkipPackageData::index);
}

std::vector<std::shared_ptr<ArkStageRewardDataSO>> ArkDataTables::LoadStageRewards(engine::AssetDatabase& db) {
  // Sorted by the required stage, not by index, so rewards follow stage progress even when the
  // indexes do not.
  return LoadFolderSortedBy<ArkStageRewardDataSO>(db, ArkStageRewardDataSO::FOLDER, &ArkStageRewardData::reqStage);
}

}  // namespace game
