// Labels of the built-in layouts are drawn no smaller than a phone player reads: a size asked
// under the minimum is raised to it, a box too low for a line of it grows about its centre, and a
// label drawn scaled down grows its letters against the scale.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/UITemplates.h"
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

}  // namespace
