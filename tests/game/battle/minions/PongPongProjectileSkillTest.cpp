// The bouncing-shot minion: the default burst (three shots 0.5, 0.6 and 0.7 s after the attack),
// the Epic bonus on a repeated hit, a pierce count of 0 against the Legendary pierce, the
// Carrier's pierce bonus, and no shot at all without the battle's pool service.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/util/Saturate.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/minions/MinionSkillFixture.h"
#include "game/battle/minions/skills/PongPongProjectileSkill.h"

namespace game::enemytest {
namespace {

// Runs the skill of one minion kind in a live battle and checks how many shots a burst has, when
// they land, how far they pierce and what they deal. Minion() places the unit, swaps in the test's
// own rows and initializes the skill, so the expected numbers follow from the rows in each test,
// or from the defaults where it passes none. A test then either reads ComputeBurstParams, which
// gives the numbers of a burst without firing it, or steps frames until IsExecuting changes and
// reads the enemies' hit logs. Cases of one test share the scene, so the loops remove their minion
// and enemies before the next case.
constexpr int32_t kPongPong = 2402;
constexpr EMinionSkillType kType = EMinionSkillType::PongPongProjectile;

class PongPongProjectileSkillTest : public MinionSkillTestBase {
 protected:
  // The cast gives null when the minion carries a skill of another type.
  static PongPongProjectileSkill* SkillOf(MinionKindController* minion) {
    return dynamic_cast<PongPongProjectileSkill*>(minion->Skill());
  }
  // Returns null when the unit could not be placed, so each test asserts the result before using
  // it. The unit is placed as Mythic, but the rarity handed to UseRows is the one the test is
  // about. Initialize has to follow UseRows, so that the skill starts from the new rows.
  MinionKindController* Minion(EMinionRarity rarity, std::vector<std::shared_ptr<MinionSkillDataSO>> rows) {
    MinionKindController* minion = PlaceAt(kPongPong, EMinionRarity::Mythic, {0.0f, -4.0f});
    if (minion == nullptr) return nullptr;
    UseRows(minion, rarity, std::move(rows));
    minion->Skill()->Initialize(*minion->SkillContext());
    return minion;
  }
  // Straight shots (both angle ends 0), `shots` per burst at 100 %.
  static std::shared_ptr<MinionSkillDataSO> StraightBase(float shots) {
    return SkillRow(100, kType, EMinionRarity::Uncommon, true, {1.0f, shots, 100.0f, 0.0f, 0.0f});
  }
};

TEST_F(PongPongProjectileSkillTest, TheDefaultBurstFiresThreeShotsAfterTheWindUp) {
  MinionKindController* minion = Minion(EMinionRarity::Uncommon, {});
  ASSERT_NE(minion, nullptr);
  PongPongProjectileSkill* skill = SkillOf(minion);
  // With no rows at all, the burst is made of the skill's built-in defaults.
  const auto params = skill->ComputeBurstParams(*minion->SkillContext());
  EXPECT_EQ(params.shotCount, 3);
  EXPECT_FLOAT_EQ(params.minAngle, -20.0f);
  EXPECT_FLOAT_EQ(params.maxAngle, 20.0f);
  EXPECT_EQ(params.pierce, 0);
  // Without a template each shot is a direct hit, so the log shows the shot times.
  minion->SkillContext()->SetSkillData("ProjectilePrefab", std::shared_ptr<const engine::GameObjectTemplate>{});
  engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 2.0f}));
  RunUntilTrue([&] { return skill->IsExecuting(); }, 10.0f, 0.01f);
  ASSERT_TRUE(skill->IsExecuting());
  // Read while the burst runs, because LastAttackTime moves on to the last shot when the burst
  // ends.
  const float start = minion->SkillContext()->LastAttackTime;
  EXPECT_FALSE(minion->SkillContext()->DidExecuteSpecialSkill);
  RunUntilTrue([&] { return !skill->IsExecuting(); }, 2.0f, 0.01f);
  ASSERT_TRUE(enemy);
  ASSERT_EQ(enemy.Get()->hits.size(), 3u);
  // The shots are due 0.5, 0.6 and 0.7 s after the start. The tolerance is two of the 0.01 s
  // frames, well below the 0.1 s gap, so a shot in the wrong slot fails.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(enemy.Get()->hits[i].time - start, 0.5f + 0.1f * static_cast<float>(i), 0.02f);
  // The next cooldown counts from the last shot, not from the start of the burst: 0.5 s of wind-up
  // and two gaps of 0.1 s make 0.7 s.
  EXPECT_NEAR(minion->SkillContext()->LastAttackTime, start + 0.7f, 0.02f);
}

