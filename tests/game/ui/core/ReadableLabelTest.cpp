// Labels of the built-in layouts are drawn no smaller than a phone player reads: a size asked
// under the minimum is raised to it, a box too low for a line of it grows about its centre, and a
// label drawn scaled down grows its letters against the scale.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/UITemplates.h"
#include "game/ui/core/UiStyle.h"
#include "support/EngineFixture.h"

namespace {

using game::UITemplates;

class ReadableLabelTest : public support::EngineTest {};

TEST_F(ReadableLabelTest, ASmallSizeIsRaisedAndItsBoxGrowsWhileBestFitKeepsItsFloor) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->AddComponent<engine::RectTransform>();
  struct Row {
    float asked;
    engine::Vector2 box;
    float size;        // the size set
    float boxHeight;   // the box's height after
    float bestFitMin;  // the smallest best fit may go: half the size asked for
  };
  const Row rows[] = {
      {22.0f, {300.0f, 30.0f}, UITemplates::MIN_FONT_SIZE, UITemplates::MIN_FONT_SIZE, 11.0f},
      {48.0f, {300.0f, 30.0f}, 48.0f, 48.0f, 24.0f},
      {40.0f, {300.0f, 80.0f}, 40.0f, 80.0f, 20.0f},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.asked);
    engine::Text* label = UITemplates::Label(*root, "Label", row.box, {0.0f, 12.0f}, row.asked);
    const auto* rect = label->GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(label->fontSize(), row.size);
    EXPECT_FLOAT_EQ(rect->sizeDelta().x, row.box.x);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, row.boxHeight);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 12.0f);  // grown about its centre
    EXPECT_TRUE(label->bestFit());
    EXPECT_FLOAT_EQ(label->minFontSize(), row.bestFitMin);
  }
}

TEST_F(ReadableLabelTest, ALabelDrawnAtHalfScaleTakesTwiceTheMinimum) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->AddComponent<engine::RectTransform>();
  engine::Text* label = UITemplates::Label(*root, "Count", {170.0f, 50.0f}, {}, 36.0f);
  UITemplates::SetReadableFontSize(*label, 36.0f, 0.5f);
  EXPECT_FLOAT_EQ(label->fontSize(), 2.0f * UITemplates::MIN_FONT_SIZE);
  EXPECT_FLOAT_EQ(label->GetComponent<engine::RectTransform>()->sizeDelta().y, 2.0f * UITemplates::MIN_FONT_SIZE);
}

// A captioned figure stays inside the box it was given, its caption ending before the figure
// starts, whatever share the caption takes; the figure keeps the "<name>Text" its screen looks up.
TEST_F(ReadableLabelTest, ACaptionedFigureSplitsItsBoxWithoutOverlap) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->AddComponent<engine::RectTransform>();
  for (float share : {0.14f, 0.5f, 0.66f}) {
    SCOPED_TRACE(share);
    engine::GameObject* holder = engine::GameObject::Create("Holder", root->transform());
    holder->AddComponent<engine::RectTransform>();
    engine::Text* figure = UITemplates::CaptionedFigure(*holder, "Timer", "caption_key", {420.0f, 60.0f},
                                                        {-290.0f, 780.0f}, 30.0f, share);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->gameObject()->name(), "TimerText");
    engine::Text* caption = holder->transform()->Find("TimerCaption")->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->text().empty());
    EXPECT_EQ(caption->alignment(), engine::TextAlignment::Right);
    EXPECT_EQ(figure->alignment(), engine::TextAlignment::Left);
    const auto edges = [](engine::Text* t) {
      const auto* r = t->GetComponent<engine::RectTransform>();
      return std::pair{r->anchoredPosition().x - r->sizeDelta().x * 0.5f, r->anchoredPosition().x + r->sizeDelta().x * 0.5f};
    };
    const auto [captionLeft, captionRight] = edges(caption);
    const auto [figureLeft, figureRight] = edges(figure);
    EXPECT_NEAR(captionLeft, -500.0f, 0.01f);
    EXPECT_LT(captionRight, figureLeft);
    EXPECT_NEAR(figureRight, -80.0f, 0.01f);
    // The gap, 0.3 of the font size, comes half out of each side.
    EXPECT_NEAR(captionRight - captionLeft + 4.5f, 420.0f * share, 0.01f);
    EXPECT_NEAR(figureLeft - captionRight, 9.0f, 0.01f);
    EXPECT_FLOAT_EQ(figure->GetComponent<engine::RectTransform>()->anchoredPosition().y, 780.0f);
  }
}

// A bar captioned beside it: the caption takes the row's left part from its left edge, the room
// handed back for the bar runs on to the row's right edge after a gap, on the caption's line.
TEST_F(ReadableLabelTest, ABarsCaptionAndItsRoomShareTheRowWithoutOverlap) {
  for (float share : {0.05f, 0.3f, 0.6f}) {
    SCOPED_TRACE(share);
    engine::GameObject* holder = engine::GameObject::Create("Row" + std::to_string(share));
    const UITemplates::CaptionedRow row =
        UITemplates::CaptionBeside(*holder, "Kit", "caption_key", {400.0f, 36.0f}, {100.0f, -50.0f}, 26.0f, share);
    ASSERT_NE(row.caption, nullptr);
    EXPECT_EQ(row.caption->gameObject()->name(), "KitCaption");
    EXPECT_FALSE(row.caption->text().empty());
    EXPECT_EQ(row.caption->alignment(), engine::TextAlignment::Right);
    const auto* rect = row.caption->GetComponent<engine::RectTransform>();
    const float captionLeft = rect->anchoredPosition().x - rect->sizeDelta().x * 0.5f;
    const float captionRight = rect->anchoredPosition().x + rect->sizeDelta().x * 0.5f;
    const float barLeft = row.position.x - row.size.x * 0.5f;
    EXPECT_NEAR(captionLeft, -100.0f, 0.01f);
    EXPECT_NEAR(row.position.x + row.size.x * 0.5f, 300.0f, 0.01f) << "the bar ends where the row does";
    EXPECT_GT(barLeft, captionRight) << "a gap between the caption and its bar";
    EXPECT_GT(row.size.x, 0.0f);
    EXPECT_FLOAT_EQ(row.size.y, 36.0f);
    EXPECT_FLOAT_EQ(row.position.y, -50.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -50.0f);
  }
}

// White words fade into a gold or yellow face (a price on a buy button): such a face takes dark
// ink; the game's blue and orange faces and a white face that carries its own art keep white words.
TEST_F(ReadableLabelTest, ABrightColouredButtonFaceTakesDarkInk) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->AddComponent<engine::RectTransform>();
  struct Row {
    engine::Color face;
    bool dark;
  };
  const Row rows[] = {
      {{0.95f, 0.7f, 0.2f, 1.0f}, true},    // an offer's gold
      {{0.95f, 0.75f, 0.2f, 1.0f}, true},   // the success gold
      {game::UiStyle::PRIMARY_BUTTON_COLOR, false},
      {game::UiStyle::ACCENT_BUTTON_COLOR, false},
      {{0.25f, 0.7f, 0.35f, 1.0f}, false},  // a claim green
      {engine::Color::White(), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.face.r + row.face.g * 10.0f);
    engine::Text* label = nullptr;
    UITemplates::TextButton(*root, "Buy", {420.0f, 110.0f}, {}, row.face, "$8.99", 42.0f, &label);
    ASSERT_NE(label, nullptr);
    const engine::Color ink = label->color();
    if (row.dark) {
      EXPECT_LT(ink.r + ink.g + ink.b, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(ink.r + ink.g + ink.b, 3.0f);
    }
  }
}

}  // namespace
