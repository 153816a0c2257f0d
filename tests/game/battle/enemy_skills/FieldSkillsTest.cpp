// The evasion field (opened by 10 % of the maximum health taken, left where it was opened, its
// cooldown counted from the opening), the area evasion field (cycling by time with its animator
// bool) and the projectile destruction (one shot from below a detection, none from above, none
// with radius 0), on the manual clock with the seeded enemy source.

#include <gtest/gtest.h>

#include <array>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/enemy_skills/defense/AreaEvasionFieldSkill.h"
#include "game/battle/enemy_skills/defense/EvasionFieldSkill.h"
#include "game/battle/enemy_skills/defense/ProjectileDestructionSkill.h"
#include "game/battle/heroes/kit/IDestroyableProjectile.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"

namespace game::enemytest {
namespace {

// Plays three defence skills through real enemy controllers: a holder is built from a row whose
// arguments choose the skill and its timings, time is run forward in steps that stop just before
// and just after each deadline, and blows or shots then show what the skill does. SetUp must have
// created the manager before Holder is called, because each holder is registered with it and the
// field tests read its lists of active fields. TestShot stands in for a hero projectile with a
// physics shape that the destruction skill can detect.
class FieldSkillsTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    enemies = AddManager<EnemyManager>("EnemyManager");
  }
  BaseEnemyController* Holder(EEnemySkillType skill, std::array<float, 4> args, engine::Vector2 at,
                              bool withAnimator = false) {
    // The counter gives the holders of one test different ids: 11100, then 11101.
    auto row = Row(11100 + holders++);
    row->skillType = skill;
    row->enemyArg1 = args[0];
    row->enemyArg2 = args[1];
    row->enemyArg3 = args[2];
    row->enemyArg4 = args[3];
    // A holder that walked would shift the distances the tests rely on, so it moves only when a
    // test sets its position.
    row->moveSpeed = 0.0f;
    engine::GameObject* object = engine::GameObject::Create("Holder");
    object->transform()->SetPosition(at);
    // The bool parameter has to exist on the controller for the area test to read it back. The
    // animator is added before the enemy component, so it is already there when the enemy
    // initialises.
    if (withAnimator) {
      auto controller = std::make_shared<engine::AnimatorController>();
      engine::AnimatorParameter doSkill;
      doSkill.name = AreaEvasionFieldSkill::DO_SKILL_BOOL;
      doSkill.nameHash = engine::Animator::StringToHash(doSkill.name);
      doSkill.type = engine::AnimatorParameterType::Bool;
      controller->parameters.push_back(doSkill);
      controller->states.push_back({"Idle", engine::Animator::StringToHash("Idle")});
      object->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
    }
    auto* enemy = object->AddComponent<BaseEnemyController>();
    // Initialisation comes before registration, so the manager receives an enemy that already has
    // its row and skill.
    Await(enemy->InitializeAsync(row->enemyID, row), 1);
    enemies->RegisterEnemy(enemy);
    return enemy;
  }
  EnemyManager* enemies = nullptr;
  int32_t holders = 0;
};

