/*
 * Runs an offer of which one card may be taken: SetupCards draws the choices and opens the offer,
 * and OnCardSelected passes the first valid pick on and closes it. Initialize with a context has
 * to come first, since without one both return without doing anything.
 */
#include "game/battle/cards/StandardCardSelectionModeService.h"

#include "game/battle/cards/ui/CardSelectionCardSetupService.h"
#include "game/battle/cards/ui/CardSelectionNormalService.h"

namespace game {

void StandardCardSelectionModeService::Initialize(std::shared_ptr<CardSelectionModeContext> context) {
  _context = std::move(context);
  _isCardSelected = false;
  if (_context == nullptr) return;
  _normalService = std::make_shared<CardSelectionNormalService>(_context->CardChoiceUIs, _context->UnitSlotService,
                                                                _context->GetCardManager, _context->SetTouchBlocked,
                                                                _context->HideUI);
}

void StandardCardSelectionModeService::SetupCards(const CardChoiceList& choices) {
  if (_context == nullptr || _context->CardSetupService == nullptr) return;
  _isCardSelected = false;
  _context->CardSetupService->SetupNormalCards(choices, CARD_UI_START_INDEX, CARD_UI_END_INDEX);
}

engine::Task<> StandardCardSelectionModeService::OnCardSelected(int32_t choiceIndex, bool isAd) {
  // Keeps the strategy alive across the await below, should its owner let go of it meanwhile.
  auto self = shared_from_this();
  if (_context == nullptr || !_context->CurrentChoices.has_value()) co_return;
  if (choiceIndex < CARD_UI_START_INDEX || choiceIndex > CARD_UI_END_INDEX || _isCardSelected) co_return;
  // Set before the await, so that a second tap during the handling of the first is already
  // refused.
  _isCardSelected = true;
  if (_normalService == nullptr) co_return;
  co_await _normalService->HandleNormalCardSelection(choiceIndex, *_context->CurrentChoices, isAd);
}

}  // namespace game
