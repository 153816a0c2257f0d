// The guild lobby's header as its shipped template lays it out: the guild's name and its level
// under it read as one block that starts right of the guild's flag, the level under the name's
// first letter (it once stood off to the left, half under the flag's edge).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/ui/core/UITemplates.h"
#include "support/EngineFixture.h"
#include "support/LayoutBoxes.h"

namespace {

class GuildLobbyHeaderTest : public support::EngineTest {
 protected:
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    EngineTest::TearDown();
  }
  engine::GameObject* root = nullptr;
};

// Where a one-line text's letters begin: its box's left edge moved by the free width its
// alignment leaves on the left.
float FirstLetterX(const engine::Text& text) {
  const engine::Rect box = text.GetComponent<engine::RectTransform>()->WorldRect();
  const float free = std::max(0.0f, box.width - text.PreferredWidth());
  return box.x + free * engine::AlignmentX(text.alignment());
}

TEST_F(GuildLobbyHeaderTest, TheLevelStandsUnderTheNamesFirstLetterRightOfTheFlag) {
  game::GuildScreenTemplates::RegisterAll();
  root = engine::GameObject::Create("Screen");
  root->SetActive(false);
  root->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
  engine::GameObject* lobby =
      engine::Object::Instantiate(game::UITemplates::ScreenPath<game::GuildLobbyUI>(), root->transform());
  ASSERT_NE(lobby, nullptr);
  engine::Transform* nameAt = lobby->transform()->Find("Header/GuildNameText");
  engine::Transform* levelAt = lobby->transform()->Find("Header/GuildLevelText");
  ASSERT_NE(nameAt, nullptr);
  ASSERT_NE(levelAt, nullptr);
  auto* name = nameAt->gameObject()->GetComponent<engine::Text>();
  auto* level = levelAt->gameObject()->GetComponent<engine::Text>();
  // The lengths a header meets: a short and a long guild name, a one- and a two-digit level.
  for (const char* guild : {"Owls", "Defenders of the Vale"}) {
    for (const char* grade : {"Lv.2", "Lv.12"}) {
      SCOPED_TRACE(std::string(guild) + " " + grade);
      name->SetText(guild);
      level->SetText(grade);
      EXPECT_NEAR(FirstLetterX(*level), FirstLetterX(*name), 1.0f);
      EXPECT_TRUE(support::RightOf(support::BoxOf(*lobby, "Header/GuildIconImage"), support::BoxOf(*lobby, "Header/GuildNameText")));
    }
  }
}

}  // namespace
