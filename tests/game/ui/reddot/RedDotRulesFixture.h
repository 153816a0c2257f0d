#pragma once
// The red-dot rules over the real feature managers: the shop fixture's wallet and clock, a resource
// manager over the shipped assets, and one helper per family that puts the family's managers in
// the locator in the state a test names. The red-dot manager is made last (Dots) so that its
// subscriptions see the managers given before it.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetPath.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "game/core/resources/ResourceManager.h"
#include "game/meta/shops/ShopFixture.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace test_reddot {

using game::EContentType;

class RedDotRulesTest : public test_shops::ShopTest {
 protected:
  void SetUp() override {
    // The local store of a data folder of the test's own: the first-unlock keys it sets stay here.
    _dataEnv.emplace("VORDAN_DATA_DIR", _dataFolder.Path().c_str());
    engine::Prefs::ResetDefault();
    ShopTest::SetUp();
    resources = engine::GameObject::Create("ResourceManager")->AddComponent<game::ResourceManager>();
    resources->UseAssetDatabase(&shipped);
    locator.Put<game::ResourceManager>(resources);
  }
  void TearDown() override {
    if (dots != nullptr) {
      dots->Cleanup();
      locator.Remove<game::RedDotManager>();
      engine::Object::DestroyImmediate(dots->gameObject());
    }
    for (engine::GameObject* object : components) engine::Object::DestroyImmediate(object);
    locator.Remove<game::ResourceManager>();
    engine::Object::DestroyImmediate(resources->gameObject());
    ShopTest::TearDown();
    engine::Prefs::ResetDefault();
    _dataEnv.reset();
  }

  // The red-dot manager, initialised once (the start-up evaluation runs over what is given), with
  // the badge ids a screen would have registered before.
  template <class T = game::RedDotManager>
  game::RedDotManager& Dots(std::initializer_list<std::string> badges = {}) {
    if (dots == nullptr) {
      dots = engine::GameObject::Create("RedDotManager")->AddComponent<T>();
      locator.Put<game::RedDotManager>(dots);
      for (const std::string& id : badges) dots->CreateNodeHierarchy(id);
      engine::Task<> init = dots->InitializeAsync();
      EXPECT_TRUE(RunUntil([&] { return init.IsCompleted(); }, 30));
    }
    return *dots;
  }
  bool On(const std::string& id) { return Dots().IsRedDotActive(id); }
  bool Exists(const std::string& id) { return Dots().GetAllNodes().count(id) != 0; }
  // Lights each node (made first when missing), so a test sees what a rule turns off.
  void Light(std::initializer_list<std::string> ids) {
    for (const std::string& id : ids) {
      Dots().CreateNodeHierarchy(id);
      Dots().SetRedDotActive(id, true);
    }
  }

  // The content-unlock family: exactly these contents open (beside the four first heroes).
  game::ContentUnlockManager& Unlocks(std::initializer_list<EContentType> open) {
    if (unlocks == nullptr) unlocks = &Give<game::ContentUnlockManager>();
    std::vector<int32_t> ids;
    for (EContentType content : open) ids.push_back(static_cast<int32_t>(content));
    unlocks->LoadUnlockData(ids);
    return *unlocks;
  }
  // A scene-component manager put under its class.
  template <class T>
  T& Component() {
    engine::GameObject* object = engine::GameObject::Create("Manager");
    components.push_back(object);
    T* manager = object->AddComponent<T>();
    locator.Put<T>(manager);
    return *manager;
  }

  engine::AssetDatabase shipped{VORDAN_ASSETS_DIR};
  game::ResourceManager* resources = nullptr;
  game::RedDotManager* dots = nullptr;
  game::ContentUnlockManager* unlocks = nullptr;
  std::vector<engine::GameObject*> components;

 private:
  support::TempDir _dataFolder;
  std::optional<support::ScopedEnv> _dataEnv;
};

}  // namespace test_reddot
