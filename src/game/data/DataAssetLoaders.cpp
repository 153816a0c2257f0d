#include "game/data/DataAssetLoaders.h"

#include "game/data/BattlePresentationDataSO.h"
#include "game/data/CardDataSO.h"
#include "game/data/ChipEquipmentRelicRecords.h"
#include "game/data/CurrencyDataAssets.h"
#include "game/data/EnemyDataSO.h"
#include "game/data/HeroTablesSO.h"
#include "game/data/HeroUnitDataSO.h"
#include "game/data/KeywordDataSO.h"
#include "game/data/PackageTableRecords.h"
#include "game/data/RelicTableParsers.h"
#include "game/data/ShopDataSO.h"
#include "game/data/SkinDropDataSOParser.h"
#include "game/data/StageExtraRewardDataSOParser.h"
#include "game/data/StageRewardDataSOParser.h"
#include "game/data/StageTablesSO.h"

namespace game {

void RegisterTableAssetLoaders() {
  // Stage tables whose built-in copy is a data-asset folder: the files keep the text row's keys.
  RegisterRowDataAssetOnce<StageRewardDataSO, StageRewardDataJson>(
      [](const StageRewardDataJson& row) { return StageRewardDataSOParser::FromJson(&row); });
  RegisterRowDataAssetOnce<StageExtraRewardDataSO, StageExtraRewardJsonData>(
      [](const StageExtraRewardJsonData& row) { return StageExtraRewardDataSOParser::FromJson(row); });
  DynamicBalancingDataSO::RegisterAssetLoader();
  StageCategorySO::RegisterAssetLoader();
  PlayerLevelDataSO::RegisterAssetLoader();
  ContentsContinueDataSO::RegisterAssetLoader();
  ClearGuideData::RegisterAssetLoader();

  EnemyDataSO::RegisterAssetLoader();
  EnemyBookDataSO::RegisterAssetLoader();
  EffectDataSO::RegisterAssetLoader();
  DebuffDataSO::RegisterAssetLoader();
  StatInfoDataSO::RegisterAssetLoader();
  KeywordDataSO::RegisterAssetLoader();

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

  CurrencyDataSOAsset::RegisterAssetLoader();
  CurrencySettingsDataSOAsset::RegisterAssetLoader();
  StaminaSettingDataSOAsset::RegisterAssetLoader();
  StaminaPurchaseDataSOAsset::RegisterAssetLoader();
  SupplyStaminaSettingDataSO::RegisterAssetLoader();
  // The wallet's box tables: their asset files keep the text row's keys.
  RegisterRowDataAssetOnce<SkinDropDataSO, SkinDropDataJsonData>(
      [](const SkinDropDataJsonData& row) { return SkinDropDataSOParser::FromJson(row); });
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
