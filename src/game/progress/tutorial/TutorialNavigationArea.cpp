/*
 * Turns the four corners of a control into canvas-local geometry, and that into the placements of
 * eight panels around a rectangular hole. CreateFromButton and FromCorners yield the area with its
 * finger points; FromWorldCorners and FromArea yield the hole's bounds. Final places the panels
 * against those bounds, Start derives the moved-out placement from Final, and Blend mixes the two
 * by the factor from EasedProgress. No function here keeps state between calls.
 */
#include "game/progress/tutorial/TutorialNavigationArea.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Passes no world-to-screen step, so the control's world points serve as screen points. The
// converter holds a raw pointer to the canvas rectangle, which is fine because FromCorners calls
// it before returning and does not keep it.
std::optional<TutorialNavigationArea> TutorialNavigationArea::CreateFromButton(const engine::RectTransform* control,
                                                                               float distance) {
  if (control == nullptr) return std::nullopt;
  engine::Canvas* canvas = control->gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (canvas == nullptr || canvas->rectTransform() == nullptr) return std::nullopt;
  const engine::RectTransform* canvasRect = canvas->rectTransform();
  // The engine's canvases are drawn over the screen: world and screen points coincide.
  TutorialScreenToLocal toLocal = [canvasRect](engine::Vector2 screen, engine::Vector2& local) {
    return engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screen, local);
  };
  return FromCorners(control->GetWorldCorners(), distance, {}, toLocal);
}

TutorialNavigationArea TutorialNavigationArea::FromCorners(const std::array<engine::Vector2, 4>& worldCorners,
                                                           float distance, const TutorialWorldToScreen& worldToScreen,
                                                           const TutorialScreenToLocal& screenToLocal) {
  TutorialNavigationArea area;
  // Corners 0 and 2 lie on a diagonal, so their midpoint is the centre even for a rotated control.
  const engine::Vector2 world = (worldCorners[0] + worldCorners[2]) * 0.5f;
  const engine::Vector2 screen = worldToScreen ? worldToScreen(world) : world;
  engine::Vector2 local;
  // With no converter, or when it refuses, the centre becomes the local origin (0, 0).
  if (!screenToLocal || !screenToLocal(screen, local)) local = {};
  area.position = local;
  // Measured along the edges 0–3 and 0–1, so rotation does not alter the size. Unlike the centre,
  // these lengths are not converted and stay in world units.
  area.size = {engine::Vector2::Distance(worldCorners[0], worldCorners[3]),
               engine::Vector2::Distance(worldCorners[0], worldCorners[1])};
  // The finger starts to the lower right of the centre and moves onto it: a centre of (100, 50)
  // with size (200, 100) gives a start of (160, 20) and a target of (100, 50).
  area.fingerIconStartPosition = {area.position.x + 0.3f * area.size.x, area.position.y - 0.3f * area.size.y};
  area.fingerIconTargetPosition = area.position;
  area.fingerIconRotationZ = 330.0f;
  area.fingerAnimationDistance = distance;
  return area;
}

// Compares straight-line distance, not each axis: a shift of (0.6, 0.6) is about 0.85 and counts
// as equal, (0.8, 0.8) is about 1.13 and does not. The finger fields are not compared.
bool TutorialNavigationArea::AreasEqual(const TutorialNavigationArea& a, const TutorialNavigationArea& b) {
  return (a.position - b.position).magnitude() < 1.0f && (a.size - b.size).magnitude() < 1.0f;
}

TutorialCutout TutorialNavigationLayout::FromLocalCorners(const std::array<engine::Vector2, 4>& localCorners) {
  // Starts from a real corner instead of zeros; otherwise a control spanning x 300 to 500 would
  // get a left bound of 0.
  TutorialCutout cut{localCorners[0].x, localCorners[0].x, localCorners[0].y, localCorners[0].y};
  for (const engine::Vector2& corner : localCorners) {
    cut.left = std::min(cut.left, corner.x);
    cut.right = std::max(cut.right, corner.x);
    cut.bottom = std::min(cut.bottom, corner.y);
    cut.top = std::max(cut.top, corner.y);
  }
  return cut;
}

TutorialCutout TutorialNavigationLayout::FromWorldCorners(const std::array<engine::Vector2, 4>& worldCorners,
                                                          const TutorialWorldToScreen& worldToScreen,
                                                          const TutorialScreenToLocal& screenToLocal) {
  std::array<engine::Vector2, 4> local{};
  for (size_t i = 0; i < 4; ++i) {
    const engine::Vector2 screen = worldToScreen ? worldToScreen(worldCorners[i]) : worldCorners[i];
    // A corner that cannot be converted keeps its screen point, where FromCorners would fall back
    // to the origin.
    if (!screenToLocal || !screenToLocal(screen, local[i])) local[i] = screen;
  }
  return FromLocalCorners(local);
}

