// The battle's manager orchestration: the gameplay managers a battle scene load creates and
// initialises one after the other, the start message after them, the fixed cleanup order when
// the lobby loads, and the mends (a failing manager, back-to-back loads, the root's wiring).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/ManagerRegistry.h"
#include "game/core/managers/Managers.h"
#include "game/core/managers/SceneManagerOrchestrator.h"
#include "game/core/messages/BattleMessages.h"
#include "game/scenes/GameModeConfigurators.h"
#include "game/scenes/SceneManager.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using support::JournalWith;
using support::ManagerJournal;
using Strings = std::vector<std::string>;
using game::SceneManagerOrchestrator;

// N must differ for each double: two doubles with the same base and N would share one Scripted
// type, and with it the static Script() that tests use to make a single manager fail or wait.
#define SCENE_DOUBLE(Name, N) \
  class Test##Name final : public support::Scripted<game::BaseManager, N> {};
#define PLAIN_DOUBLE(Name, N) \
  class Test##Name final : public support::Scripted<game::BaseService, N> {};
SCENE_DOUBLE(ObjectPoolManager, 501)
SCENE_DOUBLE(BaseSystemManager, 502)
PLAIN_DOUBLE(DetectionManager, 503)
SCENE_DOUBLE(UnitRangeDisplayManager, 504)
SCENE_DOUBLE(EnemyManager, 505)
PLAIN_DOUBLE(EnemyEncounterManager, 506)
PLAIN_DOUBLE(LevelManager, 507)
SCENE_DOUBLE(CameraShakeManager, 508)
SCENE_DOUBLE(EffectManager, 509)
SCENE_DOUBLE(DamageTextManager, 510)
SCENE_DOUBLE(UnitSpawnManager, 511)
PLAIN_DOUBLE(GameStatisticsManager, 512)
PLAIN_DOUBLE(PerformanceManager, 513)
SCENE_DOUBLE(AppLovinManager, 514)

constexpr int32_t kStage = 1001;

