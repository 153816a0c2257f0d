#pragma once
// The look of a button that cannot be pressed yet: its face turns a dark slate (or the colour a
// screen gives, to suit its own label), so a grey label on it still reads, and takes its own colour
// back once the button can be pressed. The face's own colour is kept on the button the first time
// it is drawn off. The label's colour stays with the caller (each screen names its own).

#include <optional>

#include "engine/object/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Button;
}

namespace game {

class DisabledButtonFace : public engine::Component {
 public:
  static constexpr engine::Color FACE_COLOR{0.20f, 0.22f, 0.27f, 1.0f};

  // Draws `button`'s face for `enabled`, `offFace` while it cannot be pressed (nothing without a
  // button or a face).
  static void Show(engine::Button* button, bool enabled, engine::Color offFace = FACE_COLOR);

 private:
  std::optional<engine::Color> _faceColor;
};

}  // namespace game
