/*
 * Runs one pick as a single coroutine, from the chosen index to the request to hide the screen.
 * The touch block goes on before the first wait and comes off on one shared exit, which success,
 * early stops and errors all reach. The slot states captured before the pick are what the sparkle
 * step later compares against, so capture, pick, strip update and particles must stay in that
 * order.
 */
#include "game/battle/cards/ui/CardSelectionNormalService.h"

#include <exception>

#include "engine/tasks/Awaitables.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"
#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game {

CardSelectionNormalService::CardSelectionNormalService(std::vector<engine::Ref<CardChoiceUI>> cardChoiceUIs,
                                                       std::shared_ptr<CardSelectionUnitSlotService> unitSlotService,
                                                       std::function<CardManager*()> getCardManager,
                                                       std::function<void(bool)> setTouchBlocked,
                                                       std::function<void()> hideViaUIManager)
    : _cardChoiceUIs(std::move(cardChoiceUIs)),
      _unitSlotService(std::move(unitSlotService)),
      _getCardManager(std::move(getCardManager)),
      _setTouchBlocked(std::move(setTouchBlocked)),
      _hideViaUIManager(std::move(hideViaUIManager)) {}

engine::Task<> CardSelectionNormalService::HandleNormalCardSelection(int32_t choiceIndex, CardChoiceList currentChoices,
                                                                     bool isAd) {
  // Holds the service alive through the waits below, even if its owner lets go of it while the
  // coroutine is suspended.
  auto self = shared_from_this();
  // Leaves before touches are blocked, so there is nothing to undo; with three choices, -1 and 3
  // both stop here.
  if (choiceIndex < 0 || choiceIndex >= static_cast<int32_t>(currentChoices.size())) co_return;
  if (_setTouchBlocked) _setTouchBlocked(true);
  std::exception_ptr failure;
  bool close = false;
  try {
    engine::Ref<CardChoiceUI> view;
    // An offer longer than the view list leaves the view empty: the turn and the flight are
    // skipped, but the pick is still applied.
    if (choiceIndex < static_cast<int32_t>(_cardChoiceUIs.size())) view = _cardChoiceUIs[static_cast<size_t>(choiceIndex)];
    bool carryOn = true;
    if (view && view->IsFlipped() && !view->IsRevealed()) {
      auto revealed = co_await view->RevealCardAsync();
      if (revealed == nullptr) carryOn = false;
      else co_await engine::Delay(300, engine::DelayType::Unscaled);
    }
    CardManager* cards = carryOn && _getCardManager ? _getCardManager() : nullptr;
    if (cards != nullptr) {
      const auto& card = currentChoices[static_cast<size_t>(choiceIndex)];
      std::vector<UnitSlotState> previous;
      if (card != nullptr && view) {
        const int32_t target = _unitSlotService ? _unitSlotService->GetTargetSlotIndex(card.get()) : -1;
        if (_unitSlotService) previous = _unitSlotService->CaptureUnitSlotStates();
        // A negative target means no slot to fly to, and the card is applied without a flight.
        if (target >= 0 && _unitSlotService) co_await _unitSlotService->PlayCardFlyToSlotAnimation(view, target);
      } else if (_unitSlotService) {
        previous = _unitSlotService->CaptureUnitSlotStates();
      }
      // The card manager looked up again: the flight spans frames.
      if (CardManager* live = _getCardManager ? _getCardManager() : nullptr) {
        co_await live->SelectCard(choiceIndex, isAd);
        if (_unitSlotService) {
          _unitSlotService->UpdateUnitSlots();
          co_await _unitSlotService->PlayParticleForChangedSlots(std::move(previous));
        }
        co_await engine::Delay(300, engine::DelayType::Unscaled);
        close = true;
      }
    }
  } catch (...) {
    // Kept rather than thrown on at once, so that touches are allowed again before the caller sees
    // the error.
    failure = std::current_exception();
  }
  if (_setTouchBlocked) _setTouchBlocked(false);
  if (failure) std::rethrow_exception(failure);
  // Reached with close set only after SelectCard and the last pause have finished.
  if (close && _hideViaUIManager) _hideViaUIManager();
}

}  // namespace game
