// The battle's numbers: kills, waves and level from the stage's messages, the Vordan's untouched
// flag, the minute announcements on the battle clock, damage per second, the horde score and the
// result record.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StandingHero.h"
#include "game/battle/vordan/BaseController.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/managers/ServiceLocator.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/data/stage/WaveDataData.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/messages/VordanHealthMessages.h"
#include "game/meta/currency/WalletFixture.h"
#include "game/save/PlayerDataManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"

namespace game {
namespace {

// Enemy kinds by id for the test: 2 elite, 3 boss, 4 punching bag, 5 a normal enemy without
// experience; any other id a normal enemy. The standing heroes, the equipped minions, the wave
// table and the enemy records are the test's.
class TestStatistics : public GameStatisticsManager {
 public:
  std::vector<EUnitType> standing;
  std::vector<int32_t> minions;
  bool ceilingSources = false;
  std::map<int32_t, std::shared_ptr<WaveDataData>> waves;
  std::map<int32_t, EEnemyType> enemyKinds;  // a missing id does not load
  std::optional<engine::TaskCompletionSource<bool>> waveGate;  // holds the wave loads while set

  void SetLevelForTest(int32_t level) {
    LevelUpEventData up;
    up.NewLevel = level;
    OnLevelUp(up);
  }

 protected:
  std::vector<EUnitType> StandingHeroTypes() const override { return standing; }
  std::vector<int32_t> EquippedMinionIds() const override { return minions; }
  bool HasHordeCeilingSources() const override { return ceilingSources; }
  engine::Task<std::shared_ptr<WaveDataData>> FetchWaveDataSafeAsync(int32_t waveID) override {
    if (waveGate) co_await waveGate->GetTask();
    auto found = waves.find(waveID);
    co_return found != waves.end() ? found->second : nullptr;
  }
  engine::Task<EEnemyType> LoadEnemyTypeAsync(int32_t enemyID) override {
    auto found = enemyKinds.find(enemyID);
    co_return found != enemyKinds.end() ? found->second : EEnemyType::Normal;
  }
  std::optional<std::pair<EEnemyType, bool>> KillKindOf(const EnemyDiedMessage& m) override {
    switch (m.EnemyID) {
      case 0: return std::nullopt;
      case 2: return std::make_pair(EEnemyType::Elite, true);
      case 3: return std::make_pair(EEnemyType::Boss, true);
      case 4: return std::make_pair(EEnemyType::PunchingBag, true);
      case 5: return std::make_pair(EEnemyType::Normal, false);
      default: return std::make_pair(EEnemyType::Normal, true);
    }
  }
};

class GameStatisticsTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    broker.Subscribe<SurviveMinutesEventData>(this, [this](const SurviveMinutesEventData& m) {
      minutes.push_back(m.MinutesSurvived);
      stamps.push_back(m.Timestamp);
    });
  }
  void TearDown() override {
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    EngineTest::TearDown();
  }
  void Start(int32_t stageID, int32_t waves = 3) {
    std::vector<int32_t> waveIDs;
    for (int32_t i = 1; i <= waves; ++i) waveIDs.push_back(i);
    StartWith(stageID, waveIDs);
  }
  void StartWith(int32_t stageID, std::vector<int32_t> waveIDs) {
    StageStartedMessage started;
    started.StageData = std::make_shared<StageDataSO>();
    started.StageData->stageID = stageID;
    started.StageData->stageName = "stage";
    started.StageData->waveIDs = std::move(waveIDs);
    stats.OnStageStarted(started);
  }
  static std::shared_ptr<WaveDataData> Wave(std::vector<int32_t> ids, std::vector<int32_t> counts) {
    auto wave = std::make_shared<WaveDataData>();
    wave->enemyIDs = std::move(ids);
    wave->enemyCounts = std::move(counts);
    return wave;
  }
  // A spawn message naming a hero (the message's type is what counts).
  UnitEventData Spawned(EUnitType type) {
    if (hero == nullptr) hero = engine::GameObject::Create("Hero")->AddComponent<StandingHero>();
    UnitEventData spawned;
    spawned.UnitController = hero;
    spawned.UnitType = type;
    return spawned;
  }
  void Kill(int32_t id) {
    EnemyDiedMessage died;
    died.EnemyID = id;
    stats.OnEnemyDied(died);
  }

  pellum::MessageBrokerService broker;
  TestStatistics stats;
  StandingHero* hero = nullptr;
  std::vector<int32_t> minutes;
  std::vector<float> stamps;
};

