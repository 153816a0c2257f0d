/*
 * Registers the decoders through which the asset database can load the shipped tables' records.
 * Most types register themselves through a static RegisterAssetLoader; the tables whose asset
 * files keep the text row's keys go through RegisterRowDataAssetOnce with their own parser
 * instead. One call to RegisterTableAssetLoaders covers both kinds and the feature tables as well.
 * Nothing is loaded here: files are decoded later, when the database runs a registered loader.
 */
#include "game/data/DataAssetLoaders.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/dragoon/DragoonPenetratingLaserConfigSO.h"
#include "game/battle/heroes/marauder/MarauderGigaMineConfigSO.h"
#include "game/battle/heroes/thor/ThorPulseCircleConfigSO.h"

#include "game/data/units/BattlePresentationDataSO.h"
#include "game/data/units/CardDataSO.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/data/units/EnemyDataSO.h"
#include "game/data/units/EnemySkillDataSO.h"
#include "game/data/units/HeroTablesSO.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/data/units/KeywordDataSO.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/data/meta/RelicTableParsers.h"
#include "game/data/meta/ShopDataSO.h"
#include "game/data/meta/SkinDropDataSOParser.h"
#include "game/data/stage/ArkStageDataSOParser.h"
#include "game/data/stage/StageExtraRewardDataSOParser.h"
#include "game/data/stage/StageRewardDataSOParser.h"
#include "game/data/stage/StageTablesSO.h"
#include "game/data/stage/WaveDataSOParser.h"

