// The Carrier: a wave with no enemy, the cooldown from the last return, the start stages by the
// launch count's parity, the horde attack counts, cards 901 and 917, the interceptor's states (no
// first target, three failed searches, a new SpawnVersion, the chase at 3 x range, 120 s),
// evolution counts, the shots' penetration and swept hits, split shots, the pulse's hits per
// enemy life, the reset of a reused interceptor, the relic angles, the chip's extra waves, the
// clean-up of a battle that ends mid-wave, the skin skill's interceptor, the skin's stage sprites
// and the ultra-energy glow, the horde buff's fan, and a battle on the shipped data with the
// Carrier alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/object/Template.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "engine/util/Enum.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/data/meta/CurrencyDataAssets.h"
#include "game/data/skins/SkinTableRecords.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/ShippedUnitSkinLooks.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/heroes/marauder/MarauderController.h"
#include "game/battle/heroes/carrier/InterceptorController.h"
#include "game/battle/heroes/carrier/InterceptorProjectile.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

// A relic of rank 10: every wave, two interceptors and one more.
struct CarrierFakeRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 10; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData start{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    start.arg1 = 1.0f;
    start.arg2 = 2.0f;
    start.arg3 = 0.5f;
    start.arg4 = 2.0f;
    RelicSkillDataData more{.id = 2, .skillType = type, .rank = 10, .skllDesc = {}};
    more.arg1 = 1.0f;
    return {start, more};
  }
};

// The Carrier's worn unit skin: stage sprites for its interceptors.
class CarrierFakeSkinLooks : public IUnitSkinResourceSource {
 public:
  std::array<std::string, 3> sprites;
  std::shared_ptr<const engine::GameObjectTemplate> GetSubObjectTemplate(EUnitType, const std::string&) const override { return nullptr; }
  std::optional<EEffectType> GetHitEffect(EUnitType) const override { return std::nullopt; }
  std::optional<std::array<std::string, 3>> GetSubObjectStageSprites(EUnitType unitType, const std::string& subObject) const override {
    if (unitType != EUnitType::Carrier || subObject != "Interceptor") return std::nullopt;
    return sprites;
  }
};

class CarrierTest : public MarineTest {
 protected:
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    pellum::MainInstaller::Clean<IUnitSkinResourceSource>();
    pellum::MainInstaller::Clean<IUnitLevelSource>();
    UnitSpawnManager::RegisterHeroClass<TurretController>(EUnitType::Turret);
    MarineTest::TearDown();
  }
  static std::shared_ptr<CarrierDataSO> Row(int32_t drones = 2, int32_t attacks = 3, float droneCooldown = 0.4f) {
    auto data = std::make_shared<CarrierDataSO>();
    data->unitRaceType = EUnitRaceType::Alien;
    data->damage = 10.0f;
    data->critPercentage = 0.0f;
    data->cooldown = 2.0f;
    data->range = 9.0f;
    data->droneNumber = drones;
    data->droneAttackCount = attacks;
    data->droneRange = 1.5f;
    data->droneSpeed = 4.0f;
    data->droneCooldown = droneCooldown;
    data->pulseRadius = 1.0f;
    return data;
  }
  CarrierController* MakeCarrier(std::shared_ptr<CarrierDataSO> data = Row(), engine::Vector2 at = {1.2f, -4.9f}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::CARRIER_PATH));
    object->transform()->SetPosition(at);
    auto* carrier = object->GetComponent<CarrierController>();
    Await(carrier->InitializeAsync(std::move(data), 0));
    return carrier;
  }
  std::shared_ptr<pellum::IObjectPool<InterceptorController>> InterceptorPool() {
    return pools->GetPool<InterceptorController>(engine::Templates::Find(BattleTemplates::CARRIER_INTERCEPTOR_PATH), 10, 50);
  }
  // One interceptor of the Carrier's pool launched from the point.
  InterceptorController* Launch(CarrierController& carrier, engine::Vector2 at, BaseEnemyController* first, int32_t attacks = 3) {
    InterceptorController* interceptor = InterceptorPool()->Spawn();
    interceptor->transform()->SetPosition(at);
    InterceptorLaunch launch;
    launch.carrier = &carrier;
    launch.firstTarget = first;
    launch.attackCount = attacks;
    launch.moveSpeed = 4.0f;
    launch.attackRange = 1.5f;
    launch.attackInterval = 0.4f;
    interceptor->Initialize(launch);
    return interceptor;
  }
  std::vector<InterceptorController*> InUse() {
    std::vector<InterceptorController*> found;
    for (InterceptorController* i : engine::Object::FindObjectsOfType<InterceptorController>(true)) {
      if (i->IsInUse()) found.push_back(i);
    }
    return found;
  }
  float Now() const { return engine::SceneTime::time(); }
};

// The row's reader answers "0" for a parameter the row lacks, and that is the value; only a text
// that is no number keeps the data's value.
TEST_F(CarrierTest, TheUpgradeRowSetsAttacksAndDroneCooldownAndARowWithoutThemGivesZero) {
  const int32_t attacks[] = {5, 0, 3};
  const float droneCooldown[] = {0.3f, 0.05f, 0.4f};
  ForEachUpgradeParameters(
      EUnitType::Carrier,
      {R"({"parameters":[{"name":"droneAttackCount","value":" 5 "},{"name":"droneCooldown","value":"0.3"}]})",
       R"({"parameters":[{"name":"damage","value":"0.1"}]})",
       R"({"parameters":[{"name":"droneAttackCount","value":"4.5"},{"name":"droneCooldown","value":"fast"}]})"},
      [&](size_t i) {
        CarrierController* carrier = MakeCarrier();
        EXPECT_EQ(carrier->CardState().currentInterceptorAttacks, attacks[i]);
        EXPECT_FLOAT_EQ(carrier->CurrentDroneCooldown(), droneCooldown[i]);
      });
}

