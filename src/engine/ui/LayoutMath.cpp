/*
 * Computes rectangles for anchored placement, linear groups and grids from plain values, with y
 * growing upwards and a rectangle's origin at its lower-left corner. Linear layout works on one
 * axis at a time: ItemSizes reduces an item to minimum, preferred and flexible sizes, which
 * LinearPreferredSize adds up and LayoutLinear distributes over the container. Grids first get a
 * column and row count from GridShapeFor, which both the placement and the preferred size use, so
 * the two follow the same counting rules. Offsets run from the left or top edge and are turned
 * into upward coordinates at the end.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace engine {

// With both anchors at one point the span is zero and sizeDelta is the size itself. With anchors 0
// to 1 it is a difference from the parent: 200 wide with sizeDelta -20 gives 180.
Vector2 AnchoredPlacement::Size(const Rect& parent) const {
  return {parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
          parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

// The pivot picks the point between the anchors: anchors 0.25 and 0.75 with pivot 0.5 refer to the
// middle of the parent.
Vector2 AnchoredPlacement::AnchorReference(const Rect& parent) const {
  const float ax = anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x;
  const float ay = anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y;
  return {parent.x + parent.width * ax, parent.y + parent.height * ay};
}

Rect AnchoredPlacement::LocalRect(const Rect& parent) const {
  const Vector2 size = Size(parent);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Inverse of Size and LocalPosition for the present anchors and pivot, which stay unchanged.
// Changing either afterwards moves the rectangle off the target.
void AnchoredPlacement::PlaceAt(const Rect& parent, const Rect& target) {
  sizeDelta = {target.width - parent.width * (anchorMax.x - anchorMin.x),
               target.height - parent.height * (anchorMax.y - anchorMin.y)};
  const Vector2 pivotPoint{target.x + pivot.x * target.width, target.y + pivot.y * target.height};
  anchoredPosition = pivotPoint - AnchorReference(parent);
}

Rect BoundsOf(const std::array<Vector2, 4>& corners) {
  // Starting from a real corner rather than zero keeps the bounds right when all corners lie on
  // one side of the origin.
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (const auto& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

namespace {

float Min(const LayoutItem& i, int axis) { return std::max(0.0f, axis == 0 ? i.minWidth : i.minHeight); }
// Never below the minimum, so an unset preferred size of -1 becomes the minimum.
float Pref(const LayoutItem& i, int axis) {
  return std::max(Min(i, axis), axis == 0 ? i.preferredWidth : i.preferredHeight);
}
float Flex(const LayoutItem& i, int axis) {
  return std::max(0.0f, axis == 0 ? i.flexibleWidth : i.flexibleHeight);
}
float Current(const LayoutItem& i, int axis) { return axis == 0 ? i.currentSize.x : i.currentSize.y; }

struct AxisSettings {
  bool control;
  bool expand;
  float padStart;  // left or top
  float padEnd;
};

AxisSettings AxisOf(const LinearLayoutSettings& s, int axis) {
  if (axis == 0) return {s.controlWidth, s.forceExpandWidth, s.padding.left, s.padding.right};
  return {s.controlHeight, s.forceExpandHeight, s.padding.top, s.padding.bottom};
}

// Sizes along one axis for the items: min, preferred and flexible as the group sees them.
void ItemSizes(const LayoutItem& item, int axis, const AxisSettings& a, float& mn, float& pr, float& fx) {
  // Without control the present size is both minimum and preferred, so the item can neither shrink
  // nor stretch. Force-expand still gives it a weight of at least 1, which widens its slot but not
  // the item.
  if (a.control) {
    mn = Min(item, axis);
    pr = Pref(item, axis);
    fx = Flex(item, axis);
  } else {
    mn = pr = Current(item, axis);
    fx = 0.0f;
  }
  if (a.expand) fx = std::max(fx, 1.0f);
}

}  // namespace

float LinearPreferredSize(bool vertical, int32_t axis, const LinearLayoutSettings& settings,
                          const std::vector<LayoutItem>& items, bool minimum) {
  const AxisSettings a = AxisOf(settings, axis);
  // Along the group's direction the children add up; across it the largest one decides. In a
  // horizontal group, widths 50 and 70 with spacing 10 and padding 5 on each side give 140, while
  // heights 20 and 40 give 40 plus padding.
  const bool along = (axis == 1) == vertical;
  float total = 0.0f;
  for (const auto& item : items) {
    float mn, pr, fx;
    ItemSizes(item, axis, a, mn, pr, fx);
    const float v = minimum ? mn : pr;
    total = along ? total + v : std::max(total, v);
  }
  // The check for empty matters: size() - 1 is unsigned and would wrap to a huge number.
  if (along && !items.empty()) total += settings.spacing * static_cast<float>(items.size() - 1);
  return total + a.padStart + a.padEnd;
}

std::vector<Rect> LayoutLinear(bool vertical, const Rect& container, const LinearLayoutSettings& settings,
                               const std::vector<LayoutItem>& items) {
  const size_t n = items.size();
  std::vector<Rect> out(n);
  if (n == 0) return out;
  const int along = vertical ? 1 : 0;
  const int across = 1 - along;

  // Sizes along the main axis.
  const AxisSettings a = AxisOf(settings, along);
  const float containerAlong = along == 0 ? container.width : container.height;
  const float available = containerAlong - a.padStart - a.padEnd - settings.spacing * static_cast<float>(n - 1);
  std::vector<float> mins(n), prefs(n), flexes(n), sizes(n);
  float totalMin = 0.0f, totalPref = 0.0f, totalFlex = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    ItemSizes(items[i], along, a, mins[i], prefs[i], flexes[i]);
    totalMin += mins[i];
    totalPref += prefs[i];
    totalFlex += flexes[i];
  }
  // Each item gets a slot along the axis; an item the group does not size sits in a slot that
  // may be wider than the item (force-expand without size control).
  std::vector<float> slots(n);
  float used = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    sizes[i] = slots[i] = prefs[i];
    if (available < totalPref && totalPref > totalMin) {
      // Too little room: every item gives up the same share of the gap between preferred and
      // minimum. Minimums 20 and 40, preferred 60 and 100, 110 available: t is 0.5 and the sizes
      // are 40 and 70. Below the total minimum t stays 0 and the items overflow. The condition
      // above also keeps the divisor from being zero.
      const float t = std::clamp((available - totalMin) / (totalPref - totalMin), 0.0f, 1.0f);
      sizes[i] = slots[i] = mins[i] + (prefs[i] - mins[i]) * t;
    } else if (available > totalPref && totalFlex > 0.0f) {
      // Surplus is shared by flexible weight on top of the preferred size: two items of 50 with
      // weights 1 and 3 in 200 get 75 and 125.
      slots[i] = prefs[i] + (available - totalPref) * flexes[i] / totalFlex;
      if (a.control) sizes[i] = slots[i];
    }
    used += slots[i];
  }
  // Space is left over only when no item is flexible. On overflow it is zero, so the row begins at
  // the start padding and runs past the far end.
  const float slack = std::max(0.0f, available - used);
  // The vertical factor is flipped because offsets here are measured down from the top.
  const float alignAlong = along == 0 ? AlignmentX(settings.childAlignment) : 1.0f - AlignmentY(settings.childAlignment);
  float cursor = a.padStart + slack * alignAlong;  // distance from the start edge (left or top)

  // Across the main axis.
  const AxisSettings c = AxisOf(settings, across);
  const float containerAcross = across == 0 ? container.width : container.height;
  const float availableAcross = containerAcross - c.padStart - c.padEnd;
  const float alignAcross = across == 0 ? AlignmentX(settings.childAlignment) : 1.0f - AlignmentY(settings.childAlignment);

  for (size_t k = 0; k < n; ++k) {
    // k walks the positions and i names the item shown there; with three items reversed, the first
    // position holds item 2. Results are stored under i, so callers can match them to their input.
    const size_t i = settings.reverse ? n - 1 - k : k;
    const float alongSize = sizes[i];
    const float slot = slots[i];
    // Aligns an item inside a wider slot: size 40 in a slot of 100, centred, starts 30 in. The
    // cursor moves on by the slot, not by the item.
    const float alongOffset = cursor + (slot - alongSize) * alignAlong;
    cursor += slot + settings.spacing;

    float acrossSize;
    if (c.control) {
      const float mn = Min(items[i], across);
      const float pr = Pref(items[i], across);
      const bool flexible = c.expand || Flex(items[i], across) > 0.0f;
      // A flexible item fills the room but keeps its minimum. Otherwise minimum 20 and preferred
      // 60 give 60 in a room of 100, 40 in 40 and 20 in 10.
      acrossSize = flexible ? std::max(mn, availableAcross) : std::clamp(availableAcross, mn, std::max(mn, pr));
    } else {
      acrossSize = Current(items[i], across);
    }
    // The difference may be negative here, so a centred item that is too large sticks out equally
    // on both sides.
    const float acrossOffset = c.padStart + (availableAcross - acrossSize) * alignAcross;

    Rect r;
    if (vertical) {
      r.width = acrossSize;
      r.height = alongSize;
      r.x = container.x + acrossOffset;
      // Turns a distance from the top into a lower edge: offset 10 and height 30 in a container
      // from 0 to 100 give y 60.
      r.y = container.yMax() - alongOffset - alongSize;
    } else {
      r.width = alongSize;
      r.height = acrossSize;
      r.x = container.x + alongOffset;
      r.y = container.yMax() - acrossOffset - acrossSize;
    }
    out[i] = r;
  }
  return out;
}

GridShape GridShapeFor(const Rect& container, const GridLayoutSettings& s, int32_t count) {
  GridShape shape;
  if (count <= 0) return shape;
  // At least 1, because it is used as a divisor below.
  const int32_t fixed = std::max<int32_t>(1, s.constraintCount);
  if (s.constraint == GridConstraint::FixedColumnCount) {
    // Fewer items than the constraint use fewer columns, so alignment works on the columns really
    // filled. The rows round up: 7 items in 3 columns take 3 rows.
    shape.columns = std::min(fixed, count);
    shape.rows = (count + fixed - 1) / fixed;
  } else if (s.constraint == GridConstraint::FixedRowCount) {
    shape.rows = std::min(fixed, count);
    shape.columns = (count + fixed - 1) / fixed;
  } else {
    const float width = container.width - s.padding.left - s.padding.right;
    const float height = container.height - s.padding.top - s.padding.bottom;
    const float cw = s.cellSize.x + s.spacing.x;
    const float ch = s.cellSize.y + s.spacing.y;
    if (s.startAxis == GridAxis::Horizontal) {
      // n cells need n - 1 gaps, so one spacing is added before dividing by cell plus gap: width
      // 320, cell 100 and spacing 10 give 330 / 110 = 3. The small term keeps an exact fit from
      // being rounded down to one less. One column remains even when no cell fits.
      shape.columns = cw > 0.0f ? std::max<int32_t>(1, static_cast<int32_t>(std::floor((width + s.spacing.x + 1e-3f) / cw))) : 1;
      shape.columns = std::min(shape.columns, count);
      shape.rows = (count + shape.columns - 1) / shape.columns;
    } else {
      shape.rows = ch > 0.0f ? std::max<int32_t>(1, static_cast<int32_t>(std::floor((height + s.spacing.y + 1e-3f) / ch))) : 1;
      shape.rows = std::min(shape.rows, count);
      shape.columns = (count + shape.rows - 1) / shape.rows;
    }
  }
  return shape;
}

std::vector<Rect> LayoutGrid(const Rect& container, const GridLayoutSettings& s, int32_t count) {
  std::vector<Rect> out;
  if (count <= 0) return out;
  const GridShape shape = GridShapeFor(container, s, count);
  // Cells per line along the start axis.
  const bool horizontalFirst = s.startAxis == GridAxis::Horizontal;
  const int32_t perLine = horizontalFirst ? shape.columns : shape.rows;
  const int32_t usedCols = shape.columns;
  const int32_t usedRows = shape.rows;

  const float gridW = static_cast<float>(usedCols) * s.cellSize.x + static_cast<float>(usedCols - 1) * s.spacing.x;
  const float gridH = static_cast<float>(usedRows) * s.cellSize.y + static_cast<float>(usedRows - 1) * s.spacing.y;
  const float availW = container.width - s.padding.left - s.padding.right;
  const float availH = container.height - s.padding.top - s.padding.bottom;
  // The whole block of cells is aligned, not each line. A grid larger than the room gives a
  // negative difference and sticks out according to the alignment.
  const float left = container.x + s.padding.left + (availW - gridW) * AlignmentX(s.childAlignment);
  const float top = container.yMax() - s.padding.top - (availH - gridH) * (1.0f - AlignmentY(s.childAlignment));
  const bool fromRight = s.startCorner == GridCorner::UpperRight || s.startCorner == GridCorner::LowerRight;
  const bool fromBottom = s.startCorner == GridCorner::LowerLeft || s.startCorner == GridCorner::LowerRight;

  out.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    // With 3 cells per line, index 5 is column 2, row 1 when rows fill first, and column 1, row 2
    // when columns do.
    int32_t col = horizontalFirst ? i % perLine : i / perLine;
    int32_t row = horizontalFirst ? i / perLine : i % perLine;
    // Mirroring within the used columns and rows makes filling begin at the start corner, so an
    // incomplete last line leaves its gap on the opposite side.
    if (fromRight) col = usedCols - 1 - col;
    if (fromBottom) row = usedRows - 1 - row;
    const float x = left + static_cast<float>(col) * (s.cellSize.x + s.spacing.x);
    const float y = top - static_cast<float>(row) * (s.cellSize.y + s.spacing.y) - s.cellSize.y;
    out.push_back({x, y, s.cellSize.x, s.cellSize.y});
  }
  return out;
}

Vector2 GridPreferredSize(const GridLayoutSettings& s, int32_t count, float availableWidth) {
  // The probe carries the full width, because GridShapeFor takes the padding off itself.
  const Rect probe{0, 0, availableWidth, 0};
  const GridShape shape = GridShapeFor(probe, s, count);
  // An empty grid still reports its padding.
  if (count <= 0) return {s.padding.left + s.padding.right, s.padding.top + s.padding.bottom};
  return {s.padding.left + s.padding.right + static_cast<float>(shape.columns) * s.cellSize.x +
              static_cast<float>(std::max(0, shape.columns - 1)) * s.spacing.x,
          s.padding.top + s.padding.bottom + static_cast<float>(shape.rows) * s.cellSize.y +
              static_cast<float>(std::max(0, shape.rows - 1)) * s.spacing.y};
}

}  // namespace engine
