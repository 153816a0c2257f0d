#pragma once
// Scrolls an event tab's horizontal progress track so that one item sits in the middle of the
// view: position (item's left + half its width − half the view) / (content − view), clamped to
// 0…1, reached by an ease-out-cubic tween of `seconds`. Nothing when the content fits the view.
// The running tween is kept in `tween` (a new scroll kills the old one); it stops once `alive`
// answers false.

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

struct HorizontalTrackScroll {
  static void Centre(engine::ScrollRect* view, engine::RectTransform* item, float seconds, engine::TweenPtr& tween,
                     std::function<bool()> alive);
};

}  // namespace game
