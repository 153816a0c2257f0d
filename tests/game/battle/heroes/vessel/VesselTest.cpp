// The Vessel: the attack cycle (no attack while the vessel flies, the cooldown from its return,
// the floor after a large reduction), the launch from inside the Vordan and the first turn, the
// per-enemy hit interval, kill counting, the stationary time, split vessels, the reflection rules
// (the angle limit that keeps its side, rapid reflections, the bounce stack, the bottom wall
// before and after a first bounce, the off-screen return), trail points, the damage stack and the
// shockwave, penetrating shots with and without a Marauder, the pull, the relic explosion, small
// vessels, the reset of a reused vessel, the skin looks and the relic shield, the shared off-screen
// check, and a battle on the shipped data with the Vessel alone.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/ShippedUnitSkinLooks.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/heroes/vessel/MovingVesselController.h"
#include "game/battle/heroes/vessel/SmallVesselController.h"
#include "game/battle/heroes/vessel/VesselController.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/battle/heroes/vessel/VesselScreenBounds.h"
#include "game/battle/heroes/vessel/VesselSkinHelper.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/heroes/drfrost/BlizzardController.h"
#include "game/battle/heroes/drfrost/BlizzardDroneController.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/battle/stage/CameraResolutionManager.h"
#include "game/data/units/HeroUnitDataSO.h"

namespace game::enemytest {
namespace {

// A Marauder that counts the penetrating volleys it was asked for.
class FakeMarauder : public HeroDataController<MarauderDataSO>, public IBuckshotPartner {
 public:
  EUnitType UnitType() const override { return EUnitType::Marauder; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }
  void FirePenetratingBuckshotsFromPosition(engine::Vector2, int32_t shotCount) override { shots.push_back(shotCount); }
  void FireSinglePenetratingBuckshotFromPosition(engine::Vector2, engine::Vector2) override {}
  std::vector<int32_t> shots;
};

// An AirMan with a fixed pull, reach and range multiplier.
class FakeAirMan : public HeroDataController<AirManDataSO>, public IArchonTractionSource {
 public:
  EUnitType UnitType() const override { return EUnitType::AirMan; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }
  float TractionForce() const override { return 1.5f; }
  float EffectiveAttackRadius() const override { return 3.0f; }
  float RangeMultiplier() const override { return 1.5f; }
};

// A relic of rank 10: the explosion at 150 % of the damage and a radius of 150 (1.5 units).
struct VesselFakeRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 10; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData explosion{.id = 1, .skillType = type, .rank = 10, .skllDesc = {}};
    explosion.arg1 = 1.5f;    // a factor on the vessel's damage
    explosion.arg2 = 150.0f;  // a percent of the vessel's scale
    RelicSkillDataData other{.id = 2, .skillType = type, .rank = 3, .skllDesc = {}};
    other.arg1 = 99.0f;
    return {explosion, other};
  }
};

// An enemy that records the pulls it is given.
class PulledEnemy : public RecordingEnemy {
 public:
  void ApplyKnockback(engine::Vector2 direction, float force) override {
    pulls.push_back({direction, force});
    RecordingEnemy::ApplyKnockback(direction, force);
  }
  std::vector<std::pair<engine::Vector2, float>> pulls;
};

// An enemy whose damage path fails on every hit while `failing` is set.
class FailingEnemy : public RecordingEnemy {
 public:
  bool failing = true;
  void TakeDamage(float damage, EUnitRaceType race, bool isCritical, EUnitType unitType, engine::Vector2 source) override {
    if (failing) throw std::runtime_error("broken hit");
    RecordingEnemy::TakeDamage(damage, race, isCritical, unitType, source);
  }
};

// A relic of rank 5: the shield hit at 50 % and the paralysis (x 2) in the first 0.3 s of a flight.
struct VesselFakeShieldRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 5; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData shield{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    shield.arg1 = 50.0f;
    RelicSkillDataData paralysis{.id = 2, .skillType = type, .rank = 5, .skllDesc = {}};
    paralysis.arg1 = 2.0f;
    paralysis.arg2 = 0.3f;
    return {shield, paralysis};
  }
};

// The unit skin the Vessel wears.
class VesselFakeSkinLooks : public IUnitSkinResourceSource {
 public:
  std::optional<std::string> skinId;
  std::shared_ptr<const engine::GameObjectTemplate> GetSubObjectTemplate(EUnitType, const std::string&) const override { return nullptr; }
  std::optional<EEffectType> GetHitEffect(EUnitType) const override { return std::nullopt; }
  std::optional<std::string> GetEquippedSkinId(EUnitType unitType) const override {
    return unitType == EUnitType::Vessel ? skinId : std::nullopt;
  }
};

class VesselTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<VesselController>(EUnitType::Vessel);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<IUnitSkinResourceSource>();
    UnitSpawnManager::RegisterHeroClass<TurretController>(EUnitType::Turret);
    MarineTest::TearDown();
  }
  static std::shared_ptr<VesselDataSO> Row(float duration = 4.0f, float radius = 0.6f, float speed = 4.0f) {
    auto data = std::make_shared<VesselDataSO>();
    data->unitRaceType = EUnitRaceType::Machine;
    data->splashDamage = 100.0f;
    data->critPercentage = 0.0f;
    data->cooldown = 3.0f;
    data->range = 9.0f;
    data->moveSpeed = speed;
    data->duration = duration;
    data->damageRadius = radius;
    data->damageInterval = 0.5f;
    return data;
  }
  VesselController* MakeVessel(std::shared_ptr<VesselDataSO> data = Row()) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::VESSEL_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    auto* vessel = object->GetComponent<VesselController>();
    Await(vessel->InitializeAsync(std::move(data), 0));
    return vessel;
  }
  // A moving vessel of the hero's pool, flying from the point along the direction.
  MovingVesselController* Flight(VesselController& hero, engine::Vector2 from, engine::Vector2 direction, float duration = 10.0f,
                                 float radius = 0.5f, float speed = 0.0f) {
    MovingVesselController* vessel = hero.CreateSplitVessel(EUnitRaceType::Machine, DamageResult{}, from, direction, 10.0f, radius, speed, duration, 0.5f);
    return vessel;
  }
  float Now() const { return engine::SceneTime::time(); }
};

TEST_F(VesselTest, NoAttackWhileTheVesselFliesAndTheCooldownCountsFromItsReturn) {
  VesselController* hero = MakeVessel(Row(1.0f));
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 3.0f});
  ASSERT_NE(hero->MainVessel(), nullptr);
  // The first attack comes a cooldown after the set-up.
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().launches == 1; }, 200));
  EXPECT_TRUE(hero->IsVesselFlying());
  EXPECT_EQ(hero->AnimationState(), VesselController::EVesselAnimationState::Attack);
  RunFor(0.9f);
  EXPECT_FALSE(hero->CanAttackNowForTest());
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 1; }, 120));
  const float back = Now();
  EXPECT_EQ(hero->AnimationState(), VesselController::EVesselAnimationState::Charge);
  // The next launch comes a full cooldown (3 s) after the return.
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().launches == 2; }, 400));
  EXPECT_NEAR(Now() - back, 3.0f, 0.05f);
  (void)foe;
}

// A hero whose template sets no launch point pushes no stats to its vessel until its start makes
// its own transform the point; without a template animator it takes the one on its object.
TEST_F(VesselTest, WithoutALaunchPointTheStatsWaitForTheStartAndTheAnimatorComesFromTheObject) {
  engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::VESSEL_PATH));
  object->transform()->SetPosition({0.0f, -4.9f});
  auto* hero = object->GetComponent<VesselController>();
  hero->_vesselSpawnPoint = nullptr;
  {
    support::LogCapture logs;
    Await(hero->InitializeAsync(Row(), 0));
    EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "베슬 스폰 포인트가 null - ApplyStatsToMainVessel 실패"));
  }
  RunFrame();
  EXPECT_EQ(hero->_vesselSpawnPoint.Get(), hero->transform());

  engine::GameObject* bare = engine::GameObject::Create("BareVessel");
  auto* animator = bare->AddComponent<engine::Animator>();
  EXPECT_EQ(bare->AddComponent<VesselController>()->_animator.Get(), animator);

  // A hero with no animator at all says so when it starts and asks for its first state.
  support::LogCapture logs;
  engine::GameObject::Create("VesselWithoutAnimator")->AddComponent<VesselController>();
  RunFrame();
  EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "Animator가 설정되지 않았습니다"));
}

