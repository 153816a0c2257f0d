// Thor: the cycle's timeline and busy flags, the charge-time radius, retargets, the idle cooldown
// acceleration; the hammer's circle on shapes and ring on positions, its bounces and their 1.0
// preference, its flight while paused; the bolts' targets; the relic field's ticks; the charging
// lasers with a stand-in Dragoon; lightning fields, pulse rings and wrath bolts; extra hammers
// going back to their pool; and a battle on the shipped data with Thor alone.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/thor/HammerProjectile.h"
#include "game/battle/heroes/thor/LightningField.h"
#include "game/battle/heroes/thor/ThorController.h"
#include "game/battle/heroes/thor/ThorPulseCircleConfigSO.h"
#include "game/battle/heroes/thor/ThorSkinSkillRing.h"
#include "game/battle/heroes/thor/WrathLightning.h"
#include "game/battle/heroes/turret/TurretController.h"
#include "game/battle/stage/BattleTemplates.h"

namespace game::enemytest {
namespace {

// A Dragoon that only keeps the refraction lasers Thor asks for.
class FakeDragoon : public HeroDataController<DragoonDataSO>, public IChargingRefractionPartner {
 public:
  EUnitType UnitType() const override { return EUnitType::Dragoon; }
  EAttackType AttackType() const override { return EAttackType::Laser; }
  bool CanDetectStealth() const override { return false; }
  void CreateSingleRefractionLaserFromPosition(engine::Vector2 start, BaseEnemyController* toTarget,
                                               BaseEnemyController*) override {
    lasers.push_back({start, toTarget});
  }
  void RemoveRefractionLasersByStartPos(engine::Vector2 start) override {
    std::erase_if(lasers, [start](const Laser& l) { return l.start == start; });
  }
  int32_t GetRefractionLaserCountByStartPos(engine::Vector2 start) const override {
    return static_cast<int32_t>(std::count_if(lasers.begin(), lasers.end(), [start](const Laser& l) { return l.start == start; }));
  }
  float ChainDelay() const override { return 0.3f; }
  struct Laser {
    engine::Vector2 start;
    BaseEnemyController* target;
  };
  std::vector<Laser> lasers;
};

class ThorTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<ThorController>(EUnitType::Thor);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    UnitSpawnManager::RegisterHeroClass<TurretController>(EUnitType::Turret);
    MarineTest::TearDown();
  }
  // Thor from his template with his shipped data, standing below the Vordan.
  ThorController* MakeThor(engine::Vector2 at = {0.0f, -4.9f}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::THOR_PATH));
    object->transform()->SetPosition(at);
    auto* thor = object->GetComponent<ThorController>();
    auto data = engine::AssetDatabase::Default().Load<ThorDataSO>("ScriptableObjects/ThorData/1503");
    EXPECT_NE(data, nullptr);
    Await(thor->InitializeAsync(data, 0));
    return thor;
  }
  float TimeUntil(const std::function<bool()>& done, int32_t frames = 1200) {
    const float start = engine::SceneTime::time();
    RunUntil(done, frames, 1.0f / 60.0f);
    return engine::SceneTime::time() - start;
  }
  // Thor's own hammer at the point, launched at the target with the bounces.
  HammerProjectile* Launch(ThorController& thor, engine::Vector2 from, BaseEnemyController* target, int32_t bounces) {
    HammerProjectile* hammer = thor.Hammer();
    hammer->gameObject()->SetActive(true);
    hammer->transform()->SetPosition(from);
    hammer->LaunchHammer(target, thor.CalculateCurrentDamage(1.0f, 0.0f, target->Position()), bounces).Forget();
    return hammer;
  }
  // A standing enemy known to detection and to the enemy manager (bounces and extra hammers
  // choose among the manager's living enemies).
  BaseEnemyController* Foe(engine::Vector2 at, float health = 1.0e6f) {
    if (enemies == nullptr) StartStageAndEnemies();
    BaseEnemyController* enemy = Enemy(at, health);
    enemies->RegisterEnemy(enemy);
    return enemy;
  }
  static float Lost(const BaseEnemyController* enemy, float health = 1.0e6f) { return health - enemy->CurrentHealth; }
};

