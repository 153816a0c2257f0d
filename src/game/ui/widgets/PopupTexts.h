#pragma once
// The text values of a popup's opening: a value is applied to its text element only when it is a
// text (std::string or a C string) and the element exists.

#include <any>
#include <optional>
#include <string>

#include "engine/ui/Graphic.h"

namespace game {

struct PopupTexts {
  static std::optional<std::string> TextOf(const std::any& value) {
    if (const auto* s = std::any_cast<std::string>(&value)) return *s;
    if (const auto* c = std::any_cast<const char*>(&value)) return *c ? std::string(*c) : std::string();
    return std::nullopt;
  }
  // True when the value was a text (whether or not the element exists).
  static bool Apply(engine::Text* target, const std::any& value) {
    std::optional<std::string> text = TextOf(value);
    if (!text) return false;
    if (target != nullptr) target->SetText(*text);
    return true;
  }
};

}  // namespace game
