#pragma once
// The loadout screens' texts: read from the string table "LocalizationTables" for the current
// locale; a key with a built-in text falls back to it when the table has no text for the key.

#include <optional>
#include <string>
#include <string_view>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"

namespace game::LoadoutTexts {

inline constexpr const char* TABLE = "LocalizationTables";

inline std::string Text(std::string_view key) { return LocalizationManager::GetLocalizedText(TABLE, key); }

inline std::string TextOr(std::string_view key, std::string_view builtIn) {
  std::string text = Text(key);
  if (text.empty() || text == key) return std::string(builtIn);
  return text;
}

// The table's format filled with args; the built-in format when the table's result is empty,
// cannot be formatted, or still holds "{0}".
template <class... Args>
std::string FormatOr(std::string_view key, std::string_view builtIn, const Args&... args) {
  const std::string format = Text(key);
  if (!format.empty() && format != key) {
    std::optional<std::string> text = engine::TryFormat(format, args...);
    if (text && !text->empty() && text->find("{0}") == std::string::npos) return *text;
  }
  return engine::TryFormat(builtIn, args...).value_or(std::string(builtIn));
}

}  // namespace game::LoadoutTexts
