#pragma once
// A root object with the resource and UI managers, initialised: the screens of a test open
// through the UI manager.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "game/core/managers/ManagerFactory.h"
#include "game/core/managers/Managers.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "support/EngineFixture.h"

namespace game::uitest {

class UiRootTest : public support::EngineTest {
 protected:
  static constexpr ManagerFactory::ManagerDefinition ROWS[] = {
      {"ResourceManager", 100, "System", true, true},
      {"UIManager", 120, "System", true, true},
  };
  void SetUp() override {
    // Banners play their sound through the facade, which caches the broker of its first runtime.
    AudioUtils::ResetForTests();
    EngineTest::SetUp();
    Managers::SetManagerDefinitions(ROWS);
    engine::GameObject::Create("Managers")->AddComponent<Managers>();
    ASSERT_TRUE(RunUntil([] {
      engine::Task<> start = Managers::Instance()->StartTask();
      return start.IsValid() && start.IsCompleted();
    }));
  }
  void TearDown() override {
    Managers::SetManagerDefinitions({});
    EngineTest::TearDown();
    AudioUtils::ResetForTests();
  }
  UIManager& ui() { return *FindRootManager<UIManager>(); }
};

}  // namespace game::uitest
