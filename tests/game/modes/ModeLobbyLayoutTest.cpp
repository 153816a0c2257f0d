// The mode screens as their shipped templates lay them out, each on a phone-sized screen that
// stays inactive: every button's badge stands inside its button's face, clear of its frame's edges
// (they once sat on the buttons' corners, half over the frame), and the race tower's row of hero
// icons stands under its caption.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/modes/horde/ui/HordeDungeonUI.h"
#include "game/modes/horde/ui/HordeRankRewardPopupUI.h"
#include "game/modes/horde/ui/HordeRewardItemComponent.h"
#include "game/modes/horde/ui/HordeScreenTemplates.h"
#include "game/modes/lucky_dungeon/ui/LobbyDungeonLuckyUI.h"
#include "game/modes/lucky_dungeon/ui/LuckyDungeonScreenTemplates.h"
#include "game/modes/punch_king/ui/PunchKingLobbyUI.h"
#include "game/modes/punch_king/ui/PunchKingScreenTemplates.h"
#include "game/modes/race_tower/ui/RaceTowerFloorCell.h"
#include "game/modes/race_tower/ui/RaceTowerLobbyUI.h"
#include "game/modes/race_tower/ui/RaceTowerScreenTemplates.h"
#include "game/social/guild/ui/raid/GuildRaidLobbyUI.h"
#include "game/social/guild/ui/raid/GuildRaidTemplates.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/reddot/RedDotComponent.h"
#include "game/ui/widgets/SafeAreaContent.h"
#include "support/EngineFixture.h"