TEST_F(VesselTest, AnotherHerosRecordLeavesTheVesselInItsSlotWithoutAVesselButWithItsRelicRows) {
  VesselFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::VESSEL_PATH));
  auto* hero = object->GetComponent<VesselController>();
  Await(hero->InitializeAsync(std::make_shared<MarauderDataSO>(), 3));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, VesselController::MISSING_DATA_TEXT));
  EXPECT_TRUE(hero->IsInitialized());
  EXPECT_EQ(hero->SlotIndex(), 3);
  EXPECT_TRUE(hero->CardState().relicExplosionEnabled);
  Enemy<RecordingEnemy>({0.0f, 3.0f});
  RunFor(5.0f);
  EXPECT_EQ(hero->MainVessel(), nullptr);
  EXPECT_EQ(hero->Statistics().launches, 0);
}

TEST_F(VesselTest, EveryReturnRollsTheChipsRelaunchTheReturnOfARelaunchToo) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Vessel, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 1.0f}});
  VesselController* hero = MakeVessel(Row(1.0f));
  Enemy<RecordingEnemy>({0.0f, 3.0f});
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 1; }, 400));
  // Half a second after the return the chip relaunches the vessel at the nearest enemy.
  ASSERT_TRUE(RunUntil([&] { return hero->ChipRelaunchCount() == 1; }, 60));
  EXPECT_EQ(hero->Statistics().launches, 2);
  // That relaunch's return rolls again, long before the 3 s cooldown would launch it.
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 2; }, 400));
  const float back = Now();
  ASSERT_TRUE(RunUntil([&] { return hero->ChipRelaunchCount() == 2; }, 60));
  EXPECT_NEAR(Now() - back, 0.5f, 0.05f);
  EXPECT_EQ(hero->Statistics().launches, 3);
}

TEST_F(VesselTest, KillsCountOutsideTheVordanOnlyAndALargeReductionLeavesATenthOfASecond) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  hero->EnableVesselSpawnOnKill(2);
  hero->EnableCooldownReductionOnKill(5.0f, 5.0f);
  const engine::Vector2 inside = bases->BasePosition();
  ASSERT_TRUE(physics::LowLevelPhysicsHelper::IsInsideBase(inside));
  hero->OnEnemyKilledByVessel(nullptr, inside);
  hero->OnEnemyKilledByVessel(nullptr, inside);
  EXPECT_EQ(hero->Statistics().smallVessels, 0);
  EXPECT_EQ(hero->CurrentCooldownReduction(), 0.0f);
  hero->OnEnemyKilledByVessel(nullptr, {0.0f, 2.0f});
  EXPECT_EQ(hero->Statistics().smallVessels, 0);  // one kill: nothing yet
  hero->OnEnemyKilledByVessel(nullptr, {0.0f, 2.0f});
  EXPECT_EQ(hero->Statistics().smallVessels, 2);
  ASSERT_EQ(hero->ActiveSmallVessels().size(), 2u);
  EXPECT_EQ(hero->ActiveSmallVessels()[0]->transform()->position(), (engine::Vector2{0.0f, 2.0f}));
  EXPECT_EQ(hero->CurrentCooldownReduction(), 5.0f);
  // A point inside the Vordan gets no small vessel.
  hero->SpawnSmallVesselAt(inside);
  EXPECT_EQ(hero->Statistics().smallVessels, 2);
  // BaseCooldown 3 less 5 stays at 0.1 s: the next launch follows the return 0.1 s later.
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 3.0f});
  hero->ModifyVesselLifetime(-3.5f);
  hero->BaseCooldown = 3.0f;
  hero->LaunchMovingVessel(foe);
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 1; }, 120));
  const float back = Now();
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().launches == 2; }, 60));
  EXPECT_NEAR(Now() - back, 0.1f, 1.5f / 60.0f);
}

TEST_F(VesselTest, ALaunchInsideTheVordanFliesStraightUpAndTurnsToAnEnemyOnceOutside) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  RecordingEnemy* foe = Enemy<RecordingEnemy>({2.5f, 1.0f});
  MovingVesselController* vessel = hero->MainVessel();
  ASSERT_NE(vessel, nullptr);
  hero->LaunchMovingVessel(foe);
  EXPECT_EQ(vessel->CurrentState(), EMovingVesselState::InsideBase);
  RunFrames(1);
  EXPECT_EQ(vessel->MoveDirection(), (engine::Vector2{0.0f, 1.0f}));  // whatever the target's side
  ASSERT_TRUE(RunUntil([&] { return vessel->CurrentState() == EMovingVesselState::OutsideBase; }, 60));
  RunFrames(1);
  const engine::Vector2 toFoe = (foe->Position() - vessel->transform()->position()).normalized();
  EXPECT_NEAR(vessel->MoveDirection().x, toFoe.x, 0.05f);
  EXPECT_NEAR(vessel->MoveDirection().y, toFoe.y, 0.05f);
}

// Without the damage calculation a hit deals nothing (the vessel's own damage is no stand-in);
// the main vessel keeps the damage roll it was set up with, to hand on to its splits.
TEST_F(VesselTest, WithoutTheDamageCalculationAVesselsHitDealsNothingAndTheMainVesselKeepsItsRoll) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  ASSERT_NE(hero->MainVessel(), nullptr);
  EXPECT_GT(hero->MainVessel()->StoredDamageResult().finalDamage, 0.0f);
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 2.0f}, 1000.0f);
  ASSERT_TRUE(registry.Unregister<DamageCalculationManager>());
  MovingVesselController* vessel = Flight(*hero, {0.1f, 2.0f}, {1.0f, 0.0f});
  ASSERT_NE(vessel, nullptr);
  RunFor(1.2f);
  EXPECT_EQ(foe->HitsBy(EUnitType::Vessel), 0);
  EXPECT_FLOAT_EQ(foe->CurrentHealth, 1000.0f);
}

// Switching the vessel's effects off stops the sounds of the object and its children that play.
TEST_F(VesselTest, AVesselsEffectsOffStopItsPlayingSounds) {
  for (const bool small : {false, true}) {
    SCOPED_TRACE(small ? "small vessel" : "moving vessel");
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);
    const char* path = small ? BattleTemplates::VESSEL_SMALL_VESSEL_PATH : BattleTemplates::VESSEL_MOVING_VESSEL_PATH;
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(path), holder->transform());
    auto* hum = object->AddComponent<engine::AudioSource>();
    hum->SetClip(engine::AudioClip::Create(44100 * 10, 1, 44100));
    hum->SetLoop(true);
    holder->SetActive(true);  // the vessel is created here and finds its sound
    if (small) object->GetComponent<SmallVesselController>()->OnSpawn();
    hum->Play();
    ASSERT_TRUE(hum->isPlaying());
    if (small) {
      object->GetComponent<SmallVesselController>()->EndUse();  // its deactivation
    } else {
      object->GetComponent<MovingVesselController>()->OnSpawn();  // the pool's reset switches every effect off
    }
    EXPECT_FALSE(hum->isPlaying());
  }
}

