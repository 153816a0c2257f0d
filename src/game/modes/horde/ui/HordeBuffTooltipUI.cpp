#include "game/modes/horde/ui/HordeBuffTooltipUI.h"

#include <algorithm>

#include "game/modes/horde/ui/HordeScreenHelpers.h"

namespace game {

bool HordeBuffTooltipUI::TakeContent(const std::any& value) {
  const auto* buff = std::any_cast<HordeDailyBuff>(&value);
  if (buff == nullptr) return false;
  _buffData = *buff;
  return true;
}

void HordeBuffTooltipUI::UpdateContent() {
  if (!_buffData) return;
  horde_ui::SetText(_titleText, _buffData->GetBuffNameWithLevel());
  horde_ui::SetText(_descText, _buffData->GetFormattedDescription());
}

void HordeBuffTooltipUI::SetContentAndScreenPosition(const HordeDailyBuff& buff, engine::Vector2 screenPoint) {
  _buffData = buff;
  UpdateContent();
  PlaceAt(screenPoint);
}

float HordeBuffTooltipUI::ClampAxis(float value, float low, float high) const {
  return std::max(low, std::min(value, high));
}

}  // namespace game
