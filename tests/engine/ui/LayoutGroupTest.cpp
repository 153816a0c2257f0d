#include <gtest/gtest.h>

#include "engine/ui/Layout.h"
#include "support/EngineFixture.h"
#include "UiTestHelpers.h"

namespace engine {
namespace {

using namespace testui;

class LayoutGroupTest : public support::EngineTest {};

TEST_F(LayoutGroupTest, VerticalGroupWithFitterPlacesChildrenAfterLateUpdate) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  // A list at the top-left of the screen: 400 wide, height from its content.
  GameObject* list = MakeElement("List", canvas->transform(), {0, 0}, {400, 0});
  auto* rt = RequireRectTransform(list);
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({0, 0});
  auto* group = list->AddComponent<VerticalLayoutGroup>();
  group->padding = {10, 10, 20, 20};
  group->spacing = 5;
  group->childForceExpandHeight = false;
  auto* fitter = list->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  const float heights[] = {100, 60, 40};
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    GameObject* row = MakeElement("Row" + std::to_string(i), list->transform(), {0, 0}, {10, 10});
    row->AddComponent<LayoutElement>()->preferredHeight = heights[i];
    rows.push_back(RequireRectTransform(row));
  }
  GameObject* skipped = MakeElement("Ignored", list->transform(), {0, 0}, {10, 10});
  skipped->AddComponent<LayoutElement>()->ignoreLayout = true;
  Canvas::ForceUpdateCanvases();  // what the next frame's layout pass would do

  EXPECT_FLOAT_EQ(rt->rect().height, 20 + 100 + 5 + 60 + 5 + 40 + 20);
  EXPECT_EQ(rows[0]->WorldRect(), (Rect{10, 3040 - 20 - 100, 380, 100}));
  EXPECT_EQ(rows[1]->WorldRect(), (Rect{10, 3040 - 125 - 60, 380, 60}));
  EXPECT_EQ(rows[2]->WorldRect(), (Rect{10, 3040 - 190 - 40, 380, 40}));
  EXPECT_EQ(RequireRectTransform(skipped)->sizeDelta(), (Vector2{10, 10}));

  // An inactive row drops out at the next layout pass.
  rows[1]->gameObject()->SetActive(false);
  RunFrame();
  EXPECT_EQ(rows[2]->WorldRect(), (Rect{10, 3040 - 125 - 40, 380, 40}));
  EXPECT_FLOAT_EQ(rt->rect().height, 20 + 100 + 5 + 40 + 20);
}

TEST_F(LayoutGroupTest, GridGroupFillsRowsAndImmediateRebuild) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  GameObject* grid = MakeElement("Grid", canvas->transform(), {0, 0}, {340, 400});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 5};
  g->padding = {5, 5, 5, 5};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(RequireRectTransform(MakeElement("Cell" + std::to_string(i), grid->transform(), {}, {1, 1})));
  LayoutRebuilder::ForceRebuildLayoutImmediate(RequireRectTransform(grid));
  // The grid's rectangle spans x 550..890, y 1320..1720 on screen.
  EXPECT_EQ(cells[0]->WorldRect(), (Rect{555, 1665, 100, 50}));
  EXPECT_EQ(cells[2]->WorldRect(), (Rect{775, 1665, 100, 50}));
  EXPECT_EQ(cells[3]->WorldRect(), (Rect{555, 1610, 100, 50}));
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(RequireRectTransform(grid)), 5 + 50 + 5 + 50 + 5);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class RectTransformTest : public support::EngineTest {};

TEST_F(RectTransformTest, ReparentingKeepsWorldOrAnchoredPlacement) {
  Canvas* canvas = MakeCanvas("@UI", 0);
  GameObject* left = MakeElement("Left", canvas->transform(), {-400, 0}, {400, 400});
  GameObject* right = MakeElement("Right", canvas->transform(), {400, 0}, {400, 400});
  GameObject* item = MakeElement("Item", left->transform(), {50, 0}, {100, 100});
  auto* rt = RequireRectTransform(item);
  EXPECT_EQ(rt->WorldRect(), (Rect{320, 1470, 100, 100}));

  // Keeping the world placement: same place on screen, new anchored values.
  rt->SetParent(right->transform(), true);
  EXPECT_EQ(rt->WorldRect(), (Rect{320, 1470, 100, 100}));
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{-750, 0}));
  // Keeping the local values: the anchored values stay and place it in the new parent.
  rt->SetAnchoredPosition({50, 0});
  rt->SetParent(left->transform(), false);
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{50, 0}));
  EXPECT_EQ(rt->WorldRect(), (Rect{320, 1470, 100, 100}));

  // Moving the local position (as a tween or drag does) moves the anchored position with it.
  rt->SetLocalPosition({0, 30});
  EXPECT_EQ(rt->anchoredPosition(), (Vector2{0, 30}));
  // A parent that grows keeps its stretched children covering it.
  rt->Stretch(10, 20, 30, 40);
  RequireRectTransform(left)->SetSizeDelta({600, 400});
  EXPECT_EQ(rt->rect().width, 600 - 30);
  EXPECT_EQ(rt->WorldRect(), (Rect{20 + 10, 1320 + 40, 570, 330}));  // Left now spans x 20..620
}

}  // namespace
}  // namespace engine