TEST_F(CarrierTest, AWaveWithoutAnEnemyLeavesTheCarrierReadyAndTheCooldownStartsAtTheLastReturn) {
  CarrierController* carrier = MakeCarrier();
  RunFrames(3);
  EXPECT_FALSE(carrier->InterceptorsDeployed());  // nothing in range: ready again at once
  EXPECT_EQ(carrier->Statistics().waves, 0);
  RecordingEnemy* foe = Enemy<RecordingEnemy>({1.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().interceptors == 2; }, 60));
  EXPECT_TRUE(carrier->InterceptorsDeployed());
  EXPECT_EQ(carrier->LaunchCount(), 1);
  for (const auto& i : carrier->ActiveInterceptors()) EXPECT_EQ(i->CurrentStage(), 1);
  ASSERT_TRUE(RunUntil([&] { return !carrier->InterceptorsDeployed(); }, 1200));
  const float back = Now();
  EXPECT_GT(foe->HitsBy(EUnitType::Carrier), 0);
  EXPECT_EQ(carrier->Statistics().shots, 6);  // two interceptors, three attacks each
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().waves == 2; }, 400));
  EXPECT_NEAR(Now() - back, 2.0f + 0.3f, 0.05f);  // the cooldown, then the wave's 300 ms
}

// An interceptor without its fire point makes its attacks without a shot.
TEST_F(CarrierTest, AnInterceptorWithoutItsFirePointFiresNoShot) {
  CarrierController* carrier = MakeCarrier();
  carrier->BaseCooldown = 1.0e6f;
  RecordingEnemy* foe = Enemy<RecordingEnemy>({1.2f, 1.0f});
  InterceptorController* interceptor = Launch(*carrier, {1.2f, 0.0f}, foe);
  interceptor->_interceptorFirePoint = {};
  RunUntil([&] { return interceptor->AttacksMade() > 0; }, 600);
  RunFor(1.0f);
  EXPECT_GT(interceptor->AttacksMade(), 0);
  EXPECT_EQ(foe->HitsBy(EUnitType::Carrier), 0);
  for (InterceptorProjectile* shot : engine::Object::FindObjectsOfType<InterceptorProjectile>(true)) EXPECT_FALSE(shot->IsInUse());
}

// Interceptors launched with no attacks fly out and back without firing.
TEST_F(CarrierTest, AWaveOfInterceptorsWithNoAttacksFliesOutAndBackWithoutFiring) {
  CarrierController* carrier = MakeCarrier(Row(2, 0));
  RecordingEnemy* foe = Enemy<RecordingEnemy>({1.0f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().interceptors == 2; }, 60));
  ASSERT_TRUE(RunUntil([&] { return !carrier->InterceptorsDeployed(); }, 1200));
  EXPECT_EQ(carrier->Statistics().shots, 0);
  EXPECT_EQ(foe->HitsBy(EUnitType::Carrier), 0);
}

// The set-up fills the interceptor pool with ten free interceptors and the shots' pool with twenty
// ahead of the first wave.
TEST_F(CarrierTest, TheSetUpPrewarmsTenInterceptorsAndTwentyShotsBeforeTheFirstWave) {
  CarrierController* carrier = MakeCarrier();
  RunFrames(10);
  EXPECT_EQ(carrier->Statistics().waves, 0);
  EXPECT_EQ(engine::Object::FindObjectsOfType<InterceptorController>(true).size(), 10u);
  EXPECT_EQ(engine::Object::FindObjectsOfType<InterceptorProjectile>(true).size(), 20u);
}

TEST_F(CarrierTest, AShotTakenFromItsPoolAgainStartsItsTrailAtItsNewFirePoint) {
  auto pool = pools->GetPool<InterceptorProjectile>(engine::Templates::Find(BattleTemplates::CARRIER_INTERCEPTOR_PROJECTILE_PATH));
  ASSERT_NE(pool, nullptr);
  InterceptorProjectile* shot = pool->Spawn();
  ASSERT_NE(shot, nullptr);
  shot->transform()->SetPosition({0.0f, 0.0f});
  shot->Initialize({1.0f, 0.0f}, EUnitRaceType::Alien, 0, DamageResult{}, nullptr, 0.0f, false, nullptr);
  EXPECT_TRUE(shot->IsTrailEmitting());
  RunFor(0.2f);
  shot->EndUse();
  EXPECT_FALSE(shot->IsTrailEmitting());
  InterceptorProjectile* again = pool->Spawn();
  ASSERT_EQ(again, shot);  // the pool hands the ended shot out again
  again->transform()->SetPosition({0.0f, 5.0f});
  again->Initialize({1.0f, 0.0f}, EUnitRaceType::Alien, 0, DamageResult{}, nullptr, 0.0f, false, nullptr);
  RunFrame();
  auto* trail = again->GetComponentInChildren<engine::TrailRenderer>(true);
  ASSERT_NE(trail, nullptr);
  ASSERT_GT(trail->positionCount(), 0);
  for (engine::Vector2 point : trail->positions()) EXPECT_GE(point.y, 4.99f);
}

// A shot hits through its trigger circle: a standing shot hits the enemy that walks into it; the
// circle goes with the flight. A pulse carries its circle ahead of it by its forward offset.
TEST_F(CarrierTest, AShotHitsTheEnemyThatEntersItsTriggerCircleAndAPulseCarriesItsCircle) {
  auto pool = pools->GetPool<InterceptorProjectile>(engine::Templates::Find(BattleTemplates::CARRIER_INTERCEPTOR_PROJECTILE_PATH));
  InterceptorProjectile* shot = pool->Spawn();
  ASSERT_NE(shot, nullptr);
  shot->transform()->SetPosition({0.0f, 0.0f});
  DamageResult damage;
  damage.finalDamage = 5.0f;
  shot->Initialize({}, EUnitRaceType::Alien, 0, damage, nullptr, 0.0f, false, nullptr);  // it stands still
  EXPECT_TRUE(shot->HasBody());
  RecordingEnemy* foe = Enemy<RecordingEnemy>({3.0f, 0.0f});
  RunFrames(3);
  EXPECT_EQ(foe->HitsBy(EUnitType::Carrier), 0);
  foe->transform()->SetPosition({0.3f, 0.0f});
  RunFrames(2);
  EXPECT_EQ(foe->HitsBy(EUnitType::Carrier), 1);
  EXPECT_FALSE(shot->IsInUse());  // no penetration left
  EXPECT_FALSE(shot->HasBody());

  auto pulses = pools->GetPool<PulseProjectile>(engine::Templates::Find(BattleTemplates::CARRIER_PULSE_PATH));
  PulseProjectile* pulse = pulses->Spawn();
  ASSERT_NE(pulse, nullptr);
  pulse->_bodyForwardOffset = 0.5f;
  pulse->Initialize(false, EUnitRaceType::Alien, damage, {0.0f, 3.0f}, {0.0f, 1.0f}, 5.0f);
  ASSERT_TRUE(pulse->HasBody());
  EXPECT_NEAR(pulse->BodyPosition().y, 3.5f, 1e-4f);
  RunFrame();
  EXPECT_NEAR(pulse->BodyPosition().y, pulse->transform()->position().y + 0.5f, 1e-4f);
  RunFor(1.0f);
  EXPECT_FALSE(pulse->IsInUse());
  EXPECT_FALSE(pulse->HasBody());
  pulse->_bodyForwardOffset = 0.0f;
}

