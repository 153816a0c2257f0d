// The virus family's skills: the burst virus's spines and held-back death, the diagonal merge
// (kin, the 4.5 height, the 2-unit limit, midpoint and summed health, the Elite partner's target)
// and the absorbing virus (experience, the cap of 10, the reach, the excluded enemies).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "game/battle/enemies/VirusSpineProjectile.h"
#include "game/battle/enemy_skills/SkillFieldTest.h"
#include "game/battle/enemy_skills/spawn/VirusAbsorptionSkill.h"
#include "game/battle/enemy_skills/spawn/VirusBurstSkill.h"
#include "game/battle/enemy_skills/spawn/VirusDiagonalMergeSkill.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "support/LogCapture.h"

namespace game::enemytest {
namespace {

// Puts viruses with hand-made rows on the field and checks how their skills change who is alive,
// where, and with how much health. Virus builds a row, Place turns it into an enemy, and the clock
// then runs until the skill has acted; a virus stands still unless the test gives its row a speed.
// Enemies that may be destroyed are held in a Ref that is tested before use, since a raw pointer
// would dangle. Merging viruses share one static registry, so a pair left over from one case could
// interfere with the next.
class VirusSkillsTest : public SkillFieldTest {
 protected:
  void SetUp() override {
    SkillFieldTest::SetUp();
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
  }
  // A row of the virus race with the skill and its arguments.
  static std::shared_ptr<EnemyDataSO> Virus(int32_t id, EEnemySkillType skill, std::array<float, 5> args = {},
                                            EEnemyType type = EEnemyType::Normal, float health = 100.0f) {
    auto row = SkillRow(id, skill, args, type, health);
    row->typeName = EEnemyRaceType::Virus;
    row->moveSpeed = 0.0f;  // standing where placed
    return row;
  }
  // The live spines, in no order.
  static std::vector<VirusSpineProjectile*> Spines() {
    std::vector<VirusSpineProjectile*> live;
    for (auto* spine : engine::Object::FindObjectsOfType<VirusSpineProjectile>()) {
      // A spine object that exists but has not been initialised is left out of the count.
      if (spine->IsInitialized()) live.push_back(spine);
    }
    return live;
  }

