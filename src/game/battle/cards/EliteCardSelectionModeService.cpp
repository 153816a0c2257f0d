/*
 * Adapts the elite offer to the mode interface by passing taps, ad buttons and claims on to a
 * CardSelectionEliteService. Initialize builds that service from the screen's context; until then
 * these calls do nothing. InitializeEliteAsync stores the settings and boss flag that SetupCards
 * later reads, so it should run first.
 */
#include "game/battle/cards/EliteCardSelectionModeService.h"

#include "game/battle/cards/ui/CardSelectionCardSetupService.h"
#include "game/battle/cards/ui/CardSelectionEliteService.h"

namespace game {

void EliteCardSelectionModeService::Initialize(std::shared_ptr<CardSelectionModeContext> context) {
  _context = std::move(context);
  if (_context == nullptr) return;
  _eliteService = std::make_shared<CardSelectionEliteService>(
      _context->CardChoiceUIs, _context->UnitSlotService, _context->ToastService, _context->GetCardManager,
      _context->UpdateGuideText, _context->HideUI, _context->ShowClaimButton, _context->HideClaimButton);
}

void EliteCardSelectionModeService::SetupCards(const CardChoiceList&) {
  if (_context == nullptr || _context->CardSetupService == nullptr) return;
  // Without stored settings the count falls back to CARD_COUNT.
  const int32_t count = _eliteSettings != nullptr ? _eliteSettings->cardChoiceCount : CARD_COUNT;
  _context->CardSetupService->SetupEliteCards(count, _isBossKill, CARD_UI_START_INDEX, CARD_UI_END_INDEX);
}

engine::Task<> EliteCardSelectionModeService::OnCardSelected(int32_t choiceIndex, bool isAd) {
  // Holding a shared pointer keeps this object alive while the coroutine is suspended, even if the
  // screen drops the strategy. The object must therefore be owned by a shared_ptr.
  auto self = shared_from_this();
  if (choiceIndex < CARD_UI_START_INDEX || choiceIndex > CARD_UI_END_INDEX || _eliteService == nullptr) co_return;
  co_await _eliteService->HandleEliteCardSelection(choiceIndex, isAd);
}

void EliteCardSelectionModeService::OnClaimButtonClicked() {
  if (_eliteService != nullptr) _eliteService->OnClaimButtonClicked();
}

engine::Task<> EliteCardSelectionModeService::InitializeEliteAsync(std::shared_ptr<EliteRewardDataSO> settings,
                                                                   bool isBossKill) {
  auto self = shared_from_this();
  // Stored before the wait, so SetupCards can use the values while the service is still
  // initializing.
  _eliteSettings = settings;
  _isBossKill = isBossKill;
  if (_eliteService != nullptr) co_await _eliteService->InitializeAsync(std::move(settings), isBossKill);
}

engine::Task<> EliteCardSelectionModeService::OnAdButtonClicked(int32_t cardIndex) {
  auto self = shared_from_this();
  if (_eliteService != nullptr) co_await _eliteService->OnAdButtonClicked(cardIndex);
}

bool EliteCardSelectionModeService::IsBonusSelectionPending() const {
  return _eliteService != nullptr && _eliteService->IsBonusSelectionPending();
}

int32_t EliteCardSelectionModeService::GetRandomActiveAdButtonCardIndex() {
  // A result of -1 also covers the case where no elite service exists yet.
  return _eliteService != nullptr ? _eliteService->GetRandomActiveAdButtonCardIndex() : -1;
}

}  // namespace game
