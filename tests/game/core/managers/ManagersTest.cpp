/*
 * Takes the root manager object through its life in a test engine: creation, start, scene change,
 * pause and focus, exception reports, destruction. A fixture installs a small definition table and
 * puts scripted doubles in place of the real managers. Creating the root then builds services and
 * managers at once, and the next frame starts the automatic rows. The doubles write to one shared
 * journal and analytics calls land in one shared recorder, and the tests read order and content
 * from those two. Both outlive a root, as do the table and the installer's bindings, so they are
 * reset around each test.
 */
#include "game/core/managers/Managers.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/localization/LocalizationService.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenManager.h"
#include "game/core/util/RLog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/UIManager.h"
#include "game/core/messages/AppMessages.h"
#include "pellum/services/MessageBrokerService.h"
#include "game/scenes/SceneManager.h"
#include "game/services/analytics/AnalyticsServices.h"
#include "pellum/services/ITickService.h"
#include "support/EngineFixture.h"
#include "support/ManagerDoubles.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace coretest {
namespace {

using support::JournalWith;
using support::ManagerJournal;
using support::ScriptedComponent;
using support::ScriptedService;
using Strings = std::vector<std::string>;
using pellum::MainInstaller;

// A plain-object double that notes when the registry frees it, with the number of record types
// the watched broker still has subscribers for at that moment.
class FreedService final : public support::Scripted<game::BaseService, 77> {
 public:
  // Static, because the registry's factory builds the double and a test has no other way to hand
  // it a broker before it dies. While it is null the destructor notes "freed" alone.
  static inline const pellum::MessageBrokerService* watchedBroker = nullptr;
  ~FreedService() override {
    ManagerJournal().push_back("freed");
    if (watchedBroker != nullptr) ManagerJournal().push_back("broker-types:" + std::to_string(watchedBroker->TypeCount()));
  }
};

// The rows are not in priority order (290, 100, 165, 295, 300, 195), so a start in table order
// would fail the order checks. A final false marks a plain object; rows without it are served by
// components here. The 195 row has its automatic flag off: it is created but not initialised at
// start.
constexpr game::ManagerFactory::ManagerDefinition kRows[] = {
    {"SaveDataManager", 290, "Lobby", true, true, false},
    {"ResourceManager", 100, "System", true, true},
    {"ServerManager", 165, "System", true, true},
    {"CurrencyManager", 295, "Lobby", true, true, false},
    {"Freed", 300, "Lobby", true, true, false},
    {"ObjectPoolManager", 195, "Gameplay", false, true},
};

class ManagersTest : public support::EngineTest {
 protected:
  // The local store of each test lives in a folder of its own.
  void UseFreshDataFolder() {
    // The order matters: the variable needs the folder's path, and the store is reset last, once
    // the variable names the new folder.
    _dataFolder.emplace();
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder->Path().c_str());
    engine::Prefs::ResetDefault();
  }
  void LeaveDataFolder() {
    // Undoes the setup backwards: the store lets go before its variable is restored and its folder
    // removed.
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
    _dataFolder.reset();
  }

  void SetUp() override {
    UseFreshDataFolder();
    EngineTest::SetUp();
    support::ResetManagerDoubles();
    game::AnalyticsServices::Recorder().Clear();
    // Has to happen before a root is created, since creation is what reads the table.
    game::Managers::SetManagerDefinitions(kRows);
    Stand<support::TestSaveDataManager>("SaveDataManager");
    Stand<ScriptedComponent<1>>("ResourceManager");
    Stand<support::TestServerManager>("ServerManager");
    Stand<support::TestCurrencyManager>("CurrencyManager");
    Stand<FreedService>("Freed");
    Stand<ScriptedComponent<2>>("ObjectPoolManager");
  }
  void TearDown() override {
    DestroyRuntime();  // destroys a root object that is still alive
    game::Managers::SetManagerDefinitions({});
    while (!scopes.empty()) scopes.pop_back();  // newest stand-in first
    support::ResetManagerDoubles();
    game::AnalyticsServices::Recorder().Clear();
    LeaveDataFolder();
  }

