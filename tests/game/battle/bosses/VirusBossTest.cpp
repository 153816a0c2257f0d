// The virus boss 19301 on the manual clock: one split per hit taken while it walks (90 % to 50 %
// fires only the 85 % split), 34 fragments of 2.5 % each (28 at 70 %) inside the fragment area, the health it
// loses at the reassembly (a dead fragment its whole share), untouchable while away, the fifth
// split the last, the sword lost once, a death asked for while away, and the killing blow.

#include <gtest/gtest.h>

#include "game/battle/bosses/BossTestSupport.h"
#include "game/battle/bosses/VirusBoss19301Controller.h"
#include "game/battle/enemies/DetectionManager.h"

namespace game::enemytest {
namespace {

using State = VirusBoss19301Controller::EBoss19301State;

// Drives the boss with direct hits through its cycle of Moving, Splitting, Detached, Reassembling
// and Moving again, and checks its state, fragments and health on the way. A hit can start a split
// while the boss is Moving, so each test brings it back to that state before the next one.
class VirusBossTest : public BossTest {
 protected:
  // The boss (1000 health, range 1, attack 10) with `args`, placed on the field with its logic on.
  VirusBoss19301Controller* Boss(std::vector<float> args) {
    // The args are the seconds the boss stays away, its attack range once the sword is lost and
    // the attack it then loses in percent. With {0, 2.5, 20} the range goes from 1 to 2.5 and the
    // attack to 0.8 of its value.
    Enemies({{19301, 3, 1000.0f, 0.0f, 10.0f, 1.0f, 1.0f, args},
             {193011, 1, 10.0f},
             {193012, 1, 10.0f},
             {193013, 1, 10.0f}});
    detection = AddService<DetectionManager>();
    auto row = Await(enemies->LoadEnemyDataAsync(19301));
    engine::GameObject* object = engine::GameObject::Create("VirusBoss");
    object->transform()->SetPosition({0.0f, 6.5f});
    auto* boss = object->AddComponent<VirusBoss19301Controller>();
    Await(boss->InitializeAsync(19301, row));
    Await(boss->StartBossLogicAsync());
    // This boss is built by hand, not spawned by the enemy manager, so the test registers it for
    // detection itself.
    detection->RegisterEnemy(boss);
    return boss;
  }
  // Calls TakeDamage directly, so a test can read the new state right after the hit with no frame
  // in between.
  static void Hit(BaseEnemyController* enemy, float damage) {
    enemy->TakeDamage(damage, EUnitRaceType::Human, engine::Vector2{});
  }
  // Runs until the boss is in `state` (at most `seconds`).
  bool RunUntilState(VirusBoss19301Controller* boss, State state, float seconds = 5.0f) {
    // Turns seconds into frames at 60 per second: 1.5 s allows 90 frames.
    return RunUntil([&] { return boss->State() == state; }, static_cast<int32_t>(seconds * 60.0f));
  }

