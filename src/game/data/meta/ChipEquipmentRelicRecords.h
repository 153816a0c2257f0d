#pragma once
// The relic list and its save record, the relic rank-up and skill rows, the chip tables (effect
// rows per rarity, rarity configuration, effect sums, random-chip drop weights) and the equipment
// tables (per-tier values by rarity, bonus kinds, slot names, enhancement levels, random-equipment
// drop weights). Readers belong to the relic, chip and equipment managers; `iconPath` is a sprite
// path, loaded through the asset database, which refuses a path that could leave the assets root.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "engine/util/Saturate.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/chips/EChipEffectType.h"
#include "game/meta/chips/EChipRarityType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/relics/ERelicGrade.h"
#include "game/meta/equipment/EquipmentRarity.h"
#include "game/meta/equipment/EquipmentType.h"

namespace game {

struct RelicData {
  int32_t id = 0;
  std::string nameKey;
  ERelicGrade grade = ERelicGrade::Rare;
  EUnitRaceType raceType = EUnitRaceType::None;
  EUnitType unitType = EUnitType::Marine;
  float unitDmgBase = 0.0f;
  float unitDmgPerRank = 0.0f;
  ERelicSkillType skillType = ERelicSkillType::None;
  ECurrencyType rankupCurrency = ECurrencyType::None;  // the relic's piece currency
  std::string iconPath;
  std::string descKey;
  VORDAN_JSON_FIELDS(RelicData, id, nameKey, grade, raceType, unitType, unitDmgBase, unitDmgPerRank, skillType,
                     rankupCurrency, iconPath, descKey)

