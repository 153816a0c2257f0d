/*
 * Draws one module row and turns a tap on its switch into a toggle request to ArkManager. SetUp
 * stores the module with its status and draws everything, SetActiveModule draws just the switch,
 * and OnClickToggle shows the state the manager reports afterwards, not a locally flipped flag.
 * The handler is bound in both SetUp and OnEnable and unbound in OnDisable.
 */
#include "game/modes/ark/ui/modules/ArkModuleSlot.h"

#include <utility>

#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ui/modules/ArkModuleText.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/reddot/RedDotComponent.h"

namespace game {

void ArkModuleSlot::SetUp(std::shared_ptr<ArkModuleDataSO> moduleData, EModuleStatus status, bool isActive) {
  // Read once only, because SetActiveModule moves this same knob. With a laid-out x of 20, an off
  // row stands at -20, and reading again would take -20 for the on side and reverse the switch.
  if (!_toggleDefaultRead) {
    if (engine::RectTransform* knob = _toggleIcon.Get()) _toggleDefaultXPosition = knob->anchoredPosition().x;
    _toggleDefaultRead = true;
  }
  _moduleData = std::move(moduleData);
  _status = status;
  _isActive = isActive;
  if (_moduleData) arkui::ShowModule(*_moduleData, _nameText, _descriptionText, _iconImage);
  const bool owned = status == EModuleStatus::Owned;
  arkui::SetShown(_dimmedOverlay.Get(), !owned);
  if (engine::Button* toggle = _toggle.Get()) toggle->SetInteractable(owned);
  SetActiveModule(isActive && owned);
  if (RedDotComponent* badge = _redDot.Get(); badge != nullptr && owned && _moduleData)
    badge->SetNodeID(engine::Format("Lobby.Ark.Module.{0}", _moduleData->moduleId));
  SetUpButtons();
}

void ArkModuleSlot::SetActiveModule(bool isActive) {
  if (engine::RectTransform* knob = _toggleIcon.Get()) {
    engine::Vector2 position = knob->anchoredPosition();
    position.x = isActive ? _toggleDefaultXPosition : -_toggleDefaultXPosition;
    knob->SetAnchoredPosition(position);
  }
  arkui::SetShown(_activeFill.Get(), isActive);
  if (engine::Text* text = _onOffText.Get())
    text->SetText(LocalizationManager::GetLocalizedText(isActive ? "setting_on" : "setting_off"));
}

void ArkModuleSlot::OnClickToggle() {
  if (!_moduleData || _status != EModuleStatus::Owned) return;
  ArkManager* ark = FindManagerQuietly<ArkManager>();
  if (ark == nullptr) return;
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  const int32_t moduleId = _moduleData->moduleId;
  // ToggleModule can lead to this row's destruction, so the reference is tested before any member
  // is touched again; the id is a local for the same reason.
  engine::Ref<ArkModuleSlot> self(this);
  ark->ToggleModule(moduleId);
  // The toggle tells the open list, which rebuilds its rows (this one is destroyed at the frame's end).
  if (!self) return;
  // Reading the state back keeps the switch right even when the manager leaves the module as it
  // was.
  _isActive = ark->IsModuleActive(moduleId);
  SetActiveModule(_isActive);
}

void ArkModuleSlot::OnEnable() { SetUpButtons(); }
void ArkModuleSlot::OnDisable() { CleanUp(); }

void ArkModuleSlot::SetUpButtons() {
  if (engine::Button* toggle = _toggle.Get()) {
    toggle->onClick.RemoveAll(this);
    toggle->onClick.Add(this, [this] { OnClickToggle(); });
  }
}

void ArkModuleSlot::CleanUp() {
  if (engine::Button* toggle = _toggle.Get()) toggle->onClick.RemoveAll(this);
}

}  // namespace game
