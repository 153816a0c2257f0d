/*
 * Shows a skill icon with an overlay whose fill follows the cooldown, and keeps the pair in place
 * and unmirrored when the minion flips. Awake records the scale, Initialize sets the icon and
 * hides the overlay, and UpdateCooldown then writes each new progress value. LateUpdate does
 * nothing until Initialize has run, and disabling the component stops it again until the next
 * Initialize.
 */
#include "game/battle/minions/MinionSkillCooldownUI.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"

namespace game {

int32_t MinionSkillCooldownUI::FillAmountID() {
  static const int32_t id = engine::Shader::PropertyToID("_FillAmount");
  return id;
}

int32_t MinionSkillCooldownUI::ColorID() {
  static const int32_t id = engine::Shader::PropertyToID("_Color");
  return id;
}

void MinionSkillCooldownUI::Awake() {
  // Taken before LateUpdate can flip the x scale. Later only the magnitude of its x is used, so
  // repeated turns never drift from the starting size.
  _baseLocalScale = transform()->localScale();
  transform()->SetLocalPosition(_offset);
  InitializeOverlayColor();
}

void MinionSkillCooldownUI::InitializeOverlayColor() {
  engine::SpriteRenderer* overlay = _cooldownOverlayRenderer.Get();
  if (overlay == nullptr) return;
  overlay->GetPropertyBlock(_propertyBlock);
  _propertyBlock.SetColor("_Color", _cooldownColor);
  overlay->SetPropertyBlock(_propertyBlock);
}

void MinionSkillCooldownUI::Initialize(engine::Transform*, std::shared_ptr<engine::Sprite> skillIcon) {
  if (engine::SpriteRenderer* icon = _iconRenderer.Get()) {
    // A null icon keeps the sprite the renderer already has.
    if (skillIcon) icon->SetSprite(std::move(skillIcon));
    icon->SetEnabled(true);
  }
  transform()->SetLocalPosition(_offset);
  InitializeOverlayColor();
  UpdateCooldown(0.0f);
  _isInitialized = true;
}

void MinionSkillCooldownUI::UpdateCooldown(float progress) {
  engine::SpriteRenderer* overlay = _cooldownOverlayRenderer.Get();
  if (overlay == nullptr) return;
  const bool show = progress > 0.01f;
  overlay->SetEnabled(show);
  if (!show) return;
  _propertyBlock.SetFloat("_FillAmount", std::clamp(progress, 0.0f, 1.0f));
  _propertyBlock.SetColor("_Color", _cooldownColor);
  overlay->SetPropertyBlock(_propertyBlock);
}

void MinionSkillCooldownUI::SetVisible(bool visible) {
  if (gameObject() != nullptr) gameObject()->SetActive(visible);
}

void MinionSkillCooldownUI::SetSkillIcon(std::shared_ptr<engine::Sprite> icon) {
  engine::SpriteRenderer* renderer = _iconRenderer.Get();
  if (renderer == nullptr || !icon) return;
  renderer->SetSprite(std::move(icon));
  renderer->SetEnabled(true);
}

void MinionSkillCooldownUI::LateUpdate() {
  engine::Transform* parent = transform()->parent();
  if (!_isInitialized || parent == nullptr) return;
  const float s = parent->lossyScale().x;
  // A parent squeezed to almost no width has no usable facing, so the last placement stays.
  if (std::fabs(s) < 0.001f) return;
  // With the parent at x scale -1 and an offset x of 0.5, the local x becomes -0.5, which the
  // parent's flip turns back into +0.5.
  const engine::Vector2 wanted{s < 0.0f ? -_offset.x : _offset.x, _offset.y};
  // The limit is a squared distance, so 0.0001 means the position is written only when it is off
  // by more than 0.01 units.
  if ((wanted - transform()->localPosition()).sqrMagnitude() > 0.0001f) transform()->SetLocalPosition(wanted);
  const float scaleX = s < 0.0f ? -std::fabs(_baseLocalScale.x) : std::fabs(_baseLocalScale.x);
  if (std::fabs(transform()->localScale().x - scaleX) > 0.01f)
    transform()->SetLocalScale({scaleX, _baseLocalScale.y});
}

}  // namespace game