namespace {

class ModeLobbyLayoutTest : public support::EngineTest {
 protected:
  void TearDown() override {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    EngineTest::TearDown();
  }
  engine::GameObject* LaidOut(const std::string& path) {
    if (root != nullptr) engine::Object::DestroyImmediate(root);
    root = engine::GameObject::Create("Screen");
    root->SetActive(false);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({1440.0f, 3040.0f});
    return engine::Object::Instantiate(path, root->transform());
  }
  engine::GameObject* RaceTowerLobby() {
    game::RaceTowerScreenTemplates::RegisterAll();
    return LaidOut(game::UITemplates::ScreenPath<game::RaceTowerLobbyUI>());
  }
  game::HordeDungeonUI* HordeLobby() {
    game::HordeScreenTemplates::RegisterAll();
    engine::GameObject* screen = LaidOut(game::UITemplates::ScreenPath<game::HordeDungeonUI>());
    return screen != nullptr ? screen->GetComponent<game::HordeDungeonUI>() : nullptr;
  }
  engine::GameObject* root = nullptr;
};

engine::Rect BoxOf(const engine::GameObject& go) { return go.GetComponent<engine::RectTransform>()->WorldRect(); }

TEST_F(ModeLobbyLayoutTest, EachButtonsBadgeStandsInsideItsFaceClearOfTheFrame) {
  game::LuckyDungeonScreenTemplates::RegisterAll();
  game::HordeScreenTemplates::RegisterAll();
  game::PunchKingScreenTemplates::RegisterAll();
  game::RaceTowerScreenTemplates::RegisterAll();
  game::GuildRaidTemplates::RegisterAll();
  struct Case {
    std::string screen;
    std::vector<std::string> buttons;  // names of the buttons that carry a badge laid out in the template
  };
  const std::vector<Case> cases{
      {game::UITemplates::ScreenPath<game::LobbyDungeonLuckyUI>(), {"LuckyStartButton"}},
      {game::UITemplates::ScreenPath<game::HordeDungeonUI>(), {"HordeStartButton"}},
      {game::UITemplates::ScreenPath<game::PunchKingLobbyUI>(), {"PunchKingStartButton"}},
      {game::UITemplates::ScreenPath<game::RaceTowerLobbyUI>(), {"ChallengeButton", "SweepButton"}},
      {game::UITemplates::ScreenPath<game::GuildRaidLobbyUI>(), {"MissionButton"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    engine::GameObject* screen = LaidOut(c.screen);
    ASSERT_NE(screen, nullptr);
    for (const std::string& name : c.buttons) {
      SCOPED_TRACE(name);
      const engine::GameObject* button = nullptr;
      for (const engine::RectTransform* rect : screen->GetComponentsInChildren<engine::RectTransform>(true))
        if (rect->gameObject()->name() == name) button = rect->gameObject();
      ASSERT_NE(button, nullptr);
      const auto* badge = button->GetComponentInChildren<game::RedDotComponent>(true);
      ASSERT_NE(badge, nullptr);
      ASSERT_NE(badge->gameObject(), button) << "the badge stands in a place of its own inside the face";
      const engine::Rect face = BoxOf(*button);
      const engine::Rect dot = BoxOf(*badge->gameObject());
      // A margin of a sixth of the dot's side from every edge of the face.
      const float margin = dot.width / 6.0f;
      EXPECT_GE(dot.xMin(), face.xMin() + margin);
      EXPECT_LE(dot.xMax(), face.xMax() - margin);
      EXPECT_GE(dot.yMin(), face.yMin() + margin);
      EXPECT_LE(dot.yMax(), face.yMax() - margin);
    }
  }
}

// Mend: on a tall phone the lucky hall left wide empty bands around its record line and over its
// start button, and the horde lobby one between the stage's line and the weekly reset. Laid out
// over a 540x1140 phone as the game shows them, the rows from each lobby's centrepiece down to
// its start button follow each other with no empty stretch taller than a fourteenth of the screen.
TEST_F(ModeLobbyLayoutTest, TheLuckyAndHordeLobbiesRowsLeaveNoEmptyBandOnATallPhone) {
  game::LuckyDungeonScreenTemplates::RegisterAll();
  game::HordeScreenTemplates::RegisterAll();
  struct Case {
    std::string screen;
    std::vector<std::string> rows;  // top to bottom
  };
  const std::vector<Case> cases{
      {game::UITemplates::ScreenPath<game::LobbyDungeonLuckyUI>(),
       {"SlotMachine", "PrevSubButton", "BestDefenseRecordText", "StageInfoButton", "BuyEntranceButton", "LuckyStartButton"}},
      {game::UITemplates::ScreenPath<game::HordeDungeonUI>(),
       {"ThemeArea", "CurrentStageText", "WeeklyResetCountdownText", "RewardContainer", "HordeStartButton"}},
  };
  engine::Screen::SetResolution(540, 1140);
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  RunFrames(1);
  const float height = BoxOf(*canvas).height;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    engine::GameObject* holder = engine::CreateUIObject("Holder", canvas->transform());
    holder->GetComponent<engine::RectTransform>()->Stretch();
    holder->SetActive(false);
    engine::GameObject* screen = engine::Object::Instantiate(c.screen, holder->transform());
    ASSERT_NE(screen, nullptr);
    auto* content = screen->GetComponentInChildren<game::SafeAreaContent>(true);
    ASSERT_NE(content, nullptr);
    content->Apply();
    std::vector<engine::Rect> boxes;
    for (const std::string& name : c.rows) {
      const engine::GameObject* row = nullptr;
      for (const engine::RectTransform* rect : screen->GetComponentsInChildren<engine::RectTransform>(true))
        if (row == nullptr && rect->gameObject()->name() == name) row = rect->gameObject();
      ASSERT_NE(row, nullptr) << name;
      boxes.push_back(BoxOf(*row));
    }
    for (size_t i = 1; i < boxes.size(); ++i) {
      SCOPED_TRACE(c.rows[i - 1] + " over " + c.rows[i]);
      const float gap = boxes[i - 1].yMin() - boxes[i].yMax();
      EXPECT_GE(gap, 0.0f) << "the rows stand apart";
      EXPECT_LE(gap, height / 14.0f);
    }
    engine::Object::DestroyImmediate(holder);
  }
  engine::Object::DestroyImmediate(canvas);
  engine::Screen::SetResolution(1440, 3040);
}

// Mend: the horde lobby's "3/3" by the start button stood with nothing to say what it counted; its
// caption stands over it, both left of the start button, and hides with it on another day's theme.
TEST_F(ModeLobbyLayoutTest, TheHordeChallengeCountReadsUnderItsCaption) {
  game::HordeDungeonUI* lobby = HordeLobby();
  ASSERT_NE(lobby, nullptr);
  engine::Transform* captionAt = lobby->_todayThemePanel->transform()->Find("ChallengeCountCaption");
  ASSERT_NE(captionAt, nullptr) << "under today's theme, shown and hidden with the count";
  EXPECT_EQ(captionAt->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("horde_challenge_count"));
  const engine::Rect caption = BoxOf(*captionAt->gameObject());
  const engine::Rect count = BoxOf(*lobby->_challengeCountText->gameObject());
  const engine::Rect start = BoxOf(*lobby->_gameStartButton->gameObject());
  EXPECT_LE(count.yMax(), caption.yMin()) << "the count under its caption";
  EXPECT_NEAR(count.CenterX(), caption.CenterX(), 1.0f);
  EXPECT_LE(caption.xMax(), start.xMin()) << "clear of the start button";
}

// Mend: the second milestone row's track stopped under its last level tile, since the clear reward
// leads on to no milestone and shows no stretch, while the first row's ran to the panel's edge;
// every cell, the clear one too, stands on a bed of the track as wide as its stretch.
TEST_F(ModeLobbyLayoutTest, TheHordeClearMilestoneStandsOnTheRowsTrack) {
  game::HordeDungeonUI* lobby = HordeLobby();
  ASSERT_NE(lobby, nullptr);
  ASSERT_FALSE(lobby->_rewardItems.empty());
  for (const auto& item : lobby->_rewardItems) {
    ASSERT_TRUE(item);
    engine::Transform* bedAt = item->transform()->Find("TrackBed");
    ASSERT_NE(bedAt, nullptr) << item->gameObject()->name();
    EXPECT_TRUE(bedAt->gameObject()->activeSelf());
    const engine::Rect bed = BoxOf(*bedAt->gameObject());
    const engine::Rect stretch = BoxOf(*item->_nextRewardInactive.Get());
    EXPECT_NEAR(bed.xMin(), stretch.xMin(), 0.5f);
    EXPECT_NEAR(bed.xMax(), stretch.xMax(), 0.5f);
    EXPECT_NEAR(bed.CenterY(), stretch.CenterY(), 0.5f);
  }
}

// The tier's caption starts at its badge's left edge and its name right after the badge, so the
// three read as one block.
TEST_F(ModeLobbyLayoutTest, TheHordeTierCaptionBadgeAndNameLineUp) {
  game::HordeDungeonUI* lobby = HordeLobby();
  ASSERT_NE(lobby, nullptr);
  engine::Transform* captionAt = lobby->_myTierGO->transform()->Find("MyTierCaption");
  ASSERT_NE(captionAt, nullptr);
  const engine::Rect badge = BoxOf(*lobby->_myTier->gameObject());
  EXPECT_NEAR(BoxOf(*captionAt->gameObject()).xMin(), badge.xMin(), 0.5f);
  EXPECT_EQ(captionAt->GetComponent<engine::Text>()->alignment(), engine::TextAlignment::Left);
  EXPECT_EQ(lobby->_myTierTxt->alignment(), engine::TextAlignment::Left);
  EXPECT_GE(BoxOf(*lobby->_myTierTxt->gameObject()).xMin(), badge.xMax());
}

// Mend: the figures over the horde's milestone tiles and the "Bronze" badge stood with nothing to
// say what they were; a heading stands between the weekly reset line and the milestones, and the
// tier's caption over its name inside the theme's picture, shown and hidden with the tier.
TEST_F(ModeLobbyLayoutTest, TheHordeMilestonesAndTierReadUnderTheirCaptions) {
  game::HordeDungeonUI* lobby = HordeLobby();
  ASSERT_NE(lobby, nullptr);
  engine::Transform* headingAt = lobby->_weeklyResetCountdownText->transform()->parent()->Find("RewardCaption");
  ASSERT_NE(headingAt, nullptr);
  EXPECT_EQ(headingAt->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("horde_milestone_caption"));
  const engine::Rect heading = BoxOf(*headingAt->gameObject());
  EXPECT_LE(heading.yMax(), BoxOf(*lobby->_weeklyResetCountdownText->gameObject()).yMin()) << "under the reset line";
  ASSERT_TRUE(lobby->_rewardItems.front());
  EXPECT_GE(heading.yMin(), BoxOf(*lobby->_rewardItems.front()->gameObject()).yMax()) << "over the first milestones";

  engine::Transform* tierCaptionAt = lobby->_myTierGO->transform()->Find("MyTierCaption");
  ASSERT_NE(tierCaptionAt, nullptr) << "inside the tier's group, shown and hidden with it";
  EXPECT_EQ(tierCaptionAt->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("horde_my_tier_caption"));
  const engine::Rect tierCaption = BoxOf(*tierCaptionAt->gameObject());
  const engine::Rect tierName = BoxOf(*lobby->_myTierTxt->gameObject());
  const engine::Rect tierImage = BoxOf(*lobby->_myTier->gameObject());
  EXPECT_LE(std::max(tierName.yMax(), tierImage.yMax()), tierCaption.yMin() + 1.0f) << "over the badge and its name";
  const engine::Rect art = BoxOf(*lobby->_themeObjects.front()->transform()->parent()->gameObject());
  EXPECT_LE(tierCaption.yMax(), art.yMax()) << "inside the theme's picture";
  EXPECT_GE(tierCaption.xMin(), art.xMin());
}

// Mend: the race tower's hero icons stood as three bare pictures over the foot buttons; their
// caption heads the row, under the day's counts.
TEST_F(ModeLobbyLayoutTest, TheRaceTowersHeroRowStandsUnderItsCaption) {
  engine::GameObject* screen = RaceTowerLobby();
  ASSERT_NE(screen, nullptr);
  const auto find = [screen](const std::string& name) -> const engine::GameObject* {
    for (const engine::RectTransform* rect : screen->GetComponentsInChildren<engine::RectTransform>(true))
      if (rect->gameObject()->name() == name) return rect->gameObject();
    return nullptr;
  };
  const engine::GameObject* caption = find("UnitIconCaption");
  const engine::GameObject* row = find("UnitIconRoot");
  const engine::GameObject* counts = find("DailyCountPanel");
  const engine::GameObject* exchange = find("ExchangeButton");
  ASSERT_TRUE(caption != nullptr && row != nullptr && counts != nullptr && exchange != nullptr);
  const auto* text = caption->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), game::LocalizationManager::GetLocalizedText("racetower_tower_heroes"));
  EXPECT_LE(BoxOf(*caption).yMax(), BoxOf(*counts).yMin()) << "under the day's counts";
  EXPECT_LE(BoxOf(*row).yMax(), BoxOf(*caption).yMin()) << "the icons under their caption";
  EXPECT_LE(BoxOf(*exchange).yMax(), BoxOf(*row).yMin()) << "and over the foot buttons";
}