TEST_F(CarrierTest, StartStagesFollowTheLaunchCountsParityAndCardsKeepTheirFloors) {
  CarrierController* carrier = MakeCarrier(Row(3));
  carrier->EnableStage2PeriodicLaunch();
  carrier->EnableStage3PeriodicLaunch(0.0f);
  EXPECT_EQ(carrier->LaunchCount(), 0);
  EXPECT_EQ(carrier->StartStageForLaunch(), 2);  // even (0): the evolved start
  carrier->EnableStage3PeriodicLaunch(100.0f);
  EXPECT_EQ(carrier->StartStageForLaunch(), 3);
  carrier->ModifyInterceptorCount(-5);
  EXPECT_EQ(carrier->CardState().currentInterceptorCount, 1);
  carrier->EnableInterceptorSplitOnKill(5);
  EXPECT_EQ(carrier->CardState().splitTargetStage, 3);
  carrier->EnableInterceptorSplitOnKill(0);
  EXPECT_EQ(carrier->CardState().splitTargetStage, 1);
  carrier->BaseCooldown = 1.0f;
  carrier->ModifyCooldown(-3.0f);
  EXPECT_EQ(carrier->BaseCooldown, 0.1f);
  // The drone cooldown never goes below 0.05 s.
  EXPECT_EQ(MakeCarrier(Row(2, 3, 0.02f))->CurrentDroneCooldown(), 0.05f);
}

TEST_F(CarrierTest, WithoutAFirstTargetTheInterceptorHuntsAndGoesHomeAfterThreeFailedSearches) {
  CarrierController* carrier = MakeCarrier();
  InterceptorController* interceptor = Launch(*carrier, {0.0f, 0.0f}, nullptr);
  RunFor(0.25f);
  EXPECT_EQ(interceptor->CurrentState(), EInterceptorState::Formation);
  RunFor(0.1f);
  EXPECT_EQ(interceptor->CurrentState(), EInterceptorState::IndividualHunting);
  // No enemy anywhere: three frames of failed searches send it home with its attacks left.
  RunFrames(3);
  EXPECT_EQ(interceptor->CurrentState(), EInterceptorState::Returning);
  EXPECT_EQ(interceptor->RemainingAttacks(), 3);
}

// The first target is kept as launched, with the version it had then, and judged when the
// formation ends: one that came back from its pool as a new enemy meanwhile is no longer the first
// target (the interceptor hunts instead); one hidden at launch but visible by then still is.
TEST_F(CarrierTest, TheFirstTargetIsJudgedWhenTheFormationEndsByItsVersionAtLaunch) {
  CarrierController* carrier = MakeCarrier();
  BaseEnemyController* foe = Enemy({0.0f, 1.0f});
  RunFrame();
  for (const bool respawned : {false, true}) {
    SCOPED_TRACE(respawned ? "respawned" : "the same enemy");
    InterceptorController* interceptor = Launch(*carrier, {0.0f, 0.0f}, foe);
    RunFor(0.1f);
    if (respawned) foe->OnSpawn();  // out of its pool again as a new enemy
    RunUntil([&] { return interceptor->CurrentState() != EInterceptorState::Formation; }, 60);
    RunFrame();
    EXPECT_EQ(interceptor->CurrentState() == EInterceptorState::IndividualHunting, respawned);
    interceptor->ForceCleanup();
  }
  // A first target hidden at launch but out of stealth when the formation ends is still the first target.
  auto row = enemytest::Row(11001, EEnemyType::Normal, 1.0e6f);
  row->canStealth = true;
  BaseEnemyController* hidden = SpawnStealthed(row, {0.5f, 1.0f});
  detection->RegisterEnemy(hidden);
  ASSERT_TRUE(hidden->IsStealthed());
  InterceptorController* interceptor = Launch(*carrier, {0.0f, 0.0f}, hidden);
  RunFor(0.1f);
  hidden->GetEnemyComponent<EnemyStealthComponent>()->ForceDeactivateStealth();
  RunUntil([&] { return interceptor->CurrentState() != EInterceptorState::Formation; }, 60);
  RunFrame();
  EXPECT_NE(interceptor->CurrentState(), EInterceptorState::IndividualHunting);
  EXPECT_EQ(interceptor->CurrentTarget(), hidden);
}

// With its battle's Vordan manager gone an interceptor removes itself; the pool skips the dead handle.
TEST_F(CarrierTest, AnInterceptorWhoseBattleManagerIsGoneDestroysItself) {
  CarrierController* carrier = MakeCarrier();
  const engine::Ref<InterceptorController> interceptor(Launch(*carrier, {0.0f, 1.0f}, nullptr));
  RunFrames(1);
  ASSERT_TRUE(interceptor);
  engine::Object::DestroyImmediate(bases->gameObject());
  bases = nullptr;
  RunFrames(2);
  EXPECT_FALSE(interceptor);
  EXPECT_NE(Launch(*carrier, {0.0f, 1.0f}, nullptr), nullptr);
}

