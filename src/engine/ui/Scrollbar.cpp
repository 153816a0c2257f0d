/*
 * Turns a value of 0..1 and a relative size into the anchors of a handle, and a pointer position
 * back into a value. Both directions use the same travel, the share of the bar the handle leaves
 * free (1 - size). Value changes go through Set, which clamps, snaps, moves the handle and then
 * notifies.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Scrollbar::handleRect() const { return _handle.Get(); }

void Scrollbar::SetHandleRect(RectTransform* rt) {
  _handle = Ref<RectTransform>(rt);
  UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
  _size = std::clamp(s, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int32_t steps) {
  _steps = std::max(0, steps);
  Set(_value, true);
}

void Scrollbar::Set(float v, bool notify) {
  v = std::clamp(v, 0.0f, 1.0f);
  // With 5 steps the stops lie 0.25 apart, so 0.6 becomes round(2.4) / 4 = 0.5.
  if (_steps > 1) v = std::round(v * static_cast<float>(_steps - 1)) / static_cast<float>(_steps - 1);
  if (v == _value) return;
  _value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(_value);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = _handle.Get();
  if (!handle) return;
  const float start = (1.0f - _size) * (Reversed() ? 1.0f - _value : _value);
  Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
  if (Vertical()) {
    mn.y = start;
    mx.y = start + _size;
  } else {
    mn.x = start;
    mx.x = start + _size;
  }
  handle->SetAnchors(mn, mx);
}

void Scrollbar::UpdateFromPointer(Vector2 screen) {
  RectTransform* area = nullptr;
  if (RectTransform* h = _handle.Get()) area = dynamic_cast<RectTransform*>(h->parent());
  if (!area) area = rectTransform();
  const Rect r = area->rect();
  const Vector2 local = area->ScreenToLocal(screen);
  const float length = (Vertical() ? r.height : r.width) * (1.0f - _size);
  if (length <= 0.0f) return;
  const float handleHalf = (Vertical() ? r.height : r.width) * _size * 0.5f;
  // Subtracting half the handle centres it on the pointer: at 50 along a bar of 100 with size 0.2,
  // (50 - 10) / 80 = 0.5.
  float n = Vertical() ? (local.y - r.yMin() - handleHalf) / length : (local.x - r.xMin() - handleHalf) / length;
  n = std::clamp(n, 0.0f, 1.0f);
  SetValue(Reversed() ? 1.0f - n : n);
}

}  // namespace engine
