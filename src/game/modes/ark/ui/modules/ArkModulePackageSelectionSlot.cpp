/*
 * Fills one chooser row from a module record and passes taps on, by module id, to the callback
 * given in SetUp. A tap does not change the check mark here: the callback's owner decides and
 * calls RefreshSelected, so a refused pick leaves the mark as it was.
 */
#include "game/modes/ark/ui/modules/ArkModulePackageSelectionSlot.h"

#include <utility>

#include "game/modes/ark/ui/modules/ArkModuleText.h"
#include "game/modes/ark/ui/ArkUiHelpers.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

void ArkModulePackageSelectionSlot::SetUp(std::shared_ptr<ArkModuleDataSO> moduleData, bool isSelected, bool isSelectable,
                                          ClickCallback onClick) {
  _moduleData = std::move(moduleData);
  _isSelectable = isSelectable;
  _onClick = std::move(onClick);
  if (_moduleData) arkui::ShowModule(*_moduleData, _nameText, _descriptionText, _iconImage);
  arkui::SetShown(_dimmedOverlay.Get(), !isSelectable);
  if (engine::Button* toggle = _toggle.Get()) toggle->SetInteractable(isSelectable);
  RefreshSelected(isSelected);
  // Binds the tap handler directly, so the row answers taps whichever of SetUp and enabling comes
  // first; the handler is removed before it is added, so running both still gives one call per
  // tap.
  OnEnable();
}

void ArkModulePackageSelectionSlot::RefreshSelected(bool isSelected) {
  _isSelected = isSelected;
  arkui::SetShown(_toggleIcon.Get(), isSelected);
}

void ArkModulePackageSelectionSlot::OnClickToggle() {
  if (!_moduleData || !_isSelectable) return;
  AudioUtils::RequestPlaySFXUnscaled("BottomTab", 1.0f, 1.0f);
  if (_onClick) _onClick(_moduleData->moduleId);
}

void ArkModulePackageSelectionSlot::OnEnable() {
  if (engine::Button* toggle = _toggle.Get()) {
    toggle->onClick.RemoveAll(this);
    toggle->onClick.Add(this, [this] { OnClickToggle(); });
  }
}

void ArkModulePackageSelectionSlot::OnDisable() {
  if (engine::Button* toggle = _toggle.Get()) toggle->onClick.RemoveAll(this);
}

}  // namespace game
