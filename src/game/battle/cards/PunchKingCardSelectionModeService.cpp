/*
 * Holds two pick strategies and passes the card calls on to whichever one is active. Initialize
 * has to run first: it builds both strategies over the same context and makes the standard one
 * active, and SetInitialSelectionMode later points at the horde one. Before Initialize there is no
 * active strategy, so the calls do nothing and the index getters answer 0 and 2.
 */
#include "game/battle/cards/PunchKingCardSelectionModeService.h"

#include "game/battle/cards/HordeCardSelectionModeService.h"
#include "game/battle/cards/StandardCardSelectionModeService.h"

namespace game {

void PunchKingCardSelectionModeService::Initialize(std::shared_ptr<CardSelectionModeContext> context) {
  _context = context;
  _hordeService = std::make_shared<HordeCardSelectionModeService>();
  _standardService = std::make_shared<StandardCardSelectionModeService>();
  _hordeService->Initialize(context);
  _standardService->Initialize(context);
  // A borrowed pointer into the shared pointers above; a second Initialize replaces both
  // strategies, so it has to be pointed anew here.
  _activeService = _standardService.get();
  _isInitialSelection = false;
  _currentRound = 0;
  _totalRounds = 0;
}

int32_t PunchKingCardSelectionModeService::GetCardUIStartIndex() const {
  return _activeService != nullptr ? _activeService->GetCardUIStartIndex() : 0;
}

int32_t PunchKingCardSelectionModeService::GetCardUIEndIndex() const {
  return _activeService != nullptr ? _activeService->GetCardUIEndIndex() : 2;
}

void PunchKingCardSelectionModeService::SetupCards(const CardChoiceList& choices) {
  if (_activeService != nullptr) _activeService->SetupCards(choices);
}

engine::Task<> PunchKingCardSelectionModeService::OnCardSelected(int32_t choiceIndex, bool isAd) {
  // Keeps this object, and with it the strategy being awaited, alive until the pick has finished.
  auto self = shared_from_this();
  if (_activeService != nullptr) co_await _activeService->OnCardSelected(choiceIndex, isAd);
}

void PunchKingCardSelectionModeService::OnCardSelectionChanged(CardChoiceUI* cardUI) {
  if (_activeService != nullptr) _activeService->OnCardSelectionChanged(cardUI);
}

void PunchKingCardSelectionModeService::OnClaimButtonClicked() {
  if (_activeService != nullptr) _activeService->OnClaimButtonClicked();
}

void PunchKingCardSelectionModeService::SetInitialSelectionMode(int32_t currentRound, int32_t totalRounds) {
  _activeService = _hordeService.get();
  _currentRound = currentRound;
  _totalRounds = totalRounds;
  _isInitialSelection = true;
}

// Empty outside the numbered picks; round 2 of 5 gives "2/5".
std::string PunchKingCardSelectionModeService::GetRoundProgressText() const {
  if (!_isInitialSelection) return {};
  return std::to_string(_currentRound) + "/" + std::to_string(_totalRounds);
}

}  // namespace game