// The doubles named by journal entries of one kind, in the order of their first entry (a
// manager's later cleanups, by its Dispose or its object's destruction, fold into the first).
Strings Names(const std::string& prefix) {
  Strings names;
  for (const std::string& entry : JournalWith(prefix)) {
    std::string name = entry.substr(prefix.size());
    // Journal names carry the double's class name while the catalog lists do not, so
    // "init:TestEnemyManager" with prefix "init:" becomes "EnemyManager" and can be compared with
    // them directly.
    if (name.starts_with("Test")) name = name.substr(4);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

// Copies the list in its order, leaving out entries equal to `left`. The tests use it to drop
// StageManager, which Build has already initialised by the time the battle loads.
Strings Without(std::span<const std::string_view> list, std::string_view left) {
  Strings out;
  for (std::string_view type : list) {
    if (type != left) out.emplace_back(type);
  }
  return out;
}

// Runs the real orchestrator, registry, factory and broker over scripted doubles that write to a
// shared journal. A test may first change rows or scripts, then calls Build, then Load, and
// compares the journal's entries. It clears the journal between loads when only the later entries
// matter.
class GameplayOrchestrationTest : public support::EngineTest {
 protected:
  void SetUp() override {
    // The data directory is redirected before the prefs are reset and the engine starts, and
    // TearDown puts it back last, so both run wholly against the temporary folder.
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EngineTest::SetUp();
    support::ResetManagerDoubles();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    // Journals the start message beside the managers' own entries, so their relative order can be
    // checked: "start:1001" with stage data, "start:none" when StageData is null.
    broker.Subscribe<game::InGameStartRequestedMessage>(this, [](const game::InGameStartRequestedMessage& m) {
      ManagerJournal().push_back("start:" + (m.StageData ? std::to_string(m.StageData->stageID) : std::string("none")));
    });
    // A copy of the definition table, so that a test can erase a row before Build without touching
    // the shared one.
    for (const auto& row : game::ManagerFactory::MANAGER_DEFINITIONS) rows.push_back(row);

    Stand<TestObjectPoolManager>("ObjectPoolManager");
    Stand<TestBaseSystemManager>("BaseSystemManager");
    Stand<TestDetectionManager>("DetectionManager");
    Stand<TestUnitRangeDisplayManager>("UnitRangeDisplayManager");
    Stand<TestEnemyManager>("EnemyManager");
    Stand<TestEnemyEncounterManager>("EnemyEncounterManager");
    Stand<TestLevelManager>("LevelManager");
    Stand<TestCameraShakeManager>("CameraShakeManager");
    Stand<TestEffectManager>("EffectManager");
    Stand<TestDamageTextManager>("DamageTextManager");
    Stand<TestUnitSpawnManager>("UnitSpawnManager");
    Stand<TestGameStatisticsManager>("GameStatisticsManager");
    Stand<TestPerformanceManager>("PerformanceManager");
    Stand<support::TestStageManager>("StageManager");
    Stand<game::SceneManager>("SceneManager");

    root = engine::GameObject::Create("ManagersRoot");
    // The managers' objects are created under this root, which must survive the scene loads for
    // StageManager to live from battle to lobby.
    engine::Object::DontDestroyOnLoad(root);
    auto& scenes = engine().GetSceneLoader();
    for (const char* name : {"GameScene", "LobbyScene", "OtherScene"}) scenes.RegisterScene(name, [](engine::Scene&) {});
    // 1999 is left out of the known stages, which the unknown-stage test relies on.
    support::TestStageManager::Stages() = {kStage};
  }

  void TearDown() override {
    // The order matters: the orchestrator holds pointers to the registry and broker, so it goes
    // first. The registry is cleared before the type registrations are popped, so the managers go
    // while their types are still in place.
    orchestrator.reset();
    registry.Clear();
    broker.UnsubscribeAll();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
    while (!scopes.empty()) scopes.pop_back();
    support::ResetManagerDoubles();
    EngineTest::TearDown();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }

  template <class T>
  void Stand(const char* row) {
    // The registration lasts as long as its entry in scopes, so it is kept there until TearDown
    // removes the entries from the back, newest first.
    scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<T>{}, row));
  }

  // Creates (and initialises) a manager of the process, as start-up would.
  void CreateLiving(const char* type) {
    const auto* row = game::ManagerFactory::FindDefinition(type);
    // A failed ASSERT returns from this helper only. The calling test carries on with the failure
    // recorded, so the first message is the one to read.
    ASSERT_NE(row, nullptr) << type;
    factory.CreateAndRegister(*row, root->transform(), registry);
    game::IBaseManager* manager = game::FindRowManager(registry, type);
    ASSERT_NE(manager, nullptr) << type;
    // The task is started but not awaited, so Build does not wait for it.
    manager->InitializeAsync().Forget();
  }

  // The scene and stage managers of the process, the orchestrator subscribed to scene loads.
  void Build(int32_t stageID = kStage, game::GameModeType mode = game::GameModeType::Standard) {
    CreateLiving("SceneManager");
    CreateLiving("StageManager");
    // Needs the scene manager created above. The stage and mode are set before the orchestrator
    // subscribes, so they are in place for the first load.
    sceneManager()->SelectedStageID = stageID;
    sceneManager()->CurrentGameMode = mode;
    orchestrator = std::make_unique<SceneManagerOrchestrator>(&registry, &broker, &factory, root->transform(), rows);
    orchestrator->SubscribeToSceneEvents();
    // Drops the entries of the two managers just created, so that the "init:" names seen after a
    // load come from that load alone.
    ManagerJournal().clear();
  }

  game::SceneManager* sceneManager() { return game::FindRowManager<game::SceneManager>(registry, "SceneManager"); }

  // Loads the scene and runs until its set-up has finished.
  void Load(const char* scene) {
    auto operation = engine().GetSceneLoader().LoadSceneAsync(scene);
    ASSERT_NE(operation, nullptr);
    // Two waits are needed, because the scene can be done while the managers are still
    // initialising. The second asks for CurrentSetUp() on every poll, so it follows a newer set-up
    // if one takes over. A faulted set-up also counts as completed, so Load returns after a
    // failing manager too.
    ASSERT_TRUE(RunUntil([&] { return operation->isDone(); }));
    ASSERT_TRUE(RunUntil([&] { return orchestrator->CurrentSetUp().IsCompleted(); }));
  }

  bool Registered(std::string_view type) { return game::FindRowManager(registry, type) != nullptr; }
  bool Logged(const std::string& text) const { return HasLog(engine::LogLevel::Error, text); }

  support::TempDir _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
  pellum::MessageBrokerService broker;
  game::ManagerRegistry registry;
  game::ManagerFactory factory;
  std::vector<game::ManagerFactory::ManagerDefinition> rows;
  std::vector<std::unique_ptr<support::ScopedManagerType>> scopes;
  engine::GameObject* root = nullptr;
  // Declared last and so destroyed first, before the registry, broker and factory it points to.
  std::unique_ptr<SceneManagerOrchestrator> orchestrator;
};