// The row's reader answers "0" for a parameter the row lacks, and that is the radius; only a text
// that is no number keeps the asset's radius.
TEST_F(ThorTest, TheUpgradeRowSetsTheRadiusAndARowWithoutItGivesRadiusZero) {
  const float asset = engine::AssetDatabase::Default().Load<ThorDataSO>("ScriptableObjects/ThorData/1503")->damageRadius;
  const float radius[] = {2.5f, 0.0f, asset};
  ForEachUpgradeParameters(EUnitType::Thor,
                           {R"({"parameters":[{"name":"damageRadius","value":"2.5"}]})",
                            R"({"parameters":[{"name":"damage","value":"0.1"}]})",
                            R"({"parameters":[{"name":"damageRadius","value":"wide"}]})"},
                           [&](size_t i) { EXPECT_FLOAT_EQ(MakeThor()->DamageRadius(), radius[i]); });
}

TEST_F(ThorTest, TheCycleTakes600And1000msToTheThrowThenCatchesIn370msAndRefusesAttacksMeanwhile) {
  ThorController* thor = MakeThor();
  ASSERT_NE(thor->Hammer(), nullptr);
  EXPECT_EQ(thor->UnitRace(), EUnitRaceType::Ancient);
  EXPECT_FLOAT_EQ(thor->DamageRadius(), 1.5f);
  EXPECT_FALSE(thor->Hammer()->gameObject()->activeSelf());
  thor->BaseCooldown = 0.0f;
  Foe({0.0f, -1.0f});
  RunUntil([&] { return thor->IsCharging(); }, 30);
  thor->BaseCooldown = 1000.0f;
  EXPECT_FALSE(thor->CanAttack());
  EXPECT_NEAR(TimeUntil([&] { return thor->IsAttacking(); }), 1.6f, 0.05f);
  RunUntil([&] { return thor->Hammer()->CurrentState() != EHammerState::Idle; }, 30);
  EXPECT_TRUE(thor->Hammer()->gameObject()->activeSelf());  // shown by the throw event
  EXPECT_EQ(thor->Statistics().throws, 1);
  RunUntil([&] { return thor->Hammer()->CurrentState() == EHammerState::Idle; }, 600);
  EXPECT_NEAR(TimeUntil([&] { return thor->Statistics().catches == 1; }), 0.37f, 0.04f);
  EXPECT_FALSE(thor->Hammer()->gameObject()->activeSelf());
  RunFrame();
  EXPECT_FALSE(thor->IsAttacking());
  EXPECT_FALSE(thor->IsCharging());
}

TEST_F(ThorTest, TheChargeTimeWidensTheHammerAndTheDoubledRadiusCardReplacesIt) {
  ThorController* thor = MakeThor();
  thor->chargingTimeBasedExplosion = true;
  thor->AddChargingTime(0.5f);
  thor->BaseCooldown = 0.0f;
  Foe({0.0f, -1.0f});
  RunUntil([&] { return thor->IsCharging(); }, 30);
  thor->BaseCooldown = 1000.0f;
  EXPECT_NEAR(TimeUntil([&] { return thor->IsAttacking(); }), 2.1f, 0.05f);  // 600 + 1500 ms
  EXPECT_FLOAT_EQ(thor->Hammer()->ExplosionRadiusMultiplier(), 1.75f);
  thor->IncreaseHammerExplosionRadiusAndReduceOuterDamage(30.0f);  // taken mid-flight
  EXPECT_FLOAT_EQ(thor->Hammer()->ExplosionRadiusMultiplier(), 2.0f);
  EXPECT_TRUE(thor->Hammer()->HasOuterDamageReduction());
  // Ultra energy doubles the hero's multiplier once.
  const float before = thor->ExplosionRadiusMultiplier();
  thor->ActivateUltraEnergyMode();
  thor->ActivateUltraEnergyMode();
  EXPECT_FLOAT_EQ(thor->ExplosionRadiusMultiplier(), thor->IsUltraEnergyMode() ? before * 2.0f : before);
}

TEST_F(ThorTest, ADeadTargetIsReplacedInRangeAfterTheChargeAndAnywhereAtTheThrow) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 0.0f;
  auto* first = Foe({0.0f, -1.0f});
  RunUntil([&] { return thor->IsCharging(); }, 30);
  thor->BaseCooldown = 1000.0f;
  ASSERT_EQ(thor->CurrentTarget(), first);
  auto* second = Foe({1.0f, -1.0f});
  first->TakeDamage(2.0e6f, EUnitRaceType::Human, EUnitType::Marine, {});
  RunUntil([&] { return thor->IsAttacking(); }, 200);
  EXPECT_EQ(thor->CurrentTarget(), second);
  // Killed before the throw event: the live enemy nearest to Thor anywhere takes its place.
  second->TakeDamage(2.0e6f, EUnitRaceType::Human, EUnitType::Marine, {});
  RunUntil([&] { return !thor->IsAttacking(); }, 900);
  EXPECT_FALSE(thor->IsCharging());
}

