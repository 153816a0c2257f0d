#pragma once
// The gray screen of a boss attack: an image effect on the camera's object that blends the
// camera's picture from full colour (0) to full gray (1) through the "Hidden/StencilGrayscale"
// material, sparing the pixels the scene's stencil marks (the sprites that keep their colour, where
// they lie uppermost). Each rendered picture: copied as it is while the effect is inactive, has no
// material or its blend is 0; drawn through the material whole when the picture has no stencil;
// otherwise drawn over a copy of itself against the picture's own stencil. Fades run on unscaled
// time (they play while the game is paused). One live effect per runtime (Instance); a second
// destroys itself.

#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"

namespace game {

class BossGrayscaleEffect : public engine::ImageEffect {
 public:
  static constexpr const char* SHADER_NAME = "Hidden/StencilGrayscale";
  static constexpr const char* BLEND_PROPERTY = "_Blend";
  static constexpr const char* MAIN_TEXTURE_PROPERTY = "_MainTex";

  static BossGrayscaleEffect* Instance();

  // May be given by the template; otherwise made from the shader.
  std::shared_ptr<engine::Material> _grayscaleMaterial;

  void EnableEffect(float fadeDuration);
  void DisableEffect(float fadeDuration);
  bool IsActive() const { return _isActive; }
  float Blend() const { return _blend; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 public:
  void OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source, engine::RenderTexture* destination) override;
  // Inactive, without material or at blend 0 the picture is copied as it is.
  bool LeavesPictureAsIs() const override { return !_isActive || !_grayscaleMaterial || _blend <= 0.0f; }

 private:
  void KillBlendTween();
  void TweenBlendTo(float end, float duration, bool deactivateAtEnd);

  bool _isActive = false;
  float _blend = 0.0f;
  engine::TweenPtr _blendTweener;
};

}  // namespace game
