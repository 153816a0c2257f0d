/*
 * Draws the equipped minions into their slots and hides the panel while the minion feature is
 * locked. A redraw first resets the slots, then fills those that have a usable record and counts
 * them, so a minion taken off leaves no old picture behind. The shortcut goes through the route
 * manager, or opens the minion screen directly when there is none.
 */
#include "game/meta/presets/ui/LoadoutMinionModule.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/ui/MinionMainUI.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/progress/unlocks/ContentUnlockManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/lobby/AcquisitionRouteManager.h"

namespace game {

void LoadoutMinionModule::Initialize(int32_t slotIndex) {
  _minionManager = FindManagerQuietly<MinionManager>();
  _contentUnlockManager = FindManagerQuietly<ContentUnlockManager>();
  _acquisitionRouteManager = FindManagerQuietly<AcquisitionRouteManager>();
  // The base Initialize already draws, so the managers above have to be set before it.
  LoadoutModuleBase::Initialize(slotIndex);
  SetVisible(IsUnlocked());
}

bool LoadoutMinionModule::IsUnlocked() {
  return _contentUnlockManager != nullptr && _contentUnlockManager->IsContentUnlocked(EContentType::Feature_Minion);
}

void LoadoutMinionModule::UpdateDisplay() {
  if (!IsUnlocked()) {
    SetVisible(false);
    return;
  }
  SetVisible(true);
  if (_minionManager == nullptr) return;
  for (size_t i = 0; i < static_cast<size_t>(MaxMinionSlots); ++i) {
    if (i < _minionIconSlots.size())
      if (engine::Image* icon = _minionIconSlots[i].Get()) {
        icon->SetSprite(_emptySlotSprite);
        // White leaves the empty-slot sprite untinted; defaultColor is used only when there is no
        // such sprite.
        icon->SetColor(_emptySlotSprite ? engine::Color::White() : defaultColor);
      }
    if (i < _minionNameTexts.size())
      if (engine::Text* name = _minionNameTexts[i].Get()) name->gameObject()->SetActive(false);
  }
  int32_t count = 0;
  for (const MinionSaveData& record : _minionManager->GetEquippedMinions()) {
    // equipSlot serves as an index below, so only 0 and 1 pass. A value of -1 would turn into a
    // huge number in the cast to size_t.
    if (record.equipSlot < 0 || record.equipSlot >= MaxMinionSlots) continue;
    const auto slot = static_cast<size_t>(record.equipSlot);
    engine::Image* icon = slot < _minionIconSlots.size() ? _minionIconSlots[slot].Get() : nullptr;
    if (icon == nullptr) continue;
    auto data = _minionManager->GetMinionData(record.minionId);
    if (!data) continue;
    icon->SetSprite(_minionManager->GetMinionIcon(static_cast<const MinionData&>(*data).id));
    icon->SetColor(engine::Color::White());
    if (slot < _minionNameTexts.size())
      if (engine::Text* name = _minionNameTexts[slot].Get()) {
        name->gameObject()->SetActive(true);
        name->SetText(static_cast<const MinionData&>(*data).name);
      }
    // Counts only minions that were drawn: of two equipped records, one without minion data is
    // skipped and the text reads 1/2.
    ++count;
  }
  UpdateCountText(count, MaxMinionSlots);
}

void LoadoutMinionModule::OnShortcutButtonClicked() {
  LoadoutModuleBase::OnShortcutButtonClicked();
  if (_acquisitionRouteManager != nullptr)
    _acquisitionRouteManager->ExecuteAcquisitionRoute(EAcquisitionRouteType::Minion);
  else if (_uiManager != nullptr)
    _uiManager->Show<MinionMainUI>();
}

}  // namespace game
