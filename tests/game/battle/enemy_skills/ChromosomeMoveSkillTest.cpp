// Chromosome viruses: alternate entries per kind, the pairing near the middle (never with a
// bouncing one), the leader's summed health, the riding follower that is blocked silently and dies
// with its leader, and what the absorbing virus may swallow of a pair.
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "game/battle/enemies/EnemySkillTemplates.h"
#include "game/battle/enemy_skills/movement/ChromosomeMoveSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"
#include "game/battle/enemy_skills/spawn/VirusAbsorptionSkill.h"

namespace game::enemytest {
namespace {

// Places chromosome viruses at chosen spots and runs the clock past the 4 s after which they look
// for a partner, then checks the pair through the enemies and their skills. Pairing needs two of
// one kind close together; the lower one leads and the other rides on it.
// ChromosomeMoveSkill::Registry is static and shared by all of them, so enemies left over from one
// case can disturb the next. The tests therefore let them die or destroy them before new ones are
// placed in a loop.
class ChromosomeMoveSkillTest : public SkillFieldTest {
 protected:
  // A standing chromosome (table speed 0: it neither sweeps nor bounces) of the band [1, 3].
  BaseEnemyController* Chromosome(int32_t id, engine::Vector2 at) {
    auto row = Row(id);
    row->typeName = EEnemyRaceType::Virus;
    row->skillType = EEnemySkillType::ChromosomeMove;
    row->enemyArg1 = 3.0f;
    row->enemyArg2 = 1.0f;
    row->moveSpeed = 0.0f;
    BaseEnemyController* enemy = Place(row, {});
    // Has to come after Place: the skill chooses its own entry point while the enemy is being
    // placed and would override a position given earlier.
    enemy->transform()->SetPosition(at);
    return enemy;
  }
  static ChromosomeMoveSkill* Skill(BaseEnemyController* enemy) { return SkillOf<ChromosomeMoveSkill>(enemy); }
};

TEST_F(ChromosomeMoveSkillTest, KinEnterAlternatelyFromTheRightAndTheLeft) {
  // The registry is static, so a chromosome left behind by an earlier test would show up here.
  EXPECT_TRUE(ChromosomeMoveSkill::Registry().empty());
  struct Case {
    int32_t id;
    float x, direction;
  };
  // 19003 and 19103 are one kind; 19004 is a kind of its own.
  const Case cases[] = {{19003, 4.0f, -1.0f}, {19103, -4.0f, 1.0f}, {19004, 4.0f, -1.0f}, {19003, 4.0f, -1.0f}};
  // 19103 enters from the left as the second of the kind 19003 began. 19004 starts its own count
  // on the right and does not disturb the other, whose third member is back on the right.
  for (const Case& c : cases) {
    auto row = Row(c.id);
    row->skillType = EEnemySkillType::ChromosomeMove;
    row->enemyArg1 = 3.0f;
    row->enemyArg2 = 1.0f;
    // The height of 9 lies outside the band on purpose: the skill must replace the position given
    // here.
    BaseEnemyController* enemy = Place(row, {0.0f, 9.0f});
    EXPECT_FLOAT_EQ(enemy->Position().x, c.x) << c.id;
    EXPECT_GE(enemy->Position().y, 1.0f);
    EXPECT_LE(enemy->Position().y, 3.0f);
    EXPECT_FLOAT_EQ(Skill(enemy)->MoveDirection(), c.direction) << c.id;
  }
}

TEST_F(ChromosomeMoveSkillTest, ASweeperBouncesToANewHeightInsideTheBandAndTurns) {
  auto row = Row(19003);
  row->skillType = EEnemySkillType::ChromosomeMove;
  row->enemyArg1 = 3.0f;
  row->enemyArg2 = 1.0f;
  row->moveSpeed = 2.0f;
  BaseEnemyController* enemy = Place(row, {});
  ChromosomeMoveSkill* skill = Skill(enemy);
  // The entry height is only known to lie within the band, so it is remembered rather than
  // assumed.
  const float startY = enemy->Position().y;
  RunFor(0.5f);
  EXPECT_LT(enemy->Position().x, 4.0f) << "sweeps left from the right";
  EXPECT_FLOAT_EQ(enemy->Position().y, startY);
  // Waiting for the bounce first matters: the next wait is then for the sweep after it, not the
  // one already under way.
  RunUntil([&] { return skill->State() == ChromosomeMoveSkill::EChromosomeState::Bouncing; }, 600);
  RunUntil([&] { return skill->State() == ChromosomeMoveSkill::EChromosomeState::HorizontalMove; }, 600);
  EXPECT_FLOAT_EQ(skill->MoveDirection(), 1.0f);
  EXPECT_GE(enemy->Position().y, 1.0f);
  EXPECT_LE(enemy->Position().y, 3.0f);
}

TEST_F(ChromosomeMoveSkillTest, PairsNearTheMiddleTheLowerLeadsWithBothHealthsAndTheFollowerDiesWithIt) {
  struct Case {
    int32_t other;
    bool otherBouncing;
    bool pairs;
  };
  // The same id pairs, and so does 19103 as the same kind under another id. A bouncing partner and
  // the other kind 19004 are refused, although they stand just as near.
  for (const Case c : {Case{19003, false, true}, Case{19103, false, true}, Case{19003, true, false}, Case{19004, false, false}}) {
    BaseEnemyController* lower = Chromosome(19003, {0.0f, 1.0f});
    BaseEnemyController* upper = Chromosome(c.other, {0.5f, 1.8f});
    // With speed 0 it would never bounce by itself, so the state is forced.
    if (c.otherBouncing) Skill(upper)->TransitionToBouncing();
    RunFor(3.9f);
    EXPECT_EQ(lower->GetChromosomeMovePartner(), nullptr) << "no search before 4 s";
    RunFor(0.2f);
    ASSERT_EQ(lower->GetChromosomeMovePartner() == upper, c.pairs) << c.other;
    if (!c.pairs) {
      EXPECT_FALSE(upper->IsChromosomeFollower());
      // Removed at once, so that the next case's chromosomes cannot find these as partners.
      engine::Object::DestroyImmediate(lower->gameObject());
      engine::Object::DestroyImmediate(upper->gameObject());
      continue;
    }
    EXPECT_TRUE(upper->IsChromosomeFollower());
    // Set only when the two ids differ, as with 19003 and 19103.
    EXPECT_EQ(lower->IsChromosomeCrossPairMergeMain(), c.other != 19003);
    // The leader takes over the rider's health: 100 + 100 = 200, for the maximum and the current
    // value alike.
    EXPECT_FLOAT_EQ(lower->FinalMaxHealth, 200.0f);
    EXPECT_FLOAT_EQ(lower->CurrentHealth, 200.0f);
    // Gives the rider time to settle: from 0.5 right and 0.8 above the leader's start to the fixed
    // offset of 0.385 and 0.36.
    RunFor(0.5f);
    EXPECT_EQ(Skill(upper)->State(), ChromosomeMoveSkill::EChromosomeState::CombinedFollower);
    EXPECT_NEAR(upper->Position().x, lower->Position().x + 0.385f, 1e-4f);
    EXPECT_NEAR(upper->Position().y, lower->Position().y + 0.36f, 1e-4f);
    const size_t texts = shown.size();
    Hit(upper, 50.0f);
    EXPECT_FLOAT_EQ(upper->CurrentHealth, 100.0f) << "the rider is not hit";
    EXPECT_EQ(shown.size(), texts) << "and shows no defence text";
    upper->Die();
    EXPECT_TRUE(upper->IsAlive()) << "a rider dies only with its leader";
    // The hit on the leader may destroy the rider as well, so it is watched through a Ref that is
    // tested before use, not through the raw pointer.
    engine::Ref<BaseEnemyController> rider(upper);
    Hit(lower, 1000.0f);
    EXPECT_FALSE(rider && rider->IsAlive()) << "killed in the same step";
    RunFrames(1);
    EXPECT_TRUE(ChromosomeMoveSkill::Registry().empty()) << "the dead leave the registry";
  }
}

TEST_F(ChromosomeMoveSkillTest, TheFollowerPlaysTheLeadersAttackWheneverTheLeaderDoes) {
  // Both with the animator the shipped chromosome templates carry.
  auto animated = [](BaseEnemyController& enemy) {
    enemy.gameObject()->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        EnemySkillTemplates::AnimatorFor(EEnemySkillType::ChromosomeMove));
  };
  auto row = [](int32_t id) {
    auto made = Row(id);
    made->skillType = EEnemySkillType::ChromosomeMove;
    made->enemyArg1 = 3.0f;
    made->enemyArg2 = 1.0f;
    made->moveSpeed = 0.0f;
    return made;
  };
  BaseEnemyController* lower = Place(row(19003), {}, animated);
  BaseEnemyController* upper = Place(row(19003), {}, animated);
  // Moved after Place for the same reason as in Chromosome; the height of 1.0 against 1.6 makes
  // this one the leader.
  lower->transform()->SetPosition({0.0f, 1.0f});
  upper->transform()->SetPosition({0.3f, 1.6f});
  RunFor(4.2f);
  ASSERT_EQ(lower->GetChromosomeMovePartner(), upper);
  const int32_t attack = engine::Animator::StringToHash("Attack");
  auto* riderAnimator = upper->gameObject()->GetComponent<engine::Animator>();
  // Clears whatever the 4.2 s may have set, so a trigger found afterwards can only come from the
  // event invoked next.
  riderAnimator->ResetTrigger(attack);
  lower->GetEnemyComponent<EnemyAttackComponent>()->OnAttackAnimationTriggered.Invoke(attack);
  EXPECT_TRUE(riderAnimator->GetTrigger(attack));
  // The rider's own attack event does not move its leader.
  auto* leaderAnimator = lower->gameObject()->GetComponent<engine::Animator>();
  leaderAnimator->ResetTrigger(attack);
  upper->GetEnemyComponent<EnemyAttackComponent>()->OnAttackAnimationTriggered.Invoke(attack);
  EXPECT_FALSE(leaderAnimator->GetTrigger(attack));
}

TEST_F(ChromosomeMoveSkillTest, AnAbsorberTakesASameIdLeaderWithItsFollowerButNoCrossLeaderOrRider) {
  BaseEnemyController* crossLeader = Chromosome(19003, {-1.0f, 1.0f});
  BaseEnemyController* crossRider = Chromosome(19103, {-1.2f, 1.5f});
  BaseEnemyController* leader = Chromosome(19004, {1.0f, 1.0f});
  BaseEnemyController* rider = Chromosome(19004, {1.2f, 1.5f});
  // Covers the 4 s before the search and leaves time for both riders to settle.
  RunFor(4.6f);
  ASSERT_TRUE(crossRider->IsChromosomeFollower());
  ASSERT_TRUE(crossLeader->IsChromosomeCrossPairMergeMain());
  ASSERT_TRUE(rider->IsChromosomeFollower());
  ASSERT_FALSE(leader->IsChromosomeCrossPairMergeMain());

  auto row = Row(19401);
  row->typeName = EEnemyRaceType::Virus;
  row->skillType = EEnemySkillType::VirusAbsorption;
  row->moveSpeed = 0.0f;
  // Stands midway between the two leaders, about 1.08 from each, so distance cannot explain why
  // only one pair is taken.
  BaseEnemyController* absorber = Place(row, {0.0f, 1.4f});
  auto* skill = SkillOf<VirusAbsorptionSkill>(absorber);
  // Both are expected to die and may be destroyed, so they are held by Ref before the clock runs
  // on.
  engine::Ref<BaseEnemyController> heldLeader(leader);
  engine::Ref<BaseEnemyController> heldRider(rider);
  RunFor(0.2f);
  EXPECT_FALSE(heldLeader && heldLeader->IsAlive()) << "the absorber takes the leader";
  EXPECT_FALSE(heldRider && heldRider->IsAlive()) << "the rider dies with its leader";
  EXPECT_EQ(skill->AbsorptionCount(), 2) << "the rider counts one more";
  EXPECT_EQ(absorber->ExtraExpCount, 2);
  EXPECT_TRUE(crossLeader->IsAlive());
  EXPECT_TRUE(crossRider->IsAlive());
}

}  // namespace
}  // namespace game::enemytest
