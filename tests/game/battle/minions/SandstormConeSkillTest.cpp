// The golem's sandstorm: four igniting blasts at 0, 1.5, 3 and 4.5 s with the defaults, the 0.1 s
// floor of the interval, the skill cooldown counted from the sandstorm's end, a target beyond
// range that blocks every blast, and a Cleanup that stops a sandstorm.

#include <gtest/gtest.h>

#include "game/battle/damage/EDebuffType.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/SandstormConeSkill.h"
#include "engine/time/SceneTime.h"

namespace game::enemytest {
namespace {

// Lets the golem fight in a stepped scene and reads the time and damage of each hit from an
// enemy's log. Golem() replaces the shipped rows, so a sandstorm runs on the values of the test's
// row or, for an empty row, on the defaults. The basic blast and the sandstorm hit under the same
// key, so StormHits tells them apart by damage. IsExecuting marks the start and end of a
// sandstorm, and the time checks are measured from those two moments.
constexpr int32_t kGolem = 2301;
// Finer than the frames of an ordinary game, because the tolerances below are multiples of it.
constexpr float kSandFrame = 1.0f / 120.0f;

class SandstormConeSkillTest : public MinionSkillTestBase {
 protected:
  SandstormConeSkill* SkillOf(MinionKindController* minion) { return dynamic_cast<SandstormConeSkill*>(minion->Skill()); }
  static constexpr EMinionSkillType kType = EMinionSkillType::SandstormCone;
  // The golem with only special rows of the test's own (the basic blast on its defaults).
  MinionKindController* Golem(std::vector<std::shared_ptr<MinionSkillDataSO>> rows) {
    // A golem that could not be placed is passed on as null, for the test's own assertion to
    // report.
    MinionKindController* golem = PlaceAt(kGolem, EMinionRarity::Mythic, {0.0f, -4.0f});
    if (golem != nullptr) UseRows(golem, EMinionRarity::Mythic, std::move(rows));
    return golem;
  }
  // The storm's hits on the enemy (the basic blast deals 128 %, the storm 7 %).
  static std::vector<float> StormHits(const HitLogEnemy* enemy, int32_t key, float stormDamage, float from) {
    // Times are returned relative to from, in the order of the log. The two damages lie far apart,
    // so a margin of 0.001 absorbs rounding without letting a basic blast in.
    std::vector<float> times;
    for (const auto& hit : enemy->hits)
      if (hit.key == key && std::abs(hit.damage - stormDamage) < 1e-3f) times.push_back(hit.time - from);
    return times;
  }
};

TEST_F(SandstormConeSkillTest, TheDefaultSandstormBlastsFourTimesAndIgnites) {
  MinionKindController* golem = Golem({SkillRow(1, kType, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(golem, nullptr);
  SandstormConeSkill* skill = SkillOf(golem);
  ASSERT_NE(skill, nullptr);
  HitLogEnemy* enemy = Logged({0.0f, -2.0f});
  RunUntilTrue([&] { return skill->IsExecuting(); }, 2.0f, kSandFrame);
  ASSERT_TRUE(skill->IsExecuting());
  const float start = engine::SceneTime::time();
  ASSERT_FALSE(enemy->hits.empty());
  // The first blast comes in the frame in which the sandstorm starts, and the run stops right
  // there, so the newest hit is the storm's. After further frames it could be a basic blast.
  const float stormDamage = enemy->hits.back().damage;
  EXPECT_TRUE(enemy->HasDebuff(EDebuffType::Ignite));
  const float length = RunUntilTrue([&] { return !skill->IsExecuting(); }, 8.0f, kSandFrame);
  // Each of the four blasts is followed by a wait, the last one too: 4 x 1.5 = 6 s, not the 4.5 s
  // of the last blast.
  EXPECT_NEAR(length, 6.0f, 5.0f * kSandFrame);  // after the fourth wait
  const std::vector<float> times = StormHits(enemy, golem->MinionStatKey(), stormDamage, start);
  ASSERT_EQ(times.size(), 4u);
  const float expected[] = {0.0f, 1.5f, 3.0f, 4.5f};
  // Each wait can overrun by up to a frame and the delays add up, so the tolerance grows from one
  // frame for the first blast to four frames, about 0.033 s, for the fourth.
  for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], (i + 1) * kSandFrame) << i;
}

TEST_F(SandstormConeSkillTest, ALegendaryCutOfTwoSecondsLeavesTheFloorInterval) {
  MinionKindController* golem = Golem({SkillRow(1, kType, EMinionRarity::Uncommon, false, {}),
                                       SkillRow(2, kType, EMinionRarity::Legendary, false, {2.0f})});
  ASSERT_NE(golem, nullptr);
  // The default interval of 1.5 s less the cut of 2 s would be -0.5 s; without the floor the
  // blasts would no longer be spread over time.
  EXPECT_FLOAT_EQ(SandstormConeSkill::ComputeSkillParams(*golem->SkillContext()).interval, 0.1f);
  Retire(golem);
}

TEST_F(SandstormConeSkillTest, TheSkillCooldownCountsFromTheSandstormsEnd) {
  // The leading 10 is the cooldown in seconds that the wait below is compared with.
  MinionKindController* golem = Golem({SkillRow(1, kType, EMinionRarity::Uncommon, false, {10.0f, 1.0f, 0.0f, 7.0f, 40.0f, 4.5f, 3.0f})});
  ASSERT_NE(golem, nullptr);
  SandstormConeSkill* skill = SkillOf(golem);
  Logged({0.0f, -2.0f});
  RunUntilTrue([&] { return skill->IsExecuting(); }, 2.0f, kSandFrame);
  RunUntilTrue([&] { return !skill->IsExecuting(); }, 5.0f, kSandFrame);
  const float end = engine::SceneTime::time();
  // Counting begins in the frame in which the sandstorm ended. A cooldown counted from its start
  // would make this wait shorter by the storm's length.
  const float wait = RunUntilTrue([&] { return skill->IsExecuting(); }, 15.0f, kSandFrame);
  EXPECT_NEAR(wait, 10.0f, 2.0f * kSandFrame);
  EXPECT_GT(engine::SceneTime::time() - end, 9.9f);
}

TEST_F(SandstormConeSkillTest, ATargetBeyondRangeBlocksEveryBlastAndCleanupStopsTheStorm) {
  const int32_t before = MinionSkillRoutines::LiveCount();
  MinionKindController* golem = Golem({SkillRow(1, kType, EMinionRarity::Uncommon, false, {})});
  ASSERT_NE(golem, nullptr);
  SandstormConeSkill* skill = SkillOf(golem);
  // The target is set by hand and CanExecute is asked before any frame runs, so the minion cannot
  // choose another one first. It stands 24 units from the golem, from y = -4 to y = 20.
  golem->SkillContext()->CurrentTarget = engine::Ref<engine::Transform>(Logged({0.0f, 20.0f})->transform());
  EXPECT_FALSE(skill->CanExecute(*golem->SkillContext()));
  // With an enemy 2 units away the golem attacks although the far one is still there, so the
  // refusal above came from the distance.
  HitLogEnemy* near = Logged({0.0f, -2.0f});
  RunUntilTrue([&] { return skill->IsExecuting(); }, 2.0f, kSandFrame);
  ASSERT_TRUE(skill->IsExecuting());
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before + 1);
  Retire(golem);
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before);
  const size_t hits = near->hits.size();
  // Two default intervals of 1.5 s: a storm still running would have added hits to the log by
  // then.
  RunFor(3.0f);
  EXPECT_EQ(near->hits.size(), hits);
}

}  // namespace
}  // namespace game::enemytest
