// The enemy manager on the manual clock: groups of a wave side by side with their intervals, a
// wave that spreads across the lane on the default walls and on the battle's own (whose top lies
// under the HUD, where a push back stops, and out of which a stuck enemy is drawn toward the
// origin), a stop in the middle of a wave, an enemy id without a
// record tried three times and paid as missing, a debuffed enemy's visuals, the table that loaded without data (a failed
// load, not an endless wait), sorting orders handed out in turn, and a split pair that counts as
// one kill.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/object/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/enemies/DebuffContainer.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "game/data/stage/StageDataSO.h"
#include "game/scenes/SceneManager.h"
#include "game/battle/enemies/EnemyTestSupport.h"
#include "game/battle/physics/WallBoundaryPhysicsBody.h"
#include "game/scenes/GameScenes.h"

namespace game::enemytest {
namespace {

class EnemyWavesTest : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    pools = AddManager<ObjectPoolManager>("ObjectPoolManager");
    Await(pools->InitializeAsync());
    enemies = AddManager<EnemyManager>("EnemyManager");
    enemies->SetBalanceDataManager(&store);
  }
  void Start() { Await(enemies->InitializeAsync()); }
  std::shared_ptr<WaveDataData> Wave(int32_t id, std::vector<int32_t> ids, std::vector<int32_t> counts,
                                     std::vector<float> intervals = {}, float delay = 0.0f) {
    auto wave = std::make_shared<WaveDataData>();
    wave->waveID = id;
    wave->enemyIDs = std::move(ids);
    wave->enemyCounts = std::move(counts);
    wave->spawnIntervals = std::move(intervals);
    wave->spawnDelays = delay;
    return wave;
  }

  // The battle field's own walls, the top one under the HUD; the HUD's lower edge on the field.
  static float PlaceTheFieldsWalls() {
    engine::GameObject* walls = engine::GameObject::Create("Walls");
    walls->SetActive(false);
    GameScenes::PlaceTopWallUnderHud(*walls->AddComponent<physics::WallBoundaryPhysicsBody>());
    walls->SetActive(true);
    return GameScenes::HudEdgeOnField();
  }

  // Every alive enemy below `top`, over four half-unit columns or more and over two units wide.
  void ExpectSpreadAcrossTheLaneBelow(float top) {
    std::set<int> columns;
    float minX = 10.0f, maxX = -10.0f;
    for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
      EXPECT_LT(enemy->Position().y, top);
      columns.insert(static_cast<int>(std::floor(enemy->Position().x * 2.0f)));
      minX = std::min(minX, enemy->Position().x);
      maxX = std::max(maxX, enemy->Position().x);
    }
    EXPECT_GE(columns.size(), 4u);
    EXPECT_GT(maxX - minX, 2.0f);
  }

  FakeStore store;
  ObjectPoolManager* pools = nullptr;
  EnemyManager* enemies = nullptr;
};

TEST_F(EnemyWavesTest, ShippedEnemiesHaveTemplatesAndTheTableComesFromTheAssets) {
  Start();
  EXPECT_TRUE(enemies->IsBalanceDataLoaded());
  for (int32_t id : {11001, 11002, 11003, 11004, 11101, 11301, 12001, 12301, 14001, 14301}) {
    EXPECT_TRUE(engine::Templates::Exists("Prefabs/Enemies/" + std::to_string(id))) << id;
  }
  auto row = Await(enemies->LoadEnemyDataAsync(14001));
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(row->enemyResist.has_value());
  EXPECT_EQ((*row->enemyResist)[0], EUnitRaceType::Human);
}

