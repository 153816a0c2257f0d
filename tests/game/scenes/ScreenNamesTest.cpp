// Every screen the game opens by its class name resolves once the game has registered its
// templates as it does at start-up: the name is registered, and its template builds that screen.
// A name nothing registers would log "화면 타입을 찾을 수 없습니다" on the player's tap and open
// nothing; here it fails by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/scene/SceneLoader.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/core/ScreenNames.h"
#include "game/ui/core/ScreenTypeRegistry.h"
#include "game/ui/core/UIBase.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/core/UITemplates.h"
#include "support/EngineFixture.h"

namespace {

class ScreenNames : public support::EngineTest {
 protected:
  // The registration the game runs: the scenes' templates at start-up, the UI core's when the
  // UI manager loads its canvases.
  void SetUp() override {
    EngineTest::SetUp();
    game::GameScenes::RegisterAll(engine::SceneLoader::Get());
    game::UITemplates::RegisterAll();
  }
};

TEST_F(ScreenNames, EveryNameTheGameOpensIsRegisteredAndItsTemplateBuildsThatScreen) {
  ASSERT_GT(game::ScreenNames::ALL.size(), 50u);
  // Built under an inactive holder, so no screen wakes up.
  engine::GameObject* holder = engine::GameObject::Create("TemplateHolder");
  holder->SetActive(false);
  std::vector<std::string> unregistered, noTemplate, otherScreen;
  for (std::string_view name : game::ScreenNames::ALL) {
    const std::string text(name);
    if (!game::ScreenTypeRegistry::Find(name)) unregistered.push_back(text);
    engine::GameObject* built =
        engine::Templates::Exists("UI/" + text) ? engine::Object::Instantiate("UI/" + text, holder->transform()) : nullptr;
    if (built == nullptr) {
      noTemplate.push_back(text);
      continue;
    }
    const game::UIBase* screen = built->GetComponent<game::UIBase>();
    if (screen == nullptr || game::UIManager::TypeName(typeid(*screen)) != text) otherScreen.push_back(text);
    engine::Object::DestroyImmediate(built);
  }
  engine::Object::DestroyImmediate(holder);
  auto list = [](const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += " " + name;
    return joined;
  };
  EXPECT_TRUE(unregistered.empty()) << "opened by a name nothing registers:" << list(unregistered);
  EXPECT_TRUE(noTemplate.empty()) << "no template:" << list(noTemplate);
  EXPECT_TRUE(otherScreen.empty()) << "the template builds another screen or none:" << list(otherScreen);
}

TEST_F(ScreenNames, TheListNamesEachScreenOnceInOrder) {
  std::vector<std::string_view> names(game::ScreenNames::ALL.begin(), game::ScreenNames::ALL.end());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name listed twice";
}

}  // namespace
