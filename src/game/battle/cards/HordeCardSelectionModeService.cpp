/*
 * Runs an offer in which two cards are picked and then claimed together. SetupCards fills the
 * views, and OnCardSelectionChanged keeps the picks in _selectedCardIndices as positions in the
 * offer, in the order they were made. Each accepted change goes through UpdateSelectionUI, which
 * swaps the refresh and claim buttons through the shared context. The claim starts
 * ProcessSelectedCardsAsync without awaiting it; that coroutine reads the same list and the
 * context's CurrentChoices, so both must still describe the offer on screen. Initialize has to
 * supply the context first.
 */
#include "game/battle/cards/HordeCardSelectionModeService.h"

#include <algorithm>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionRefreshService.h"
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game {

void HordeCardSelectionModeService::Initialize(std::shared_ptr<CardSelectionModeContext> context) {
  _context = std::move(context);
  _selectedCardIndices.clear();
}

void HordeCardSelectionModeService::SetupCards(const CardChoiceList& choices) {
  // An empty offer returns before anything is touched, so the cards and picks already there stay.
  if (_context == nullptr || _context->CardChoiceUIs.empty() || choices.empty()) return;
  _selectedCardIndices.clear();
  // Every view in the context is switched off, not only 8 to 11, so cards shown by another mode's
  // range disappear too.
  for (const auto& ref : _context->CardChoiceUIs) {
    if (CardChoiceUI* view = ref.Get()) {
      view->gameObject()->SetActive(false);
      view->SetHordeMode(false);
    }
  }
  // With three choices views 8, 9 and 10 come on and 11 stays off; choices past the fourth are not
  // shown.
  const int32_t shown = std::min(static_cast<int32_t>(choices.size()), CARD_COUNT);
  for (int32_t i = 0; i < shown; ++i) {
    CardChoiceUI* view = _context->View(CARD_UI_START_INDEX + i);
    if (view == nullptr) continue;
    view->gameObject()->SetActive(true);
    view->SetCardData(choices[static_cast<size_t>(i)]);
    view->SetHordeMode(true);
  }
}

void HordeCardSelectionModeService::OnCardSelectionChanged(CardChoiceUI* cardUI) {
  if (_context == nullptr || cardUI == nullptr) return;
  const auto& views = _context->CardChoiceUIs;
  auto found = std::find_if(views.begin(), views.end(), [cardUI](const auto& ref) { return ref.Get() == cardUI; });
  if (found == views.end()) return;
  const auto index = static_cast<int32_t>(found - views.begin());
  if (index < CARD_UI_START_INDEX || index > CARD_UI_END_INDEX) return;
  // k is the position in the offer: view 10 gives 2. The claim uses it to index CurrentChoices and
  // adds the start index to find the view again.
  const int32_t k = index - CARD_UI_START_INDEX;
  if (cardUI->IsSelected()) {
    // The view is already marked selected when it reports here, so refusing it means turning it
    // back. Its k was never added to the list.
    if (static_cast<int32_t>(_selectedCardIndices.size()) >= REQUIRED_SELECTIONS) {
      cardUI->SetSelected(false);  // a third card is refused
      return;
    }
    if (std::find(_selectedCardIndices.begin(), _selectedCardIndices.end(), k) == _selectedCardIndices.end()) {
      _selectedCardIndices.push_back(k);
    }
  } else {
    std::erase(_selectedCardIndices, k);
  }
  UpdateSelectionUI();
}

void HordeCardSelectionModeService::UpdateSelectionUI() {
  if (_context == nullptr) return;
  const auto n = static_cast<int32_t>(_selectedCardIndices.size());
  if (n == 0) {
    if (_context->RefreshService) _context->RefreshService->ShowRefreshButton(false);
    if (_context->HideClaimButton) _context->HideClaimButton();
  } else {
    if (_context->RefreshService) _context->RefreshService->HideRefreshButton();
    if (_context->ShowClaimButton) _context->ShowClaimButton();
  }
  if (_context->UpdateHordeGuideText) _context->UpdateHordeGuideText(n);
}

void HordeCardSelectionModeService::ClearSelections() {
  _selectedCardIndices.clear();
  UpdateSelectionUI();
}

void HordeCardSelectionModeService::OnClaimButtonClicked() {
  // The claim button is visible from one pick on, so this count check is what holds back a claim
  // with a single card.
  if (static_cast<int32_t>(_selectedCardIndices.size()) >= REQUIRED_SELECTIONS) ProcessSelectedCardsAsync().Forget();
}

// Returns 0 both when there is no spawner and when all five slots are taken, so a result of 0 does
// not prove that slot 0 is free.
int32_t HordeCardSelectionModeService::GetNextAvailableSlotIndex() {
  UnitSpawnManager* spawner = FindRootManager<UnitSpawnManager>();
  if (spawner == nullptr) return 0;
  for (int32_t slot : SPAWN_ORDER) {
    if (spawner->GetUnit(slot) == nullptr) return slot;
  }
  return 0;
}

// Walks SPAWN_ORDER as a ring from the slot after the given one. From slot 4 it tries 1, 3, 2, 0
// and returns the first without a unit, or the given slot if there is none. A slot outside the
// order starts the search at the front.
int32_t HordeCardSelectionModeService::GetNextSlotAfter(int32_t currentSlotIndex) {
  UnitSpawnManager* spawner = FindRootManager<UnitSpawnManager>();
  if (spawner == nullptr) return 0;
  const auto at = std::find(SPAWN_ORDER.begin(), SPAWN_ORDER.end(), currentSlotIndex);
  if (at == SPAWN_ORDER.end()) {
    for (int32_t slot : SPAWN_ORDER) {
      if (spawner->GetUnit(slot) == nullptr) return slot;
    }
    return currentSlotIndex;
  }
  const auto position = static_cast<size_t>(at - SPAWN_ORDER.begin());
  for (size_t step = 1; step < SPAWN_ORDER.size(); ++step) {
    const int32_t slot = SPAWN_ORDER[(position + step) % SPAWN_ORDER.size()];
    if (spawner->GetUnit(slot) == nullptr) return slot;
  }
  return currentSlotIndex;
}

engine::Task<> HordeCardSelectionModeService::ProcessSelectedCardsAsync() {
  // The task is started without an owner, so this reference keeps the service alive across the
  // awaits. The local context likewise outlasts a later Initialize.
  auto self = shared_from_this();
  std::shared_ptr<CardSelectionModeContext> context = _context;
  CardManager* cards = context && context->GetCardManager ? context->GetCardManager() : nullptr;
  if (cards == nullptr) co_return;
  if (context->SetTouchBlocked) context->SetTouchBlocked(true);
  // Holds an exception from the steps below until touches are unblocked and the screen is hidden;
  // only then is it thrown on.
  std::exception_ptr failure;
  try {
    if (context->HideClaimButton) context->HideClaimButton();
    auto slots = context->UnitSlotService;
    std::vector<UnitSlotState> previous;
    bool captured = false;
    if (slots) {
      // Must be taken before any card is applied, because the particles at the end are chosen by
      // comparing with this state.
      previous = slots->CaptureUnitSlotStates();
      captured = true;
    }
    int32_t next = GetNextAvailableSlotIndex();
    struct Pick {
      std::shared_ptr<CardDataSO> card;
      engine::Ref<CardChoiceUI> view;
      int32_t slot = -1;
    };
    std::vector<Pick> picks;
    for (int32_t k : _selectedCardIndices) {
      if (!context->CurrentChoices.has_value() || k >= static_cast<int32_t>(context->CurrentChoices->size())) continue;
      CardChoiceUI* view = context->View(CARD_UI_START_INDEX + k);
      if (view == nullptr) continue;
      Pick pick{(*context->CurrentChoices)[static_cast<size_t>(k)], engine::Ref<CardChoiceUI>(view), -1};
      if (slots) {
        // Slots are handed out before any unit has spawned, so GetUnit cannot see the first card's
        // unit yet. Moving next on is what steers a second spawn card elsewhere: with 2 and 4 free
        // they get 2 and 4.
        if (pick.card != nullptr && pick.card->cardType == ECardType::Spawn) {
          pick.slot = next;
          next = GetNextSlotAfter(next);
        } else {
          pick.slot = slots->GetTargetSlotIndex(pick.card.get());
        }
      }
      picks.push_back(std::move(pick));
    }
    std::vector<engine::Task<>> flights;
    if (slots) {
      for (const Pick& pick : picks) {
        // A slot of -1 only skips the flight; the card is still applied below.
        if (pick.view && pick.slot >= 0) flights.push_back(slots->PlayCardFlyToSlotAnimation(pick.view, pick.slot));
      }
    }
    if (!flights.empty()) co_await engine::WhenAll(flights);
    std::vector<engine::Task<>> applications;
    // The manager is asked for again because the flights took time. If it is gone no card is
    // applied, but the screen still closes.
    if (CardManager* live = context->GetCardManager()) {
      for (const Pick& pick : picks) {
        if (pick.card == nullptr) continue;
        if (pick.card->cardType == ECardType::Spawn) applications.push_back(live->ApplyEliteCardEffect(pick.card, pick.slot));
        else applications.push_back(live->ApplyEliteCardEffect(pick.card));
      }
    }
    if (!applications.empty()) co_await engine::WhenAll(applications);
    if (slots) slots->UpdateUnitSlots();
    if (captured && slots) co_await slots->PlayParticleForChangedSlots(std::move(previous));
    // Unscaled time, so a paused or slowed game does not stretch the wait.
    co_await engine::Delay(500, engine::DelayType::Unscaled);
  } catch (...) {
    failure = std::current_exception();
  }
  // However the claim ended: touches allowed again and the screen closes.
  if (context->SetTouchBlocked) context->SetTouchBlocked(false);
  if (context->HideUI) context->HideUI();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace game