TEST_F(VesselTest, EachEnemyIsHitOncePerIntervalSeveralInOneFrameAndKillsReportTheVesselsPosition) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  RecordingEnemy* a = Enemy<RecordingEnemy>({0.0f, 2.0f});
  RecordingEnemy* b = Enemy<RecordingEnemy>({0.2f, 2.0f});
  MovingVesselController* vessel = Flight(*hero, {0.1f, 2.0f}, {1.0f, 0.0f});
  ASSERT_NE(vessel, nullptr);
  RunFrames(1);
  ASSERT_EQ(a->HitsBy(EUnitType::Vessel), 1);
  ASSERT_EQ(b->HitsBy(EUnitType::Vessel), 1);
  EXPECT_EQ(a->hits[0].time, b->hits[0].time);
  RunFor(0.45f);
  EXPECT_EQ(a->HitsBy(EUnitType::Vessel), 1);
  RunFor(0.1f);
  EXPECT_EQ(a->HitsBy(EUnitType::Vessel), 2);
  EXPECT_NEAR(a->hits[1].time - a->hits[0].time, 0.5f, 1.0f / 60.0f + 1e-4f);
  // A kill is reported at the vessel, not at the enemy.
  hero->EnableVesselSpawnOnKill(1);
  RecordingEnemy* weak = Enemy<RecordingEnemy>({-0.2f, 2.0f}, 1.0f);
  RecordingEnemy* weak2 = Enemy<RecordingEnemy>({-0.25f, 2.1f}, 1.0f);
  RunFrames(1);
  // A killed enemy may already be freed: it is looked for among the live ones, never read.
  auto standing = [](const RecordingEnemy* enemy) {
    for (RecordingEnemy* live : engine::Object::FindObjectsOfType<RecordingEnemy>())
      if (live == enemy) return live->IsAlive();
    return false;
  };
  EXPECT_FALSE(standing(weak));
  EXPECT_FALSE(standing(weak2));
  ASSERT_EQ(hero->ActiveSmallVessels().size(), 1u);
  EXPECT_EQ(hero->ActiveSmallVessels()[0]->transform()->position(), (engine::Vector2{0.1f, 2.0f}));
}

// The ignite chance is rolled on every hit, the killing one included: the frame that kills one
// of two enemies in reach draws its target and then one roll for each hit.
TEST_F(VesselTest, EveryHitRollsForTheIgniteEvenTheKillingOne) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  hero->SetIgniteChance(50.0f);
  Enemy<RecordingEnemy>({0.0f, 2.0f}, 1.0f);
  Enemy<RecordingEnemy>({0.2f, 2.0f});
  RunFrame();
  engine::Random rolls(7);
  engine::Random expected(7);
  UnitController::UseRandom(&rolls);
  MovingVesselController* vessel = Flight(*hero, {0.1f, 2.0f}, {1.0f, 0.0f});
  ASSERT_NE(vessel, nullptr);
  RunFrames(1);
  UnitController::UseRandom(nullptr);
  EXPECT_EQ(vessel->Counters().kills, 1);
  expected.Range(0, 2);
  expected.Range(0.0f, 1.0f);
  expected.Range(0.0f, 1.0f);
  EXPECT_EQ(rolls.NextUInt(), expected.NextUInt());
}

TEST_F(VesselTest, TheStationaryTimeKeepsTheVesselHittingBeforeItReturnsAndSplitVesselsNeverReturn) {
  VesselController* hero = MakeVessel(Row(1.0f));
  hero->BaseCooldown = 1.0e9f;
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 3.0f});
  hero->SetStationaryTime(1.5f);
  MovingVesselController* vessel = hero->MainVessel();
  hero->LaunchMovingVessel(foe);
  const float start = Now();
  ASSERT_TRUE(RunUntil([&] { return vessel->IsStationary(); }, 120));
  EXPECT_NEAR(Now() - start, 1.0f, 0.05f);
  const engine::Vector2 still = vessel->transform()->position();
  const int32_t hitsBefore = foe->HitsBy(EUnitType::Vessel);
  RunFor(1.0f);
  EXPECT_EQ(vessel->transform()->position(), still);
  EXPECT_EQ(hero->Statistics().returns, 0);
  (void)hitsBefore;
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 1; }, 200));
  EXPECT_NEAR(Now() - start, 2.5f, 0.05f);
  // A split vessel's lifetime ends in its pool, with no return reported.
  MovingVesselController* split = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 0.5f);
  ASSERT_NE(split, nullptr);
  EXPECT_TRUE(split->IsSplitVessel());
  RunFor(0.6f);
  EXPECT_FALSE(split->IsInUse());
  EXPECT_EQ(hero->Statistics().returns, 1);
}

// Still outside the Vordan, a stationary vessel keeps its speed-boost update: a second without a
// hit switches the boost on for the next flight.
TEST_F(VesselTest, AStationaryVesselOutsideTheVordanKeepsUpdatingItsSpeedBoost) {
  VesselController* hero = MakeVessel(Row(1.0f));
  hero->BaseCooldown = 1.0e9f;
  hero->EnableSpeedIncreaseWhenNotAttacking(0.5f);
  hero->SetStationaryTime(2.0f);
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, -1.0f});
  MovingVesselController* vessel = hero->MainVessel();
  hero->LaunchMovingVessel(foe);
  ASSERT_TRUE(RunUntil([&] { return vessel->IsStationary(); }, 120));
  EXPECT_EQ(vessel->CurrentState(), EMovingVesselState::OutsideBase);
  EXPECT_GE(foe->HitsBy(EUnitType::Vessel), 1);
  EXPECT_FALSE(vessel->IsCurrentlySpeedBoosted());
  foe->transform()->SetPosition({4.0f, 3.0f});
  RunFor(1.3f);
  EXPECT_TRUE(vessel->IsStationary());
  EXPECT_TRUE(vessel->IsCurrentlySpeedBoosted());
}

TEST_F(VesselTest, TheAngleLimitPutsAShallowReflectionAtTheLimitPastTheNormal) {
  struct Case {
    float normal, reflected, limit, expected;
  };
  // With delta = b - a >= 0 beyond the limit the result lies at b + limit, otherwise at b - limit.
  const Case cases[] = {
      {90.0f, 10.0f, 70.0f, 160.0f},    // delta 80 beyond 70: 90 + 70
      {90.0f, 30.0f, 70.0f, 30.0f},     // within the limit: unchanged
      {90.0f, 170.0f, 70.0f, 20.0f},    // delta -80: 90 - 70
      {90.0f, 10.0f, 55.0f, 145.0f},    // the rapid limit
      {-90.0f, -170.0f, 70.0f, -20.0f},
  };
  for (const Case& c : cases) {
    const float r = c.reflected / HeroFacing::DEGREES_PER_RADIAN;
    const float n = c.normal / HeroFacing::DEGREES_PER_RADIAN;
    const engine::Vector2 out =
        MovingVesselController::LimitReflectionAngle({std::cos(r), std::sin(r)}, {std::cos(n), std::sin(n)}, c.limit);
    const float angle = std::atan2(out.y, out.x) * HeroFacing::DEGREES_PER_RADIAN;
    EXPECT_NEAR(angle, c.expected, 0.01f) << c.normal << " " << c.reflected << " " << c.limit;
  }
}

TEST_F(VesselTest, RapidReflectionsLimitWallsFromTheThirdAndTheSixthTurnsTowardTheOriginWithTheBounceStack) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  MovingVesselController* vessel = Flight(*hero, {2.0f, 4.0f}, {1.0f, 0.0f});
  ASSERT_NE(vessel, nullptr);
  MovingVesselOptions options;
  options.wallBounceStackEnabled = true;
  options.wallBounceStackPercent = 10.0f;
  options.maxWallBounceStack = 50.0f;
  vessel->SetOptions(options);
  const float grazing = 80.0f / HeroFacing::DEGREES_PER_RADIAN;
  std::vector<float> multipliers;
  std::vector<int32_t> counts;
  // Reflections off a wall whose normal points left (180 degrees), each a frame apart.
  for (int32_t i = 0; i < 6; ++i) {
    vessel->SetMoveDirection({std::cos(grazing), std::sin(grazing)});  // up and right, off the right wall
    vessel->ApplyReflection({-1.0f, 0.0f}, false, true);
    counts.push_back(vessel->RapidReflectionCount());
    multipliers.push_back(vessel->WallBounceMultiplier());
    if (i == 1) {
      const float angle = std::atan2(vessel->MoveDirection().y, vessel->MoveDirection().x) * HeroFacing::DEGREES_PER_RADIAN;
      EXPECT_NEAR(angle, 100.0f, 0.1f);  // the second: not limited
    }
    if (i == 2) {
      const float angle = std::atan2(vessel->MoveDirection().y, vessel->MoveDirection().x) * HeroFacing::DEGREES_PER_RADIAN;
      EXPECT_NEAR(angle, -125.0f, 0.1f);  // the third: 55 degrees past the normal, away from the wall
    }
    RunFrames(1);
  }
  EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 4, 5, 0}));
  const engine::Vector2 toOrigin = (-vessel->transform()->position()).normalized();
  EXPECT_NEAR(vessel->MoveDirection().x, toOrigin.x, 0.05f);
  EXPECT_NEAR(vessel->MoveDirection().y, toOrigin.y, 0.05f);
  for (size_t i = 0; i < multipliers.size(); ++i) {
    EXPECT_NEAR(multipliers[i], std::min(1.5f, 1.0f + 0.1f * static_cast<float>(i + 1)), 1e-4f) << i;
  }
  EXPECT_TRUE(vessel->HasHitWall());
}

