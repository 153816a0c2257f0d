#pragma once
// SafeAreaContent is the layer a full-screen lobby lays its rows out on: a frame of DESIGN_SIZE
// (centre anchored children, positions from its middle) fitted to the safe area of the screen its
// screen root covers. The frame is scaled evenly as far as the safe area's width and height allow,
// stands on the safe area's middle and takes its whole height, its centre-anchored children
// (and those of layers stretched over it) anchored at the same share of that height as they had
// of the design height, so the rows spread
// from top to bottom edge instead of leaving empty bands on a tall phone. It fits afresh whenever
// the screen root's size, the safe area or its rows change. Create builds it under a screen root; the
// root keeps its background, which already covers the screen. Fit fits a frame of its own, with or
// without moving its rows.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/Rect.h"
#include "game/ui/core/UiStyle.h"

namespace engine {
class GameObject;
class RectTransform;
}

namespace game {

class SafeAreaContent : public engine::Component {
 public:
  static constexpr engine::Vector2 DESIGN_SIZE{1080.0f, 1920.0f};
  // Where a full-screen lobby's close button of `side` stands on the frame: in its top-right
  // corner at the style sheet's margin, as a dialog's does (a rules button mirrors it on the left).
  static constexpr engine::Vector2 CloseButtonAt(float side) {
    return {UiStyle::CloseButtonX(DESIGN_SIZE.x, side), UiStyle::CloseButtonY(DESIGN_SIZE.y, side)};
  }

  // A "Content" layer under `screenRoot` (a stretched full-screen element).
  static engine::GameObject* Create(engine::GameObject& screenRoot);
  // Fits `frame` (a DESIGN_SIZE element under a stretched full-screen element) the same way, its
  // rows spread or, for a panel whose own code moves its rows, left where they were designed (the
  // frame still takes the safe area's whole height, so rows anchored to its top or foot stand there).
  static SafeAreaContent* Fit(engine::GameObject& frame, bool spreadRows);

  void Apply();
  // Anchors the centre-anchored rows of `layer` (and of the layers stretched over it) at their
  // share of the design height.
  static void SpreadRows(engine::RectTransform& layer);

 protected:
  void OnEnable() override { Apply(); }
  void LateUpdate() override;

 private:
  engine::Vector2 _lastParentSize{-1.0f, -1.0f};
  engine::Rect _lastSafeArea{};
  int32_t _lastChildCount = -1;
  bool _spreadRows = true;
};

}  // namespace game
