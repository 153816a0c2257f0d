// Start-up of the game's own manager table (no doubles), 600 frames of 1/60 s.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/Managers.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/Installer.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace coretest {
namespace {

class StartupRealTableTest : public support::EngineTest {
 protected:
  void SetUp() override {
    _dataFolder.emplace();
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder->Path().c_str());
    engine::Prefs::ResetDefault();
    EngineTest::SetUp();
    game::Managers::SetManagerDefinitions({});
  }
  void TearDown() override {
    DestroyRuntime();
    for (const char* path : game::UIManager::CANVAS_PATHS) engine::Templates::Unregister(path);
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
    _dataFolder.reset();
  }

 private:
  std::optional<support::TempDir> _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
};

// When the UI manager's canvases cannot load, it is not initialised: its retries end, the retry
// popup cannot be shown, and start-up ends with the logged failure and a quit request instead of
// waiting for an answer for ever. No manager after it is initialised.
TEST_F(StartupRealTableTest, FailingCanvasesEndStartUpWithAQuitRequest) {
  const std::string prefix = "[ManagerLifecycleOrchestrator] ";
  struct Case {
    const char* name;
    bool canvasesFail;
  };
  for (const Case& c : {Case{"canvases fail", true}, Case{"canvases load", false}}) {
    SCOPED_TRACE(c.name);
    if (!c.canvasesFail) {
      DestroyRuntime();
      EngineTest::SetUp();
    }
    ClearLogs();
    game::Managers* root = engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    for (int frame = 0; frame < 600; ++frame) {
      RunFrame();
      // Each attempt registers the canvases and loads them a frame later: take them away.
      if (c.canvasesFail)
        for (const char* path : game::UIManager::CANVAS_PATHS) engine::Templates::Unregister(path);
    }
    auto* ui = root->GetManager<game::UIManager>();
    auto* resources = root->GetManager<game::ResourceManager>();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(resources, nullptr);
    EXPECT_TRUE(resources->IsInitialized());
    const std::string uiName = "UIManager";
    if (c.canvasesFail) {
      EXPECT_FALSE(ui->IsInitialized());
      EXPECT_TRUE(HasLog(engine::LogLevel::Error, prefix + "필수 매니저 초기화 실패 (3/3): " + uiName));
      EXPECT_TRUE(HasLog(engine::LogLevel::Error,
                         prefix + "UIManager가 초기화되지 않아 재시도 팝업을 표시할 수 없습니다 - 자동 종료"));
      EXPECT_TRUE(HasLog(engine::LogLevel::Error, prefix + "필수 매니저 초기화 최종 실패: " + uiName + " - 게임을 종료합니다"));
      EXPECT_TRUE(engine::Application::IsQuitRequested());
      EXPECT_TRUE(root->StartTask().IsCompleted());
      for (game::IBaseManager* manager : pellum::MainInstaller::Resolve<game::IManagerRegistry>()->GetSortedManagers()) {
        if (manager->InitializePriority() > ui->InitializePriority()) {
          EXPECT_FALSE(manager->IsInitialized()) << manager->InitializePriority();
        }
      }
    } else {
      EXPECT_TRUE(ui->IsInitialized());
      EXPECT_FALSE(HasLog(engine::LogLevel::Error, prefix + "필수 매니저 초기화 실패 (1/3): " + uiName));
      EXPECT_FALSE(HasLog(engine::LogLevel::Error, prefix + "필수 매니저 초기화 최종 실패: " + uiName));
    }
  }
}

}  // namespace
}  // namespace coretest
