// The stealth field on the manual clock: it opens Arg1 seconds after set-up for Arg2 seconds and
// hides the normal enemies within Arg3 (not elites), one that walks out is visible the next
// frame, the close reveals all; and a holder in attack range when the cooldown ends tries again
// after another Arg1 seconds.

#include <gtest/gtest.h>

#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/enemy_skills/defense/StealthFieldSkill.h"

namespace game::enemytest {
namespace {

class StealthFieldTest : public VordanFieldTest {
 protected:
  void SetUp() override {
    VordanFieldTest::SetUp();
    enemies = AddManager<EnemyManager>("EnemyManager");
  }
  // A stealth-capable enemy (its own stealth never triggers) registered as alive.
  BaseEnemyController* Hideable(engine::Vector2 at, EEnemyType type = EEnemyType::Normal) {
    auto row = Row(11005, type);
    engine::GameObject* object = engine::GameObject::Create("Hideable");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    enemy->AddEnemyComponent<EnemyStealthComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row), 1);
    enemies->RegisterEnemy(enemy);
    return enemy;
  }
  BaseEnemyController* Holder(engine::Vector2 at, bool attacks) {
    auto row = Row(11006);
    row->skillType = EEnemySkillType::StealthField;
    row->enemyArg1 = 1.0f;
    row->enemyArg2 = 2.0f;
    row->enemyArg3 = 2.0f;
    row->moveSpeed = 0.0f;
    engine::GameObject* object = engine::GameObject::Create("Holder");
    object->transform()->SetPosition(at);
    auto* enemy = object->AddComponent<BaseEnemyController>();
    enemy->AddEnemyComponent<EnemyMovementComponent>();
    if (attacks) enemy->AddEnemyComponent<EnemyAttackComponent>();
    Await(enemy->InitializeAsync(row->enemyID, row), 1);
    enemies->RegisterEnemy(enemy);
    return enemy;
  }
  static StealthFieldSkill* Field(BaseEnemyController* holder) {
    return dynamic_cast<StealthFieldSkill*>(holder->CurrentSkill());
  }
  EnemyManager* enemies = nullptr;
};

TEST_F(StealthFieldTest, TheFieldHidesNearbyNormalEnemiesFrameByFrame) {
  BaseEnemyController* holder = Holder({0.0f, 5.0f}, false);
  ASSERT_NE(Field(holder), nullptr);
  BaseEnemyController* near = Hideable({1.0f, 5.0f});
  BaseEnemyController* far = Hideable({0.0f, 1.0f});
  BaseEnemyController* elite = Hideable({-1.0f, 5.0f}, EEnemyType::Elite);
  RunFor(0.9f);
  EXPECT_FALSE(Field(holder)->IsFieldOpen());
  RunFor(0.15f);
  ASSERT_TRUE(Field(holder)->IsFieldOpen());
  EXPECT_EQ(enemies->GetActiveStealthFieldEnemies().size(), 1u);
  EXPECT_TRUE(near->IsStealthed());
  EXPECT_FALSE(far->IsStealthed());
  EXPECT_FALSE(elite->IsStealthed());
  EXPECT_FALSE(holder->IsStealthed());

  near->transform()->SetPosition({2.5f, 5.0f});  // walks out
  far->transform()->SetPosition({0.0f, 4.0f});   // walks in
  RunFrame();
  EXPECT_FALSE(near->IsStealthed());
  EXPECT_TRUE(far->IsStealthed());

  RunFor(2.0f);
  EXPECT_FALSE(Field(holder)->IsFieldOpen());
  EXPECT_FALSE(far->IsStealthed());
  EXPECT_TRUE(enemies->GetActiveStealthFieldEnemies().empty());
  EXPECT_NEAR(Field(holder)->Cooldown(), 1.0f, 0.05f);
}

TEST_F(StealthFieldTest, AHolderWhoseCooldownEndsInAttackRangeNeverOpensItsField) {
  BaseEnemyController* holder = Holder({0.0f, -4.34f + 1.0f}, true);
  Hideable({0.5f, -3.0f});
  RunFor(1.05f);
  ASSERT_TRUE(holder->GetEnemyComponent<EnemyAttackComponent>()->IsInAttackRange());
  EXPECT_FALSE(Field(holder)->IsFieldOpen());
  EXPECT_FLOAT_EQ(Field(holder)->Cooldown(), 0.0f);
  holder->transform()->SetPosition({0.0f, 5.0f});  // pushed out of range
  RunFor(1.05f);
  EXPECT_FALSE(Field(holder)->IsFieldOpen()) << "not then, nor later";
}

}  // namespace
}  // namespace game::enemytest