  // Puts T in the place of the named row for as long as the scope object lives. A constructor's
  // template arguments cannot be written out, so the type_identity argument carries T.
  template <class T>
  void Stand(const char* row) {
    scopes.push_back(std::make_unique<support::ScopedManagerType>(std::type_identity<T>{}, row));
  }

  // AddComponent already runs the whole creation step, so managers and bindings can be checked
  // before any frame has passed.
  game::Managers* CreateRoot(const std::string& name = "Managers") {
    return engine::GameObject::Create(name)->AddComponent<game::Managers>();
  }

  // Needs a living root, because the broker it resolves is one of the services the root creates.
  // It subscribes to three message types, a number the destruction test relies on.
  void JournalBrokerNotices() {
    auto* broker = MainInstaller::Resolve<pellum::IMessageBrokerService>();
    broker->Subscribe<game::ManagersInitializedMessage>(
        this, [](const game::ManagersInitializedMessage&) { ManagerJournal().push_back("initialized"); });
    broker->Subscribe<game::ApplicationPauseChangedMessage>(this, [](const game::ApplicationPauseChangedMessage& m) {
      ManagerJournal().push_back(m.IsPaused ? "paused" : "resumed");
    });
    broker->Subscribe<game::ApplicationFocusChangedMessage>(this, [](const game::ApplicationFocusChangedMessage& m) {
      ManagerJournal().push_back(m.HasFocus ? "focus" : "blur");
    });
  }

  // Hands out the recorder's live list, not a copy: events recorded later show up in a reference
  // taken earlier.
  std::vector<game::RecordedAnalyticsEvent>& AnalyticsEvents() {
    return game::AnalyticsServices::Recorder().analyticsEvents;
  }

  // Emptied from the back one by one in TearDown, as a vector's own destructor promises no such
  // order.
  std::vector<std::unique_ptr<support::ScopedManagerType>> scopes;

 private:
  // Optional, so that a test may run TearDown and SetUp again in its own body and get a new folder
  // each time.
  std::optional<support::TempDir> _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
};

// Journal entries end in the short type name; this builds the same text for a double, template
// arguments included.
template <class T>
std::string ManagerNameOf() {
  return engine::ShortTypeName(typeid(T));
}

TEST_F(ManagersTest, CreationBuildsTheServiceGraphAndEveryManager) {
  // Set to 1 beforehand, so the 0 found below can only come from the root.
  engine::Application::SetVSyncCount(1);
  game::Managers* root = CreateRoot();
  EXPECT_EQ(game::Managers::Instance(), root);
  EXPECT_TRUE(root->gameObject()->survivesSceneLoads());
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::sleepTimeout(), engine::Application::kNeverSleep);
  EXPECT_EQ(engine::TweenManager::Default().TweenCapacity(), 2500u);
  EXPECT_EQ(engine::TweenManager::Default().SequenceCapacity(), 300u);

  EXPECT_EQ(MainInstaller::Resolve<game::IManagerLocator>(), root);
  EXPECT_NE(MainInstaller::TryResolve<game::IManagerRegistry>(), nullptr);
  EXPECT_NE(MainInstaller::TryResolve<game::IServiceLocator>(), nullptr);
  EXPECT_NE(MainInstaller::TryResolve<pellum::ITickService>(), nullptr);
  EXPECT_NE(MainInstaller::TryResolve<pellum::IMessageBrokerService>(), nullptr);

  // Every row created (the gameplay row as well), none initialised yet.
  auto* currency = root->GetManager<support::TestCurrencyManager>();
  ASSERT_NE(currency, nullptr);
  EXPECT_FALSE(currency->IsInitialized());
  // One manager for each of the six rows of kRows.
  EXPECT_EQ(root->GetManagers<game::IBaseManager>().size(), 6u);
  EXPECT_TRUE(JournalWith("init:").empty());
  auto* pool = root->GetManager<ScriptedComponent<2>>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->transform()->parent(), root->transform());

  // Service interfaces are bound to their managers; lookups by interface end in the installer.
  EXPECT_EQ(root->GetManager<game::ICurrencyService>(), static_cast<game::ICurrencyService*>(currency));
  EXPECT_NE(root->GetManager<game::IServerService>(), nullptr);
  EXPECT_NE(root->GetManager<game::ISaveDataService>(), nullptr);
  EXPECT_TRUE(root->HasManager<game::ICurrencyService>());
  // Registered but not bound, not registered: nothing, and nothing logged.
  ClearLogs();
  EXPECT_EQ(root->GetManager<ScriptedService<5>>(), nullptr);
  EXPECT_FALSE(root->HasManager<ScriptedService<5>>());
  EXPECT_EQ(CountLogs(engine::LogLevel::Error), 0u);
}

