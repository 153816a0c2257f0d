// The guild screens as their shipped templates lay them out, each on a phone-sized screen that
// stays inactive (the screens never start):
// - the raid lobby: the strengthen buff's three lines keep inside the frame of their panel, and
//   each of the four foot buttons holds its caption with room on both sides;
// - the guild lobby's header: the guild's name and its level under it read as one block that
//   starts right of the guild's flag, the level under the name's first letter (it once stood off
//   to the left, half under the flag's edge).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/social/guild/ui/GuildScreenTemplates.h"
#include "game/social/guild/ui/hall/GuildLevelDetailPopup.h"
#include "game/social/guild/ui/hall/GuildLobbyUI.h"
#include "game/social/guild/ui/management/GuildIconChoicePopup.h"
#include "game/social/guild/ui/management/GuildJoinPopup.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/social/guild/ui/raid/GuildRaidTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "support/EngineFixture.h"
#include "support/LayoutBoxes.h"
#include "support/ScopedLocale.h"

namespace {

class GuildScreenLayoutTest : public support::EngineTest {
 protected:
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    EngineTest::TearDown();
  }
  // The screen of type T laid out on a 1440 x 3040 screen (a fresh one each call).
  template <typename T>
  engine::GameObject& LaidOut() {
    game::GuildRaidTemplates::RegisterAll();
    game::GuildScreenTemplates::RegisterAll();
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    root = engine::GameObject::Create("Screen");
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
    engine::GameObject* screen = engine::Object::Instantiate(game::UITemplates::ScreenPath<T>(), root->transform());
    EXPECT_NE(screen, nullptr);
    return screen != nullptr ? *screen : *root;
  }
  engine::GameObject& RaidLobby() { return LaidOut<game::GuildRaidLobbyUI>(); }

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

TEST_F(GuildScreenLayoutTest, TheStrengthenLinesKeepInsideTheirPanelsFrame) {
  engine::GameObject& lobby = RaidLobby();
  const float border = FrameBorder();
  EXPECT_GT(border, 0.0f) << "the panel frame's sprite has a border";
  const engine::Rect inside = Inset(support::BoxOf(lobby, "Content/StrengthenPanel"), border);
  for (const char* line : {"StrengthenStackText", "StrengthenBonusText", "StrengthenEffectTimerText"})
    EXPECT_TRUE(support::Encloses(inside, support::BoxOf(lobby, std::string("Content/") + line))) << line;
}

// Mend: the effect's countdown read "Effect 00:00:00", a bare time of nothing running; it reads after
// "Buff ends in", at its full size within its line.
TEST_F(GuildScreenLayoutTest, TheBuffsCountdownReadsAfterItsCaptionWithinItsLine) {
  support::ScopedLocale english("en");
  ASSERT_TRUE(english.Selected());
  engine::GameObject& lobby = RaidLobby();
  engine::Transform* line = lobby.transform()->Find("Content/StrengthenEffectTimerText");
  ASSERT_NE(line, nullptr);
  auto* text = line->GetComponent<engine::Text>();
  text->SetText(game::LocalizationManager::GetLocalizedText("guild_raid_strengthen_effect_time") + game::GuildRaidLobbyUI::TimerEmpty);
  EXPECT_EQ(text->text(), "Buff ends in 00:00:00");
  EXPECT_LE(text->PreferredWidth(), support::BoxOf(lobby, "Content/StrengthenEffectTimerText").width) << "at its full size";
}

TEST_F(GuildScreenLayoutTest, EachFootButtonHoldsItsEnglishCaptionWithRoomOnBothSides) {
  support::ScopedLocale english("en");
  ASSERT_TRUE(english.Selected());
  engine::GameObject& lobby = RaidLobby();
  for (const char* name : {"RankingButton", "MissionButton", "PresetButton", "StageInfoButton"}) {
    engine::Transform* button = lobby.transform()->Find(std::string("Content/") + name);
    ASSERT_NE(button, nullptr) << name;
    const auto* caption = button->gameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(caption, nullptr) << name;
    const float width = button->gameObject()->GetComponent<engine::RectTransform>()->WorldRect().width;
    // At its full size a caption leaves 35 units of its button free on each side, clear of the
    // rounded ends ("Stage Info" once all but touched them, then filled its button).
    EXPECT_LE(caption->PreferredWidth(), width - 70.0f) << name << " \"" << caption->text() << "\"";
  }
}

// Where a one-line text's letters begin: its box's left edge moved by the free width its
// alignment leaves on the left.
float FirstLetterX(const engine::Text& text) {
  const engine::Rect box = text.GetComponent<engine::RectTransform>()->WorldRect();
  const float free = std::max(0.0f, box.width - text.PreferredWidth());
  return box.x + free * engine::AlignmentX(text.alignment());
}

TEST_F(GuildScreenLayoutTest, TheLevelStandsUnderTheNamesFirstLetterRightOfTheFlag) {
  engine::GameObject* lobby = &LaidOut<game::GuildLobbyUI>();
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

// Mend: the guild's experience figure hung under the right end of its bar, apart from it; it reads
// on the bar, after the level's caption on the same line.
TEST_F(GuildScreenLayoutTest, TheGuildsExperienceReadsOnItsBarBesideTheLevel) {
  engine::GameObject& popup = LaidOut<game::GuildLevelDetailPopup>();
  const engine::Rect bar = support::BoxOf(popup, "PopupContainer/ExpSlider");
  EXPECT_TRUE(support::Encloses(bar, support::BoxOf(popup, "PopupContainer/ExpSlider/ExpText")));
  const engine::Rect level = support::BoxOf(popup, "PopupContainer/LevelText");
  EXPECT_TRUE(support::RightOf(level, bar));
  EXPECT_NEAR(level.CenterY(), bar.CenterY(), 1.0f);
}

// Mend: the flag chooser's "100" stood under the flags with only a gem beside it, read in creation
// as the price of the guild; its caption before the gem names it the price of changing the flag
// later (in creation the flag itself is free).
TEST_F(GuildScreenLayoutTest, TheFlagChoosersPriceReadsAfterItsCaption) {
  support::ScopedLocale english("en");
  ASSERT_TRUE(english.Selected());
  engine::GameObject& popup = LaidOut<game::GuildIconChoicePopup>();
  engine::Transform* captionAt = popup.transform()->Find("PopupContainer/CostCaption");
  ASSERT_NE(captionAt, nullptr);
  const auto* caption = captionAt->GetComponent<engine::Text>();
  EXPECT_EQ(caption->text(), "Change later");
  const engine::Rect words = support::BoxOf(popup, "PopupContainer/CostCaption");
  const engine::Rect gem = support::BoxOf(popup, "PopupContainer/CostIcon");
  const engine::Rect figure = support::BoxOf(popup, "PopupContainer/CostText");
  // The caption's letters end before the gem, on the figure's line.
  const float lastLetter = words.xMax() - std::max(0.0f, words.width - caption->PreferredWidth()) * (1.0f - engine::AlignmentX(caption->alignment()));
  EXPECT_LE(lastLetter, gem.xMin());
  EXPECT_TRUE(support::RightOf(gem, figure));
  EXPECT_NEAR(words.CenterY(), figure.CenterY(), 1.0f);
  EXPECT_TRUE(support::Encloses(support::BoxOf(popup, "PopupContainer"), words));
}

// Opened over the guild list of four recommended guilds (as the list first shows), the flag chooser
// covers the list's title and close button whole (the list's close once showed beside the
// chooser's own), while the list's foot rim still shows under it.
TEST_F(GuildScreenLayoutTest, TheFlagChooserCoversTheGuildListsHeadButLeavesItsFootInSight) {
  engine::GameObject& list = LaidOut<game::GuildJoinPopup>();
  game::ServerResponse<game::GuildListServerResponse> reply;
  reply.data = game::GuildListServerResponse{};
  reply.data->guilds.emplace();
  for (int32_t i = 1; i <= 4; ++i) {
    game::GuildDoc guild;
    guild.guild_idx = i;
    reply.data->guilds->push_back(guild);
  }
  list.GetComponent<game::GuildJoinPopup>()->ApplyList(reply);
  const engine::Rect listBody = support::BoxOf(list, "PopupContainer");
  const engine::Rect listTitle = support::BoxOf(list, "PopupContainer/TitleText");
  const engine::Rect listClose = support::BoxOf(list, "PopupContainer/CloseButton");
  const engine::Rect chooser = support::BoxOf(LaidOut<game::GuildIconChoicePopup>(), "PopupContainer");
  EXPECT_TRUE(support::Encloses(chooser, listTitle));
  EXPECT_TRUE(support::Encloses(chooser, listClose));
  EXPECT_LE(chooser.xMin(), listBody.xMin());
  EXPECT_GE(chooser.xMax(), listBody.xMax());
  EXPECT_GT(chooser.yMin(), listBody.yMin()) << "the list's foot stays in sight under the chooser";
}

}  // namespace
