// The repair minion: a full Vordan only gets shots fired past it, the default repair (15 heals of
// 40, the first at once, the next repair 60 s after the end), the Epic cut of the cooldown to 0,
// double heals capped at the maximum, a Cleanup that stops a repair, and the shipped template's
// repair effect playing through a repair.

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/SCVRepairSkill.h"
#include "game/battle/vordan/BaseController.h"
#include "engine/time/SceneTime.h"

namespace game::enemytest {
namespace {

// Lets the repair minion act in a battle with a Vordan whose health the test sets directly, then
// checks the heals, the cooldown and the repair effect. A repair starts by itself once the Vordan
// is damaged and the cooldown has run out, so the tests step frames until IsExecuting turns true.
// Tests that check exact numbers replace the shipped rows through UseRows; the others keep the
// template's own. The Vordan's health must leave room for the heals expected, because a heal stops
// at the maximum.
constexpr int32_t kScv = 2202;

class SCVRepairSkillTest : public MinionSkillTestBase {
 protected:
  // Gives null when the minion's skill is of another type.
  SCVRepairSkill* SkillOf(MinionKindController* minion) { return dynamic_cast<SCVRepairSkill*>(minion->Skill()); }
  BaseController* Vordan() { return bases->CurrentBase(); }
  static constexpr EMinionSkillType kType = EMinionSkillType::SCVRepair;
};

TEST_F(SCVRepairSkillTest, AFullVordanIsNeverRepairedAndTheMinionShoots) {
  MinionKindController* scv = PlaceAt(kScv, EMinionRarity::Mythic, {0.0f, -4.0f});
  ASSERT_NE(scv, nullptr);
  SCVRepairSkill* skill = SkillOf(scv);
  ASSERT_NE(skill, nullptr);
  HitLogEnemy* enemy = Logged({0.0f, 0.0f});
  const float health = Vordan()->CurrentHealth;
  // Collected over all frames, so that a repair which starts and ends during the run is still
  // noticed.
  bool repaired = false;
  for (int32_t i = 0; i < 40 * 30; ++i) {  // 40 s, past the 12 s cooldown
    RunFrames(1, 1.0f / 30.0f);
    repaired = repaired || skill->IsExecuting();
  }
  EXPECT_FALSE(repaired);
  EXPECT_EQ(Vordan()->CurrentHealth, health);
  // Shows that the minion was active all along and did not merely stand idle while no repair came.
  EXPECT_GT(HitsBy(enemy, scv->MinionStatKey()), 10);
}

TEST_F(SCVRepairSkillTest, TheDefaultRepairHealsFifteenTimesAndTheNextWaitsSixtySecondsFromItsEnd) {
  MinionKindController* scv = PlaceAt(kScv, EMinionRarity::Uncommon, {0.0f, -4.0f});
  ASSERT_NE(scv, nullptr);
  // A row without values turns the repair on and leaves every number at its default.
  UseRows(scv, EMinionRarity::Uncommon, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {})});
  SCVRepairSkill* skill = SkillOf(scv);
  EXPECT_FLOAT_EQ(skill->GetSpecialSkillCooldown(*scv->SkillContext()), 60.0f);
  // A fifth of the maximum leaves room for all heals: 15 x 40 = 600 must fit into the missing 80
  // %, or the cap would hide some of them.
  Vordan()->CurrentHealth = Vordan()->MaxHealth() * 0.2f;
  const float damaged = Vordan()->CurrentHealth;
  RunUntilTrue([&] { return skill->IsExecuting(); }, 70.0f, 0.05f);
  ASSERT_TRUE(skill->IsExecuting());
  // The first repair waits out the full cooldown too, although the Vordan is damaged from the
  // beginning. The tolerance is one 0.05 s frame and a little more.
  EXPECT_NEAR(engine::SceneTime::time(), 60.0f, 0.06f);
  EXPECT_FLOAT_EQ(Vordan()->CurrentHealth, damaged + 40.0f);  // the first heal at once
  RunUntilTrue([&] { return !skill->IsExecuting(); }, 20.0f, 0.05f);
  const float end = engine::SceneTime::time();
  EXPECT_FLOAT_EQ(Vordan()->CurrentHealth, damaged + 15.0f * 40.0f);
  RunUntilTrue([&] { return skill->IsExecuting(); }, 70.0f, 0.05f);
  // Both the end and the new start are noticed up to a frame late, hence a tolerance of two 0.05 s
  // frames and a little more.
  EXPECT_NEAR(engine::SceneTime::time() - end, 60.0f, 0.11f);
}

