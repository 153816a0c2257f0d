/*
 * Shows or hides the Vordan-skin panel by what VordanSkinManager reports, and refreshes its slots
 * and count. Initialize must run first, as it finds the manager used later.
 */
#include "game/meta/presets/ui/LoadoutVordanSkinModule.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/vordan/VordanSkinManager.h"
#include "game/meta/vordan/ui/VordanSkinSkillEquipPanelUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

void LoadoutVordanSkinModule::Initialize(int32_t slotIndex) {
  _vordanSkinManager = FindManagerQuietly<VordanSkinManager>();
  LoadoutModuleBase::Initialize(slotIndex);
  SetVisible(IsUnlocked());
  // Slots are initialised even while the panel is hidden, so a later UpdateDisplay can show them
  // at once.
  for (size_t i = 0; i < _skillSlots.size(); ++i)
    if (VordanSkinSkillSlotUI* slot = _skillSlots[i].Get()) slot->Initialize(static_cast<int32_t>(i), nullptr);
}

bool LoadoutVordanSkinModule::IsUnlocked() {
  return _vordanSkinManager != nullptr && !_vordanSkinManager->GetUnlockedSkins().empty();
}

void LoadoutVordanSkinModule::UpdateDisplay() {
  // This return also covers a missing manager, which the count below dereferences without a test
  // of its own.
  if (!IsUnlocked()) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  for (const auto& slot : _skillSlots)
    if (VordanSkinSkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
  // Two equipped skills pass 2 and 3.
  UpdateCountText(static_cast<int32_t>(_vordanSkinManager->GetEquippedSkills().size()), MaxSkillSlots);
}

void LoadoutVordanSkinModule::OnEditButtonClicked() {
  LoadoutModuleBase::OnEditButtonClicked();
  // Without a UI manager only the base class's handling takes place.
  if (_uiManager != nullptr) _uiManager->Show<VordanSkinSkillEquipPanelUI>();
}

}  // namespace game
