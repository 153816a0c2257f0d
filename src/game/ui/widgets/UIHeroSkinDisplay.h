#pragma once
// The animated hero figure of the menus: plays a hero skin's preview state, turns off the skin
// effect objects below the figure (names holding one of the tokens) and sets the weapon picture
// beside it. A screen either hands it a clip (ApplyHeroSkin) or a fixed skin by its currency
// type (SetTargetSkin); the fixed skin is shown again whenever the figure becomes visible.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "game/meta/skins/SkinDataSO.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class SkinManager;

class UIHeroSkinDisplay : public engine::Component {
 public:
  engine::Ref<engine::Animator> _animator;
  std::string _fallbackClipName = "UI_Marine_Idle";
  std::vector<std::string> _skinVfxNameTokens{"VFX_UI_Marine_Skin"};
  ECurrencyType _targetSkinType = static_cast<ECurrencyType>(-1);

  void ApplyHeroSkin(const std::optional<engine::AnimationClip>& clip);
  void ResetSkinVfx();
  static void ApplyWeaponSprite(engine::Image* image, std::shared_ptr<const engine::Sprite> sprite,
                                std::shared_ptr<const engine::Sprite> fallback);
  void SetTargetSkin(ECurrencyType type);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Animator* FindAnimator();
  void ApplyTargetSkin();
  void RebindAnimator(engine::Animator& animator);

  SkinManager* _skinManager = nullptr;
};

}  // namespace game