TEST_F(GameplayOrchestrationTest, BattleLoadInitialisesInListOrderThenStartsAndLobbyCleansUpInFixedOrder) {
  Build();
  Load("GameScene");

  // StageManager lives for the process: found initialised, neither created nor initialised again.
  const Strings expected = Without(game::GAMEPLAY_MANAGERS_IN_ORDER, "StageManager");
  EXPECT_EQ(Names("init:"), expected);
  Strings readyThenStart;
  for (const std::string& entry : ManagerJournal()) {
    if (entry.starts_with("ready:") || entry.starts_with("start:")) readyThenStart.push_back(entry);
  }
  // One "ready:" for each expected manager plus one start message: with 14 names in the list,
  // expected holds 13 and this must hold 14. As the start entry is also the last, it came after
  // every manager was ready.
  ASSERT_EQ(readyThenStart.size(), expected.size() + 1);
  EXPECT_EQ(readyThenStart.back(), "start:" + std::to_string(kStage));
  // Each manager is ready before the next one is even created.
  Strings initAndReady;
  for (const std::string& entry : ManagerJournal()) {
    if (entry.starts_with("init:") || entry.starts_with("ready:")) initAndReady.push_back(entry);
  }
  // Walks the entries in pairs and compares the names after "init:" (5 characters) and "ready:"
  // (6). If a second manager began before the first was ready, a pair would hold two "init:"
  // entries and the names would differ. The bound i + 1 also copes with an empty journal.
  for (size_t i = 0; i + 1 < initAndReady.size(); i += 2) {
    EXPECT_EQ(initAndReady[i].substr(5), initAndReady[i + 1].substr(6));
  }
  for (std::string_view type : game::GAMEPLAY_MANAGERS_IN_ORDER) EXPECT_TRUE(Registered(type)) << type;

  // Without this, the battle's own start entry would still be there and the check below that the
  // lobby sends none would fail.
  ManagerJournal().clear();
  Load("LobbyScene");
  Strings cleanupOrder(SceneManagerOrchestrator::CLEANUP_ORDER.begin(), SceneManagerOrchestrator::CLEANUP_ORDER.end());
  EXPECT_EQ(Names("cleanup:"), cleanupOrder);
  for (std::string_view type : SceneManagerOrchestrator::CLEANUP_ORDER) EXPECT_FALSE(Registered(type)) << type;
  // StageManager is not part of the cleanup, so the lobby load must leave it both registered and
  // initialised.
  auto* stage = game::FindRowManager(registry, "StageManager");
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->IsInitialized());
  EXPECT_TRUE(JournalWith("start:").empty());
  RunFrame();  // the deferred destroys of the scene-component managers
  EXPECT_EQ(root->transform()->childCount(), 1);  // the stage manager's object only
}