TEST_F(SCVRepairSkillTest, TheEpicCutBelowZeroLeavesNoCooldownAndDoubleHealsStopAtTheMaximum) {
  MinionKindController* scv = PlaceAt(kScv, EMinionRarity::Legendary, {0.0f, -4.0f});
  ASSERT_NE(scv, nullptr);
  // A Legendary minion also gets the rows of the lower rarities, so all three count. The cooldown
  // is 10 - 20 = -10, held at 0, and a heal is 40 + 100 % = 80.
  UseRows(scv, EMinionRarity::Legendary,
          {SkillRow(1, kType, EMinionRarity::Uncommon, false, {10.0f, 3.0f, 1.0f, 40.0f}),
           SkillRow(2, kType, EMinionRarity::Epic, false, {20.0f}),
           SkillRow(3, kType, EMinionRarity::Legendary, false, {100.0f})});
  SCVRepairSkill* skill = SkillOf(scv);
  EXPECT_FLOAT_EQ(skill->GetSpecialSkillCooldown(*scv->SkillContext()), 0.0f);
  // The gap of 50 lies between a single and a doubled heal. One heal of 40 would end 10 short of
  // the maximum and an uncapped 80 would end 30 above it, so reaching the maximum proves both the
  // doubling and the cap.
  Vordan()->CurrentHealth = Vordan()->MaxHealth() - 50.0f;
  RunUntilTrue([&] { return skill->IsExecuting(); }, 2.0f, 0.05f);
  ASSERT_TRUE(skill->IsExecuting());
  EXPECT_FLOAT_EQ(Vordan()->CurrentHealth, Vordan()->MaxHealth());  // 80 on a gap of 50
}

TEST_F(SCVRepairSkillTest, CleanupStopsARepair) {
  // Taken before the minion exists, so the checks below count only the routine that its repair
  // adds.
  const int32_t before = MinionSkillRoutines::LiveCount();
  MinionKindController* scv = PlaceAt(kScv, EMinionRarity::Epic, {0.0f, -4.0f});
  ASSERT_NE(scv, nullptr);
  SCVRepairSkill* skill = SkillOf(scv);
  Vordan()->CurrentHealth = Vordan()->MaxHealth() * 0.2f;
  RunUntilTrue([&] { return skill->IsExecuting(); }, 20.0f, 0.05f);  // the shipped Epic cooldown of 12 s
  ASSERT_TRUE(skill->IsExecuting());
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before + 1);
  Retire(scv);
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before);
  // Read after Retire, with the Vordan still far below its maximum, so any later heal would show
  // as a change.
  const float health = Vordan()->CurrentHealth;
  RunFor(3.0f);
  EXPECT_EQ(Vordan()->CurrentHealth, health);
}

// The shipped repair minion's sparks: hidden until a repair, playing through it, hidden after.
TEST_F(SCVRepairSkillTest, TheShippedRepairEffectPlaysWhileTheVordanIsRepaired) {
  MinionKindController* scv = PlaceAt(kScv, EMinionRarity::Epic, {0.0f, -4.0f});
  ASSERT_NE(scv, nullptr);
  engine::GameObject* effect = scv->_repairEffect.Get();
  ASSERT_NE(effect, nullptr) << "the template carries the repair effect";
  EXPECT_EQ(effect->transform()->parent(), scv->transform());
  auto* sparks = effect->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(sparks, nullptr);
  SCVRepairSkill* skill = SkillOf(scv);
  // Lets the minion's first frames pass, so the check sees the state it settles in and not the one
  // it was created with.
  RunFrames(2);
  EXPECT_FALSE(effect->activeSelf());
  Vordan()->CurrentHealth = Vordan()->MaxHealth() * 0.2f;
  RunUntilTrue([&] { return skill->IsExecuting(); }, 20.0f, 0.05f);
  ASSERT_TRUE(skill->IsExecuting());
  // Checked through the hierarchy, since an active effect under an inactive parent would still not
  // be seen.
  EXPECT_TRUE(effect->activeInHierarchy());
  EXPECT_TRUE(sparks->isPlaying());
  // Looks again well into the repair, to catch sparks that play once at the start and then run
  // out.
  RunFor(2.0f);
  EXPECT_TRUE(sparks->isPlaying()) << "the sparks last the whole repair";
  RunUntilTrue([&] { return !skill->IsExecuting(); }, 40.0f, 0.05f);
  ASSERT_FALSE(skill->IsExecuting());
  EXPECT_FALSE(effect->activeSelf());
}

}  // namespace
}  // namespace game::enemytest
