/*
 * Turns a tapped card over through its view and tracks the tap in two fields, the processing flag
 * and the index of the latest pick. Initialize resets both for a new offer.
 */
#include "game/battle/cards/ui/CardSelectionLuckyService.h"

#include <exception>

#include "game/battle/cards/ui/CardChoiceLuckyUI.h"

namespace game {

CardSelectionLuckyService::CardSelectionLuckyService(std::vector<engine::Ref<CardChoiceLuckyUI>> cardChoiceLuckyUIs,
                                                     std::shared_ptr<CardSelectionUnitSlotService> unitSlotService,
                                                     std::shared_ptr<CardSelectionToastService> toastService,
                                                     std::function<CardManager*()> getCardManager)
    : _cardChoiceLuckyUIs(std::move(cardChoiceLuckyUIs)),
      _unitSlotService(std::move(unitSlotService)),
      _toastService(std::move(toastService)),
      _getCardManager(std::move(getCardManager)) {}

CardChoiceLuckyUI* CardSelectionLuckyService::View(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_cardChoiceLuckyUIs.size())) return nullptr;
  return _cardChoiceLuckyUIs[static_cast<size_t>(index)].Get();
}

void CardSelectionLuckyService::Initialize(std::shared_ptr<EliteRewardDataSO>, bool) {
  _isProcessingEliteCard = false;
  _lastProcessingLuckyCard = -1;
}

engine::Task<> CardSelectionLuckyService::HandleLuckyCardSelection(int32_t choiceIndex) {
  _isProcessingEliteCard = true;
  _lastProcessingLuckyCard = choiceIndex;
  std::exception_ptr failure;
  try {
    CardChoiceLuckyUI* view = View(choiceIndex);
    // A card already turned is not revealed again, so a second tap on it draws nothing and just
    // passes through the flag handling.
    if (view == nullptr || !view->IsRevealed()) {
      engine::Task<std::shared_ptr<CardDataSO>> reveal = RevealLuckyCard(choiceIndex);
      co_await reveal;
    }
  } catch (...) {
    // The error is kept until the flag below has been settled; rethrowing here would leave the
    // flag set after a failed reveal, and the screen would go on refusing its claim.
    failure = std::current_exception();
  }
  // With picks 0 and 2 overlapping, the end of 0 finds 2 stored and leaves the flag set; the end
  // of 2 clears it.
  if (_lastProcessingLuckyCard == choiceIndex) _isProcessingEliteCard = false;
  if (failure) std::rethrow_exception(failure);
}

engine::Task<std::shared_ptr<CardDataSO>> CardSelectionLuckyService::RevealLuckyCard(int32_t choiceIndex) {
  CardChoiceLuckyUI* view = View(choiceIndex);
  if (view == nullptr) co_return nullptr;
  engine::Task<std::shared_ptr<CardDataSO>> reveal = view->RevealCardAsync();
  co_return co_await reveal;
}

}  // namespace game
