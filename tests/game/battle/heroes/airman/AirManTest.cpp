// The AirMan: the hold from the attack to the main wind's end (its 120 s cap, extra winds never
// releasing it), the 100 ms re-choice and the release when no target is left; a wind's ticks with
// the defaults and its wall handling; whirlpool and black-hole timelines and the black-hole count;
// the relic winds; the jet stream's trail and push (and its phase held at the end of the path);
// binary stars and split fields; and a battle on the shipped data with the AirMan alone.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/Template.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/heroes/ArchonTestSupport.h"
#include "game/battle/heroes/MarineTestSupport.h"
#include "game/battle/heroes/airman/AirManController.h"
#include "game/battle/heroes/airman/AirManProjectile.h"
#include "game/battle/heroes/airman/WhirlpoolEffect.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/battle/stage/BattleTemplates.h"
#include "game/meta/chips/ChipEffectManager.h"

namespace game::enemytest {
namespace {

class AirManRelics : public IRelicSkillSource {
 public:
  bool IsInitialized() const override { return true; }
  std::optional<int32_t> CanUseRelicSkill(ERelicSkillType type) const override {
    return type == ERelicSkillType::AirManWindExtra ? std::optional<int32_t>(rank) : std::nullopt;
  }
  std::vector<RelicSkillDataData> GetRelicSkillDataList(ERelicSkillType, int32_t) const override { return rows; }
  int32_t rank = 10;
  std::vector<RelicSkillDataData> rows;
};

class AirManTest : public MarineTest {
 protected:
  void SetUp() override {
    MarineTest::SetUp();
    UnitSpawnManager::RegisterHeroClass<AirManController>(EUnitType::AirMan);
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<IRelicSkillSource>();
    pellum::MainInstaller::Clean<ISkinSkillSource>();
    MarineTest::TearDown();
  }
  // The defaults: distance 5 at 1.5 a second, ticks of 0.5 s, radius 0.35, pull 3, cooldown 2.
  static std::shared_ptr<AirManDataSO> Row(float speed = 1.5f) {
    auto data = std::make_shared<AirManDataSO>();
    data->unitRaceType = EUnitRaceType::Nature;
    data->splashDamage = 10.0f;
    data->damageRadius = 0.35f;
    data->damageInterval = 0.5f;
    data->projectileDistance = 5.0f;
    data->projectileSpeed = speed;
    data->tractionForce = 3.0f;
    data->cooldown = 2.0f;
    data->range = 7.0f;
    return data;
  }
  AirManController* MakeAirMan(std::shared_ptr<AirManDataSO> data = Row(), engine::Vector2 at = {0.0f, -4.9f}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::AIRMAN_PATH));
    object->transform()->SetPosition(at);
    auto* airman = object->GetComponent<AirManController>();
    Await(airman->InitializeAsync(std::move(data), 0));
    airman->BaseCooldown = 1.0e9f;  // the tests start the attacks themselves
    return airman;
  }
  BaseEnemyController* Foe(engine::Vector2 at, float health = 1.0e6f) { return Enemy(at, health); }
  // A wind of the AirMan's pool launched from the point along the direction.
  AirManProjectile* Wind(AirManController& airman, engine::Vector2 from, engine::Vector2 direction, float radius = 0.35f,
                         AirManWindOptions options = {}, bool main = false) {
    AirManProjectile* wind = airman.ProjectilePool()->Spawn();
    wind->SetCardEffects(options);
    AirManWindLaunch launch;
    launch.owner = &airman;
    launch.isMainProjectile = main;
    launch.start = from;
    launch.direction = direction;
    launch.damage = 10.0f;
    launch.damageRadius = radius;
    launch.tractionForce = 3.0f;
    wind->LaunchProjectile(launch);
    return wind;
  }
  template <class T>
  std::vector<T*> InUse() {
    std::vector<T*> found;
    for (T* item : engine::Object::FindObjectsOfType<T>(true)) {
      if (item->IsInUse()) found.push_back(item);
    }
    return found;
  }
  float Now() const { return engine::SceneTime::time(); }
};