TEST_F(CarrierTest, AnInterceptorEasesIntoItsHeadingTheShortWayRound) {
  CarrierController* carrier = MakeCarrier();
  struct Case {
    float start;
    float launchAngle;
    float afterOneFrame;
  };
  // Each frame closes dt x 8 of the remaining turn (8/60 at 60 frames a second).
  const Case cases[] = {
      {0.0f, 90.0f, 12.0f},
      {0.0f, -45.0f, -6.0f},
      {170.0f, -170.0f, 170.0f + 20.0f * 8.0f / 60.0f},  // across 180, not back through 0
  };
  for (const Case& c : cases) {
    InterceptorController* interceptor = InterceptorPool()->Spawn();
    interceptor->transform()->SetPosition({0.0f, 0.0f});
    interceptor->transform()->SetRotation(c.start);
    InterceptorLaunch launch;
    launch.carrier = carrier;
    launch.attackCount = 3;
    launch.moveSpeed = 4.0f;
    launch.attackRange = 1.5f;
    launch.attackInterval = 0.4f;
    launch.launchAngle = c.launchAngle;
    interceptor->Initialize(launch);
    RunFrames(1);
    const float turned = std::remainder(interceptor->transform()->rotation() - c.afterOneFrame, 360.0f);
    EXPECT_NEAR(turned, 0.0f, 0.01f) << c.start << " -> " << c.launchAngle;
    RunFrames(10);
    const float left = std::remainder(interceptor->transform()->rotation() - c.launchAngle, 360.0f);
    EXPECT_GT(std::abs(left), 0.01f);  // still easing, not snapped
    EXPECT_LT(std::abs(left), std::abs(std::remainder(c.launchAngle - c.start, 360.0f)) * 0.25f);
    interceptor->ForceCleanup();
  }
}

TEST_F(CarrierTest, AFleeingTargetIsStillAttackedAtThreeRangesAndChasedBeyond) {
  CarrierController* carrier = MakeCarrier();
  RecordingEnemy* foe = Enemy<RecordingEnemy>({0.0f, 2.0f});
  InterceptorController* interceptor = Launch(*carrier, {0.0f, 1.0f}, nullptr, 100);
  ASSERT_TRUE(RunUntil([&] { return interceptor->HasReachedTarget(); }, 120));
  EXPECT_EQ(interceptor->CurrentTarget(), foe);
  foe->transform()->SetPosition(interceptor->transform()->position() + engine::Vector2{0.0f, 4.45f});
  RunFrames(1);
  EXPECT_TRUE(interceptor->HasReachedTarget());
  foe->transform()->SetPosition(interceptor->transform()->position() + engine::Vector2{0.0f, 4.7f});
  RunFrames(1);
  EXPECT_FALSE(interceptor->HasReachedTarget());
}

TEST_F(CarrierTest, EvolutionAfterTwoAndFourAttacksGivesSevenAttacksAndTheFlightEndsAfter120s) {
  CarrierController* carrier = MakeCarrier();
  Enemy<RecordingEnemy>({0.0f, 2.0f});
  InterceptorController* interceptor = Launch(*carrier, {0.0f, 1.0f}, nullptr, 3);
  InterceptorOptions options;
  options.evolveToStage2After = 2;
  options.evolveToStage3After = 4;
  interceptor->SetOptions(options);
  std::vector<int32_t> stages;
  int32_t seen = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        if (interceptor->AttacksMade() != seen) {
          seen = interceptor->AttacksMade();
          stages.push_back(interceptor->CurrentStage());
        }
        return interceptor->IsReturning();
      },
      1200));
  EXPECT_EQ(interceptor->AttacksMade(), 7);
  EXPECT_EQ(stages, (std::vector<int32_t>{1, 2, 2, 3, 3, 3, 3}));
  // A flight of 120 s turns home even mid-attack.
  InterceptorController* endless = Launch(*carrier, {0.0f, 1.0f}, nullptr, 100000);
  RunFor(119.0f, 0.5f);
  EXPECT_FALSE(endless->IsReturning());
  RunFor(1.5f, 0.5f);
  EXPECT_TRUE(endless->IsReturning() || !endless->IsInUse());
}

// The evolution effect rides along with the evolving interceptor.
TEST_F(CarrierTest, TheEvolutionEffectFollowsTheInterceptor) {
  CarrierController* carrier = MakeCarrier();
  InterceptorController* interceptor = Launch(*carrier, {0.0f, 1.0f}, nullptr, 3);
  interceptor->TryChipEvolution(2);
  ASSERT_EQ(interceptor->CurrentStage(), 2);
  RunFrames(1);
  EffectInstance* effect = nullptr;
  for (EffectInstance* e : engine::Object::FindObjectsOfType<EffectInstance>(true)) {
    if (e->IsPlaying() && e->CachedEffectID() == static_cast<int32_t>(EEffectType::InterceptorEvolution)) effect = e;
  }
  ASSERT_NE(effect, nullptr);
  interceptor->transform()->SetPosition({1.5f, 3.0f});
  RunFrames(1);
  EXPECT_NEAR(effect->transform()->position().x, interceptor->transform()->position().x, 1e-3f);
  EXPECT_NEAR(effect->transform()->position().y, interceptor->transform()->position().y, 1e-3f);
}