  // 0 below Legendary; otherwise unitDmgBase + unitDmgPerRank x rank.
  float GetUnitDamageBonus(int32_t currentRank) const;
};

struct RelicSaveData {
  int32_t relicId = 0;
  bool isOwned = false;
  ERelicGrade currentGrade = ERelicGrade::Rare;
  int32_t currentRank = 0;
  int32_t enhanceLevel = 0;
  bool isEquipped = false;
  int32_t slotIndex = -1;  // -1: not in a slot
  VORDAN_JSON_FIELDS(RelicSaveData, relicId, isOwned, currentGrade, currentRank, enhanceLevel, isEquipped, slotIndex)
};

struct RelicRankupDataData {
  int32_t id = 0;
  ERelicGrade grade = ERelicGrade::Rare;
  int32_t rank = 0;
  int32_t atk = 0;
  int32_t fragmentAmount = 0;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t currencyAmount = 0;
  VORDAN_JSON_FIELDS(RelicRankupDataData, id, grade, rank, atk, fragmentAmount, currencyType, currencyAmount)
};

struct RelicSkillDataData {
  int32_t id = 0;
  ERelicSkillType skillType = ERelicSkillType::None;
  int32_t rank = 0;
  std::string skllDesc;  // the key is spelled so
  float arg1 = 0.0f;
  float arg2 = 0.0f;
  float arg3 = 0.0f;
  float arg4 = 0.0f;
  float arg5 = 0.0f;
  float arg6 = 0.0f;
  float arg7 = 0.0f;
  VORDAN_JSON_FIELDS(RelicSkillDataData, id, skillType, rank, skllDesc, arg1, arg2, arg3, arg4, arg5, arg6, arg7)
};

// One possible chip effect with its weight among the effects of its rarity; one record type per
// rarity folder, all with these fields.
struct ChipEffectsData {
  int32_t chipID = 0;
  EChipRarityType rarityType = EChipRarityType::Common;
  EquipmentType slotType = EquipmentType::Shield;
  std::vector<EUnitType> targetUnits;  // empty: all units
  EChipEffectType effectType = EChipEffectType::None;
  std::string description;
  float effectValue = 0.0f;
  float subEffectValue = 0.0f;
  int32_t weight = 0;
  VORDAN_JSON_FIELDS(ChipEffectsData, chipID, rarityType, slotType, targetUnits, effectType, description, effectValue,
                     subEffectValue, weight)
};

#define VORDAN_CHIP_EFFECTS_ASSET_(Type, Folder)                       \
  struct Type final : engine::DataAsset, ChipEffectsData {             \
    static constexpr const char* FOLDER = "ScriptableObjects/" Folder; \
    static void RegisterAssetLoader();                                 \
  }
VORDAN_CHIP_EFFECTS_ASSET_(ChipEffectsCommonDataSO, "ChipEffectsCommonData");
VORDAN_CHIP_EFFECTS_ASSET_(ChipEffectsUnCommonDataSO, "ChipEffectsUnCommonData");
VORDAN_CHIP_EFFECTS_ASSET_(ChipEffectsRareDataSO, "ChipEffectsRareData");
VORDAN_CHIP_EFFECTS_ASSET_(ChipEffectsEpicDataSO, "ChipEffectsEpicData");
VORDAN_CHIP_EFFECTS_ASSET_(ChipEffectsLegendaryDataSO, "ChipEffectsLegendaryData");
VORDAN_CHIP_EFFECTS_ASSET_(ChipEffectsMythicDataSO, "ChipEffectsMythicData");
VORDAN_CHIP_EFFECTS_ASSET_(ChipEffectsSpecialDataSO, "ChipEffectsSpecialData");  // Transcend
#undef VORDAN_CHIP_EFFECTS_ASSET_

struct ChipRarityConfigData {
  EChipRarityType rarityType = EChipRarityType::Common;
  int32_t weight = 0;
  std::string displayName;
  VORDAN_JSON_FIELDS(ChipRarityConfigData, rarityType, weight, displayName)
};

// One per rarity, each named by the rarity's number ("ScriptableObjects/ChipRarityConfigData/3").
struct ChipRarityConfigDataSO final : engine::DataAsset, ChipRarityConfigData {
  static constexpr const char* FOLDER = "ScriptableObjects/ChipRarityConfigData";
  static void RegisterAssetLoader();
};

struct ChipEffectSumDataData {
  EChipEffectType effectType = EChipEffectType::None;
  bool isValueSum = false;
  bool isSubValueSum = false;
  VORDAN_JSON_FIELDS(ChipEffectSumDataData, effectType, isValueSum, isSubValueSum)
};

struct ChipEffectSumDataWrapper {
  std::vector<ChipEffectSumDataData> datas;
  VORDAN_JSON_FIELDS(ChipEffectSumDataWrapper, datas)
};

// Rarity weights of a random chip, by the text id of the reward ("mysticWeight" is Mythic,
// "specialWeight" Transcend).
struct ChipDropDataData {
  std::string id;
  int32_t commonWeight = 0;
  int32_t uncommonWeight = 0;
  int32_t rareWeight = 0;
  int32_t epicWeight = 0;
  int32_t legendaryWeight = 0;
  int32_t mysticWeight = 0;
  int32_t specialWeight = 0;
  VORDAN_JSON_FIELDS(ChipDropDataData, id, commonWeight, uncommonWeight, rareWeight, epicWeight, legendaryWeight,
                     mysticWeight, specialWeight)
};

struct ChipDropDataList {
  std::vector<ChipDropDataData> datas;
  VORDAN_JSON_FIELDS(ChipDropDataList, datas)
};

#define EQUIPMENT_BONUS_TYPE_MEMBERS(X) \
  X(None, 0) \
  X(MarineAttack, 1) \
  X(MarauderAttack, 2) \
  X(DrFrostAttack, 3) \
  X(TurretAttack, 4) \
  X(VesselAttack, 5) \
  X(DragoonAttack, 6) \
  X(CarrierAttack, 7) \
  X(ArchonAttack, 8) \
  X(TemplerAttack, 9) \
  X(NinjaAttack, 10) \
  X(ThorAttack, 11) \
  X(AirManAttack, 12) \
  X(HumanAttack, 13) \
  X(MachineAttack, 14) \
  X(NatureAttack, 15) \
  X(AlienAttack, 16) \
  X(AncientAttack, 17) \
  X(AllUnitsAttack, 18)
VORDAN_ENUM(EquipmentBonusType, int32_t, EQUIPMENT_BONUS_TYPE_MEMBERS)

// One tier row of a per-tier table: a value per rarity.
struct EquipmentTierData {
  int32_t tier = 0;
  float Common = 0.0f;
  float Uncommon = 0.0f;
  float Rare = 0.0f;
  float Epic = 0.0f;
  float Legendary = 0.0f;
  VORDAN_JSON_FIELDS(EquipmentTierData, tier, Common, Uncommon, Rare, Epic, Legendary)