  ObjectPoolManager* pools = nullptr;
  // The merge test hands its address to the enemy manager; as a fixture member it outlives the
  // test body.
  FakeStore store;
};

TEST_F(VirusSkillsTest, ABurstVirusPopsUpStandsAndBurstsIntoTenSpinesBeforeItDies) {
  auto spinePrefab = engine::Templates::Register("Test/VirusSpine", [](engine::GameObject& root) {
    // The long lifetime keeps spines from expiring while a test is still counting them.
    root.AddComponent<VirusSpineProjectile>()->_maxLifetime = 10.0f;
  });
  struct Case {
    float top, bottom;
    bool withSpines;
  };
  for (const Case c : {Case{0.0f, 0.0f, false}, Case{5.0f, 3.0f, true}}) {
    // The first two arguments bound the height at which the virus appears, whatever height it was
    // placed at: {0, 0} fixes it at 0, {5, 3} leaves it between 3 and 5. The column stays as
    // placed.
    BaseEnemyController* virus = Place(Virus(19201, EEnemySkillType::VirusBurst, {c.top, c.bottom, 20.0f, 0, 0}),
                                       {1.0f, 8.0f}, [&](BaseEnemyController& enemy) {
                                         if (!c.withSpines) return;
                                         enemy._spineProjectilePrefab1 = spinePrefab;
                                         enemy._spineProjectilePrefab2 = spinePrefab;
                                       });
    auto* burst = SkillOf<VirusBurstSkill>(virus);
    ASSERT_NE(burst, nullptr);
    engine::Ref<BaseEnemyController> held(virus);
    EXPECT_FLOAT_EQ(virus->Position().x, 1.0f);
    EXPECT_GE(virus->Position().y, c.bottom);
    EXPECT_LE(virus->Position().y, c.top);
    EXPECT_EQ(virus->transform()->localScale(), engine::Vector2{}) << "grows in";
    RunFor(0.8f);
    EXPECT_EQ(virus->transform()->localScale(), engine::Vector2::one());
    const engine::Vector2 standing = virus->Position();
    RunFor(1.0f);
    EXPECT_EQ(virus->Position(), standing) << "never walks";

    // Only the difference is compared, so spines already in flight do not count towards this
    // burst.
    const size_t before = Spines().size();
    Hit(virus, 1000.0f);
    EXPECT_TRUE(burst->IsBursting());
    EXPECT_TRUE(virus->gameObject()->activeSelf()) << "the first death is held back";
    EXPECT_EQ(Spines().size() - before, c.withSpines ? 10u : 0u);
    virus->Die();  // a second death during the burst is ignored
    EXPECT_TRUE(virus->gameObject()->activeSelf());
    EXPECT_TRUE(burst->ShouldBlockDamage());
    // 14 frames stop just short of the 15 the burst lasts, and 2 more make 16, just past it.
    RunFrames(14);
    EXPECT_TRUE(virus->gameObject()->activeSelf()) << "15 frames of burst";
    RunFrames(2);
    // Passes both when the object has been destroyed, which empties the reference, and when it is
    // merely inactive.
    EXPECT_FALSE(held && held->gameObject()->activeSelf()) << "then it dies for real";
  }
}

TEST_F(VirusSkillsTest, ASpineAtMinusNinetyDegreesLeavesStraightDownFromHalfAUnitBelow) {
  auto spinePrefab = engine::Templates::Register("Test/VirusSpine", [](engine::GameObject& root) {
    root.AddComponent<VirusSpineProjectile>()->_maxLifetime = 10.0f;
  });
  const engine::Vector2 down = VirusBurstSkill::AngleToDirection(-90.0f);
  EXPECT_NEAR(down.x, 0.0f, 1e-6f);
  EXPECT_NEAR(down.y, -1.0f, 1e-6f);
  // Equal bounds of 4 pin the height, so the expected start of a spine can be worked out: 4 - 0.5
  // = 3.5. Only the second template is set, so the first one's spines are missing from the count.
  BaseEnemyController* virus = Place(Virus(19201, EEnemySkillType::VirusBurst, {4.0f, 4.0f, 0, 0, 0}), {0.0f, 8.0f},
                                     [&](BaseEnemyController& enemy) { enemy._spineProjectilePrefab2 = spinePrefab; });
  RunFor(0.8f);
  Hit(virus, 1000.0f);
  std::vector<VirusSpineProjectile*> spines = Spines();
  ASSERT_EQ(spines.size(), VirusBurstSkill::PREFAB2_ANGLES.size()) << "a missing template fires nothing";
  int32_t downwards = 0;
  for (VirusSpineProjectile* spine : spines) {
    // A y of -0.999 lets through directions within about 2.6 degrees of straight down, which
    // leaves room for rounding but not for a neighbouring angle.
    if (spine->Direction().y > -0.999f) continue;
    ++downwards;
    EXPECT_NEAR(spine->transform()->position().x, 0.0f, 1e-5f);
    EXPECT_NEAR(spine->transform()->position().y, 3.5f, 0.05f);
  }
  EXPECT_EQ(downwards, 1);
}

TEST_F(VirusSkillsTest, DiagonalMergeKinFindEachOtherOnlyLowEnoughAndCloseEnough) {
  struct Case {
    int32_t first, second;
    engine::Vector2 a, b;
    bool pairs;
  };
  // Each row that must not pair differs from a pairing one in a single respect: the id, the height
  // or the distance.
  const Case cases[] = {
      {19001, 19101, {0.0f, 4.0f}, {1.0f, 4.0f}, true},    // the cross pair
      {19001, 19001, {0.0f, 4.0f}, {1.0f, 4.0f}, true},    // the same id
      {19001, 11100, {0.0f, 4.0f}, {1.0f, 4.0f}, false},   // an unrelated id
      {19001, 19001, {0.0f, 5.0f}, {1.0f, 5.0f}, false},   // above 4.5
      {19001, 19001, {0.0f, 4.0f}, {2.1f, 4.0f}, false},   // more than 2 units apart
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(VirusDiagonalMergeSkill::Registry().empty());
    BaseEnemyController* first = Place(Virus(c.first, EEnemySkillType::VirusDiagonalMerge), c.a);
    BaseEnemyController* second = Place(Virus(c.second, EEnemySkillType::VirusDiagonalMerge), c.b);
    RunFrames(1);
    auto* skill = SkillOf<VirusDiagonalMergeSkill>(first);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->State() == VirusDiagonalMergeSkill::EMergeState::Attracting, c.pairs) << c.first << "/" << c.second;
    // When no pair is expected, this also fails if the two were linked without entering the
    // attracting state.
    EXPECT_EQ(skill->Partner() == SkillOf<VirusDiagonalMergeSkill>(second), c.pairs);
    // Both register whether or not they pair; the registry lists candidates, not couples.
    EXPECT_EQ(VirusDiagonalMergeSkill::Registry().size(), 2u);
    if (c.pairs) {
      // The pull is three times the table speed: rows of speed 0 are drawn nowhere.
      RunFrames(10);
      EXPECT_EQ(skill->State(), VirusDiagonalMergeSkill::EMergeState::Attracting);
      EXPECT_FLOAT_EQ(first->Position().x, c.a.x);
      EXPECT_FLOAT_EQ(second->Position().x, c.b.x);
    }
    // Destroyed at once rather than at the end of a frame, because the next pass expects an empty
    // registry before any frame has run.
    engine::Object::DestroyImmediate(first->gameObject());
    engine::Object::DestroyImmediate(second->gameObject());
  }
  EXPECT_TRUE(VirusDiagonalMergeSkill::Registry().empty()) << "a destroyed virus leaves the registry";
}

TEST_F(VirusSkillsTest, AMergeSpawnsTheTargetAtTheMidpointWithBothHealthsAndTheEliteTargetFirst) {
  struct Case {
    EEnemyType secondType;
    int32_t mergedID;
  };
  // The two merge targets come from the manager's table.
  store.tables["EnemyData"] = R"({"datas":[{"enemyID":19002,"typeName":9,"maxHealth":50,"enemyType":1,"moveSpeed":0},
      {"enemyID":19102,"typeName":9,"maxHealth":50,"enemyType":1,"moveSpeed":0}]})";
  // The store must already hold the table when the manager is initialised from it, since the merge
  // targets are taken from there.
  enemies->SetBalanceDataManager(&store);
  Await(enemies->InitializeAsync());
  for (const Case c : {Case{EEnemyType::Normal, 19002}, Case{EEnemyType::Elite, 19102}}) {
    auto firstRow = Virus(19001, EEnemySkillType::VirusDiagonalMerge);
    firstRow->splitTargetID = 19002;
    auto secondRow = Virus(19101, EEnemySkillType::VirusDiagonalMerge, {}, c.secondType);
    // Drawn together at three times the table speed.
    firstRow->moveSpeed = secondRow->moveSpeed = 1.0f;
    // Whichever of the two chooses, a Normal pair here merges into 19002.
    secondRow->splitTargetID = c.secondType == EEnemyType::Elite ? 19102 : 19002;
    BaseEnemyController* first = Place(firstRow, {0.0f, 4.0f});
    BaseEnemyController* second = Place(secondRow, {1.0f, 3.0f});
    // Set after placing, so that the two differ from the row's 100 and from each other; a merged
    // health of 110 can then only be the sum 70 + 40.
    first->CurrentHealth = 70.0f;
    second->CurrentHealth = 40.0f;
    engine::Ref<BaseEnemyController> a(first), b(second);
    // The two start about 1.41 apart and each moves at 3 units a second, so they meet within about
    // 0.24 s. The rest of the second leaves time for the merged virus's spawn burst.
    RunFor(1.0f);
    EXPECT_FALSE(a && a->IsAlive());
    EXPECT_FALSE(b && b->IsAlive());
    BaseEnemyController* merged = nullptr;
    // The merge returns nothing to the test, so its result is looked up by id among the living.
    for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
      if (enemy->EnemyID() == c.mergedID) merged = enemy;
    }
    ASSERT_NE(merged, nullptr) << c.mergedID;
    EXPECT_FLOAT_EQ(merged->CurrentHealth, 110.0f);
    // The table gives the merged virus a maximum of only 50, so the maximum has to be raised to
    // hold the summed health.
    EXPECT_GE(merged->FinalMaxHealth, 110.0f);
    // Drawn together from (0, 4) and (1, 3): the two moved alike, so they met near (0.5, 3.5);
    // the merged one's spawn burst then carried it 1.5 x 0.6 / 2 = 0.45 down its path.
    EXPECT_NEAR(merged->Position().x, 0.5f, 0.2f);
    EXPECT_NEAR(merged->Position().y, 3.5f - 0.45f, 0.2f);
    merged->ForceStop();
  }
}