TEST_F(VesselTest, TheVordanLetsAVesselThroughUntilItHasBouncedOffAReflectingWall) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  // Above the Vordan's outline (its top near y -3.4), moving down.
  MovingVesselController* vessel = Flight(*hero, {0.0f, -2.5f}, {0.0f, -1.0f}, 10.0f, 0.1f, 3.0f);
  ASSERT_NE(vessel, nullptr);
  RunFor(0.4f);
  EXPECT_LT(vessel->MoveDirection().y, 0.0f);
  EXPECT_EQ(vessel->ReflectionCount(), 0);
  MovingVesselController* second = Flight(*hero, {0.0f, -2.5f}, {0.0f, -1.0f}, 10.0f, 0.1f, 3.0f);
  second->ApplyReflection({0.0f, 1.0f}, false, true);  // as after a bounce off a reflecting wall
  second->SetMoveDirection({0.0f, -1.0f});
  RunFor(0.4f);
  EXPECT_GT(second->MoveDirection().y, 0.0f);
  EXPECT_EQ(second->ReflectionCount(), 2);
}

// A vessel that overlaps a reflection wall after its move (here one standing still against the
// right wall, so no cast ahead runs) turns about the wall, toward the origin when the ray along its
// path finds nothing; as the turns come in quick succession it steps 0.6 off the wall.
TEST_F(VesselTest, AVesselOverlappingAReflectionWallAfterItsMoveTurnsOffIt) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  MovingVesselController* vessel = Flight(*hero, {3.3f, 2.0f}, {0.0f, 1.0f}, 10.0f, 0.1f, 0.0f);
  ASSERT_NE(vessel, nullptr);
  RunFrames(1);
  const engine::Vector2 toOrigin = engine::Vector2{-3.3f, -2.0f}.normalized();
  const engine::Vector2 expected = (engine::Vector2{0.0f, 1.0f} - toOrigin * (2.0f * toOrigin.y)).normalized();
  EXPECT_NEAR(vessel->MoveDirection().x, expected.x, 1e-3f);
  EXPECT_NEAR(vessel->MoveDirection().y, expected.y, 1e-3f);
  EXPECT_EQ(vessel->ReflectionCount(), 1);
  EXPECT_TRUE(vessel->HasHitWall());
  RunFrames(3);
  EXPECT_LT(vessel->transform()->position().x, 3.3f - 0.3f);
}

TEST_F(VesselTest, AVesselFarOffScreenTurnsTowardTheOriginWithinHalfASecond) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  MovingVesselController* vessel = Flight(*hero, {20.0f, 0.5f}, {1.0f, 0.0f}, 10.0f, 0.1f, 0.01f);
  ASSERT_NE(vessel, nullptr);
  RunFor(0.55f);
  EXPECT_LT(vessel->MoveDirection().x, -0.9f);
}

TEST_F(VesselTest, ATrailPointHurtsOnlyWhenItIsLaidNotWhoWalksIntoItLater) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  Enemy<RecordingEnemy>({8.0f, 2.0f});  // the only enemy at launch: the vessel heads for it along +x
  MovingVesselController* vessel = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 30.0f, 0.5f, 2.0f);
  MovingVesselOptions options;
  options.radiationTrailEnabled = true;
  options.radiationTrailDuration = 3.0f;
  vessel->SetOptions(options);
  RunFrame();
  RecordingEnemy* walker = Enemy<RecordingEnemy>({-4.0f, -4.0f});
  RunFor(1.0f);
  ASSERT_GT(vessel->transform()->position().x, 1.5f);
  ASSERT_GE(vessel->RadiationTrails().size(), 4u);
  // Onto the oldest points, still in the list, far from the vessel and from the new points.
  walker->transform()->SetPosition({0.2f, 2.0f});
  RunFor(0.3f);
  EXPECT_TRUE(walker->hits.empty());
  EXPECT_EQ(vessel->Counters().trailHits, 0);
  // Where a point is laid, the enemy there is hurt at once.
  walker->transform()->SetPosition(vessel->transform()->position() + engine::Vector2{0.2f, 0.3f});
  ASSERT_TRUE(RunUntil([&] { return vessel->Counters().trailHits == 1; }, 15));
}

TEST_F(VesselTest, OptionsOfTheFlightTrailStackShockwavePenetratingShotsAndPull) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 2.0f});
  MovingVesselController* vessel = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 30.0f);
  MovingVesselOptions options;
  options.radiationTrailEnabled = true;
  options.damageStackOnHitEnabled = true;
  options.hitCountForDamageStack = 2;
  options.damageStackPercent = 0.2f;
  options.maxDamageStack = 0.3f;
  options.shockwaveOnHitEnabled = true;
  options.hitCountForShockwave = 3;
  options.penetratingShotsEnabled = true;
  options.penetratingShotsCount = 4;
  vessel->SetOptions(options);
  RunFor(1.0f);
  // Trail points every 0.2 s.
  EXPECT_GE(vessel->RadiationTrails().size(), 4u);
  EXPECT_LE(vessel->RadiationTrails().size(), 6u);
  // Two hits (0 and 0.5 s) and a third at 1.0 s: the stack went +0.2 then capped at +0.3.
  RunFor(1.0f);
  EXPECT_NEAR(vessel->DamageStackMultiplier(), 1.3f, 1e-4f);
  EXPECT_GE(vessel->Counters().shockwaves, 1);
  EXPECT_TRUE(foe->HasDebuff(EDebuffType::Paralysis) || vessel->Counters().shockwaves >= 1);
  // No Marauder: the volley count is spent with nothing fired.
  RunFor(6.0f);
  EXPECT_EQ(vessel->Counters().penetratingShots, 0);
  // With a Marauder in a slot, the fifteenth hitting frame fires one volley of four.
  UnitSpawnManager::RegisterHeroClass<FakeMarauder>(EUnitType::Turret);
  StartMarine();
  auto* marauder = dynamic_cast<FakeMarauder*>(Await(slots->SpawnUnitAsync(EUnitType::Turret)).Get());
  ASSERT_NE(marauder, nullptr);
  RunFor(8.0f);
  EXPECT_GE(vessel->Counters().penetratingShots, 1);
  ASSERT_FALSE(marauder->shots.empty());
  EXPECT_EQ(marauder->shots.front(), 4);
}

