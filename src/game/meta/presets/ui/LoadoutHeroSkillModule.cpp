/*
 * Shows the hero skill slots and hides the panel while there is no SkinManager or it reports no
 * unlocked hero skin.
 */
#include "game/meta/presets/ui/LoadoutHeroSkillModule.h"

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/SkinManager.h"
#include "game/meta/skins/ui/SkillEquipPopup.h"
#include "game/meta/skins/ui/SkillSlotUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

void LoadoutHeroSkillModule::Initialize(int32_t slotIndex) {
  // Must precede the base Initialize, whose redraw asks IsUnlocked: with the pointer still null
  // the panel would count as locked.
  _skinManager = FindManagerQuietly<SkinManager>();
  LoadoutModuleBase::Initialize(slotIndex);
  SetVisible(IsUnlocked());
  for (size_t i = 0; i < _skillSlots.size(); ++i)
    if (SkillSlotUI* slot = _skillSlots[i].Get()) slot->Initialize(static_cast<int32_t>(i), nullptr);
}

bool LoadoutHeroSkillModule::IsUnlocked() {
  return _skinManager != nullptr && !_skinManager->GetUnlockedSkinsOnly(ESkinType::Hero).empty();
}

void LoadoutHeroSkillModule::UpdateDisplay() {
  // Asked again at every redraw, so a skin gained since the last one brings the panel back.
  if (!IsUnlocked()) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  for (const auto& slot : _skillSlots)
    if (SkillSlotUI* widget = slot.Get()) widget->UpdateDisplay();
}

void LoadoutHeroSkillModule::OnEditButtonClicked() {
  LoadoutModuleBase::OnEditButtonClicked();
  if (_uiManager != nullptr) _uiManager->Show<SkillEquipPopup>();
}

}  // namespace game