TEST_F(GameplayOrchestrationTest, ConfiguratorFollowsTheGameMode) {
  struct Case {
    std::optional<game::GameModeType> mode;  // none: no scene manager
    // A type_info cannot be copied, so the case holds a reference. The objects that typeid refers
    // to last until the program ends.
    const std::type_info& configurator;
  };
  const Case cases[] = {
      {game::GameModeType::Endless, typeid(game::EndlessModeConfigurator)},
      {game::GameModeType::GuildRaid, typeid(game::GuildRaidModeConfigurator)},
      {game::GameModeType::Standard, typeid(game::StandardModeConfigurator)},
      {game::GameModeType::Elite, typeid(game::StandardModeConfigurator)},
      {game::GameModeType::Horde, typeid(game::StandardModeConfigurator)},
      {game::GameModeType::Ark, typeid(game::StandardModeConfigurator)},
      {std::nullopt, typeid(game::StandardModeConfigurator)},
  };
  for (const Case& c : cases) {
    game::SceneManager scenes;
    if (c.mode) scenes.CurrentGameMode = *c.mode;
    // A null scene manager must give the standard configurator, the same as a mode without a
    // configurator of its own.
    auto configurator = SceneManagerOrchestrator::ChooseConfigurator(c.mode ? &scenes : nullptr);
    ASSERT_NE(configurator, nullptr);
    // typeid on a reference to a polymorphic object gives its actual class, not the declared type
    // of the pointer.
    const auto& chosen = *configurator;
    EXPECT_EQ(typeid(chosen), c.configurator) << (c.mode ? engine::EnumToString(*c.mode) : "none");
    EXPECT_EQ(configurator->GetGameplayManagersInOrder().size(), 14u);
  }
}

TEST_F(GameplayOrchestrationTest, TypeWithoutRowIsPassedOverAndTheRestStart) {
  // Must come before Build, which hands the rows to the orchestrator. The double itself stays
  // registered, so the missing row alone keeps the manager out.
  std::erase_if(rows, [](const auto& row) { return row.ManagerType == "DetectionManager"; });
  Build();
  Load("GameScene");
  EXPECT_FALSE(Registered("DetectionManager"));
  Strings expected = Without(game::GAMEPLAY_MANAGERS_IN_ORDER, "StageManager");
  std::erase(expected, "DetectionManager");
  EXPECT_EQ(Names("init:"), expected);
  EXPECT_EQ(JournalWith("start:"), Strings{"start:1001"});
}

TEST_F(GameplayOrchestrationTest, StageIdZeroAndUnknownStageSendNoStart) {
  Build(0);
  Load("GameScene");
  // ID 0 is refused by the orchestrator itself. 1999 below passes that check, fails in the stage
  // manager's lookup and is then reported by both.
  EXPECT_TRUE(Logged("[SceneManagerOrchestrator] 잘못된 스테이지 ID: 0"));
  EXPECT_TRUE(JournalWith("start:").empty());

  sceneManager()->SelectedStageID = 1999;
  Load("GameScene");
  EXPECT_TRUE(Logged("[StageManager] 스테이지 데이터를 찾을 수 없습니다: stageID=1999"));
  EXPECT_TRUE(Logged("[SceneManagerOrchestrator] 스테이지 데이터 로드 실패: 1999"));
  // The journal is not cleared between the two loads, so this covers both of them.
  EXPECT_TRUE(JournalWith("start:").empty());
}

TEST_F(GameplayOrchestrationTest, ArkStageStartsTheArkGameAndRaceTowerStartsWithoutStageData) {
  Stand<support::TestArkManager>("ArkManager");
  Stand<support::TestCooldownAccelerationManager>("CooldownAccelerationManager");
  // The mode stays at its default, Standard, so it is not the game mode that leads to the ark
  // start here.
  Build(6001);
  CreateLiving("ArkManager");
  CreateLiving("CooldownAccelerationManager");
  ManagerJournal().clear();
  Load("GameScene");
  // The ark game is entered and started with the stage's ID in place of the usual start message,
  // which the last check of this part confirms is absent.
  EXPECT_EQ(JournalWith("ark:"), (Strings{"ark:enter", "ark:start:6001"}));
  EXPECT_EQ(JournalWith("cooldowns:"), Strings{"cooldowns:reset"});
  EXPECT_TRUE(JournalWith("start:").empty());

  // Takes the ark manager away, so that the second load runs without it. For RaceTower the message
  // still goes out, but with a null StageData, hence "start:none".
  registry.Unregister(typeid(support::TestArkManager));
  ManagerJournal().clear();
  sceneManager()->SelectedStageID = 7001;
  sceneManager()->CurrentGameMode = game::GameModeType::RaceTower;
  Load("GameScene");
  EXPECT_EQ(JournalWith("start:"), Strings{"start:none"});
}