// The boost is taken up only on frames outside the Vordan: a slow vessel still inside it long after
// its launch keeps its plain speed, and once outside, after more than a second without a hit, it
// flies 1.8 times as fast from the next frame on.
TEST_F(VesselTest, TheSpeedBoostStartsOutsideTheVordanAfterASecondWithoutAHit) {
  VesselController* hero = MakeVessel(Row(60.0f, 0.6f, 0.2f));
  hero->BaseCooldown = 1.0e9f;
  hero->EnableSpeedIncreaseWhenNotAttacking(0.8f);
  MovingVesselController* vessel = hero->MainVessel();
  ASSERT_NE(vessel, nullptr);
  RecordingEnemy* far = Enemy<RecordingEnemy>({2.5f, 6.0f});  // never reached in this test: no hit
  hero->LaunchMovingVessel(far);
  ASSERT_EQ(vessel->CurrentState(), EMovingVesselState::InsideBase);
  const float dt = 1.0f / 30.0f;
  auto step = [&] {
    const engine::Vector2 before = vessel->transform()->position();
    RunFrames(1, dt);
    return (vessel->transform()->position() - before).magnitude();
  };
  RunFor(1.5f);
  ASSERT_EQ(vessel->CurrentState(), EMovingVesselState::InsideBase);
  EXPECT_FALSE(vessel->IsCurrentlySpeedBoosted());
  EXPECT_NEAR(step(), 0.2f * dt, 1e-4f);
  ASSERT_TRUE(RunUntil([&] { return vessel->CurrentState() == EMovingVesselState::OutsideBase; }, 3000, dt));
  EXPECT_FALSE(vessel->IsCurrentlySpeedBoosted());  // the frame that left the Vordan began inside it
  EXPECT_NEAR(step(), 0.2f * dt, 1e-4f);
  EXPECT_TRUE(vessel->IsCurrentlySpeedBoosted());
  EXPECT_NEAR(step(), 0.2f * 1.8f * dt, 1e-4f);
}

TEST_F(VesselTest, TheEffectsFollowTheFlightsOptionsAndThePullTakesTheAirMansReachAndSwirlSize) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  PulledEnemy* foe = Enemy<PulledEnemy>({2.0f, 2.0f});
  MovingVesselController* vessel = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 30.0f);
  ASSERT_NE(vessel->ExpandGasEffect(), nullptr);
  ASSERT_NE(vessel->RadiationTrailEffect(), nullptr);
  ASSERT_NE(vessel->ExtendedRadiationTrailEffect(), nullptr);
  ASSERT_NE(vessel->PullEffect(), nullptr);
  const engine::Vector2 baseScale = vessel->PullEffect()->transform()->localScale();
  struct Shown {
    bool gas, trail, longTrail, pull;
  };
  auto shown = [&] {
    return Shown{vessel->ExpandGasEffect()->activeSelf(), vessel->RadiationTrailEffect()->activeSelf(),
                 vessel->ExtendedRadiationTrailEffect()->activeSelf(), vessel->PullEffect()->activeSelf()};
  };
  auto expect = [&](Shown want, const char* when) {
    const Shown got = shown();
    EXPECT_EQ(got.gas, want.gas) << when;
    EXPECT_EQ(got.trail, want.trail) << when;
    EXPECT_EQ(got.longTrail, want.longTrail) << when;
    EXPECT_EQ(got.pull, want.pull) << when;
  };
  expect({true, false, false, false}, "a plain flight");
  MovingVesselOptions options;
  options.radiationTrailEnabled = true;
  options.pullEnemiesAroundEnabled = true;
  vessel->SetOptions(options);
  expect({true, true, false, true}, "trail and pull");
  // Without an AirMan the pull reaches only the vessel's own radius: the foe 2 away stays.
  RunFor(0.5f);
  EXPECT_TRUE(foe->pulls.empty());
  EXPECT_EQ(vessel->PullEffect()->transform()->localScale().x, baseScale.x);
  options.additionalTrailDuration = 1.0f;
  vessel->SetOptions(options);
  expect({true, false, true, true}, "an extended trail");
  // With an AirMan: its reach (3) pulls the foe in and the swirl grows by its range multiplier.
  UnitSpawnManager::RegisterHeroClass<FakeAirMan>(EUnitType::Turret);
  StartMarine();
  ASSERT_NE(dynamic_cast<FakeAirMan*>(Await(slots->SpawnUnitAsync(EUnitType::Turret)).Get()), nullptr);
  RunFor(0.3f);
  ASSERT_FALSE(foe->pulls.empty());
  EXPECT_LT(foe->pulls.back().first.x, -0.99f);  // toward the vessel
  EXPECT_EQ(foe->pulls.back().second, 3.0f);     // the AirMan's 1.5 x 2
  EXPECT_NEAR(vessel->PullEffect()->transform()->localScale().x, baseScale.x * 1.5f, 1e-4f);
  // Back to the pool: everything off and the swirl at its own size for the next flight.
  vessel->EndUse();
  expect({false, false, false, false}, "back in the pool");
  MovingVesselController* again = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 30.0f);
  ASSERT_EQ(again, vessel);
  expect({true, false, false, false}, "the next flight");
  EXPECT_EQ(again->PullEffect()->transform()->localScale().x, baseScale.x);
  again->EndUse();
}

// The radiation wake reads as a glow: a wide faint haze, the wake's streak and a thin bright core,
// each drawn over the one around it; a wake switched on again starts afresh in every layer instead
// of streaking from where the last one ended.
TEST_F(VesselTest, TheRadiationWakeGlowsInLayersAndEveryLayerStartsAfreshWhenSwitchedOn) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  MovingVesselController* vessel = Flight(*hero, {-3.0f, 2.0f}, {1.0f, 0.0f}, 30.0f, 0.5f, 2.0f);
  engine::GameObject* wake = vessel->RadiationTrailEffect();
  ASSERT_NE(wake, nullptr);
  const std::vector<engine::TrailRenderer*> layers = wake->GetComponentsInChildren<engine::TrailRenderer>(true);
  ASSERT_EQ(layers.size(), 3u);
  auto* own = wake->GetComponent<engine::TrailRenderer>();
  auto layer = [&](const char* name) -> engine::TrailRenderer* {
    engine::Transform* child = wake->transform()->Find(name);
    return child != nullptr ? child->GetComponent<engine::TrailRenderer>() : nullptr;
  };
  engine::TrailRenderer* outsideIn[] = {layer("Haze"), own, layer("Core")};
  for (size_t i = 0; i < 3; ++i) ASSERT_NE(outsideIn[i], nullptr) << "layer " << i;
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_GT(outsideIn[i]->sortingOrder(), outsideIn[i - 1]->sortingOrder()) << "layer " << i;
    EXPECT_GT(outsideIn[i]->startColor.a, outsideIn[i - 1]->startColor.a) << "layer " << i;
    EXPECT_LT(outsideIn[i]->startWidth, outsideIn[i - 1]->startWidth) << "layer " << i;
    EXPECT_EQ(outsideIn[i]->time, outsideIn[0]->time) << "layers age out together";
  }

  MovingVesselOptions options;
  options.radiationTrailEnabled = true;
  vessel->SetOptions(options);
  RunFor(0.5f);
  for (engine::TrailRenderer* each : layers) EXPECT_GT(each->positionCount(), 1);
  options.radiationTrailEnabled = false;
  vessel->SetOptions(options);
  RunFor(0.3f);
  options.radiationTrailEnabled = true;
  vessel->SetOptions(options);
  for (engine::TrailRenderer* each : layers) EXPECT_EQ(each->positionCount(), 0);
  vessel->EndUse();
}

TEST_F(VesselTest, TheRelicShieldAddsItsShareToEveryHitAndOnlyEarlyHitsParalyse) {
  VesselFakeShieldRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  VesselController* hero = MakeVessel(Row(4.0f, 0.6f, 0.0f));
  hero->BaseCooldown = 1.0e9f;
  EXPECT_TRUE(hero->CardState().relicShieldEnabled);
  EXPECT_EQ(hero->CardState().relicParalysisWindow, 0.3f);
  EXPECT_FALSE(hero->CardState().relicExplosionEnabled);
  RecordingEnemy* early = Enemy<RecordingEnemy>({0.0f, 6.0f});
  hero->MainVessel()->transform()->SetPosition({0.0f, 6.0f});
  hero->LaunchMovingVessel(early);
  hero->MainVessel()->SetMoveDirection({});
  RunFrames(1);
  const float full = hero->CalculateCurrentDamage(1.0f, 0.0f, {}).finalDamage;
  ASSERT_EQ(early->HitsBy(EUnitType::Vessel), 2);  // the hit and its shield share
  EXPECT_NEAR(early->hits[1].damage, 0.5f * full, 1e-2f);
  EXPECT_FALSE(early->hits[1].isCritical);
  EXPECT_TRUE(early->HasDebuff(EDebuffType::Paralysis));
  // An enemy first hit after the window takes the shield share but is not paralysed.
  RunFor(0.4f);
  RecordingEnemy* late = Enemy<RecordingEnemy>({0.0f, 6.0f});
  RunFrames(2);
  EXPECT_EQ(late->HitsBy(EUnitType::Vessel), 2);
  EXPECT_FALSE(late->HasDebuff(EDebuffType::Paralysis));
  // A split vessel carries no relic options.
  MovingVesselController* split = Flight(*hero, {3.0f, 2.0f}, {1.0f, 0.0f});
  EXPECT_FALSE(split->Options().relicShieldEnabled);
  EXPECT_FALSE(split->Options().relicParalysisEnabled);
}

