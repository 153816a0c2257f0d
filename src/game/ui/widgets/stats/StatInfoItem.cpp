/*
 * Writes a row's title and value texts. The value string is tried as a number first, and a failed
 * parse is no error but the sign to show the string untouched.
 */
#include "game/ui/widgets/stats/StatInfoItem.h"

#include <cctype>
#include <charconv>
#include <system_error>

#include "engine/ui/Graphic.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

std::optional<float> StatInfoItem::ParseInvariantFloat(std::string_view text) {
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // std::from_chars does not accept a leading plus, so it is taken off here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Digits, one sign, a point and an exponent only: no "inf", "nan" or hexadecimal forms.
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
      return std::nullopt;
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The number must use up the whole text: "1.2.3" stops after 1.2 and is refused. A value too
  // large for a float, such as "1e99", is refused as well.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string StatInfoItem::FormatValue(const std::string& value) {
  const std::optional<float> number = ParseInvariantFloat(value);
  return number ? engine::FormatValue(*number, "0.##") : value;
}

void StatInfoItem::SetData(const std::string& titleKey, const std::string& value) {
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(titleKey));
  if (engine::Text* text = _valueText.Get()) text->SetText(FormatValue(value));
}

}  // namespace game
