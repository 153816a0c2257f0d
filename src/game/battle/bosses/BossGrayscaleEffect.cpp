#include "game/battle/bosses/BossGrayscaleEffect.h"

#include "engine/core/Log.h"
#include "engine/object/Object.h"
#include "engine/render/RenderSystem.h"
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
  if (_grayscaleMaterial) return;
  if (!engine::Shader::Exists(SHADER_NAME)) {
    engine::Log::Warning("[BossGrayscaleEffect] Hidden/StencilGrayscale 셰이더를 찾을 수 없습니다.");
    return;
  }
  _grayscaleMaterial = std::make_shared<engine::Material>(SHADER_NAME);
}

void BossGrayscaleEffect::OnDestroy() {
  KillBlendTween();
  if (Slot().Get() == this) {
    Slot() = {};
    engine::RenderSystem::Default().SetGrayscaleBlend(0.0f);
  }
}

void BossGrayscaleEffect::OnDisable() {
  if (Slot().Get() == this) engine::RenderSystem::Default().SetGrayscaleBlend(0.0f);
}

void BossGrayscaleEffect::KillBlendTween() {
  if (_blendTweener) _blendTweener->Kill(false);
  _blendTweener.reset();
}

void BossGrayscaleEffect::TweenBlendTo(float end, float duration, bool deactivateAtEnd) {
  engine::Ref<BossGrayscaleEffect> self(this);
  _blendTweener = engine::Tweens::To<float>([self] { return self ? self->_blend : 0.0f; },
                                            [self](const float& v) {
                                              if (BossGrayscaleEffect* e = self.Get()) e->_blend = v;
                                            },
                                            end, duration);
  _blendTweener->SetUpdate(engine::TweenTime::Unscaled).SetTarget(this);
  if (deactivateAtEnd) {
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

void BossGrayscaleEffect::LateUpdate() { ApplyToRenderer(); }

void BossGrayscaleEffect::ApplyToRenderer() {
  if (Slot().Get() != this) return;
  float applied = 0.0f;
  if (_isActive && _grayscaleMaterial && _blend > 0.0f) {
    _grayscaleMaterial->SetFloat(BLEND_PROPERTY, _blend);
    applied = _blend;
  }
  engine::RenderSystem::Default().SetGrayscaleBlend(applied);
}

}  // namespace game
