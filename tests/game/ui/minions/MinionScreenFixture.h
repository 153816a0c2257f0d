#pragma once
// The minion screens on the shipped minion tables and a recording wallet: the minion manager
// (record in memory), the built-in layouts, taps through the event system, a seeded draw.

#include <memory>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Random.h"
#include "game/battle/minions/MinionGachaService.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/ui/MinionScreenTemplates.h"
#include "game/core/automation/DriveRunner.h"
#include "game/meta/shops/ui/ShopScreenTemplates.h"
#include "game/ui/upgrades/UpgradeScreenFixture.h"

namespace test_ui {

class MinionScreenTest : public UpgradeScreenTest {
 protected:
  void SetUp() override {
    UpgradeScreenTest::SetUp();
    game::MinionScreenTemplates::RegisterAll();
    game::ShopScreenTemplates::RegisterAll();
    ASSERT_TRUE(Init(static_cast<game::CurrencyManager&>(*wallet)));
    minions = Own<game::MinionManager>();
    ASSERT_TRUE(Init(*minions));
    ASSERT_FALSE(minions->GetAllMinionData().empty());
    minions->GachaService()->UseRandom(&random);
  }
  void TearDown() override {
    if (minions != nullptr) minions->Cleanup();
    UpgradeScreenTest::TearDown();
  }

  template <class T>
  T* Open(const game::UIParams& params = {}) {
    auto* screen = ui().Show<T>(params);
    RunFrames(2);
    return screen;
  }
  static engine::GameObject* Find(const std::string& path) {
    engine::GameObject* go = game::DriveRunner::FindActive(path);
    return go != nullptr && go->activeInHierarchy() ? go : nullptr;
  }
  // A tap at the element's centre through the event system; false when nothing took it.
  bool Tap(const std::string& path) {
    engine::GameObject* go = Find(path);
    if (go == nullptr) return false;
    const bool taken = engine::EventSystem::Current().Tap(engine::EventSystem::ElementCenter(go)) != nullptr;
    RunFrames(2);
    return taken;
  }
  std::string TextOf(const std::string& path) {
    engine::GameObject* go = Find(path);
    auto* text = go != nullptr ? go->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text != nullptr ? text->text() : "";
  }

  engine::Random random{11};
  game::MinionManager* minions = nullptr;
};

}  // namespace test_ui
