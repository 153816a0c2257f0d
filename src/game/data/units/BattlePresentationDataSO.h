#pragma once
// The shared presentation data of battle, all shipped as data assets: the enemy book pages
// ("ScriptableObjects/EnemyBookData"), the visual effects ("ScriptableObjects/EffectData", keyed by
// id and by effect type, the last loaded answering), the twelve debuff rows
// ("ScriptableObjects/DebuffData/<0..11>", mapped by their own debuffType) and the hero stat
// captions ("ScriptableObjects/StatInfoData"). `prefabPath` is a resource path: it is loaded
// through the asset database, which refuses a path that could leave the assets root.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/enemies/EEnemyRaceType.h"
#include "game/battle/enemies/EEnemyType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct TableVector2 {
  float x = 0.0f;
  float y = 0.0f;
  VORDAN_JSON_FIELDS(TableVector2, x, y)
};

struct TableVector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  VORDAN_JSON_FIELDS(TableVector3, x, y, z)
};

struct EnemyBookData {
  int32_t enemyID = 0;
  std::string enemyName;
  std::string enemyDescription;
  EEnemyType enemyType = EEnemyType::None;
  EEnemyRaceType typeName = EEnemyRaceType::None;  // the grouping key
  std::vector<EUnitType> unitType;
  int32_t killsPerLevel = 0;
  float damageBoostLevel1 = 0.0f;
  float damageBoostLevel2 = 0.0f;
  float damageBoostLevel3 = 0.0f;
  float damageBoostLevel4 = 0.0f;
  float damageBoostLevel5 = 0.0f;
  ECurrencyType currencyType = ECurrencyType::None;
  int32_t amount = 0;
  VORDAN_JSON_FIELDS(EnemyBookData, enemyID, enemyName, enemyDescription, enemyType, typeName, unitType, killsPerLevel,
                     damageBoostLevel1, damageBoostLevel2, damageBoostLevel3, damageBoostLevel4, damageBoostLevel5,
                     currencyType, amount)
};

class EnemyBookDataSO final : public engine::DataAsset, public EnemyBookData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/EnemyBookData";
  static void RegisterAssetLoader();
};

struct EffectData {
  int32_t effectID = 0;
  bool optimizationSetting = false;
  std::string effectName;
  EEffectType effectType = EEffectType::None;
  std::string prefabPath;
  float preDelay = 0.0f;
  float duration = 0.0f;
  float postDelay = 0.0f;
  TableVector3 positionOffset;
  TableVector3 rotation;
  TableVector3 scale;
  bool useRandomRotation = false;
  TableVector3 randomRotationRange;
  bool useRandomScale = false;
  TableVector2 randomScaleRange;
  int32_t sortingOrder = 0;
  std::string sortingLayer;
  bool followParent = false;
  int32_t poolInitialSize = 0;
  int32_t poolMaxSize = 0;
  std::vector<std::string> customParameters;  // paired with customValues by position
  std::vector<float> customValues;
  // The whole time a play of this record takes: its waits around its playing time.
  float GetTotalDuration() const { return preDelay + duration + postDelay; }
  VORDAN_JSON_FIELDS(EffectData, effectID, optimizationSetting, effectName, effectType, prefabPath, preDelay, duration,
                     postDelay, positionOffset, rotation, scale, useRandomRotation, randomRotationRange, useRandomScale,
                     randomScaleRange, sortingOrder, sortingLayer, followParent, poolInitialSize, poolMaxSize,
                     customParameters, customValues)
};

class EffectDataSO final : public engine::DataAsset, public EffectData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/EffectData";
  static void RegisterAssetLoader();
};

struct DebuffData {
  EDebuffType debuffType = EDebuffType::None;
  std::string debuffName;
  std::string debuffDescription;
  float duration = 0.0f;  // seconds
  int32_t maxCount = 0;   // largest stack
  VORDAN_JSON_FIELDS(DebuffData, debuffType, debuffName, debuffDescription, duration, maxCount)
};

class DebuffDataSO final : public engine::DataAsset, public DebuffData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/DebuffData";       // + "/" + index 0..11
  static constexpr const char* ICON_FOLDER = "ScriptableObjects/DataSheet/DebuffData";  // the icon widget's copy
  static constexpr int32_t COUNT = 12;
  static void RegisterAssetLoader();
};

struct StatInfoData {
  int32_t index = 0;
  std::string titleText;
  VORDAN_JSON_FIELDS(StatInfoData, index, titleText)
};

class StatInfoDataSO final : public engine::DataAsset, public StatInfoData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/StatInfoData";
  static void RegisterAssetLoader();
};

}  // namespace game
