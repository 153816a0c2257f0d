/*
 * Converts an item's place in the content into a normalized scroll position and tweens the view
 * there, with both tween callbacks reaching the view through a Ref instead of the raw pointer.
 */
#include "game/events/kit/ui/HorizontalTrackScroll.h"

#include <algorithm>
#include <utility>

#include "engine/object/Ref.h"
#include "engine/tween/Tweens.h"

namespace game {

void HorizontalTrackScroll::Centre(engine::ScrollRect* view, engine::RectTransform* item, float seconds,
                                   engine::TweenPtr& tween, std::function<bool()> alive) {
  if (view == nullptr || item == nullptr) return;
  engine::RectTransform* content = view->content();
  engine::RectTransform* viewport =
      view->viewport() != nullptr ? view->viewport() : view->GetComponent<engine::RectTransform>();
  if (content == nullptr || viewport == nullptr) return;
  const float contentWidth = content->rect().width;
  const float viewWidth = viewport->rect().width;
  // Leaving here when the content fits also keeps the divisor below above zero.
  if (contentWidth <= viewWidth) return;
  // The item's left edge measured from the content's left edge.
  const float left = content->InverseTransformPoint(item->TransformPoint({item->rect().xMin(), 0.0f})).x - content->rect().xMin();
  // With content 1000 wide, a view of 400 and a 100-wide item at 500, this is (500 + 50 - 200) /
  // 600, about 0.58; an item at 0 gives -0.25, clamped to 0.
  const float target = std::clamp((left + item->rect().width / 2.0f - viewWidth / 2.0f) / (contentWidth - viewWidth), 0.0f, 1.0f);
  if (tween) tween->Kill();
  engine::Ref<engine::ScrollRect> scrolled(view);
  tween = engine::Tweens::To<float>(
      [scrolled] { return scrolled ? scrolled->horizontalNormalizedPosition() : 0.0f; },
      [scrolled](const float& value) {
        if (engine::ScrollRect* s = scrolled.Get()) s->SetHorizontalNormalizedPosition(value);
      },
      target, seconds);
  std::function<bool()> stillAlive = std::move(alive);
  // An empty `alive` counts as alive; calling it unchecked would throw.
  tween->SetEase(engine::Ease::OutCubic).SetLink([stillAlive, scrolled] { return scrolled && (!stillAlive || stillAlive()); });
}

}  // namespace game
