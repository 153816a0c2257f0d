#pragma once
// The built-in layout of the race tower's special-card popup, drawn with plain colours:
// "UI/RaceTowerSpecialCardSelectionUI" with the five reels "Reel0".."Reel4" (each a "Content" of
// four faces "Face0".."Face3" with "Frame", "Background", "UnitIcon", "SpinningEffect"), the unit
// slots "UnitSlot0".."UnitSlot4" under "UnitSlotsContainer", "TitleText", "AdRemainingText",
// "RefreshFixCountText", the buttons "ConfirmButton" (the pick) and "WatchAdButton", the effects
// "AllSpinningVfx" and "SpinEndVfx", and the detail panel "CardDetailPanel" ("Dim", "PanelRoot"
// with a card view). A template already registered is left alone.

namespace game {

struct RaceTowerSpecialCardTemplates {
  static void RegisterAll();
};

}  // namespace game