namespace game {

// May be called repeatedly, since each registration is guarded by its own once-only flag. No call
// takes a result from an earlier one, and the groups below merely follow the subject of the
// tables. A new record type that is to be loaded through this set needs its own line here or in
// the feature list.
void RegisterTableAssetLoaders() {
  RegisterFeatureTableAssetLoaders();
  // Stage tables whose built-in copy is a data-asset folder: the files keep the text row's keys.
  RegisterRowDataAssetOnce<StageRewardDataSO, StageRewardDataJson>(
      [](const StageRewardDataJson& row) { return StageRewardDataSOParser::FromJson(&row); });
  // The converter is copied into the loader and runs when a file is read, after this function has
  // returned, so it must not capture locals by reference. The once-only flag belongs to the
  // combination of record, row and lambda type; as every lambda has a type of its own, a second
  // registration of the same record elsewhere would not be stopped by this flag.
  RegisterRowDataAssetOnce<StageExtraRewardDataSO, StageExtraRewardJsonData>(
      [](const StageExtraRewardJsonData& row) { return StageExtraRewardDataSOParser::FromJson(row); });
  // The Ark stages' built-in copy: one asset per stage with the text row's keys, repaired the same way.
  RegisterRowDataAssetOnce<ArkStageDataSO, ArkStageDataJson>(
      [](const ArkStageDataJson& row) { return ArkStageDataSOParser::FromJson(row); });
  // From here the record types bring their own decoder, so no row type or parser is named.
  WaveDataSO::RegisterAssetLoader();
  DynamicBalancingDataSO::RegisterAssetLoader();
  StageCategorySO::RegisterAssetLoader();
  PlayerLevelDataSO::RegisterAssetLoader();
  ContentsContinueDataSO::RegisterAssetLoader();
  ClearGuideData::RegisterAssetLoader();

  EnemyDataSO::RegisterAssetLoader();
  // A free function instead of a type's own method: the enemy skill loaders are registered
  // together behind this one call.
  RegisterEnemySkillAssetLoaders();
  EnemyBookDataSO::RegisterAssetLoader();
  EffectDataSO::RegisterAssetLoader();
  DebuffDataSO::RegisterAssetLoader();
  StatInfoDataSO::RegisterAssetLoader();
  KeywordDataSO::RegisterAssetLoader();

  // Each hero has a record type of its own, so a further hero needs a further line; registering
  // one type does nothing for the others.
  MarineDataSO::RegisterAssetLoader();
  TurretDataSO::RegisterAssetLoader();
  ArchonDataSO::RegisterAssetLoader();
  DrFrostDataSO::RegisterAssetLoader();
  MarauderDataSO::RegisterAssetLoader();
  TemplerDataSO::RegisterAssetLoader();
  DragoonDataSO::RegisterAssetLoader();
  VesselDataSO::RegisterAssetLoader();
  CarrierDataSO::RegisterAssetLoader();
  NinjaDataSO::RegisterAssetLoader();
  ThorDataSO::RegisterAssetLoader();
  AirManDataSO::RegisterAssetLoader();
  // Settings of single skills are separate assets from the hero records above and need their own
  // loaders.
  MarauderGigaMineConfigSO::RegisterAssetLoader();
  DragoonPenetratingLaserConfigSO::RegisterAssetLoader();
  ThorPulseCircleConfigSO::RegisterAssetLoader();
  SkinSkillEffectConfigSO::RegisterAssetLoader();
  BaseDataSO::RegisterAssetLoader();
  HeroUpgradeDataSO::RegisterAssetLoader();
  BaseUpgradeDataSO::RegisterAssetLoader();
  VordanLevelUPDataSO::RegisterAssetLoader();
  VordanSkillSystemDataSO::RegisterAssetLoader();
  VordanSkillUpgradeSystemDataSO::RegisterAssetLoader();

  CardDataSO::RegisterAssetLoader();
  EliteRewardDataSO::RegisterAssetLoader();
  UnitPrioritySO::RegisterAssetLoader();
  UnitWeightSettingSO::RegisterAssetLoader();
  RecommendedCardConfigSO::RegisterAssetLoader();
  LuckyCardChanceDataSO::RegisterAssetLoader();

  // CurrencyDataSO itself is a plain row struct without a loader, so it is the Asset type that is
  // registered.
  CurrencyDataSOAsset::RegisterAssetLoader();
  CurrencySettingsDataSOAsset::RegisterAssetLoader();
  StaminaSettingDataSOAsset::RegisterAssetLoader();
  StaminaPurchaseDataSOAsset::RegisterAssetLoader();
  SupplyStaminaSettingDataSO::RegisterAssetLoader();
  // The wallet's box tables: their asset files keep the text row's keys.
  RegisterRowDataAssetOnce<SkinDropDataSO, SkinDropDataJsonData>(
      [](const SkinDropDataJsonData& row) { return SkinDropDataSOParser::FromJson(row); });
  // Same route as the skin drops: the text is read as RelicBoxDataJsonData first, and a file that
  // fails there is logged and never reaches the parser.
  RegisterRowDataAssetOnce<RelicBoxDataSO, RelicBoxDataJsonData>(
      [](const RelicBoxDataJsonData& row) { return RelicBoxDataSOParser::FromJson(row); });
  DailyShopDataSO::RegisterAssetLoader();
  DailyShopSettingsDataSO::RegisterAssetLoader();
  GemShopDataSO::RegisterAssetLoader();
  GoldShopDataSO::RegisterAssetLoader();
  MaterialShopDataSO::RegisterAssetLoader();
  TimeLimitedShopDataSO::RegisterAssetLoader();
  SelectionBoxDataSO::RegisterAssetLoader();
  SelectionBoxGroupDataSO::RegisterAssetLoader();
  SpecialPriceShopDataSO::RegisterAssetLoader();

  GemPackageSO::RegisterAssetLoader();
  MembershipDataSO::RegisterAssetLoader();
  GachaConfigDataSO::RegisterAssetLoader();
  FreeRewardSO::RegisterAssetLoader();
  // Each chip rarity is a distinct record type, hence one registration per rarity in place of a
  // shared one.
  ChipEffectsCommonDataSO::RegisterAssetLoader();
  ChipEffectsUnCommonDataSO::RegisterAssetLoader();
  ChipEffectsRareDataSO::RegisterAssetLoader();
  ChipEffectsEpicDataSO::RegisterAssetLoader();
  ChipEffectsLegendaryDataSO::RegisterAssetLoader();
  ChipEffectsMythicDataSO::RegisterAssetLoader();
  ChipEffectsSpecialDataSO::RegisterAssetLoader();
  ChipRarityConfigDataSO::RegisterAssetLoader();
  EquipmentDataSO::RegisterAssetLoader();
  EquipmentBonusValueDataSO::RegisterAssetLoader();
  EquipmentChangeDataSO::RegisterAssetLoader();
  EquipmentDisassembleDataSO::RegisterAssetLoader();
  EquipmentBonusDataSO::RegisterAssetLoader();
  EquipmentTypeDisplayDataSO::RegisterAssetLoader();
  EquipmentUpgradeDataSO::RegisterAssetLoader();
}

}  // namespace game
