#pragma once
// Placement on the plane and the parent/child tree. Local values are relative to the parent;
// world values compose the parents' position, rotation (degrees, counter-clockwise) and scale.
// Children keep a sibling order (roots keep theirs in their scene).

#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"

namespace engine {

class Transform : public Component {
 public:
  Transform() { SetReceivesFrameCalls(false); }

  Transform* parent() const { return _parent; }
  Transform* root() const;
  // worldPositionStays: keep the world placement (local values recomputed) or keep the local
  // values under the new parent. A parent inside this object's own subtree is refused.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  bool IsChildOf(const Transform* ancestor) const;  // true for itself as well

  int32_t childCount() const { return static_cast<int32_t>(_children.size()); }
  Transform* GetChild(int32_t index) const;
  const std::vector<Transform*>& children() const { return _children; }
  int32_t GetSiblingIndex() const;
  void SetSiblingIndex(int32_t index);  // clamped to the valid range
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // A descendant by name path ("Panel/Button"), or nullptr.
  Transform* Find(std::string_view path) const;
  void DetachChildren();

  Vector2 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector2 p) { _localPosition = p; Changed(); }
  float localRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) { _localRotation = degrees; Changed(); }
  Vector2 localScale() const { return _localScale; }
  void SetLocalScale(Vector2 s) { _localScale = s; Changed(); }

  // Kept once worked out, until this transform's or a parent's placement changes: the battle asks
  // for the same positions many times a frame.
  Vector2 position() const {
    if (!_worldPositionKnown) KeepWorldPosition();
    return _worldPosition;
  }
  void SetPosition(Vector2 world);
  // The placement's depth (the third coordinate of a position): the world depth is the parents'
  // depth plus this one's own; rotation and scale leave it alone. Renderers of one sorting layer and
  // order draw the farther first (Renderer::SortingDepth).
  float localDepth() const { return _localDepth; }
  void SetLocalDepth(float depth) { _localDepth = depth; Changed(); }
  float depth() const { return _parent ? _parent->depth() + _localDepth : _localDepth; }
  void SetDepth(float worldDepth) { SetLocalDepth(_parent ? worldDepth - _parent->depth() : worldDepth); }
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vector2 lossyScale() const;

  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;

 protected:
  // Called after any placement change of this transform (not of its parents).
  virtual void OnPlacementChanged() {}
  // Copies placement from the transform this one replaces.
  virtual void CopyPlacementFrom(const Transform& other);

 private:
  friend class GameObject;
  friend struct ObjectAccess;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector2 _localPosition{};
  float _localRotation = 0.0f;
  Vector2 _localScale = Vector2::one();
  float _localDepth = 0.0f;
  // The world position as position() last worked it out; known only while the parent's is known
  // too, so forgetting stops at a transform that has none.
  mutable Vector2 _worldPosition{};
  mutable bool _worldPositionKnown = false;

  void Changed() {
    ForgetWorldPosition();
    OnPlacementChanged();
  }
  void KeepWorldPosition() const;
  // Drops the kept world position of this transform and its subtree (after a placement change or
  // a change of parent).
  void ForgetWorldPosition();
  std::vector<Transform*>* SiblingList() const;
};

}  // namespace engine
