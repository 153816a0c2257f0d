#pragma once
// One rock a rock thrower carries on its body: it remembers where it sits (parent, local position
// and rotation) when created, hides when thrown and goes back to its place, visible, on reset.

#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class RockProjectile : public engine::Component {
 public:
  // The rock's picture, none without a renderer.
  std::shared_ptr<engine::Sprite> RockSprite() const;
  void HideRock();
  void ResetToOriginal();

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Transform> _originalParent;
  engine::Vector2 _originalLocalPosition;
  float _originalLocalRotation = 0.0f;
  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
};

}  // namespace game
