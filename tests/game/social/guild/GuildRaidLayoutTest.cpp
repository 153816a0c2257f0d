// The guild raid's lobby as its shipped template lays it out: the strengthen buff's three lines keep
// inside the frame of their panel, and each of the four foot buttons holds its caption with room on
// both sides.

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/social/guild/ui/raid/GuildRaidTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "support/EngineFixture.h"
#include "support/LayoutBoxes.h"
#include "support/ScopedLocale.h"

namespace {

class GuildRaidLayoutTest : public support::EngineTest {
 protected:
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    EngineTest::TearDown();
  }
  // The lobby laid out on a 1080 x 2400 screen that stays inactive (the screen never starts).
  engine::GameObject& Lobby() {
    game::GuildRaidTemplates::RegisterAll();
    root = engine::GameObject::Create("Screen");
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({1080.0f, 2400.0f});
    engine::GameObject* lobby =
        engine::Object::Instantiate(game::UITemplates::ScreenPath<game::GuildRaidLobbyUI>(), root->transform());
    EXPECT_NE(lobby, nullptr);
    return lobby != nullptr ? *lobby : *root;
  }

  engine::GameObject* root = nullptr;
};

// The panel's frame is drawn from a sliced sprite; a line must end before the frame's border begins.
float FrameBorder() {
  const auto frame = engine::AssetDatabase::Default().Load<engine::Sprite>(game::UITemplates::POPUP_FRAME_SPRITE);
  return frame != nullptr ? frame->border().bottom : 0.0f;
}

engine::Rect Inset(const engine::Rect& box, float by) {
  return {box.x + by, box.y + by, box.width - 2.0f * by, box.height - 2.0f * by};
}

TEST_F(GuildRaidLayoutTest, TheStrengthenLinesKeepInsideTheirPanelsFrame) {
  engine::GameObject& lobby = Lobby();
  const float border = FrameBorder();
  EXPECT_GT(border, 0.0f) << "the panel frame's sprite has a border";
  const engine::Rect inside = Inset(support::BoxOf(lobby, "Content/StrengthenPanel"), border);
  for (const char* line : {"StrengthenStackText", "StrengthenBonusText", "StrengthenEffectTimerText"})
    EXPECT_TRUE(support::Encloses(inside, support::BoxOf(lobby, std::string("Content/") + line))) << line;
}

TEST_F(GuildRaidLayoutTest, EachFootButtonHoldsItsEnglishCaptionWithRoomOnBothSides) {
  support::ScopedLocale english("en");
  ASSERT_TRUE(english.Selected());
  engine::GameObject& lobby = Lobby();
  for (const char* name : {"RankingButton", "MissionButton", "PresetButton", "StageInfoButton"}) {
    engine::Transform* button = lobby.transform()->Find(std::string("Content/") + name);
    ASSERT_NE(button, nullptr) << name;
    const auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr) << name;
    const float width = button->gameObject()->GetComponent<engine::RectTransform>()->WorldRect().width;
    // At its full size a caption leaves 30 units of its button free on each side, clear of the
    // rounded ends ("Stage Info" once all but touched them).
    EXPECT_LE(caption->PreferredWidth(), width - 60.0f) << name << " \"" << caption->text() << "\"";
  }
}

}  // namespace
