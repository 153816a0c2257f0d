/*
 * Maps a value between two bounds to the anchors of a fill and a handle, and a pointer position
 * back to a value. A drag runs from UpdateFromPointer through SetNormalizedValue and SetValue to
 * Set, which limits the value, stops if it is unchanged, and otherwise updates the visuals before
 * notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetMinValue(float v) {
  _min = v;
  Set(_value, true);
  // Needed even when Set returns early, since an unchanged value can stand elsewhere in the new
  // range: 5 in 0..10 lies at 0.5, in -10..10 at 0.75.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  _max = v;
  Set(_value, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool v) {
  _wholeNumbers = v;
  Set(_value, true);
  UpdateVisuals();
}

float Slider::Clamp(float v) const {
  // The minimum may be above the maximum, while std::clamp requires ordered bounds.
  const float lo = std::min(_min, _max), hi = std::max(_min, _max);
  v = std::clamp(v, lo, hi);
  return _wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (_max == _min) return 0.0f;
  // Works for swapped bounds too: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
  return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(_min + (_max - _min) * std::clamp(n, 0.0f, 1.0f)); }

RectTransform* Slider::fillRect() const { return _fill.Get(); }
RectTransform* Slider::handleRect() const { return _handle.Get(); }

void Slider::SetFillRect(RectTransform* rt) {
  _fill = Ref<RectTransform>(rt);
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
  _handle = Ref<RectTransform>(rt);
  UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
  const float clamped = Clamp(v);
  // Compared after limiting and rounding, so a drag that stays on the same whole number notifies
  // nobody.
  if (clamped == _value) return;
  _value = clamped;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = Vertical() ? 1 : 0;
  auto along = [&](Vector2 v, float value) {
    if (axis == 0) v.x = value;
    else v.y = value;
    return v;
  };
  if (RectTransform* fill = _fill.Get()) {
    Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
    if (Reversed()) {
      // A reversed fill grows from the far end: at 0.3 it covers 0.7 to 1.
      mn = along(mn, 1.0f - n);
      mx = along(mx, 1.0f);
    } else {
      mn = along(mn, 0.0f);
      mx = along(mx, n);
    }
    fill->SetAnchors(mn, mx);
  }
  if (RectTransform* handle = _handle.Get()) {
    const float at = Reversed() ? 1.0f - n : n;
    // Both anchors get the same place along the axis, and those across it stay as they were.
    handle->SetAnchors(along(handle->anchorMin(), at), along(handle->anchorMax(), at));
  }
}

void Slider::UpdateFromPointer(Vector2 screen) {
  // The handle moves inside its parent; without a handle the fill's parent or the slider.
  RectTransform* area = nullptr;
  if (RectTransform* h = _handle.Get()) area = dynamic_cast<RectTransform*>(h->parent());
  if (!area) {
    if (RectTransform* f = _fill.Get()) area = dynamic_cast<RectTransform*>(f->parent());
  }
  if (!area) area = rectTransform();
  const Rect r = area->rect();
  const Vector2 local = area->ScreenToLocal(screen);
  const float length = Vertical() ? r.height : r.width;
  if (length <= 0.0f) return;
  float n = Vertical() ? (local.y - r.yMin()) / length : (local.x - r.xMin()) / length;
  n = std::clamp(n, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

}  // namespace engine
