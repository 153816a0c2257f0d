/*
 * Switches a button's face between its own colour and an off colour, using a component on the
 * button as memory between calls.
 */
#include "game/ui/widgets/buttons/DisabledButtonFace.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace game {

void DisabledButtonFace::Show(engine::Button* button, bool enabled, engine::Color offFace) {
  engine::Graphic* face = button != nullptr ? button->targetGraphic() : nullptr;
  if (face == nullptr) return;
  auto* kept = button->gameObject()->GetComponent<DisabledButtonFace>();
  if (kept == nullptr) {
    if (enabled) return;
    kept = button->gameObject()->AddComponent<DisabledButtonFace>();
  }
  // Stored once; storing again on a repeated off call would keep the off colour as the face's own.
  if (!kept->_faceColor) kept->_faceColor = face->color();
  face->SetColor(enabled ? *kept->_faceColor : offFace.WithAlpha(kept->_faceColor->a));
}

}  // namespace game
