#pragma once
// Placement arithmetic of the UI, free of the object model so it can be tested on its own:
// anchored rectangles and the arrangement of layout groups.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Rect.h"

namespace engine {

// Placement of a rectangle inside its parent's rectangle. Anchors are fractions of the parent
// (min = lower-left, max = upper-right); the size is the anchored span plus sizeDelta; the
// pivot (fraction of the own rectangle) lands on the anchor reference point moved by
// anchoredPosition.
struct AnchoredPlacement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 Size(const Rect& parent) const;
  // The point in the parent's space that anchoredPosition (0, 0) puts the pivot on.
  Vector2 AnchorReference(const Rect& parent) const;
  // Position of the pivot in the parent's space (the local position of the transform).
  Vector2 LocalPosition(const Rect& parent) const { return AnchorReference(parent) + anchoredPosition; }
  // The own rectangle, relative to the pivot.
  Rect LocalRect(const Rect& parent) const;
  // Sets anchoredPosition/sizeDelta so that the own rectangle covers `target` (parent space).
  void PlaceAt(const Rect& parent, const Rect& target);
};

// The axis-aligned bounds of four corners (a rectangle after rotation or a change of space).
Rect BoundsOf(const std::array<Vector2, 4>& corners);

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
};

// What a child reports to a layout group; negative values count as unset (0, or for the
// preferred size, the minimum).
struct LayoutItem {
  float minWidth = 0.0f, minHeight = 0.0f;
  float preferredWidth = -1.0f, preferredHeight = -1.0f;
  float flexibleWidth = 0.0f, flexibleHeight = 0.0f;
  Vector2 currentSize{};  // the size the child has, used when the group does not control it
};

struct LinearLayoutSettings {
  Padding padding;
  float spacing = 0.0f;
  Alignment childAlignment = Alignment::TopLeft;
  bool controlWidth = true;
  bool controlHeight = true;
  bool forceExpandWidth = true;
  bool forceExpandHeight = true;
  bool reverse = false;
};

// Child rectangles (container space) for a horizontal or vertical layout group.
std::vector<Rect> LayoutLinear(bool vertical, const Rect& container, const LinearLayoutSettings& settings,
                               const std::vector<LayoutItem>& items);
// The group's own minimum / preferred size on an axis (0 = width, 1 = height).
float LinearPreferredSize(bool vertical, int32_t axis, const LinearLayoutSettings& settings,
                          const std::vector<LayoutItem>& items, bool minimum = false);

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutSettings {
  Padding padding;
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  Alignment childAlignment = Alignment::TopLeft;
  GridConstraint constraint = GridConstraint::Flexible;
  int32_t constraintCount = 2;
};

struct GridShape {
  int32_t columns = 0;
  int32_t rows = 0;
};
GridShape GridShapeFor(const Rect& container, const GridLayoutSettings& settings, int32_t count);
std::vector<Rect> LayoutGrid(const Rect& container, const GridLayoutSettings& settings, int32_t count);
Vector2 GridPreferredSize(const GridLayoutSettings& settings, int32_t count, float availableWidth);

}  // namespace engine
