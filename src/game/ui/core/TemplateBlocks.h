#pragma once
// Small building blocks the screen templates share: a box of one colour, a label that lets taps
// through with its text set, and an element built hidden. Kept apart from UITemplates.h so the
// templates that use them do not rebuild every includer of the UI core.

#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ui/core/UITemplates.h"

namespace game {

struct TemplateBlocks {
  // The colour a bar fills with where its screen names none.
  static constexpr engine::Color BAR_FILL_COLOR{0.36f, 0.74f, 1.0f, 1.0f};

  // A bar's fill: a child "Fill" stretched over the slider's own element, under its other parts,
  // that the slider grows with its value. A slider without one shows no value at all.
  static engine::Image* BarFill(engine::Slider& slider, engine::Color color = BAR_FILL_COLOR) {
    engine::GameObject* fill = UITemplates::Element(*slider.gameObject(), "Fill", {0.0f, 0.0f}, {0.0f, 0.0f});
    auto* rect = fill->GetComponent<engine::RectTransform>();
    rect->Stretch();
    fill->transform()->SetAsFirstSibling();
    engine::Image* image = UITemplates::Fill(*fill, color);
    slider.SetFillRect(rect);
    return image;
  }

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