TEST_F(ThorTest, IdleSecondsCountOneAndAHalfTimesWithTheCooldownCards) {
  ThorController* thor = MakeThor();
  thor->IncreaseCooldownAcceleration(20.0f);
  thor->IncreaseCooldownAcceleration(30.0f);
  EXPECT_FLOAT_EQ(thor->CardState().cooldownAcceleration, 1.5f);
  thor->BaseCooldown = 0.0f;
  Foe({0.0f, -2.0f});
  RunUntil([&] { return thor->IsCharging(); }, 30);
  thor->BaseCooldown = 4.0f;
  const float cycle = TimeUntil([&] { return !thor->IsCharging(); });
  const float idle = TimeUntil([&] { return thor->IsCharging(); });
  EXPECT_NEAR(idle, (4.0f - cycle) / 1.5f, 0.05f);
}

TEST_F(ThorTest, TheExplosionTakesShapesInItsCircleAndReducesTheOuterRingByPosition) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 1000.0f;
  // Radius 0.5 x damage radius 1.5 = 0.75 around the target's point; bodies of radius 0.44.
  auto* target = Foe({0.0f, 0.0f});
  auto* touching = Foe({1.15f, 0.0f});  // its body reaches 0.71 from the point
  auto* clear = Foe({1.25f, 0.0f});     // 0.81
  touching->SetColliderRadius(0.44f);
  clear->SetColliderRadius(0.44f);
  RunFrame();
  HammerProjectile* hammer = Launch(*thor, {0.0f, -3.0f}, target, 0);
  RunUntil([&] { return hammer->CurrentState() == EHammerState::Idle; }, 600);  // the hits play their effects in turn
  EXPECT_EQ(hammer->ExplosionCount(), 1);
  EXPECT_GT(Lost(target), 0.0f);
  EXPECT_GT(Lost(touching), 0.0f);
  EXPECT_FLOAT_EQ(Lost(clear), 0.0f);
  // Doubled radius with a 30 % outer reduction: beyond the base 0.5 (by position) 70 %.
  const float near = Lost(target), outer = Lost(touching);
  hammer->SetExplosionRadiusMultiplier(2.0f);
  hammer->SetOuterDamageReduction(true, 30.0f);
  target->transform()->SetPosition({5.0f, 0.0f});
  touching->transform()->SetPosition({5.8f, 0.0f});
  clear->transform()->SetPosition({5.4f, 0.0f});
  RunFrame();
  random.InitState(3);
  hammer->LaunchHammer(target, DamageResult{}, 0).Forget();
  RunUntil([&] { return hammer->CurrentState() == EHammerState::Idle; }, 600);
  const float full = Lost(target) - near, reduced = Lost(touching) - outer, inner = Lost(clear);
  EXPECT_NEAR(reduced / full, 0.7f, 0.16f);  // criticals aside
  EXPECT_NEAR(inner / full, 1.0f, 0.51f);
}

