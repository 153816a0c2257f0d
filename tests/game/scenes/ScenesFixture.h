/*
 * Boots a small set of managers for each scene test and waits until they have started. The rows
 * handed to the manager root decide what gets created, and tests then reach the running scene
 * manager and active scene through short accessors.
 */
#pragma once
// A root object with the UI core and the scene manager, and the game's scenes registered.

#include <gtest/gtest.h>

#include <span>

#include "game/ui/UITestScreens.h"
#include "engine/scene/SceneLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneManager.h"

namespace test_scenes {

class ScenesTest : public test_ui::ManagersTest {
 protected:
  static constexpr game::ManagerFactory::ManagerDefinition SCENE_ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
      {"SceneManager", 176, "System", true, true, false},
  };

  std::span<const game::ManagerFactory::ManagerDefinition> Rows() const override { return SCENE_ROWS; }

  void SetUp() override {
    support::EngineTest::SetUp();
    // The rows and scenes are set before the root component is added, since its start-up depends
    // on them.
    game::Managers::SetManagerDefinitions(Rows());
    game::GameScenes::RegisterAll(engine::SceneLoader::Get());
    engine::GameObject::Create("Managers")->AddComponent<game::Managers>();
    ASSERT_TRUE(RunUntil([] {
      // The task is fetched anew on each check and tested for validity first, as it may not exist
      // yet.
      engine::Task<> start = game::Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }, 2000));
    // Drops start-up logs so that a later HasLog matches only what the test caused.
    ClearLogs();
  }
  void TearDown() override {
    game::Managers::SetManagerDefinitions({});
    support::EngineTest::TearDown();
  }

  bool RunUntilDone(engine::Task<> task, int32_t maxFrames = 1200) {
    return RunUntil([&] { return task.IsCompleted(); }, maxFrames);
  }
  game::SceneManager& scenes() { return *game::FindRootManager<game::SceneManager>(); }
  std::string ActiveScene() { return engine::SceneLoader::Get().GetActiveScene().name(); }
};

}  // namespace test_scenes
