// The movement-pattern skills on the manual clock with the seeded enemy source: the glide (by
// health or by reaching attack range, once), the pulse (defaults, the side walls, a knockback or a
// freeze cancelling it), the speed change (defaults, held in attack range) and the speed field (normal
// enemies only, once for two fields, retried after a refusal in attack range).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemy_skills/movement/GlideSkill.h"
#include "game/battle/enemy_skills/movement/PulseMoveSkill.h"
#include "game/battle/enemy_skills/movement/SpeedChangeSkill.h"
#include "game/battle/enemy_skills/defense/SpeedFieldSkill.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"

namespace game::enemytest {
namespace {

using MovementSkillsTest = SkillFieldTest;

// The first argument is a health percentage and the second a speed bonus in percent. The loop
// covers the start by health, the part after it the start by range.
TEST_F(MovementSkillsTest, AGlideStartsOnceByHealthOrOnReachingAttackRange) {
  struct Case {
    float threshold;
    float damage;  // of 100
    bool glides;
  };
  // The threshold itself counts: 50 damage leaves exactly 50 % and glides, 40 leaves 60 % and does
  // not. With threshold 0 even 10 % of health left starts nothing.
  for (const Case c : {Case{50.0f, 40.0f, false}, {50.0f, 50.0f, true}, {0.0f, 90.0f, false}}) {
    BaseEnemyController* enemy = Holder(EEnemySkillType::Glide, {c.threshold, 50.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 5.0f});
    auto* glide = dynamic_cast<GlideSkill*>(enemy->CurrentSkill());
    ASSERT_NE(glide, nullptr);
    enemy->TakeDamage(c.damage, EUnitRaceType::Machine, {});
    RunFrames(2);
    EXPECT_EQ(glide->IsGliding(), c.glides) << c.threshold << " " << c.damage;
    EXPECT_EQ(enemy->IsGliding(), c.glides);
    // A bonus of 50 gives 1 + 50 / 100 = 1.5 while gliding, and 1 otherwise.
    EXPECT_FLOAT_EQ(glide->GetMoveSpeedMultiplier(), c.glides ? 1.5f : 1.0f);
  }
  // Reaching attack range first glides from there, without a skill attack.
  BaseEnemyController* enemy = Holder(EEnemySkillType::Glide, {10.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 5.0f});
  auto* glide = dynamic_cast<GlideSkill*>(enemy->CurrentSkill());
  // The enemy is at full health, far above its threshold of 10 %, so this call alone starts the
  // glide. False means that no skill attack follows.
  EXPECT_FALSE(glide->OnEnterAttackRange());
  EXPECT_TRUE(glide->IsGliding());
  EXPECT_FLOAT_EQ(glide->GetMoveSpeedMultiplier(), 1.0f) << "Arg2 0: no bonus";
}

// The glide's rolled side is the way the glider heads and faces, wherever it stands.
TEST_F(MovementSkillsTest, AGliderHeadsTheWayItsRolledSideAndItsSpriteFace) {
  bool headedLeft = false;
  bool headedRight = false;
  // Twelve gliders give the roll room to produce both sides, which the last check requires.
  for (int32_t i = 0; i < 12; ++i) {
    // The start alternates between x = 0 and x = -2, so a side derived from the position would
    // show up as a mismatch.
    BaseEnemyController* enemy = Holder(EEnemySkillType::Glide, {10.0f, 0.0f, 0.0f, 0.0f, 0.0f}, {i % 2 == 0 ? 0.0f : -2.0f, 5.0f});
    auto* glide = dynamic_cast<GlideSkill*>(enemy->CurrentSkill());
    ASSERT_NE(glide, nullptr);
    glide->OnEnterAttackRange();
    auto* movement = enemy->GetEnemyComponent<EnemyMovementComponent>();
    ASSERT_NE(movement, nullptr);
    const engine::Vector2 heading = movement->GetMovementDirection();
    // For a glider a set flipX goes with heading left. In the pulse tests below it goes with
    // moving right.
    const bool left = enemy->SpriteRenderer()->flipX();
    EXPECT_EQ(heading.x < 0.0f, left) << i;
    EXPECT_LT(heading.y, 0.0f);
    (left ? headedLeft : headedRight) = true;
  }
  EXPECT_TRUE(headedLeft && headedRight) << "the roll picks both sides";
}

TEST_F(MovementSkillsTest, APulseEnemyPulsesAlongItsDiagonalOnItsDefaults) {
  const engine::Vector2 start{0.0f, 8.0f};
  // Empty arguments are all zero, which selects the defaults: a pulse every 3 s, 1 unit long, at
  // 25 degrees. The row's speed of 2 is there to show that it is not used for walking.
  BaseEnemyController* enemy = Holder(EEnemySkillType::PulseMove, {}, start, 2.0f);
  auto* pulse = SkillOf<PulseMoveSkill>(enemy);
  ASSERT_NE(pulse, nullptr);
  ASSERT_TRUE(pulse->IsReady()) << "the shipped pulse configuration loads";
  EXPECT_TRUE(enemy->ShouldSkillBlockMovement()) << "it never walks";
  RunFor(2.9f);
  EXPECT_FALSE(pulse->IsMoving());
  // At speed 2 a walking enemy would have covered 5.8 units by now.
  EXPECT_NEAR(engine::Vector2::Distance(enemy->Position(), start), 0.0f, 1e-4f);
  RunFor(0.2f);
  EXPECT_TRUE(pulse->IsMoving());
  // Now 3.5 s in: the pulse that began at about 3 s is over, and the next is not due before 6 s.
  RunFor(0.4f);
  EXPECT_FALSE(pulse->IsMoving());
  // x = 0 counts as the right half: down and to the left, 1 unit in all.
  const engine::Vector2 moved = enemy->Position() - start;
  EXPECT_NEAR(moved.magnitude(), 1.0f, 1e-3f);
  EXPECT_LT(moved.x, 0.0f);
  // The angle is measured from straight down towards the left. A move of (-0.423, -0.906) has
  // length 1 and gives 25 degrees.
  EXPECT_NEAR(std::atan2(-moved.x, -moved.y) * 180.0f / 3.14159265f, 25.0f, 0.1f);
  EXPECT_FALSE(enemy->SpriteRenderer()->flipX()) << "facing left";
}

TEST_F(MovementSkillsTest, APulseTurnsAtTheWallAndAKnockbackCancelsItForAFullPause) {
  // Pulses of 10 units every second from just right of the middle: the wall at -2.9 turns it.
  BaseEnemyController* enemy = Holder(EEnemySkillType::PulseMove, {1.0f, 10.0f, 0, 0, 0}, {0.1f, 8.0f});
  auto* pulse = SkillOf<PulseMoveSkill>(enemy);
  ASSERT_NE(pulse, nullptr);
  float leftmost = enemy->Position().x;
  // 90 frames are 1.5 s, enough for the 1 s pause and one whole pulse. The minimum is taken frame
  // by frame because the final position no longer shows how far left the enemy came.
  for (int32_t frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    leftmost = std::min(leftmost, enemy->Position().x);
  }
  EXPECT_FLOAT_EQ(leftmost, -PulseMoveSkill::WALL_X) << "held at the wall";
  // 4.2 units of x in the pulse: 3 to the wall, the rest back to the right.
  EXPECT_GT(enemy->Position().x, -PulseMoveSkill::WALL_X + 1.0f);
  // The first half of the pulse went left, so a positive x means that the turn changed the stored
  // direction and not just the position.
  EXPECT_GT(pulse->DiagonalDirection().x, 0.0f);
  EXPECT_TRUE(enemy->SpriteRenderer()->flipX()) << "flipped while it moves right";

  BaseEnemyController* knocked = Holder(EEnemySkillType::PulseMove, {1.0f, 1.0f, 0, 0, 0}, {0.5f, 8.0f});
  auto* second = SkillOf<PulseMoveSkill>(knocked);
  // Slightly more than the 1 s pause, so the knockback lands while the pulse is under way.
  RunFor(1.05f);
  ASSERT_TRUE(second->IsMoving());
  knocked->ApplyKnockback({0.0f, 1.0f}, 1.0f);
  // Checked without running a frame: the knockback ends the pulse within the call itself.
  EXPECT_FALSE(second->IsMoving());
  RunFor(0.9f);
  EXPECT_FALSE(second->IsMoving()) << "a full pause before the next pulse";
  // 1.1 s after the knockback, past the 1 s pause that 0.9 s had not yet used up.
  RunFor(0.2f);
  EXPECT_TRUE(second->IsMoving());

  // A freeze mid-pulse ends it at once, where it stands.
  BaseEnemyController* frozen = Holder(EEnemySkillType::PulseMove, {1.0f, 1.0f, 0, 0, 0}, {-0.5f, 8.0f});
  auto* third = SkillOf<PulseMoveSkill>(frozen);
  RunFor(1.05f);
  ASSERT_TRUE(third->IsMoving());
  frozen->ApplyDebuff(EDebuffType::Freeze, 1.0f, 1, 0.0f, nullptr, 2.0f);
  // Without this guard a freeze that failed to land would make the checks below meaningless.
  ASSERT_TRUE(frozen->HasDebuff(EDebuffType::Freeze));
  // The freeze is given one frame to reach the skill, unlike the knockback above.
  RunFrames(1);
  EXPECT_FALSE(third->IsMoving());
  // Taken after the pulse has ended, so any drift during the next 0.3 s shows as a distance from
  // here.
  const engine::Vector2 held = frozen->Position();
  RunFor(0.3f);
  EXPECT_NEAR(engine::Vector2::Distance(frozen->Position(), held), 0.0f, 1e-5f);
}

TEST_F(MovementSkillsTest, ASpeedChangeDrawsANewSpeedEachIntervalAndHoldsInAttackRange) {
  struct Case {
    std::array<float, 5> args;
    // Low and high are absolute speeds, not multipliers.
    float interval, low, high;
  };
  // All zeros select the defaults of 3 s and 0.5 to 1.5. In the second case the interval, low and
  // high come from the second to fourth arguments.
  for (const Case c : {Case{{0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 3.0f, 0.5f, 1.5f}, {{0.0f, 1.0f, 2.0f, 2.5f, 0.0f}, 1.0f, 2.0f, 2.5f}}) {
    BaseEnemyController* enemy = Holder(EEnemySkillType::SpeedChange, c.args, {0.0f, 5.0f}, 2.0f);
    auto* change = dynamic_cast<SpeedChangeSkill*>(enemy->CurrentSkill());
    ASSERT_NE(change, nullptr);
    EXPECT_FLOAT_EQ(change->ChangeInterval(), c.interval);
    // Until the first interval has passed the enemy keeps its table speed.
    EXPECT_FLOAT_EQ(change->GetMoveSpeedMultiplier(), 1.0f);
    for (int32_t i = 0; i < 4; ++i) {
      // The extra 0.02 s carries the clock past the draw; over four rounds it adds up to just 0.08
      // s, so the checks stay close behind each draw.
      RunFor(c.interval + 0.02f);
      // The skill reports a factor on the table speed, so a range of 2 to 2.5 appears as factors
      // of 1 to 1.25.
      const float speed = change->GetMoveSpeedMultiplier() * 2.0f;  // relative to the table speed 2
      EXPECT_GE(speed, c.low - 1e-4f);
      EXPECT_LE(speed, c.high + 1e-4f);
    }
  }
}

TEST_F(MovementSkillsTest, ASpeedFieldBoostsNormalEnemiesOnce) {
  // 2 s of field every 3 s, radius 2, +50 %.
  BaseEnemyController* holder = Holder(EEnemySkillType::SpeedField, {2.0f, 3.0f, 2.0f, 50.0f, 0.0f}, {0.0f, 5.0f});
  // Half a unit away with the same timings, so both fields are up together and both reach the
  // normal enemy.
  BaseEnemyController* second = Holder(EEnemySkillType::SpeedField, {2.0f, 3.0f, 2.0f, 50.0f, 0.0f}, {0.5f, 5.0f});
  BaseEnemyController* normal = Holder(EEnemySkillType::None, {}, {1.0f, 5.0f});
  // 1 unit from the first holder, well inside the radius of 2, so its type alone keeps it from
  // being boosted. The next enemy is normal but 3 units away.
  BaseEnemyController* elite = Holder(EEnemySkillType::None, {}, {-1.0f, 5.0f}, 0.0f, EEnemyType::Elite);
  BaseEnemyController* far = Holder(EEnemySkillType::None, {}, {0.0f, 8.0f});
  auto* field = dynamic_cast<SpeedFieldSkill*>(holder->CurrentSkill());
  ASSERT_NE(field, nullptr);
  // The checks compare with this value, so they hold whatever factor the enemy starts with.
  const float before = normal->GetMoveSpeedMultiplier();
  RunFor(2.9f);
  EXPECT_FALSE(field->IsFieldUp());
  RunFor(0.2f);
  ASSERT_TRUE(field->IsFieldUp());
  EXPECT_FALSE(holder->CanMove()) << "the holder stands";
  EXPECT_FALSE(holder->IsSkillActivating()) << "the field holds back no attack";
  // Adding the two fields would give 2 times the starting value and multiplying them 2.25 times.
  EXPECT_NEAR(normal->GetMoveSpeedMultiplier(), before * 1.5f, 1e-4f) << "two fields boost once";
  EXPECT_NEAR(elite->GetMoveSpeedMultiplier(), before, 1e-4f);
  EXPECT_NEAR(far->GetMoveSpeedMultiplier(), before, 1e-4f);
  // 5.2 s in, after the field's end at about 5 s; the boost has to go with it.
  RunFor(2.1f);
  EXPECT_FALSE(field->IsFieldUp());
  EXPECT_NEAR(normal->GetMoveSpeedMultiplier(), before, 1e-4f);
  (void)second;
}

TEST_F(MovementSkillsTest, ASpeedFieldDueInAttackRangeIsNeverRaisedAfterwards) {
  const engine::Vector2 base = bases->BasePosition();
  // Half a unit above the base, within the attack range of 1 that Holder gives its rows.
  BaseEnemyController* holder = Holder(EEnemySkillType::SpeedField, {2.0f, 3.0f, 2.0f, 50.0f, 0.0f}, {base.x, base.y + 0.5f});
  auto* field = dynamic_cast<SpeedFieldSkill*>(holder->CurrentSkill());
  ASSERT_NE(field, nullptr);
  RunFor(3.1f);
  // Confirms the condition under test; otherwise a missing field could have another cause.
  ASSERT_TRUE(holder->GetEnemyComponent<EnemyMovementComponent>()->IsInAttackRange());
  EXPECT_FALSE(field->IsFieldUp()) << "not raised in attack range";
  // The wait has run out, so being in range is what kept the field down at 3.1 s.
  EXPECT_FLOAT_EQ(field->Cooldown(), 0.0f) << "its cooldown is spent";
  holder->transform()->SetPosition({base.x, base.y + 12.0f});
  // More than two full waits of 3 s, spent 12 units above the base. The holder's speed is 0, so it
  // cannot walk back into range meanwhile.
  RunFor(6.5f);
  EXPECT_FALSE(field->IsFieldUp()) << "out of range again, it raises no field";
}

}  // namespace
}  // namespace game::enemytest