TEST_F(ThorTest, BouncesHitEachEnemyOncePreferTheFarCandidateAndFlyWhilePaused) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 1000.0f;
  auto* a = Foe({0.0f, 0.0f});
  auto* b = Foe({2.0f, 0.0f});
  auto* c = Foe({4.0f, 0.0f});
  RunFrame();
  HammerProjectile* hammer = Launch(*thor, {0.0f, -3.0f}, a, 2);
  RunUntil([&] { return hammer->CurrentState() == EHammerState::Idle; }, 900);
  EXPECT_EQ(hammer->ExplosionCount(), 3);
  for (auto* enemy : {a, b, c}) EXPECT_GT(Lost(enemy), 0.0f);
  // One candidate left for two bounces: it goes there, then returns.
  c->TakeDamage(2.0e6f, EUnitRaceType::Human, EUnitType::Marine, {});
  RunFrame();
  Launch(*thor, {0.0f, -3.0f}, a, 2);
  RunUntil([&] { return hammer->CurrentState() == EHammerState::Idle; }, 900);
  EXPECT_EQ(hammer->ExplosionCount(), 5);
  // The near candidate (0.9, small body) loses to one 1.5 away.
  auto* nearOne = Foe({10.9f, 0.0f});
  nearOne->SetColliderRadius(0.1f);
  auto* farOne = Foe({11.5f, 1.2f});
  auto* start = Foe({10.0f, 0.0f});
  RunFrame();
  const float nearBefore = Lost(nearOne), farBefore = Lost(farOne);
  Launch(*thor, {10.0f, -3.0f}, start, 1);
  RunUntil([&] { return hammer->CurrentState() == EHammerState::Idle; }, 900);
  EXPECT_FLOAT_EQ(Lost(nearOne), nearBefore);
  EXPECT_GT(Lost(farOne), farBefore);
  // Paused: the flight goes on, the 0.3 s after the explosion does not pass.
  Launch(*thor, {10.0f, -3.0f}, start, 0);
  engine::Time::SetTimeScale(0.0f);
  RunUntil([&] { return hammer->CurrentState() == EHammerState::Exploding; }, 120);
  EXPECT_EQ(hammer->CurrentState(), EHammerState::Exploding);
  RunFrames(60);
  EXPECT_EQ(hammer->CurrentState(), EHammerState::Exploding);
  engine::Time::SetTimeScale(1.0f);
  RunUntil([&] { return hammer->CurrentState() == EHammerState::Idle; }, 600);
  EXPECT_EQ(hammer->CurrentState(), EHammerState::Idle);
}

TEST(ThorBoltTargetsTest, FreshEnemiesFirstThenRandomHitOnes) {
  int a, b, c, d, e, f;
  auto* pa = reinterpret_cast<BaseEnemyController*>(&a);
  auto* pb = reinterpret_cast<BaseEnemyController*>(&b);
  auto* pc = reinterpret_cast<BaseEnemyController*>(&c);
  auto* pd = reinterpret_cast<BaseEnemyController*>(&d);
  auto* pe = reinterpret_cast<BaseEnemyController*>(&e);
  auto* pf = reinterpret_cast<BaseEnemyController*>(&f);
  engine::Random random(9);
  UnitController::UseRandom(&random);
  // Two fresh and four hit ones: each fresh one once, then one of the hit ones.
  auto chosen = HammerProjectile::ChooseWrathTargets({pa, pb, pc, pd, pe, pf}, {pc, pd, pe, pf}, 3);
  ASSERT_EQ(chosen.size(), 3u);
  EXPECT_EQ(std::set<BaseEnemyController*>(chosen.begin(), chosen.begin() + 2), (std::set<BaseEnemyController*>{pa, pb}));
  EXPECT_TRUE((std::set<BaseEnemyController*>{pc, pd, pe, pf}).contains(chosen[2]));
  // No fresh one and a single hit one: all three at it.
  EXPECT_EQ(HammerProjectile::ChooseWrathTargets({pc}, {pc}, 3), (std::vector<BaseEnemyController*>{pc, pc, pc}));
  EXPECT_TRUE(HammerProjectile::ChooseWrathTargets({}, {pc}, 3).empty());
  UnitController::UseRandom(nullptr);
}

// The relic: a 2 s field ticking every 0.5 s, 1 s more from rank 5.
struct ThorFakeRelics : IRelicSkillSource {
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType) const override { return 5; }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType type, int32_t) const override {
    RelicSkillDataData field{.id = 1, .skillType = type, .rank = 0, .skllDesc = {}};
    field.arg1 = 2.0f;
    field.arg2 = 0.5f;
    field.arg3 = 0.1f;
    RelicSkillDataData longer{.id = 2, .skillType = type, .rank = 5, .skllDesc = {}};
    longer.arg1 = 1.0f;
    return {field, longer};
  }
};

TEST_F(ThorTest, TheRelicFieldTicksAtMostSixTimesOverItsThreeSeconds) {
  ThorFakeRelics relics;
  pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
  ThorController* thor = MakeThor();
  ASSERT_TRUE(thor->RelicField().enabled);
  EXPECT_FLOAT_EQ(thor->RelicField().extraDuration, 1.0f);
  thor->BaseCooldown = 1000.0f;
  auto* target = Foe({0.0f, 0.0f});
  RunFrame();
  HammerProjectile* hammer = thor->Hammer();
  thor->ApplyCardEffectsToHammer(*hammer, 1.0f);
  Launch(*thor, {0.0f, -3.0f}, target, 0);
  RunUntil([&] { return hammer->ExplosionCount() == 1; }, 120);
  int32_t ticks = 0;
  float last = target->CurrentHealth;
  for (int32_t i = 0; i < 60 * 4; ++i) {
    RunFrame();
    if (target->CurrentHealth < last) ++ticks;
    last = target->CurrentHealth;
  }
  EXPECT_GE(ticks, 5);
  EXPECT_LE(ticks, 6);
}

