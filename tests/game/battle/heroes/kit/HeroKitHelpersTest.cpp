// The kit's smaller pieces: the cooldown gates, the facing rule, the area query (circle and
// capsule), the pushes and pulls, and the skin-skill tuning asset's defaults.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/Transform.h"
#include "engine/util/Json.h"
#include "game/battle/heroes/MarineProjectileController.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/kit/AreaDamage.h"
#include "game/battle/heroes/kit/CooldownGate.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroKnockback.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"

namespace game {
namespace {

// Each rule is taken through one cycle, begun at 1 and ended at 3, and asked before, during and
// after it. MayStart and MayRun are checked apart because a rule can block one and allow the
// other: DropWhileBusy lets a start through but not the run, RefuseWhileBusy does the opposite.
TEST(HeroKitGateTest, EachRuleAnswersTheLoopAndTheAttackWhileACycleRuns) {
  struct Case {
    ECooldownGateRule rule;
    bool startIdle, startBusy, runBusy;
  };
  // OwnCycle is the one rule that refuses a start even when idle, so its startIdle is false and
  // the check after End expects false again.
  const Case cases[] = {
      {ECooldownGateRule::Base, true, true, true},
      {ECooldownGateRule::DropWhileBusy, true, true, false},
      {ECooldownGateRule::RefuseWhileBusy, true, false, true},
      {ECooldownGateRule::HoldUntilCycleEnds, true, false, true},
      {ECooldownGateRule::OwnCycle, false, false, true},
  };
  for (const Case& c : cases) {
    CooldownGate gate(c.rule, 120.0f);
    EXPECT_EQ(gate.MayStart(true, 0.0f), c.startIdle) << static_cast<int32_t>(c.rule);
    // A false first argument refuses the start under every rule in the table, even with no cycle
    // running.
    EXPECT_FALSE(gate.MayStart(false, 0.0f));
    gate.Begin(1.0f);
    EXPECT_EQ(gate.MayStart(true, 2.0f), c.startBusy) << static_cast<int32_t>(c.rule);
    EXPECT_EQ(gate.MayRun(), c.runBusy) << static_cast<int32_t>(c.rule);
    gate.End(3.0f);
    EXPECT_EQ(gate.MayStart(true, 3.0f), c.startIdle);
    EXPECT_TRUE(gate.MayRun());
  }
  // The hold rule: the cooldown counts from the moment the cycle is ended; past the cap the cycle
  // counts as ended (the loop may start again), and a late end still counts from that moment.
  CooldownGate hold(ECooldownGateRule::HoldUntilCycleEnds, 120.0f);
  // End returns the time from which the cooldown is to count, here the 15 at which the cycle ended
  // and not the 10 at which it began.
  hold.Begin(10.0f);
  EXPECT_EQ(hold.End(15.0f), std::optional<float>(15.0f));
  hold.Begin(10.0f);
  // The cycle began at 10 with a cap of 120. At 129 only 119 have passed and the start is still
  // held; at 130 the cap is reached exactly, and that already counts as ended.
  EXPECT_FALSE(hold.MayStart(true, 129.0f));
  EXPECT_TRUE(hold.MayStart(true, 130.0f));
  EXPECT_EQ(hold.End(200.0f), std::optional<float>(200.0f));
  // Under the Base rule End has no time to give, so a caller must handle an empty result.
  EXPECT_EQ(CooldownGate(ECooldownGateRule::Base).End(1.0f), std::nullopt);
}

TEST(HeroKitPointerMapTest, EraseIfDropsMatchingEntriesAndTheRestStayFoundAndInsertable) {
  // Enough keys to collide in the table, so erasures leave holes inside probe chains.
  std::vector<int> slots(300);
  EnemyPointerMap<int32_t> map;
  // The vector has its full size from the start and is not resized, so the element addresses used
  // as keys stay valid and distinct.
  for (int32_t i = 0; i < 300; ++i) map.Insert(&slots[static_cast<size_t>(i)], i);
  // This drops 0, 3, 6 and so on up to 297, which is 100 of the 300 entries. The loop below then
  // looks up every key, since a lookup that stopped at an erased place would miss survivors stored
  // beyond it.
  map.EraseIf([](int32_t value) { return value % 3 == 0; });
  EXPECT_EQ(map.Count(), 200);
  for (int32_t i = 0; i < 300; ++i) {
    const int32_t* found = map.Find(&slots[static_cast<size_t>(i)]);
    if (i % 3 == 0) {
      EXPECT_EQ(found, nullptr) << i;
    } else {
      ASSERT_NE(found, nullptr) << i;
      EXPECT_EQ(*found, i);
    }
  }
  // Insert reports whether the key was new. The first key was erased and is accepted again with
  // its new value; the second is still present and is refused, so the count rises by one to 201.
  EXPECT_TRUE(map.Insert(&slots[0], 1000));
  EXPECT_FALSE(map.Insert(&slots[1], 1000));
  EXPECT_EQ(*map.Find(&slots[0]), 1000);
  EXPECT_EQ(map.Count(), 201);
}

TEST(HeroKitFacingTest, FlipsLeftOfCentreAndTurnsToTheDirectionWithTheArtsOffset) {
  EXPECT_TRUE(HeroFacing::ShouldFlip(-0.01f));
  EXPECT_FALSE(HeroFacing::ShouldFlip(0.0f));
  struct Case {
    engine::Vector2 direction;
    float offset, expected;
  };
  // The result is the direction's angle from the x axis plus the offset in degrees. Up is 90 and
  // WEAPON_OFFSET brings it to 0, so that offset is -90, and right becomes -90. The zero direction
  // is a case of its own: the plain sum would give -90, but 0 is expected.
  for (const Case& c : {Case{{0.0f, 1.0f}, HeroFacing::WEAPON_OFFSET, 0.0f}, Case{{1.0f, 0.0f}, HeroFacing::WEAPON_OFFSET, -90.0f},
                        Case{{1.0f, 0.0f}, HeroFacing::STORM_OFFSET, 90.0f}, Case{{-1.0f, 0.0f}, HeroFacing::NO_OFFSET, 180.0f},
                        Case{{0.0f, 0.0f}, HeroFacing::WEAPON_OFFSET, 0.0f}}) {
    EXPECT_NEAR(HeroFacing::FacingRotation(c.direction, c.offset), c.expected, 1e-4f) << c.direction.x << "," << c.direction.y;
  }
  // Positive angles turn counter-clockwise, so up rotated by 90 degrees points left.
  const engine::Vector2 left = HeroFacing::Rotate({0.0f, 1.0f}, 90.0f);
  EXPECT_NEAR(left.x, -1.0f, 1e-5f);
  EXPECT_NEAR(left.y, 0.0f, 1e-5f);
  // A vector this short counts as having no direction and gives zero; dividing by its length would
  // turn it into a full unit vector.
  EXPECT_EQ(HeroFacing::SafeNormalized({0.000001f, 0.0f}).x, 0.0f);
}

TEST(HeroKitSkinConfigTest, DefaultsWithoutTheAssetAndAbsentFieldsKeepThem) {
  const auto defaults = SkinSkillEffectConfigSO::LoadOrDefaults();
  ASSERT_NE(defaults, nullptr);
  EXPECT_FLOAT_EQ(defaults->SuperMissileDirectDamageMultiplier(), 0.25f);
  EXPECT_FLOAT_EQ(defaults->ElectricOrbSpeed(), 15.0f);
  EXPECT_EQ(defaults->BlackHolePullCount(), 4);
  EXPECT_FLOAT_EQ(defaults->V4PulseDamageMultiplier(), 1.0f);
  EXPECT_FLOAT_EQ(defaults->ReflectiveShurikenLifetime(), 5.0f);
  EXPECT_EQ(defaults->GetElectricOrbPositions(4).size(), 4u);
  EXPECT_FLOAT_EQ(defaults->GetElectricOrbPositions(4)[1].x, -0.33f);
  EXPECT_EQ(defaults->GetElectricOrbPositions(9).size(), 1u);  // outside 2-5: the one-orb set
  EXPECT_EQ(defaults->GetFanBlizzardAngles(3), (std::vector<float>{-15.0f, 0.0f, 15.0f}));
  // Only one field is in the text. The fields it leaves out, lists included, must keep their
  // built-in values, so an asset may name just what it changes.
  const auto partial = engine::json::FromJsonText<SkinSkillEffectConfigData>(R"({"_superMissileDirectDamageMultiplier": 0.6})");
  ASSERT_TRUE(partial.has_value());
  EXPECT_FLOAT_EQ(partial->_superMissileDirectDamageMultiplier, 0.6f);
  EXPECT_FLOAT_EQ(partial->_superMissileExplosionDamageMultiplier, 0.25f);
  EXPECT_EQ(partial->_electricOrbPositions5.size(), 5u);
}

// An enemy that records the knockbacks it is given.
struct KitKnockbackProbe : BaseEnemyController {
  struct Call {
    bool maintained;
    engine::Vector2 direction;
    float force;
    // Directions are compared with a small tolerance because normalising rounds them; the force
    // must match exactly, as it should be passed on untouched.
    bool operator==(const Call& o) const {
      return maintained == o.maintained && std::abs(direction.x - o.direction.x) < 1e-5f &&
             std::abs(direction.y - o.direction.y) < 1e-5f && force == o.force;
    }
  };
  // Neither override calls the base, so the probe records calls in order and isn't pushed by them.
  // Its position is thus the same for all three calls in the test.
  void ApplyKnockback(engine::Vector2 direction, float force) override { calls.push_back({false, direction, force}); }
  void MaintainKnockback(engine::Vector2 direction, float force) override { calls.push_back({true, direction, force}); }
  std::vector<Call> calls;
};

class HeroKitAreaTest : public enemytest::MarineTest {};

TEST_F(HeroKitAreaTest, TheAreaFindsLivingEnemiesInACircleOrACapsuleAndPushesAndPullsMoveThem) {
  BaseEnemyController* near = Enemy({0.0f, 2.0f}, 100.0f);
  BaseEnemyController* along = Enemy({3.0f, 2.0f}, 100.0f);
  BaseEnemyController* far = Enemy({0.0f, 6.0f}, 100.0f);
  RunFrame();
  AreaDamage area;
  // The second enemy stands 3 units to the side and the third 4 units above, both well outside the
  // radius of 0.5.
  EXPECT_EQ(area.FindEnemies(AreaShape::Circle({0.0f, 2.0f}, 0.5f)), (std::vector<BaseEnemyController*>{near}));
  // The capsule runs between the first two enemies, with one at each end. The third is 4 units off
  // its axis and must stay out.
  const auto& capsule = area.FindEnemies(AreaShape::Capsule({0.0f, 2.0f}, {3.0f, 2.0f}, 0.5f));
  EXPECT_EQ(capsule.size(), 2u);
  EXPECT_EQ(std::count(capsule.begin(), capsule.end(), far), 0);
  // Deal uses the same shapes as the search and returns the enemies it hit. One enemy goes from
  // 100 to 70, while the one outside the circle keeps its full health.
  const auto& hit = area.Deal(AreaShape::Circle({0.0f, 2.0f}, 0.5f), 30.0f, EUnitRaceType::Human, false, EUnitType::Marauder);
  EXPECT_EQ(hit.size(), 1u);
  EXPECT_FLOAT_EQ(near->CurrentHealth, 70.0f);
  EXPECT_FLOAT_EQ(along->CurrentHealth, 100.0f);
  // A dead enemy is no longer found.
  near->TakeDamage(1000.0f, EUnitRaceType::Human, false, EUnitType::Marauder, {});
  EXPECT_TRUE(area.FindEnemies(AreaShape::Circle({0.0f, 2.0f}, 0.5f)).empty());

  // Pushes go away from the source, pulls toward the point; continuous pulls re-assert.
  auto* probe = Spawn<KitKnockbackProbe>(enemytest::Row(11001, EEnemyType::Normal, 100.0f), {0.0f, 6.0f});
  // The probe stands at (0, 6). A source one unit below gives the direction (0, 1); the pull
  // toward (3, 6) covers 3 units but is normalised to (1, 0), so distance does not change the
  // strength.
  HeroKnockback::PushAwayFrom(*probe, {0.0f, 5.0f}, 5.0f);
  HeroKnockback::PullToward(*probe, {3.0f, 6.0f}, 2.0f);
  HeroKnockback::MaintainPullToward(*probe, {0.0f, 6.0f}, 1.0f);  // at the point: no direction
  ASSERT_EQ(probe->calls.size(), 3u);
  EXPECT_EQ(probe->calls[0], (KitKnockbackProbe::Call{false, {0.0f, 1.0f}, 5.0f}));
  EXPECT_EQ(probe->calls[1], (KitKnockbackProbe::Call{false, {1.0f, 0.0f}, 2.0f}));
  // With the probe already at the point, the call is still made, with a zero direction and the
  // force unchanged.
  EXPECT_EQ(probe->calls[2], (KitKnockbackProbe::Call{true, {0.0f, 0.0f}, 1.0f}));
  (void)far;
}

// What a weapon remembers of an enemy it hit is that enemy alone: a new enemy made where a freed
// one lay (the allocator hands the place out again, with the same spawn count) is not yet hit.
TEST_F(HeroKitAreaTest, ANewEnemyWhereAFreedOneLayIsNotTakenForIt) {
  MarineProjectileController* bullet = Bullet();
  ASSERT_NE(bullet, nullptr);
  BaseEnemyController* first = Enemy({0.0f, 2.0f}, 100.0f);
  EnemyHitSet hits;
  EnemyIntervalMap intervals;
  // The same enemy is entered in three separate memories: the hit set, the interval map and the
  // projectile's own record. Each must know it now, or the checks on the new enemy would prove
  // nothing.
  ASSERT_TRUE(hits.Insert(first));
  intervals.Record(first, 1.0f);
  bullet->RegisterInitialHitTarget(first);
  ASSERT_TRUE(hits.Contains(first));
  // The hit was recorded at 1.0 and the interval is 0.5, so at 1.2 only 0.2 has passed and the
  // enemy is not ready.
  ASSERT_FALSE(intervals.Ready(first, 1.2f, 0.5f));
  ASSERT_TRUE(bullet->HasHit(first));

  // Only the address is kept. The enemy itself must not be touched after the next line destroys
  // it.
  const void* place = first;
  engine::Object::DestroyImmediate(first->gameObject());
  BaseEnemyController* next = Enemy({0.0f, 2.0f}, 100.0f);
  // Reuse of the address depends on the allocator, so a different address skips the test instead
  // of failing it.
  if (static_cast<const void*>(next) != place) GTEST_SKIP() << "the allocator did not hand the place out again";
  // Address and spawn count now both equal those of the first enemy, so a memory keyed on these
  // two would take the new enemy for the old one.
  ASSERT_EQ(next->SpawnVersion(), 0);
  EXPECT_FALSE(hits.Contains(next));
  EXPECT_TRUE(intervals.Ready(next, 1.2f, 0.5f));
  EXPECT_FALSE(bullet->HasHit(next));
  // The entry of the destroyed enemy is not replaced: the new one is added beside it, which makes
  // the count 2.
  EXPECT_TRUE(hits.Insert(next));
  EXPECT_EQ(hits.Count(), 2);
}

}  // namespace
}  // namespace game
