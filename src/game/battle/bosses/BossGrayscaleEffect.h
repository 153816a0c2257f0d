#pragma once
// The gray screen of a boss attack: a component on the camera's object that blends the picture
// from full colour (0) to full gray (1) while sparing the sprites marked to keep their colour.
// The blend is the state the render backend applies (RenderSystem::SetGrayscaleBlend), written
// every frame after the updates: nothing while the effect is inactive, has no material or its
// blend is 0. Fades run on unscaled time (they play while the game is paused). One live effect
// per runtime (Instance); a second destroys itself.

#include <memory>

#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace game {

class BossGrayscaleEffect : public engine::Component {
 public:
  static constexpr const char* SHADER_NAME = "Hidden/StencilGrayscale";
  static constexpr const char* BLEND_PROPERTY = "_Blend";

  static BossGrayscaleEffect* Instance();

  // May be given by the template; otherwise made from the shader.
  std::shared_ptr<engine::Material> _grayscaleMaterial;

  void EnableEffect(float fadeDuration);
  void DisableEffect(float fadeDuration);
  bool IsActive() const { return _isActive; }
  float Blend() const { return _blend; }

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void KillBlendTween();
  void TweenBlendTo(float end, float duration, bool deactivateAtEnd);
  void ApplyToRenderer();

  bool _isActive = false;
  float _blend = 0.0f;
  engine::TweenPtr _blendTweener;
};

}  // namespace game