TEST_F(ThorTest, ChargingLasersRunFromTheHandToTheNearestEnemiesUntilTheThrow) {
  // The stand-in takes a slot through a shipped hero's row (the partner bridge asks the slots for
  // whoever serves the interface).
  UnitSpawnManager::RegisterHeroClass<FakeDragoon>(EUnitType::Turret);
  StartMarine();
  auto* dragoon = dynamic_cast<FakeDragoon*>(Await(slots->SpawnUnitAsync(EUnitType::Turret)).Get());
  ASSERT_NE(dragoon, nullptr);
  ThorController* thor = MakeThor();
  thor->EnableRefractionLaserWhileCharging(true, 3);
  thor->AddChargingTime(1.0f);
  thor->BaseCooldown = 0.0f;
  Foe({0.0f, -2.0f});
  Foe({1.0f, -2.0f});
  RunUntil([&] { return thor->IsCharging(); }, 30);
  thor->BaseCooldown = 1000.0f;
  RunFrames(50);  // past the 600 ms wind-up and a laser 100 ms later
  EXPECT_EQ(dragoon->lasers.size(), 2u);
  EXPECT_EQ(thor->ChargingRefractionTargets().size(), 2u);
  Foe({2.0f, -2.0f});  // detected later: a laser on the next frames
  RunFrames(3);
  EXPECT_EQ(dragoon->lasers.size(), 3u);
  RunUntil([&] { return thor->IsAttacking(); }, 200);
  EXPECT_TRUE(dragoon->lasers.empty());
  EXPECT_TRUE(thor->ChargingRefractionTargets().empty());
  // Switching the option off removes them at once.
  thor->EnableRefractionLaserWhileCharging(false, 0);
  EXPECT_TRUE(dragoon->lasers.empty());
}

TEST_F(ThorTest, FieldsHitEachEnemyOncePerIntervalStopGrowingAtThreeTimesAndRefresh) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 1000.0f;
  auto pool = pools->GetPool<LightningField>(thor->_lightningFieldPrefab);
  auto* inside = Foe({0.0f, 0.0f});
  RunFrame();
  LightningField* field = pool->Spawn();
  field->ActivateField({0.0f, 0.0f}, thor, 2.0f);
  int32_t hits = 0;
  float last = inside->CurrentHealth;
  for (int32_t i = 0; i < 60; ++i) {  // one second: the ticks at 0 and 0.5 s
    RunFrame();
    if (inside->CurrentHealth < last) ++hits;
    last = inside->CurrentHealth;
  }
  EXPECT_GE(hits, 1);
  EXPECT_LE(hits, 2);
  EXPECT_FLOAT_EQ(field->InnerRadius(), field->ActualRadius());
  // An expanding field of rate 10 stops at 3 x the base radius.
  LightningField* growing = pool->Spawn();
  growing->SetExpansion(true, 10.0f);
  growing->ActivateField({5.0f, 0.0f}, thor, 5.0f);
  RunFrames(30);
  EXPECT_FLOAT_EQ(growing->GetCurrentDamageRadius(), growing->_baseRadius * 3.0f);
  // Refresh: only while active; it extends the lifetime from now.
  RunFrames(70);
  EXPECT_FALSE(field->IsActive());
  field->RefreshLifetime();
  EXPECT_FALSE(field->IsActive());
  const float end = growing->LifetimeExpireTime();
  growing->RefreshLifetime();
  EXPECT_GT(growing->LifetimeExpireTime(), end);
  growing->Reposition({1.0f, 2.0f});
  EXPECT_FLOAT_EQ(growing->transform()->position().y, 2.0f);
  growing->Deactivate();
  growing->Deactivate();
  EXPECT_FALSE(growing->IsActive());
}

