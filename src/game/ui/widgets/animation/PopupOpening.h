#pragma once
// The common opening of the reward, item-detail and similar popups: the dimmed background
// fades in to 0.98 while the panel grows from scale 0 to 1 with a back-out ease, both over the
// popup's animation time, on unscaled time. A popup keeps the running sequence in a field, so a
// new opening (or the closing) stops the one before.

#include "engine/tween/Sequence.h"

namespace engine {
class Graphic;
class Transform;
}  // namespace engine

namespace game {

struct PopupOpening {
  static constexpr float BACKGROUND_ALPHA = 0.98f;

  // The state before the first opening: panel at scale 0, background transparent (either may
  // be absent).
  static void Reset(engine::Graphic* background, engine::Transform* panel);
  // Stops `running` and starts a new opening sequence, stored in `running` and returned so the
  // caller can add to it in the same frame.
  static engine::SequencePtr Start(engine::SequencePtr& running, engine::Graphic* background,
                                   engine::Transform* panel, float duration);
  static void Stop(engine::SequencePtr& running);
};

}  // namespace game