// Mend: a floor above the player's reach was a black box with a padlock and no word of what opens
// it; under the padlock it says, inside the floor's shade.
TEST_F(ModeLobbyLayoutTest, ALockedFloorSaysWhatOpensIt) {
  engine::GameObject* screen = RaceTowerLobby();
  ASSERT_NE(screen, nullptr);
  game::RaceTowerFloorCell* cell = screen->GetComponent<game::RaceTowerLobbyUI>()->_lockedCell.Get();
  ASSERT_NE(cell, nullptr);
  engine::GameObject* shade = cell->_lockImage.Get();
  ASSERT_NE(shade, nullptr);
  engine::Transform* hint = shade->transform()->Find("LockHintText");
  engine::Transform* padlock = shade->transform()->Find("LockIcon");
  ASSERT_TRUE(hint != nullptr && padlock != nullptr);
  EXPECT_EQ(hint->GetComponent<engine::Text>()->text(), game::LocalizationManager::GetLocalizedText("racetower_locked_floor_hint"));
  const engine::Rect words = BoxOf(*hint->gameObject());
  const engine::Rect area = BoxOf(*shade);
  EXPECT_LE(words.yMax(), BoxOf(*padlock->gameObject()).yMin()) << "under the padlock";
  EXPECT_TRUE(words.xMin() >= area.xMin() && words.xMax() <= area.xMax() && words.yMin() >= area.yMin()) << "inside the shade";
}

}  // namespace
