#pragma once
// The enemy table ("EnemyData"): the text row `EnemyDataJson` in its wrapper `EnemyDataList`, and
// the runtime record `EnemyDataSO`, which is also the shipped data-asset form (one asset per enemy,
// "ScriptableObjects/EnemyData/<enemyID>"). EnemyDataSOConverter turns a text row into the record:
// integer enum fields are copied unchecked, the two name lists are parsed ignoring case with
// unknown names dropped, absent sound names become empty, and an absent or empty list in the row
// leaves the record's list absent (std::nullopt), never empty.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/util/Json.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/enemies/EEnemyAttackType.h"
#include "game/battle/enemies/EEnemyMoveType.h"
#include "game/battle/enemies/EEnemyRaceType.h"
#include "game/battle/enemy_skills/EEnemySkillType.h"
#include "game/battle/enemies/EEnemyType.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"

namespace game {

struct EnemyDataJson {
  int32_t enemyID = 0;
  int32_t typeName = 0;
  std::string enemyName;
  std::string enemyDescription;
  float maxHealth = 0.0f;
  int32_t enemyType = 0;
  int32_t attackType = 0;
  bool canSplit = false;
  int32_t splitTargetID = 0;
  int32_t splitParentID = 0;
  bool isImmunKnockback = false;
  bool isImmunTeleport = false;
  bool canStealth = false;
  float stealthHealthThreshold = 0.0f;
  int32_t moveType = 0;
  int32_t skillType = 0;
  float moveSpeed = 0.0f;
  float attackDamage = 0.0f;
  float attackRange = 0.0f;
  float attackDelay = 0.0f;
  std::vector<std::string> enemyResist;
  std::vector<float> enemyResistRate;
  std::vector<std::string> immunDebuffTypes;
  float enemyArg1 = 0.0f;
  float enemyArg2 = 0.0f;
  float enemyArg3 = 0.0f;
  float enemyArg4 = 0.0f;
  float enemyArg5 = 0.0f;
  float enemyArg6 = 0.0f;
  std::string attackSoundName;
  std::string deathSoundName;
  VORDAN_JSON_FIELDS(EnemyDataJson, enemyID, typeName, enemyName, enemyDescription, maxHealth, enemyType, attackType,
                     canSplit, splitTargetID, splitParentID, isImmunKnockback, isImmunTeleport, canStealth,
                     stealthHealthThreshold, moveType, skillType, moveSpeed, attackDamage, attackRange, attackDelay,
                     enemyResist, enemyResistRate, immunDebuffTypes, enemyArg1, enemyArg2, enemyArg3, enemyArg4,
                     enemyArg5, enemyArg6, attackSoundName, deathSoundName)
};

struct EnemyDataList {
  std::vector<EnemyDataJson> datas;
  VORDAN_JSON_FIELDS(EnemyDataList, datas)
};

// The runtime fields (also the data-asset file's keys; enum fields as integers or member names).
struct EnemyData {
  int32_t enemyID = 0;
  EEnemyRaceType typeName = EEnemyRaceType::None;
  std::string enemyName;         // text key
  std::string enemyDescription;  // text key
  float maxHealth = 0.0f;
  EEnemyType enemyType = EEnemyType::None;
  EEnemyAttackType attackType = EEnemyAttackType::None;
  bool canSplit = false;
  int32_t splitTargetID = 0;
  int32_t splitParentID = 0;
  bool isImmunKnockback = false;
  bool isImmunTeleport = false;
  bool canStealth = false;
  float stealthHealthThreshold = 0.0f;
  EEnemyMoveType moveType = EEnemyMoveType::Linear;
  EEnemySkillType skillType = EEnemySkillType::None;
  float moveSpeed = 0.0f;
  float attackDamage = 0.0f;
  float attackRange = 0.0f;
  float attackDelay = 0.0f;
  std::optional<std::vector<EUnitRaceType>> enemyResist;  // attacker races resisted
  std::optional<std::vector<float>> enemyResistRate;      // paired with enemyResist by position
  std::optional<std::vector<EDebuffType>> immunDebuffTypes;
  float enemyArg1 = 0.0f;
  float enemyArg2 = 0.0f;
  float enemyArg3 = 0.0f;
  float enemyArg4 = 0.0f;
  float enemyArg5 = 0.0f;
  float enemyArg6 = 0.0f;
  std::string attackSoundName;
  std::string deathSoundName;
  VORDAN_JSON_FIELDS(EnemyData, enemyID, typeName, enemyName, enemyDescription, maxHealth, enemyType, attackType,
                     canSplit, splitTargetID, splitParentID, isImmunKnockback, isImmunTeleport, canStealth,
                     stealthHealthThreshold, moveType, skillType, moveSpeed, attackDamage, attackRange, attackDelay,
                     enemyResist, enemyResistRate, immunDebuffTypes, enemyArg1, enemyArg2, enemyArg3, enemyArg4,
                     enemyArg5, enemyArg6, attackSoundName, deathSoundName)
};

class EnemyDataSO final : public engine::DataAsset, public EnemyData {
 public:
  static constexpr const char* FOLDER = "ScriptableObjects/EnemyData";
  static void RegisterAssetLoader();
};

class EnemyDataSOConverter {
 public:
  static std::shared_ptr<EnemyDataSO> FromJson(const EnemyDataJson& row);
  static std::vector<std::shared_ptr<EnemyDataSO>> FromJsonList(const std::vector<EnemyDataJson>& rows);
};

}  // namespace game
