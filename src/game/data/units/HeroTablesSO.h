#pragma once
// The structure's base data, the Marine's rank upgrades, the per-level unit upgrades with their
// free-form parameter list, and the Vordan's level-up and skill tables; all shipped as data
// assets. Paths in these rows (`basePrefabPath`, `rankIconPath`, `spritePath`, ...) are resource
// paths, loaded through the asset database, which refuses a path that could leave the assets root.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Enum.h"
#include "engine/util/Json.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/upgrades/EHeroUpgradeParameter.h"

namespace game {

struct BaseData {
  int32_t id = 0;
  std::string baseName;  // text key
  float maxHealth = 0.0f;
  float detectionRange = 0.0f;
  std::string basePrefabPath;
  VORDAN_JSON_FIELDS(BaseData, id, baseName, maxHealth, detectionRange, basePrefabPath)
};

class BaseDataSO final : public engine::DataAsset, public BaseData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/BaseData";
  static void RegisterAssetLoader();
};

struct HeroUpgradeData {
  int32_t rankID = 0;
  std::string rankName;
  std::string description;
  std::string rankIconPath;
  std::string rankBackgroundPath;
  // The option lists; an absent list (std::nullopt) does not limit the options.
  std::optional<std::vector<std::string>> upgradeDisplayTexts;
  std::optional<std::vector<EHeroUpgradeParameter>> parameterTypes;
  std::optional<std::vector<float>> parameterIncreaseRates;
  std::optional<std::vector<int32_t>> maxUpgradeCounts;
  int32_t goldCost = 0;
  int32_t marineKitCost = 0;
  float subDmgInc = 0.0f;
  VORDAN_JSON_FIELDS(HeroUpgradeData, rankID, rankName, description, rankIconPath, rankBackgroundPath,
                     upgradeDisplayTexts, parameterTypes, parameterIncreaseRates, maxUpgradeCounts, goldCost,
                     marineKitCost, subDmgInc)
};

// One rank of the Marine hero. An option i is valid while every one of the four option lists that
// is present has an entry i (at most three options); a getter reads its own list's entry, or its
// invalid-index answer where that list is absent.
class HeroUpgradeDataSO final : public engine::DataAsset, public HeroUpgradeData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/HeroUpgradeData";
  static constexpr int32_t MAX_OPTIONS = 3;
  static void RegisterAssetLoader();

  int32_t GetValidOptionCount();  // computed once, kept in _validOptionCountCache
  bool IsUpgradeOptionValid(int32_t optionIndex);
  EHeroUpgradeParameter GetParameterType(int32_t optionIndex);  // None when invalid
  float GetIncreaseRate(int32_t optionIndex);                   // 0 when invalid
  int32_t GetMaxUpgradeCount(int32_t optionIndex);              // 0 when invalid
  std::string GetDisplayText(int32_t optionIndex);              // "" when invalid
  int32_t TotalUpgradesForPromotion() const;                    // the sum of maxUpgradeCounts
  // An edit of the lists (the editor's change notice) makes the next query count again.
  void OnValidate() { _validOptionCountCache = -1; }

  int32_t _validOptionCountCache = -1;
};

struct ParameterPair {
  std::string name;
  std::optional<std::string> value;  // null reads as a missing value
  VORDAN_JSON_FIELDS(ParameterPair, name, value)
};

struct ParameterContainer {
  std::vector<ParameterPair> parameters;
  VORDAN_JSON_FIELDS(ParameterContainer, parameters)

  // The value of the first pair named `key` exactly, or nothing (also for a null value).
  const std::string* GetValue(const std::string& key) const;
  // Every pair; a later pair of the same name replaces an earlier one.
  std::map<std::string, std::string> ToDictionary() const;
};

struct BaseUpgradeData {
  EUnitType unitType = EUnitType::Marine;
  std::string typeName;
  int32_t level = 0;
  std::string unitName;
  std::string unitDescription;
  std::string spritePath;
  int32_t goldCost = 0;
  int32_t kitCost = 0;
  std::vector<std::string> uiTypeList;
  std::string parametersJson;  // {"parameters":[{"name":"damage","value":"12"}, ...]}
  VORDAN_JSON_FIELDS(BaseUpgradeData, unitType, typeName, level, unitName, unitDescription, spritePath, goldCost,
                     kitCost, uiTypeList, parametersJson)
};

// One upgrade level of one unit type.
class BaseUpgradeDataSO final : public engine::DataAsset, public BaseUpgradeData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/UnitUpgradeData";
  static void RegisterAssetLoader();

  // "kitCost", "goldCost", "level" as decimal text; "spritePath", "unitDescription", "typeName",
  // "unitName" as the field; any other name from parametersJson, "0" when it is missing, null,
  // or the text is empty or unreadable.
  std::string GetParameterValue(const std::string& name) const;
  // The text of a parametersJson pair; nothing when the name is missing or null, or the list is
  // empty or unreadable (the cases GetParameterValue answers "0" for).
  std::optional<std::string> FindParameterValue(const std::string& name) const;
  // Every pair of parametersJson; empty when it is empty or unreadable.
  std::map<std::string, std::string> GetAllParameters() const;
};

#define EVORDAN_UPGRADE_TYPE_MEMBERS(X) \
  X(IncreaseHealth, 0) \
  X(DecreaseDamage, 1)
VORDAN_ENUM(EVordanUpgradeType, int32_t, EVORDAN_UPGRADE_TYPE_MEMBERS)

#define EVORDAN_SKILL_TYPE_MEMBERS(X) \
  X(VordanTrap, 0) \
  X(TrapAreaDamage, 1) \
  X(VordanDamageReduction, 2) \
  X(BarrierDamage, 3) \
  X(CrippleBarrier, 4) \
  X(DodgeChance, 5)
VORDAN_ENUM(EVordanSkillType, int32_t, EVORDAN_SKILL_TYPE_MEMBERS)

struct VordanLevelUPData {
  int32_t level = 0;
  EVordanUpgradeType rewardType = EVordanUpgradeType::IncreaseHealth;
  int32_t rewardValue = 0;
  ECurrencyType costType = ECurrencyType::None;
  int32_t costValue = 0;
  VORDAN_JSON_FIELDS(VordanLevelUPData, level, rewardType, rewardValue, costType, costValue)
};

class VordanLevelUPDataSO final : public engine::DataAsset, public VordanLevelUPData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/VordanLevelUPData";
  static void RegisterAssetLoader();
};

struct VordanSkillSystemData {
  EVordanSkillType skillType = EVordanSkillType::VordanTrap;
  std::string skillDescription;
  int32_t skillUnlockUpgradeLevel = 0;
  float baseValue = 0.0f;
  float valueIncrement = 0.0f;
  VORDAN_JSON_FIELDS(VordanSkillSystemData, skillType, skillDescription, skillUnlockUpgradeLevel, baseValue,
                     valueIncrement)
};

class VordanSkillSystemDataSO final : public engine::DataAsset, public VordanSkillSystemData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/VordanSkillSystemData";
  static void RegisterAssetLoader();
};

struct VordanSkillUpgradeSystemData {
  int32_t currentSkillLevel = 0;
  ECurrencyType costType = ECurrencyType::None;
  int32_t costValue = 0;
  VORDAN_JSON_FIELDS(VordanSkillUpgradeSystemData, currentSkillLevel, costType, costValue)
};

class VordanSkillUpgradeSystemDataSO final : public engine::DataAsset, public VordanSkillUpgradeSystemData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/VordanSkillUpgradeSystemData";
  static void RegisterAssetLoader();
};

}  // namespace game