TEST_F(CarrierTest, AShotWithPenetrationTwoHitsThreeEnemiesAndAFastShotHitsThroughTheSweep) {
  auto shots = pools->GetPool<InterceptorProjectile>(engine::Templates::Find(BattleTemplates::CARRIER_INTERCEPTOR_PROJECTILE_PATH));
  std::vector<RecordingEnemy*> line;
  for (float y : {1.0f, 2.0f, 3.0f, 4.0f}) line.push_back(Enemy<RecordingEnemy>({-2.0f, y}));
  InterceptorProjectile* shot = shots->Spawn();
  shot->transform()->SetPosition({-2.0f, 0.0f});
  DamageResult damage;
  damage.finalDamage = 7.0f;
  std::vector<BaseEnemyController*> killed;
  shot->SetOnEnemyKillCallback([&](BaseEnemyController* e) { killed.push_back(e); });
  std::vector<BaseEnemyController*> firstHits;
  shot->SetOnFirstHitCallback([&](BaseEnemyController* e) { firstHits.push_back(e); });
  shot->Initialize({0.0f, 1.0f}, EUnitRaceType::Alien, 2, damage, nullptr, 0.0f, false, nullptr);
  RunFor(0.5f);
  ASSERT_EQ(firstHits.size(), 1u);  // only the first of the three enemies it passes
  EXPECT_EQ(firstHits[0], line[0]);
  EXPECT_EQ(line[0]->HitsBy(EUnitType::Carrier), 1);
  EXPECT_EQ(line[1]->HitsBy(EUnitType::Carrier), 1);
  EXPECT_EQ(line[2]->HitsBy(EUnitType::Carrier), 1);
  EXPECT_EQ(line[3]->HitsBy(EUnitType::Carrier), 0);
  EXPECT_FALSE(shot->IsInUse());
  EXPECT_TRUE(killed.empty());
  // A shot that moves 2 units a frame passes an enemy within 0.5 of its path: the sweep hits it.
  RecordingEnemy* skipped = Enemy<RecordingEnemy>({2.4f, 1.0f}, 5.0f);
  InterceptorProjectile* fast = shots->Spawn();
  fast->transform()->SetPosition({2.0f, 0.0f});
  fast->_moveSpeed = 120.0f;
  fast->SetOnEnemyKillCallback([&](BaseEnemyController* e) { killed.push_back(e); });
  fast->Initialize({0.0f, 1.0f}, EUnitRaceType::Alien, 5, damage, nullptr, 0.0f, false, nullptr);
  RunFrames(1);
  EXPECT_NEAR(fast->transform()->position().y, 2.0f, 1e-3f);
  ASSERT_EQ(killed.size(), 1u);  // its own killing hit, found by the sweep
  EXPECT_EQ(killed[0], skipped);
  EXPECT_TRUE(InterceptorProjectile::DidPassThrough({0.0f, 0.0f}, {0.0f, 2.0f}, {0.5f, 1.0f}, 0.5f));
  EXPECT_FALSE(InterceptorProjectile::DidPassThrough({0.0f, 0.0f}, {0.0f, 2.0f}, {0.51f, 1.0f}, 0.5f));
}

// The chip's wound comes with the shot itself: a shot whose interceptor has already landed (or
// that has none) still wounds the enemy it hits, for the chip's seconds.
TEST_F(CarrierTest, TheChipsWoundComesWithTheShotEvenAfterItsInterceptorHasLanded) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Carrier, {{EChipEffectType::CarrierInterceptorApplyWounded, 3.0f, 0.0f}});
  CarrierController* carrier = MakeCarrier();
  InterceptorController* landed = Launch(*carrier, {3.0f, 0.0f}, nullptr);
  landed->ForceCleanup();  // back home: no longer active
  auto shots = pools->GetPool<InterceptorProjectile>(engine::Templates::Find(BattleTemplates::CARRIER_INTERCEPTOR_PROJECTILE_PATH));
  DamageResult damage;
  damage.finalDamage = 1.0f;
  for (InterceptorController* owner : {landed, static_cast<InterceptorController*>(nullptr)}) {
    SCOPED_TRACE(owner != nullptr ? "landed interceptor" : "no interceptor");
    RecordingEnemy* foe = Enemy<RecordingEnemy>({owner != nullptr ? -2.0f : 2.0f, 1.0f}, 100.0f);
    InterceptorProjectile* shot = shots->Spawn();
    shot->transform()->SetPosition({owner != nullptr ? -2.0f : 2.0f, 0.0f});
    shot->Initialize({0.0f, 1.0f}, EUnitRaceType::Alien, 0, damage, owner, 0.0f, false, nullptr);
    RunFor(0.3f);
    EXPECT_EQ(foe->HitsBy(EUnitType::Carrier), 1);
    EXPECT_TRUE(foe->HasDebuff(EDebuffType::Wounded));
  }
}

TEST_F(CarrierTest, SplitShotsCarryThirtyPercentAndSpareTheSplittingEnemyAndPulsesHitEachEnemyOnce) {
  CarrierController* carrier = MakeCarrier();
  InterceptorController* owner = Launch(*carrier, {0.0f, -1.0f}, nullptr);
  RecordingEnemy* splitter = Enemy<RecordingEnemy>({0.0f, 1.0f});
  DamageResult damage;
  damage.finalDamage = 10.0f;
  owner->SpawnSplitProjectiles({0.0f, 1.0f}, {0.0f, 1.0f}, EUnitRaceType::Alien, damage, splitter);
  std::vector<InterceptorProjectile*> split;
  for (InterceptorProjectile* p : engine::Object::FindObjectsOfType<InterceptorProjectile>(true)) {
    if (p->IsInUse()) split.push_back(p);
  }
  ASSERT_EQ(split.size(), 3u);
  std::set<int32_t> angles;
  for (InterceptorProjectile* p : split) {
    EXPECT_NEAR(p->StoredDamage().finalDamage, 3.0f, 1e-4f);
    EXPECT_TRUE(p->IsSplitProjectile());
    angles.insert(static_cast<int32_t>(std::lround(std::atan2(p->Direction().x, p->Direction().y) * HeroFacing::DEGREES_PER_RADIAN)));
  }
  EXPECT_EQ(angles, (std::set<int32_t>{-35, 0, 35}));
  RunFrames(3);
  EXPECT_EQ(splitter->HitsBy(EUnitType::Carrier), 0);
  // A pulse hits each enemy once, with the plain damage when its stored result is empty.
  auto pulses = pools->GetPool<PulseProjectile>(engine::Templates::Find(BattleTemplates::CARRIER_PULSE_PATH));
  RecordingEnemy* target = Enemy<RecordingEnemy>({3.0f, 1.0f});
  PulseProjectile* pulse = pulses->Spawn();
  pulse->_moveSpeed = 0.5f;
  pulse->_moveDistance = 10.0f;
  pulse->Initialize(false, EUnitRaceType::Alien, DamageResult{}, {3.0f, 1.0f}, {1.0f, 0.0f}, 4.0f);
  RunFrames(10);
  ASSERT_EQ(target->HitsBy(EUnitType::Carrier), 1);
  EXPECT_NEAR(target->hits[0].damage, 4.0f, 1e-4f);
  // With a lifetime the pulse slides for that time, whatever its distance.
  PulseProjectile* timed = pulses->Spawn();
  timed->_moveDistance = 0.1f;
  timed->Initialize(false, EUnitRaceType::Alien, DamageResult{}, {3.0f, 5.0f}, {1.0f, 0.0f}, 4.0f, 1.0f);
  RunFor(0.5f);
  EXPECT_TRUE(timed->IsMoving());
  RunFor(0.6f);
  EXPECT_FALSE(timed->IsMoving());
}

