#pragma once
// The field an enemy-skill test plays on: the Vordan standing in the enemy world, the battle's
// EnemyManager, DetectionManager and DamageTextManager (the defence words shown are kept in
// `shown`), and holders made from small rows at a given place, registered with the manager and the
// detection registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {

class SkillFieldTest : public VordanFieldTest {
 protected:
  void SetUp() override {
    VordanFieldTest::SetUp();
    enemies = AddManager<EnemyManager>("EnemyManager");
    detection = AddService<DetectionManager>();
    texts = AddManager<DamageTextManager>("DamageTextManager");
    texts->DefenseTextShown.Add([this](const std::string& key, engine::Vector2) { shown.push_back(key); });
  }
  void TearDown() override {
    detection->Cleanup();
    VordanFieldTest::TearDown();
  }

  // A row of the skill with its five arguments.
  static std::shared_ptr<EnemyDataSO> SkillRow(int32_t id, EEnemySkillType skill, std::array<float, 5> args,
                                               EEnemyType type = EEnemyType::Normal, float health = 100.0f) {
    auto row = Row(id, type, health);
    row->skillType = skill;
    row->enemyArg1 = args[0];
    row->enemyArg2 = args[1];
    row->enemyArg3 = args[2];
    row->enemyArg4 = args[3];
    row->enemyArg5 = args[4];
    return row;
  }
  BaseEnemyController* Holder(EEnemySkillType skill, std::array<float, 5> args, engine::Vector2 at,
                              float moveSpeed = 0.0f, EEnemyType type = EEnemyType::Normal) {
    auto row = SkillRow(11100 + holders++, skill, args, type);
    row->moveSpeed = moveSpeed;
    row->attackRange = 1.0f;
    return Place(row, at);
  }
  // `prepare` fills in template values before the enemy is initialised.
  BaseEnemyController* Place(const std::shared_ptr<EnemyDataSO>& row, engine::Vector2 at,
                             const std::function<void(BaseEnemyController&)>& prepare = {}) {
    engine::GameObject* object = engine::GameObject::Create("Holder");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    // The standard components the enemy manager gives every enemy, in its order.
    enemy->AddEnemyComponent<EnemyMovementComponent>();
    enemy->AddEnemyComponent<EnemyAttackComponent>();
    enemy->AddEnemyComponent<EnemyKnockbackComponent>();
    if (prepare) prepare(*enemy);
    Await(enemy->InitializeAsync(row->enemyID, row), 1);
    enemies->RegisterEnemy(enemy);
    detection->RegisterEnemy(enemy);
    return enemy;
  }
  template <class T>
  static T* SkillOf(BaseEnemyController* enemy) {
    return dynamic_cast<T*>(enemy->CurrentSkill());
  }
  // The range the enemy's attack goes by now (the skill's while it gives one, else the row's).
  static float AttackRangeOf(BaseEnemyController* enemy) {
    const auto* attack = enemy->GetEnemyComponent<EnemyAttackComponent>();
    return attack != nullptr ? attack->EffectiveAttackRange() : -1.0f;
  }
  static void Hit(BaseEnemyController* enemy, float damage) {
    enemy->TakeDamage(damage, EUnitRaceType::Machine, engine::Vector2{});
  }
  size_t Shown(const std::string& key) const {
    return static_cast<size_t>(std::count(shown.begin(), shown.end(), key));
  }
  // Runs frames with the class-wide buff timers ticking, as the initialised enemy manager does.
  void RunWithGlobalBuffs(float seconds) {
    for (int32_t frame = 0; frame < static_cast<int32_t>(seconds * 60.0f + 0.5f); ++frame) {
      RunFrames(1);
      BaseEnemyController::TickGlobalBuffTimers();
    }
  }
  // Stops every enemy still alive and clears the class-wide buffs, for the next one to play alone.
  void ClearField() {
    const std::vector<BaseEnemyController*> alive = enemies->AliveEnemies();
    for (BaseEnemyController* enemy : alive) {
      if (enemy != nullptr && enemy->IsAlive()) enemy->ForceStop();
    }
    RunFrames(2);
    BaseEnemyController::ResetGlobalBuffs();
  }
  // Just above the Vordan (in attack range of a row made here) and well away from it.
  engine::Vector2 NearBase(float dy = 0.5f) const { return bases->BasePosition() + engine::Vector2{0.0f, dy}; }

  EnemyManager* enemies = nullptr;
  std::shared_ptr<DetectionManager> detection;
  DamageTextManager* texts = nullptr;
  std::vector<std::string> shown;
  int32_t holders = 0;
};

}  // namespace game::enemytest
