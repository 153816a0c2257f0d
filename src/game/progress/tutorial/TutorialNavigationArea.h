#pragma once
// The measurement of one target control that the navigation overlay lays out, and the pure
// layout maths of the overlay: the cut-out bounds from a
// control's four corners, the eight dim panels around it (with their start positions 100 units
// further out), the touch area and the change test. Positions are in the local space of the
// overlay canvas's rectangle; a point on a camera canvas goes through the canvas camera.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Vector2.h"
#include "game/progress/tutorial/ETutorialTarget.h"

namespace engine {
class RectTransform;
}

namespace game {

// World point → screen point: the canvas camera of a camera canvas; none (the point itself) on a
// canvas drawn over the screen.
using TutorialWorldToScreen = std::function<engine::Vector2(engine::Vector2)>;
// Screen point → local point of the canvas rectangle; false when it cannot be converted.
using TutorialScreenToLocal = std::function<bool(engine::Vector2, engine::Vector2&)>;

struct TutorialNavigationArea {
  engine::Vector2 position;
  engine::Vector2 size;
  engine::Vector2 fingerIconStartPosition;
  engine::Vector2 fingerIconTargetPosition;
  float fingerIconRotationZ = 330.0f;
  float fingerAnimationDistance = 30.0f;

  // From the control's world corners (lower-left, upper-left, upper-right, lower-right). The
  // centre goes through the canvas camera (when there is one) and into the canvas's local space;
  // none when the control lies under no canvas.
  static std::optional<TutorialNavigationArea> CreateFromButton(const engine::RectTransform* control, float distance);
  static TutorialNavigationArea FromCorners(const std::array<engine::Vector2, 4>& worldCorners, float distance,
                                            const TutorialWorldToScreen& worldToScreen,
                                            const TutorialScreenToLocal& screenToLocal);
  // Positions and sizes less than one unit apart.
  static bool AreasEqual(const TutorialNavigationArea& a, const TutorialNavigationArea& b);
};

struct TutorialCutout {
  float left = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
  float top = 0.0f;
  engine::Vector2 Center() const { return {(left + right) * 0.5f, (bottom + top) * 0.5f}; }
  float Width() const { return right - left; }
  float Height() const { return top - bottom; }
};

struct TutorialPanelPlacement {
  engine::Vector2 position;
  engine::Vector2 size;
  engine::Vector2 pivot;
  float rotation = 0.0f;
};

struct TutorialNavigationLayout {
  enum Panel { Top = 0, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, PANEL_COUNT };
  static constexpr float PANEL_EXTENT = 10000.0f;
  static constexpr float START_OFFSET = 100.0f;
  static constexpr float DIM_ALPHA_START = 0.3f;
  static constexpr float DIM_ALPHA_END = 0.8f;
  static constexpr float DIM_ALPHA_SETUP = 0.7f;
  static constexpr float CUTOUT_DURATION = 0.3f;
  using Panels = std::array<TutorialPanelPlacement, PANEL_COUNT>;

  // Bounds of four points already in the canvas's local space.
  static TutorialCutout FromLocalCorners(const std::array<engine::Vector2, 4>& localCorners);
  // The world corners through the canvas camera (when any) into the canvas's local space.
  static TutorialCutout FromWorldCorners(const std::array<engine::Vector2, 4>& worldCorners,
                                         const TutorialWorldToScreen& worldToScreen,
                                         const TutorialScreenToLocal& screenToLocal);
  static TutorialCutout FromArea(const TutorialNavigationArea& area);
  // Final placements; `secondSize` is each edge panel's second size component as it stands.
  static Panels Final(const TutorialCutout& cutout, float secondSize = PANEL_EXTENT);
  // Start placements: each panel 100 units further out, the edge panels 200 units longer.
  static Panels Start(const TutorialCutout& cutout, float secondSize = PANEL_EXTENT);
  // The placements at eased progress e (0..1) between start and final.
  static Panels Blend(const Panels& start, const Panels& final, float e);
  // The dim alpha at raw progress t of the 0.3 s out-quint animation.
  static float DimAlphaAt(float t);
  static float EasedProgress(float t);
  // The touch area's size: the cut-out times the factor (at least 1).
  static engine::Vector2 TouchAreaSize(engine::Vector2 cutoutSize, float touchAreaScale);
};

}  // namespace game