TEST_F(ManagersTest, TheUiAndResourceManagersAreBoundUnderTheirServiceInterfaces) {
  // The game's own classes for these two rows.
  while (!scopes.empty()) scopes.pop_back();
  // Static, so the table still exists when TearDown destroys a remaining root, after the body's
  // locals are gone.
  static constexpr game::ManagerFactory::ManagerDefinition rows[] = {{"ResourceManager", 100, "System", true, true},
                                                                     {"UIManager", 120, "System", true, true}};
  game::Managers::SetManagerDefinitions(rows);
  game::Managers* root = CreateRoot();
  auto* ui = root->GetManager<game::UIManager>();
  auto* resources = root->GetManager<game::ResourceManager>();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::IUIService>(), static_cast<game::IUIService*>(ui));
  EXPECT_EQ(MainInstaller::TryResolve<game::IResourceService>(), static_cast<game::IResourceService*>(resources));
  // Takes effect at once, so the bindings are checked without running a frame.
  engine::Object::DestroyImmediate(root->gameObject());
  EXPECT_EQ(MainInstaller::TryResolve<game::IUIService>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::IResourceService>(), nullptr);
}

TEST_F(ManagersTest, StartInitialisesTheAutoRowsInPriorityOrder) {
  game::Managers* root = CreateRoot();
  // Falls between creation and the first frame: earlier there is no broker, later the
  // "initialized" notice would be missed.
  JournalBrokerNotices();
  RunFrame();  // Start
  ASSERT_TRUE(root->StartTask().IsSucceeded());
  // Priorities 100, 165, 290, 295, 300, although the table begins with the 290 row.
  EXPECT_EQ(JournalWith("ready:"),
            (Strings{"ready:" + ManagerNameOf<ScriptedComponent<1>>(), "ready:" + ManagerNameOf<support::TestServerManager>(),
                     "ready:" + ManagerNameOf<support::TestSaveDataManager>(),
                     "ready:" + ManagerNameOf<support::TestCurrencyManager>(), "ready:" + ManagerNameOf<FreedService>()}));
  EXPECT_FALSE(root->GetManager<ScriptedComponent<2>>()->IsInitialized());  // a gameplay row
  // The notice is the last entry, so it went out after the last manager was ready.
  EXPECT_EQ(ManagerJournal().back(), "initialized");
}

TEST_F(ManagersTest, ManagersAreFoundWhileStillInitialisingAndCanBeAddedAtRunTime) {
  // Holds the currency double inside its initialisation until released. It must be set before the
  // root exists; start-up is then still pending after three frames.
  support::TestCurrencyManager::Script().waitForRelease = true;
  game::Managers* root = CreateRoot();
  RunFrames(3);
  auto* currency = root->GetManager<support::TestCurrencyManager>();
  ASSERT_NE(currency, nullptr);
  EXPECT_FALSE(currency->IsInitialized());

  auto* added = root->CreateManager<ScriptedComponent<7>>(400, true);
  ASSERT_NE(added, nullptr);
  EXPECT_TRUE(added->IsInitialized());  // started at once (it waits for nothing)
  EXPECT_EQ(added->transform()->parent(), root->transform());
  // A second request returns the existing component and ignores the new priority; the attempt
  // count below shows it was not initialised again.
  EXPECT_EQ(root->CreateManager<ScriptedComponent<7>>(1, true), added);
  EXPECT_EQ(ScriptedComponent<7>::Script().attempts, 1);
  // Priority 400 lies above the highest row's 300, so the added manager is last by priority as
  // well as by time of registration.
  EXPECT_EQ(root->GetManagers<game::IBaseManager>().back(), added);
  support::TestCurrencyManager::Script().released = true;
  RunFrames(2);
  EXPECT_TRUE(root->StartTask().IsSucceeded());
}

