#pragma once
// The animations of the list popups (daily quests, the roadmap):
// - SlideInRowAsync: one row turns transparent, the list's layout is rebuilt after a frame, then
//   the row moves 800 units to the right of its laid-out place, turns opaque, waits
//   index × 0.05 s of game time and slides back over 0.4 s (out-cubic);
// - OpenAsync: the popup fades from 0 to 1 while its body scales from 0.8 to 1 (out-back), 0.3 s;
// - CloseAsync: the body scales back to 0.8 in 0.2 s (in-back), the popup fading out with it
//   unless asked to stay opaque (the roadmap's popups only shrink).
// Each ends early, touching nothing, once its objects are gone.

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace game {

struct PopupListAnimations {
  static constexpr float ROW_OFFSET = 800.0f;
  static constexpr float ROW_SECONDS = 0.4f;
  static constexpr float ROW_STAGGER_SECONDS = 0.05f;
  static constexpr float OPEN_SECONDS = 0.3f;
  static constexpr float CLOSE_SECONDS = 0.2f;
  static constexpr float BODY_START_SCALE = 0.8f;

  static engine::Task<> SlideInRowAsync(engine::Ref<engine::RectTransform> row, engine::Ref<engine::RectTransform> list,
                                        int32_t index);
  static engine::Task<> OpenAsync(engine::Ref<engine::CanvasGroup> group, engine::Ref<engine::Transform> body);
  static engine::Task<> CloseAsync(engine::Ref<engine::CanvasGroup> group, engine::Ref<engine::Transform> body,
                                   bool fadeOut = true);
};

}  // namespace game
