#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "game/scenes/ScenesFixture.h"
#include "engine/platform/Input.h"
#include "engine/platform/VendorServices.h"
#include "game/core/messages/AppMessages.h"
#include "game/save/SaveDataManager.h"
#include "game/scenes/TitleFlow.h"
#include "game/server/ServerManager.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/ui/widgets/language/SplashLocalizationComponent.h"
#include "support/ManagerDoubles.h"

namespace {

using game::TitleFlow;

// The title scene with a server connection and a save store whose answers each test scripts.
class TitleFlowTest : public test_scenes::ScenesTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition TITLE_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      // The server connection and the save store are present but not started: the login state and
      // the loads come from the test through the flow's hooks.
      {"ServerManager", 165, "System", false, true},
      {"SceneManager", 176, "System", true, true, false},
      {"SaveDataManager", 290, "Lobby", false, true, false},
  };
  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return TITLE_ROWS; }

  void SetUp() override {
    saved = TitleFlow::Hooks();
    TitleFlow::Hooks().isLoggedIn = [this](game::ServerManager&) { return loggedIn; };
    TitleFlow::Hooks().isNewAccount = [this](game::ServerManager&) { return newAccount; };
    TitleFlow::Hooks().loadAllData = [this](game::SaveDataManager&) -> engine::Task<bool> {
      ++loads;
      if (failingLoads > 0) {
        --failingLoads;
        co_return false;
      }
      co_return true;
    };
    TitleFlow::Hooks().saveNewAccountInitialData = [this](game::SaveDataManager&) -> engine::Task<bool> {
      ++defaultSaves;
      co_return true;
    };
    engine::SocialSdkServices::Recorder().Clear();
    engine::SocialSdkServices::Recorder().initialized = socialSdkStarted;
    engine::LocalNotifierServices::Recorder().Clear();
    if (permissionGranted) engine::LocalNotifierServices::Recorder().granted = {"android.permission.POST_NOTIFICATIONS"};
    ScenesTest::SetUp();
    ASSERT_EQ(ActiveScene(), "TitleScene");
  }
  void TearDown() override {
    ScenesTest::TearDown();
    TitleFlow::Hooks() = saved;
    engine::SocialSdkServices::Recorder().Clear();
    engine::LocalNotifierServices::Recorder().Clear();
  }

  TitleFlow* Flow() { return engine::Object::FindObjectOfType<TitleFlow>(); }
  engine::GameObject* Prompt() { return engine::GameObject::Find(game::GameScenes::TAP_TO_CONTINUE); }
  bool PromptShown() {
    engine::GameObject* prompt = Prompt();
    return prompt != nullptr && prompt->activeInHierarchy();
  }
  void Tap() {
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, {100.0f, 100.0f});
    RunFrame();
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, {100.0f, 100.0f});
    RunFrame();
  }

  support::ScopedManagerType server{std::type_identity<game::ServerManager>{}, "ServerManager"};
  support::ScopedManagerType save{std::type_identity<game::SaveDataManager>{}, "SaveDataManager"};
  TitleFlow::DataHooks saved;
  bool loggedIn = true;
  bool newAccount = false;
  bool socialSdkStarted = false;  // the social SDK reports itself initialised before the title
  bool permissionGranted = false;
  int failingLoads = 0;
  int loads = 0;
  int defaultSaves = 0;
};

// The managers finished before the title scene started (the usual order at launch): the flow
// used to wait for a message it had missed and quit after its limit.
TEST_F(TitleFlowTest, ManagersReadyBeforeTheTitleStartsStillReachThePrompt) {
  ASSERT_TRUE(game::Managers::Instance()->IsInitializationCompleted());
  ASSERT_TRUE(RunUntil([&] { return PromptShown(); }, 600));
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(defaultSaves, 0);
}

// A device culture that writes a comma for the decimal point.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

TEST_F(TitleFlowTest, TheTitleMakesTheInvariantCultureTheDefault) {
  std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  const bool loaded = engine::SceneLoader::Get().LoadScene("TitleScene");
  RunFrame();
  std::ostringstream text;
  text << 1234.5;
  std::locale::global(std::locale::classic());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(text.str(), "1234.5");
}

TEST_F(TitleFlowTest, TapsBeforeThePromptAndBehindAPopupAreIgnored) {
  Tap();  // before the prompt
  ASSERT_TRUE(RunUntil([&] { return PromptShown(); }, 600));
  EXPECT_FALSE(Flow()->IsTouchProcessed());

  ui().Show<game::ConfirmPopupUI>();
  Tap();
  RunFrames(5);
  EXPECT_FALSE(Flow()->IsTouchProcessed()) << "a confirmation popup is open";
  ui().Hide<game::ConfirmPopupUI>();
  ASSERT_TRUE(RunUntil([&] { return ui().IsOpened<game::ConfirmPopupUI>() == nullptr; }));

  // A held touch counts only in the frame it went down.
  engine::Input::QueueTouch(0, engine::TouchPhase::Began, {100.0f, 100.0f});
  RunFrame();
  RunFrame();
  EXPECT_TRUE(Flow()->IsTouchProcessed());
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LobbyScene"; }, 600));
  engine::Input::QueueTouch(0, engine::TouchPhase::Ended, {100.0f, 100.0f});
  RunFrame();
}

