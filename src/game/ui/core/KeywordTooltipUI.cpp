/*
 * Keeps a shared keyword record, taken from an opening value or set directly with a screen point,
 * and writes its localised name and description into the tooltip.
 */
#include "game/ui/core/KeywordTooltipUI.h"

#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

bool KeywordTooltipUI::TakeContent(const std::any& value) {
  std::shared_ptr<const KeywordDataSO> record;
  // any_cast matches exact types, so const and non-const pointers are tried separately. A null
  // pointer or another type returns false and keeps the previous record.
  if (const auto* held = std::any_cast<std::shared_ptr<const KeywordDataSO>>(&value)) record = *held;
  if (const auto* held = std::any_cast<std::shared_ptr<KeywordDataSO>>(&value)) record = *held;
  if (record == nullptr) return false;
  _data = std::move(record);
  return true;
}

void KeywordTooltipUI::UpdateContent() {
  if (_data == nullptr) return;
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(_data->displayName));
  if (engine::Text* desc = _descText.Get()) desc->SetText(LocalizationManager::GetLocalizedText(_data->description));
}

void KeywordTooltipUI::SetContentAndScreenPosition(std::shared_ptr<const KeywordDataSO> data,
                                                   engine::Vector2 screenPoint) {
  _data = std::move(data);
  UpdateContent();
  PlaceAt(screenPoint);
}

float KeywordTooltipUI::ClampAxis(float value, float low, float high) const {
  // Unlike std::clamp, defined when low exceeds high: with 10 and 5, 7 gives 10.
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

}  // namespace game
