#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayoutState.h"
#include "engine/ui/CanvasLookup.h"

namespace engine {

namespace {

// While a subtree is placed, the rectangle of the element whose children are being placed: a
// child's placement reads its parent's rectangle, which otherwise walks up to the root canvas
// (so a whole subtree would cost its size times its depth). Main thread only; nested walks
// restore the outer element's rectangle when they end.
struct KnownParentRect {
  static inline const RectTransform* owner = nullptr;
  static inline Rect rect{};
  KnownParentRect(const RectTransform* element, Rect area) : _outerOwner(owner), _outerRect(rect) {
    owner = element;
    rect = area;
  }
  ~KnownParentRect() {
    owner = _outerOwner;
    rect = _outerRect;
  }
  KnownParentRect(const KnownParentRect&) = delete;
  KnownParentRect& operator=(const KnownParentRect&) = delete;

 private:
  const RectTransform* _outerOwner;
  Rect _outerRect;
};

}  // namespace

Rect RectTransform::parentRect() const {
  auto* p = detail::AsRectTransform(parent());
  if (!p) return Rect{};
  if (p == KnownParentRect::owner) return KnownParentRect::rect;
  return p->rect();
}

Rect RectTransform::rect() const {
  if (const Canvas* canvas = detail::CanvasOn(gameObject());
      canvas && canvas->isRootCanvas()) {
    const Vector2 s = canvas->CanvasSize();
    return {-_placement.pivot.x * s.x, -_placement.pivot.y * s.y, s.x, s.y};
  }
  return _placement.LocalRect(parentRect());
}

void RectTransform::SetAnchorMin(Vector2 v) {
  _placement.anchorMin = v;
  ApplyToTransform();
  ChildrenNeedPlacement();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  _placement.anchorMax = v;
  ApplyToTransform();
  ChildrenNeedPlacement();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  _placement.anchorMin = min;
  _placement.anchorMax = max;
  ApplyToTransform();
  ChildrenNeedPlacement();
}
void RectTransform::SetPivot(Vector2 v) {
  _placement.pivot = v;
  ApplyToTransform();
  ChildrenNeedPlacement();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  _placement.anchoredPosition = v;
  ApplyToTransform();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  _placement.sizeDelta = v;
  ApplyToTransform();
  ChildrenNeedPlacement();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect parent = parentRect();
  Vector2 delta = _placement.sizeDelta;
  if (axis == Axis::Horizontal) {
    delta.x = size - parent.width * (_placement.anchorMax.x - _placement.anchorMin.x);
  } else {
    delta.y = size - parent.height * (_placement.anchorMax.y - _placement.anchorMin.y);
  }
  SetSizeDelta(delta);
}

void RectTransform::Stretch(float left, float right, float top, float bottom) {
  _placement.anchorMin = {0, 0};
  _placement.anchorMax = {1, 1};
  _placement.sizeDelta = {-(left + right), -(top + bottom)};
  // With the pivot anywhere, the rectangle spans [left, width - right] x [bottom, height - top].
  _placement.anchoredPosition = {left - (left + right) * _placement.pivot.x,
                                 bottom - (top + bottom) * _placement.pivot.y};
  ApplyToTransform();
  ChildrenNeedPlacement();
}

void RectTransform::ApplyToTransform() {
  if (const Canvas* canvas = detail::CanvasOn(gameObject());
      canvas && canvas->isRootCanvas()) {
    return;  // a root canvas is placed by its screen
  }
  const Vector2 local = _placement.LocalPosition(parentRect());
  if (local != localPosition()) {
    _applying = true;
    SetLocalPosition(local);
    _applying = false;
  }
  _lastParent = parent();
  _lastWorld = position();
}

void RectTransform::OnPlacementChanged() {
  if (_applying) return;
  if (const Canvas* canvas = detail::CanvasOn(gameObject());
      canvas && canvas->isRootCanvas()) {
    _lastParent = parent();
    return;
  }
  if (parent() != _lastParent) {
    // Both trees change: the one left and the one joined.
    detail::NoteLayoutChange(_lastParent, true);
    detail::NoteLayoutChange(this, true);
    // Reparented. Keeping the world placement (the transform just put itself back where it
    // was) means new anchored values; keeping the local values means the anchored values
    // stay and the element is placed in its new parent by them.
    _lastParent = parent();
    const Vector2 world = position();
    if (std::fabs(world.x - _lastWorld.x) > 1e-3f || std::fabs(world.y - _lastWorld.y) > 1e-3f) {
      ApplyToTransform();
      _lastWorld = position();
      return;
    }
  }
  _placement.anchoredPosition = localPosition() - _placement.AnchorReference(parentRect());
  _lastWorld = position();
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
  Transform::CopyPlacementFrom(other);
  // A new rect transform keeps the object where it was: anchored at its local position.
  _placement.anchoredPosition = localPosition();
  _lastParent = other.parent();
  _lastWorld = other.position();
  detail::NoteLayoutChange(other.parent(), true);
}

void RectTransform::ChildrenNeedPlacement() {
  for (Transform* child : children()) {
    if (auto* rt = detail::AsRectTransform(child)) {
      rt->ApplyToTransform();
      rt->ChildrenNeedPlacement();
    }
  }
}

void RectTransform::EnsurePlaced() const {
  std::vector<RectTransform*> chain;
  for (Transform* t = const_cast<RectTransform*>(this); t; t = t->parent()) {
    if (auto* rt = detail::AsRectTransform(t)) chain.push_back(rt);
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (Canvas* canvas = detail::CanvasOn((*it)->gameObject());
        canvas && canvas->isRootCanvas()) {
      canvas->ApplyScreen();
    } else {
      (*it)->ApplyToTransform();
    }
  }
}

void RectTransform::PlaceSubtree() {
  if (Canvas* canvas = detail::CanvasOn(gameObject()); canvas && canvas->isRootCanvas()) {
    canvas->ApplyScreen();
  } else {
    ApplyToTransform();
  }
  // The children are placed in this rectangle: worked out once here, not once per child.
  const KnownParentRect known(this, rect());
  for (Transform* child : children()) {
    if (auto* rt = detail::AsRectTransform(child)) rt->PlaceSubtree();
  }
}

std::array<Vector2, 4> RectTransform::GetLocalCorners() const {
  const Rect r = rect();
  return {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()},
          Vector2{r.xMax(), r.yMin()}};
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  EnsurePlaced();
  auto corners = GetLocalCorners();
  for (auto& c : corners) c = TransformPoint(c);
  return corners;
}

Rect RectTransform::WorldRect() const { return BoundsOf(GetWorldCorners()); }

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
  EnsurePlaced();
  return InverseTransformPoint(screen);
}

Vector2 RectTransform::LocalToScreen(Vector2 local) const {
  EnsurePlaced();
  return TransformPoint(local);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  const Vector2 local = ScreenToLocal(screen);
  const Vector2 s = lossyScale();
  if (s.x == 0.0f || s.y == 0.0f) return false;  // collapsed: nothing to hit
  return rect().Contains(local.x, local.y);
}

RectTransform* RequireRectTransform(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = dynamic_cast<RectTransform*>(go->transform())) return rt;
  return go->AddComponent<RectTransform>();
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  RequireRectTransform(go);
  return go;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen) {
  return rect && rect->ContainsScreenPoint(screen);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              Vector2& local) {
  if (!rect) return false;
  local = rect->ScreenToLocal(screen);
  return true;
}

}  // namespace engine
