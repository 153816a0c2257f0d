/*
 * Drives the scene manager through whole scene loads and checks what it reports along the way.
 * Broker messages and the manager's own callbacks all append tagged strings to one shared list, so
 * comparing that list checks both which notifications fired and their order across the two
 * channels. A test starts a load, runs frames until its task completes, then compares the list,
 * the active scene and the log. The last test and the progress test call static helpers and run no
 * frames.
 */
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/scenes/ScenesFixture.h"
#include "game/core/messages/AppMessages.h"
#include "game/ui/core/LoadingUI.h"
#include "pellum/services/Installer.h"

namespace {

using test_scenes::ScenesTest;

class SceneManagerTest : public ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    broker->Subscribe<game::SceneUnloadMessage>(this, std::function<void(const game::SceneUnloadMessage&)>(
                                                          [this](const auto& m) { events.push_back("unload:" + m.SceneName); }));
    broker->Subscribe<game::SceneLoadMessage>(this, std::function<void(const game::SceneLoadMessage&)>(
                                                        [this](const auto& m) { events.push_back("load:" + m.SceneName); }));
    scenes().OnSceneLoadStarted.Add([this](const std::string& s) { events.push_back("started:" + s); });
    scenes().OnSceneLoadCompleted.Add([this](const std::string& s) { events.push_back("completed:" + s); });
    scenes().OnSceneLoadFailed.Add(
        [this](const std::string& s, const std::string& why) { events.push_back("failed:" + s + ":" + why); });
  }
  // The broker handlers capture this fixture, so they are removed before the base teardown starts
  // and while the object they point to is still alive.
  void TearDown() override {
    auto* broker = pellum::MainInstaller::Resolve<pellum::IMessageBrokerService>();
    broker->UnsubscribeAll(this);
    ScenesTest::TearDown();
  }
  // Returns false if the load is still pending when the 1200 limit runs out, so callers wrap it in
  // ASSERT_TRUE to stop before checking half-finished state.
  bool Finish(engine::Task<> load) {
    return RunUntil([&] { return load.IsCompleted(); }, 1200);
  }
  std::vector<std::string> events;
};

TEST_F(SceneManagerTest, LeavingTheTitleForTheLobby) {
  ASSERT_EQ(ActiveScene(), "TitleScene");
  ASSERT_EQ(scenes().CurrentSceneName, "TitleScene");
  engine::Task<> load = scenes().LoadLobbySceneAsync();
  EXPECT_TRUE(scenes().IsLoading);
  ASSERT_TRUE(Finish(load));
  EXPECT_FALSE(scenes().IsLoading);
  EXPECT_EQ(ActiveScene(), "LobbyScene");
  // The exact list fixes the order: the old scene's unload message comes after the start callback,
  // and the load message follows the completed callback.
  EXPECT_EQ(events, (std::vector<std::string>{"started:LobbyScene", "unload:TitleScene", "completed:LobbyScene",
                                              "load:LobbyScene"}));
  EXPECT_EQ(ui().IsOpened<game::LoadingUI>(), nullptr) << "closed 200 ms after the lobby load";
}

TEST_F(SceneManagerTest, ReloadingTheLoadedSceneSendsNoUnload) {
  ASSERT_TRUE(Finish(scenes().LoadLobbySceneAsync()));
  events.clear();
  ASSERT_TRUE(Finish(scenes().LoadLobbySceneAsync()));
  // Same sequence as a first load minus the unload entry, because the requested scene is already
  // the loaded one.
  EXPECT_EQ(events, (std::vector<std::string>{"started:LobbyScene", "completed:LobbyScene", "load:LobbyScene"}));
}

TEST_F(SceneManagerTest, ASecondLoadWhileOneRunsIsDropped) {
  engine::Task<> first = scenes().LoadLobbySceneAsync();
  // No frame runs between the two calls, so the first load is still in progress here. The drop is
  // silent: the list below has neither a started nor a failed entry for GameScene.
  engine::Task<> second = scenes().LoadSceneAsync("GameScene");
  EXPECT_TRUE(second.IsCompleted()) << "dropped at once";
  ASSERT_TRUE(Finish(first));
  EXPECT_EQ(events, (std::vector<std::string>{"started:LobbyScene", "unload:TitleScene", "completed:LobbyScene",
                                              "load:LobbyScene"}));
}

