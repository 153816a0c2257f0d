/*
 * Scrolls a content rectangle inside a viewport by changing the content's anchored position. Both
 * rectangles are measured in the viewport's local space, and the positions, limits and scrollbar
 * sizes are worked out from those two. Dragging places the content relative to where the press
 * began; LateUpdate then handles gliding and springing back. Movement ends in NotifyIfMoved, which
 * updates the scrollbars and then the listeners. Scrollbars feed back through SetNormalizedAxis,
 * and they are updated without notification so that the two do not call each other in a loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Clock.h"
#include "engine/ui/LayoutMath.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {
namespace {

// Axis 0 is horizontal and 1 vertical, the same index that `_bars` and `_barListeners` use.
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.xMin() : r.yMin(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

}  // namespace

RectTransform* ScrollRect::content() const { return _content.Get(); }
void ScrollRect::SetContent(RectTransform* rt) { _content = Ref<RectTransform>(rt); }
void ScrollRect::SetViewport(RectTransform* rt) { _viewport = Ref<RectTransform>(rt); }

Scrollbar* ScrollRect::horizontalScrollbar() const { return _bars[0].Get(); }
Scrollbar* ScrollRect::verticalScrollbar() const { return _bars[1].Get(); }
void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) { LinkScrollbar(0, bar); }
void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) { LinkScrollbar(1, bar); }

void ScrollRect::LinkScrollbar(int axis, Scrollbar* bar) {
  // The old bar's listener goes before the reference is replaced, or that bar would keep scrolling
  // this element. An id of 0 means no listener.
  if (Scrollbar* old = _bars[axis].Get(); old && _barListeners[axis]) old->onValueChanged.Remove(_barListeners[axis]);
  _bars[axis] = Ref<Scrollbar>(bar);
  _barListeners[axis] = 0;
  if (!bar) return;
  // The callback holds a Ref and checks it on each call, rather than capturing a bare `this`.
  Ref<ScrollRect> self(this);
  _barListeners[axis] = bar->onValueChanged.Add([self, axis](float v) {
    if (ScrollRect* s = self.Get()) s->SetNormalizedAxis(axis, v);
  });
  UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
  if (!_content) return;
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = _bars[axis].Get();
    if (!bar) continue;
    const float c = SizeOf(content, axis);
    // A 200 unit view over 800 units of content gives a handle of 0.25; empty content gives a
    // full-length one.
    bar->SetSize(c > 0.0f ? std::clamp(SizeOf(view, axis) / c, 0.0f, 1.0f) : 1.0f);
    bar->SetValueWithoutNotify(NormalizedAxis(axis));
  }
  UpdateScrollbarVisibility();
}

// Also run every frame from LateUpdate, so bars follow content that changes size without
// scrolling. Two permanent bars skip the measuring.
void ScrollRect::UpdateScrollbarVisibility() {
  if (horizontalScrollbarVisibility == ScrollbarVisibility::Permanent &&
      verticalScrollbarVisibility == ScrollbarVisibility::Permanent)
    return;
  if (!_content) return;
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    Scrollbar* bar = _bars[axis].Get();
    const ScrollbarVisibility shows = axis == 0 ? horizontalScrollbarVisibility : verticalScrollbarVisibility;
    if (!bar || shows == ScrollbarVisibility::Permanent) continue;
    // The small margin keeps rounding from showing a bar for content that just fits.
    const bool needed = SizeOf(content, axis) > SizeOf(view, axis) + 0.01f;
    if (bar->gameObject()->activeSelf() != needed) bar->gameObject()->SetActive(needed);
  }
}

void ScrollRect::Awake() { RequireRectTransform(gameObject()); }

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return RequireRectTransform(gameObject());
}

Rect ScrollRect::ViewBounds() const { return viewport()->rect(); }

Rect ScrollRect::ContentBounds() const {
  RectTransform* c = _content.Get();
  if (!c) return {};
  RectTransform* view = viewport();
  // Content placed right under its viewport is measured from its own placement there, so a
  // viewport drawn at (nearly) zero scale, as a popup growing in is, still gives its true bounds.
  if (c->parent() == view && c->localRotation() == 0.0f) {
    const Rect r = c->rect();
    const Vector2 at = c->localPosition();
    const Vector2 scale = c->localScale();
    const Vector2 low = at + Vector2::Scale({r.xMin(), r.yMin()}, scale);
    const Vector2 high = at + Vector2::Scale({r.xMax(), r.yMax()}, scale);
    // A negative scale swaps low and high, hence the min and fabs. A rectangle from -50 to 50 at x
    // = 10 with scale 2 spans -90 to 110.
    return Rect{std::min(low.x, high.x), std::min(low.y, high.y), std::fabs(high.x - low.x), std::fabs(high.y - low.y)};
  }
  // Otherwise go through world space; a rotated content yields the axis-aligned box around its
  // corners.
  auto corners = c->GetWorldCorners();
  for (auto& w : corners) w = view->InverseTransformPoint(w);
  return BoundsOf(corners);
}

// The share of the hidden length lying before the view's left or bottom edge. With 800 units of
// content, a 200 unit view starting at 0 and content starting at -150, that is 150 / 600 = 0.25.
// Vertically, 1 is therefore the top.
float ScrollRect::NormalizedAxis(int axis) const {
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const float hidden = SizeOf(content, axis) - SizeOf(view, axis);
  // With nothing hidden there is no length to divide by, so the answer is just one end or the
  // other.
  if (hidden <= 0.0f) return MinOf(view, axis) > MinOf(content, axis) ? 1.0f : 0.0f;
  return (MinOf(view, axis) - MinOf(content, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return NormalizedAxis(0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedAxis(1); }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalizedAxis(0, p.x);
  SetNormalizedAxis(1, p.y);
}

// The inverse of NormalizedAxis: 0.25 of 600 hidden units puts the content's low edge 150 below
// the view's. The value is not clamped here.
void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* c = _content.Get();
  if (!c) return;
  const Rect content = ContentBounds();
  const Rect view = ViewBounds();
  const float hidden = SizeOf(content, axis) - SizeOf(view, axis);
  const float targetMin = MinOf(view, axis) - value * hidden;
  const float delta = targetMin - MinOf(content, axis);
  if (std::fabs(delta) < 1e-4f) return;
  Vector2 d{};
  SetAxis(d, axis, delta);
  MoveContent(d);
  // Otherwise leftover glide would carry the content away from the position just set.
  _velocity = {};
  NotifyIfMoved();
}

// Moves without telling anyone; callers follow up with NotifyIfMoved.
void ScrollRect::MoveContent(Vector2 delta) {
  RectTransform* c = _content.Get();
  if (!c) return;
  // Content sits in the viewport (or its parent) without scaling in between.
  c->SetAnchoredPosition(c->anchoredPosition() + delta);
}

// Returns the correction that brings the content back within bounds after it has moved by `delta`,
// or zero if it is already there. With a view of 0 to 200 and content of 0 to 800, a delta of 30
// opens a gap at the low edge and gives -30.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  Rect content = ContentBounds();
  content.x += delta.x;
  content.y += delta.y;
  const Rect view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    const float cMin = MinOf(content, axis), cMax = cMin + SizeOf(content, axis);
    const float vMin = MinOf(view, axis), vMax = vMin + SizeOf(view, axis);
    float o = 0.0f;
    if (SizeOf(content, axis) <= SizeOf(view, axis)) {
      // Short content stays at the start edge (left, or top).
      o = axis == 0 ? vMin - cMin : vMax - cMax;
    } else if (cMin > vMin) {
      o = vMin - cMin;
    } else if (cMax < vMax) {
      o = vMax - cMax;
    }
    SetAxis(offset, axis, o);
  }
  return offset;
}

// Pressing down stops a glide, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !_content) return;
  // From the press point, so the content follows the finger exactly (the drag threshold is
  // not lost).
  _pointerStartLocal = viewport()->ScreenToLocal(e.pressPosition);
  _contentStart = _content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging || !isActiveAndEnabled() || !_content) return;
  const Vector2 local = viewport()->ScreenToLocal(e.position);
  // Measured from the start of the drag rather than added up per event, so a finger that went past
  // the edge and came back finds the content where it was.
  Vector2 target = _contentStart + (local - _pointerStartLocal);
  const Vector2 current = _content->anchoredPosition();
  if (!horizontal) target.x = current.x;
  if (!vertical) target.y = current.y;
  Vector2 delta = target - current;
  if (movementType == MovementType::Clamped) delta = delta + CalculateOffset(delta);
  if (movementType == MovementType::Elastic) {
    // Past the edge the content follows at a decreasing rate.
    const Vector2 offset = CalculateOffset(delta);
    const Rect view = ViewBounds();
    for (int axis = 0; axis < 2; ++axis) {
      const float o = Axis(offset, axis);
      if (o == 0.0f) continue;
      const float size = std::max(1.0f, SizeOf(view, axis));
      const float over = -o;
      // The pull past the edge is damped and approaches, but does not reach, the view's size: with
      // a 200 unit view, 100 units of overshoot show as about 43.
      const float rubber = (1.0f - 1.0f / (std::fabs(over) * 0.55f / size + 1.0f)) * size * (over < 0 ? -1.0f : 1.0f);
      // Adding `o` puts the content exactly on the edge; `rubber` then moves it out again by the
      // damped amount.
      SetAxis(delta, axis, Axis(delta, axis) + o + rubber);
    }
  }
  MoveContent(delta);
  NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::LateUpdate() {
  RectTransform* c = _content.Get();
  if (!c) return;
  const float dt = Time::unscaledDeltaTime();
  const Vector2 position = c->anchoredPosition();
  if (_dragging) {
    if (dt > 0.0f && inertia) {
      const Vector2 v = (position - _prevContentPosition) / dt;
      // Blends toward the latest speed instead of jumping to it: a 0.02 s frame closes a fifth of
      // the difference, which evens out jerky input.
      _velocity = _velocity + (v - _velocity) * std::min(1.0f, dt * 10.0f);
    }
  } else if (dt > 0.0f) {
    const Vector2 offset = CalculateOffset({});
    Vector2 move{};
    for (int axis = 0; axis < 2; ++axis) {
      float v = Axis(_velocity, axis);
      const float o = Axis(offset, axis);
      if (movementType == MovementType::Elastic && o != 0.0f) {
        // Spring back toward the bounds within about `elasticity` seconds.
        const float step = o * std::min(1.0f, dt / std::max(elasticity, 1e-3f));
        // With elasticity 0.1, a 0.02 s frame covers a fifth of the remaining distance; the cap at
        // 1 prevents overshooting.
        SetAxis(move, axis, step);
        v = 0.0f;
      } else if (inertia) {
        // The rate is the share of speed kept per second, so the slowdown does not depend on frame
        // rate: at 0.25, half is left after half a second.
        v *= std::pow(decelerationRate, dt);
        // Decay alone would never quite reach zero, so speeds under 1 unit per second are cut off.
        if (std::fabs(v) < 1.0f) v = 0.0f;
        SetAxis(move, axis, v * dt);
      } else {
        v = 0.0f;
      }
      SetAxis(_velocity, axis, v);
    }
    // Trims the step so that a glide ends at the edge.
    if (movementType == MovementType::Clamped) move = move + CalculateOffset(move);
    if (move != Vector2{}) MoveContent(move);
  }
  // Read after the move, so the next frame's drag speed counts only movement made since.
  _prevContentPosition = c->anchoredPosition();
  NotifyIfMoved();
  UpdateScrollbarVisibility();
}

void ScrollRect::NotifyIfMoved() {
  if (!_content) return;
  const Vector2 p = normalizedPosition();
  if (std::fabs(p.x - _lastNotified.x) < 1e-5f && std::fabs(p.y - _lastNotified.y) < 1e-5f) return;
  // Stored before the listeners run, so one that scrolls again is compared with this position. The
  // bars are also up to date by then.
  _lastNotified = p;
  UpdateScrollbars();
  onValueChanged.Invoke(p);
}

}  // namespace engine