// A new account whose first load failed used to reach the prompt without its records.
TEST_F(TitleFlowTest, ANewAccountWhoseLoadFailsRetriesBeforeThePrompt) {
  TearDown();
  newAccount = true;
  failingLoads = 1;
  SetUp();
  RunFor(2.0f);
  EXPECT_FALSE(PromptShown()) << "waiting 3 s before the next attempt; loads " << loads;
  ASSERT_TRUE(RunUntil([&] { return PromptShown(); }, 600));
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(defaultSaves, 1) << "the defaults are saved once, after the load that worked";
}

TEST_F(TitleFlowTest, NoLoginQuitsWithoutAPrompt) {
  TearDown();
  loggedIn = false;
  SetUp();
  RunFor(3.0f);
  EXPECT_FALSE(PromptShown());
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[TitleFlow] ServerManager 로그인 실패 - 애플리케이션 종료"));
  EXPECT_TRUE(HasLog(engine::LogLevel::Error, "[TitleFlow] 서버 초기화 실패 - 게임을 시작할 수 없습니다."));
}

// An unfinished block 1 starts nothing; the faded title used to stay. Now the lobby loads.
TEST_F(TitleFlowTest, WhenNoTutorialBlockStartsTheLobbyLoads) {
  int starts = 0;
  TitleFlow::Hooks().tutorialState = [] {
    return std::optional<TitleFlow::DataHooks::TutorialState>({false, 1, false});
  };
  TitleFlow::Hooks().startTutorial = [&]() -> engine::Task<bool> {
    ++starts;
    co_return false;
  };
  ASSERT_TRUE(RunUntil([&] { return PromptShown(); }, 600));
  Tap();
  ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "LobbyScene"; }, 600));
  EXPECT_EQ(starts, 1);
  TitleFlow::Hooks().tutorialState = nullptr;
  TitleFlow::Hooks().startTutorial = nullptr;
}

TEST(TitleFlowChoice, TutorialOrLobby) {
  struct Case {
    bool completed;
    int32_t block;
    bool block1Done;
    bool tutorial;
  } cases[] = {
      {false, 0, false, true}, {false, 1, false, true}, {false, 1, true, false},
      {false, 2, true, false}, {true, 0, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TitleFlow::ShouldStartTutorial({c.completed, c.block, c.block1Done}), c.tutorial)
        << c.completed << " " << c.block << " " << c.block1Done;
  }
}

// Before the prompt the title starts the social SDK (with its app activation) and asks for the
// notification permission once.
TEST_F(TitleFlowTest, ThePlatformStepsRunBeforeThePrompt) {
  ASSERT_TRUE(RunUntil([&] { return PromptShown(); }, 600));
  const auto& social = engine::SocialSdkServices::Recorder();
  EXPECT_EQ(social.initializeCalls, 1);
  EXPECT_TRUE(social.initialized);
  EXPECT_EQ(social.activations, 1);
  EXPECT_EQ(engine::LocalNotifierServices::Recorder().permissionRequests,
            (std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"}));
}

class TitleFlowWithStartedSocialSdkTest : public TitleFlowTest {
 protected:
  void SetUp() override {
    socialSdkStarted = true;
    permissionGranted = true;
    TitleFlowTest::SetUp();
  }
};

TEST_F(TitleFlowWithStartedSocialSdkTest, AStartedSdkIsOnlyActivatedAndAGrantedPermissionIsNotAskedAgain) {
  ASSERT_TRUE(RunUntil([&] { return PromptShown(); }, 600));
  EXPECT_EQ(engine::SocialSdkServices::Recorder().initializeCalls, 0);
  EXPECT_EQ(engine::SocialSdkServices::Recorder().activations, 1);
  EXPECT_TRUE(engine::LocalNotifierServices::Recorder().permissionRequests.empty());
}

}  // namespace

namespace {

// The title's splash (its emblem and name) is unseen until start-up has settled the language;
// then it fades in over half a second of game time, once.
TEST_F(TitleFlowTest, TheSplashShowsOnlyOnceTheLanguageIsSettled) {
  const bool settled = game::LocalizationManager::IsLocaleFinalized;
  auto* splash = engine::Object::FindObjectOfType<game::SplashLocalizationComponent>();
  ASSERT_NE(splash, nullptr) << "the title scene carries the splash";
  engine::CanvasGroup* group = splash->_splashCanvasGroup.Get();
  ASSERT_NE(group, nullptr);
  if (!settled) {
    RunFrames(30);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "unseen while the language is open";
    EXPECT_FALSE(splash->IsFading());
    game::LocalizationManager::IsLocaleFinalized = true;
  }
  RunFrames(15);
  EXPECT_TRUE(splash->IsFading());
  EXPECT_LT(group->alpha(), 1.0f) << "a quarter of a second into the fade";
  RunFrames(30);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  game::LocalizationManager::IsLocaleFinalized = settled;
}

}  // namespace
