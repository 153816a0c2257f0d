/*
 * Turns one upgrade parameter into a row's label and value text, reading both values as numbers
 * where it can and localising the current value where it can't.
 */
#include "game/meta/upgrades/ui/UnitUpgradeParameterItem.h"

#include <cmath>
#include <cstdlib>

#include "engine/util/Format.h"
#include "engine/util/String.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

std::optional<double> UnitUpgradeParameterItem::ParseNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Rejects a partly numeric text such as "12abc", where end stops at the "a", and also "inf" and
  // "nan", which strtod itself accepts.
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string UnitUpgradeParameterItem::ValueTextOf(const UpgradeUIParam& param) {
  if (param.paramName == "typeName") return LocalizationManager::GetLocalizedText(param.currentValue);
  const auto current = ParseNumber(param.currentValue);
  if (param.isMaxLevel || param.nextValue.empty())
    return current ? param.currentValue : LocalizationManager::GetLocalizedText(param.currentValue);
  const auto next = ParseNumber(param.nextValue);
  if (!current || !next) return LocalizationManager::GetLocalizedText(param.currentValue);
  const double diff = *next - *current;
  if (std::fabs(diff) <= 0.001) return param.currentValue;
  // A drop from 2.0 to 1.5 shows -0.5: the number brings its own minus sign, so only a rise needs
  // the plus written in.
  return param.currentValue + " <color=#00FF00>" + engine::Format(diff > 0 ? "+{0:F1}" : "{0:F1}", diff) + "</color>";
}

void UnitUpgradeParameterItem::SetParameter(const UpgradeUIParam& param) {
  if (engine::Text* name = _parameterNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(param.paramName));
  if (engine::Text* value = _currentValueText.Get()) {
    value->SetText(ValueTextOf(param));
    value->SetColor(engine::Color::White());
  }
}

}  // namespace game
