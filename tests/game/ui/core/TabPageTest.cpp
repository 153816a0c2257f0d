// A bottom tab's page frame: the page covers the screen from its top edge down to the tab bar's top
// edge, its title band heads it with the page's name, and the rows start right under the band.

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/core/UITemplates.h"
#include "support/EngineFixture.h"
#include "support/LayoutBoxes.h"

namespace {

using game::UITemplates;

class TabPageTest : public support::EngineTest {};

TEST_F(TabPageTest, ThePageRunsFromTheTopEdgeToTheTabBarUnderItsTitleBand) {
  constexpr engine::Vector2 reference = engine::Canvas::DEFAULT_REFERENCE_RESOLUTION;
  {
    const float height = reference.y;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({reference.x, height});
    engine::GameObject* root = engine::GameObject::Create("Page", canvas->transform());
    const UITemplates::TabPageParts page = UITemplates::TabPage(*root, "Heroes", engine::Color::Black());
    ASSERT_EQ(page.page, root);
    ASSERT_NE(page.band, nullptr);
    ASSERT_NE(page.title, nullptr);

    const engine::Rect screen = support::BoxOf(*canvas);
    const engine::Rect whole = support::BoxOf(*root);
    EXPECT_FLOAT_EQ(whole.yMax(), screen.yMax());
    EXPECT_FLOAT_EQ(whole.width, screen.width);
    EXPECT_TRUE(support::EndsOnBar(*root, UITemplates::BOTTOM_TAB_BAR_HEIGHT, height));
    // Opaque, and it takes the taps the lobby under it would.
    const auto* face = root->GetComponent<engine::Image>();
    ASSERT_NE(face, nullptr);
    EXPECT_FLOAT_EQ(face->color().a, 1.0f);
    EXPECT_TRUE(face->raycastTarget());

    const engine::Rect band = support::BoxOf(*page.band);
    EXPECT_FLOAT_EQ(band.yMax(), whole.yMax());
    EXPECT_FLOAT_EQ(band.height, UITemplates::TAB_PAGE_TITLE_HEIGHT);
    EXPECT_FLOAT_EQ(band.width, whole.width);
    EXPECT_EQ(page.title->text(), "Heroes");
    EXPECT_TRUE(support::Encloses(band, support::BoxOf(*page.title->gameObject())));

    // The rows hang from the band's foot, with the body's height left under the band.
    EXPECT_FLOAT_EQ(band.yMin() - whole.yMin(), UITemplates::TAB_PAGE_BODY_HEIGHT) << "the height the pages lay their rows out by";
    engine::GameObject* rows = UITemplates::TabPageRows(page, "Rows", {1000.0f, 1200.0f});
    const engine::Rect block = support::BoxOf(*rows);
    EXPECT_FLOAT_EQ(block.yMax(), band.yMin());
    EXPECT_FLOAT_EQ(block.CenterX(), whole.CenterX());
    EXPECT_FLOAT_EQ(block.height, 1200.0f);

    engine::Object::DestroyImmediate(canvas);
  }
}

// Rows laid out for a smaller panel are drawn larger on the page: up to the body's height or the
// widest a page's rows may stand, whichever comes first, never smaller than laid out, and still
// hanging from the band's foot.
TEST_F(TabPageTest, ScaledRowsFillThePageUpToItsHeightOrItsWidestRows) {
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Canvas::DEFAULT_REFERENCE_RESOLUTION);
  engine::GameObject* root = engine::GameObject::Create("Page", canvas->transform());
  const UITemplates::TabPageParts page = UITemplates::TabPage(*root, "Vordan", engine::Color::Black());
  const engine::Rect band = support::BoxOf(*page.band);
  struct Row {
    engine::Vector2 laidOut;
    float height;  // the block's drawn height
  };
  const Row rows[] = {
      {{960.0f, 1960.0f}, UITemplates::TAB_PAGE_BODY_HEIGHT},                        // as tall as the body
      {{1040.0f, 1900.0f}, 1900.0f * UITemplates::TAB_PAGE_ROWS_MAX_WIDTH / 1040.0f},  // as wide as rows may stand
      {{1400.0f, 2800.0f}, 2800.0f},                                                 // never shrunk
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.laidOut.y);
    const engine::Rect block = support::BoxOf(*UITemplates::ScaledTabPageRows(page, "Rows", row.laidOut));
    EXPECT_NEAR(block.height, row.height, 0.5f);
    EXPECT_NEAR(block.width / block.height, row.laidOut.x / row.laidOut.y, 0.001f) << "scaled evenly";
    EXPECT_NEAR(block.yMax(), band.yMin(), 0.5f);
  }
  engine::Object::DestroyImmediate(canvas);
}

}  // namespace