TEST_F(GameStatisticsTest, KillsWavesAndLevelCountOnlyWhileTheStageRuns) {
  Kill(1);  // before the start: nothing
  stats.OnWaveCompleted({});
  Start(2001, 5);
  for (int32_t id : {1, 1, 2, 3, 4, 5, 0}) Kill(id);
  stats.OnWaveCompleted({});
  stats.SetLevelForTest(7);
  CurrencyChangedEventData gold;
  gold.CurrencyType = static_cast<ECurrencyType>(1);
  gold.ChangeAmount = 30;
  stats.OnCurrencyChanged(gold);
  gold.ChangeAmount = -10;  // spending is not a gain
  stats.OnCurrencyChanged(gold);
  EXPECT_EQ(stats.EnemiesKilled(), 4);  // the punching bag, the no-experience enemy and the unnamed one not
  EXPECT_EQ(stats.ElitesKilled(), 1);
  EXPECT_EQ(stats.BossesKilled(), 1);
  EXPECT_EQ(stats.CompletedWaves(), 1);
  EXPECT_EQ(stats.TotalWaves(), 5);
  EXPECT_EQ(stats.CurrentLevel(), 7);
  EXPECT_EQ(stats.AcquiredItems().at(gold.CurrencyType), 30);

  stats.OnGameOver({});
  Kill(1);
  EXPECT_EQ(stats.EnemiesKilled(), 4);
  EXPECT_FALSE(stats.IsGameActive());
  auto result = stats.CreateGameResultData(false);
  EXPECT_EQ(result.StageID, 2001);
  EXPECT_EQ(result.ReachedLevel, 7);
  EXPECT_FALSE(result.Rewards.has_value());
  EXPECT_TRUE(stats.CreateGameResultData(true).Rewards.has_value());
}

// A Vordan whose maximum health is the test's (the Ark's whole-health rule).
class FixedHealthBase : public BaseController {
 protected:
  VordanModifiers CurrentModifiers() const override {
    VordanModifiers m;
    m.isArkMode = true;
    m.arkVordanHealth = 80.0f;
    return m;
  }
};