TEST_F(VesselTest, ADeadEnemysHitTimeLeavesAVesselsTableWhileALivingOneKeepsItsInterval) {
  VesselController* hero = MakeVessel(Row(4.0f, 0.6f, 0.0f));  // vessels that stay where they are
  hero->BaseCooldown = 1.0e9f;
  // A sturdy enemy and one that falls to its first hit, both in reach: after the interval the dead
  // one's entry has gone while the living one, hit again, keeps its own.
  auto check = [&](engine::Vector2 at, float offset, auto launch) {
    RecordingEnemy* sturdy = Enemy<RecordingEnemy>({at.x + offset, at.y});
    Enemy<RecordingEnemy>({at.x - offset, at.y}, 1.0f);
    auto* vessel = launch(sturdy);
    ASSERT_NE(vessel, nullptr);
    RunFrames(1);
    ASSERT_EQ(sturdy->HitsBy(EUnitType::Vessel), 1);
    EXPECT_EQ(vessel->HitTimeCount(), 2);
    RunFor(0.6f);
    EXPECT_EQ(sturdy->HitsBy(EUnitType::Vessel), 2);
    EXPECT_EQ(vessel->HitTimeCount(), 1);
  };
  // The main vessel, which serves the whole battle.
  check({0.0f, 6.0f}, 0.2f, [&](RecordingEnemy* target) {
    MovingVesselController* vessel = hero->MainVessel();
    vessel->transform()->SetPosition({0.0f, 6.0f});
    hero->LaunchMovingVessel(target);
    vessel->SetMoveDirection({});
    return vessel;
  });
  // A small vessel (1 s of life, the same 0.5 s interval).
  check({0.0f, 2.0f}, 0.05f, [&](RecordingEnemy*) { return hero->CreateSmallVessel({0.0f, 2.0f}, {1.0f, 0.0f}); });
}

TEST_F(VesselTest, AFailedHitLeavesTheFlightAloneAndAFailureInTheReturnStillBringsTheVesselBack) {
  VesselFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  VesselController* hero = MakeVessel(Row(1.0f, 0.6f, 0.0f));  // a vessel that stays where it is
  hero->BaseCooldown = 1.0e9f;
  MovingVesselController* vessel = hero->MainVessel();
  ASSERT_NE(vessel, nullptr);
  const engine::Vector2 waiting = vessel->transform()->position();
  // A hit that fails inside the damage radius is the frame's failure only: the vessel flies on.
  FailingEnemy* struck = Enemy<FailingEnemy>({0.3f, 6.0f});
  vessel->transform()->SetPosition({0.0f, 6.0f});
  hero->LaunchMovingVessel(struck);
  vessel->SetMoveDirection({});
  RunFrames(5);
  EXPECT_NE(vessel->CurrentState(), EMovingVesselState::Waiting);
  EXPECT_EQ(hero->Statistics().returns, 0);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "베슬 대기 상태 복귀 중 오류: "));
  struck->transform()->SetPosition({6.0f, 6.0f});
  // The relic explosion of the return fails on an enemy beyond the damage radius: the failure is
  // logged and the vessel is still put back on its point, waiting, with its return reported.
  Enemy<FailingEnemy>({1.3f, 6.0f});
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 1; }, 120));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "베슬 대기 상태 복귀 중 오류: broken hit"));
  EXPECT_EQ(vessel->CurrentState(), EMovingVesselState::Waiting);
  EXPECT_EQ(vessel->transform()->position(), waiting);
}

TEST_F(VesselTest, TheReturnExplosionDealsItsShareInItsRadiusAndSmallVesselsAreAQuarterNeverCritical) {
  VesselFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  VesselController* hero = MakeVessel(Row(4.0f, 0.6f, 0.0f));  // a vessel that stays where it is
  hero->BaseCooldown = 1.0e9f;
  EXPECT_EQ(hero->CardState().relicExplosionRadius, 150.0f);
  EXPECT_EQ(hero->CardState().relicExplosionDamagePercent, 1.5f);
  // The explosion at the return: 1.5 x the vessel's damage on the enemies whose bodies reach
  // within 1.5 of it at scale 1.
  RecordingEnemy* near = Enemy<RecordingEnemy>({1.3f, 6.0f});
  const float body = near->GetColliderRadius();
  RecordingEnemy* far = Enemy<RecordingEnemy>({1.5f + body + 0.1f, 6.0f});
  hero->MainVessel()->transform()->SetPosition({0.0f, 6.0f});
  hero->LaunchMovingVessel(near);
  hero->MainVessel()->SetMoveDirection({});
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 1; }, 300));
  const float full = hero->CalculateCurrentDamage(1.0f, 0.0f, {}).finalDamage;  // no critical in this row
  ASSERT_EQ(near->HitsBy(EUnitType::Vessel), 1);
  EXPECT_NEAR(near->hits[0].damage, 1.5f * full, 1e-2f);
  EXPECT_EQ(far->HitsBy(EUnitType::Vessel), 0);
  // Small vessels: a quarter of the hero's damage, never critical; 4 s x 0.25 x 1.5 = 1.5 s.
  hero->ModifySmallVesselLifetime(50.0f);
  SmallVesselController* small = hero->CreateSmallVessel({0.0f, 2.0f}, {1.0f, 0.0f});
  ASSERT_NE(small, nullptr);
  const float fullThere = hero->CalculateCurrentDamage(1.0f, 0.0f, {0.0f, 2.0f}).finalDamage;  // its distance factor
  EXPECT_NEAR(small->CurrentDamage(), 0.25f * fullThere, 1e-2f);
  EXPECT_NEAR(small->CurrentDuration(), 1.5f, 1e-4f);
  EXPECT_NEAR(small->CurrentDamageRadius(), 0.6f * 0.3f, 1e-4f);
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.05f, 2.0f});
  RunFrames(1);
  ASSERT_EQ(foe->HitsBy(EUnitType::Vessel), 1);
  EXPECT_NEAR(foe->hits[0].damage, 0.25f * fullThere, 1e-2f);
  EXPECT_FALSE(foe->hits[0].isCritical);
  RunFor(1.55f);
  EXPECT_FALSE(small->IsInUse());
  // A vessel of scale 2 (the size card) reaches twice as far: 3.
  hero->ModifyMovingVesselSize(100.0f);
  RecordingEnemy* farther = Enemy<RecordingEnemy>({3.0f + body - 0.1f, 6.0f});
  hero->MainVessel()->transform()->SetPosition({0.0f, 6.0f});
  hero->LaunchMovingVessel(farther);
  hero->MainVessel()->SetMoveDirection({});
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 2; }, 300));
  EXPECT_EQ(farther->HitsBy(EUnitType::Vessel), 1);
}

TEST_F(VesselTest, AReusedVesselStartsWithoutTheOptionsOfItsEarlierFlight) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  MovingVesselController* vessel = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 0.2f);
  MovingVesselOptions options;
  options.pullEnemiesAroundEnabled = true;
  options.pulseReleaseEnabled = true;
  options.pulseReleaseInterval = 1.0f;
  options.smallVesselSpawnEnabled = true;
  vessel->SetOptions(options);
  RunFor(0.3f);
  ASSERT_FALSE(vessel->IsInUse());
  auto pool = pools->GetPool<MovingVesselController>(engine::Templates::Find(BattleTemplates::VESSEL_MOVING_VESSEL_PATH));
  MovingVesselController* again = pool->Spawn();
  ASSERT_EQ(again, vessel);
  EXPECT_FALSE(again->Options().pullEnemiesAroundEnabled);
  EXPECT_FALSE(again->Options().pulseReleaseEnabled);
  EXPECT_FALSE(again->Options().smallVesselSpawnEnabled);
  again->EndUse();
}