TEST_F(CarrierTest, AReusedInterceptorStartsWithoutThePulseOptionsOfItsEarlierFlight) {
  CarrierController* carrier = MakeCarrier();
  InterceptorController* first = Launch(*carrier, {0.0f, 0.0f}, nullptr);
  InterceptorOptions options;
  options.pulseWaveOnFirstAttack = options.pulseWaveOnLastAttack = options.pulseSlowEffectEnabled = true;
  first->SetOptions(options);
  first->ForceCleanup();
  InterceptorController* again = InterceptorPool()->Spawn();
  ASSERT_EQ(again, first);
  EXPECT_FALSE(again->Options().pulseWaveOnFirstAttack);
  EXPECT_FALSE(again->Options().pulseWaveOnLastAttack);
  EXPECT_FALSE(again->Options().pulseSlowEffectEnabled);
  again->ForceCleanup();
}

// A record of another type stops only the data initialisation: the Carrier stands initialised
// in its slot, logs its error, still takes its relic rows, and came in on its "Idle" trigger.
TEST_F(CarrierTest, ARecordOfAnotherTypeStopsOnlyTheDataInitialisation) {
  CarrierFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::CARRIER_PATH));
  auto* carrier = object->GetComponent<CarrierController>();
  ASSERT_NE(carrier->_animator.Get(), nullptr);
  EXPECT_TRUE(carrier->_animator->GetTrigger(engine::Animator::StringToHash("Idle")));
  Await(carrier->InitializeAsync(std::make_shared<MarauderDataSO>(), 2));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, CarrierController::MISSING_DATA_TEXT));
  EXPECT_TRUE(carrier->IsInitialized());
  EXPECT_EQ(carrier->SlotIndex(), 2);
  EXPECT_EQ(carrier->RelicInterceptorCount(), 3);
  Enemy<RecordingEnemy>({1.0f, 1.0f});
  RunFor(2.0f);  // it stands with its defaults and nothing breaks
}

TEST_F(CarrierTest, RelicInterceptorsLeaveAtMinusAndPlusTenDegrees) {
  CarrierFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  CarrierController* carrier = MakeCarrier(Row(1));
  EXPECT_EQ(carrier->RelicInterceptorCount(), 3);
  Enemy<RecordingEnemy>({1.2f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().relicInterceptors == 3; }, 120));
  std::vector<int32_t> angles;
  for (InterceptorController* i : InUse()) {
    if (!i->IsSpecialInterceptor()) continue;
    const engine::Vector2 d = i->transform()->position() - engine::Vector2{1.2f, -4.9f};
    angles.push_back(static_cast<int32_t>(std::lround(std::atan2(-d.x, d.y) * HeroFacing::DEGREES_PER_RADIAN)));
  }
  std::sort(angles.begin(), angles.end());
  EXPECT_EQ(angles, (std::vector<int32_t>{-10, 10, 10}));
}

TEST_F(CarrierTest, TheChipsExtraWavesFollowHalfASecondAndThenEighteenTenthsAfterTheWavesEndAndTwoAWaveNeverRollAgain) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Carrier, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 2.0f}});
  CarrierController* carrier = MakeCarrier(Row(1, 1000));
  Enemy<RecordingEnemy>({1.2f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().waves == 1; }, 60));
  // The wave's final wait ends 1 s after its launch; the extra waves start 0.5 s and 1.8 s later
  // and launch after their own 0.3 s.
  const float launched = Now();
  std::vector<int32_t> waves;
  for (float until : {1.75f, 1.85f, 3.05f, 3.15f, 9.0f}) {
    RunUntil([&] { return Now() - launched >= until; }, 600);
    waves.push_back(carrier->Statistics().waves);
  }
  EXPECT_EQ(waves, (std::vector<int32_t>{1, 2, 2, 3, 3}));
}

// Below one extra wave per wave on average the extra waves roll the chip again at their end, so
// chains of them follow one another; at one or more a wave's extra waves never roll.
TEST_F(CarrierTest, TheChipsExtraWavesRollAgainOnlyWhileTheyAverageBelowOnePerWave) {
  struct Case {
    float chance;
    int32_t atLeast, atMost;
  };
  auto chips = AddService<ChipEffectManager>();
  // Without a roll at their end one wave brings at most one extra wave.
  for (const Case& c : {Case{90.0f, 3, 1000}, Case{100.0f, 2, 2}}) {
    chips->SetUnitChipEffects(EUnitType::Carrier, {{EChipEffectType::AdditionalAttackOnAttack, c.chance, 1.0f}});
    CarrierController* carrier = MakeCarrier(Row(1, 1000));
    RecordingEnemy* foe = Enemy<RecordingEnemy>({1.2f, 1.0f});
    ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().waves == 1; }, 60));
    carrier->BaseCooldown = 1.0e6f;  // no regular wave after the first
    RunFor(30.0f);
    EXPECT_GE(carrier->Statistics().waves, c.atLeast) << c.chance;
    EXPECT_LE(carrier->Statistics().waves, c.atMost) << c.chance;
    engine::Object::Destroy(carrier->gameObject());
    engine::Object::Destroy(foe->gameObject());
    RunFrame();
  }
}

// Two chip entries: the second rolls only after the first one's wave and its 1.3 s wait.
TEST_F(CarrierTest, TheSecondChipEntryRollsAfterTheFirstEntrysLastWaveAndItsWait) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Carrier, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 1.0f},
                                                 {EChipEffectType::AdditionalAttackOnAttack, 100.0f, 1.0f}});
  CarrierController* carrier = MakeCarrier(Row(1, 1000));
  Enemy<RecordingEnemy>({1.2f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().waves == 1; }, 60));
  // The wave ends 1 s after its launch; the first entry's wave launches 0.8 s later, the second
  // entry's 0.5 s + 1.3 s + 0.5 s + 0.3 s after the end.
  const float launched = Now();
  std::vector<int32_t> waves;
  for (float until : {1.85f, 3.55f, 3.65f, 9.0f}) {
    RunUntil([&] { return Now() - launched >= until; }, 600);
    waves.push_back(carrier->Statistics().waves);
  }
  EXPECT_EQ(waves, (std::vector<int32_t>{2, 2, 3, 3}));
}

