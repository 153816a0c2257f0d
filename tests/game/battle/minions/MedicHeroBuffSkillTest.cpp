// The medic: the hero buff on its own cooldown with no enemy about and its end, the tier sums of
// the buff, the area's four ticks (never on a stealthed enemy), a buff that comes due during an
// area waiting for its end, and a Cleanup that ends the buff and stops the area.

#include <gtest/gtest.h>

#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/MedicHeroBuffSkill.h"
#include "engine/time/SceneTime.h"

namespace game::enemytest {
namespace {

// Places a medic in the shared skill fixture, steps the game clock in small frames and checks the
// damage manager, the enemies' hit logs and the count of live skill routines. The buff tests wait
// for absolute clock times around the 10 s cooldown, so they need the medic placed while the clock
// is close to zero. The area tests add an enemy, wait for the skill to report a running area and
// go on from that frame.
constexpr int32_t kMedic = 2101;
// A half-second tick is 60 of these frames, and tolerances written as multiples of the step allow
// for events seen a frame late.
constexpr float kMedicFrame = 1.0f / 120.0f;

class MedicHeroBuffSkillTest : public MinionSkillTestBase {
 protected:
  MedicHeroBuffSkill* SkillOf(MinionKindController* minion) { return dynamic_cast<MedicHeroBuffSkill*>(minion->Skill()); }
  // Runs until the game clock reads `time`.
  void RunUntilClock(float time) { RunUntilTrue([&] { return engine::SceneTime::time() >= time; }, 60.0f, 0.05f); }
};

TEST_F(MedicHeroBuffSkillTest, TheBuffFiresWithoutAnEnemyOnItsCooldownAndEndsAfterItsDuration) {
  MinionKindController* medic = PlaceAt(kMedic, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(medic, nullptr);
  MedicHeroBuffSkill* skill = SkillOf(medic);
  ASSERT_NE(skill, nullptr);
  EXPECT_FLOAT_EQ(skill->GetSpecialSkillCooldown(*medic->SkillContext()), 10.0f);
  // These steps are 0.05 s, so the clock stops between 9.8 s and about 9.85 s, short of the 10 s
  // cooldown. The finer steps that follow then catch the buff's first frame.
  RunUntilClock(9.8f);
  EXPECT_FALSE(damage->IsMinionHeroBuffActive());
  RunUntilTrue([&] { return damage->IsMinionHeroBuffActive(); }, 1.0f, kMedicFrame);
  ASSERT_TRUE(damage->IsMinionHeroBuffActive());
  const float start = engine::SceneTime::time();
  EXPECT_NEAR(start, 10.0f, 0.06f);
  const float length = RunUntilTrue([&] { return !damage->IsMinionHeroBuffActive(); }, 5.0f, kMedicFrame);
  EXPECT_NEAR(length, 3.0f, 2.0f * kMedicFrame);  // the shipped Uncommon row's 3 s
}

TEST_F(MedicHeroBuffSkillTest, TheTiersAddToTheBuff) {
  struct Case {
    EMinionRarity rarity;
    MedicHeroBuffSkill::BuffParams expected;
  };
  // Epic adds 10 to the first two values of Uncommon, and Mythic keeps those and adds 15 and one
  // more second.
  for (const Case& c : {Case{EMinionRarity::Uncommon, {20.0f, 20.0f, 0.0f, 3.0f}},
                        Case{EMinionRarity::Epic, {30.0f, 30.0f, 0.0f, 3.0f}},
                        Case{EMinionRarity::Mythic, {30.0f, 30.0f, 15.0f, 4.0f}}}) {
    MinionKindController* medic = PlaceAt(kMedic, c.rarity, {0.0f, -4.0f});
    ASSERT_NE(medic, nullptr);
    const auto params = MedicHeroBuffSkill::ComputeBuffParams(*medic->SkillContext());
    EXPECT_FLOAT_EQ(params.damagePercent, c.expected.damagePercent);
    EXPECT_FLOAT_EQ(params.cooldownAccelPercent, c.expected.cooldownAccelPercent);
    EXPECT_FLOAT_EQ(params.critChanceBonus, c.expected.critChanceBonus);
    EXPECT_FLOAT_EQ(params.duration, c.expected.duration);
    Retire(medic);
    engine::Object::DestroyImmediate(medic->gameObject());
  }
}

TEST_F(MedicHeroBuffSkillTest, TheAreaTicksFourTimesAtHalfSecondsAndSparesAStealthedEnemy) {
  MinionKindController* medic = PlaceAt(kMedic, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(medic, nullptr);
  MedicHeroBuffSkill* skill = SkillOf(medic);
  HitLogEnemy* enemy = Logged({0.0f, -1.0f});
  HitLogEnemy* hidden = Logged({0.5f, -1.0f}, 1.0e9f, true);
  RunUntilTrue([&] { return skill->IsAreaRunning(); }, 2.0f, kMedicFrame);
  ASSERT_TRUE(skill->IsAreaRunning());
  const float start = engine::SceneTime::time();
  const int32_t key = medic->MinionStatKey();
  // The next area may begin in the frame this one ends, so the count stops short of 2 s.
  RunFor(1.9f, kMedicFrame);
  ASSERT_EQ(HitsBy(enemy, key), 4);
  const float offsets[] = {0.0f, 0.5f, 1.0f, 1.5f};
  for (int32_t i = 0; i < 4; ++i) {
    // Each wait can end up to a frame late and the lateness adds up, so the allowance grows from
    // one frame for the first tick to four, about 0.033 s, for the tick at 1.5 s.
    EXPECT_NEAR(enemy->hits[i].time - start, offsets[i], (i + 1) * kMedicFrame) << i;
    EXPECT_FLOAT_EQ(enemy->hits[i].damage, enemy->hits[0].damage);
  }
  EXPECT_EQ(HitsBy(hidden, key), 0);
}

// The area's effect stands at the medic's place at depth -5, and says so.
TEST_F(MedicHeroBuffSkillTest, TheAreaEffectStandsAtDepthMinusFive) {
  MinionKindController* medic = PlaceAt(kMedic, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(medic, nullptr);
  MedicHeroBuffSkill* skill = SkillOf(medic);
  Logged({0.0f, -1.0f});
  ClearLogs();
  RunUntilTrue([&] { return skill->IsAreaRunning(); }, 2.0f, kMedicFrame);
  ASSERT_TRUE(skill->IsAreaRunning());
  // Without this flag a log with no matching line would skip the loop's check and pass.
  bool placed = false;
  for (const auto& entry : Logs()) {
    if (entry.message.find("[MedicHeroBuffSkill] 이펙트 생성됨: ") == std::string::npos) continue;
    placed = true;
    EXPECT_NE(entry.message.find(", -5)"), std::string::npos) << entry.message;
  }
  EXPECT_TRUE(placed) << "the shipped row names the area effect";
}

TEST_F(MedicHeroBuffSkillTest, ABuffDueDuringAnAreaWaitsForItsEnd) {
  MinionKindController* medic = PlaceAt(kMedic, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(medic, nullptr);
  MedicHeroBuffSkill* skill = SkillOf(medic);
  // The enemy arrives at about 9 s, so the 2 s area is still running at 10 s, when the buff comes
  // due.
  RunUntilClock(9.0f);
  Logged({0.0f, -1.0f});
  RunUntilTrue([&] { return skill->IsAreaRunning(); }, 2.0f, kMedicFrame);
  ASSERT_TRUE(skill->IsAreaRunning());
  const float areaStart = engine::SceneTime::time();
  RunUntilClock(10.5f);
  EXPECT_TRUE(skill->IsAreaRunning());
  EXPECT_FALSE(damage->IsMinionHeroBuffActive());
  // Two frames past the area's 2 s is well inside the buff's own 3 s, so a buff started at the
  // area's end is still active.
  RunUntilTrue([&] { return engine::SceneTime::time() >= areaStart + 2.0f + 2.0f * kMedicFrame; }, 3.0f, kMedicFrame);
  EXPECT_TRUE(damage->IsMinionHeroBuffActive());
}

TEST_F(MedicHeroBuffSkillTest, CleanupEndsTheBuffAndStopsTheArea) {
  // The counter is static, so the test compares against its value before the medic exists instead
  // of against zero.
  const int32_t before = MinionSkillRoutines::LiveCount();
  MinionKindController* medic = PlaceAt(kMedic, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(medic, nullptr);
  MedicHeroBuffSkill* skill = SkillOf(medic);
  // The buff starts at about 10 s and lasts 3 s, so an area that begins within the next 2 s
  // overlaps it.
  RunUntilClock(10.2f);
  ASSERT_TRUE(damage->IsMinionHeroBuffActive());
  HitLogEnemy* enemy = Logged({0.0f, -1.0f});
  RunUntilTrue([&] { return skill->IsAreaRunning(); }, 2.0f, kMedicFrame);
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before + 2);  // the buff timer and the area
  Retire(medic);
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before);
  EXPECT_FALSE(damage->IsMinionHeroBuffActive());
  const size_t hits = enemy->hits.size();
  // One second is longer than the 0.5 s between ticks, so an area left running would add a hit.
  RunFor(1.0f);
  EXPECT_EQ(enemy->hits.size(), hits);
}

}  // namespace
}  // namespace game::enemytest
