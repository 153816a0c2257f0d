#include "game/data/meta/ChipEquipmentRelicRecords.h"

#include "game/data/DataAssetLoaders.h"

namespace game {

float RelicData::GetUnitDamageBonus(int32_t currentRank) const {
  if (static_cast<int32_t>(grade) < static_cast<int32_t>(ERelicGrade::Legendary)) return 0.0f;
  return unitDmgBase + unitDmgPerRank * static_cast<float>(currentRank);
}

float EquipmentTierData::GetValue(EquipmentRarity rarity) const {
  switch (rarity) {
    case EquipmentRarity::Common: return Common;
    case EquipmentRarity::Uncommon: return Uncommon;
    case EquipmentRarity::Rare: return Rare;
    case EquipmentRarity::Epic: return Epic;
    case EquipmentRarity::Legendary: return Legendary;
  }
  return 0.0f;
}

void ChipEffectsCommonDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ChipEffectsCommonDataSO, ChipEffectsData>(); }
void ChipEffectsUnCommonDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ChipEffectsUnCommonDataSO, ChipEffectsData>();
}
void ChipEffectsRareDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ChipEffectsRareDataSO, ChipEffectsData>(); }
void ChipEffectsEpicDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ChipEffectsEpicDataSO, ChipEffectsData>(); }
void ChipEffectsLegendaryDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ChipEffectsLegendaryDataSO, ChipEffectsData>();
}
void ChipEffectsMythicDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<ChipEffectsMythicDataSO, ChipEffectsData>(); }
void ChipEffectsSpecialDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ChipEffectsSpecialDataSO, ChipEffectsData>();
}
void ChipRarityConfigDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<ChipRarityConfigDataSO, ChipRarityConfigData>();
}
void EquipmentDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<EquipmentDataSO, EquipmentTierData>(); }
void EquipmentBonusValueDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<EquipmentBonusValueDataSO, EquipmentTierData>();
}
void EquipmentChangeDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<EquipmentChangeDataSO, EquipmentTierData>(); }
void EquipmentDisassembleDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<EquipmentDisassembleDataSO, EquipmentTierData>();
}
void EquipmentBonusDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<EquipmentBonusDataSO, EquipmentBonusData>(); }
void EquipmentTypeDisplayDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<EquipmentTypeDisplayDataSO, EquipmentTypeDisplayData>();
}
void EquipmentUpgradeDataSO::RegisterAssetLoader() {
  RegisterJsonDataAssetOnce<EquipmentUpgradeDataSO, EquipmentUpgradeData>();
}

}  // namespace game
