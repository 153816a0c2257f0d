/*
 * Registers the asset decoders of the feature tables: skins, minions, side modes, events, guild,
 * quests and profile items. RegisterTableAssetLoaders calls this function first, so a caller of
 * that one gets these too, while a caller that needs just the feature records can use this one
 * alone. Every entry delegates to the record type, which holds its own decoder.
 */
#include "game/data/DataAssetLoaders.h"
#include "game/data/events/EventAssetRecords.h"
#include "game/data/guild/GuildTableRecords.h"
#include "game/data/meta/MinionAssetRecords.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/data/modes/RaceTowerTableRecords.h"
#include "game/data/modes/SideModeTableRecords.h"
#include "game/data/progress/ProgressTableRecords.h"
#include "game/data/skins/SkinTableRecords.h"

namespace game {

// The list is flat and no line depends on another, so entries can be added or moved freely; a type
// left out is not registered by this function.
void RegisterFeatureTableAssetLoaders() {
  VordanSkinDataSO::RegisterAssetLoader();
  MarineSkinDataSO::RegisterAssetLoader();
  UnitSkinDataSO::RegisterAssetLoader();
  WeaponskinDataSO::RegisterAssetLoader();
  UnitSkinResourceConfigSO::RegisterAssetLoader();
  SpaceOrbConfigSO::RegisterAssetLoader();
  EmergencyDefenseConfigSO::RegisterAssetLoader();

  MinionDataSO::RegisterAssetLoader();
  MinionDropDataSO::RegisterAssetLoader();
  MinionSkillEffectMappingSO::RegisterAssetLoader();
  MinionDarkConfigSO::RegisterAssetLoader();
  MinionNomNommyConfigSO::RegisterAssetLoader();

  ArkGachaConfigDataSO::RegisterAssetLoader();
  ArkModuleDataSO::RegisterAssetLoader();
  // The two option tables are different types, so registering one does not cover the other.
  ArkOptionData1SO::RegisterAssetLoader();
  ArkOptionData2SO::RegisterAssetLoader();
  ArkPassDataSO::RegisterAssetLoader();
  ArkPatrolDataSO::RegisterAssetLoader();
  ArkRankingDataSO::RegisterAssetLoader();
  ArkRankingGroupSO::RegisterAssetLoader();
  ArkShopDataSO::RegisterAssetLoader();
  ArkSkipPackageDataSO::RegisterAssetLoader();
  ArkStageRewardDataSO::RegisterAssetLoader();
  ArkModuleBanDataSO::RegisterAssetLoader();
  ArkUnitBanDataSO::RegisterAssetLoader();
  ArkGameplayConfigSO::RegisterAssetLoader();

  RaceTowerShopDataSO::RegisterAssetLoader();
  RaceTowerBuffDataSO::RegisterAssetLoader();
  RaceTowerRankRewardDataSO::RegisterAssetLoader();
  RaceTowerServerPriceDataSO::RegisterAssetLoader();
  RaceTowerAchieveDataSO::RegisterAssetLoader();
  RaceTowerWeeklyOepnDataSO::RegisterAssetLoader();
  RaceTowerPatrolDataSO::RegisterAssetLoader();
  HordeRewardDataSO::RegisterAssetLoader();
  HordeTierRewardDataSO::RegisterAssetLoader();
  HordeRankRewardDataSO::RegisterAssetLoader();
  // The three battle passes share no registration either: each type has its own.
  HordeBattlePassSO::RegisterAssetLoader();
  DailyBattlePassSO::RegisterAssetLoader();
  LevelBattlePassSO::RegisterAssetLoader();
  PatrolRewardDataSO::RegisterAssetLoader();
  FastPatrolRewardDataSO::RegisterAssetLoader();

  // One call stands for the whole group of event tables, so event record types are not listed
  // singly here; a new one belongs inside EventAssetTables.
  EventAssetTables::RegisterAssetLoaders();
  ClanGiftIconConfigSO::RegisterAssetLoader();

  DailyQuestDataSO::RegisterAssetLoader();
  GuideQuestDataSO::RegisterAssetLoader();
  NewbieTrainingDataSO::RegisterAssetLoader();
  NewbieTrainingRewardDataSO::RegisterAssetLoader();
  ProfileFrameDataSO::RegisterAssetLoader();
  ProfileIconDataSO::RegisterAssetLoader();
  TutorialDataSO::RegisterAssetLoader();
  TutorialNavigationDataSO::RegisterAssetLoader();
  PushNotificationDataSO::RegisterAssetLoader();
}

}  // namespace game
