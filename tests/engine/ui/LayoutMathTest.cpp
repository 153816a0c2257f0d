#include "engine/ui/LayoutMath.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnchoredPlacement, AnchorsPivotAndSize) {
  const Rect parent{-720, -1520, 1440, 3040};  // a canvas rect around its centre pivot
  struct Case {
    AnchoredPlacement p;
    Vector2 localPosition;
    Rect localRect;
  };
  const Case cases[] = {
      // Centred 200x100 box moved right by 10.
      {{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {200, 100}}, {10, 0}, {-100, -50, 200, 100}},
      // Stretched over the whole parent with a 20 margin on each side.
      {{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}}, {0, 0}, {-700, -1500, 1400, 3000}},
      // Top-left corner anchor, pivot top-left, 20 right and 30 down.
      {{{0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}}, {-700, 1490}, {0, -50, 100, 50}},
      // Bottom strip, full width, 300 high, pivot bottom.
      {{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}}, {0, -1520}, {-720, 0, 1440, 300}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.p.LocalPosition(parent), c.localPosition);
    EXPECT_EQ(c.p.LocalRect(parent), c.localRect);
  }
  AnchoredPlacement p{{0, 1}, {0, 1}, {0.5f, 0.5f}, {}, {}};
  p.PlaceAt(parent, Rect{-600, 1000, 300, 200});
  EXPECT_EQ(p.sizeDelta, (Vector2{300, 200}));
  EXPECT_EQ(p.LocalPosition(parent), (Vector2{-450, 1100}));
}

std::vector<LayoutItem> Items(std::initializer_list<std::array<float, 6>> specs) {
  std::vector<LayoutItem> items;
  for (const auto& s : specs) {
    LayoutItem i;
    i.minWidth = s[0];
    i.minHeight = s[1];
    i.preferredWidth = s[2];
    i.preferredHeight = s[3];
    i.flexibleWidth = s[4];
    i.flexibleHeight = s[5];
    i.currentSize = {s[2], s[3]};
    items.push_back(i);
  }
  return items;
}

TEST(LayoutLinear, VerticalPlacement) {
  const Rect container{0, 0, 200, 500};
  LinearLayoutSettings s;
  s.padding = {10, 10, 20, 20};
  s.spacing = 5;
  s.forceExpandHeight = false;
  s.forceExpandWidth = true;
  const auto items = Items({{0, 0, 50, 100, 0, 0}, {0, 0, 80, 60, 0, 0}});
  auto rects = LayoutLinear(true, container, s, items);
  // Top-down from the top padding, full width inside the side padding.
  EXPECT_EQ(rects[0], (Rect{10, 380, 180, 100}));
  EXPECT_EQ(rects[1], (Rect{10, 315, 180, 60}));

  s.childAlignment = Alignment::Bottom;
  s.forceExpandWidth = false;
  rects = LayoutLinear(true, container, s, items);
  EXPECT_EQ(rects[1], (Rect{60, 20, 80, 60}));  // preferred width, centred; last child at the bottom
}

TEST(LayoutLinear, HorizontalFlexibleShrinkAndUncontrolled) {
  const Rect container{0, 0, 300, 100};
  LinearLayoutSettings s;
  s.forceExpandWidth = false;
  s.forceExpandHeight = false;
  s.controlHeight = false;
  // Flexible: 300 available, preferred 100 + 50, the extra 150 split 1:2.
  auto rects = LayoutLinear(false, container, s, Items({{0, 0, 100, 40, 1, 0}, {0, 0, 50, 40, 2, 0}}));
  EXPECT_EQ(rects[0], (Rect{0, 60, 150, 40}));
  EXPECT_EQ(rects[1], (Rect{150, 60, 150, 40}));
  // Shrinking between min and preferred: 300 available, min 100+100, preferred 200+200.
  rects = LayoutLinear(false, container, s, Items({{100, 0, 200, 40, 0, 0}, {100, 0, 200, 40, 0, 0}}));
  EXPECT_FLOAT_EQ(rects[0].width, 150.0f);
  EXPECT_FLOAT_EQ(rects[1].x, 150.0f);
  // Not controlling width, force expand: children keep their size in equal slots, centred.
  s.controlWidth = false;
  s.forceExpandWidth = true;
  s.childAlignment = Alignment::Center;
  rects = LayoutLinear(false, container, s, Items({{0, 0, 50, 40, 0, 0}, {0, 0, 50, 40, 0, 0}}));
  EXPECT_EQ(rects[0], (Rect{50, 30, 50, 40}));
  EXPECT_EQ(rects[1], (Rect{200, 30, 50, 40}));
  // Reverse order.
  s.reverse = true;
  rects = LayoutLinear(false, container, s, Items({{0, 0, 50, 40, 0, 0}, {0, 0, 50, 40, 0, 0}}));
  EXPECT_FLOAT_EQ(rects[1].x, 50.0f);
  EXPECT_FLOAT_EQ(LinearPreferredSize(false, 0, s, Items({{0, 0, 50, 40, 0, 0}, {0, 0, 60, 40, 0, 0}})), 110.0f);
}

TEST(LayoutGrid, ShapesCornersAndAlignment) {
  GridLayoutSettings s;
  s.cellSize = {100, 50};
  s.spacing = {10, 5};
  s.padding = {5, 5, 5, 5};
  const Rect container{0, 0, 340, 400};
  // Flexible: (340 - 10 + 10) / 110 = 3 columns; 7 items → 3 rows.
  const auto shape = GridShapeFor(container, s, 7);
  EXPECT_EQ(shape.columns, 3);
  EXPECT_EQ(shape.rows, 3);
  auto cells = LayoutGrid(container, s, 7);
  EXPECT_EQ(cells[0], (Rect{5, 345, 100, 50}));
  EXPECT_EQ(cells[4], (Rect{115, 290, 100, 50}));
  EXPECT_EQ(cells[6], (Rect{5, 235, 100, 50}));

  s.startCorner = GridCorner::LowerRight;
  cells = LayoutGrid(container, s, 7);
  EXPECT_EQ(cells[0].x, 225.0f);
  EXPECT_EQ(cells[0].y, 235.0f);  // bottom row of the three-row block (block sits at the top)

  s.startCorner = GridCorner::UpperLeft;
  s.constraint = GridConstraint::FixedColumnCount;
  s.constraintCount = 2;
  s.childAlignment = Alignment::Top;
  cells = LayoutGrid(container, s, 3);
  EXPECT_EQ(cells[0].x, 65.0f);  // 2 columns (210 wide) centred in the 330 inside the padding
  EXPECT_EQ(cells[2].y, 290.0f);
  EXPECT_EQ(GridPreferredSize(s, 3, 340), (Vector2{220, 115}));

  s.constraint = GridConstraint::FixedRowCount;
  s.startAxis = GridAxis::Vertical;
  s.childAlignment = Alignment::TopLeft;
  cells = LayoutGrid(container, s, 5);  // 2 rows, filled column by column
  EXPECT_EQ(cells[1], (Rect{5, 290, 100, 50}));
  EXPECT_EQ(cells[2], (Rect{115, 345, 100, 50}));
}

}  // namespace
}  // namespace engine
