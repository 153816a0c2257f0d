#pragma once
// A scroll view: its content moves inside the viewport when dragged, keeps moving with inertia
// after release (on unscaled time) and is held within bounds (clamped, or springing back when
// elastic). The normalised position is 0..1 per axis (0 = left / bottom, 1 = right / top).

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/util/Event.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };
  // How a scroll bar shows: always; hidden while the content fits its axis; or hidden that way
  // with the viewport growing into the bar's room (this view keeps its viewport as laid out).
  enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

  Event<Vector2> onValueChanged;

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;

  RectTransform* content() const;
  void SetContent(RectTransform* rt);
  // The visible area; the scroll view's own rectangle when unset.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* rt);

  // Optional scroll bars: the view adds a value-changed listener to each that scrolls it, and
  // keeps the bar's value (without notifying) and size in step with the content.
  Scrollbar* horizontalScrollbar() const;
  Scrollbar* verticalScrollbar() const;
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  void StopMovement() { _velocity = {}; }
  bool isDragging() const { return _dragging; }

  Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const;
  float verticalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }

  // Content bounds in viewport space.
  Rect ContentBounds() const;
  Rect ViewBounds() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void SetNormalizedAxis(int axis, float value);
  float NormalizedAxis(int axis) const;
  // How far the content must move to lie within bounds.
  Vector2 CalculateOffset(Vector2 delta) const;
  void MoveContent(Vector2 delta);
  void NotifyIfMoved();
  void UpdateScrollbars();
  // Shows or hides each auto-hiding bar by whether the content overflows its axis.
  void UpdateScrollbarVisibility();
  void LinkScrollbar(int axis, Scrollbar* bar);

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  Vector2 _velocity{};
  bool _dragging = false;
  Vector2 _pointerStartLocal{};
  Vector2 _contentStart{};
  Vector2 _prevContentPosition{};
  Vector2 _lastNotified{-1.0f, -1.0f};
  Ref<Scrollbar> _bars[2];
  EventHandle _barListeners[2] = {0, 0};
};

}  // namespace engine
