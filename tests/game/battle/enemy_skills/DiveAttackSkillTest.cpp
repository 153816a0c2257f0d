// The dive attack on the manual clock: the strike line taken as a strike, the hover, the turn-up
// ended only by the animation event, the climb, the
// slide to a column within the field and the next dive; the acceleration by depth.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "game/battle/enemy_skills/attack/DiveAttackAnimEventReceiver.h"
#include "game/battle/enemy_skills/attack/DiveAttackSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"

namespace game::enemytest {
namespace {

using State = DiveAttackSkill::EDiveAttackState;

class DiveAttackSkillTest : public SkillFieldTest {
 protected:
  // A diver below the strike line: its first update puts it on the line and into its hover.
  BaseEnemyController* Diver(float hover = 0.5f) {
    BaseEnemyController* enemy = Holder(EEnemySkillType::DiveAttack, {hover, 0, 0, 0, 0}, NearBase(0.3f), 4.0f);
    dive = SkillOf<DiveAttackSkill>(enemy);
    EXPECT_NE(dive, nullptr);
    RunFrames(1);
    return enemy;
  }
  float StrikeLine() const { return bases->BasePosition().y + DiveAttackSkill::STRIKE_LINE_OFFSET; }
  DiveAttackSkill* dive = nullptr;
};

TEST_F(DiveAttackSkillTest, ADiveHoversOnTheStrikeLineClimbsOnTheEventAndSlidesToANewColumn) {
  BaseEnemyController* enemy = Diver();
  ASSERT_EQ(dive->State(), State::PostAttack);
  EXPECT_FLOAT_EQ(enemy->Position().y, StrikeLine());
  EXPECT_TRUE(enemy->IsImmuneToKnockback());
  EXPECT_TRUE(enemy->IsImmuneToTeleport());
  EXPECT_TRUE(enemy->IsSkillActivating()) << "no attack out of the dive";
  EXPECT_TRUE(dive->OnAttackHit() == false && dive->State() == State::PostAttack) << "a later hit restarts nothing";
  RunFor(0.55f);
  ASSERT_EQ(dive->State(), State::TurningUp);
  // The event arrives through the receiver on the animated child.
  auto* receiver = engine::GameObject::Create("Body", enemy->transform())->AddComponent<DiveAttackAnimEventReceiver>();
  receiver->OnTurnUpComplete();
  ASSERT_EQ(dive->State(), State::MovingUp);
  ASSERT_TRUE(RunUntil([&] { return dive->State() == State::MovingHorizontal; }, 600));
  EXPECT_GE(enemy->Position().y, DiveAttackSkill::CLIMB_TOP_Y);
  EXPECT_GE(dive->TargetXPosition(), -2.9f);
  EXPECT_LE(dive->TargetXPosition(), 2.9f);
  RunFor(1.45f);
  EXPECT_EQ(dive->State(), State::MovingHorizontal) << "the slide takes 1.5 s";
  RunFor(0.1f);
  EXPECT_EQ(dive->State(), State::Inactive);
  EXPECT_NEAR(enemy->Position().x, dive->TargetXPosition(), 1e-4f);
  EXPECT_FALSE(enemy->IsImmuneToKnockback());
  // An event outside the turn changes nothing.
  dive->StartMovingUp();
  EXPECT_EQ(dive->State(), State::Inactive);
}

TEST_F(DiveAttackSkillTest, ATurnWhoseEventNeverComesKeepsTheEnemyHovering) {
  for (const float hover : {0.0f, 1.0f}) {
    BaseEnemyController* enemy = Diver(hover);
    RunFor(hover + 0.05f);
    ASSERT_EQ(dive->State(), State::TurningUp) << hover;
    RunFor(6.0f);
    EXPECT_EQ(dive->State(), State::TurningUp) << "only the turn animation's event ends the turn";
    EXPECT_FLOAT_EQ(enemy->Position().y, StrikeLine());
    enemy->ForceStop();
  }
}

TEST_F(DiveAttackSkillTest, TheDiveSpeedsUpByDepthBelowTwo) {
  BaseEnemyController* enemy = Holder(EEnemySkillType::DiveAttack, {0.5f, 0, 0, 0, 0}, {0.0f, 7.5f});
  auto* diving = SkillOf<DiveAttackSkill>(enemy);
  ASSERT_NE(diving, nullptr);
  ASSERT_TRUE(diving->HasAccelerationCurve()) << "the shipped curve loads";
  struct Case {
    float y, factor;
  };
  // The shipped curve: 1 at the line, 1.7 at 1.5 below it, 3 from 3 below on.
  for (const Case c : {Case{7.5f, 1.0f}, {2.0f, 1.0f}, {0.5f, 1.7f}, {-1.0f, 3.0f}, {-2.0f, 3.0f}}) {
    enemy->transform()->SetPosition({0.0f, c.y});
    EXPECT_NEAR(diving->GetMoveSpeedMultiplier(), c.factor, 1e-4f) << c.y;
  }
  enemy->transform()->SetPosition({0.0f, 1.0f});
  const float between = diving->GetMoveSpeedMultiplier();
  EXPECT_GT(between, 1.0f);
  EXPECT_LT(between, 1.7f);
}

}  // namespace
}  // namespace game::enemytest
