#pragma once
// The card information panels the card pick screen opens from its hero slots, so far as types the
// UI manager can show (their screens come with the card information panels): the combination
// panel of a hero (open value: its EUnitType) and the panel of the cards a slot's hero has taken
// (open value: the slot index). Without a template an opening is refused and logged by the UI
// manager.

#include "game/ui/core/UIBase.h"

namespace game {

class CombineInfoPanel : public UIBase {};
class SelectedCardsInfoPanel : public UIBase {};

}  // namespace game