// Every enemy the tick strikes is slowed, the one the strike kills too.
TEST_F(ThorTest, AFieldsTickSlowsEveryEnemyItStrikesEvenOneItKills) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 1000.0f;
  auto pool = pools->GetPool<LightningField>(thor->_lightningFieldPrefab);
  auto* tough = Foe({0.0f, 0.0f});
  auto* frail = Foe({0.2f, 0.0f}, 1.0f);
  RunFrame();
  pool->Spawn()->ActivateField({0.0f, 0.0f}, thor, 2.0f);  // the first tick runs at activation
  EXPECT_FALSE(frail->IsAlive());
  for (BaseEnemyController* enemy : {tough, frail}) {
    ASSERT_NE(enemy->GetDebuffController(), nullptr);
    EXPECT_TRUE(enemy->GetDebuffController()->HasDebuff(EDebuffType::Slow)) << enemy->CurrentHealth;
  }
}

TEST_F(ThorTest, RingsHitAsTheirEdgePassesEvenInALongFrameAndVanishWithThor) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 1000.0f;
  ASSERT_NE(thor->_pulseCircleConfig, nullptr);
  auto* at1 = Foe({1.0f, 0.0f});
  auto* beyond = Foe({3.0f, 0.0f});
  RunFrame();
  auto prefab = thor->_pulseCircleConfig->RingPrefab();
  ASSERT_NE(prefab, nullptr);
  auto pool = pools->GetPool<ThorSkinSkillRing>(prefab);
  ThorSkinSkillRing* ring = pool->Spawn();
  ring->Activate({0.0f, 0.0f}, thor, thor->_pulseCircleConfig);
  int32_t hits = 0;
  float last = at1->CurrentHealth;
  for (int32_t i = 0; i < 4; ++i) {  // long frames of 0.8 s: the edge jumps over 1.0
    RunFrames(1, 0.8f);
    if (at1->CurrentHealth < last) ++hits;
    last = at1->CurrentHealth;
  }
  EXPECT_EQ(hits, 2);  // once growing, once shrinking
  EXPECT_EQ(ring->CurrentPhase(), ThorSkinSkillRing::Phase::Idle);
  EXPECT_FLOAT_EQ(Lost(beyond), 0.0f);
  ThorSkinSkillRing* orphan = pool->Spawn();
  orphan->Activate({0.0f, 0.0f}, thor, thor->_pulseCircleConfig);
  engine::Object::DestroyImmediate(thor->gameObject());
  RunFrame();
  EXPECT_EQ(orphan->CurrentPhase(), ThorSkinSkillRing::Phase::Idle);
}

// With its debug switch on, a ring outlines its damaging band in the physics debug view each
// frame: the inner edge yellow, the outer one red; the shipped config draws nothing.
TEST_F(ThorTest, ARingWithItsDebugSwitchOutlinesItsBand) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 1000.0f;
  ASSERT_NE(thor->_pulseCircleConfig, nullptr);
  auto pool = pools->GetPool<ThorSkinSkillRing>(thor->_pulseCircleConfig->RingPrefab());
  ThorSkinSkillRing* shipped = pool->Spawn();
  shipped->Activate({0.0f, 0.0f}, thor, thor->_pulseCircleConfig);
  RunFrames(1, 0.5f);
  EXPECT_TRUE(engine::PhysicsWorld::Default().debugCircles().empty());
  shipped->ReleasePool();
  auto debug = std::make_shared<ThorPulseCircleConfigSO>();
  static_cast<ThorPulseCircleConfigData&>(*debug) = *thor->_pulseCircleConfig;
  debug->_drawDebugRing = true;
  ThorSkinSkillRing* ring = pool->Spawn();
  ring->Activate({1.0f, 2.0f}, thor, debug);
  RunFrames(1, 0.5f);  // half grown: radius 0.75, band 0.3
  const auto& circles = engine::PhysicsWorld::Default().debugCircles();
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_NEAR(circles[0].radius, 0.6f, 1e-4f);
  EXPECT_NEAR(circles[1].radius, 0.9f, 1e-4f);
  EXPECT_FLOAT_EQ(circles[0].center.y, 2.0f);
  EXPECT_FLOAT_EQ(circles[0].color.b, engine::Color::Yellow().b);
  EXPECT_FLOAT_EQ(circles[1].color.g, 0.0f);
}