TEST_F(PongPongProjectileSkillTest, ASecondEpicHitOnTheSameEnemyAddsItsStackPercent) {
  // Two shots are the fewest that can show the bonus: the first marks the enemy and the second
  // finds it marked. The Epic row's 50 is the percent that the repeated hit adds.
  MinionKindController* minion =
      Minion(EMinionRarity::Epic, {StraightBase(2.0f), SkillRow(2, kType, EMinionRarity::Epic, false, {50.0f, 100.0f})});
  ASSERT_NE(minion, nullptr);
  PongPongProjectileSkill* skill = SkillOf(minion);
  const engine::Vector2 at = minion->transform()->position() + engine::Vector2{0.0f, 2.0f};
  // The expected damage comes from the skill's own formula at 100 %, so the test does not depend
  // on the minion's attack value.
  const float shot = skill->CalculateDamageResultWithCoefficient(*minion->SkillContext(), 100.0f, at, 0.0f, 1.5f).finalDamage;
  engine::Ref<HitLogEnemy> enemy(Logged(at));
  RunUntilTrue([&] { return skill->IsExecuting(); }, 10.0f, 0.01f);
  RunUntilTrue([&] { return enemy && enemy.Get()->hits.size() >= 3; }, 3.0f, 0.01f);
  // The bonus hit must carry the minion's key as well, or its damage would be missing from the
  // minion's statistics.
  EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), static_cast<int32_t>(enemy.Get()->hits.size()));
  // The count must be taken between two bursts. The third logged hit belongs to the last shot of
  // the first burst, so that burst's routine is over and the next one adds exactly one.
  const int32_t live = MinionSkillRoutines::LiveCount();
  RunUntilTrue([&] { return skill->IsExecuting(); }, 10.0f, 0.01f);  // the next burst
  ASSERT_TRUE(skill->IsExecuting());
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), live + 1);
  Retire(minion);  // Cleanup stops it
  EXPECT_EQ(MinionSkillRoutines::LiveCount(), live);
  ASSERT_TRUE(enemy);
  ASSERT_GE(enemy.Get()->hits.size(), 3u);
  EXPECT_NEAR(enemy.Get()->hits[0].damage, shot, shot * 1e-3f);
  EXPECT_NEAR(enemy.Get()->hits[1].damage, shot, shot * 1e-3f);
  EXPECT_NEAR(enemy.Get()->hits[2].damage, shot * 0.5f, shot * 1e-3f);  // the bonus of the second hit
}

TEST_F(PongPongProjectileSkillTest, APierceOfZeroStopsAtTheFirstEnemyAndTheLegendaryPiercePassesThrough) {
  // farHits is 0 or 1 for whether the far enemy is hit at all, not an exact count.
  struct Case {
    EMinionRarity rarity;
    int32_t farHits;
  };
  // Both cases get the same rows. The Legendary row gives a pierce of 1, but it does not count for
  // an Uncommon minion, whose pierce stays 0.
  for (const Case& c : {Case{EMinionRarity::Uncommon, 0}, Case{EMinionRarity::Legendary, 1}}) {
    SCOPED_TRACE(static_cast<int32_t>(c.rarity));
    MinionKindController* minion =
        Minion(c.rarity, {StraightBase(1.0f), SkillRow(4, kType, EMinionRarity::Legendary, false, {1.0f})});
    ASSERT_NE(minion, nullptr);
    const engine::Vector2 at = minion->transform()->position();
    // Both enemies stand on one line above the minion, so a straight shot can reach the far one
    // only through the near one.
    engine::Ref<HitLogEnemy> nearEnemy(Logged(at + engine::Vector2{0.0f, 2.0f}));
    engine::Ref<HitLogEnemy> farEnemy(Logged(at + engine::Vector2{0.0f, 4.0f}));
    RunUntilTrue([&] { return SkillOf(minion)->IsExecuting(); }, 10.0f, 0.01f);
    // These 1.5 s cover the 0.5 s wind-up and the flight. More than one hit may fall into them, so
    // the checks below ask only whether an enemy was hit.
    RunFrames(150, 0.01f);
    ASSERT_TRUE(nearEnemy && farEnemy);
    EXPECT_GE(HitsBy(nearEnemy.Get(), minion->MinionStatKey()), 1);
    EXPECT_EQ(HitsBy(farEnemy.Get(), minion->MinionStatKey()) > 0 ? 1 : 0, c.farHits);
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    engine::Object::Destroy(nearEnemy.Get()->gameObject());
    engine::Object::Destroy(farEnemy.Get()->gameObject());
    // These frames let the destroyed objects leave the scene, so that the next case does not aim
    // at them.
    RunFrames(2);
  }
}

