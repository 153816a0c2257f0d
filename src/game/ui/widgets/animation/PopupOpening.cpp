/*
 * Builds the opening sequence of a popup around a sequence handle owned by the caller. Start and
 * Stop take that handle by reference, so killing the old sequence also empties or replaces the
 * caller's field.
 */
#include "game/ui/widgets/animation/PopupOpening.h"

#include "engine/object/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"

namespace game {

void PopupOpening::Reset(engine::Graphic* background, engine::Transform* panel) {
  if (panel) panel->SetLocalScale({0.0f, 0.0f});
  if (background) background->SetAlpha(0.0f);
}

void PopupOpening::Stop(engine::SequencePtr& running) {
  if (running) running->Kill();
  running.reset();
}

engine::SequencePtr PopupOpening::Start(engine::SequencePtr& running, engine::Graphic* background,
                                        engine::Transform* panel, float duration) {
  Stop(running);
  running = engine::Tweens::Sequence();
  // Both tweens are inserted at time 0 and so run together. The background fades from its current
  // alpha, whereas the panel is put back to scale 0.
  if (background) running->Insert(0.0f, engine::Tweens::Fade(background, BACKGROUND_ALPHA, duration));
  if (panel) {
    panel->SetLocalScale({0.0f, 0.0f});
    running->Insert(0.0f, engine::Tweens::Scale(panel, 1.0f, duration)->SetEase(engine::Ease::OutBack));
  }
  running->SetUpdate(engine::TweenTime::Unscaled);
  return running;
}

}  // namespace game