// A shipped enemy, as a wave spawns it, carries a visual for every debuff kind: each switched on
// while its kind lasts and off when it ends; the bind plays its rings timed to its duration.
TEST_F(EnemyWavesTest, AShippedEnemyShowsEachDebuffWhileItLastsAndTheBindRingsOnItsTime) {
  Start();
  engine::Ref<BaseEnemyController> spawned = Await(enemies->SpawnSingleEnemyAtPositionAsync(11001, {0.0f, 3.0f}, false));
  ASSERT_TRUE(spawned);
  BaseEnemyController* enemy = spawned.Get();
  DebuffContainer* container = enemy->GetComponentInChildren<DebuffContainer>(true);
  ASSERT_NE(container, nullptr);
  for (int32_t kind = 1; kind <= DebuffContainer::KIND_COUNT; ++kind) {
    engine::GameObject* visual = container->Get(static_cast<EDebuffType>(kind));
    ASSERT_NE(visual, nullptr) << kind;
    EXPECT_FALSE(visual->activeSelf()) << kind;
  }
  enemy->ApplyDebuff(EDebuffType::Ignite, 1.0f, 1, 0.0f, nullptr, 2.0f);
  enemy->ApplyDebuff(EDebuffType::Bind, 1.0f, 1, 0.0f, nullptr, 5.0f);
  engine::GameObject* ignite = container->Get(EDebuffType::Ignite);
  engine::GameObject* bind = container->Get(EDebuffType::Bind);
  EXPECT_TRUE(ignite->activeInHierarchy());
  EXPECT_TRUE(bind->activeInHierarchy());
  EXPECT_FALSE(container->Get(EDebuffType::Slow)->activeSelf());
  engine::ParticleSystem* hold = nullptr;
  engine::ParticleSystem* release = nullptr;
  for (engine::ParticleSystem* ring : bind->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    if (ring->gameObject()->name() == "Ring_01") hold = ring;
    if (ring->gameObject()->name() == "Ring_02") release = ring;
  }
  ASSERT_NE(hold, nullptr);
  ASSERT_NE(release, nullptr);
  const float ring = 5.0f - 1.01f - 1.01f;
  EXPECT_FLOAT_EQ(hold->main.duration, ring);
  EXPECT_FLOAT_EQ(hold->main.startLifetime, ring);
  EXPECT_FLOAT_EQ(release->main.startDelay, ring + 1.01f - 0.1f);
  EXPECT_TRUE(hold->isPlaying());
  EXPECT_TRUE(release->isPlaying());
  RunFor(2.1f);
  EXPECT_FALSE(ignite->activeSelf()) << "its time ran out";
  EXPECT_TRUE(bind->activeSelf());
  RunFor(3.0f);
  EXPECT_FALSE(bind->activeSelf());
}

// A shipped template that carries no enemy controller is replaced by one built from the row, so
// the enemy still enters the field.
TEST_F(EnemyWavesTest, ATemplateWithoutAnEnemyControllerIsRebuiltFromTheRow) {
  engine::Templates::Register("Prefabs/Enemies/11001", [](engine::GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); });
  Start();
  engine::Ref<BaseEnemyController> spawned = Await(enemies->SpawnSingleEnemyAtPositionAsync(11001, {0.0f, 3.0f}, false));
  ASSERT_TRUE(spawned);
  EXPECT_EQ(spawned->EnemyID(), 11001);
  EXPECT_EQ(enemies->AliveEnemyCount(), 1);
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "풀에서 적 인스턴스를 가져올 수 없습니다: 11001"));
}

TEST_F(EnemyWavesTest, TheSyncedTableWinsAndALaterRowReplacesAnEarlierOne) {
  store.tables["EnemyData"] = R"({"datas":[{"enemyID":11001,"maxHealth":5},{"enemyID":11001,"maxHealth":7,
      "enemyResist":["human","ALIEN","nobody"],"enemyResistRate":[0.1,0.2],"immunDebuffTypes":[]}]})";
  Start();
  auto row = Await(enemies->LoadEnemyDataAsync(11001));
  ASSERT_NE(row, nullptr);
  EXPECT_FLOAT_EQ(row->maxHealth, 7.0f);
  ASSERT_TRUE(row->enemyResist.has_value());
  EXPECT_EQ(*row->enemyResist, (std::vector<EUnitRaceType>{EUnitRaceType::Human, EUnitRaceType::Alien}));
  EXPECT_FALSE(row->immunDebuffTypes.has_value());
}

