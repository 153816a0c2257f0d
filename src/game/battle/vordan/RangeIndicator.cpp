/*
 * Places a circle sprite on the active base and drives its visibility through alpha tweens.
 * ShowRange and HideRange share the single `_fadeTween` and kill the running one before starting
 * another, so two fades never compete for the alpha. The object is inactive between uses, and
 * OnSpawn and OnDespawn reset what a fade or a scale may have left behind.
 */
#include "game/battle/vordan/RangeIndicator.h"

#include "engine/object/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/managers/QuietManagerLookup.h"

namespace game {

void RangeIndicator::OnSpawn() {
  gameObject()->SetActive(false);
  if (_spriteRenderer.Get() == nullptr) _spriteRenderer.Reset(gameObject()->GetComponent<engine::SpriteRenderer>());
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
    sprite->SetColor(_rangeColor);
    sprite->SetSortingLayerName(SORTING_LAYER);
    sprite->SetSortingOrder(SORTING_ORDER);
  }
}

void RangeIndicator::ShowRange(float range) {
  if (_baseSystemManager.Get() == nullptr) _baseSystemManager.Reset(FindManagerQuietly<BaseSystemManager>());
  const BaseSystemManager* bases = _baseSystemManager.Get();
  if (bases == nullptr || !bases->IsBaseActive()) return;
  transform()->SetPosition(bases->BasePosition());
  // The sprite is one unit wide, so the scale is the diameter: a range of 4 gives a scale of 8.
  transform()->SetLocalScale({2.0f * range, 2.0f * range});
  KillFade();
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
    engine::Color start = _rangeColor;
    start.a = 0.0f;
    sprite->SetColor(start);
    _fadeTween = FadeTo(_rangeColor.a, FADE_IN_DURATION);
    _fadeTween->SetEase(engine::Ease::OutQuad);
  }
  gameObject()->SetActive(true);
}

void RangeIndicator::HideRange() {
  KillFade();
  if (_spriteRenderer.Get() == nullptr) {
    gameObject()->SetActive(false);
    return;
  }
  _fadeTween = FadeTo(0.0f, FADE_OUT_DURATION);
  _fadeTween->SetEase(engine::Ease::InQuad);
  // The callback holds a Ref instead of `this`, so it does nothing if the indicator is gone when
  // the fade completes.
  engine::Ref<RangeIndicator> self(this);
  _fadeTween->OnComplete([self] {
    if (RangeIndicator* indicator = self.Get()) indicator->gameObject()->SetActive(false);
  });
}

void RangeIndicator::OnDespawn() {
  KillFade();
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) sprite->SetColor(_rangeColor);
  transform()->SetLocalScale({1.0f, 1.0f});
  gameObject()->SetActive(false);
}

void RangeIndicator::OnDestroy() { KillFade(); }

void RangeIndicator::KillFade() {
  if (_fadeTween) _fadeTween->Kill();
  _fadeTween.reset();
}

// The tween starts from the alpha currently shown, so a fade can take over from an interrupted
// one. With the default colour, hiding 0.1 s into the fade-in starts near 0.225 (out-quad: 0.3 *
// 0.75), not at 0.3.
engine::TweenPtr RangeIndicator::FadeTo(float alpha, float duration) {
  engine::Ref<engine::SpriteRenderer> ref = _spriteRenderer;
  auto tween = engine::Tweens::To<float>(
      [ref] { return ref ? ref->color().a : 0.0f; },
      [ref](const float& value) {
        if (engine::SpriteRenderer* sprite = ref.Get()) {
          engine::Color color = sprite->color();
          color.a = value;
          sprite->SetColor(color);
        }
      },
      alpha, duration);
  tween->SetTarget(this);
  engine::Tweens::Link(*tween, this);
  return tween;
}

}  // namespace game
