#pragma once
// A UI scale controller on an element. In constant-pixel-size mode the element keeps the size it is
// given in screen pixels whatever its canvas's scaling: its layout size is that pixel size divided
// by its root canvas's scale factor, applied when the size is given and again after every frame's
// updates in which the scale factor changed (a resized screen, another reference resolution), and
// when the element is shown again.
// OnSizeApplied tells the element's owner each time the layout size changes. In scale-with-canvas
// mode the element is left as laid out.

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/util/Event.h"

namespace engine {

class UiScaleController : public Component {
 public:
  enum class ScaleMode { ScaleWithCanvas, ConstantPixelSize };

  ScaleMode uiScaleMode() const { return _mode; }
  void SetUiScaleMode(ScaleMode mode);
  Vector2 pixelSize() const { return _pixelSize; }
  // The size in screen pixels (constant pixel size) applied now.
  void SetPixelSize(Vector2 size);
  // The layout size the element gets for its pixel size under the current canvas scale.
  Vector2 LayoutSize() const;

  Event<> OnSizeApplied;

 protected:
  void OnEnable() override;
  void LateUpdate() override;

 private:
  float CurrentScale() const;
  void Apply();

  ScaleMode _mode = ScaleMode::ScaleWithCanvas;
  Vector2 _pixelSize{0.0f, 0.0f};
  float _appliedScale = -1.0f;
};

}  // namespace engine
