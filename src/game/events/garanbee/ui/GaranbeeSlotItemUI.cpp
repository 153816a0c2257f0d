/*
 * Shows one table row in a board slot: Setup stores the row's index, fills the item tile and then
 * resets all three overlays, after which the board switches each one on its own.
 */
#include "game/events/garanbee/ui/GaranbeeSlotItemUI.h"

#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

namespace {

void GaranbeeSlotSwitch(const engine::Ref<engine::GameObject>& element, bool on) {
  if (element) element->SetActive(on);
}

}  // namespace

void GaranbeeSlotItemUI::Setup(const JackpotTableData& row, bool isClaimed) {
  // Stored even without an item display, since the board finds a slot by this index.
  _dataIndex = row.index;
  if (ItemDisplayComponent* display = _itemDisplay.Get()) {
    display->SetShowDetailPopup(true);
    display->SetupItem(row.currencyType, row.amount);
  }
  SetHighlight(false);
  SetWinEffect(false);
  SetClaimed(isClaimed);
}

void GaranbeeSlotItemUI::SetHighlight(bool on) { GaranbeeSlotSwitch(_highlightVFX, on); }
void GaranbeeSlotItemUI::SetWinEffect(bool on) { GaranbeeSlotSwitch(_winVFX, on); }
void GaranbeeSlotItemUI::SetClaimed(bool claimed) { GaranbeeSlotSwitch(_dimOverlay, claimed); }

}  // namespace game