  std::shared_ptr<DetectionManager> detection;
};

TEST_F(VirusBossTest, OneSplitPerHitThirtyFourFragmentsAndTheHealthTheHeroesTookFromThem) {
  VirusBoss19301Controller* boss = Boss({1.0f, 2.5f, 20.0f});
  Hit(boss, 100.0f);
  EXPECT_EQ(boss->State(), State::Moving) << "90 % splits nothing";
  // 500 of 1000 is below both the 85 % and the 70 % threshold, yet one hit starts one split. The
  // 70 % one stays due.
  Hit(boss, 400.0f);
  EXPECT_EQ(boss->State(), State::Splitting) << "50 %: the 85 % split only";
  EXPECT_FALSE(boss->IsTargetable());
  ASSERT_TRUE(RunUntilState(boss, State::Detached));
  ASSERT_EQ(boss->FragmentCount(), 34u);
  RunFor(0.3f);  // the fragments have flown to their places
  for (const auto& fragment : boss->Fragments()) {
    ASSERT_TRUE(fragment);
    // 2.5 % of the boss's maximum of 1000, not the 10 health of the fragments' own rows nor a
    // share of the 500 it has left.
    EXPECT_FLOAT_EQ(fragment->CurrentHealth, 25.0f);
    EXPECT_GE(fragment->Position().x, -2.8f - 1e-4f);
    EXPECT_LE(fragment->Position().x, 2.8f + 1e-4f);
    EXPECT_GE(fragment->Position().y, -1.0f - 1e-4f);
    EXPECT_LE(fragment->Position().y, 6.0f + 1e-4f);
  }
  Hit(boss, 1000.0f);
  EXPECT_FLOAT_EQ(boss->CurrentHealth, 500.0f) << "untouchable while away";
  // Held as Refs because the boss empties its fragment list at the reassembly and the fragments
  // die. A Ref can still be tested afterwards.
  engine::Ref<BaseEnemyController> dead = boss->Fragments()[0];
  engine::Ref<BaseEnemyController> wounded = boss->Fragments()[1];
  dead->Die();
  Hit(wounded.Get(), 10.0f);
  ASSERT_TRUE(RunUntilState(boss, State::Reassembling, 1.5f));
  RunFrames(2);
  // The dead fragment costs its full 25 and the wounded one just the 10 it lost, so 465 is left.
  // The untouched fragments cost nothing.
  EXPECT_FLOAT_EQ(boss->CurrentHealth, 500.0f - 25.0f - 10.0f);
  ASSERT_TRUE(RunUntilState(boss, State::Moving));
  EXPECT_EQ(boss->FragmentCount(), 0u);
  EXPECT_FALSE(wounded && wounded->IsAlive()) << "the fragments left die";
  EXPECT_TRUE(boss->IsTargetable());
  EXPECT_EQ(boss->transform()->localScale(), engine::Vector2::one());
  Hit(boss, 1.0f);
  EXPECT_EQ(boss->State(), State::Splitting) << "the 70 % split waits for the next hit";
  ASSERT_TRUE(RunUntilState(boss, State::Detached));
  EXPECT_EQ(boss->FragmentCount(), 28u) << "12 + 8 + 8";
}

TEST_F(VirusBossTest, TheFifthSplitIsTheLastAndTheSwordIsLostOnce) {
  VirusBoss19301Controller* boss = Boss({0.0f, 2.5f, 20.0f});
  EXPECT_FLOAT_EQ(boss->GetBossCustomAttackRange(), 1.0f);
  const float attack = boss->FinalAttackDamage;
  const size_t expected[] = {34, 28, 22, 14, 6};
  int32_t splits = 0;
  // From 1000 down to 50 takes 24 hits of 40, since no fragment is hurt and the reassemblies cost
  // nothing. The limit of 40 hits just keeps a stuck boss from looping forever.
  for (int32_t hit = 0; hit < 40 && boss->CurrentHealth > 50.0f; ++hit) {
    Hit(boss, 40.0f);
    if (boss->State() != State::Splitting) continue;
    // Also guards the index into the five expected counts.
    ASSERT_LT(splits, 5);
    ASSERT_TRUE(RunUntil([&] { return boss->State() != State::Splitting; }, 300));
    EXPECT_EQ(boss->FragmentCount(), expected[splits]);
    RunFrames(1);
    EXPECT_EQ(boss->State(), State::Reassembling) << "with Arg1 0 the reassembly starts at once";
    ASSERT_TRUE(RunUntilState(boss, State::Moving));
    ++splits;
  }
  EXPECT_EQ(splits, 5);
  // The loop left 40 health, so this hit leaves 30, still alive and below every threshold.
  Hit(boss, 10.0f);
  EXPECT_EQ(boss->State(), State::Moving) << "no sixth split";
  EXPECT_EQ(boss->BodyState(), 4);
  EXPECT_FLOAT_EQ(boss->GetBossCustomAttackRange(), 2.5f);
  EXPECT_FLOAT_EQ(boss->FinalAttackDamage, attack * 0.8f) << "once, however low it goes";
}

TEST_F(VirusBossTest, ADeathAskedForWhileAwayWaitsForTheRegrowth) {
  VirusBoss19301Controller* boss = Boss({0.5f, 0.0f, 0.0f});
  // The boss may be destroyed by its death, so its end is read through a Ref and not the raw
  // pointer.
  engine::Ref<BaseEnemyController> held(boss);
  Hit(boss, 200.0f);
  ASSERT_TRUE(RunUntilState(boss, State::Detached));
  // While the boss is away, Die is only noted: it stays alive and pending until the reassembly has
  // finished.
  boss->Die();
  EXPECT_TRUE(boss->IsPendingDeath());
  EXPECT_TRUE(boss->IsAlive());
  ASSERT_TRUE(RunUntilState(boss, State::Reassembling));
  RunFor(3.0f);
  EXPECT_FALSE(held && held->IsAlive()) << "dies once it has grown back";
}

TEST_F(VirusBossTest, AKillingBlowWhileWalkingEndsItWithoutASplit) {
  VirusBoss19301Controller* second = Boss({1.0f, 0.0f, 0.0f});
  engine::Ref<BaseEnemyController> walking(second);
  // This hit passes every split threshold at once, but death comes first.
  Hit(second, 5000.0f);
  EXPECT_FALSE(walking && walking->IsAlive()) << "the killing blow ends it";
  EXPECT_FALSE(walking && walking->CurrentHealth > 0.0f) << "and lifts no health";
  // The object may already be gone, so the state is read only if it still exists.
  if (walking) {
    auto* virus = dynamic_cast<VirusBoss19301Controller*>(walking.Get());
    EXPECT_EQ(virus->State(), State::Moving) << "no split starts";
  }
  // Time enough for a wrongly started split to release its fragments before they are counted.
  RunFor(2.0f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 0) << "no fragments";
}

TEST_F(VirusBossTest, TheFragmentGridStaysInsideTheAreaInARandomOrder) {
  VirusBoss19301Controller* boss = Boss({});
  for (int32_t count : {0, 6, 14, 22, 26, 34}) {
    const std::vector<engine::Vector2> points = boss->CalculateFragmentPositions(count);
    ASSERT_EQ(points.size(), static_cast<size_t>(count));
    for (const engine::Vector2 p : points) {
      EXPECT_TRUE(p.x >= -2.8f && p.x <= 2.8f && p.y >= -1.0f && p.y <= 6.0f) << count;
    }
  }
  const std::vector<engine::Vector2> points = boss->CalculateFragmentPositions(34);
  bool rising = true;
  // True while no point lies more than 0.7 below the one before it, as in a grid listed from the
  // bottom up with some scatter. One larger drop proves the order was mixed.
  for (size_t i = 1; i < points.size(); ++i) rising = rising && points[i].y >= points[i - 1].y - 0.7f;
  EXPECT_FALSE(rising) << "not in grid order";
}

}  // namespace
}  // namespace game::enemytest
