/*
 * Animates list rows and whole popups through static coroutines that keep no state between calls.
 * Each sets a start state, builds a tween and awaits it, so a caller can chain further steps. The
 * row slide also waits two frames for layout and checks its references again after those waits,
 * because the objects may be destroyed meanwhile.
 */
#include "game/ui/widgets/animation/PopupListAnimations.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Layout.h"

namespace game {

engine::Task<> PopupListAnimations::SlideInRowAsync(engine::Ref<engine::RectTransform> row,
                                                    engine::Ref<engine::RectTransform> list, int32_t index) {
  if (!row) co_return;
  auto* group = row->gameObject()->GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = row->gameObject()->AddComponent<engine::CanvasGroup>();
  // The row stays transparent while its place in the list is still being worked out.
  group->SetAlpha(0.0f);
  engine::Ref<engine::CanvasGroup> fade(group);
  co_await engine::NextFrame();
  if (!row) co_return;
  // Rebuilding now makes the position read below the laid-out one.
  if (list) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(list.Get());
  co_await engine::NextFrame();
  if (!row) co_return;
  // The resting place must be read before the row is shifted, since it is the target of the slide.
  // A row laid out at x = 20 jumps to 820 and returns to 20.
  const engine::Vector2 laidOut = row->anchoredPosition();
  row->SetAnchoredPosition({laidOut.x + ROW_OFFSET, laidOut.y});
  // Turned opaque only after the shift, so the row is not seen at its final place before sliding
  // in.
  if (fade) fade->SetAlpha(1.0f);
  const float delay = static_cast<float>(index) * ROW_STAGGER_SECONDS;
  // Seconds become rounded milliseconds: index 3 gives 0.15 s and a 150 ms wait. Index 0 skips the
  // wait and starts at once.
  if (delay > 0.0f) co_await engine::Delay(static_cast<int32_t>(delay * 1000.0f + 0.5f), engine::DelayType::Scaled);
  if (!row) co_return;
  auto move = engine::Tweens::AnchorPos(row.Get(), laidOut, ROW_SECONDS);
  move->SetEase(engine::Ease::OutCubic);
  co_await engine::Tweens::WaitForCompletion(move);
}

engine::Task<> PopupListAnimations::OpenAsync(engine::Ref<engine::CanvasGroup> group, engine::Ref<engine::Transform> body) {
  if (group) group->SetAlpha(0.0f);
  if (body) body->SetLocalScale({BODY_START_SCALE, BODY_START_SCALE});
  auto open = engine::Tweens::Sequence();
  // Fade and scale are both joined, so they run side by side and either can be left out when its
  // object is missing.
  if (group) open->Join(engine::Tweens::Fade(group.Get(), 1.0f, OPEN_SECONDS));
  if (body) {
    auto scale = engine::Tweens::Scale(body.Get(), 1.0f, OPEN_SECONDS);
    scale->SetEase(engine::Ease::OutBack);
    open->Join(scale);
  }
  co_await engine::Tweens::WaitForCompletion(open);
}

engine::Task<> PopupListAnimations::CloseAsync(engine::Ref<engine::CanvasGroup> group, engine::Ref<engine::Transform> body,
                                               bool fadeOut) {
  auto close = engine::Tweens::Sequence();
  if (group && fadeOut) close->Join(engine::Tweens::Fade(group.Get(), 0.0f, CLOSE_SECONDS));
  if (body) {
    // The shrink ends at the scale OpenAsync starts from. Nothing here hides or deactivates the
    // popup, which is left to the caller.
    auto scale = engine::Tweens::Scale(body.Get(), BODY_START_SCALE, CLOSE_SECONDS);
    scale->SetEase(engine::Ease::InBack);
    close->Join(scale);
  }
  co_await engine::Tweens::WaitForCompletion(close);
}

}  // namespace game