TEST_F(ManagersTest, DestructionCleansUpInReverseOrderAndRemovesEveryBinding) {
  game::Managers* root = CreateRoot();
  RunFrame();
  // Drops the start-up entries, so what follows comes from the destruction.
  ManagerJournal().clear();
  pellum::ITickService* tick = MainInstaller::Resolve<pellum::ITickService>();
  int ticks = 0;
  tick->SubscribeOnUpdate(pellum::TickAction::Of(&ticks, [&](float) { ++ticks; }));
  RunFrame();
  EXPECT_EQ(ticks, 1);

  // The interface is cast down to the concrete broker to reach TypeCount.
  auto* broker = static_cast<pellum::MessageBrokerService*>(MainInstaller::Resolve<pellum::IMessageBrokerService>());
  JournalBrokerNotices();
  ASSERT_EQ(broker->TypeCount(), 3u);
  FreedService::watchedBroker = broker;

  engine::Object::Destroy(root->gameObject());
  RunFrame();  // the pass of this frame still runs; the destroy follows at its end
  // The broker is gone by now. The pointer is static and would otherwise dangle into the next
  // double that is freed.
  FreedService::watchedBroker = nullptr;
  // Zero instead of the three types asserted above: the subscriptions were dropped before the
  // registry let go of this double.
  EXPECT_EQ(JournalWith("broker-types:"), (Strings{"broker-types:0"}));  // emptied before the registry
  const int ticksBefore = ticks;
  // Reverse priority order: plain-object managers are disposed, components cleaned up (and once
  // more by their own destroy hook when their objects go); the registry frees what it owns.
  const Strings expected = {"cleanup:" + ManagerNameOf<FreedService>(),                 // 300
                            "cleanup:" + ManagerNameOf<support::TestCurrencyManager>(),  // 295
                            "cleanup:" + ManagerNameOf<support::TestSaveDataManager>(),  // 290
                            "cleanup:" + ManagerNameOf<ScriptedComponent<2>>(),          // 195
                            "cleanup:" + ManagerNameOf<support::TestServerManager>(),    // 165
                            "cleanup:" + ManagerNameOf<ScriptedComponent<1>>()};         // 100
  const Strings cleanups = JournalWith("cleanup:");
  // Keeps begin() + 6 inside the list. More than six entries are fine, since components note a
  // second cleanup.
  ASSERT_GE(cleanups.size(), expected.size());
  EXPECT_EQ(Strings(cleanups.begin(), cleanups.begin() + 6), expected);
  const auto& j = ManagerJournal();
  // A missing "freed" would compare greater too, because find then gives end(). The broker-types
  // entry checked above comes from the same destructor and rules that out.
  EXPECT_GT(std::find(j.begin(), j.end(), "freed"), std::find(j.begin(), j.end(), "cleanup:" + ManagerNameOf<ScriptedComponent<1>>()));

  EXPECT_EQ(game::Managers::Instance(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::IManagerRegistry>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::IServiceLocator>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::IManagerLocator>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<pellum::ITickService>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<pellum::IMessageBrokerService>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::ICurrencyService>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::ISaveDataService>(), nullptr);
  EXPECT_EQ(MainInstaller::TryResolve<game::IServerService>(), nullptr);
  RunFrames(2);
  EXPECT_EQ(ticks, ticksBefore);  // the tick service was disposed
  EXPECT_EQ(engine::GameObject::Find("TickServiceDriver"), nullptr);
}

TEST_F(ManagersTest, ASecondRootRemovesItselfAndLeavesTheFirstAlone) {
  game::Managers* first = CreateRoot();
  RunFrame();
  // Taken after the first root has started; any manager the copy created, started or cleaned up
  // would make the journal longer.
  const size_t created = ManagerJournal().size();
  game::Managers* second = CreateRoot("Copy");
  EXPECT_EQ(game::Managers::Instance(), first);
  // A checked reference that turns false once its object is destroyed, whereas the raw pointer
  // could not be tested any more.
  engine::Ref<game::Managers> copy(second);
  RunFrames(2);
  EXPECT_FALSE(copy);
  EXPECT_EQ(game::Managers::Instance(), first);
  EXPECT_EQ(ManagerJournal().size(), created);  // the copy created and cleaned up nothing
  EXPECT_EQ(MainInstaller::Resolve<game::IManagerLocator>(), first);
  EXPECT_NE(first->GetManager<support::TestCurrencyManager>(), nullptr);
}

class TitleSceneTest : public ManagersTest {
 protected:
  // The scenes are empty shells, and zero simulated load frames takes loading time out of the
  // timing checks. The callback journals each load, so even a reload of the current scene would be
  // seen.
  void SetUp() override {
    ManagersTest::SetUp();
    auto& scenes = engine::SceneLoader::Get();
    for (const char* name : {"GameScene", "LobbyScene", "TitleScene"}) scenes.RegisterScene(name, [](engine::Scene&) {});
    scenes.SetSimulatedLoadFrames(0);
    scenes.OnSceneLoaded([](engine::Scene& scene) { ManagerJournal().push_back("loaded:" + scene.name()); });
  }
};

TEST_F(TitleSceneTest, ALaunchElsewhereEndsAtTheTitleAfterOneSecond) {
  static constexpr game::ManagerFactory::ManagerDefinition rows[] = {{"SceneManager", 176, "System", true, true, false}};
  for (const char* start : {"GameScene", "LobbyScene"}) {
    SCOPED_TRACE(start);
    // Each start scene gets a fresh runtime. The base SetUp is called by name, so the scenes have
    // to be registered again below, on a loader fetched after the restart.
    TearDown();
    ManagersTest::SetUp();
    Stand<game::SceneManager>("SceneManager");
    game::Managers::SetManagerDefinitions(rows);
    auto& scenes = engine::SceneLoader::Get();
    for (const char* name : {"GameScene", "LobbyScene", "TitleScene"}) scenes.RegisterScene(name, [](engine::Scene&) {});
    scenes.SetSimulatedLoadFrames(0);
    ASSERT_TRUE(scenes.LoadScene(start));

    CreateRoot();
    // 55 x 0.0166 s is about 0.91 s, just short of the one second wait.
    RunFrames(55, 0.0166f);  // not yet 1000 ms after start-up
    EXPECT_EQ(scenes.GetActiveScene().name(), start);
    // 85 frames in total make about 1.41 s, past the 1000 ms wait plus the 100 ms on leaving.
    RunFrames(30, 0.0166f);  // the scene change itself waits 100 ms on leaving
    EXPECT_EQ(scenes.GetActiveScene().name(), "TitleScene");
    ASSERT_NE(game::Managers::Instance(), nullptr);  // the root survived the load
  }
}

TEST_F(TitleSceneTest, ALaunchAtTheTitleOrWithoutSceneManagerLoadsNothing) {
  auto& scenes = engine::SceneLoader::Get();
  ASSERT_TRUE(scenes.LoadScene("TitleScene"));
  // Removes the "loaded:TitleScene" entry of the load above, so a later entry means that the root
  // loaded something.
  ManagerJournal().clear();
  Stand<game::SceneManager>("SceneManager");
  static constexpr game::ManagerFactory::ManagerDefinition rows[] = {{"SceneManager", 176, "System", true, true, false}};
  game::Managers::SetManagerDefinitions(rows);
  CreateRoot();
  RunFrames(120);
  EXPECT_TRUE(JournalWith("loaded:").empty());

  // Without a scene manager a launch in another scene stays there (kRows has none).
  TearDown();
  // Puts kRows back as the table, replacing the single SceneManager row used above.
  ManagersTest::SetUp();
  auto& other = engine::SceneLoader::Get();
  other.RegisterScene("LobbyScene", [](engine::Scene&) {});
  other.RegisterScene("TitleScene", [](engine::Scene&) {});
  ASSERT_TRUE(other.LoadScene("LobbyScene"));
  CreateRoot();
  RunFrames(120);
  EXPECT_EQ(other.GetActiveScene().name(), "LobbyScene");
}

TEST_F(ManagersTest, PauseAndFocusGoOutAsMessagesAndSessionEvents) {
  CreateRoot();
  JournalBrokerNotices();
  RunFrames(129, 0.1f);  // 12.9 s of real time since creation
  engine::Application::QueuePause(true);
  RunFrame();
  // Changed while paused, so that finding 60 after the resume proves the rate was set again.
  engine::Application::SetTargetFrameRate(30);
  RunFrames(30, 0.1f);
  engine::Application::QueuePause(false);
  RunFrame();
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);  // re-applied on resume
  RunFrames(50, 0.1f);
  engine::Application::QueuePause(true);
  engine::Application::QueueFocus(false);
  engine::Application::QueueFocus(true);
  RunFrame();

  // Paused, resumed, paused: three notices for three queued changes.
  EXPECT_EQ(JournalWith("paused").size() + JournalWith("resumed").size(), 3u);
  EXPECT_EQ(JournalWith("blur").size(), 1u);
  EXPECT_EQ(JournalWith("focus").size(), 1u);
  const auto& events = AnalyticsEvents();
  // The three events match the three pause changes; the loss and return of focus add none.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "session_end");
  // 12.9 s is cut to 12, not rounded to 13.
  EXPECT_EQ(events[0].parameters, (std::vector<std::pair<std::string, std::string>>{{"session_duration_sec", "12"}}));
  EXPECT_EQ(events[1].name, "session_start");
  EXPECT_TRUE(events[1].parameters.empty());
  EXPECT_EQ(events[2].name, "session_end");  // counted from the resume
  // 50 frames of 0.1 s since the resume; neither the first session nor the pause is counted.
  EXPECT_EQ(events[2].parameters[0].second, "5");
  const auto& attribution = game::AnalyticsServices::Recorder().attributionEvents;
  ASSERT_EQ(attribution.size(), 3u);
  EXPECT_EQ(attribution[0].category, "session_end");
  EXPECT_EQ(attribution[0].semanticAttributes, (engine::json::Json{{"action", "SessionEnd"}}));
}