TutorialCutout TutorialNavigationLayout::FromArea(const TutorialNavigationArea& area) {
  return {area.position.x - area.size.x * 0.5f, area.position.x + area.size.x * 0.5f,
          area.position.y - area.size.y * 0.5f, area.position.y + area.size.y * 0.5f};
}

// Each edge panel has its pivot in the middle of its lower side and is turned so that it grows
// away from the hole. Left and Right are turned by a quarter, so their first size component runs
// vertically and takes the hole's height. Corner panels put their pivot on the hole's corner. For
// a hole of 0..200 by 0..100, Left sits at (0, 50) with a first size of 100.
TutorialNavigationLayout::Panels TutorialNavigationLayout::Final(const TutorialCutout& c, float secondSize) {
  const engine::Vector2 center = c.Center();
  const engine::Vector2 corner{PANEL_EXTENT, PANEL_EXTENT};
  Panels p{};
  p[Top] = {{center.x, c.top}, {c.Width(), secondSize}, {0.5f, 0.0f}, 0.0f};
  p[Bottom] = {{center.x, c.bottom}, {c.Width(), secondSize}, {0.5f, 0.0f}, 180.0f};
  p[Left] = {{c.left, center.y}, {c.Height(), secondSize}, {0.5f, 0.0f}, 90.0f};
  p[Right] = {{c.right, center.y}, {c.Height(), secondSize}, {0.5f, 0.0f}, -90.0f};
  p[TopLeft] = {{c.left, c.top}, corner, {1.0f, 0.0f}, 0.0f};
  p[TopRight] = {{c.right, c.top}, corner, {0.0f, 0.0f}, 0.0f};
  p[BottomLeft] = {{c.left, c.bottom}, corner, {1.0f, 1.0f}, 0.0f};
  p[BottomRight] = {{c.right, c.bottom}, corner, {0.0f, 1.0f}, 0.0f};
  return p;
}

TutorialNavigationLayout::Panels TutorialNavigationLayout::Start(const TutorialCutout& c, float secondSize) {
  Panels p = Final(c, secondSize);
  const float o = START_OFFSET;
  p[Top].position.y += o;
  p[Bottom].position.y -= o;
  p[Left].position.x -= o;
  p[Right].position.x += o;
  p[TopLeft].position += engine::Vector2{-o, o};
  p[TopRight].position += engine::Vector2{o, o};
  p[BottomLeft].position += engine::Vector2{-o, -o};
  p[BottomRight].position += engine::Vector2{o, -o};
  // Widening keeps the ring closed while the corner panels stand further apart. For a hole from x
  // 0 to 200 the top corners start at -100 and 300, and the top panel, 400 wide around 100, spans
  // just that.
  for (Panel edge : {Top, Bottom, Left, Right}) p[edge].size.x += 2.0f * o;
  return p;
}

TutorialNavigationLayout::Panels TutorialNavigationLayout::Blend(const Panels& start, const Panels& final, float e) {
  // Pivot and rotation come from the final set and are not blended; Start takes them from Final,
  // so both sets agree.
  Panels p = final;
  for (size_t i = 0; i < PANEL_COUNT; ++i) {
    p[i].position = start[i].position + (final[i].position - start[i].position) * e;
    p[i].size = start[i].size + (final[i].size - start[i].size) * e;
  }
  return p;
}

// Clamped before and after the curve, so callers get 0..1 for any finite t. Out-quint does most of
// its way early: t = 0.5 gives about 0.969, which DimAlphaAt turns into about 0.784.
float TutorialNavigationLayout::EasedProgress(float t) {
  return std::clamp(engine::Evaluate(engine::Ease::OutQuint, std::clamp(t, 0.0f, 1.0f)), 0.0f, 1.0f);
}

float TutorialNavigationLayout::DimAlphaAt(float t) {
  return DIM_ALPHA_START + EasedProgress(t) * (DIM_ALPHA_END - DIM_ALPHA_START);
}

engine::Vector2 TutorialNavigationLayout::TouchAreaSize(engine::Vector2 cutoutSize, float touchAreaScale) {
  // A scale below 1 counts as 1, so the touch area is never smaller than the hole: 80 by 40 stays
  // so at 0.5 and becomes 120 by 60 at 1.5.
  const float factor = std::max(1.0f, touchAreaScale);
  return cutoutSize * factor;
}

}  // namespace game
