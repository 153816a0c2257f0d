// Camera fitting: a screen narrower than the 1440 x 3040 reference keeps its width, a wider one
// keeps the height; the manager fits the main camera at start, when the screen's size changes and
// 100 ms of game time after a scene load (the scene's new camera).

#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "game/battle/stage/CameraResolutionManager.h"
#include "game/core/messages/AppMessages.h"
#include "pellum/services/Installer.h"
#include "pellum/services/MessageBrokerService.h"
#include "pellum/services/TickService.h"
#include "support/EngineFixture.h"

namespace {

using game::CameraResolutionManager;

TEST(CameraResolution, SizeKeepsTheReferenceWidthOnNarrowScreens) {
  struct Case {
    float width, height, size;
  };
  for (const Case c : {Case{1080, 2400, 7.3684f}, Case{1080, 1920, 7.0f}, Case{1440, 3040, 7.0f},
                       Case{720, 3040, 14.0f}}) {
    EXPECT_NEAR(CameraResolutionManager::OrthographicSizeFor(c.width / c.height), c.size, 1e-4f) << c.width;
  }
  const auto info = CameraResolutionManager::GetBaseResolutionInfo();
  EXPECT_FLOAT_EQ(info.aspectRatio, 1440.0f / 3040.0f);
  EXPECT_FLOAT_EQ(info.orthographicSize, 7.0f);
}

class CameraRefitTest : public support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pellum::MainInstaller::Bind<pellum::IMessageBrokerService>(&broker);
    ticks = std::make_unique<pellum::TickService>();
    pellum::MainInstaller::Bind<pellum::ITickService>(ticks.get());
  }
  void TearDown() override {
    if (manager != nullptr) manager->Cleanup();
    if (manager != nullptr) engine::Object::DestroyImmediate(manager->gameObject());
    pellum::MainInstaller::Clean<pellum::ITickService>();
    ticks.reset();
    EngineTest::TearDown();
    pellum::MainInstaller::Clean<pellum::IMessageBrokerService>();
  }
  static engine::Camera* MainCamera() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    return object->AddComponent<engine::Camera>();
  }
  pellum::MessageBrokerService broker;
  std::unique_ptr<pellum::TickService> ticks;
  CameraResolutionManager* manager = nullptr;
};

TEST_F(CameraRefitTest, TheCameraIsRefitWhenTheScreenChangesAndAfterASceneLoad) {
  engine::Screen::SetResolution(1080, 1920);
  engine::Camera* first = MainCamera();
  first->SetOrthographicSize(5.0f);
  manager = engine::GameObject::Create("CameraResolutionManager")->AddComponent<CameraResolutionManager>();
  auto init = manager->InitializeAsync();
  ASSERT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 10));
  EXPECT_FLOAT_EQ(first->orthographicSize(), 7.0f);

  // A narrower screen: the next frame keeps the reference width.
  engine::Screen::SetResolution(1080, 2400);
  RunFrame();
  EXPECT_NEAR(first->orthographicSize(), 7.3684f, 1e-4f);
  EXPECT_NEAR(manager->GetCurrentOrthographicSize(), 7.3684f, 1e-4f);
  // A disabled manager does not follow the screen; enabled again, it does.
  manager->SetEnabled(false);
  engine::Screen::SetResolution(1080, 1920);
  RunFrame();
  EXPECT_NEAR(first->orthographicSize(), 7.3684f, 1e-4f);
  manager->SetEnabled(true);
  RunFrame();
  EXPECT_FLOAT_EQ(first->orthographicSize(), 7.0f);
  engine::Screen::SetResolution(1080, 2400);
  RunFrame();

  // A scene load brings its own camera: fitted once 100 ms of game time have passed, and not
  // while the game's time stands still.
  engine::Object::DestroyImmediate(first->gameObject());
  engine::Camera* second = MainCamera();
  second->SetOrthographicSize(5.0f);
  game::SceneLoadMessage loaded;
  loaded.SceneName = "GameScene";
  broker.PublishSafe(loaded);
  engine::Time::SetTimeScale(0.0f);
  RunFrames(30, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(second->orthographicSize(), 5.0f);
  engine::Time::SetTimeScale(1.0f);
  RunFrames(4, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(second->orthographicSize(), 5.0f);
  RunFrames(4, 1.0f / 60.0f);
  EXPECT_NEAR(second->orthographicSize(), 7.3684f, 1e-4f);
}

}  // namespace
