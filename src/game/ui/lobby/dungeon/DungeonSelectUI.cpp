/*
 * The close button is wired at creation and unwired at destruction, while each opening sets up the
 * currency bar again with the wallet found at that moment. Closing goes through the UIManager by
 * screen type. The slots are held here only so that the first one's button can be located.
 */
#include "game/ui/lobby/dungeon/DungeonSelectUI.h"

#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/lobby/dungeon/DungeonSlotDisplay.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/reddot/RedDotManager.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

void DungeonSelectUI::OnCreate() {
  UIBase::OnCreate();
  // Assigned after the base call, so this value is the one that stands when OnCreate ends.
  uiPosition = eUIPosition::Popup;
  if (engine::Button* close = _closeButton.Get()) {
    close->onClick.RemoveAll(this);
    close->onClick.Add(this, &DungeonSelectUI::OnCloseClicked);
  }
}

void DungeonSelectUI::OnDestroy() {
  if (engine::Button* close = _closeButton.Get()) close->onClick.RemoveAll(this);
}

void DungeonSelectUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  if (TopCurrencyBoxComponent* bar = _topCurrencyBox.Get()) {
    bar->Initialize({ECurrencyType::Gold, ECurrencyType::Gem, ECurrencyType::Stamina},
                    FindManagerQuietly<CurrencyManager>(), false);
    bar->Refresh();
  }
  if (RedDotManager* dots = FindManagerQuietly<RedDotManager>()) dots->CheckDungeonChallengeAvailability();
}

void DungeonSelectUI::OnCloseClicked() { ClosePanel(); }

void DungeonSelectUI::ClosePanel() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<DungeonSelectUI>();
}

// Relies on the lucky dungeon being first in _dungeonSlots; the slot's mode is not checked. A
// destroyed slot or one without a button also gives null.
engine::RectTransform* DungeonSelectUI::GetLuckyDungeonSlotButtonTransform() const {
  if (_dungeonSlots.empty()) return nullptr;
  DungeonSlotDisplay* slot = _dungeonSlots.front().Get();
  engine::Button* button = slot != nullptr ? slot->SlotButton() : nullptr;
  return button != nullptr ? button->GetComponent<engine::RectTransform>() : nullptr;
}

}  // namespace game
