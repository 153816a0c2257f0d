#pragma once
// The transform of every UI element: a rectangle placed in its parent's rectangle by anchors,
// pivot, anchored position and size delta (LayoutMath.h). The anchored values are what the
// element keeps; its local position follows from them and the parent's rectangle, and setting
// the local position (a tween, a drag) moves the anchored position accordingly.
//
// Overlay canvases put their root at the screen centre scaled by the canvas scale, so world
// coordinates of UI elements are screen pixels (origin bottom-left, y up).

#include <array>
#include <string>

#include "engine/object/Transform.h"
#include "engine/ui/LayoutMath.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin() const { return _placement.anchorMin; }
  Vector2 anchorMax() const { return _placement.anchorMax; }
  Vector2 pivot() const { return _placement.pivot; }
  Vector2 anchoredPosition() const { return _placement.anchoredPosition; }
  Vector2 sizeDelta() const { return _placement.sizeDelta; }
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  void SetSizeDelta(Vector2 v);
  // Makes the rectangle this size on the axis, whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Covers the parent with the given insets (anchors 0..1).
  void Stretch(float left = 0, float right = 0, float top = 0, float bottom = 0);

  // The own rectangle relative to the pivot, in local units.
  Rect rect() const;
  Vector2 size() const { return {rect().width, rect().height}; }
  // The rectangle of the parent this one is placed in (zero-sized without a rect parent).
  Rect parentRect() const;

  // World (screen, under an overlay canvas) corners: bottom-left, top-left, top-right,
  // bottom-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  std::array<Vector2, 4> GetLocalCorners() const;
  // The world-space bounds of the rectangle (axis aligned around the corners).
  Rect WorldRect() const;

  bool ContainsScreenPoint(Vector2 screen) const;
  Vector2 ScreenToLocal(Vector2 screen) const;
  Vector2 LocalToScreen(Vector2 local) const;

  // Recomputes the local positions from the anchored values for this element and its
  // ancestors (parents first). Geometry queries call it; the UI does it every frame.
  void EnsurePlaced() const;
  // The same for this element and its whole subtree.
  void PlaceSubtree();

  // Direct placement (for canvases and layout groups): local position without touching the
  // anchored position.
  const AnchoredPlacement& placement() const { return _placement; }

 protected:
  void OnPlacementChanged() override;
  void CopyPlacementFrom(const Transform& other) override;

 private:
  friend class Canvas;
  void ApplyToTransform();
  void ChildrenNeedPlacement();

  AnchoredPlacement _placement{};
  bool _applying = false;
  Transform* _lastParent = nullptr;  // to tell a reparenting from other changes
  Vector2 _lastWorld{};
};

// The object's RectTransform, added (replacing its plain Transform) when it has none yet.
RectTransform* RequireRectTransform(GameObject* go);
// A new UI object: a GameObject with a RectTransform under `parent`.
GameObject* CreateUIObject(std::string name, Transform* parent = nullptr);

// Screen-space helpers in the manner the game's layout code expects.
struct RectTransformUtility {
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, Vector2& local);
  static Vector2 WorldToScreenPoint(Vector2 world) { return world; }
};

}  // namespace engine
