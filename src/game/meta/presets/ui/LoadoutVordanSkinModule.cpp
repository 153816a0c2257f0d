#include "game/meta/presets/ui/LoadoutVordanSkinModule.h"

namespace game {

void LoadoutVordanSkinModule::Initialize(int32_t slotIndex) {
  LoadoutModuleBase::Initialize(slotIndex);
  SetVisible(IsUnlocked());
}

void LoadoutVordanSkinModule::UpdateDisplay() {
  if (!IsUnlocked()) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  UpdateCountText(0, MaxSkillSlots);
}

}  // namespace game