TEST_F(SceneManagerTest, UnknownAndEmptySceneNames) {
  ASSERT_TRUE(Finish(scenes().LoadSceneAsync("NoSuchScene")));
  EXPECT_FALSE(scenes().IsLoading);
  EXPECT_EQ(scenes().CurrentSceneName, "TitleScene");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back(), "failed:NoSuchScene:씬 로딩 실패: NoSuchScene을 찾을 수 없습니다");
  // 0.3 s outlasts the 200 ms closing delay, so the loading screen must be gone after a failed
  // load too.
  RunFor(0.3f);
  EXPECT_EQ(ui().IsOpened<game::LoadingUI>(), nullptr);

  events.clear();
  ASSERT_TRUE(Finish(scenes().LoadSceneAsync("")));
  // A single entry means the name is rejected before the start callback runs.
  EXPECT_EQ(events, (std::vector<std::string>{"failed::씬 이름이 비어있음"}));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "씬 이름이 비어있습니다."));
}

TEST_F(SceneManagerTest, ProgressIsTheEngineProgressOverNinetyPercent) {
  // The input is divided by 0.9 and clamped to 0..1: 0.45 gives 0.5, 1.0 would give about 1.11 and
  // is capped at 1, and -0.2 is raised to 0.
  EXPECT_FLOAT_EQ(game::SceneManager::LoadProgress(0.45f), 0.5f);
  EXPECT_FLOAT_EQ(game::SceneManager::LoadProgress(0.9f), 1.0f);
  EXPECT_FLOAT_EQ(game::SceneManager::LoadProgress(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(game::SceneManager::LoadProgress(-0.2f), 0.0f);
}

// A throwing start listener used to leave IsLoading set for good.
TEST_F(SceneManagerTest, AThrowingStartListenerIsLoggedAndTheFlagClears) {
  // The id is kept so the listener can be removed before the GameScene load, which then runs
  // without a throw.
  auto id = scenes().OnSceneLoadStarted.Add([](const std::string&) { throw std::runtime_error("listener broke"); });
  ASSERT_TRUE(Finish(scenes().LoadLobbySceneAsync()));
  scenes().OnSceneLoadStarted.Remove(id);
  EXPECT_FALSE(scenes().IsLoading);
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "listener broke"));
  EXPECT_EQ(ActiveScene(), "LobbyScene");
  ASSERT_TRUE(Finish(scenes().LoadSceneAsync("GameScene")));
  EXPECT_EQ(ActiveScene(), "GameScene") << "later loads are not refused";
}

// A failed set-up used to ask for the lobby while IsLoading was still set (the request was
// dropped) and the failed scene was reported completed.
TEST_F(SceneManagerTest, AFailedSetUpReportsFailureAndThenReachesTheLobby) {
  // An empty builder lets the scene itself load, so the failure can only come from the hook below.
  engine::SceneLoader::Get().RegisterScene("MainMenu", [](engine::Scene&) {});
  // Throws for MainMenu alone; throwing for every name would also break the fallback load of the
  // lobby.
  scenes().BeforeSceneSetUp = [](const std::string& name) {
    if (name == "MainMenu") throw std::runtime_error("set-up broke");
  };
  engine::Task<> load = scenes().LoadSceneAsync("MainMenu");
  // The one task covers the fallback as well: once it completes, the lobby is already active.
  ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }, 600));
  EXPECT_EQ(ActiveScene(), "LobbyScene");
  EXPECT_FALSE(scenes().IsLoading);
  auto has = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) != events.end(); };
  EXPECT_FALSE(has("completed:MainMenu"));
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [](const std::string& e) { return e.starts_with("failed:MainMenu:"); }));
  EXPECT_TRUE(has("completed:LobbyScene"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "set-up broke"));
  scenes().BeforeSceneSetUp = nullptr;
}

TEST_F(SceneManagerTest, StageRanges) {
  // Samples sit on the inclusive edges of 4000-5999 and 7000-7999; 6000 and 6999 in the next line
  // pin the gap between them.
  for (int id : {4000, 4999, 5000, 5999, 7000, 7999}) EXPECT_TRUE(game::SceneManager::IsDungeonStage(id)) << id;
  for (int id : {3999, 6000, 6999, 8000, 2001}) EXPECT_FALSE(game::SceneManager::IsDungeonStage(id)) << id;
  EXPECT_TRUE(game::SceneManager::IsInGameplayScene("GameScene"));
  EXPECT_TRUE(game::SceneManager::IsInGameplayScene("GuildBossScene"));
  EXPECT_FALSE(game::SceneManager::IsInGameplayScene("LobbyScene"));
}

}  // namespace