// With no enemy in range when the extra waves come, both counts are skipped at once: an enemy
// that walks in a moment later gets no extra wave.
TEST_F(CarrierTest, ExtraWavesThatFindNoEnemyInRangeAreSkippedWithoutTheGap) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::Carrier, {{EChipEffectType::AdditionalAttackOnAttack, 100.0f, 2.0f}});
  CarrierController* carrier = MakeCarrier(Row(1, 1000));
  RecordingEnemy* foe = Enemy<RecordingEnemy>({1.2f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().waves == 1; }, 60));
  const float launched = Now();
  foe->transform()->SetPosition({1.2f, 60.0f});  // out of range before the extra waves come
  RunUntil([&] { return Now() - launched >= 2.0f; }, 600);
  foe->transform()->SetPosition({1.2f, 1.0f});
  RunUntil([&] { return Now() - launched >= 4.5f; }, 600);
  EXPECT_EQ(carrier->Statistics().waves, 1);
}

TEST_F(CarrierTest, ABattleThatEndsWhileAWaveFliesLeavesNoInterceptorOutAndLogsNoError) {
  UnitSpawnManager::RegisterHeroClass<CarrierController>(EUnitType::Carrier);
  StartMarine();
  Enemy<RecordingEnemy>({1.0f, 1.0f});
  auto* carrier = dynamic_cast<CarrierController*>(Await(slots->SpawnUnitAsync(EUnitType::Carrier)).Get());
  ASSERT_NE(carrier, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !carrier->ActiveInterceptors().empty(); }, 600));
  ClearLogs();
  slots->Cleanup();
  RunFrames(2);
  EXPECT_TRUE(InUse().empty());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, ""));
}

TEST_F(CarrierTest, TheSkinSkillInterceptorComesAtTheThresholdNeverEvolvesAndPulsesAfterEachOfItsAttacks) {
  FakeSkinSkills skins;
  skins.scissor = {2.9f};  // the SpecialAttackOnHit value: every second ordinary attack
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  CarrierController* carrier = MakeCarrier(Row(1, 2));
  ASSERT_TRUE(carrier->InterceptorV4SkillEnabled());
  EXPECT_EQ(carrier->InterceptorV4AttackThreshold(), 2);
  EXPECT_EQ(carrier->InterceptorV4PulseDamage(), SkinSkillEffectConfigSO::LoadOrDefaults()->V4PulseDamageMultiplier());
  carrier->evolveToStage2After = 1;
  Enemy<RecordingEnemy>({1.2f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().waves == 1; }, 60));
  carrier->BaseCooldown = 1.0e9f;
  // The wave interceptor evolves after its first attack and makes three in all: one skin-skill
  // interceptor at the second; its own attacks count for nothing.
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().skinSkillInterceptors == 1; }, 600));
  ASSERT_EQ(carrier->SplitInterceptors().size(), 1u);
  InterceptorController* v4 = carrier->SplitInterceptors().front().Get();
  ASSERT_TRUE(v4->IsV4Interceptor());
  EXPECT_EQ(v4->ShownSprite(), v4->_stage4Sprite.get());
  EXPECT_FALSE(v4->Options().pulseWaveOnFirstAttack || v4->Options().pulseWaveOnLastAttack);
  ASSERT_TRUE(RunUntil([&] { return carrier->SplitInterceptors().empty() && !carrier->InterceptorsDeployed(); }, 1800));
  EXPECT_EQ(carrier->Statistics().skinSkillInterceptors, 1);
  EXPECT_EQ(carrier->Statistics().shots, 3 + 2);
  EXPECT_EQ(carrier->Statistics().pulses, 2);  // one skin-skill pulse after each of its two attacks
  RunFor(0.6f);  // the fade into the pool
  EXPECT_TRUE(InUse().empty());
}

// The V4 interceptor ships with a hero skin: five ranks of one skin whose skill targets the
// Carrier's hits, each with a threshold of at least one attack, its currency among the shipped
// currencies (the Marine skin box drops it).
TEST(CarrierShippedContent, AHeroSkinCarriesTheV4InterceptorAtEveryRank) {
  game::MarineSkinDataSO::RegisterAssetLoader();
  engine::AssetDatabase shipped(VORDAN_ASSETS_DIR);
  std::set<int32_t> ranks;
  std::set<game::ECurrencyType> currencies;
  for (const auto& row : shipped.LoadAll<game::MarineSkinDataSO>(game::MarineSkinDataSO::FOLDER)) {
    if (row->targetUnit != game::EUnitType::Carrier ||
        row->skinSkillCategoryType != game::ESkinSkillCategoryType::SpecialAttackOnHit)
      continue;
    EXPECT_GE(row->skillValue, 1.0f) << row->id;
    ranks.insert(row->skinRank);
    currencies.insert(row->costType1);
  }
  EXPECT_EQ(ranks, (std::set<int32_t>{1, 2, 3, 4, 5}));
  ASSERT_EQ(currencies.size(), 1u);
  game::CurrencyDataSOAsset::RegisterAssetLoader();
  EXPECT_NE(shipped.Load<game::CurrencyDataSOAsset>(std::string(game::CurrencyDataSOAsset::FOLDER) + "/" +
                                                    engine::EnumToString(*currencies.begin())),
            nullptr);
}