TEST_F(AirManTest, TheHoldLastsUntilTheMainWindEndsAndTheNextAttackComesAFullCooldownLater) {
  AirManController* airman = MakeAirMan();
  EXPECT_EQ(airman->UnitRace(), EUnitRaceType::Nature);
  BaseEnemyController* foe = Foe({0.0f, -1.0f});
  // A wind that is not the main one leaves first and ends first: it never releases the hold.
  airman->BaseCooldown = 1.0e9f;
  ASSERT_TRUE(airman->ExecuteMainAttack(foe, false, false, false));
  RunFor(1.0f);
  airman->BaseCooldown = 0.0f;
  ASSERT_TRUE(RunUntil([&] { return airman->IsWaitingForProjectileCooldown(); }, 10));
  const float start = Now();
  airman->BaseCooldown = 2.0f;
  EXPECT_FALSE(airman->CanAttack());
  RunUntil([&] { return airman->Statistics().winds == 2; }, 30);
  EXPECT_NEAR(Now() - start, 0.1f, 0.02f);
  RunUntil([&] { return InUse<AirManProjectile>().size() == 1; }, 300);  // the first wind is gone
  EXPECT_TRUE(airman->IsWaitingForProjectileCooldown());
  RunUntil([&] { return !airman->IsWaitingForProjectileCooldown(); }, 400);
  const float released = Now();
  EXPECT_NEAR(released - start, 0.1f + 5.0f / 1.5f, 0.05f);
  RunUntil([&] { return airman->Statistics().mainWinds == 2; }, 300);
  EXPECT_NEAR(Now() - released, 2.0f + 0.1f, 0.05f);
}

// The wind template is loaded by its path at set-up, not taken from the hero's template object: with
// nothing at the path the AirMan logs it, gets no wind pool and fires nothing.
TEST_F(AirManTest, TheWindTemplateIsLoadedByItsPathAtSetUp) {
  for (const bool registered : {true, false}) {
    engine::GameObject* object = engine::Object::Instantiate(*engine::Templates::Find(BattleTemplates::AIRMAN_PATH));
    object->transform()->SetPosition({0.0f, -4.9f});
    auto* airman = object->GetComponent<AirManController>();
    if (!registered) {
      engine::Templates::Unregister(AirManController::WIND_PATH);
      resources->ClearCache();
    }
    support::LogCapture logs;
    Await(airman->InitializeAsync(Row(), 0));
    BattleTemplates::RegisterAll();
    EXPECT_EQ(airman->ProjectilePool() != nullptr, registered);
    EXPECT_EQ(logs.HasLog(engine::LogLevel::Error, "에어맨 투사체 프리팹을 로드할 수 없습니다."), !registered);
    BaseEnemyController* foe = Foe({0.0f, -1.0f});
    EXPECT_EQ(airman->ExecuteMainAttack(foe, false, false, false), registered);
    engine::Object::Destroy(foe->gameObject());
    engine::Object::Destroy(object);
    RunFrame();
  }
}

// Without the pool service the AirMan fires nothing, yet the pull that the Archon and the vessel
// read still takes its chips.
TEST_F(AirManTest, WithoutThePoolServiceThePullStillTakesTheChips) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::AirMan, {{EChipEffectType::AirManTractionPercent, 50.0f, 0.0f}});
  pellum::MainInstaller::Clean<IObjectPoolService>();
  support::LogCapture logs;
  AirManController* airman = MakeAirMan();
  EXPECT_TRUE(logs.HasLog(engine::LogLevel::Error, "ObjectPoolManager를 찾을 수 없습니다."));
  EXPECT_EQ(airman->ProjectilePool(), nullptr);
  EXPECT_FLOAT_EQ(airman->TractionForce(), 3.0f * 1.5f);
}

TEST_F(AirManTest, AHoldThatIsNeverReleasedEndsAfter120Seconds) {
  AirManController* airman = MakeAirMan(Row(0.01f));  // a wind of 500 s
  Foe({0.0f, -1.0f});
  airman->BaseCooldown = 0.0f;
  ASSERT_TRUE(RunUntil([&] { return airman->IsWaitingForProjectileCooldown(); }, 10));
  airman->BaseCooldown = 2.0f;
  RunFor(119.8f, 1.0f / 20.0f);
  EXPECT_TRUE(airman->IsWaitingForProjectileCooldown());
  RunFrames(1, 1.5f);  // a long frame: the release comes 1.3 s past the cap
  EXPECT_FALSE(airman->IsWaitingForProjectileCooldown());
  EXPECT_FALSE(airman->CanAttack());
  RunFrames(1, 1.0f);  // 2.3 s past the cap, 1 s past the release: no new attack yet
  EXPECT_FALSE(airman->IsWaitingForProjectileCooldown()) << "the cooldown counts from the release, not the cap";
  RunFor(1.5f, 1.0f / 20.0f);
  EXPECT_EQ(airman->Statistics().mainWinds, 2);
}