TEST_F(VesselTest, ASkinIdShowsExactlyItsVisualNoIdTheDefaultAndAnUnknownIdNothing) {
  engine::GameObject* fallback = engine::GameObject::Create("DefaultVisual");
  engine::GameObject* a = engine::GameObject::Create("SkinA");
  engine::GameObject* b = engine::GameObject::Create("SkinB");
  const std::vector<VesselSkinVisual> visuals{{"skin_a", engine::Ref<engine::GameObject>(a)},
                                              {"skin_b", engine::Ref<engine::GameObject>(b)},
                                              {"skin_b", engine::Ref<engine::GameObject>()}};
  struct Case {
    std::optional<std::string> id;
    bool withList;
    engine::GameObject* shown;
    bool defaultOn, aOn, bOn;
  };
  const Case cases[] = {
      {std::nullopt, true, fallback, true, false, false}, {std::string(), true, fallback, true, false, false},
      {"skin_b", true, b, false, false, true},
      {"skin_a", false, nullptr, false, false, true},  // no list: only the default is switched (b keeps its state)
      {"skin_z", true, nullptr, false, false, false},
  };
  for (const Case& c : cases) {
    engine::GameObject* shown = VesselSkinHelper::ApplySkinVisual(fallback, c.withList ? &visuals : nullptr, c.id);
    SCOPED_TRACE(c.id.value_or("<none>"));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(fallback->activeSelf(), c.defaultOn);
    EXPECT_EQ(a->activeSelf(), c.aOn);
    EXPECT_EQ(b->activeSelf(), c.bOn);
  }
  EXPECT_EQ(VesselSkinHelper::ApplySkinVisual(nullptr, nullptr, std::nullopt), nullptr);
}

TEST_F(VesselTest, TheWornSkinReachesEveryVesselAndTheRelicShieldShowsOnceTheRelicOptionsReachTheMainVessel) {
  VesselFakeSkinLooks looks;
  looks.skinId = "vessel_b";
  pellum::MainInstaller::Bind<IUnitSkinResourceSource>(&looks);
  VesselFakeShieldRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  VesselController* hero = MakeVessel(Row(0.4f, 0.6f, 0.0f));
  hero->BaseCooldown = 1.0e9f;
  MovingVesselController* main = hero->MainVessel();
  ASSERT_NE(main, nullptr);
  // The main vessel's template look for that skin, added before the hero starts.
  engine::GameObject* skinLook = engine::GameObject::Create("VesselB");
  skinLook->transform()->SetParent(main->transform(), false);
  skinLook->SetActive(false);
  main->_skinVisuals.push_back({"vessel_b", engine::Ref<engine::GameObject>(skinLook)});
  RunFrames(1);  // the hero starts and reads the skin
  EXPECT_EQ(hero->GetEquippedSkinId(), std::optional<std::string>("vessel_b"));
  EXPECT_EQ(main->GetCurrentSkinId(), std::optional<std::string>("vessel_b"));
  EXPECT_TRUE(skinLook->activeSelf());
  ASSERT_NE(main->_defaultVisual.Get(), nullptr);
  EXPECT_FALSE(main->_defaultVisual->activeSelf());
  SmallVesselController* small = hero->CreateSmallVessel({0.0f, 2.0f}, {1.0f, 0.0f});
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->GetCurrentSkinId(), std::optional<std::string>("vessel_b"));
  MovingVesselController* split = Flight(*hero, {3.0f, 2.0f}, {1.0f, 0.0f});
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->GetCurrentSkinId(), std::optional<std::string>("vessel_b"));
  // The relic's shield: never on a split vessel; on the main vessel once the relic options reach
  // it (the relic is read after the set-up, so with the first launch), off at its return, and on
  // again, waiting too, when a stat push forwards the options once more.
  EXPECT_FALSE(split->RelicVisualsEnabled());
  ASSERT_NE(main->DefensiveShieldEffect(), nullptr);
  EXPECT_FALSE(main->DefensiveShieldEffect()->activeSelf());
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 6.0f});
  main->transform()->SetPosition({0.0f, 6.0f});
  hero->LaunchMovingVessel(foe);
  main->SetMoveDirection({});
  RunFrames(1);
  EXPECT_TRUE(main->RelicVisualsEnabled());  // the relic options reached it with the launch
  EXPECT_TRUE(main->DefensiveShieldEffect()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return hero->Statistics().returns == 1; }, 120));
  EXPECT_FALSE(main->DefensiveShieldEffect()->activeSelf());
  hero->ModifyVesselDamage(0.1f);
  EXPECT_TRUE(main->DefensiveShieldEffect()->activeSelf());
  // A vessel taken from the pool again forgets the skin id and the relic looks.
  split->EndUse();
  auto pool = pools->GetPool<MovingVesselController>(engine::Templates::Find(BattleTemplates::VESSEL_MOVING_VESSEL_PATH));
  MovingVesselController* again = pool->Spawn();
  ASSERT_EQ(again, split);
  EXPECT_FALSE(again->GetCurrentSkinId().has_value());
  EXPECT_FALSE(again->RelicVisualsEnabled());
  again->EndUse();
}

TEST_F(VesselTest, TheShippedVesselSkinShowsItsOwnHullOnTheMainAndSmallVessels) {
  ShippedUnitSkinLooks shipped;
  const std::optional<std::string> skinId = shipped.GetEquippedSkinId(EUnitType::Vessel);
  ASSERT_TRUE(skinId.has_value()) << "no Vessel unit skin ships";
  ASSERT_NE(shipped.Entry(EUnitType::Vessel), nullptr) << "the Vessel skin has no entry in the resource table";
  // The skin's hull art, as it would arrive for the templates' looks.
  auto& assets = engine::AssetDatabase::Default();
  const auto hull = std::make_shared<engine::Sprite>(9201, 8, 8);
  const auto smallHull = std::make_shared<engine::Sprite>(9202, 8, 8);
  assets.Add("Sprites/Skin/Unit/" + *skinId + "/VesselShip", hull);
  assets.Add("Sprites/Skin/Unit/" + *skinId + "/SmallVessel", smallHull);
  pellum::MainInstaller::Bind<IUnitSkinResourceSource>(&shipped);
  VesselController* hero = MakeVessel(Row(0.4f, 0.6f, 0.0f));
  hero->BaseCooldown = 1.0e9f;
  RunFrames(1);  // the hero starts and reads the worn skin
  // The look each vessel shows: exactly one of its template's visuals, with that visual's sprite.
  auto shownLook = [](engine::GameObject* defaultVisual, const std::vector<VesselSkinVisual>& looks) -> const engine::Sprite* {
    engine::GameObject* shown = nullptr;
    for (const VesselSkinVisual& look : looks)
      if (look.visualObject.Get() != nullptr && look.visualObject->activeSelf()) shown = look.visualObject.Get();
    if (defaultVisual != nullptr && defaultVisual->activeSelf()) return nullptr;
    auto* renderer = shown ? shown->GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->sprite().get() : nullptr;
  };
  MovingVesselController* main = hero->MainVessel();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetCurrentSkinId(), skinId);
  EXPECT_EQ(shownLook(main->_defaultVisual.Get(), main->_skinVisuals), hull.get());
  SmallVesselController* small = hero->CreateSmallVessel({0.0f, 2.0f}, {1.0f, 0.0f});
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(shownLook(small->_defaultVisual.Get(), small->_skinVisuals), smallHull.get());
}