// A burst and its bonus shots past the int32 range fire a bounded number of shots.
TEST_F(PongPongProjectileSkillTest, ShotsPastTheIntRangeHoldAtTheLoopBound) {
  struct Case {
    float baseShots;
    float rareShots;
    int32_t shots;
  };
  // The first case is a plain sum, 3 + 2 = 5. In the second, 3.0e9 is already above the int32
  // maximum of 2147483647, and converting such a float directly is undefined in C++. In the third
  // both parts are too large, so limiting each one to the int32 range and then adding them would
  // still overflow.
  for (const Case& c : {Case{3.0f, 2.0f, 5}, Case{3.0e9f, 0.0f, engine::MAX_LOOP_COUNT}, Case{3.0e9f, 3.0e9f, engine::MAX_LOOP_COUNT}}) {
    SCOPED_TRACE(c.baseShots + c.rareShots);
    MinionKindController* minion =
        Minion(EMinionRarity::Rare, {StraightBase(c.baseShots), SkillRow(3, kType, EMinionRarity::Rare, false, {c.rareShots})});
    ASSERT_NE(minion, nullptr);
    // Only the parameters are computed here; no burst of that size is fired.
    EXPECT_EQ(SkillOf(minion)->ComputeBurstParams(*minion->SkillContext()).shotCount, c.shots);
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    RunFrames(2);
  }
}

TEST_F(PongPongProjectileSkillTest, TheCarrierAddsTheUncommonPierceBonusToTheLegendaryPierce) {
  StartMarine();
  MinionKindController* minion = Minion(EMinionRarity::Legendary, {SkillRow(1, kType, EMinionRarity::Uncommon, false, {0.0f, 0.0f, 0.0f, 2.0f}),
                                                                    SkillRow(4, kType, EMinionRarity::Legendary, false, {1.0f})});
  ASSERT_NE(minion, nullptr);
  PongPongProjectileSkill* skill = SkillOf(minion);
  // The Uncommon row's bonus of 2 is already present but does not count without the Carrier, so
  // only the Legendary 1 remains.
  EXPECT_EQ(skill->ComputeBurstParams(*minion->SkillContext()).pierce, 1);
  ASSERT_TRUE(Await(slots->SpawnUnitAsync(EUnitType::Carrier)));
  // The parameters follow the field at the time of the call: with the Carrier out, the same skill
  // gives 1 + 2 = 3 without a new Initialize.
  EXPECT_EQ(skill->ComputeBurstParams(*minion->SkillContext()).pierce, 3);
}

// Shots come from the skill's pools only: a battle without its pool service fires nothing (and
// makes no projectile of its own), while the skill still runs its bursts.
TEST_F(PongPongProjectileSkillTest, WithoutThePoolServiceNoShotIsFired) {
  // The order matters: the service is not registered again within the test, so the case that needs
  // it comes first.
  for (bool withService : {true, false}) {
    SCOPED_TRACE(withService);
    if (!withService) {
      // Done before Minion(), so that the skill is initialized with the service already gone.
      ASSERT_TRUE(registry.Unregister<ObjectPoolManager>());
    }
    MinionKindController* minion = Minion(EMinionRarity::Uncommon, {StraightBase(2.0f)});
    ASSERT_NE(minion, nullptr);
    PongPongProjectileSkill* skill = SkillOf(minion);
    engine::Ref<HitLogEnemy> enemy(Logged(minion->transform()->position() + engine::Vector2{0.0f, 2.0f}));
    RunUntilTrue([&] { return skill->IsExecuting(); }, 10.0f, 0.01f);
    ASSERT_TRUE(skill->IsExecuting());
    // Holds the highest number of projectiles seen in any frame, as a shot may be gone again by
    // the time the burst ends.
    int32_t flying = 0;
    RunUntilTrue([&] {
      flying = std::max(flying, static_cast<int32_t>(engine::Object::FindObjectsOfType<MinionProjectile>().size()));
      return !skill->IsExecuting();
    }, 2.0f, 0.01f);
    // Gives the last shot 0.6 s to land. The hit count below is exact, so no shot of a further
    // burst may land within this time.
    RunFrames(60, 0.01f);
    ASSERT_TRUE(enemy);
    EXPECT_EQ(flying > 0, withService);
    EXPECT_EQ(HitsBy(enemy.Get(), minion->MinionStatKey()), withService ? 2 : 0);
    // Shots that missed fly out their lifetime before the next case counts.
    RunUntilTrue([] { return engine::Object::FindObjectsOfType<MinionProjectile>().empty(); }, 5.0f);
    Retire(minion);
    engine::Object::Destroy(minion->gameObject());
    engine::Object::Destroy(enemy.Get()->gameObject());
    RunFrames(2);
  }
}

}  // namespace
}  // namespace game::enemytest