TEST_F(AirManTest, TheWaitChoosesTheNearestEnemyAgainAndAGoneTargetReleasesTheHoldAtOnce) {
  AirManController* airman = MakeAirMan();
  BaseEnemyController* first = Foe({0.0f, -2.0f}, 5.0f);
  Foe({2.0f, -3.0f});
  airman->BaseCooldown = 0.0f;
  ASSERT_TRUE(RunUntil([&] { return airman->IsWaitingForProjectileCooldown(); }, 10));
  airman->BaseCooldown = 1.0e9f;
  first->TakeDamage(1000.0f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  RunUntil([&] { return airman->Statistics().winds == 1; }, 20);
  ASSERT_EQ(InUse<AirManProjectile>().size(), 1u);
  const engine::Vector2 direction = InUse<AirManProjectile>().front()->MoveDirection();
  EXPECT_NEAR(direction.x, (engine::Vector2{2.0f, 1.9f}).normalized().x, 1e-3f);

  // Alone and killed during the wait: no wind, and the hold ends at once.
  AirManController* lonely = MakeAirMan(Row(), {-3.0f, -4.9f});
  for (BaseEnemyController* e : engine::Object::FindObjectsOfType<BaseEnemyController>(false)) {
    if (e->IsAlive()) e->TakeDamage(1.0e9f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  }
  RunFrames(2);
  BaseEnemyController* victim = Foe({-3.0f, -2.0f}, 5.0f);
  lonely->BaseCooldown = 0.0f;
  ASSERT_TRUE(RunUntil([&] { return lonely->IsWaitingForProjectileCooldown(); }, 10));
  lonely->BaseCooldown = 1.0e9f;
  victim->TakeDamage(1000.0f, EUnitRaceType::Human, false, EUnitType::Marine, {});
  RunFor(0.15f);
  EXPECT_FALSE(lonely->IsWaitingForProjectileCooldown());
  EXPECT_EQ(lonely->Statistics().winds, 0);
}

TEST_F(AirManTest, AWindOfTheDefaultsLives333sAndTicksSixTimes) {
  AirManController* airman = MakeAirMan();
  airman->BaseCooldown = 1.0e9f;
  auto* foe = Enemy<RecordingEnemy>({0.5f, -2.0f});
  AirManProjectile* wind = Wind(*airman, {0.0f, -3.0f}, {0.0f, 1.0f}, 20.0f);  // the enemy stays inside
  const float start = Now();
  RunFrame();
  EXPECT_TRUE(foe->hits.empty());
  RunUntil([&] { return !wind->IsInUse(); }, 400);
  EXPECT_NEAR(Now() - start, 5.0f / 1.5f, 0.03f);
  ASSERT_EQ(foe->HitsBy(EUnitType::AirMan), 6);
  EXPECT_NEAR(foe->hits.front().time - start, 0.5f, 0.02f);
  EXPECT_NEAR(foe->hits.back().time - start, 3.0f, 0.02f);
  // Speed and distance are floored at 0.01.
  AirManProjectile* slow = airman->ProjectilePool()->Spawn();
  AirManWindLaunch launch;
  launch.owner = airman;
  launch.speed = 0.0f;
  launch.maxDistance = -3.0f;
  launch.direction = {0.0f, 1.0f};
  slow->LaunchProjectile(launch);
  EXPECT_FLOAT_EQ(slow->MaxDistance(), 0.01f);
  RunFor(1.1f);
  EXPECT_FALSE(slow->IsInUse());
}

TEST_F(AirManTest, WallsAreIgnoredForHalfASecondThenReflectOrEndTheWindWithItsWhirlpool) {
  AirManController* airman = MakeAirMan();
  const physics::WallDefinition* reflecting = nullptr;
  const std::vector<physics::WallDefinition> walls = physics::WallBoundaryPhysicsBody::DefaultWalls();
  for (const physics::WallDefinition& wall : walls) {
    if (wall.isReflection && std::fabs(wall.position.x + wall.offset.x) > 1.0f) reflecting = &wall;
  }
  ASSERT_NE(reflecting, nullptr);
  const float centre = reflecting->position.x + reflecting->offset.x;
  const float side = centre > 0.0f ? 1.0f : -1.0f;
  const float face = centre - side * reflecting->size.x * 0.5f;
  RunFor(2.0f);  // reflections are 2 s apart, counted from the battle's start
  AirManWindOptions options;
  options.wallReflectionEnabled = true;
  // Into the wall within 0.2 s: still inside it after the 0.5 s, so it flies on.
  AirManProjectile* early = Wind(*airman, {face - side * 0.3f, -2.0f}, {side, 0.0f}, 0.35f, options);
  // Reaching the wall after 0.67 s: reflected off its face.
  AirManProjectile* late = Wind(*airman, {face - side * 1.0f, -1.0f}, {side, 0.0f}, 0.35f, options);
  RunFor(0.6f);
  EXPECT_FLOAT_EQ(early->MoveDirection().x, side);
  EXPECT_FLOAT_EQ(late->MoveDirection().x, side);
  RunFor(0.15f);
  EXPECT_NEAR(late->MoveDirection().x, -side, 1e-4f);
  EXPECT_FLOAT_EQ(early->MoveDirection().x, side);
  // Without reflection but with the whirlpool, a wall ends the wind with its whirlpool.
  AirManWindOptions whirl;
  whirl.whirlpoolOnExpireEnabled = true;
  whirl.whirlpoolDuration = 5.0f;
  AirManProjectile* ending = Wind(*airman, {face - side * 0.2f, 1.0f}, {side, 0.0f}, 0.35f, whirl);
  RunFor(0.45f);
  EXPECT_TRUE(ending->IsInUse());
  RunFor(0.1f);
  EXPECT_FALSE(ending->IsInUse());
  EXPECT_EQ(InUse<WhirlpoolEffect>().size(), 1u);
}

// A template at the effect's path that builds no effect part is reported when it is cached, and
// nothing is kept, so no whirlpool or black hole comes of it.
TEST_F(AirManTest, AnEffectTemplateWithoutItsEffectPartIsReportedWhenCachedAndNothingComes) {
  FakeSkinSkills skins;
  skins.scissor = {2.0f};
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  const auto whirlpool = engine::Templates::Find(AirManController::WHIRLPOOL_PATH);
  const auto blackHole = engine::Templates::Find(AirManController::BLACK_HOLE_PATH);
  ASSERT_TRUE(whirlpool && blackHole);
  for (const char* path : {AirManController::WHIRLPOOL_PATH, AirManController::BLACK_HOLE_PATH}) {
    engine::Templates::Register(path, [](engine::GameObject&) {});
  }
  AirManController* airman = MakeAirMan();
  airman->BaseCooldown = 1.0e9f;
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[AirManController] 회오리 프리팹에 WhirlpoolEffect 컴포넌트가 없습니다."));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[AirManController] 블랙홀 프리팹에 BlackHoleEffect 컴포넌트가 없습니다."));
  Enemy<RecordingEnemy>({0.0f, -2.0f});
  airman->CreateWhirlpoolAtPosition({0.0f, -2.0f});
  airman->TriggerBlackHoles({0.0f, -2.0f});
  RunFrames(2);
  EXPECT_TRUE(InUse<WhirlpoolEffect>().empty());
  EXPECT_TRUE(InUse<BlackHoleEffect>().empty());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "풀 아이템 생성 실패"));  // nothing reached the pool
  engine::Templates::Register(AirManController::WHIRLPOOL_PATH, whirlpool->builder());
  engine::Templates::Register(AirManController::BLACK_HOLE_PATH, blackHole->builder());
}

