#include "game/battle/enemies/RotationOnlyEffectFollower.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace game {

namespace {
engine::Transform* FindFollowedDescendant(engine::Transform* root, const std::string& name) {
  for (engine::Transform* child : root->children()) {
    if (child->gameObject()->name() == name) return child;
    if (engine::Transform* found = FindFollowedDescendant(child, name)) return found;
  }
  return nullptr;
}
}  // namespace

void RotationOnlyEffectFollower::OnEnable() {
  if (!_effectTransform && !_effectName.empty())
    _effectTransform = engine::Ref<engine::Transform>(FindFollowedDescendant(transform(), _effectName));
  if (!_rotationSource) _rotationSource = engine::Ref<engine::Transform>(transform());
  if (_effectName == WEB_EFFECT_NAME) _lockPosition = false;
  if (_effectTransform) _pendingCapture = true;
}

void RotationOnlyEffectFollower::LateUpdate() {
  engine::Transform* effect = _effectTransform.Get();
  engine::Transform* source = _rotationSource.Get();
  if (effect == nullptr || source == nullptr) return;
  if (_pendingCapture) {
    if (_lockPosition) _fixedWorldPosition = effect->position();
    _isInitialized = true;
    _pendingCapture = false;
  }
  if (!_isInitialized) return;
  if (_lockPosition) effect->SetPosition(_fixedWorldPosition);
  effect->SetRotation(source->rotation());
}

void RotationOnlyEffectFollower::RefreshFixedPosition() {
  engine::Transform* effect = _effectTransform.Get();
  if (effect == nullptr) return;
  _fixedWorldPosition = effect->position();
  _isInitialized = true;
  _pendingCapture = false;
}

}  // namespace game