TEST_F(FieldSkillsTest, AnEvasionFieldOpensAfterTheBlowWorthATenthAndStaysWhereItWasOpened) {
  // Chance 100, 3 s of field, 5 s of cooldown, radius 2.
  BaseEnemyController* holder = Holder(EEnemySkillType::EvasionField, {100.0f, 3.0f, 5.0f, 2.0f}, {0.0f, 0.0f});
  // The cast also checks that the row produced this skill class; a null result ends the test
  // before the pointer is used.
  auto* field = dynamic_cast<EvasionFieldSkill*>(holder->CurrentSkill());
  ASSERT_NE(field, nullptr);
  // 1.5 from the holder, inside the radius of 2.
  BaseEnemyController* inside = Spawn(Row(11001), {1.5f, 0.0f});
  // 5 of 100 is half the tenth needed. The next blow of 5 brings the sum to 10, which shows that
  // damage adds up across blows.
  holder->TakeDamage(5.0f, EUnitRaceType::Machine, {});
  EXPECT_FALSE(field->IsSkillActive());
  holder->TakeDamage(5.0f, EUnitRaceType::Machine, {});  // 10 of 100: opens after the blow, which lands
  EXPECT_FLOAT_EQ(holder->CurrentHealth, 90.0f);
  ASSERT_TRUE(field->IsSkillActive());
  EXPECT_EQ(enemies->GetActiveEvasionFieldEnemies().size(), 1u);
  EXPECT_FALSE(holder->CanMove());
  // The holder is now 5 units from the opening point, beyond the radius of 2, so its own field no
  // longer covers it.
  holder->transform()->SetPosition({5.0f, 0.0f});  // the field stays at the opening point
  EXPECT_FLOAT_EQ(holder->EvasionFieldPosition().x, 0.0f);
  inside->TakeDamage(10.0f, EUnitRaceType::Machine, {});
  EXPECT_FLOAT_EQ(inside->CurrentHealth, 100.0f);  // dodged inside the field
  holder->TakeDamage(50.0f, EUnitRaceType::Machine, {});  // outside its own field now: lands, not counted
  EXPECT_FLOAT_EQ(holder->CurrentHealth, 40.0f);
  // Just past the 3 s of field, yet still within the 5 s cooldown.
  RunFor(3.1f);
  EXPECT_FALSE(field->IsSkillActive());
  EXPECT_TRUE(enemies->GetActiveEvasionFieldEnemies().empty());
  inside->TakeDamage(10.0f, EUnitRaceType::Machine, {});
  EXPECT_FLOAT_EQ(inside->CurrentHealth, 90.0f);
  RunFor(2.0f);  // 5.1 s after the opening: damage counts again
  // The tenth is taken of the maximum health: 10 of 100 opens the field although the holder has
  // just 40 left.
  holder->TakeDamage(10.0f, EUnitRaceType::Machine, {});
  EXPECT_TRUE(field->IsSkillActive());
  // The second field takes the holder's position at its own opening, not that of the first.
  EXPECT_FLOAT_EQ(holder->EvasionFieldPosition().x, 5.0f);
}

TEST_F(FieldSkillsTest, AnAreaEvasionFieldCyclesByTimeMovesWithItsHolderAndShowsDoSkill) {
  // 2 s of area, chance 100, radius 2, 3 s before each area.
  BaseEnemyController* holder = Holder(EEnemySkillType::AreaEvasionField, {2.0f, 100.0f, 2.0f, 3.0f}, {0.0f, 0.0f}, true);
  auto* area = dynamic_cast<AreaEvasionFieldSkill*>(holder->CurrentSkill());
  ASSERT_NE(area, nullptr);
  engine::Animator* animator = holder->gameObject()->GetComponent<engine::Animator>();
  BaseEnemyController* near = Spawn(Row(11001), {4.5f, 0.0f});
  // The first area also waits the full 3 s: nothing at 2.9 s, up at 3.1 s.
  RunFor(2.9f);
  EXPECT_FALSE(area->IsSkillActive());
  RunFor(0.2f);
  ASSERT_TRUE(area->IsSkillActive());
  EXPECT_TRUE(animator->GetBool(AreaEvasionFieldSkill::DO_SKILL_BOOL));
  near->TakeDamage(10.0f, EUnitRaceType::Machine, {});
  EXPECT_FLOAT_EQ(near->CurrentHealth, 90.0f);  // 4.5 away: outside
  // The distance to the other enemy drops from 4.5 to 1.5, under the radius of 2, without a new
  // area being opened.
  holder->transform()->SetPosition({3.0f, 0.0f});
  near->TakeDamage(10.0f, EUnitRaceType::Machine, {});
  EXPECT_FLOAT_EQ(near->CurrentHealth, 90.0f);  // the area came along
  RunFor(2.0f);
  EXPECT_FALSE(area->IsSkillActive());
  EXPECT_FALSE(animator->GetBool(AreaEvasionFieldSkill::DO_SKILL_BOOL));
  EXPECT_TRUE(enemies->GetActiveAreaEvasionFieldEnemies().empty());
  // The area closed about 0.1 s earlier, so a little of the new wait may already have run; the
  // tolerance of 0.15 covers that.
  EXPECT_NEAR(area->Cooldown(), 3.0f, 0.15f);
}

