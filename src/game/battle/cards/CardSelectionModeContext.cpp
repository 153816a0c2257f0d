/*
 * Resolves a view index to a pointer, with null for indexes outside the list, so callers must
 * check.
 */
#include "game/battle/cards/CardSelectionModeContext.h"

#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game {

CardChoiceUI* CardSelectionModeContext::View(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(CardChoiceUIs.size())) return nullptr;
  return CardChoiceUIs[static_cast<size_t>(index)].Get();
}

}  // namespace game