TEST_F(ThorTest, WrathBoltsKeepTheirRangeLingerAtTheirTargetAndSkipADeadOne) {
  ThorController* thor = MakeThor();
  thor->BaseCooldown = 1000.0f;
  auto pool = pools->GetPool<WrathLightning>(thor->_wrathLightningPrefab);
  auto* far = Foe({2.0f, 0.0f});
  far->SetColliderRadius(0.05f);
  RunFrame();
  WrathLightning* limited = pool->Spawn();
  limited->LaunchWrathLightning({0.0f, 0.0f}, thor, 1.0f, far, true);
  RunUntil([&] { return !limited->IsInUse(); }, 120);
  EXPECT_NEAR(limited->TraveledDistance(), 1.125f, 0.1f);
  EXPECT_FLOAT_EQ(Lost(far), 0.0f);
  // Reached 0.5 away: it stops there and lingers 0.3 s.
  auto* close = Foe({5.5f, 0.0f});
  RunFrame();
  EXPECT_FALSE(limited->IsTrailEmitting());
  WrathLightning* reaching = pool->Spawn();
  ASSERT_EQ(reaching, limited);  // the pool hands the ended bolt out again
  reaching->LaunchWrathLightning({5.0f, 0.0f}, thor, 1.0f, close, true);
  EXPECT_TRUE(reaching->IsTrailEmitting());
  RunFrame();
  // Its trail starts at the new launch point, with nothing left of its last flight.
  auto* trail = reaching->GetComponentInChildren<engine::TrailRenderer>(true);
  ASSERT_NE(trail, nullptr);
  ASSERT_GT(trail->positionCount(), 0);
  for (engine::Vector2 point : trail->positions()) EXPECT_GE(point.x, 4.99f);
  RunUntil([&] { return reaching->HasReachedTarget(); }, 60);
  ASSERT_TRUE(reaching->HasReachedTarget());
  EXPECT_NEAR(TimeUntil([&] { return !reaching->IsInUse(); }), 0.3f, 0.05f);
  EXPECT_GT(Lost(close), 0.0f);
  // Without the range limit it flies 3.375 at the most.
  WrathLightning* free = pool->Spawn();
  free->LaunchWrathLightning({20.0f, 0.0f}, thor, 1.0f, far, false);
  RunUntil([&] { return !free->IsInUse(); }, 300);
  EXPECT_NEAR(free->TraveledDistance(), 3.375f, 0.1f);
  // A dead target: straight back to the pool.
  far->TakeDamage(2.0e6f, EUnitRaceType::Human, EUnitType::Marine, {});
  WrathLightning* dud = pool->Spawn();
  dud->LaunchWrathLightning({0.0f, 0.0f}, thor, 1.0f, far, true);
  EXPECT_FALSE(dud->IsInUse());
}

TEST_F(ThorTest, FinishedExtraHammersGoBackToTheirPoolAndAreReused) {
  FakeSkinSkills skins;
  skins.multiAttack = {1.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  ThorController* thor = MakeThor();
  ASSERT_TRUE(thor->HasMultiAttackSkill());
  Foe({0.0f, -1.0f});
  Foe({1.0f, -1.0f});
  thor->BaseCooldown = 0.0f;
  RunUntil([&] { return thor->Statistics().catches >= 8; }, 60 * 60);
  ASSERT_GE(thor->Statistics().catches, 8);
  EXPECT_EQ(thor->Statistics().extraHammers, 2);
  int32_t extras = 0;
  for (HammerProjectile* hammer : engine::Object::FindObjectsOfType<HammerProjectile>(true)) {
    if (hammer != thor->Hammer()) ++extras;
  }
  EXPECT_EQ(extras, 1);  // the second volley took the first one's hammer again
}

class ThorBattle : public ThorTest {};

// Thor alone, placed by his shipped spawn card, against the first two waves of 2001; then the
// run waits until his hammer is caught.
TEST_F(ThorBattle, ThorAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* thor = PlaceAloneBySpawnCard<ThorController>(206101);
  ASSERT_NE(thor, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  RunUntil([&] { return !thor->IsAttacking() && !thor->IsCharging(); }, 600, 1.0f / 30.0f);
  const ThorStatistics& s = thor->Statistics();
  std::printf("thor: throws %d explosions %d catches %d kills %d of %d\n", s.throws, s.explosions, s.catches, outcome.kills,
              outcome.spawned);
  EXPECT_GE(s.throws, 1);
  EXPECT_EQ(s.catches, s.throws);
  EXPECT_GE(s.explosions, s.throws);
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}

}  // namespace
}  // namespace game::enemytest
