/*
 * Remembers a rock's parent and local placement when it is created, so that it can be hidden or
 * moved and later put back.
 */
#include "game/battle/enemy_skills/attack/RockProjectile.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"

namespace game {

void RockProjectile::Awake() {
  engine::Transform* self = transform();
  _originalParent = engine::Ref<engine::Transform>(self->parent());
  _originalLocalPosition = self->localPosition();
  _originalLocalRotation = self->localRotation();
  // The search includes inactive children.
  _spriteRenderer = engine::Ref<engine::SpriteRenderer>(GetComponentInChildren<engine::SpriteRenderer>(true));
}

std::shared_ptr<engine::Sprite> RockProjectile::RockSprite() const {
  const engine::SpriteRenderer* renderer = _spriteRenderer.Get();
  return renderer != nullptr ? renderer->sprite() : nullptr;
}

void RockProjectile::HideRock() { gameObject()->SetActive(false); }

void RockProjectile::ResetToOriginal() {
  gameObject()->SetActive(true);
  engine::Transform* self = transform();
  // The parent comes first because the stored position and rotation are relative to it. If it is
  // gone, they are applied under the current parent.
  if (engine::Transform* parent = _originalParent.Get()) self->SetParent(parent, false);
  self->SetLocalPosition(_originalLocalPosition);
  self->SetLocalRotation(_originalLocalRotation);
}

}  // namespace game