TEST_F(GameStatisticsTest, TheVordansHealthIsReadAtItsCreationAndAGameOverKeepsTheLongestUnclearedTime) {
  test_meta::TestLocator locator;
  pellum::MainInstaller::Bind<IServiceLocator>(&locator);
  PlayerDataManager player;
  locator.Put<PlayerDataManager>(&player);
  player.AddStageClearRecord(2002, 100.0f, true);
  player.StagePlayTimeRecords() = {{2001, 50.0f}};

  auto* base = engine::GameObject::Create("Vordan")->AddComponent<FixedHealthBase>();
  base->CurrentHealth = 20.0f;
  BaseEventData created;
  created.BaseController = engine::Ref<BaseController>(base);
  stats.OnBaseCreated(created);  // before the stage runs, too
  EXPECT_FLOAT_EQ(stats.BaseHealthPercentage(), 25.0f);

  struct Case {
    const char* name;
    int32_t stageID;
    float played;
    std::vector<StagePlayTimeRecordSaveData> expected;
  };
  const Case cases[] = {
      {"a shorter try keeps the record", 2001, 30.0f, {{2001, 50.0f}}},
      {"a longer try raises it", 2001, 70.0f, {{2001, 70.0f}}},
      {"a first try adds one", 2003, 12.0f, {{2001, 70.0f}, {2003, 12.0f}}},
      {"a cleared stage writes nothing", 2002, 90.0f, {{2001, 70.0f}, {2003, 12.0f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.stageID);
    stats.Tick(c.played);
    stats.OnGameOver({});
    const auto& records = player.StagePlayTimeRecords();
    ASSERT_EQ(records.size(), c.expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(records[i].stageID, c.expected[i].stageID);
      EXPECT_FLOAT_EQ(records[i].playTime, c.expected[i].playTime);
    }
  }
  pellum::MainInstaller::Clean<IServiceLocator>();
}

TEST_F(GameStatisticsTest, DamageClearsThePerfectFlagAndAHealToFullSetsItAgain) {
  Start(2001);
  BaseDamageEventData hit;
  hit.Damage = 5.0f;  // fully absorbed: health still full
  hit.CurrentHealth = 100.0f;
  hit.MaxHealth = 100.0f;
  stats.OnBaseDamaged(hit);
  EXPECT_FALSE(stats.IsPerfectClear());
  BaseHealEventData heal;
  heal.CurrentHealth = 99.995f;
  heal.MaxHealth = 100.0f;
  stats.OnBaseHealed(heal);
  EXPECT_TRUE(stats.IsPerfectClear());
  stats.UpdateBaseHealthState(25.0f, 50.0f);
  EXPECT_FLOAT_EQ(stats.BaseHealthPercentage(), 50.0f);
  stats.UpdateBaseHealthState(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(stats.BaseHealthPercentage(), 100.0f);
}

TEST_F(GameStatisticsTest, MinutesAreAnnouncedOncePerBoundaryAndAJumpSendsTheDifference) {
  Start(2001);
  struct Step {
    float delta;
    std::vector<int32_t> expected;
  };
  const Step steps[] = {{59.0f, {}}, {1.0f, {1}}, {30.0f, {1}}, {100.0f, {1, 2}}};
  for (const Step& step : steps) {
    stats.Tick(step.delta);
    EXPECT_EQ(minutes, step.expected) << "after +" << step.delta;
  }
  EXPECT_FLOAT_EQ(stats.GetGameElapsedTime(), 190.0f);
}

// The record's stamp is the game time since start-up, not the battle scene's own clock.
TEST_F(GameStatisticsTest, TheMinuteRecordIsStampedWithTheGameTimeSinceStartUp) {
  engine::SceneLoader::Get().RegisterScene("Field", [](engine::Scene&) {});
  RunFrames(30);
  ASSERT_TRUE(engine::SceneLoader::Get().LoadScene("Field"));
  RunFrames(6);
  ASSERT_NE(engine::SceneTime::time(), engine::Time::time());
  Start(2001);
  stats.Tick(60.0f);
  EXPECT_EQ(stamps, std::vector<float>{engine::Time::time()});
}

TEST_F(GameStatisticsTest, DamagePerSecondAndRentedMinionKeys) {
  stats.Tick(10.0f);  // time before the stage start does not count
  Start(2001);
  stats.RecordUnitDamage(EUnitType::Marine, 100.0f);
  stats.Tick(5.0f);
  UnitEventData unnamed;  // a spawn message without its hero is ignored
  unnamed.UnitType = EUnitType::Archon;
  stats.OnUnitSpawned(unnamed);
  UnitEventData spawned = Spawned(static_cast<EUnitType>(1));
  stats.OnUnitSpawned(spawned);
  stats.RecordUnitDamage(spawned.UnitType, 30.0f);
  stats.RegisterMinionSpawn(GameStatisticsManager::RentalStatKeyOffset + 7);
  stats.RecordMinionDamage(GameStatisticsManager::RentalStatKeyOffset + 7, 50.0f);
  stats.RecordMinionDamage(0, 50.0f);  // no minion
  stats.Tick(5.0f);
  auto result = stats.CreateGameResultData(true);
  EXPECT_FLOAT_EQ(result.UnitStats.at(EUnitType::Marine)->DamagePerSecond, 10.0f);  // over the whole 10 s
  EXPECT_FLOAT_EQ(result.UnitStats.at(spawned.UnitType)->DamagePerSecond, 6.0f);    // since its spawn at 5 s
  ASSERT_TRUE(result.RentalMinionStats && result.RentalMinionStats->contains(7));
  EXPECT_FLOAT_EQ(result.RentalMinionStats->at(7)->DamagePerSecond, 10.0f);
  EXPECT_TRUE(result.MinionStats.empty());
  EXPECT_FALSE(result.UnitStats.contains(EUnitType::Archon));
  EXPECT_FALSE(stats.HasNoUnitsForClear());

  MinionDamageStats never(3);
  never.AddDamage(10.0f);
  never.CalculateDPS(100.0f);
  EXPECT_FLOAT_EQ(never.DamagePerSecond, 0.0f);  // never spawned
  MinionDamageStats late(4);
  late.SetSpawnTime(10.0f);
  late.AddDamage(1.0f);
  late.CalculateDPS(10.0f);
  EXPECT_FLOAT_EQ(late.DamagePerSecond, 10.0f);  // at least 0.1 s
}

TEST_F(GameStatisticsTest, HeroesStandingAndMinionsEquippedAtTheStartCountFromTimeZero) {
  stats.standing = {EUnitType::Turret};
  stats.minions = {3, 0};  // 0 is no minion
  Start(2001);
  stats.Tick(5.0f);
  stats.RecordUnitDamage(EUnitType::Turret, 100.0f);
  stats.RecordMinionDamage(3, 50.0f);
  stats.OnUnitSpawned(Spawned(EUnitType::Turret));  // a later spawn message keeps the first spawn time
  stats.Tick(5.0f);
  auto result = stats.CreateGameResultData(true);
  EXPECT_FLOAT_EQ(result.UnitStats.at(EUnitType::Turret)->DamagePerSecond, 10.0f);  // over all 10 s
  ASSERT_TRUE(result.MinionStats.contains(3));
  EXPECT_FLOAT_EQ(result.MinionStats.at(3)->DamagePerSecond, 5.0f);
  EXPECT_FALSE(result.MinionStats.contains(0));
}

TEST_F(GameStatisticsTest, HordeScoreByStageLevelKillsAndTheCeilingOfItsWaves) {
  // Normal enemies in the waves: 10 + 5 (id 9 has no record: normal) + 20; elites and bosses and
  // the missing wave 3 add nothing.
  stats.ceilingSources = true;
  stats.waves = {{1, Wave({1, 2, 9}, {10, 1, 5})}, {2, Wave({1, 3, 1}, {20, 1})}};
  stats.enemyKinds = {{1, EEnemyType::Normal}, {2, EEnemyType::Elite}, {3, EEnemyType::Boss}};
  const int32_t ceiling = 35 + 12 * 100000 + 20 * 500 + 50 + 20;
  struct Case {
    int32_t stageID;
    int32_t level;
    int32_t expected;
  };
  // One boss, two elites and 300 kills in all.
  const Case cases[] = {
      {4012, 15, 12 * 100000 + 15 * 500 + 50 + 20 + 297},
      {4012, 25, ceiling},  // above the ceiling: cut to it
      {2001, 15, 0},        // not a horde stage
  };
  for (const Case& c : cases) {
    Start(c.stageID);
    RunFrames(2);
    EXPECT_EQ(stats.HordeMaxScore(), c.stageID == 4012 ? ceiling : 0) << c.stageID;
    stats.SetLevelForTest(c.level);
    Kill(3);
    Kill(2);
    Kill(2);
    for (int i = 0; i < 297; ++i) Kill(1);
    EXPECT_EQ(stats.CalculateHordeDungeonScore(), c.expected) << c.stageID << " level " << c.level;
  }
  EXPECT_TRUE(GameStatisticsManager::IsHordeDungeon(4999));
  EXPECT_FALSE(GameStatisticsManager::IsLuckyDungeon(5000));

  // Without waves only the stage and the best run count; a result that comes after the stage
  // changed is dropped, and without the stage and resource managers there is no ceiling.
  StartWith(4003, {});
  EXPECT_EQ(stats.HordeMaxScore(), 3 * 100000 + 10070);
  stats.waveGate.emplace();
  StartWith(4012, {1});
  Start(2001);
  stats.waveGate->TrySetResult(true);
  RunFrames(2);
  EXPECT_EQ(stats.HordeMaxScore(), 0);
  stats.waveGate.reset();
  stats.ceilingSources = false;
  Start(4012);
  RunFrames(2);
  EXPECT_EQ(stats.HordeMaxScore(), 0);
}

TEST_F(GameStatisticsTest, APunchKingBattleKeepsItsDungeonManagerAndTheBattleClockEnragesTheBoss) {
  ManagerRegistry registry;
  ServiceLocator locator{&registry};
  pellum::MainInstaller::Bind<IServiceLocator>(&locator);
  auto scenes = std::make_shared<SceneManager>();
  registry.Register(std::static_pointer_cast<IBaseManager>(scenes));
  auto* dungeon = engine::GameObject::Create("PunchKingDungeonManager")->AddComponent<PunchKingDungeonManager>();
  registry.Register(static_cast<IBaseManager*>(dungeon));
  ASSERT_EQ(FindManagerQuietly<PunchKingDungeonManager>(), dungeon);

  // Another mode: the tick leaves the dungeon alone.
  dungeon->StartGame(7001);
  Start(2001);
  RunFrames(61, 1.0f);
  stats.Tick(0.1f);
  EXPECT_FALSE(dungeon->IsBossEnraged());

  scenes->CurrentGameMode = GameModeType::PunchKing;
  dungeon->StartGame(7001);
  Start(7001);
  RunFrames(59, 1.0f);
  stats.Tick(0.1f);
  EXPECT_FALSE(dungeon->IsBossEnraged());
  RunFrames(1, 1.0f);
  stats.CheckPunchKingEnrageCondition();  // on demand, between ticks
  EXPECT_TRUE(dungeon->IsBossEnraged());
  registry.Clear();
  pellum::MainInstaller::Clean<IServiceLocator>();
}

}  // namespace
}  // namespace game
