// The enemy base: health and attack after the stage and wave coefficients (an Ark elite starts
// at 80 % with the shipped 20 % module), the product of the movement factors, the class-wide buffs, the standstill timer,
// the health-bar phases, the collider rebuild threshold, the component cache and the debuff answers
// kept in step with the debuff controller.

#include <gtest/gtest.h>

#include "game/battle/stage/StageManager.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/data/stage/StageDataSO.h"
#include "game/modes/ark/ArkManager.h"
#include "game/battle/enemies/EnemyTestSupport.h"

namespace game::enemytest {
namespace {

class EnemyBaseTest : public EnemyTest {};

// The coefficients are taken when an enemy is set up, so each stage state gets a freshly spawned
// enemy. The steps go from no manager, to a manager without a running stage, to records without
// the active flag, to a running stage; only the last may scale anything.
TEST_F(EnemyBaseTest, HealthAndAttackTakeTheStageAndWaveCoefficientsWhileAStageRuns) {
  auto row = Row(11001, EEnemyType::Normal, 100.0f);
  BaseEnemyController* before = Spawn(row);
  EXPECT_FLOAT_EQ(before->FinalMaxHealth, 100.0f);  // no stage manager: the row's values stand

  StageManager* stage = AddManager<StageManager>("StageManager");
  BaseEnemyController* idle = Spawn(row);
  EXPECT_FLOAT_EQ(idle->FinalMaxHealth, 100.0f);  // no stage running
  stage->CurrentStageData = std::make_shared<StageDataSO>();
  stage->CurrentStageData->stageHpCoefficient = 1.5f;
  stage->CurrentStageData->stageAtkCoefficient = 1.2f;
  stage->CurrentWaveData = std::make_shared<WaveDataData>();
  stage->CurrentWaveData->waveHpCoefficients = 2.0f;
  stage->CurrentWaveData->waveAtkCoefficients = 1.5f;
  // The last stage's records stay after it ended (a game over): no stage is active.
  EXPECT_FLOAT_EQ(Spawn(row)->FinalMaxHealth, 100.0f);
  stage->IsStageActive = true;
  BaseEnemyController* enemy = Spawn(row);
  // Stage and wave coefficients multiply: 100 * 1.5 * 2.0 = 300. For attack they make 1.2 * 1.5 =
  // 1.8, so the expected 18 rests on a base attack of 10 in the test row.
  EXPECT_FLOAT_EQ(enemy->FinalMaxHealth, 300.0f);
  EXPECT_FLOAT_EQ(enemy->CurrentHealth, 300.0f);
  EXPECT_FLOAT_EQ(enemy->FinalAttackDamage, 18.0f);
  EXPECT_TRUE(enemy->IsInitialized());
  EXPECT_EQ(enemy->CurrentSkill(), nullptr);  // no skill class in this build
}

TEST_F(EnemyBaseTest, AnArkEliteStartsBelowFullHealthAndItsFirstBarShowsIt) {
  auto ark = AddService<ArkManager>();
  // The shipped elite-health module (type 15, 20 %), switched on.
  auto record = std::make_shared<game::ArkSaveDataType>();
  record->ownedModules = {"4"};
  record->activeModules = {"4"};
  // The save data and the mode must be in place before the elite spawns, because its starting
  // health and first bar message are settled during the spawn.
  ark->UseSaveData(record);
  ark->EnterArkMode();
  auto& bars = Record<EliteHealthUpdateEventData>();
  BaseEnemyController* elite = Spawn(Row(11101, EEnemyType::Elite, 300.0f));
  // 20 % off 300 leaves 240, while the maximum stays 300, so the bar shows a loss and not a
  // smaller full bar.
  EXPECT_FLOAT_EQ(elite->CurrentHealth, 240.0f);
  EXPECT_FLOAT_EQ(elite->FinalMaxHealth, 300.0f);
  // An ASSERT, since the lines below index the first message. It also pins that one spawn
  // publishes exactly one bar update.
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_TRUE(bars[0].IsEliteActive);
  // 240 / 300 = 0.8, exactly on the border between two phases. A border value counts as the full
  // lower phase, 8 with progress 1, not as an empty phase 9.
  EXPECT_EQ(bars[0].HealthPhase, 8);
  EXPECT_NEAR(bars[0].PhaseProgress, 1.0f, 1e-4f);
  EXPECT_EQ(bars[0].EliteName, "enemy_name_11101");
  // A normal enemy keeps its full health in the Ark mode.
  EXPECT_FLOAT_EQ(Spawn(Row(11001, EEnemyType::Normal, 300.0f))->CurrentHealth, 300.0f);
}

TEST_F(EnemyBaseTest, TheMovementFactorIsTheProductOfDebuffsBuffsAndSlowdowns) {
  BaseEnemyController* enemy = Spawn(Row(11001));
  BaseEnemyController* boss = Spawn(Row(11301, EEnemyType::Boss));
  EXPECT_FLOAT_EQ(enemy->GetMoveSpeedMultiplier(), 1.0f);

  // The boost is held by the class, not by an enemy, so one static call reaches enemies that have
  // already spawned.
  EXPECT_TRUE(BaseEnemyController::ApplyGlobalMoveSpeedBoost(50.0f, 2.0f));
  EXPECT_FALSE(BaseEnemyController::ApplyGlobalMoveSpeedBoost(10.0f, 9.0f));  // one at a time
  EXPECT_FLOAT_EQ(enemy->GetMoveSpeedMultiplier(), 1.5f);
  EXPECT_FLOAT_EQ(boss->GetMoveSpeedMultiplier(), 1.0f);  // bosses take no class-wide boost

  // The factors multiply: the 1.5 boost times 0.5 for the slow gives 0.75.
  enemy->GetDebuffController()->ApplyDebuff(EDebuffType::Slow, 1.0f, 1, 0.0f, nullptr);  // 0.5
  EXPECT_FLOAT_EQ(enemy->GetMoveSpeedMultiplier(), 0.75f);

  // Module slowdowns add up: 60 + 60 would be 120 %, but the cap holds the sum at 99 %, so a
  // factor of 0.01 remains and the enemy never stops or runs backwards.
  enemy->ApplyModuleMovementSlowdown(60.0f);
  enemy->ApplyModuleMovementSlowdown(60.0f);  // adds up to the 0.99 cap
  EXPECT_NEAR(enemy->GetMoveSpeedMultiplier(), 0.75f * 0.01f, 1e-6f);
  enemy->ApplyMagicCircleSlowdown(30.0f);
  enemy->ApplyMagicCircleSlowdown(10.0f);  // replaces
  // Only the latest magic circle value counts: 10 % leaves a factor of 0.9. Had the two added up,
  // it would be 0.6.
  EXPECT_NEAR(enemy->GetMoveSpeedMultiplier(), 0.75f * 0.01f * 0.9f, 1e-6f);
  enemy->ApplyModuleAttackSlowdown(50.0f);
  // This one multiplies the delay and not the speed, so a slowdown raises it above 1: 50 % doubles
  // the wait between attacks.
  EXPECT_FLOAT_EQ(enemy->GetModuleAttackDelayMultiplier(), 2.0f);

  RunFor(2.1f);
  // The class-wide timers are advanced here by explicit calls, since they belong to no single
  // enemy.
  BaseEnemyController::TickGlobalBuffTimers();
  for (int i = 0; i < 130; ++i) BaseEnemyController::TickGlobalBuffTimers();
  EXPECT_FLOAT_EQ(BaseEnemyController::GetGlobalMoveSpeedBoostMultiplier(), 1.0f);
  EXPECT_TRUE(BaseEnemyController::ApplyGlobalMoveSpeedBoost(10.0f, 1.0f));  // accepted again
}

// The enemy answers its per-frame questions from the kinds its controller reports; every way a
// kind comes and goes (apply, expiry, removal, clearing) must reach those answers at once.
TEST_F(EnemyBaseTest, TheDebuffAnswersFollowEveryChangeOfTheController) {
  BaseEnemyController* enemy = Spawn(Row(11001));
  DebuffController* debuffs = enemy->GetDebuffController();
  ASSERT_NE(debuffs, nullptr);
  struct Case {
    EDebuffType kind;
    bool (*affected)(const BaseEnemyController&);
  };
  // Each predicate asks the enemy and not the controller, so a stale answer on the enemy's side
  // shows up. Paralysis and Bind differ only in whether the enemy can still attack. The lambdas
  // capture nothing, which lets them convert to plain function pointers.
  const Case cases[] = {
      {EDebuffType::Confuse, [](const BaseEnemyController& e) { return e.IsConfused(); }},
      {EDebuffType::Paralysis, [](const BaseEnemyController& e) { return !e.CanMove() && !e.CanAttack(); }},
      {EDebuffType::Bind, [](const BaseEnemyController& e) { return !e.CanMove() && e.CanAttack(); }},
      {EDebuffType::Slow, [](const BaseEnemyController& e) { return e.GetMoveSpeedMultiplier() < 1.0f; }},
      {EDebuffType::Disruption, [](const BaseEnemyController& e) { return e.GetOutgoingDamageMultiplier() < 1.0f; }},
      {EDebuffType::Vulnerable, [](const BaseEnemyController& e) { return e.GetIncomingDamageMultiplier() > 1.0f; }},
      {EDebuffType::WeaknessHuman,
       [](const BaseEnemyController& e) { return e.GetIncomingDamageMultiplierForRace(EUnitRaceType::Human) > 1.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumToString(c.kind));
    // Also proves that the previous case left nothing behind, as all cases share one enemy.
    EXPECT_FALSE(c.affected(*enemy));
    debuffs->ApplyDebuff(c.kind, 1.0f, 1, 0.0f, nullptr, 0.5f);
    EXPECT_TRUE(c.affected(*enemy));
    EXPECT_TRUE(enemy->HasDebuff(c.kind));
    RunFor(0.6f);  // runs out
    EXPECT_FALSE(c.affected(*enemy));
    // Applied through the enemy this time, so both entry points, its own and the controller's, are
    // covered.
    enemy->ApplyDebuff(c.kind, 1.0f, 1, 0.0f, nullptr, 5.0f);
    EXPECT_TRUE(c.affected(*enemy));
    enemy->RemoveDebuff(c.kind);
    EXPECT_FALSE(c.affected(*enemy));
    debuffs->ApplyDebuff(c.kind, 1.0f, 2, 0.0f, nullptr, 5.0f);
    // A second kind is active when everything is cleared, so clearing is tested on more than one
    // entry.
    debuffs->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, 0.0f, nullptr, 5.0f);
    EXPECT_EQ(enemy->GetDebuffStacks(c.kind), 2);
    debuffs->ClearAllDebuffs();
    EXPECT_FALSE(c.affected(*enemy));
    EXPECT_EQ(enemy->GetDebuffStacks(c.kind), 0);
  }
  // This kind has its own apply method with other parameters, so it is checked outside the table.
  debuffs->ApplyMaxHealthBurnDebuff(5.0f, 1.0f, 0.0f, nullptr);
  EXPECT_TRUE(enemy->HasDebuff(EDebuffType::MaxHealthBurn));
}

TEST_F(EnemyBaseTest, AGlobalDamageReductionRunsOutOnItsTimer) {
  EXPECT_TRUE(BaseEnemyController::ApplyGlobalDamageReduction(40.0f, 0.5f));
  // A reduction already running refuses the next one, even a stronger and longer one. The factor
  // stays at 1 - 0.4 = 0.6 and the original 0.5 s still counts.
  EXPECT_FALSE(BaseEnemyController::ApplyGlobalDamageReduction(90.0f, 5.0f));
  EXPECT_FLOAT_EQ(BaseEnemyController::GetGlobalDamageReductionMultiplier(), 0.6f);
  for (int i = 0; i < 40; ++i) {
    RunFrame();
    BaseEnemyController::TickGlobalBuffTimers();
  }
  EXPECT_FLOAT_EQ(BaseEnemyController::GetGlobalDamageReductionMultiplier(), 1.0f);
}

TEST_F(EnemyBaseTest, AMovementStopIsNeverShortenedAndRunsOutOnGameTime) {
  BaseEnemyController* enemy = Spawn(Row(11001));
  enemy->ApplyMovementStop(2.0f);
  // At 1.5 s the shorter stop would already have ended, so standing still proves the 2 s one was
  // kept. Moving again at 2.1 s proves the two were not added to 3 s.
  enemy->ApplyMovementStop(1.0f);
  RunFor(1.5f);
  EXPECT_FALSE(enemy->CanMove());
  RunFor(0.6f);
  EXPECT_TRUE(enemy->CanMove());
}

TEST_F(EnemyBaseTest, HealthPhasesAndProgress) {
  struct Case {
    float ratio;
    int32_t phase;
    float progress;
  };
  // Ten phases of a tenth each, counted from the bottom. 0.55 of 200 is 110, or 5.5 phases: phase
  // 6, half full. Full health is phase 10 and not 11, and zero health stays in phase 1 with no
  // progress, so the phase never leaves 1 to 10.
  for (const Case& c : {Case{1.0f, 10, 1.0f}, Case{0.55f, 6, 0.5f}, Case{0.01f, 1, 0.1f}, Case{0.0f, 1, 0.0f}}) {
    auto [phase, progress] = BaseEnemyController::HealthPhaseOf(c.ratio * 200.0f, 200.0f);
    EXPECT_EQ(phase, c.phase) << c.ratio;
    EXPECT_NEAR(progress, c.progress, 1e-3f) << c.ratio;
  }
}

TEST_F(EnemyBaseTest, ColliderGeometryHasAFloorAndIgnoresTinyChanges) {
  BaseEnemyController* enemy = Spawn(Row(11001), {1.0f, 2.0f});
  ASSERT_TRUE(enemy->PhysicsBodyHandle().IsValid());
  EXPECT_FLOAT_EQ(enemy->PhysicsShapeHandle().circle().radius, 0.44f);
  const engine::PhysicsShape before = enemy->PhysicsShapeHandle();
  enemy->SetColliderRadius(0.4405f);
  EXPECT_EQ(enemy->PhysicsShapeHandle(), before);  // 0.0005 rebuilds nothing
  enemy->SetColliderRadius(0.0f);
  // A radius of 0 is raised to the 0.01 floor, so the physics shape never degenerates to a point.
  EXPECT_FLOAT_EQ(enemy->PhysicsShapeHandle().circle().radius, 0.01f);
  enemy->SetColliderEnabled(false);
  // Disabling the collider gives up the physics body itself, so callers must check the handle
  // before using it.
  EXPECT_FALSE(enemy->PhysicsBodyHandle().IsValid());
}

TEST_F(EnemyBaseTest, ComponentLookupsSeeComponentsAddedAfterAMiss) {
  BaseEnemyController* enemy = Spawn(Row(11001));
  // This miss must not be remembered as a lasting answer, or the lookup after the add would still
  // return null.
  EXPECT_EQ(enemy->GetEnemyComponent<EnemyMovementComponent>(), nullptr);
  auto* movement = enemy->AddEnemyComponent<EnemyMovementComponent>();
  // Adding the same type again returns the existing component, and the list keeps a single entry.
  EXPECT_EQ(enemy->AddEnemyComponent<EnemyMovementComponent>(), movement);
  EXPECT_EQ(enemy->EnemyComponents().size(), 1u);
  EXPECT_EQ(enemy->GetEnemyComponent<EnemyMovementComponent>(), movement);
}

TEST_F(EnemyBaseTest, ForceStopBeforeInitialisationDoesNothingAndReturnsOnce) {
  engine::GameObject* object = engine::GameObject::Create("Enemy");
  // Built by hand because the fixture's Spawn hands back an enemy that is already initialised.
  auto* enemy = object->AddComponent<BaseEnemyController>();
  enemy->ForceStop();
  EXPECT_FALSE(enemy->IsBeingDestroyed());
  enemy->ImmediateReturnToPool();
  // The second return must change nothing; the enemy is simply still in the pool.
  enemy->ImmediateReturnToPool();
  EXPECT_TRUE(enemy->IsInPool());
}

}  // namespace
}  // namespace game::enemytest
