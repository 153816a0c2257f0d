// Bosses 13201, 16301 and 15301 on the manual clock: the flyer's approach, shots and its two
// charges (only the first after a hit below both thresholds, the second cancelled for good at
// 10 % during the first, a forced stop that clears the charge at once, its delayed death) and its
// pooled shot (one hit per shot, a shot without a direction, a shot outliving its boss); the
// fire boss's one phase change from 60 % to 10 %, its wait for the end of an attack state, its
// class-wide boost refused while one runs and its fall speed from a start multiplier of 0 with
// and without growth; the fourth boss's entrance hits that change nothing, its one phase change
// at 50 % with the minion 15202, and its counter shot returned to the pool at defeat.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "game/battle/bosses/Boss13201Controller.h"
#include "game/battle/bosses/Boss13201ProjectileController.h"
#include "game/battle/bosses/BossTestSupport.h"
#include "game/battle/bosses/FireBoss16301.h"
#include "game/battle/bosses/FourthBoss.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyProjectile.h"

namespace game::enemytest {
namespace {

class StageBossesTest : public BossTest {
 protected:
  // An effect manager that is not ready: every effect is refused at once, so the charges and
  // deaths that wait on their effects go on without them.
  void SetUp() override {
    BossTest::SetUp();
    AddManager<EffectManager>("EffectManager");
  }
  void TearDown() override {
    BaseEnemyController::ResetGlobalBuffs();
    BossTest::TearDown();
  }
  int32_t Count(int32_t id) const {
    const auto& alive = enemies->AliveEnemies();
    return static_cast<int32_t>(
        std::count_if(alive.begin(), alive.end(), [id](BaseEnemyController* e) { return e->EnemyID() == id; }));
  }
};

// Flies in at 10 (0.68 s), shoots every second; charges at 50 % and 20 % for 2 s, 100 damage.
const RowSpec kFlyer{13201, 3, 1000.0f, 10.0f, 10.0f, 0.0f, 1.0f, {50.0f, 20.0f, 100.0f, 2.0f}};

TEST_F(StageBossesTest, TheFlyerChargesOnlyAfterArrivalOnceForBothThresholdsAndShootsEverySecond) {
  Enemies({kFlyer});
  auto* boss = SpawnBoss<Boss13201Controller>(13201, 30);
  ASSERT_NE(boss, nullptr);
  EXPECT_TRUE(boss->IsBossLogicActive()) << "the logic starts while it flies in";
  EXPECT_FALSE(boss->IsBossReady);
  EXPECT_TRUE(boss->HasProjectilePool());
  Hit(boss, 600.0f);  // 40 % during the approach: no charge
  EXPECT_FALSE(boss->IsChargingAttack());
  RunFor(0.75f);
  EXPECT_TRUE(boss->HasReachedPosition());
  EXPECT_EQ(boss->Position(), boss->_targetPosition);
  EXPECT_LT(boss->_targetPosition.y, 2.7f) << "the shipped one lies within the heroes' reach";
  RunFor(1.0f);
  EXPECT_TRUE(boss->IsBossReady) << "after its 1 s arrival visual";
  Hit(boss, 300.0f);  // 10 % after arrival: the first charge only, the second cancelled at once
  EXPECT_TRUE(boss->IsChargingAttack());
  EXPECT_TRUE(boss->HasUsedFirstCharge());
  EXPECT_TRUE(boss->SkipsSecondCharge());
  const int32_t before = hits;
  RunFor(2.1f);
  EXPECT_FALSE(boss->IsChargingAttack());
  EXPECT_GT(hits, before) << "the charge and the shots hit the Vordan";
  Hit(boss, 10.0f);
  EXPECT_FALSE(boss->IsChargingAttack()) << "no second charge";
  EXPECT_FALSE(boss->HasUsedSecondCharge());
}

TEST_F(StageBossesTest, TheFlyersSecondChargeFollowsALaterHitAndAForcedStopClearsTheChargeAtOnce) {
  Enemies({kFlyer});
  auto* boss = SpawnBoss<Boss13201Controller>(13201, 30);
  ASSERT_NE(boss, nullptr);
  RunFor(0.75f);
  Hit(boss, 850.0f);  // 15 %: below both, the first charge only
  EXPECT_TRUE(boss->IsChargingAttack());
  EXPECT_FALSE(boss->HasUsedSecondCharge());
  RunFor(2.1f);
  EXPECT_FALSE(boss->SkipsSecondCharge());
  Hit(boss, 1.0f);
  EXPECT_TRUE(boss->HasUsedSecondCharge());
  EXPECT_TRUE(boss->IsChargingAttack());
  boss->ForceBossStop();
  EXPECT_FALSE(boss->IsChargingAttack());
  EXPECT_FALSE(boss->IsBossLogicActive());
  boss->Die();
  RunFor(0.5f);
  EXPECT_TRUE(boss->gameObject()->activeSelf()) << "no death after a forced stop";
}

TEST_F(StageBossesTest, TheFlyersDeathDuringAChargeDealsNothingAndEndsAfterItsPause) {
  Enemies({kFlyer});
  auto* boss = SpawnBoss<Boss13201Controller>(13201, 30);
  ASSERT_NE(boss, nullptr);
  RunFor(0.75f);
  Hit(boss, 600.0f);
  ASSERT_TRUE(boss->IsChargingAttack());
  Hit(boss, 1000.0f);
  EXPECT_TRUE(boss->IsDying());
  EXPECT_EQ(enemies->AliveBossCount(), 1) << "still counted during its pause";
  RunFor(0.2f);
  EXPECT_EQ(enemies->AliveBossCount(), 0);
  EXPECT_FALSE(boss->gameObject()->activeSelf());
  const int32_t after = hits;
  RunFor(2.0f);
  EXPECT_LE(hits - after, 1) << "the charge deals nothing (a shot already flying may still land)";
}

// The flyer's shot: one hit on the Vordan however many of its shapes it overlaps, a shot without
// a direction that stays where it was launched and goes back to its pool after 10 s, and a shot
// that flies on and lands after its boss died.
TEST_F(StageBossesTest, TheFlyersShotHitsOnceStaysPutWithoutADirectionAndOutlivesItsBoss) {
  Enemies({kFlyer});
  std::shared_ptr<const engine::GameObjectTemplate> prefab =
      engine::Templates::Find(Boss13201Controller::PROJECTILE_TEMPLATE);
  ASSERT_TRUE(prefab);
  auto pool = pools->GetPool<Boss13201ProjectileController>(prefab);
  ASSERT_TRUE(pool);
  const engine::Vector2 vordan = bases->CurrentBase()->transform()->position();
  const int32_t before = hits;

  Boss13201ProjectileController* onTarget = pool->Spawn();
  ASSERT_NE(onTarget, nullptr);
  onTarget->Initialize(vordan, {}, 5.0f, nullptr, 5.0f);
  RunFor(0.5f);
  EXPECT_EQ(hits - before, 1) << "one hit however many shapes overlap";
  EXPECT_FALSE(onTarget->IsFlying());

  Boss13201ProjectileController* still = pool->Spawn();
  ASSERT_NE(still, nullptr);
  const engine::Vector2 aside{3.0f, 3.0f};
  still->Initialize(aside, {}, 5.0f, nullptr, 5.0f);
  RunFor(9.5f);
  EXPECT_TRUE(still->IsFlying());
  EXPECT_EQ(still->transform()->position(), aside);
  RunFor(0.6f);
  EXPECT_FALSE(still->IsFlying()) << "back to its pool after 10 s";
  EXPECT_EQ(hits - before, 1);

  auto* boss = SpawnBoss<Boss13201Controller>(13201, 30);
  ASSERT_NE(boss, nullptr);
  Boss13201ProjectileController* orphan = pool->Spawn();
  ASSERT_NE(orphan, nullptr);
  orphan->Initialize(vordan + engine::Vector2{0.0f, 2.0f}, {0.0f, -1.0f}, 5.0f, boss, 5.0f);
  Hit(boss, 2000.0f);  // dies during its approach: it never shoots itself
  RunFor(1.0f);
  EXPECT_EQ(enemies->AliveBossCount(), 0);
  EXPECT_EQ(hits - before, 2) << "the shot of a dead boss still lands";
  EXPECT_FALSE(orphan->IsFlying());
}

// Walks at 2 to range 1; attacks every 0.5 s; phase 2 at range 0.5, +100 % damage, +100 % cooldown.
const RowSpec kFire{16301, 3, 1000.0f, 2.0f, 10.0f, 1.0f, 0.5f, {50.0f, 5.0f, 0.5f, 100.0f, 100.0f}};

TEST_F(StageBossesTest, TheFireBossChangesPhaseOnceFromSixtyToTenAndBoostsOthersOnlyWhenNoBoostRuns) {
  Enemies({kFire, {16001, 1, 100.0f, 1.0f}});
  auto* boss = SpawnBoss<FireBoss16301>(16301);
  ASSERT_NE(boss, nullptr);
  RunFor(6.0f);  // down to its range and a few attacks
  EXPECT_GT(hits, 0);
  const float phase1Y = boss->Position().y;
  Hit(boss, 400.0f);
  Hit(boss, 500.0f);  // 60 % -> 10 %: one change
  EXPECT_EQ(boss->CurrentPhase(), 2);
  ASSERT_TRUE(RunUntil([&] { return boss->IsPhaseTransitioning(); }, 60));
  EXPECT_FLOAT_EQ(boss->Position().y, phase1Y) << "it keeps its place until the fall";
  EXPECT_NE(BaseEnemyController::GetGlobalMoveSpeedBoostMultiplier(), 1.0f);
  RunFor(2.0f);
  EXPECT_TRUE(boss->IsPhase2Active());
  EXPECT_EQ(boss->CurrentPhase(), 2);
  EXPECT_NEAR(boss->Phase2FallSpeed(), 0.0f, 1.0f);

  // A boost already running refuses the next.
  BaseEnemyController::ResetGlobalBuffs();
  ASSERT_TRUE(BaseEnemyController::ApplyGlobalMoveSpeedBoost(10.0f, 60.0f));
  EXPECT_FALSE(BaseEnemyController::ApplyGlobalMoveSpeedBoost(50.0f, 5.0f));
}

TEST_F(StageBossesTest, TheFireBossWaitsForTheAttackStateAndFallsFromOnePercentWithOrWithoutGrowth) {
  Enemies({kFire});
  auto* boss = SpawnBoss<FireBoss16301>(16301);
  ASSERT_NE(boss, nullptr);
  auto* animator = boss->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  animator->Play(FireBoss16301::ANIM_PHASE1_ATTACK);
  ASSERT_TRUE(boss->IsInAttackState());
  Hit(boss, 600.0f);
  RunFrames(1);
  EXPECT_TRUE(boss->IsPhaseChangePending()) << "waits while an attack state plays";
  ASSERT_TRUE(RunUntil([&] { return boss->IsPhase2Active(); }, 300));
  // Start multiplier 0: 1 % of moveSpeed, growing e^0.04 every 0.1 s.
  RunFrames(1);
  EXPECT_NEAR(boss->Phase2FallSpeed(), 0.02f, 0.002f);
  RunFor(1.0f);
  EXPECT_NEAR(boss->Phase2FallSpeed(), 0.02f * std::exp(0.4f), 0.003f);
  boss->_phase2FallGrowthInterval = 0.0f;
  const float held = boss->Phase2FallSpeed();
  RunFor(1.0f);
  EXPECT_FLOAT_EQ(boss->Phase2FallSpeed(), held) << "no growth with an interval of 0";
}

TEST_F(StageBossesTest, TheFireBossPhaseChangeWaitsForAStartStateThatNeverPlaysUntilTheBossStops) {
  Enemies({kFire});
  auto* boss = SpawnBoss<FireBoss16301>(16301);
  ASSERT_NE(boss, nullptr);
  // An animator without the phase-change transition: the start state never plays.
  auto* animator = boss->GetComponent<engine::Animator>();
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorState idle;
  idle.name = "Idle";
  idle.nameHash = engine::Animator::StringToHash("Idle");
  controller->states.push_back(idle);
  animator->SetRuntimeAnimatorController(controller);
  Hit(boss, 600.0f);
  RunFrames(2);
  ASSERT_TRUE(boss->IsPhaseTransitioning());
  RunFor(12.0f);
  EXPECT_FALSE(boss->IsPhase2Active()) << "the change keeps waiting for the state";
  EXPECT_TRUE(boss->IsPhaseTransitioning());
  engine::Ref<FireBoss16301> held(boss);
  Hit(boss, 1000.0f);
  RunFor(1.0f);
  EXPECT_TRUE(!held || !held->IsAlive()) << "the boss still dies while it waits";
  EXPECT_TRUE(!held || !held->IsPhase2Active()) << "its stop ends the wait without the change";
}

// Shoots every second; counters for 7 every 2 s; phase at 50 %, minion every 3 s.
const RowSpec kFourth{15301, 3, 1000.0f, 0.0f, 10.0f, 0.0f, 1.0f, {7.0f, 2.0f, 50.0f, 3.0f}};

TEST_F(StageBossesTest, TheFourthBossIgnoresEntranceHitsChangesPhaseOnceAtHalfAndReturnsAWaitingCounterShot) {
  Enemies({kFourth, {FourthBoss::MINION_ID, 1, 50.0f, 0.5f, 5.0f, 0.5f, 1.0f}});
  auto spawn = enemies->SpawnBossAsync(15301);
  RunFor(1.0f);
  FourthBoss* boss = engine::Object::FindObjectOfType<FourthBoss>();
  ASSERT_NE(boss, nullptr);
  Hit(boss, 600.0f);  // during the entrance: neither counter nor phase
  EXPECT_FALSE(boss->HasPhaseChanged());
  ASSERT_TRUE(Await(spawn, 300));
  EXPECT_TRUE(boss->IsBossLogicStarted());
  RunFor(2.1f);  // past the first counter cooldown
  EXPECT_GT(hits, 0) << "basic shots";
  Hit(boss, 1.0f);
  EXPECT_TRUE(boss->HasPhaseChanged());
  EXPECT_EQ(boss->CurrentPhase(), 2);
  EXPECT_TRUE(RunUntil([&] { return Count(FourthBoss::MINION_ID) == 1; }, 30)) << "the first minion at once";
  Hit(boss, 1.0f);
  EXPECT_EQ(boss->CurrentPhase(), 2) << "once";
  // A hit that starts a counter shot, then the defeat within its second.
  RunFor(2.1f);
  Hit(boss, 1.0f);
  RunFrames(1);
  auto waiting = [] {
    int32_t n = 0;
    for (auto* shot : engine::Object::FindObjectsOfType<EnemyProjectile>()) n += !shot->IsInitialized() && shot->gameObject()->activeSelf();
    return n;
  };
  EXPECT_EQ(waiting(), 1);
  Hit(boss, 10000.0f);
  RunFor(1.1f);
  EXPECT_EQ(waiting(), 0) << "returned to its pool, not launched";
}

}  // namespace
}  // namespace game::enemytest