TEST_F(GameplayOrchestrationTest, FailingManagerEndsTheSetUpAndTheBattleDoesNotStart) {
  // Set after SetUp, which resets the doubles, and before Load, which runs the initialisation that
  // reads the script.
  TestEffectManager::Script().failuresBeforeSuccess = -1;
  TestEffectManager::Script().failureMessage = "effects broke";
  Build();
  Load("GameScene");
  // The failure is kept in the set-up task instead of being thrown into the scene load, so the
  // test can inspect it after Load returns.
  EXPECT_TRUE(orchestrator->CurrentSetUp().IsFaulted());
  const Strings ready = Names("ready:");
  ASSERT_FALSE(ready.empty());
  EXPECT_EQ(std::count(ready.begin(), ready.end(), "EffectManager"), 0);
  EXPECT_EQ(ready.back(), "CameraShakeManager");  // the one before the failing manager
  EXPECT_FALSE(Registered("DamageTextManager"));   // the ones after it are never made
  EXPECT_FALSE(Registered("PerformanceManager"));
  EXPECT_TRUE(JournalWith("start:").empty());
}

TEST_F(GameplayOrchestrationTest, NewerLoadStopsTheRunningSetUpBeforeItsOwnCleanup) {
  TestLevelManager::Script().waitForRelease = true;
  Build();
  // Calls the loader directly because Load would wait for a set-up that cannot finish until the
  // level manager is released further down.
  auto battle = engine().GetSceneLoader().LoadSceneAsync("GameScene");
  // One attempt means the level manager's initialisation has begun and is now held, so the lobby
  // load is sure to arrive in the middle of the battle's set-up.
  ASSERT_TRUE(RunUntil([] { return TestLevelManager::Script().attempts == 1; }));
  auto lobby = engine().GetSceneLoader().LoadSceneAsync("LobbyScene");
  ASSERT_TRUE(RunUntil([&] { return lobby->isDone(); }));
  // Gives the lobby's set-up a few frames in which a premature cleanup would show up in the
  // journal.
  RunFrames(3);
  // The lobby's cleanup waits while the level manager is still initialising.
  EXPECT_TRUE(JournalWith("cleanup:").empty());
  EXPECT_TRUE(Registered("LevelManager"));

  TestLevelManager::Script().released = true;
  ASSERT_TRUE(RunUntil([&] { return orchestrator->CurrentSetUp().IsCompleted(); }));
  // Seven managers had been made by the time the battle stopped, and only those are cleaned up.
  // The later ones in CLEANUP_ORDER do not exist yet and leave no entry.
  EXPECT_EQ(Names("cleanup:"), (Strings{"LevelManager", "EnemyManager", "EnemyEncounterManager",
                                        "UnitRangeDisplayManager", "DetectionManager", "BaseSystemManager",
                                        "ObjectPoolManager"}));
  // The battle's set-up stopped after the level manager: nothing later was made, nothing started.
  EXPECT_EQ(Names("init:").back(), "LevelManager");
  EXPECT_TRUE(JournalWith("start:").empty());
  for (std::string_view type : SceneManagerOrchestrator::CLEANUP_ORDER) EXPECT_FALSE(Registered(type)) << type;
}