TEST_F(EnemyWavesTest, GroupsRunSideBySideEachWithItsInterval) {
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(1, {11001, 11002}, {3}), true);
  EXPECT_TRUE(enemies->IsSpawning());
  EXPECT_EQ(enemies->LastWaveExpectedSpawnCount(), 4);
  RunFrame();
  EXPECT_EQ(enemies->AliveEnemyCount(), 2);  // the first of each group at once
  RunFor(0.9f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 2);
  RunFor(0.2f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 3);  // the default interval of 1 s
  RunFor(1.0f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 4);
  EXPECT_TRUE(task.IsCompleted());  // no wait after a group's last enemy
  EXPECT_FALSE(enemies->IsSpawning());
  EXPECT_EQ(enemies->LastWaveActualSpawnCount(), 4);
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    EXPECT_GE(enemy->Position().x, EnemyManager::DEFAULT_SPAWN_X_MIN);
    EXPECT_LE(enemy->Position().x, EnemyManager::DEFAULT_SPAWN_X_MAX);
    EXPECT_LE(enemy->Position().y, 7.5f);  // entered at 7.5 and walking down
  }
}

TEST_F(EnemyWavesTest, AWaveWalksDownAcrossTheLaneInsteadOfInOneColumn) {
  engine::GameObject::Create("Walls")->AddComponent<physics::WallBoundaryPhysicsBody>();
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(3, {11001}, {8}, {0.2f}), true);
  RunFor(4.0f);  // the last one entered 2.6 s ago: all are below the top wall's inner face
  ASSERT_EQ(enemies->AliveEnemyCount(), 8);
  ExpectSpreadAcrossTheLaneBelow(7.02f);
}

// On the battle's own walls, whose top face lies at the HUD head's lower edge, a wave of the
// shipped enemy still spreads across the lane once it is out from under the HUD, and enemies
// pushed straight back stop below that edge, in sight, instead of gathering under the head.
TEST_F(EnemyWavesTest, OnTheFieldsWallsAWaveSpreadsBelowTheHudAndAPushBackStopsThere) {
  const float hudEdge = PlaceTheFieldsWalls();
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(3, {11001}, {8}, {0.2f}), true);
  RunFor(4.0f);
  ASSERT_EQ(enemies->AliveEnemyCount(), 8);
  ExpectSpreadAcrossTheLaneBelow(hudEdge);

  for (BaseEnemyController* enemy : enemies->AliveEnemies()) enemy->ApplyKnockback({0.0f, 1.0f}, 12.0f);
  RunFor(1.5f);
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    EXPECT_LT(enemy->Position().y, hudEdge - 0.3f) << "pushed under the head";
    EXPECT_GT(enemy->Position().y, hudEdge - 1.5f) << "stopped by the wall, not short of it";
  }
}

// Under the HUD every enemy is still inside the top wall it entered through; while stuck there it
// is drawn toward the world origin, so each comes out nearer the centre line on its own side,
// and the wave still spreads (above).
TEST_F(EnemyWavesTest, OnTheFieldsWallsAnEnemyStuckInTheTopWallIsDrawnTowardTheOrigin) {
  const float hudEdge = PlaceTheFieldsWalls();
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(4, {11001, 11002}, {6, 6}, {0.2f, 0.2f}), true);
  std::map<BaseEnemyController*, float> entered;  // the x each enemy entered at
  for (int frame = 0; frame < 300; ++frame) {
    RunFrame();
    for (BaseEnemyController* enemy : enemies->AliveEnemies()) entered.emplace(enemy, enemy->Position().x);
  }
  ASSERT_EQ(enemies->AliveEnemyCount(), 12);
  int32_t drawn = 0;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    ASSERT_LT(enemy->Position().y, hudEdge) << "still under the HUD";
    const float from = entered.at(enemy);
    const float x = enemy->Position().x;
    EXPECT_GE(x * from, 0.0f) << "never drawn across the centre line";
    EXPECT_LE(std::fabs(x), std::fabs(from) + 1e-4f) << "never pushed outward";
    if (std::fabs(from) > 0.3f && std::fabs(x) < std::fabs(from) - 0.01f) ++drawn;
  }
  EXPECT_GT(drawn, 0);
}

TEST_F(EnemyWavesTest, TheStartDelayAndAZeroIntervalAreHonoured) {
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(2, {11001}, {3}, {0.0f}, 1.5f), false);
  RunFor(1.4f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 0);
  RunFor(0.2f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 3);
  EXPECT_TRUE(task.IsCompleted());
}

