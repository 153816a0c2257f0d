/*
 * Drives one animator below this object and switches off effect objects by name. ApplyHeroSkin and
 * OnEnable both go through RebindAnimator, then start a state at its beginning and advance by zero
 * time. A target type of -1 means no fixed skin; any other is resolved through the skin manager,
 * which is looked up on first need and kept until OnDestroy.
 */
#include "game/ui/widgets/UIHeroSkinDisplay.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/SkinManager.h"

namespace game {

engine::Animator* UIHeroSkinDisplay::FindAnimator() {
  if (_animator.Get() == nullptr) _animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
  return _animator.Get();
}

// Empty tokens are skipped because an empty string is found in every name and would switch off the
// whole figure, this object included.
void UIHeroSkinDisplay::ResetSkinVfx() {
  bool anyToken = false;
  for (const std::string& token : _skinVfxNameTokens) anyToken = anyToken || !token.empty();
  if (!anyToken) return;
  std::vector<engine::Transform*> pending{gameObject()->transform()};
  while (!pending.empty()) {
    engine::Transform* node = pending.back();
    pending.pop_back();
    // Children are queued before the name test, so those below a matching node are still visited
    // and switched off themselves.
    for (int32_t i = 0; i < node->childCount(); ++i) pending.push_back(node->GetChild(i));
    const std::string& name = node->gameObject()->name();
    for (const std::string& token : _skinVfxNameTokens)
      if (!token.empty() && name.find(token) != std::string::npos) {
        node->gameObject()->SetActive(false);
        break;
      }
  }
}

// The effects are switched off while no controller is attached; the local copy keeps the
// controller for putting it back.
void UIHeroSkinDisplay::RebindAnimator(engine::Animator& animator) {
  auto controller = animator.runtimeAnimatorController();
  animator.SetRuntimeAnimatorController(nullptr);
  ResetSkinVfx();
  animator.SetRuntimeAnimatorController(std::move(controller));
}

void UIHeroSkinDisplay::ApplyHeroSkin(const std::optional<engine::AnimationClip>& clip) {
  engine::Animator* animator = FindAnimator();
  if (animator == nullptr) return;
  RebindAnimator(*animator);
  if (clip) animator->Play(clip->name, 0, 0.0f);
  else if (!_fallbackClipName.empty()) animator->Play(_fallbackClipName, 0, 0.0f);
  animator->Advance(0.0f);
}

// With both sprites null the image is given a null sprite.
void UIHeroSkinDisplay::ApplyWeaponSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite,
                                          std::shared_ptr<const engine::Sprite> fallback) {
  if (image == nullptr) return;
  image->SetSprite(sprite != nullptr ? std::move(sprite) : std::move(fallback));
}

void UIHeroSkinDisplay::SetTargetSkin(ECurrencyType type) {
  _targetSkinType = type;
  if (static_cast<int>(type) != -1) ApplyTargetSkin();
}

// Shows the first skin of the type's group. A missing manager, group or first entry leaves the
// figure as it is, and a failed lookup is tried again next time.
void UIHeroSkinDisplay::ApplyTargetSkin() {
  if (_skinManager == nullptr) _skinManager = FindManagerQuietly<SkinManager>();
  if (_skinManager == nullptr) return;
  auto group = _skinManager->GetSkinGroupByCurrencyType(_targetSkinType);
  if (!group || group->empty() || group->front() == nullptr) return;
  ApplyHeroSkin(group->front()->SkinAnimationClip());
}

// Effects are reset even without an animator. The fallback state starts first, so it remains when
// the target skin cannot be resolved.
void UIHeroSkinDisplay::OnEnable() {
  engine::Animator* animator = FindAnimator();
  ResetSkinVfx();
  if (animator != nullptr) {
    RebindAnimator(*animator);
    if (!_fallbackClipName.empty()) animator->Play(_fallbackClipName, 0, 0.0f);
    animator->Advance(0.0f);
  }
  if (static_cast<int>(_targetSkinType) != -1) ApplyTargetSkin();
}

void UIHeroSkinDisplay::OnDestroy() { _skinManager = nullptr; }

}  // namespace game