TEST_F(AirManTest, AWhirlpoolTicksNineTimesAndABlackHolePullsFourTimesThenExplodesOnce) {
  FakeSkinSkills skins;
  skins.scissor = {2.0f};  // the SpecialAttackOnHit value: two black holes a set
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  AirManController* airman = MakeAirMan();
  airman->BaseCooldown = 1.0e9f;
  ASSERT_TRUE(airman->HasBlackHoleSkill());
  auto* inside = Enemy<RecordingEnemy>({0.0f, -2.0f});
  airman->CreateWhirlpoolAtPosition({0.0f, -2.0f});
  std::vector<WhirlpoolEffect*> pools = InUse<WhirlpoolEffect>();
  ASSERT_EQ(pools.size(), 1u);
  WhirlpoolEffect* whirlpool = pools.front();
  EXPECT_FLOAT_EQ(whirlpool->Settings().duration, 5.0f);
  EXPECT_FLOAT_EQ(whirlpool->Settings().tractionForce, 6.0f);  // 3 x 2
  RunUntil([&] { return !whirlpool->IsInUse(); }, 400);
  EXPECT_EQ(whirlpool->TickCount(), 9);
  EXPECT_EQ(inside->HitsBy(EUnitType::AirMan), 9);

  // 25 new hits: two sets of two black holes, one hit left on the counter.
  inside->hits.clear();
  airman->OnMainProjectileHit(25, {0.0f, -2.0f});
  EXPECT_EQ(airman->BlackHoleHitCounter(), 1);
  EXPECT_EQ(airman->Statistics().blackHoles, 4);
  std::vector<BlackHoleEffect*> holes = InUse<BlackHoleEffect>();
  ASSERT_EQ(holes.size(), 4u);
  const float start = Now();
  RunFrame();
  EXPECT_EQ(holes.front()->PullCount(), 1);  // the first pull on the first frame
  RunUntil([&] { return holes.front()->HasExploded(); }, 120);
  EXPECT_NEAR(Now() - start, 0.75f, 0.03f);
  EXPECT_EQ(holes.front()->PullCount(), 4);
  // Every enemy inside gets the same value (only the critical flag is rolled per enemy).
  ASSERT_EQ(inside->hits.size(), 4u);  // one explosion of each hole
  for (const RecordingEnemy::Hit& hit : inside->hits) EXPECT_FLOAT_EQ(hit.damage, 0.25f * airman->BaseDamage);
  RunFor(0.15f);
  EXPECT_TRUE(InUse<BlackHoleEffect>().empty());  // back 100 ms after the explosion
  // One hole on the point, two or more on a ring of 0.8 x radius from angle 0.
  EXPECT_EQ(AirManController::CalculateBlackHolePositions({1.0f, 1.0f}, 1, 2.0f).front(), (engine::Vector2{1.0f, 1.0f}));
  const auto ring = AirManController::CalculateBlackHolePositions({0.0f, 0.0f}, 4, 2.0f);
  ASSERT_EQ(ring.size(), 4u);
  EXPECT_NEAR(ring[0].x, 1.6f, 1e-4f);
  EXPECT_NEAR(ring[1].y, 1.6f, 1e-4f);
  EXPECT_TRUE(AirManController::CalculateBlackHolePositions({}, 0, 2.0f).empty());
}