TEST_F(EnemyWavesTest, AStopInTheMiddleEndsEveryGroupAndSkipsTheMissingAccount) {
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(3, {11001, 12001}, {5, 5}, {1.0f, 1.0f}), true);
  RunFor(1.5f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 4);
  enemies->StopWaveSpawn();
  EXPECT_FALSE(enemies->IsSpawning());
  EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 2)) << "the stop ends the groups' pauses too";
  RunFor(5.0f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 4);
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "웨이브 스폰 누락"));
}

TEST_F(EnemyWavesTest, AnEnemyWithoutARecordIsTriedThreeTimesAndPaidAsMissing) {
  StageManager* stage = AddManager<StageManager>("StageManager");
  stage->CurrentStageData = std::make_shared<StageDataSO>();
  stage->CurrentStageData->stageID = 2001;
  stage->IsStageActive = true;
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(7, {99999, 11001}, {2, 1}, {0.5f}), true);
  RunFor(0.09f);
  EXPECT_FALSE(task.IsCompleted());  // the pauses of 50 ms between the tries
  EXPECT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 120));
  EXPECT_EQ(enemies->LastWaveFailedSpawnCount(), 2);
  EXPECT_EQ(enemies->AliveEnemyCount(), 1);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyManager] ★ 적 스폰 최종 실패 (재시도 3회 후): EnemyID=99999"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                     "[EnemyManager] ★ 웨이브 스폰 누락 발생! WaveID: 7, 예상: 3, 실제: 1, 누락: 2, 실패: 2"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyManager] 누락 보상 실패 - LevelManager 없음. WaveID: 7, 누락 수: 2"));
}

// Mend: a table load that ended without data is a failed load. Literally the waits would poll
// every 150 ms for as long as the battle lasts; here the wave gives up at once and a lookup goes
// to the single data asset.
TEST_F(EnemyWavesTest, ATableLoadThatEndedWithoutDataFailsInsteadOfWaitingForever) {
  AddManager<ResourceManager>("ResourceManager");
  store.tables["EnemyData"] = R"({"datas":[]})";
  Start();
  EXPECT_FALSE(enemies->IsBalanceDataLoaded());
  auto ensure = enemies->EnsureBalanceDataLoadedAsync();
  RunFrame();
  ASSERT_TRUE(ensure.IsCompleted());
  EXPECT_FALSE(ensure.GetResult());
  auto wave = enemies->StartWaveSpawnAsync(Wave(8, {11001}, {1}), true);
  RunFrame();
  EXPECT_TRUE(wave.IsCompleted());
  EXPECT_FALSE(enemies->IsSpawning());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyManager] 밸런스 데이터 로드 실패로 웨이브 스폰 중단! WaveID: 8"));
  auto lookup = enemies->LoadEnemyDataAsync(11002);
  EXPECT_TRUE(RunUntil([&] { return lookup.IsCompleted(); }, 5));
  ASSERT_NE(lookup.GetResult(), nullptr);  // the shipped single asset
  EXPECT_EQ(lookup.GetResult()->enemyID, 11002);

  // A table without its "datas" list has no rows: nothing loads, and it is no parse error.
  store.tables["EnemyData"] = R"({"rows":[]})";
  enemies->Cleanup();
  Start();
  EXPECT_FALSE(enemies->IsBalanceDataLoaded());
  EXPECT_FALSE(HasLog(engine::LogLevel::Error, "[EnemyManager] 적 밸런스 데이터 파싱 오류: "));

  store.tables["EnemyData"] = "{not json";
  enemies->Cleanup();
  Start();
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyManager] 적 밸런스 데이터 파싱 오류: "));
  auto again = enemies->EnsureBalanceDataLoadedAsync();
  RunFrame();
  EXPECT_TRUE(again.IsCompleted());
}

TEST_F(EnemyWavesTest, WithoutATableStoreTheWaveStopsAtOnce) {
  enemies->SetBalanceDataManager(nullptr);
  Start();
  auto wave = enemies->StartWaveSpawnAsync(Wave(9, {11001}, {1}), true);
  RunFrame();
  EXPECT_TRUE(wave.IsCompleted());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[EnemyManager] 밸런스 데이터 프리로드 실패! BalanceDataManager가 null"));
}