// A hero shot in the Marine category that an enemy may destroy.
class TestShot : public engine::Component, public IDestroyableProjectile {
 public:
  // Needs the component to be on its object already, since it moves the transform. The circle is
  // created at the same point, so the physics and the visible position agree.
  void Place(engine::Vector2 at) {
    transform()->SetPosition(at);
    auto created = physics::LowLevelPhysicsHelper::CreateKinematicCircle(
        engine::PhysicsWorld::Default(), at, 0.1f, true, physics::PhysicsLayerMapping::Marine, {}, nullptr, this);
    _body = created.first;
    _shape = created.second;
  }
  // False after the first hit, so a later detection cannot count the same shot again.
  bool CanBeDestroyed() const override { return !destroyed; }
  // Frees the physics pair but keeps the object, which lets the test go on reading `destroyed`
  // through its pointer.
  void DestroyByEnemy() override {
    destroyed = true;
    physics::LowLevelPhysicsHelper::SafeDestroy(_body, _shape);
  }
  engine::Transform* ProjectileTransform() override { return transform(); }
  bool destroyed = false;

 protected:
  // Also runs for shots an enemy has already destroyed, so SafeDestroy can be called twice on
  // these members.
  void OnDestroy() override { physics::LowLevelPhysicsHelper::SafeDestroy(_body, _shape); }

 private:
  engine::PhysicsBody _body;
  engine::PhysicsShape _shape;
};

TEST_F(FieldSkillsTest, ProjectileDestructionTakesOneShotFromBelowADetectionAndNoneFromAbove) {
  // The first argument is the cooldown of 1 s between two destructions.
  BaseEnemyController* holder = Holder(EEnemySkillType::ProjectileDestruction, {1.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f});
  auto* skill = dynamic_cast<ProjectileDestructionSkill*>(holder->CurrentSkill());
  ASSERT_NE(skill, nullptr);
  const auto shot = [](engine::Vector2 at) {
    auto* s = engine::GameObject::Create("Shot")->AddComponent<TestShot>();
    s->Place(at);
    return s;
  };
  TestShot* above = shot({0.0f, 1.0f});
  // About 17 degrees off straight down, and the next shot about 14, so both qualify and only the
  // cooldown separates them.
  TestShot* first = shot({0.3f, -1.0f});
  TestShot* second = shot({-0.3f, -1.2f});
  RunFrames(2);
  EXPECT_FALSE(above->destroyed);
  // The sum leaves open which of the two goes first; the test does not depend on the detection
  // order.
  EXPECT_EQ(first->destroyed + second->destroyed, 1);  // one a detection
  RunFor(0.9f);
  EXPECT_EQ(first->destroyed + second->destroyed, 1);  // cooling down
  // About 1.1 s after the first destruction, past the 1 s cooldown, so the remaining shot goes
  // too.
  RunFor(0.2f);
  EXPECT_TRUE(first->destroyed && second->destroyed);
  EXPECT_FALSE(above->destroyed);

  holder->SetProjectileDetectionRadius(0.0f);
  TestShot* late = shot({0.0f, -1.0f});
  // Twice the cooldown, so the shot's survival comes from the radius of 0 and not from a skill
  // still waiting.
  RunFor(2.0f);
  EXPECT_FALSE(late->destroyed);
}

TEST_F(FieldSkillsTest, TheDestructionConeIsFortyFiveDegreesAroundStraightDown) {
  struct Case {
    engine::Vector2 at;
    bool inside;
  };
  // The pairs at 0.99 and 1.01 lie at about 44.7 and 45.3 degrees, one on each side of the limit.
  // A shot at the enemy's own point has no direction and counts as inside.
  for (const Case c : {Case{{0.0f, -1.0f}, true}, Case{{0.99f, -1.0f}, true}, Case{{1.01f, -1.0f}, false},
                       Case{{1.0f, 0.0f}, false}, Case{{0.0f, 1.0f}, false}, Case{{0.0f, 0.0f}, true}}) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    EXPECT_EQ(ProjectileDestructionSkill::IsProjectileInDestructionRange({0.0f, 0.0f}, c.at), c.inside);
  }
}

}  // namespace
}  // namespace game::enemytest
