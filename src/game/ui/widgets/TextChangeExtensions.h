#pragma once
// The count-change animation of a number text: the text counts from the previous to the new
// value (0.6 s, out-cubic, whole numbers with halves to even) while its scale takes a small
// punch and its colour flashes green (a rise) or red (no rise), then the colour returns (0.2 s).
// 0.8 s in all, on unscaled time. At most one animation runs per text: a new one stops the
// running one at once, and every animation returns to the colour the text had before the first
// of a run of restarted ones, so a restart in the middle of a flash never keeps the flash colour
// (and the punch of a restart swings around the scale the text had before the first one).

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Color.h"

namespace engine {
class Text;
}

namespace game {

struct TextChangeExtensions {
  static constexpr float COUNT_DURATION = 0.6f;
  static constexpr float PUNCH_DURATION = 0.3f;
  static constexpr float FLASH_DURATION = 0.4f;
  static constexpr float RETURN_DURATION = 0.2f;
  static constexpr engine::Color RISE_COLOR{0.3f, 1.0f, 0.3f, 1.0f};
  static constexpr engine::Color FALL_COLOR{1.0f, 0.3f, 0.3f, 1.0f};

  static void PlayHeroPowerChangeAnimation(engine::Text* text, float previous, float current);
  static void PlayHeroPowerChangeAnimation(engine::Text* text, int32_t previous, int32_t current);

  // The running animation of a text and the colour it returns to; removed when it ends or stops.
  struct Running {
    std::weak_ptr<engine::Sequence> sequence;
    engine::Color endColor;
    engine::Vector2 restScale;
  };
  static std::map<int32_t, Running>& _activeSequences();
};

}  // namespace game