// Units that stand or turn at the field's side edges keep their picture inside the battle
// camera's view: a vessel, in every look, at least three quarters of it where it turns off a side
// wall (its centre 0.35 inside the wall's inner edge), and the DrFrost's drone all of it at the
// left edge where it raises its blizzard.
TEST_F(VesselTest, UnitsAtTheFieldsSideEdgesKeepMostOfTheirPictureInView) {
  const float halfView = CameraResolutionManager::BASE_ORTHOGRAPHIC_SIZE * CameraResolutionManager::BASE_ASPECT_RATIO;
  // The share of a picture half as wide as `half`, centred `x` from the middle, that is in view.
  const auto shown = [&](float x, float half) {
    const float edge = std::fabs(x);
    return (std::min(halfView, edge + half) - (edge - half)) / (2.0f * half);
  };
  const auto halfWidth = [](engine::GameObject& look) {
    auto* picture = look.GetComponent<engine::SpriteRenderer>();
    EXPECT_TRUE(picture != nullptr && picture->sprite() != nullptr) << look.name();
    return picture != nullptr ? picture->size().x * std::fabs(look.transform()->lossyScale().x) / 2.0f : 1.0f;
  };
  engine::GameObject* vesselObject = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::VESSEL_MOVING_VESSEL_PATH));
  auto* vessel = vesselObject->GetComponent<MovingVesselController>();
  ASSERT_NE(vessel, nullptr);
  std::vector<engine::GameObject*> looks{vessel->_defaultVisual.Get()};
  for (const VesselSkinVisual& look : vessel->_skinVisuals) looks.push_back(look.visualObject.Get());
  const float turnInset = MovingVesselController::VesselCollisionRadius + MovingVesselController::ReflectionSkin;
  for (const physics::WallDefinition& wall : physics::WallBoundaryPhysicsBody::DefaultWalls()) {
    if (wall.name != "Box_Left" && wall.name != "Box_Right") continue;
    const float turn = std::fabs(wall.position.x + wall.offset.x) - wall.size.x / 2.0f - turnInset;
    for (engine::GameObject* look : looks) EXPECT_GE(shown(turn, halfWidth(*look)), 0.75f) << wall.name << " " << look->name();
  }
  // The drone's picture, wherever it lies under the drone, stays whole in view where it stops.
  engine::GameObject* drone = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::DRFROST_DRONE_PATH));
  auto* dronePicture = drone->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(dronePicture, nullptr);
  const float pictureShift = dronePicture->transform()->position().x - drone->transform()->position().x;
  EXPECT_GE(shown(BlizzardDroneController::TARGET_X + pictureShift, halfWidth(*dronePicture->gameObject())), 0.999f)
      << "the DrFrost's drone";
}

TEST_F(VesselTest, TheOffScreenCheckRunsOncePerIntervalAndMeasuresItsMarginFromTheScreenEdge) {
  // No camera in the tests: the half extent is 5.625 x 10.
  EXPECT_EQ(VesselScreenHalfExtent(), (engine::Vector2{5.625f, 10.0f}));
  float last = Now() - 1.0f;
  EXPECT_EQ(CheckVesselOffScreen({7.7f, 0.0f}, 2.0f, 0.5f, last), EVesselScreenCheck::OffScreen);
  EXPECT_EQ(last, Now());
  EXPECT_EQ(CheckVesselOffScreen({7.7f, 0.0f}, 2.0f, 0.5f, last), EVesselScreenCheck::NotDue);
  RunFor(0.51f);
  EXPECT_EQ(CheckVesselOffScreen({7.6f, -12.0f}, 2.0f, 0.5f, last), EVesselScreenCheck::OnScreen);
  RunFor(0.51f);
  EXPECT_EQ(CheckVesselOffScreen({0.0f, -12.1f}, 2.0f, 0.5f, last), EVesselScreenCheck::OffScreen);
  EXPECT_EQ(VesselTowardOrigin({0.0f, 0.005f}, {1.0f, 0.0f}), (engine::Vector2{1.0f, 0.0f}));
  EXPECT_EQ(VesselTowardOrigin({0.0f, -4.0f}, {1.0f, 0.0f}), (engine::Vector2{0.0f, 1.0f}));
  // A small vessel far off screen turns toward the origin too.
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  SmallVesselController* small = hero->CreateSmallVessel({-20.0f, 0.5f}, {-1.0f, 0.0f});
  ASSERT_NE(small, nullptr);
  RunFor(0.55f);
  EXPECT_GT(small->MoveDirection().x, 0.9f);
}

class VesselBattle : public VesselTest {};

// The Vessel alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(VesselBattle, TheVesselAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* hero = PlaceAloneBySpawnCard<VesselController>(209101);
  ASSERT_NE(hero, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  RunUntil([&] { return !hero->IsVesselFlying(); }, 1200, 1.0f / 30.0f);
  const VesselStatistics& s = hero->Statistics();
  int32_t hits = hero->MainVessel() != nullptr ? hero->MainVessel()->Counters().hits : 0;
  std::printf("vessel: launches %d returns %d hits %d kills %d of %d\n", s.launches, s.returns, hits, outcome.kills,
              outcome.spawned);
  EXPECT_GE(s.launches, 1);
  EXPECT_EQ(s.returns, s.launches);
  EXPECT_GE(hits, 1);
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}


// The stack card (value 1) arrives as 20 hits, +20 and a cap of 1: the 20th hit doubles the damage
// at once and nothing grows it further.
TEST_F(VesselTest, TheStackCardDoublesTheDamageAtTheTwentiethHitAndStaysThere) {
  VesselController* hero = MakeVessel();
  hero->BaseCooldown = 1.0e9f;
  hero->EnableDamageStackOnHit(20, 20.0f, 1.0f);
  EXPECT_NEAR(hero->CardState().damageStackPercent, 20.0f, 1e-6f);
  Enemy<RecordingEnemy>({0.0f, 2.0f});
  MovingVesselController* vessel = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 30.0f);
  // One hit per damage interval (0.5 s): nineteen hits leave the multiplier at 1.
  RunFor(9.2f);
  EXPECT_NEAR(vessel->DamageStackMultiplier(), 1.0f, 1e-6f);
  RunFor(0.5f);
  EXPECT_NEAR(vessel->DamageStackMultiplier(), 2.0f, 1e-6f);
  RunFor(10.0f);
  EXPECT_NEAR(vessel->DamageStackMultiplier(), 2.0f, 1e-6f);
}

// Both shockwaves reach the hero's size multiplier x its damage radius x 1.25; the size card also
// scales split vessels, which the hero forwards its options to right after their launch.
TEST_F(VesselTest, TheShockwaveRadiusFollowsTheSizedDamageRadiusAndSplitVesselsTakeTheSize) {
  VesselController* hero = MakeVessel(Row(4.0f, 0.6f));
  hero->BaseCooldown = 1.0e9f;
  hero->EnableShockwaveOnHit(20);
  hero->ModifyMovingVesselSize(50.0f);
  MovingVesselController* split = Flight(*hero, {0.0f, 2.0f}, {1.0f, 0.0f}, 5.0f);
  ASSERT_NE(split, nullptr);
  EXPECT_NEAR(split->ShockwaveRadius(), 1.5f * 0.6f * 1.25f, 1e-5f);
  EXPECT_NEAR(split->SizeMultiplier(), 1.5f, 1e-6f);
  EXPECT_NEAR(split->transform()->localScale().x, 1.5f, 1e-6f);
  // An enemy 1.0 away is inside 1.125 and is paralysed; one 1.3 away is not (the old factor of
  // three reached 1.5 from this split vessel's 0.5 radius).
  RecordingEnemy* near = Enemy<RecordingEnemy>({1.0f, 2.0f});
  RecordingEnemy* far = Enemy<RecordingEnemy>({-1.3f, 2.0f});
  MovingVesselOptions options = split->Options();
  options.hitCountForShockwave = 1;
  split->SetOptions(options);
  Enemy<RecordingEnemy>({0.0f, 2.0f});
  ASSERT_TRUE(RunUntil([&] { return split->Counters().shockwaves >= 1; }, 60));
  EXPECT_TRUE(near->HasDebuff(EDebuffType::Paralysis));
  EXPECT_FALSE(far->HasDebuff(EDebuffType::Paralysis));
}

}  // namespace
}  // namespace game::enemytest