TEST_F(EnemyWavesTest, SortingOrdersAreHandedOutInTurnOfTen) {
  Start();
  // The alive list's copy starts with room for 64 and is refilled in place, never reallocated.
  const std::vector<BaseEnemyController*>& snapshot = enemies->AliveEnemies();
  EXPECT_GE(snapshot.capacity(), EnemyManager::ALIVE_SNAPSHOT_CAPACITY);
  const BaseEnemyController* const* storage = snapshot.data();
  std::vector<int32_t> orders;
  for (int i = 0; i < 11; ++i) {
    auto enemy = Await(enemies->SpawnSingleEnemyAtPositionAsync(11001, {0.0f, 5.0f}, true));
    ASSERT_TRUE(enemy);
    orders.push_back(enemy->GetComponent<engine::SortingGroup>()->sortingOrder());
    EXPECT_EQ(enemies->AliveEnemies().data(), storage);
  }
  EXPECT_EQ(orders.front(), -4000);
  EXPECT_EQ(orders[9], -3991);
  EXPECT_EQ(orders[10], -4000);
  EXPECT_EQ(enemies->CurrentWaveEnemyCount(), 11);
}

TEST_F(EnemyWavesTest, ASplitPairCountsAsOneKill) {
  Start();
  auto& spawned = Record<EnemySpawnedMessage>();
  auto& died = Record<EnemyDiedMessage>();
  auto parent = Await(enemies->SpawnSingleEnemyAtPositionAsync(11003, {0.5f, 3.0f}, true));
  ASSERT_TRUE(parent);
  EXPECT_EQ(spawned.size(), 1u);
  parent->TakeDamage(1000.0f, EUnitRaceType::Human, {});
  EXPECT_TRUE(died.empty());
  RunFrames(3);
  ASSERT_EQ(enemies->AliveEnemyCount(), 2);
  EXPECT_EQ(spawned.size(), 1u);  // children announce nothing
  std::vector<BaseEnemyController*> children = enemies->AliveEnemies();
  EXPECT_EQ(children[0]->EnemyID(), 11004);
  EXPECT_TRUE(children[0]->IsSplitEnemy);
  EXPECT_FALSE(children[0]->ShouldGiveExperience);
  EXPECT_NEAR(children[0]->Position().x, 1.5f, 1e-4f);
  EXPECT_NEAR(children[1]->Position().x, -0.5f, 1e-4f);
  children[0]->TakeDamage(1000.0f, EUnitRaceType::Human, {});
  EXPECT_TRUE(died.empty());
  children[1]->TakeDamage(1000.0f, EUnitRaceType::Human, {});
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(died[0].EnemyID, 11003);  // the children's splitParentID
  EXPECT_EQ(enemies->AliveEnemyCount(), 0);
}

// A splitting or death-spawning enemy none of whose children can be made pays its own kill at
// once; a battle without a level manager has nothing to pay and says only that the group paid.
TEST_F(EnemyWavesTest, AGroupWithoutChildrenLogsOnlyItsForcedPayWhenNoLevelManagerIsThere) {
  Start();
  struct Case {
    bool deathSpawn;
    const char* forced;
  };
  for (const Case& c : {Case{false, "분열체가 하나도 생성되지 않음 - 경험치 1 강제 지급: 11901"},
                        Case{true, "DeathSpawn 분열체가 하나도 생성되지 않음 - 경험치 강제 지급: 11901"}}) {
    SCOPED_TRACE(c.deathSpawn ? "death spawn" : "split");
    ClearLogs();
    std::shared_ptr<EnemyDataSO> row = Row(11901);
    if (c.deathSpawn) {
      row->skillType = EEnemySkillType::DeathSpawn;
      row->enemyArg1 = 99998.0f;  // no such enemy
    } else {
      row->canSplit = true;
      row->splitTargetID = 99998;
    }
    BaseEnemyController* parent = Spawn(row, {0.5f, 3.0f});
    enemies->RegisterEnemy(parent);
    parent->TakeDamage(1000.0f, EUnitRaceType::Human, {});
    RunFrames(3);
    EXPECT_TRUE(HasLog(engine::LogLevel::Error, c.forced));
    EXPECT_FALSE(HasLog(engine::LogLevel::Error, "LevelManager를 찾을 수 없어"));
    EXPECT_EQ(enemies->AliveEnemyCount(), 0);
  }
}

