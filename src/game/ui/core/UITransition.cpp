/*
 * Runs a screen fade by tweening one image between two colours: Play picks the direction, and Fade
 * shows the image, replaces the running tween and finishes up when the new one completes.
 */
#include "game/ui/core/UITransition.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace game {

void UITransition::Play(UITransitionType transitionType, std::function<void()> complete, float delay, bool keepAlive) {
  switch (transitionType) {
    // With the default colours, FadeIn takes the overlay's alpha from 1 to 0, uncovering the
    // screen.
    case UITransitionType::FadeIn:
      Fade(fadeOutColor, fadeInColor, std::move(complete), delay, keepAlive);
      break;
    case UITransitionType::FadeOut:
      Fade(fadeInColor, fadeOutColor, std::move(complete), delay, keepAlive);
      break;
    default:
      if (complete) complete();
      break;
  }
}

void UITransition::Fade(engine::Color from, engine::Color to, std::function<void()> complete, float delay,
                        bool keepAlive) {
  engine::Image* image = fadeImage.Get();
  if (image == nullptr) return;
  image->gameObject()->SetActive(true);
  image->SetColor(from);
  // Stops the earlier fade so two tweens don't drive the same image's colour.
  if (_tween) _tween->Kill(false);
  engine::Ref<engine::Image> ref(image);
  engine::TweenPtr tween = engine::Tweens::ColorTo(image, to, delay);
  engine::Ref<UITransition> self(this);
  tween->OnComplete([self, ref, complete = std::move(complete), keepAlive] {
    if (UITransition* t = self.Get(); t != nullptr && t->_tween) t->_tween->Kill(false);
    if (complete) complete();
    // Looked up only after complete has run, since that callback may destroy the image.
    if (!keepAlive)
      if (engine::Image* img = ref.Get()) img->gameObject()->SetActive(false);
  });
  _tween = tween;
}

}  // namespace game
