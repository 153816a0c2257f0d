/*
 * Keeps the held buff, the set-up flag and the icon's visibility in step: SetupIcon and Clear
 * change all three together, and a tap goes through OnPointerClick to the tooltip.
 */
#include "game/modes/horde/HordeBuffIconComponent.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/horde/ui/HordeBuffTooltipUI.h"
#include "game/modes/horde/ui/HordeScreenHelpers.h"
#include "game/ui/core/UIManager.h"

namespace game {

void HordeBuffIconComponent::SetupIcon(const std::optional<HordeDailyBuff>& dailyBuff) {
  _buffData = dailyBuff;
  if (!dailyBuff) {
    _isInitialized = false;
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  _isInitialized = true;
  horde_ui::ShowBuffIcon(_iconImage.Get(), dailyBuff->buffId, LOG_TAG);
}

void HordeBuffIconComponent::Clear() {
  _buffData.reset();
  _isInitialized = false;
  gameObject()->SetActive(false);
}

void HordeBuffIconComponent::OnPointerClick(engine::PointerEventData& e) {
  if (_isInitialized && _buffData) ShowBuffTooltip(e.position);
}

void HordeBuffIconComponent::ShowBuffTooltip(engine::Vector2 screenPoint) {
  // Checked here as well as in OnPointerClick, because this method is public and dereferences the
  // buff below.
  if (!_buffData) return;
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // Show may return nothing; otherwise the tooltip also gets the buff and the point directly.
  if (auto* tooltip = ui->Show<HordeBuffTooltipUI>(UIParams{*_buffData, screenPoint}))
    tooltip->SetContentAndScreenPosition(*_buffData, screenPoint);
}

}  // namespace game