TEST_F(GameplayOrchestrationTest, LobbyInitialisesTheAdManagerAndUnlocksTheFirstStageOtherScenesOnlyCleanUp) {
  Stand<TestAppLovinManager>("AppLovinManager");
  Stand<support::TestStageUnlockManager>("StageUnlockManager");
  Build();
  // Created without being initialised, unlike CreateLiving, so that the "init:" entry expected
  // below can only come from the lobby load.
  factory.CreateAndRegister(*game::ManagerFactory::FindDefinition("AppLovinManager"), root->transform(), registry);
  CreateLiving("StageUnlockManager");
  ManagerJournal().clear();
  Load("LobbyScene");
  EXPECT_EQ(Names("init:"), Strings{"AppLovinManager"});
  EXPECT_EQ(JournalWith("unlock:"), Strings{"unlock:2001"});

  // A battle is loaded first so that the other scene has a full set of managers to clean up. The
  // journal is then cleared to leave only what that scene does.
  Load("GameScene");
  ManagerJournal().clear();
  Load("OtherScene");
  // Compares the count only; the order of the cleanup is checked by the battle-to-lobby test.
  EXPECT_EQ(Names("cleanup:").size(), SceneManagerOrchestrator::CLEANUP_ORDER.size());
  EXPECT_TRUE(Names("init:").empty());
}

TEST_F(GameplayOrchestrationTest, ConstructionNamesTheMissingArgument) {
  // Its typed parameters turn the nullptr and concrete pointers that `message` passes on into the
  // pointer types the constructor takes.
  auto make = [&](game::IManagerRegistry* r, pellum::IMessageBrokerService* b, game::ManagerFactory* f,
                  engine::Transform* t) { SceneManagerOrchestrator(r, b, f, t); };
  const auto message = [&](auto&&... args) -> std::string {
    try {
      make(args...);
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    // An empty result means that nothing was thrown, and it matches none of the expected names.
    // Other exception types pass through and fail the test.
    return "";
  };
  EXPECT_EQ(message(nullptr, &broker, &factory, root->transform()), "registry");
  EXPECT_EQ(message(&registry, nullptr, &factory, root->transform()), "messageBroker");
  EXPECT_EQ(message(&registry, &broker, nullptr, root->transform()), "factory");
  EXPECT_EQ(message(&registry, &broker, &factory, nullptr), "managersRoot");
}

// The root object wires the orchestration to scene loads even when its UI service bootstrap
// fails, so later battles still get their managers.
class RootSceneWiringTest : public support::EngineTest {
 protected:
  void SetUp() override {
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    EngineTest::SetUp();
    support::ResetManagerDoubles();
    _scene.emplace(std::type_identity<game::SceneManager>{}, "SceneManager");
    // Replaces the definitions with a single row, so the root object works with the scene manager
    // alone.
    game::Managers::SetManagerDefinitions(kRows);
  }
  void TearDown() override {
    // The runtime goes first, while the definitions and the replaced type are still in place. Both
    // Managers settings are static and would otherwise carry over into later tests.
    DestroyRuntime();
    game::Managers::SetManagerDefinitions({});
    game::Managers::SetUiServiceBootstrap({});
    _scene.reset();
    support::ResetManagerDoubles();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }
  // Fields follow the order used by LifecycleTest::Row: name, priority, category, initialised
  // automatically, essential, and whether the type is a component.
  static constexpr game::ManagerFactory::ManagerDefinition kRows[] = {{"SceneManager", 176, "System", true, true, false}};
  support::TempDir _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
  std::optional<support::ScopedManagerType> _scene;
};

TEST_F(RootSceneWiringTest, FailedUiBootstrapStillSubscribesToSceneLoads) {
  // The lambda contains no co_ keyword, so it is a plain function: the exception leaves the call
  // itself and is not stored in a returned task.
  game::Managers::SetUiServiceBootstrap([]() -> engine::Task<> { throw std::runtime_error("no ui configs"); });
  engine().GetSceneLoader().RegisterScene("TitleScene", [](engine::Scene&) {});
  game::Managers* managers = engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
  RunFrame();  // Start
  ASSERT_TRUE(RunUntil([&] { return managers->StartTask().IsCompleted(); }, 600));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[Managers] UI 서비스 초기화 실패: no ui configs"));
  auto* scenes = managers->GetManager<game::SceneManager>();
  ASSERT_NE(scenes, nullptr);
  // Exactly one subscriber: none would leave later battles without managers, and two would mean
  // the wiring had run twice.
  EXPECT_EQ(scenes->OnSceneLoadCompleted.Count(), 1u);
}

}  // namespace
