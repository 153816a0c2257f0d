/*
 * Shows what is equipped in the equipment slots and takes the chips off on request. Initialize
 * finds the managers and gives the slot widgets their types, after which the base class wires the
 * buttons and draws. The chip button leads through a confirmation to a coroutine that unequips,
 * waits a frame and redraws.
 */
#include "game/meta/presets/ui/LoadoutCharacterModule.h"

#include "engine/tasks/Awaitables.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Enum.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/chips/ChipManager.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/meta/equipment/ui/EquipmentPopup.h"
#include "game/meta/equipment/ui/EquipmentSlot.h"
#include "game/meta/presets/ui/LoadoutPopupUI.h"
#include "game/meta/presets/ui/LoadoutTexts.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ConfirmPopupUI.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void LoadoutCharacterModule::Initialize(int32_t slotIndex) {
  _equipmentManager = FindManagerQuietly<EquipmentManager>();
  _chipManager = FindManagerQuietly<ChipManager>();
  size_t i = 0;
  // Widgets pair with types by position: the first array element gets the first enum value, and
  // values past the array's end get no widget. UpdateDisplay walks the same order, so the two
  // loops must change together.
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    if (i >= _equipmentSlots.size()) break;
    if (EquipmentSlot* slot = _equipmentSlots[i].Get()) {
      slot->Initialize(type);
      slot->SetReadOnly(true);
    }
    ++i;
  }
  // Comes last because the base class draws at once, and UpdateDisplay returns early while
  // _equipmentManager is null.
  LoadoutModuleBase::Initialize(slotIndex);
}

void LoadoutCharacterModule::SetupButtons() {
  LoadoutModuleBase::SetupButtons();
  if (engine::Button* button = _unequipChipsButton.Get()) {
    // Without the clear, a second Initialize would add a second handler and one click would ask
    // twice.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnUnequipChipsClicked(); });
  }
}

void LoadoutCharacterModule::OnDestroy() {
  LoadoutModuleBase::OnDestroy();
  if (engine::Button* button = _unequipChipsButton.Get()) button->onClick.RemoveAll(this);
}

void LoadoutCharacterModule::UpdateDisplay() {
  if (_equipmentManager == nullptr) return;
  const auto& equipped = _equipmentManager->EquippedItems();
  size_t i = 0;
  for (EquipmentType type : engine::EnumValues<EquipmentType>()) {
    if (i >= _equipmentSlots.size()) break;
    if (EquipmentSlot* slot = _equipmentSlots[i].Get()) {
      // A type with nothing equipped has no entry in the map and gives the widget null.
      const auto it = equipped.find(type);
      slot->SetEquipment(it != equipped.end() ? it->second : nullptr, _equipmentManager->GetEnhancementLevel(type));
    }
    ++i;
  }
}

void LoadoutCharacterModule::OnShortcutButtonClicked() {
  LoadoutModuleBase::OnShortcutButtonClicked();
  if (_uiManager == nullptr) return;
  _uiManager->Hide<LoadoutPopupUI>();
  if (_uiManager->IsOpened<EquipmentPopup>() == nullptr) _uiManager->Show<EquipmentPopup>();
}

void LoadoutCharacterModule::OnUnequipChipsClicked() {
  AudioUtils::PlayButtonClick();
  engine::Ref<LoadoutCharacterModule> self(this);
  ConfirmPopupUI::ShowConfirmPopup(
      LoadoutTexts::TextOr("loadout_unequip_chips_confirm", "장착된 모든 칩을 해제하시겠습니까?"),
      LoadoutTexts::Text("confirm"), LoadoutTexts::Text("cancel"), [self] {
        // The panel may be destroyed while the confirmation is open; the answer then does nothing.
        if (LoadoutCharacterModule* module = self.Get()) module->UnequipAllChipsAsync().Forget();
      });
}

engine::Task<> LoadoutCharacterModule::UnequipAllChipsAsync() {
  if (_chipManager == nullptr) co_return;
  engine::Ref<LoadoutCharacterModule> self(this);
  ServerLoadingPopupUI::Show(LoadoutTexts::Text("loading"));
  try {
    // The loop walks a copy, so that removing chips on the way cannot invalidate its iterators.
    const ChipManager::EquippedMap copy = _chipManager->EquippedChips();
    for (const auto& [type, sockets] : copy)
      for (const auto& [socket, chip] : sockets) _chipManager->UnequipChip(type, socket, true);
    co_await engine::NextFrame();
    // The panel can also go away during the awaited frame, so its members are used again only
    // after this check.
    if (self.Get() != nullptr) {
      UpdateDisplay();
      ToastManager::ShowToast(LoadoutTexts::Text("loadout_chips_unequipped"), 0.1f);
    }
  } catch (...) {
    // A failure ends the removal; the chips already taken off stay off.
  }
  // Reached after success and failure alike, so that the loading popup does not stay up.
  ServerLoadingPopupUI::Hide();
}

}  // namespace game