// A lucky target that splits is announced at its own death, before its children appear.
TEST_F(EnemyWavesTest, ALuckyTargetThatSplitsIsAnnouncedAtOnce) {
  Start();
  auto scenes = AddService<SceneManager>();
  scenes->CurrentGameMode = GameModeType::Lucky;
  auto cards = AddService<CardManager>();
  auto& died = Record<EnemyDiedMessage>();
  auto parent = Await(enemies->SpawnSingleEnemyAtPositionAsync(11003, {0.5f, 3.0f}, true));
  ASSERT_TRUE(parent);
  WaveLuckyTargetInfo target;
  target.TargetEnemyInstanceID = parent->GetInstanceID();
  cards->_waveLuckyTargets.push_back(target);
  parent->TakeDamage(1000.0f, EUnitRaceType::Human, {});
  ASSERT_EQ(died.size(), 1u);
  EXPECT_EQ(died[0].EnemyID, 11003);
  RunFrames(3);
  EXPECT_EQ(enemies->AliveEnemyCount(), 2) << "the split still happens";
}

// At teardown the service locator may go before the objects: an enemy destroyed then still leaves
// the manager it was registered with, which would otherwise keep a freed pointer in its list.
TEST_F(EnemyWavesTest, AnEnemyDestroyedWithoutTheLocatorLeavesTheAliveList) {
  Start();
  BaseEnemyController* enemy = Spawn(Row(11001), {0.5f, 3.0f});
  enemies->RegisterEnemy(enemy);
  ASSERT_EQ(enemies->AliveEnemyCount(), 1);
  pellum::MainInstaller::Clean<IServiceLocator>();
  engine::Object::DestroyImmediate(enemy->gameObject());
  pellum::MainInstaller::Bind<IServiceLocator>(&locator);
  EXPECT_EQ(enemies->AliveEnemyCount(), 0);
  EXPECT_TRUE(enemies->AliveEnemies().empty());
}

TEST_F(EnemyWavesTest, SplitPositionsStayInsideTheField) {
  const engine::Vector2 right = EnemyManager::CalculateSplitPosition({2.5f, 1.0f}, 0, 2);
  EXPECT_FLOAT_EQ(right.x, 2.85f);
  const engine::Vector2 outside = EnemyManager::CalculateSplitPosition({4.0f, 1.0f}, 1, 2);
  EXPECT_NEAR(outside.x, 2.85f - 0.8f, 1e-4f);
}

TEST_F(EnemyWavesTest, ADeadEnemyGoesBackToItsPoolAndComesBackAsANewLife) {
  Start();
  auto first = Await(enemies->SpawnSingleEnemyAtPositionAsync(11001, {0.0f, 5.0f}, true));
  BaseEnemyController* raw = first.Get();
  const int32_t version = raw->SpawnVersion();
  raw->TakeDamage(1000.0f, EUnitRaceType::Human, {});
  EXPECT_TRUE(raw->IsInPool());
  EXPECT_EQ(enemies->AliveEnemyCount(), 0);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "LevelManager를 찾을 수 없어 경험치 처리 불가: 11001"));
  auto second = Await(enemies->SpawnSingleEnemyAtPositionAsync(11001, {0.0f, 5.0f}, true));
  EXPECT_EQ(second.Get(), raw);
  EXPECT_EQ(raw->SpawnVersion(), version + 1);
  EXPECT_TRUE(raw->IsAlive());
  EXPECT_FLOAT_EQ(raw->CurrentHealth, raw->FinalMaxHealth);
}

TEST_F(EnemyWavesTest, CleanupEmptiesEverythingAndTheNextInitialisationReloads) {
  Start();
  auto task = enemies->StartWaveSpawnAsync(Wave(4, {11001}, {5}, {1.0f}), true);
  RunFor(1.5f);
  BaseEnemyController* field = enemies->AliveEnemies().front();
  enemies->RegisterSpeedFieldActive(field);
  enemies->Cleanup();
  EXPECT_EQ(enemies->AliveEnemyCount(), 0);
  EXPECT_TRUE(enemies->GetActiveSpeedFieldEnemies().empty());
  EXPECT_FALSE(enemies->IsBalanceDataLoaded());
  RunFor(3.0f);
  EXPECT_EQ(enemies->AliveEnemyCount(), 0);
  Start();
  EXPECT_TRUE(enemies->IsBalanceDataLoaded());
  (void)task;
}

}  // namespace
}  // namespace game::enemytest
