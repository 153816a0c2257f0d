// The ghost's cycles: each enemy shot once per cycle nearest the Vordan first (never a stealthed
// one) and the early end, no damage for an enemy dead before the shot lands, the stack per
// finished cycle and its cap, bind lengths with the Legendary damage per second, and a Cleanup
// that stops the cycle and its trackers.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/battle/damage/EDebuffType.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/GhostSniperSkill.h"
#include "game/battle/vordan/BaseController.h"
#include "engine/time/SceneTime.h"

namespace game::enemytest {
namespace {

constexpr int32_t kGhost = 2102;
constexpr float kGhostFrame = 1.0f / 120.0f;

class GhostSniperSkillTest : public MinionSkillTestBase {
 protected:
  GhostSniperSkill* SkillOf(MinionKindController* minion) { return dynamic_cast<GhostSniperSkill*>(minion->Skill()); }
  engine::Vector2 Vordan() { return bases->CurrentBase()->transform()->position(); }
};

TEST_F(GhostSniperSkillTest, ACycleShootsEachVisibleEnemyOnceNearestTheVordanFirstAndEndsEarly) {
  MinionKindController* ghost = PlaceAt(kGhost, EMinionRarity::Uncommon, Vordan() + engine::Vector2{3.0f, 0.0f});
  ASSERT_NE(ghost, nullptr);
  GhostSniperSkill* skill = SkillOf(ghost);
  ASSERT_NE(skill, nullptr);
  const engine::Vector2 v = Vordan();
  // Listed farthest first; the nearest to the ghost is the farthest from the Vordan.
  HitLogEnemy* far = Logged(v + engine::Vector2{2.5f, 5.0f});
  HitLogEnemy* middle = Logged(v + engine::Vector2{0.0f, 4.0f});
  HitLogEnemy* near = Logged(v + engine::Vector2{-1.0f, 2.0f});
  HitLogEnemy* hidden = Logged(v + engine::Vector2{0.0f, 1.0f}, 1.0e9f, true);
  RunUntilTrue([&] { return skill->IsExecuting(); }, 2.0f, kGhostFrame);
  ASSERT_TRUE(skill->IsExecuting());
  const float length = RunUntilTrue([&] { return !skill->IsExecuting(); }, 6.0f, kGhostFrame);
  // Three shots 0.6 s apart, the fourth finds nobody new: 1.8 s and the closing 0.5 s, not 3.5 s.
  EXPECT_NEAR(length, 2.3f, 5.0f * kGhostFrame);
  RunFor(1.0f);
  const int32_t key = ghost->MinionStatKey();
  for (HitLogEnemy* enemy : {far, middle, near}) ASSERT_EQ(HitsBy(enemy, key), 1);
  EXPECT_LT(near->hits[0].time, middle->hits[0].time);
  EXPECT_LT(middle->hits[0].time, far->hits[0].time);
  EXPECT_NEAR(middle->hits[0].time - near->hits[0].time, 0.6f, 3.0f * kGhostFrame);
  EXPECT_EQ(HitsBy(hidden, key), 0);
  EXPECT_EQ(skill->CycleCount(), 1);
}

TEST_F(GhostSniperSkillTest, AnEnemyDeadBeforeTheShotLandsTakesNoShot) {
  MinionKindController* ghost = PlaceAt(kGhost, EMinionRarity::Uncommon, Vordan() + engine::Vector2{3.0f, 0.0f});
  ASSERT_NE(ghost, nullptr);
  std::vector<HitLogEnemy::Hit> log;
  engine::Ref<HitLogEnemy> enemy(Logged(Vordan() + engine::Vector2{0.0f, 2.0f}));
  enemy.Get()->sink = &log;
  // The shot binds at once; the enemy dies before its 0.9 s flight ends.
  RunUntilTrue([&] { return enemy.Get()->HasDebuff(EDebuffType::Bind); }, 2.0f, kGhostFrame);
  ASSERT_TRUE(enemy.Get()->HasDebuff(EDebuffType::Bind));
  RunFor(0.5f, kGhostFrame);
  enemy.Get()->TakeDamage(1.0e12f, EUnitRaceType::None, 0, engine::Vector2{});
  RunFor(1.0f, kGhostFrame);
  EXPECT_EQ(HitsBy(log, ghost->MinionStatKey()), 0);
}

TEST_F(GhostSniperSkillTest, EveryFinishedCycleAddsItsStackUpToTheCap) {
  MinionKindController* ghost = PlaceAt(kGhost, EMinionRarity::Rare, Vordan() + engine::Vector2{3.0f, 0.0f});
  ASSERT_NE(ghost, nullptr);
  HitLogEnemy* enemy = Logged(Vordan() + engine::Vector2{0.0f, 2.0f});
  const int32_t key = ghost->MinionStatKey();
  RunUntilTrue([&] { return HitsBy(enemy, key) >= 5; }, 60.0f, 1.0f / 30.0f);
  ASSERT_EQ(HitsBy(enemy, key), 5);
  // Shipped Rare row: 20 points per finished cycle, at most 60, on 300 %.
  const float first = enemy->hits[0].damage;
  const float expected[] = {300.0f, 320.0f, 340.0f, 360.0f, 360.0f};
  for (int32_t i = 0; i < 5; ++i) EXPECT_NEAR(enemy->hits[i].damage / first, expected[i] / 300.0f, 1e-3f) << i;
}

TEST_F(GhostSniperSkillTest, TheMythicRowLengthensBindsOnlyAboveOneHundredAndTheLegendaryBindHurtsEachFullSecond) {
  struct Case {
    float mythicArg;
    bool boundAt2_2;
  };
  for (const Case& c : {Case{125.0f, true}, Case{80.0f, false}}) {
    MinionKindController* ghost = PlaceAt(kGhost, EMinionRarity::Mythic, Vordan() + engine::Vector2{3.0f, 0.0f});
    ASSERT_NE(ghost, nullptr);
    const auto type = EMinionSkillType::GhostSniper;
    UseRows(ghost, EMinionRarity::Mythic,
            {SkillRow(1, type, EMinionRarity::Uncommon, true, {10.0f, 0.6f, 300.0f, 3.0f}),
             SkillRow(2, type, EMinionRarity::Uncommon, false, {0.5f, 200.0f}),
             SkillRow(3, type, EMinionRarity::Legendary, false, {100.0f}),
             SkillRow(4, type, EMinionRarity::Mythic, false, {c.mythicArg})});
    GhostSniperSkill* skill = SkillOf(ghost);
    EXPECT_FLOAT_EQ(skill->BindBaseDuration(), 2.0f);  // the shipped Bind asset
    engine::Ref<HitLogEnemy> enemy(Logged(Vordan() + engine::Vector2{0.0f, 2.0f}));
    RunUntilTrue([&] { return enemy.Get()->HasDebuff(EDebuffType::Bind); }, 2.0f, kGhostFrame);
    const float boundAt = engine::SceneTime::time();
    RunFor(2.2f, kGhostFrame);
    EXPECT_EQ(enemy.Get()->HasDebuff(EDebuffType::Bind), c.boundAt2_2) << c.mythicArg;
    RunFor(1.0f, kGhostFrame);
    std::vector<float> after;
    for (const auto& hit : enemy.Get()->hits)
      if (hit.key == ghost->MinionStatKey()) after.push_back(hit.time - boundAt);
    // The shot at 0.9 s and the bind's damage at 1 s and 2 s, never at its last half second.
    ASSERT_EQ(after.size(), 3u) << c.mythicArg;
    EXPECT_NEAR(after[0], 0.9f, 3.0f * kGhostFrame);
    EXPECT_NEAR(after[1], 1.0f, 3.0f * kGhostFrame);
    EXPECT_NEAR(after[2], 2.0f, 3.0f * kGhostFrame);
    Retire(ghost);
    detection->UnregisterEnemy(enemy.Get());
    engine::Object::DestroyImmediate(enemy.Get()->gameObject());
    engine::Object::DestroyImmediate(ghost->gameObject());
    RunFrames(1);
  }
}

TEST_F(GhostSniperSkillTest, ABindEndsWithABlastOnlyWhenTheMarauderWasThereAtTheCycleStart) {
  struct Case {
    const char* name;
    bool before;  // the Marauder stands on the field before the cycle
    bool during;  // it arrives after the cycle started
    int32_t hits; // the shot, and the blast at the bind's end
  };
  StartMarine();
  for (const Case& c : {Case{"absent", false, false, 1}, Case{"before", true, false, 2},
                        Case{"arrives during", false, true, 1}}) {
    if (c.before) {
      ASSERT_TRUE(Await(slots->SpawnUnitAsync(EUnitType::Marauder))) << c.name;
    }
    MinionKindController* ghost = PlaceAt(kGhost, EMinionRarity::Uncommon, Vordan() + engine::Vector2{3.0f, 0.0f});
    ASSERT_NE(ghost, nullptr);
    engine::Ref<HitLogEnemy> enemy(Logged(Vordan() + engine::Vector2{0.0f, 6.0f}));
    RunUntilTrue([&] { return enemy.Get()->HasDebuff(EDebuffType::Bind); }, 2.0f, kGhostFrame);
    ASSERT_TRUE(enemy.Get()->HasDebuff(EDebuffType::Bind)) << c.name;
    if (c.during) {
      ASSERT_TRUE(Await(slots->SpawnUnitAsync(EUnitType::Marauder))) << c.name;
    }
    RunFor(2.5f, kGhostFrame);
    EXPECT_EQ(HitsBy(enemy.Get(), ghost->MinionStatKey()), c.hits) << c.name;
    Retire(ghost);
    detection->UnregisterEnemy(enemy.Get());
    engine::Object::DestroyImmediate(enemy.Get()->gameObject());
    engine::Object::DestroyImmediate(ghost->gameObject());
    if (slots->GetSpawnedUnit(EUnitType::Marauder) != nullptr) slots->RemoveUnit(slots->GetUnitSlotIndex(EUnitType::Marauder));
    RunFrames(1);
  }
}

TEST_F(GhostSniperSkillTest, CleanupStopsTheCycleAndItsBindTrackers) {
  const int32_t before = MinionSkillRoutines::LiveCount();
  MinionKindController* ghost = PlaceAt(kGhost, EMinionRarity::Legendary, Vordan() + engine::Vector2{3.0f, 0.0f});
  ASSERT_NE(ghost, nullptr);
  GhostSniperSkill* skill = SkillOf(ghost);
  HitLogEnemy* first = Logged(Vordan() + engine::Vector2{0.0f, 2.0f});
  Logged(Vordan() + engine::Vector2{1.0f, 3.0f});
  RunUntilTrue([&] { return first->HasDebuff(EDebuffType::Bind); }, 2.0f, kGhostFrame);
  ASSERT_TRUE(skill->IsExecuting());
  EXPECT_EQ(skill->RunningRoutines(), 2);  // the cycle and one tracker
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before + 2);
  Retire(ghost);
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), before);
}

}  // namespace
}  // namespace game::enemytest