TEST_F(ManagersTest, TheSavedLanguageIsRestoredWhenALocaleHasIt) {
  struct Case {
    const char* saved;
    const char* expected;
  };
  // "ko" has a locale and is taken, "xx" has none and falls back to "en". With an empty value
  // nothing is selected, which nullptr stands for here.
  for (const Case& c : {Case{"ko", "ko"}, Case{"xx", "en"}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.saved);
    TearDown();
    SetUp();
    // Written after SetUp, which switches to an empty data folder, and before the root is created,
    // which is when the value is read.
    engine::Prefs::Default().SetString(game::Managers::SELECTED_LOCALE_KEY, c.saved);
    CreateRoot();
    const engine::Locale* selected = engine::LocalizationService::Default().SelectedLocale();
    if (c.expected == nullptr) {
      EXPECT_EQ(selected, nullptr);  // nothing saved: the service is not touched
    } else {
      ASSERT_NE(selected, nullptr);
      EXPECT_EQ(selected->code, c.expected);
    }
  }
}

TEST_F(ManagersTest, EngineExceptionsAreReportedCutTo256Characters) {
  CreateRoot();
  std::string text;
  // The alphabet repeats over 300 characters, so the comparison shows where the text was cut as
  // well as its length.
  for (int i = 0; i < 300; ++i) text += static_cast<char>('a' + i % 26);
  engine::Log::Write(engine::LogLevel::Exception, text);
  engine::Log::Error("an error");
  engine::Log::Warning("a warning");
  engine::Log::Info("a log");
  game::RLog::LogError("[X] 오류");
  game::RLog::LogException(std::runtime_error("한글 예외"));

  const auto& events = AnalyticsEvents();
  // Two of the six log calls are reported, the ones at exception level. Info, warnings and errors
  // pass by, whether written through the engine's log or RLog.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "error_critical");
  EXPECT_EQ(events[0].parameters,
            (std::vector<std::pair<std::string, std::string>>{{"error_type", "Exception"}, {"message", text.substr(0, 256)}}));
  // Index 1 is the message, after the error type. A text below the limit arrives whole.
  EXPECT_EQ(events[1].parameters[1].second, "한글 예외");
  EXPECT_TRUE(game::AnalyticsServices::Recorder().attributionEvents.empty());  // analytics only
}

}  // namespace
}  // namespace coretest
