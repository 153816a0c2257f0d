/*
 * Drives the gray blend with a tween and draws it into each rendered picture. EnableEffect and
 * DisableEffect replace the running fade, which moves _blend; OnRenderImage reads that value and
 * chooses between a plain copy, a full pass and a pass against the stencil. The live instance sits
 * in a per-runtime slot, claimed in Awake and given up in OnDestroy.
 */
#include "game/battle/bosses/BossGrayscaleEffect.h"

#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RuntimeLocal.h"

namespace game {

namespace {

struct GrayscaleSlot {
  engine::Ref<BossGrayscaleEffect> instance;
  void Attach(engine::Engine&) {}
};

engine::Ref<BossGrayscaleEffect>& Slot() { return engine::RuntimeLocal<GrayscaleSlot>::Get().instance; }

}  // namespace

BossGrayscaleEffect* BossGrayscaleEffect::Instance() { return Slot().Get(); }

void BossGrayscaleEffect::Awake() {
  if (BossGrayscaleEffect* other = Slot().Get(); other != nullptr && other != this) {
    engine::Object::Destroy(this);
    return;
  }
  Slot() = engine::Ref<BossGrayscaleEffect>(this);
  // A material that is already set is kept; without it or the shader, the effect stays but
  // pictures pass through unchanged.
  if (_grayscaleMaterial) return;
  if (!engine::Shader::Exists(SHADER_NAME)) {
    engine::Log::Warning("[BossGrayscaleEffect] Hidden/StencilGrayscale 셰이더를 찾을 수 없습니다.");
    return;
  }
  _grayscaleMaterial = std::make_shared<engine::Material>(SHADER_NAME);
}

void BossGrayscaleEffect::OnDestroy() {
  KillBlendTween();
  // A duplicate destroyed by Awake also comes through here, so only the holder of the slot may
  // empty it.
  if (Slot().Get() == this) Slot() = {};
}

void BossGrayscaleEffect::KillBlendTween() {
  if (_blendTweener) _blendTweener->Kill(false);
  _blendTweener.reset();
}

void BossGrayscaleEffect::TweenBlendTo(float end, float duration, bool deactivateAtEnd) {
  // The callbacks hold a Ref, not a bare pointer, and check it on each call, since the tween could
  // outlast the component.
  engine::Ref<BossGrayscaleEffect> self(this);
  _blendTweener = engine::Tweens::To<float>([self] { return self ? self->_blend : 0.0f; },
                                            [self](const float& v) {
                                              if (BossGrayscaleEffect* e = self.Get()) e->_blend = v;
                                            },
                                            end, duration);
  _blendTweener->SetUpdate(engine::TweenTime::Unscaled).SetTarget(this);
  if (deactivateAtEnd) {
    // The effect stays active until the fade-out ends; clearing the flag at the start would snap
    // the picture to full colour.
    _blendTweener->OnComplete([self] {
      if (BossGrayscaleEffect* e = self.Get()) e->_isActive = false;
    });
  }
  engine::Tweens::Link(*_blendTweener, this);
}

void BossGrayscaleEffect::EnableEffect(float fadeDuration) {
  _isActive = true;
  KillBlendTween();
  if (fadeDuration <= 0.0f) {
    _blend = 1.0f;
  } else {
    TweenBlendTo(1.0f, fadeDuration, false);
  }
}

void BossGrayscaleEffect::DisableEffect(float fadeDuration) {
  KillBlendTween();
  if (fadeDuration <= 0.0f) {
    _blend = 0.0f;
    _isActive = false;
  } else {
    TweenBlendTo(0.0f, fadeDuration, true);
  }
}

void BossGrayscaleEffect::OnRenderImage(const std::shared_ptr<engine::RenderTexture>& source,
                                        engine::RenderTexture* destination) {
  if (!source) return;
  if (LeavesPictureAsIs()) {
    engine::Graphics::Blit(*source, destination);
    return;
  }
  if (source->depth() < 24) {
    // No stencil to honour: the whole picture through the material.
    _grayscaleMaterial->SetFloat(BLEND_PROPERTY, _blend);
    engine::Graphics::Blit(source, destination, *_grayscaleMaterial);
    return;
  }
  // Keep the scene's stencil: the picture is drawn over a copy of itself into a target made of the
  // destination's colour and the source's depth and stencil.
  std::shared_ptr<engine::RenderTexture> temporary;
  engine::RenderTexture* target = destination;
  // With no destination there is no colour buffer to pair with the source's depth, so a temporary
  // target stands in. It asks for 0 depth bits because the source's depth buffer is used.
  if (target == nullptr) {
    temporary = engine::RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
    target = temporary.get();
  }
  // Pixels the stencil test rejects keep this plain picture, so it must be laid down before the
  // quad.
  engine::Graphics::Blit(*source, target);
  std::shared_ptr<engine::RenderTexture> copy =
      engine::RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
  // The material samples this copy because a texture should not be read while it is being drawn
  // to.
  engine::Graphics::Blit(*target, copy.get());
  engine::Graphics::SetRenderTarget(target->colorBuffer(), source->depthBuffer());
  _grayscaleMaterial->SetTexture(MAIN_TEXTURE_PROPERTY, copy);
  _grayscaleMaterial->SetFloat(BLEND_PROPERTY, _blend);
  // The texture and blend are set first, so that the pass is bound with this picture's values.
  _grayscaleMaterial->SetPass(0);
  engine::Graphics::DrawFullScreenQuad();
  engine::RenderTexture::ReleaseTemporary(copy);
  if (temporary) {
    // The finished picture still has to reach the null destination before the temporary target is
    // released.
    engine::Graphics::Blit(*temporary, nullptr);
    engine::RenderTexture::ReleaseTemporary(temporary);
  }
}

}  // namespace game
