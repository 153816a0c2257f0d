/*
 * Builds each transition as one sequence whose parts are all inserted at time 0, so they run side
 * by side and the longest one decides when the completion callback fires. That callback does what
 * must wait for the end: turning input on after a show, or calling onHidden after a hide. Targets
 * that are missing are left out of the sequence.
 */
#include "game/meta/equipment/ui/FilterPopupAnimation.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

void FilterPopupAnimation::SetClosedLook() {
  if (engine::CanvasGroup* group = popupGroup.Get()) {
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  if (engine::CanvasGroup* dim = backgroundGroup.Get()) dim->SetAlpha(0.0f);
  if (engine::RectTransform* body = container.Get()) body->SetLocalScale({0.0f, 0.0f});
}

void FilterPopupAnimation::Stop() {
  if (running) running->Kill();
  running.reset();
}

// Input stays off until the whole sequence ends: the dim is done at 0.15 s, but taps are accepted
// only at 0.3 s, when the body is in.
void FilterPopupAnimation::PlayShow(engine::GameObject* owner) {
  Stop();
  auto sequence = engine::Tweens::Sequence();
  if (engine::CanvasGroup* dim = backgroundGroup.Get())
    sequence->Insert(0.0f, engine::Tweens::Fade(dim, 1.0f, BACKGROUND_FADE_DURATION));
  engine::RectTransform* body = container.Get();
  engine::CanvasGroup* group = popupGroup.Get();
  if (body != nullptr && group != nullptr) {
    body->SetLocalScale({0.0f, 0.0f});
    auto scale = engine::Tweens::Scale(body, 1.0f, POPUP_SCALE_DURATION);
    scale->SetEase(engine::Ease::OutBack);
    sequence->Insert(0.0f, scale);
    sequence->Insert(0.0f, engine::Tweens::Fade(group, 1.0f, POPUP_SCALE_DURATION));
  }
  // Copied so that the callback carries its own handle and does not reach back into this struct.
  engine::Ref<engine::CanvasGroup> target = popupGroup;
  sequence->OnComplete([target] {
    if (engine::CanvasGroup* g = target.Get()) {
      g->SetInteractable(true);
      g->SetBlocksRaycasts(true);
    }
  });
  if (owner != nullptr) engine::Tweens::Link(*sequence, owner);
  running = sequence;
  sequence->Play();
}

void FilterPopupAnimation::PlayHide(engine::GameObject* owner, std::function<void()> onHidden) {
  engine::CanvasGroup* group = popupGroup.Get();
  if (group != nullptr) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
  }
  // The show has to be dropped before the hide starts: left running, its completion would turn
  // input back on while the body shrinks.
  Stop();
  auto sequence = engine::Tweens::Sequence();
  engine::RectTransform* body = container.Get();
  if (body != nullptr && group != nullptr) {
    auto scale = engine::Tweens::Scale(body, 0.0f, POPUP_HIDE_DURATION);
    scale->SetEase(engine::Ease::InBack);
    sequence->Insert(0.0f, scale);
    sequence->Insert(0.0f, engine::Tweens::Fade(group, 0.0f, POPUP_HIDE_DURATION));
  }
  if (engine::CanvasGroup* dim = backgroundGroup.Get())
    sequence->Insert(0.0f, engine::Tweens::Fade(dim, 0.0f, POPUP_HIDE_DURATION));
  sequence->OnComplete(std::move(onHidden));
  if (owner != nullptr) engine::Tweens::Link(*sequence, owner);
  running = sequence;
  sequence->Play();
}

}  // namespace game
