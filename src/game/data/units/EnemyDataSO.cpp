/*
 * Registers the JSON loader of the enemy table and converts text rows into the same record type
 * that the assets use. FromJsonList applies FromJson to the rows through the shared table helper.
 * Most fields are copied one to one; the work lies in the integer codes cast to enums and in the
 * lists, where absence has to stay distinguishable.
 */
#include "game/data/units/EnemyDataSO.h"

#include "game/data/DataAssetLoaders.h"
#include "game/data/TableParsing.h"

namespace game {

void EnemyDataSO::RegisterAssetLoader() { RegisterJsonDataAssetOnce<EnemyDataSO, EnemyData>(); }

namespace {

// Emptiness is tested on the row's names, before unknown ones are dropped. A list holding only
// unknown names therefore still yields a present list, so readers must check both that the
// optional is set and that it has entries.
template <class E>
std::optional<std::vector<E>> NamesOrAbsent(const std::vector<std::string>& names) {
  if (names.empty()) return std::nullopt;
  return TableParsing::NamesDroppingUnknown<E>(names, true);
}

}  // namespace

std::shared_ptr<EnemyDataSO> EnemyDataSOConverter::FromJson(const EnemyDataJson& row) {
  auto enemy = std::make_shared<EnemyDataSO>();
  enemy->enemyID = row.enemyID;
  enemy->typeName = static_cast<EEnemyRaceType>(row.typeName);
  enemy->enemyName = row.enemyName;
  enemy->enemyDescription = row.enemyDescription;
  enemy->maxHealth = row.maxHealth;
  enemy->enemyType = static_cast<EEnemyType>(row.enemyType);
  enemy->attackType = static_cast<EEnemyAttackType>(row.attackType);
  enemy->canSplit = row.canSplit;
  enemy->splitTargetID = row.splitTargetID;
  enemy->splitParentID = row.splitParentID;
  enemy->isImmunKnockback = row.isImmunKnockback;
  enemy->isImmunTeleport = row.isImmunTeleport;
  enemy->canStealth = row.canStealth;
  enemy->stealthHealthThreshold = row.stealthHealthThreshold;
  enemy->moveType = static_cast<EEnemyMoveType>(row.moveType);
  enemy->skillType = static_cast<EEnemySkillType>(row.skillType);
  enemy->moveSpeed = row.moveSpeed;
  enemy->attackDamage = row.attackDamage;
  enemy->attackRange = row.attackRange;
  enemy->attackDelay = row.attackDelay;
  enemy->enemyResist = NamesOrAbsent<EUnitRaceType>(row.enemyResist);
  // Assigned only when the row has rates; otherwise the optional keeps its initial nullopt,
  // matching what NamesOrAbsent does for the name lists.
  if (!row.enemyResistRate.empty()) enemy->enemyResistRate = row.enemyResistRate;
  enemy->immunDebuffTypes = NamesOrAbsent<EDebuffType>(row.immunDebuffTypes);
  enemy->enemyArg1 = row.enemyArg1;
  enemy->enemyArg2 = row.enemyArg2;
  enemy->enemyArg3 = row.enemyArg3;
  enemy->enemyArg4 = row.enemyArg4;
  enemy->enemyArg5 = row.enemyArg5;
  enemy->enemyArg6 = row.enemyArg6;
  enemy->attackSoundName = row.attackSoundName;
  enemy->deathSoundName = row.deathSoundName;
  return enemy;
}

std::vector<std::shared_ptr<EnemyDataSO>> EnemyDataSOConverter::FromJsonList(const std::vector<EnemyDataJson>& rows) {
  return TableParsing::ConvertRows(rows, &FromJson);
}

}  // namespace game