  // The rarity's value; 0 for a rarity outside Common..Legendary.
  float GetValue(EquipmentRarity rarity) const;
  // As GetValue, truncated (the refinement cost and dismantle tables).
  int32_t GetIntValue(EquipmentRarity rarity) const { return engine::SaturateFloatToInt32(GetValue(rarity)); }
};

#define VORDAN_EQUIPMENT_TIER_ASSET_(Type, Folder)                     \
  struct Type final : engine::DataAsset, EquipmentTierData {           \
    static constexpr const char* FOLDER = "ScriptableObjects/" Folder; \
    static void RegisterAssetLoader();                                 \
  }
VORDAN_EQUIPMENT_TIER_ASSET_(EquipmentDataSO, "EquipmentData");                      // base attack
VORDAN_EQUIPMENT_TIER_ASSET_(EquipmentBonusValueDataSO, "EquipmentBonusValueData");  // bonus stat value
VORDAN_EQUIPMENT_TIER_ASSET_(EquipmentChangeDataSO, "EquipmentChangeData");          // refinement cost
VORDAN_EQUIPMENT_TIER_ASSET_(EquipmentDisassembleDataSO, "EquipmentDisassembleData");  // dismantle yield
#undef VORDAN_EQUIPMENT_TIER_ASSET_

struct EquipmentBonusData {
  EquipmentBonusType statType = EquipmentBonusType::None;
  int32_t weight = 0;
  std::string koreanName;
  VORDAN_JSON_FIELDS(EquipmentBonusData, statType, weight, koreanName)
};

struct EquipmentBonusDataSO final : engine::DataAsset, EquipmentBonusData {
  static constexpr const char* FOLDER = "ScriptableObjects/EquipmentBonusData";
  static void RegisterAssetLoader();
};

struct EquipmentTypeDisplayData {
  EquipmentType equipmentType = EquipmentType::Shield;
  std::string displayName;
  VORDAN_JSON_FIELDS(EquipmentTypeDisplayData, equipmentType, displayName)
};

struct EquipmentTypeDisplayDataSO final : engine::DataAsset, EquipmentTypeDisplayData {
  static constexpr const char* FOLDER = "ScriptableObjects/EquipmentTypeDisplayData";
  static void RegisterAssetLoader();
};

struct EquipmentUpgradeData {
  int32_t level = 0;
  int32_t attackValue = 0;
  int32_t goldCost = 0;
  int32_t kitCost = 0;
  VORDAN_JSON_FIELDS(EquipmentUpgradeData, level, attackValue, goldCost, kitCost)
};

struct EquipmentUpgradeDataSO final : engine::DataAsset, EquipmentUpgradeData {
  static constexpr const char* FOLDER = "ScriptableObjects/EquipmentUpgradeData";
  static void RegisterAssetLoader();
};

struct EquipmentDropDataData {
  std::string id;
  int32_t tier = 0;
  int32_t commonWeight = 0;
  int32_t uncommonWeight = 0;
  int32_t rareWeight = 0;
  int32_t epicWeight = 0;
  int32_t legendaryWeight = 0;
  int32_t mysticWeight = 0;
  int32_t specialWeight = 0;
  VORDAN_JSON_FIELDS(EquipmentDropDataData, id, tier, commonWeight, uncommonWeight, rareWeight, epicWeight,
                     legendaryWeight, mysticWeight, specialWeight)
};

struct EquipmentDropDataList {
  std::vector<EquipmentDropDataData> datas;
  VORDAN_JSON_FIELDS(EquipmentDropDataList, datas)
};

}  // namespace game