// The effects keep the enemies inside from their own trigger circle: one that walks out stops
// being pulled and hit, one that walks in starts, and the circle goes with the effect's use.
TEST_F(AirManTest, TheAreaEffectsFollowTheEnemiesThatEnterAndLeaveTheirTriggerCircle) {
  FakeSkinSkills skins;
  skins.scissor = {1.0f};  // one black hole a set
  pellum::MainInstaller::Bind<ISkinSkillSource>(&skins);
  AirManController* airman = MakeAirMan();
  airman->BaseCooldown = 1.0e9f;
  auto* leaving = Enemy<RecordingEnemy>({0.0f, -2.0f});
  auto* arriving = Enemy<RecordingEnemy>({3.0f, -2.0f});
  airman->CreateWhirlpoolAtPosition({0.0f, -2.0f});
  ASSERT_EQ(InUse<WhirlpoolEffect>().size(), 1u);
  WhirlpoolEffect* whirlpool = InUse<WhirlpoolEffect>().front();
  EXPECT_TRUE(whirlpool->HasTriggerCircle());
  RunFrame();
  EXPECT_EQ(whirlpool->EnemiesInRange(), 1u);
  RunFor(0.55f);
  EXPECT_EQ(leaving->HitsBy(EUnitType::AirMan), 1);
  EXPECT_EQ(arriving->HitsBy(EUnitType::AirMan), 0);
  leaving->transform()->SetPosition({3.0f, 2.0f});
  arriving->transform()->SetPosition({0.0f, -2.0f});
  RunFor(0.5f);
  EXPECT_EQ(leaving->HitsBy(EUnitType::AirMan), 1);
  EXPECT_EQ(arriving->HitsBy(EUnitType::AirMan), 1);
  RunUntil([&] { return !whirlpool->IsInUse(); }, 400);
  EXPECT_FALSE(whirlpool->HasTriggerCircle());
  EXPECT_EQ(whirlpool->EnemiesInRange(), 0u);

  // A black hole: the enemy that walks out before the explosion is spared.
  leaving->transform()->SetPosition({0.5f, -2.0f});
  RunFrame();
  airman->TriggerBlackHoles({0.0f, -2.0f});
  ASSERT_EQ(InUse<BlackHoleEffect>().size(), 1u);
  BlackHoleEffect* hole = InUse<BlackHoleEffect>().front();
  EXPECT_TRUE(hole->HasTriggerCircle());
  RunFrames(2);
  EXPECT_EQ(hole->EnemiesInRange(), 2u);
  leaving->transform()->SetPosition({3.0f, 2.0f});
  leaving->hits.clear();
  arriving->hits.clear();
  RunUntil([&] { return hole->HasExploded(); }, 120);
  EXPECT_EQ(arriving->HitsBy(EUnitType::AirMan), 1);
  EXPECT_EQ(leaving->HitsBy(EUnitType::AirMan), 0);
  RunFor(0.15f);
  EXPECT_FALSE(hole->HasTriggerCircle());

  // The wind: its circle goes along with it, and an enemy that leaves it drops out of its set.
  for (BaseEnemyController* e : {static_cast<BaseEnemyController*>(leaving), static_cast<BaseEnemyController*>(arriving)}) {
    e->transform()->SetPosition({-3.0f, 3.0f});
  }
  RunFrame();
  auto* ahead = Enemy<RecordingEnemy>({1.5f, 0.0f});
  AirManProjectile* wind = Wind(*airman, {0.0f, 0.0f}, {1.0f, 0.0f});
  EXPECT_TRUE(wind->HasTriggerCircle());
  RunFrame();
  EXPECT_EQ(wind->EnemiesInRange(), 0u);
  RunUntil([&] { return wind->EnemiesInRange() == 1u; }, 60);  // the wind reaches the enemy
  EXPECT_GT(wind->transform()->position().x, 0.5f);
  ahead->transform()->SetPosition({-3.0f, -3.0f});
  RunFrames(2);
  EXPECT_EQ(wind->EnemiesInRange(), 0u);
  wind->DeactivateProjectile();
  EXPECT_FALSE(wind->HasTriggerCircle());

  // A wind whose object is switched off while it flies loses its circle as well.
  AirManProjectile* other = Wind(*airman, {0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_TRUE(other->HasTriggerCircle());
  other->gameObject()->SetActive(false);
  EXPECT_FALSE(other->HasTriggerCircle());
}

TEST_F(AirManTest, RelicRowsAddSmallerWindsToEachMainWind) {
  struct Case {
    std::vector<RelicSkillDataData> rows;
    int32_t extra;
  };
  RelicSkillDataData rank0;
  rank0.rank = 0;
  rank0.arg1 = 2.7f;
  rank0.arg2 = 0.5f;
  RelicSkillDataData rank10;
  rank10.rank = 10;
  rank10.arg1 = 1.0f;
  for (const Case& c : {Case{{rank0}, 2}, Case{{rank0, rank10}, 3}}) {
    AirManRelics relics;
    relics.rows = c.rows;
    pellum::MainInstaller::Bind<IRelicSkillSource>(&relics);
    AirManController* airman = MakeAirMan();
    EXPECT_EQ(airman->RelicAdditionalProjectiles(), c.extra);
    Foe({0.0f, -1.0f});
    airman->BaseCooldown = 0.0f;
    RunUntil([&] { return airman->Statistics().mainWinds == 1; }, 20);
    airman->BaseCooldown = 1.0e9f;
    EXPECT_EQ(airman->Statistics().winds, 1 + c.extra);
    int32_t small = 0;
    for (AirManProjectile* wind : InUse<AirManProjectile>()) small += wind->Scale() == 0.5f ? 1 : 0;
    EXPECT_EQ(small, c.extra);
    RunUntil([&] { return !airman->IsWaitingForProjectileCooldown(); }, 400);
    RunFor(0.5f);
    engine::Object::DestroyImmediate(airman->gameObject());
    pellum::MainInstaller::Clean<IRelicSkillSource>();
  }
}

TEST_F(AirManTest, TheJetStreamKeepsFiftyTrailPointsAndPushesAlongThePath) {
  AirManController* airman = MakeAirMan();
  AirManWindOptions options;
  options.jetStreamEnabled = true;
  options.jetStreamForce = 2.0f;
  AirManProjectile* wind = Wind(*airman, {-2.0f, -4.0f}, {0.0f, 1.0f}, 0.35f, options);
  RunFrames(80);
  ASSERT_EQ(wind->TrailPoints().size(), 50u);
  const float y = wind->TrailPoints()[25].y;
  engine::Vector2 direction;
  ASSERT_TRUE(wind->TryGetJetStreamDirection({-1.7f, y}, direction));  // 0.3 beside the path
  EXPECT_NEAR(direction.y, 1.0f, 1e-4f);
  EXPECT_FALSE(wind->TryGetJetStreamDirection({-1.4f, y}, direction));  // beyond half the width
  EXPECT_FLOAT_EQ(AirManProjectile::PointToLineDistance({1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.005f}), std::sqrt(2.0f));
}

// The jet stream holds the wind at the end of its path for its duration while the trail pushes;
// the expiry whirlpool comes once (a next movement step would meet the distance again).
TEST_F(AirManTest, TheJetStreamPhaseLastsItsDurationAndLeavesOneWhirlpool) {
  AirManController* airman = MakeAirMan();
  AirManWindOptions options;
  options.jetStreamEnabled = true;
  options.jetStreamForce = 2.0f;
  options.whirlpoolOnExpireEnabled = true;
  options.whirlpoolDuration = 5.0f;
  AirManProjectile* wind = Wind(*airman, {-2.0f, -4.0f}, {0.0f, 1.0f}, 0.35f, options, true);
  RunUntil([&] { return wind->IsInJetStreamMode(); }, 400);
  const engine::Vector2 end = wind->transform()->position();
  const float start = Now();
  RunFor(1.0f);
  EXPECT_TRUE(wind->IsInUse());
  EXPECT_EQ(wind->transform()->position(), end);
  EXPECT_EQ(wind->TrailPoints().size(), 50u);
  RunUntil([&] { return !wind->IsInUse(); }, 400);
  EXPECT_NEAR(Now() - start, wind->_jetStreamDuration, 0.05f);
  EXPECT_EQ(InUse<WhirlpoolEffect>().size(), 1u);
}

TEST_F(AirManTest, BinaryStarsOrbitAtSixTenthsOfTheScaleWithATurnEveryThreeSeconds) {
  AirManController* airman = MakeAirMan();
  airman->EnableSplitIntoBinaryStars();
  BaseEnemyController* foe = Foe({0.0f, 0.5f});
  // The binary-star template loads on the main loop: a wind of the same frame is an ordinary one.
  ASSERT_TRUE(airman->ExecuteMainAttack(foe, false, false, false));
  EXPECT_FALSE(InUse<AirManProjectile>().front()->IsBinaryStarMode());
  RunUntil([&] { return InUse<AirManProjectile>().empty(); }, 400);
  ASSERT_TRUE(airman->ExecuteMainAttack(foe, false, false, false));
  std::vector<AirManProjectile*> winds = InUse<AirManProjectile>();
  ASSERT_EQ(winds.size(), 1u);
  AirManProjectile* wind = winds.front();
  ASSERT_TRUE(wind->IsBinaryStarMode());
  RunFor(1.5f);
  EXPECT_NEAR(wind->BinaryStarOrbitAngle(), 180.0f, 2.0f);
  const engine::Vector2 centre = wind->transform()->position();
  EXPECT_NEAR(engine::Vector2::Distance(wind->_binaryStarWindA->position(), centre), 0.6f, 1e-3f);
  EXPECT_NEAR((wind->_binaryStarWindA->position() + wind->_binaryStarWindB->position() - centre * 2.0f).magnitude(), 0.0f, 1e-3f);
  RunFor(1.5f);
  EXPECT_NEAR(std::fmod(wind->BinaryStarOrbitAngle() + 1.0f, 360.0f), 1.0f, 2.0f);
}

TEST_F(AirManTest, SplitFieldsLeaveAt30DegreesWithAThirdOfTheScaleHalfTheDamageAndTheFullDistance) {
  AirManController* airman = MakeAirMan();
  airman->EnableSplitFieldOnExpire();
  BaseEnemyController* foe = Foe({0.0f, -1.0f});
  ASSERT_TRUE(airman->ExecuteMainAttack(foe, true, false, false));  // straight up from below
  AirManProjectile* parent = InUse<AirManProjectile>().front();
  RunUntil([&] { return !parent->IsInUse() || parent->IsSplitChild(); }, 400);
  std::vector<AirManProjectile*> children = InUse<AirManProjectile>();
  ASSERT_EQ(children.size(), 2u);
  for (AirManProjectile* child : children) {
    EXPECT_TRUE(child->IsSplitChild());
    EXPECT_NEAR(std::fabs(child->MoveDirection().x), 0.5f, 1e-3f);  // sin 30
    EXPECT_NEAR(child->MoveDirection().y, std::sqrt(3.0f) / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(child->Scale(), 0.35f);
    EXPECT_FLOAT_EQ(child->SplitDamageMultiplier(), 0.5f);
    EXPECT_FLOAT_EQ(child->MaxDistance(), 5.0f);
  }
  EXPECT_LT(children[0]->MoveDirection().x * children[1]->MoveDirection().x, 0.0f);
  RunUntil([&] { return InUse<AirManProjectile>().empty(); }, 400);  // children never split again
}

// The ignite chip (5 s of buff, 50 % of the maximum health) on an ignited enemy of a huge health:
// each tick's extra hit is the wind's own cap, 80000 times the attack power.
TEST_F(AirManTest, TheIgniteChipsMaxHealthHitIsCappedAt80000TimesTheAttackPower) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::AirMan, {{EChipEffectType::AirManIgnitedMaxHealthDamage, 5.0f, 50.0f}});
  AirManController* airman = MakeAirMan();
  auto* foe = Enemy<RecordingEnemy>({0.0f, -2.0f}, 1.0e12f);
  foe->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, 0.0f, nullptr, 10.0f);
  ASSERT_TRUE(airman->ExecuteMainAttack(foe, false, false, false));
  RunUntil([&] { return InUse<AirManProjectile>().empty(); }, 400);
  const float cap = damage->BaseAttackPower() * 80000.0f;
  int32_t capped = 0;
  for (const RecordingEnemy::Hit& hit : foe->hits) {
    EXPECT_LE(hit.damage, cap * 1.0001f);
    if (std::fabs(hit.damage - cap) <= cap * 1e-4f) ++capped;
  }
  EXPECT_GE(capped, 1);
}