TEST_F(CarrierTest, InterceptorsWearTheSkinsStageSpritesAndTheUltraEnergyGlowExceptWhereTheirKindKeepsItsOwn) {
  auto& assets = engine::AssetDatabase::Default();
  const auto skin1 = std::make_shared<engine::Sprite>(9101, 8, 8);
  const auto skin3 = std::make_shared<engine::Sprite>(9103, 8, 8);
  const auto plain1 = std::make_shared<engine::Sprite>(9111, 8, 8);
  const auto plain2 = std::make_shared<engine::Sprite>(9112, 8, 8);
  assets.Add("Tests/CarrierSkin/Stage1", skin1);
  assets.Add("Tests/CarrierSkin/Stage3", skin3);
  CarrierFakeSkinLooks looks;
  looks.sprites = {"Tests/CarrierSkin/Stage1", "", "Tests/CarrierSkin/Stage3"};
  pellum::MainInstaller::Bind<IUnitSkinResourceSource>(&looks);
  FakeUnitLevels levels;
  levels.level = 18;
  pellum::MainInstaller::Bind<IUnitLevelSource>(&levels);
  CarrierController* carrier = MakeCarrier(Row(1));
  ASSERT_TRUE(carrier->HasInterceptorSkinSprites());
  carrier->ActivateUltraEnergyMode();
  ASSERT_TRUE(carrier->IsUltraEnergyMode());
  Enemy<RecordingEnemy>({1.2f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().interceptors == 1; }, 60));
  InterceptorController* wave = carrier->ActiveInterceptors().front().Get();
  EXPECT_EQ(wave->ShownSprite(), skin1.get());
  EXPECT_TRUE(wave->UltraEnergyEffectShown());
  wave->_stage1Sprite = plain1;
  wave->_stage2Sprite = plain2;
  wave->SetInitialStage(2);  // the skin gives no second-stage sprite: the plain one
  EXPECT_EQ(wave->ShownSprite(), plain2.get());
  wave->SetInitialStage(3);
  EXPECT_EQ(wave->ShownSprite(), skin3.get());
  // An echo interceptor keeps its plain sprites but glows.
  ASSERT_TRUE(carrier->SpawnEchoInterceptorAt({0.0f, 0.0f}, {0.0f, -4.0f}, nullptr));
  InterceptorController* echo = carrier->SplitInterceptors().back().Get();
  EXPECT_NE(echo->ShownSprite(), skin1.get());
  EXPECT_TRUE(echo->UltraEnergyEffectShown());
  echo->_echoStage2Sprite = plain2;
  echo->SetInitialStage(2);
  EXPECT_EQ(echo->ShownSprite(), plain2.get());
  // Back in the pool: plain stage 1, no glow.
  wave->ForceCleanup();
  EXPECT_EQ(wave->ShownSprite(), plain1.get());
  EXPECT_FALSE(wave->UltraEnergyEffectShown());
}

TEST_F(CarrierTest, TheShippedCarrierSkinDressesItsInterceptorsInTheSkinsStageSprites) {
  ShippedUnitSkinLooks shipped;
  ASSERT_TRUE(shipped.GetEquippedSkinId(EUnitType::Carrier).has_value()) << "no Carrier unit skin ships";
  const auto paths = shipped.GetSubObjectStageSprites(EUnitType::Carrier, "Interceptor");
  ASSERT_TRUE(paths.has_value()) << "the Carrier skin gives its interceptors no sprites";
  // The skin's three stage sprites, as their art would arrive at the shipped paths.
  auto& assets = engine::AssetDatabase::Default();
  std::array<std::shared_ptr<engine::Sprite>, 3> stages;
  for (size_t i = 0; i < stages.size(); ++i) {
    ASSERT_FALSE((*paths)[i].empty()) << "stage " << i + 1;
    stages[i] = std::make_shared<engine::Sprite>(9301 + static_cast<int32_t>(i), 8, 8);
    assets.Add((*paths)[i], stages[i]);
  }
  pellum::MainInstaller::Bind<IUnitSkinResourceSource>(&shipped);
  FakeUnitLevels levels;
  levels.level = 18;
  pellum::MainInstaller::Bind<IUnitLevelSource>(&levels);
  CarrierController* carrier = MakeCarrier(Row(1));
  ASSERT_TRUE(carrier->HasInterceptorSkinSprites());
  Enemy<RecordingEnemy>({1.2f, 1.0f});
  ASSERT_TRUE(RunUntil([&] { return carrier->Statistics().interceptors == 1; }, 60));
  InterceptorController* wave = carrier->ActiveInterceptors().front().Get();
  for (int32_t stage = 1; stage <= 3; ++stage) {
    wave->SetInitialStage(stage);
    EXPECT_EQ(wave->ShownSprite(), stages[static_cast<size_t>(stage - 1)].get()) << "stage " << stage;
  }
}

TEST_F(CarrierTest, TheHordeBuffFanSpreadsItsShotsEvenlyOverNinetyDegrees) {
  CarrierController* carrier = MakeCarrier();
  carrier->BaseCooldown = 1.0e9f;
  InterceptorController* interceptor = Launch(*carrier, {0.0f, 0.0f}, nullptr);
  const std::vector<std::pair<int32_t, std::vector<float>>> fans{{1, {0.0f}}, {2, {-15.0f, 15.0f}}, {3, {-22.5f, 0.0f, 22.5f}}};
  for (const auto& [count, expected] : fans) {
    interceptor->FireTurretCarrierBuffProjectiles({0.0f, 1.0f}, count, 0, DamageResult{});
    std::vector<float> angles;
    for (InterceptorProjectile* shot : engine::Object::FindObjectsOfType<InterceptorProjectile>(true)) {
      if (!shot->IsInUse()) continue;
      angles.push_back(std::atan2(shot->Direction().x, shot->Direction().y) * HeroFacing::DEGREES_PER_RADIAN);
      shot->EndUse();
    }
    std::sort(angles.begin(), angles.end());
    ASSERT_EQ(angles.size(), expected.size());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-3f) << count;
  }
}

class CarrierBattle : public CarrierTest {
 protected:
  void SetUp() override {
    CarrierTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<CarrierController>(EUnitType::Carrier);
  }
};

// The Carrier alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(CarrierBattle, TheCarrierAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* carrier = PlaceAloneBySpawnCard<CarrierController>(210101);
  ASSERT_NE(carrier, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  RunUntil([&] { return !carrier->InterceptorsDeployed() && carrier->ActiveInterceptors().empty(); }, 1200, 1.0f / 30.0f);
  const CarrierStatistics& s = carrier->Statistics();
  std::printf("carrier: waves %d interceptors %d shots %d kills %d of %d\n", s.waves, s.interceptors, s.shots, outcome.kills,
              outcome.spawned);
  EXPECT_GE(s.waves, 1);
  EXPECT_GE(s.interceptors, s.waves);
  EXPECT_GE(s.shots, 1);
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}

}  // namespace
}  // namespace game::enemytest