TEST_F(VirusSkillsTest, AMergingVirusDrawsANewSpeedButKeepsItInAttackRange) {
  for (const bool inRange : {true, false}) {
    // The second to fourth arguments are the interval and the lowest and highest speed. With both
    // limits at 2 the random draw has one possible result, and 0.6 s covers one interval of 0.5.
    auto row = Virus(19001, EEnemySkillType::VirusDiagonalMerge, {0, 0.5f, 2.0f, 2.0f, 0});
    row->moveSpeed = 1.0f;
    row->attackRange = 1.0f;
    BaseEnemyController* virus = Place(row, inRange ? NearBase() : engine::Vector2{0.0f, 9.0f});
    auto* skill = SkillOf<VirusDiagonalMergeSkill>(virus);
    RunFor(0.6f);
    // In attack range the draw is passed over and the multiplier stays at 1; far up the field it
    // becomes 2.
    EXPECT_FLOAT_EQ(skill->GetMoveSpeedMultiplier(), inRange ? 1.0f : 2.0f) << inRange;
    engine::Object::DestroyImmediate(virus->gameObject());
  }
}

// A merging virus set up without a table row takes the speed fallbacks and a base speed of 1, and
// says nothing about the missing row.
TEST_F(VirusSkillsTest, AMergingVirusWithoutARowTakesTheSpeedFallbacksSilently) {
  BaseEnemyController* virus = Place(Virus(19001, EEnemySkillType::VirusDiagonalMerge), {0.0f, 9.0f});
  // A second skill object beside the one the enemy already has, so that it can be set up with a
  // null row while its owner stays valid.
  VirusDiagonalMergeSkill skill;
  // Capturing starts after the enemy is placed, so only what Initialize logs is judged.
  support::LogCapture logs;
  skill.Initialize(virus, nullptr);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(logs.errors().empty()) << logs.errors().front();
  EXPECT_FLOAT_EQ(skill.ChangeInterval(), SpeedChangeSkill::DEFAULT_INTERVAL);
  EXPECT_FLOAT_EQ(skill.MinSpeed(), SpeedChangeSkill::DEFAULT_MIN_SPEED);
  EXPECT_FLOAT_EQ(skill.MaxSpeed(), SpeedChangeSkill::DEFAULT_MAX_SPEED);
  // The skill is a local that no enemy cleans up, so it has to let go of anything shared before it
  // leaves scope.
  skill.Cleanup();
}

