#pragma once
// Layout components: a layout element overrides what a child reports; layout groups place
// their active children (horizontal, vertical, grid); a content size fitter sizes its own
// rectangle from its content. Layout runs after LateUpdate every frame and on demand through
// LayoutRebuilder. Children placed by a group get top-left anchors.

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/ui/LayoutMath.h"

namespace engine {

class RectTransform;

class LayoutElement : public Component {
 public:
  bool ignoreLayout = false;
  // Negative = not set.
  float minWidth = -1.0f, minHeight = -1.0f;
  float preferredWidth = -1.0f, preferredHeight = -1.0f;
  float flexibleWidth = -1.0f, flexibleHeight = -1.0f;
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::TopLeft;

  RectTransform* rectTransform() const;
  // The children the group places, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Places the children in the group's rectangle.
  virtual void ApplyLayout() = 0;
  // The group's own minimum / preferred size on an axis (0 width, 1 height).
  virtual float PreferredSize(int32_t axis, bool minimum = false) const = 0;

 protected:
  void Awake() override;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool reverseArrangement = false;

  void ApplyLayout() override;
  float PreferredSize(int32_t axis, bool minimum = false) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
  LinearLayoutSettings Settings() const;

 private:
  bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int32_t constraintCount = 2;

  void ApplyLayout() override;
  float PreferredSize(int32_t axis, bool minimum = false) const override;

 private:
  GridLayoutSettings Settings() const;
};

// A component told when its own rectangle changes size. The layout after LateUpdate compares the
// size with the one it saw last (the first sight only records it) and calls the hook once per change.
class RectDimensionsListener : public Component {
 public:
  virtual void OnRectTransformDimensionsChange() = 0;
  // The size the layout saw last; none before its first sight.
  std::optional<Vector2> lastSeenRectSize;

 protected:
  void Awake() override;
};

class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void ApplyFit();

 protected:
  void Awake() override;
};

// What an element reports to layout: its layout group, else its graphic, with a layout
// element's overrides on top.
struct LayoutUtility {
  static LayoutItem ItemFor(const RectTransform* rt);
  static float GetPreferredWidth(const RectTransform* rt);
  static float GetPreferredHeight(const RectTransform* rt);
};

struct LayoutRebuilder {
  // Fitters (deepest first) and then groups (outermost first) in the subtree, now.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace engine
