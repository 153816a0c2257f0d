/*
 * Holds an element at a fixed pixel size by sending the setters, enabling and scale changes
 * through Apply, which records the scale it used so that LateUpdate can skip unchanged frames.
 */
#include "engine/ui/UiScaleController.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiScaleController::SetUiScaleMode(ScaleMode mode) {
  _mode = mode;
  Apply();
}

void UiScaleController::SetPixelSize(Vector2 size) {
  _pixelSize = size;
  Apply();
}

float UiScaleController::CurrentScale() const {
  const Canvas* canvas = Canvas::SortingCanvasOf(gameObject());
  const Canvas* root = canvas != nullptr ? canvas->rootCanvas() : nullptr;
  const float scale = root != nullptr ? root->scaleFactor() : 1.0f;
  // Keeps the division in LayoutSize defined: a missing canvas or a zero scale counts as 1.
  return scale > 0.0f ? scale : 1.0f;
}

Vector2 UiScaleController::LayoutSize() const {
  if (_mode != ScaleMode::ConstantPixelSize) return _pixelSize;
  const float scale = CurrentScale();
  // A pixel size of 300 by 60 at scale 1.5 gives a layout size of 200 by 40.
  return {_pixelSize.x / scale, _pixelSize.y / scale};
}

void UiScaleController::Apply() {
  if (_mode != ScaleMode::ConstantPixelSize) return;
  auto* rect = gameObject()->GetComponent<RectTransform>();
  if (rect == nullptr) return;
  _appliedScale = CurrentScale();
  const Vector2 size = LayoutSize();
  if (rect->sizeDelta() == size) return;
  rect->SetSizeDelta(size);
  OnSizeApplied.Invoke();
}

void UiScaleController::OnEnable() { Apply(); }

void UiScaleController::LateUpdate() {
  if (_mode != ScaleMode::ConstantPixelSize || CurrentScale() == _appliedScale) return;
  Apply();
}

}  // namespace engine
