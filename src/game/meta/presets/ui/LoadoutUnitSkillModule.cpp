/*
 * Shows or hides the unit-skin panel by what UnitSkinManager reports and passes refreshes on to
 * the skill slots. Initialize must run first, as it finds the manager the other methods read.
 */
#include "game/meta/presets/ui/LoadoutUnitSkillModule.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/UnitSkinManager.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillEquipPanelUI.h"
#include "game/meta/skins/ui/unit/UnitSkinSkillSlotUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

void LoadoutUnitSkillModule::Initialize(int32_t slotIndex) {
  // Looked up before the visibility test below; a missing manager counts as locked.
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  LoadoutModuleBase::Initialize(slotIndex);
  SetVisible(IsUnlocked());
  // Each widget gets its own place in the row, not the loadout's slotIndex.
  for (size_t i = 0; i < _skillSlots.size(); ++i)
    if (UnitSkinSkillSlotUI* slot = _skillSlots[i].Get()) slot->Initialize(static_cast<int32_t>(i), nullptr);
}

bool LoadoutUnitSkillModule::IsUnlocked() {
  return _unitSkinManager != nullptr && !_unitSkinManager->GetUnlockedSkins().empty();
}

void LoadoutUnitSkillModule::UpdateDisplay() {
  // Tested on every refresh, so a first skin gained later brings the panel back.
  if (!IsUnlocked()) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  for (const auto& slot : _skillSlots)
    if (UnitSkinSkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
}

void LoadoutUnitSkillModule::OnEditButtonClicked() {
  LoadoutModuleBase::OnEditButtonClicked();
  if (_uiManager != nullptr) _uiManager->Show<UnitSkinSkillEquipPanelUI>();
}

}  // namespace game
