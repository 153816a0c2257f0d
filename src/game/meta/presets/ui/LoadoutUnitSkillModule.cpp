#include "game/meta/presets/ui/LoadoutUnitSkillModule.h"

#include <set>

#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/skins/UnitSkinManager.h"

namespace game {

void LoadoutUnitSkillModule::Initialize(int32_t slotIndex) {
  _unitSkinManager = FindManagerQuietly<UnitSkinManager>();
  LoadoutModuleBase::Initialize(slotIndex);
  SetVisible(IsUnlocked());
}

bool LoadoutUnitSkillModule::IsUnlocked() {
  return _unitSkinManager != nullptr && !_unitSkinManager->GetUnlockedSkins().empty();
}

void LoadoutUnitSkillModule::UpdateDisplay() {
  if (!IsUnlocked()) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  int32_t used = 0;
  for (int32_t slot = 0; slot < MaxSkillSlots; ++slot)
    if (!_unitSkinManager->GetEquippedSkillsInSlot(slot).empty()) ++used;
  UpdateCountText(used, MaxSkillSlots);
}

}  // namespace game