// The paralysis chip loads the storm template at set-up: without it, both the load and the pool
// report what is missing and no mini storm can come; with it, a tick over a paralysed enemy sends
// mini storms.
TEST_F(AirManTest, TheParalysisChipLoadsTheStormTemplateAndATickOverAParalysedEnemySendsMiniStorms) {
  auto chips = AddService<ChipEffectManager>();
  chips->SetUnitChipEffects(EUnitType::AirMan, {{EChipEffectType::AirManMiniLightningOnParalysis, 1.0f, 0.0f}});
  const auto storm = engine::Templates::Find(AirManController::STORM_PATH);
  ASSERT_NE(storm, nullptr);
  engine::Templates::Unregister(AirManController::STORM_PATH);
  MakeAirMan();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[AirManController] 스톰 투사체 프리팹을 찾을 수 없습니다."));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[AirManController] 스톰 투사체 프리팹이 없습니다."));

  engine::Templates::Register(AirManController::STORM_PATH, storm->builder());
  AirManController* airman = MakeAirMan(Row(), {2.0f, -4.9f});
  BaseEnemyController* foe = Foe({2.0f, -2.0f});
  foe->ApplyDebuff(EDebuffType::Paralysis, 1.0f, 1, 0.0f, nullptr, 10.0f);
  AirManProjectile* wind = Wind(*airman, {2.0f, -2.5f}, {0.0f, 1.0f}, 20.0f);
  RunUntil([&] { return !wind->IsInUse(); }, 400);
  EXPECT_GE(airman->Statistics().miniLightnings, 1);
}

class AirManBattle : public AirManTest {};

// The AirMan alone, placed by its shipped spawn card, against the first two waves of 2001.
TEST_F(AirManBattle, TheAirManAloneClearsTheFirstTwoWavesOfStage2001) {
  StartStageAndEnemies();
  auto* airman = PlaceAloneBySpawnCard<AirManController>(207101);
  ASSERT_NE(airman, nullptr);
  const WaveOutcome outcome = PlayWaves(2001, 2);
  const AirManStatistics& s = airman->Statistics();
  std::printf("airman: winds %d ticks %d kills %d of %d\n", s.winds, s.ticks, outcome.kills, outcome.spawned);
  EXPECT_GE(s.winds, 1);
  EXPECT_GE(s.ticks, 1);
  EXPECT_GT(outcome.spawned, 0);
  EXPECT_EQ(outcome.kills, outcome.spawned);
}

}  // namespace
}  // namespace game::enemytest
