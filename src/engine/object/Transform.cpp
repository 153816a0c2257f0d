/*
 * Maintains the parent/child tree and converts placement between local and world space. Rotation,
 * scale and depth are composed up the parents on each call, while the world position is cached. A
 * placement change must therefore reach ForgetWorldPosition, which relies on a parent's position
 * being known whenever a child's is. Sibling order lives in the parent's child list, or in the
 * scene's root list for an object without a parent.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int32_t index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

namespace {
template <class T>
int32_t IndexOf(const std::vector<T*>& list, const T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int32_t index) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, so index means the final position: with four items, INT32_MAX becomes
  // 3 and the item lands last.
  index = std::clamp<int32_t>(index, 0, static_cast<int32_t>(list.size()));
  list.insert(list.begin() + index, item);
}
}  // namespace

int32_t Transform::GetSiblingIndex() const {
  if (_parent) return IndexOf(_parent->_children, this);
  Scene* s = gameObject() ? gameObject()->scene() : nullptr;
  return s ? IndexOf<GameObject>(s->Roots(), gameObject()) : 0;
}

void Transform::SetSiblingIndex(int32_t index) {
  if (_parent) {
    MoveTo(_parent->_children, this, index);
  } else if (Scene* s = gameObject() ? gameObject()->scene() : nullptr) {
    std::vector<GameObject*>& roots = s->Roots();
    MoveTo<GameObject>(roots, gameObject(), index);
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->_rootSlot = static_cast<int32_t>(i);
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

// Takes the first child whose name matches each segment and does not backtrack to a later sibling
// of the same name. An empty path gives this transform, and "Panel/" gives Panel.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : current->_children)
      if (c->gameObject()->name() == part) { next = c; break; }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

void Transform::DetachChildren() {
  // A copy, because SetParent erases each child from _children during the loop.
  auto children = _children;
  for (Transform* c : children) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject* go = gameObject();
  if (!go || IsDestroyed() || parent == _parent) return;
  // IsChildOf is true for the transform itself, so becoming its own parent is refused too. A loop
  // in the tree would make the walks up the parents endless.
  if (parent && (parent->IsDestroyed() || parent->IsChildOf(this))) {
    Log::Error("[Engine] SetParent refused: the new parent is destroyed or inside the object's own subtree");
    return;
  }
  // The world placement to keep (read only when it is kept: each walks up the parents).
  Vector2 worldPos, worldScale;
  float worldRot = 0.0f, worldDepth = 0.0f;
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
    worldDepth = depth();
  }
  // The scene a new root joins (the walk up is only needed then).
  Scene* scene = parent == nullptr ? go->scene() : nullptr;

  // A pooled object usually leaves a crowded child list (the pool's holder) soon after it joined
  // it, so its entry is looked for from the back; a root leaves its scene by its slot.
  if (_parent) {
    auto& siblings = _parent->_children;
    const auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
  } else if (go->_scene) {
    go->_scene->RemoveRoot(go);
    go->_scene = nullptr;
  }
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
  } else if (scene) {
    go->_scene = scene;
    scene->AddRoot(go);
  }
  if (worldPositionStays) {
    // These setters convert through the new _parent, so they must come after the relinking.
    SetPosition(worldPos);
    SetRotation(worldRot);
    _localDepth = parent ? worldDepth - parent->depth() : worldDepth;
    Vector2 ps = parent ? parent->lossyScale() : Vector2::one();
    // World scale 6 under a parent scale of 2 gives 3. Where the parent's axis is zero, the world
    // value is taken undivided.
    _localScale = {ps.x != 0.0f ? worldScale.x / ps.x : worldScale.x, ps.y != 0.0f ? worldScale.y / ps.y : worldScale.y};
  }
  // Needed even when the local values are kept, since the new parent gives them a different world
  // position.
  Changed();
  go->RefreshActive();
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  // Up the parents in a loop: each level scales, rotates and offsets the point in its turn.
  Vector2 p = local;
  for (const Transform* t = this; t; t = t->_parent) {
    p = t->_localPosition + Vector2::Scale(t->_localScale, p).Rotated(t->_localRotation);
  }
  return p;
}

// Undoes TransformPoint from the root down: offset, rotation, then scale. For a root at (10, 0)
// with rotation 90 and scale 2, world (10, 2) becomes (0, 2), then (2, 0), then (1, 0). An axis
// with zero scale gives 0.
Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  Vector2 p = _parent ? _parent->InverseTransformPoint(world) : world;
  Vector2 r = (p - _localPosition).Rotated(-_localRotation);
  return {_localScale.x != 0.0f ? r.x / _localScale.x : 0.0f, _localScale.y != 0.0f ? r.y / _localScale.y : 0.0f};
}


void Transform::KeepWorldPosition() const {
  if (_parent) {
    // Makes the parent's position known first. Otherwise ForgetWorldPosition would stop at the
    // parent after a change and leave this position stale.
    _parent->position();
    _worldPosition = _parent->TransformPoint(_localPosition);
  } else {
    _worldPosition = _localPosition;
  }
  _worldPositionKnown = true;
}

void Transform::ForgetWorldPosition() {
  // Nothing below can be known either, so repeated changes do not walk the subtree again.
  if (!_worldPositionKnown) return;
  _worldPositionKnown = false;
  for (Transform* child : _children) child->ForgetWorldPosition();
}

void Transform::SetPosition(Vector2 world) {
  _localPosition = _parent ? _parent->InverseTransformPoint(world) : world;
  Changed();
}

float Transform::rotation() const { return _localRotation + (_parent ? _parent->rotation() : 0.0f); }

void Transform::SetRotation(float worldDegrees) {
  _localRotation = worldDegrees - (_parent ? _parent->rotation() : 0.0f);
  Changed();
}

Vector2 Transform::lossyScale() const {
  return _parent ? Vector2::Scale(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::CopyPlacementFrom(const Transform& other) {
  ForgetWorldPosition();
  _localPosition = other._localPosition;
  _localRotation = other._localRotation;
  _localScale = other._localScale;
  _localDepth = other._localDepth;
}

}  // namespace engine