TEST_F(VirusSkillsTest, AnAbsorberTakesExperienceUpToTenAndWidensItsReach) {
  // The argument widens the reach by 10 % of the starting 1.3 for each point absorbed.
  BaseEnemyController* absorber = Place(Virus(19401, EEnemySkillType::VirusAbsorption, {10.0f, 0, 0, 0, 0}), {0.0f, 6.0f});
  auto* skill = SkillOf<VirusAbsorptionSkill>(absorber);
  ASSERT_NE(skill, nullptr);
  EXPECT_FLOAT_EQ(skill->ContactDistance(), 1.3f);

  BaseEnemyController* veteran = Place(Virus(19001, EEnemySkillType::None), {1.0f, 6.0f});
  veteran->ExtraExpCount = 3;  // it had swallowed three itself
  engine::Ref<BaseEnemyController> swallowed(veteran);
  BaseEnemyController* farAway = Place(Virus(19001, EEnemySkillType::None), {2.0f, 6.0f});
  auto plain = Row(11001);
  plain->moveSpeed = 0.0f;
  BaseEnemyController* notAVirus = Place(plain, {0.5f, 6.0f});
  BaseEnemyController* elite = Place(Virus(19101, EEnemySkillType::None, {}, EEnemyType::Elite), {0.0f, 6.5f});
  BaseEnemyController* fragment = Place(Virus(193011, EEnemySkillType::None), {-0.5f, 6.0f});
  RunFor(0.2f);
  // The veteran counts for itself and for the three it carried: 1 + 3 = 4.
  EXPECT_EQ(skill->AbsorptionCount(), 4);
  EXPECT_EQ(absorber->ExtraExpCount, 4);
  EXPECT_FALSE(swallowed && swallowed->IsAlive());
  // Four points make 1 + 4 x 0.1 = 1.4 times the starting reach, which is 1.82.
  EXPECT_NEAR(skill->ContactDistance(), 1.3f * 1.4f, 1e-5f);
  RunFor(0.2f);
  EXPECT_TRUE(farAway->IsAlive()) << "2 units is beyond the reach of 1.82";
  // 1.8 away is just inside the 1.82, where the 2.0 before was outside.
  farAway->transform()->SetPosition({1.8f, 6.0f});
  engine::Ref<BaseEnemyController> reached(farAway);
  RunFor(0.2f);
  EXPECT_FALSE(reached && reached->IsAlive());
  EXPECT_EQ(skill->AbsorptionCount(), 5);
  // At a distance of 1 this one is nearer than the next, at 1.5. Both lie within the reach of 1.95
  // that five points give, but the first alone brings the count to its limit.
  BaseEnemyController* glutton = Place(Virus(19001, EEnemySkillType::None), {0.0f, 5.0f});
  glutton->ExtraExpCount = 9;
  engine::Ref<BaseEnemyController> full(glutton);
  BaseEnemyController* last = Place(Virus(19001, EEnemySkillType::None), {0.0f, 4.5f});
  RunFor(0.2f);
  EXPECT_FALSE(full && full->IsAlive());
  EXPECT_EQ(skill->AbsorptionCount(), 10) << "never above 10";
  // The cap applies to the count and the reach, not to the experience: the glutton adds its full 1
  // + 9 = 10, for a total of 15.
  EXPECT_EQ(absorber->ExtraExpCount, 4 + 1 + 10);
  EXPECT_FLOAT_EQ(skill->ContactDistance(), 2.6f);
  RunFor(0.5f);
  EXPECT_TRUE(last->IsAlive()) << "no scan once full";
  // These three stood 0.5 away throughout, well within reach, so they were spared for what they
  // are and not for their distance.
  for (BaseEnemyController* kept : {notAVirus, elite, fragment}) EXPECT_TRUE(kept->IsAlive()) << kept->EnemyID();
}

}  // namespace
}  // namespace game::enemytest
