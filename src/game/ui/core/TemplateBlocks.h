#pragma once
// Small building blocks the screen templates share: a box of one colour, a label that lets taps
// through with its text set, and an element built hidden. Kept apart from UITemplates.h so the
// templates that use them do not rebuild every includer of the UI core.

#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "game/ui/core/UITemplates.h"

namespace game {

struct TemplateBlocks {
  // A child element filled with one colour (taking pointers only when asked).
  static engine::GameObject* Box(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                                 engine::Vector2 position, engine::Color color, bool raycast = false) {
    engine::GameObject* go = UITemplates::Element(parent, name, size, position);
    UITemplates::Fill(*go, color, raycast);
    return go;
  }

  // A centred label that never takes a tap, showing `text`.
  static engine::Text* Caption(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position, float fontSize, const std::string& text = "") {
    engine::Text* label = UITemplates::Label(parent, name, size, position, fontSize);
    label->SetRaycastTarget(false);
    label->SetText(text);
    return label;
  }

  // The element, switched off: shown later by its screen.
  static engine::GameObject* Hidden(engine::GameObject* go) {
    go->SetActive(false);
    return go;
  }
};

}  // namespace game
