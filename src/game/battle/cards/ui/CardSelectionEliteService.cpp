/*
 * Runs an elite offer from the tapped card to the closing of the selection. InitializeAsync must
 * finish first, since it clears the state of the last offer and loads the record that the rolls
 * depend on. A pick is then revealed, recorded and applied, and may win all remaining cards or one
 * more pick; otherwise the recorded picks fly to their slots, and the offer either shows ad
 * buttons or closes. An ad click leads back into the same pick path without the rolls, and the
 * claim button flies what is still recorded and closes. The recorded picks and the two "triggered"
 * flags tie these steps together.
 */
#include "game/battle/cards/ui/CardSelectionEliteService.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionToastService.h"
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"
#include "game/battle/stage/StageManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/data/stage/StageDataSO.h"
#include "game/save/PlayerDataManager.h"
#include "game/save/SaveDataManager.h"
#include "game/save/SaveRecords.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/services/notifications/StoreReviewManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game {

namespace {
// Clears a flag however the scope ends.
struct FlagGuard {
  // A reference, so the flag's owner must outlive the guard.
  bool& flag;
  ~FlagGuard() { flag = false; }
};
}  // namespace

CardSelectionEliteService::CardSelectionEliteService(std::vector<engine::Ref<CardChoiceUI>> cardChoiceUIs,
                                                     std::shared_ptr<CardSelectionUnitSlotService> unitSlotService,
                                                     std::shared_ptr<CardSelectionToastService> toastService,
                                                     std::function<CardManager*()> getCardManager,
                                                     std::function<void()> updateGuideText,
                                                     std::function<void()> hideEliteCardSelection,
                                                     std::function<void()> showClaimButton,
                                                     std::function<void()> hideClaimButton)
    : _cardChoiceUIs(std::move(cardChoiceUIs)),
      _unitSlotService(std::move(unitSlotService)),
      _toastService(std::move(toastService)),
      _getCardManager(std::move(getCardManager)),
      _updateGuideText(std::move(updateGuideText)),
      _hideEliteCardSelection(std::move(hideEliteCardSelection)),
      _showClaimButton(std::move(showClaimButton)),
      _hideClaimButton(std::move(hideClaimButton)) {}

// Checks only the range and the Ref, not whether the view is active; loops that care about that
// test activeSelf themselves.
CardChoiceUI* CardSelectionEliteService::View(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_cardChoiceUIs.size())) return nullptr;
  return _cardChoiceUIs[static_cast<size_t>(index)].Get();
}

// Being flipped is not enough: a view that has been revealed no longer counts as face down.
bool CardSelectionEliteService::IsFaceDown(const CardChoiceUI& view) const {
  return view.IsFlipped() && !view.IsRevealed();
}

float CardSelectionEliteService::Roll() {
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  return random.Range(0.0f, 100.0f);
}

// ------------------------------------------------------------------ the offer

engine::Task<> CardSelectionEliteService::InitializeAsync(std::shared_ptr<EliteRewardDataSO> settings, bool isBossKill) {
  auto self = shared_from_this();
  (void)isBossKill;
  _settings = std::move(settings);
  _selectedCardCount = 0;
  _bonusSelectionTriggered = false;
  _allCardsTriggered = false;
  _selectedEliteCards.clear();
  _isProcessingEliteCard = false;
  StageManager* stage = FindRootManager<StageManager>();
  // 0 stands for "no stage"; MarkFirstTryBonusApplied ignores ids below 1.
  _currentStageID = stage != nullptr && stage->CurrentStageData != nullptr ? stage->CurrentStageData->stageID : 0;
  if (SaveDataManager* store = FindRootManager<SaveDataManager>()) {
    auto progress = co_await store->LoadDataAsync<ProgressSaveDataType>(ESaveDataType::Progress);
    // A load without a result is replaced by an empty record, so there is something to mark a
    // first-try bonus in.
    _cachedProgressData = progress != nullptr ? progress : std::make_shared<ProgressSaveDataType>();
  }
  // Has to follow the load, because it searches the cached progress.
  _isFirstTryBonusApplied = CheckIfFirstTryBonusApplied(_currentStageID);
  SceneManager* scenes = FindRootManager<SceneManager>();
  _isRaceTowerMode = scenes != nullptr && scenes->CurrentGameMode == GameModeType::RaceTower;
}

engine::Task<> CardSelectionEliteService::HandleEliteCardSelection(int32_t choiceIndex, bool isAdSelection) {
  auto self = shared_from_this();
  // A second tap that arrives while a pick is still being revealed or flown is dropped here.
  if (_settings == nullptr || _isProcessingEliteCard) co_return;
  _isProcessingEliteCard = true;
  // The guard resets the flag on each co_return below and on an exception. It is declared after
  // self and so destroyed before it, which keeps the service alive while the flag is written.
  FlagGuard guard{_isProcessingEliteCard};
  if (CardChoiceUI* view = View(choiceIndex); view != nullptr && view->IsRevealed()) co_return;
  CardPtr card = co_await RevealEliteCard(choiceIndex);
  // Nothing has been counted or recorded at this point, so a failed reveal leaves the offer as it
  // was.
  if (card == nullptr) co_return;
  ++_selectedCardCount;
  // The slot is looked up before the card's effect is applied and stored with the pick, so the
  // later flight uses this value. -1 means the pick has no flight.
  const int32_t target = _unitSlotService ? _unitSlotService->GetTargetSlotIndex(card.get()) : -1;
  _selectedEliteCards.push_back({choiceIndex, card, target});
  // The card takes effect before anything else happens.
  if (CardManager* cards = Cards()) co_await cards->ApplyEliteCardEffect(card);

  // Ad picks skip both rolls, so they cannot win further cards.
  if (!isAdSelection) {
    // The flag is tested first because the check is more than a question: it can use up the
    // first-try guarantee and save it. A win returns below, so the bonus is not rolled for the
    // same pick.
    if (!_allCardsTriggered && CheckAllCardsChance()) {
      AudioUtils::PlaySFXUnscaled("allcards", 1.0f, 1.0f).Forget();
      if (_toastService) {
        _toastService
            ->ShowToastMessage(LocalizationManager::GetLocalizedText("congratulations"),
                               LocalizationManager::GetLocalizedText("elite_allcard_chance"), ToastMessageType::AllCards)
            .Forget();
      }
      CheckJackpot();
      co_await HandleAllCardsAcquired();
      co_return;
    }
    // One bonus per offer. If the first pick wins it, that pick stays recorded; the second pick
    // finds the flag set, skips this roll and goes on to ProcessEliteCardSelection, where both
    // cards fly. The second pick can still win all cards above.
    if (!_bonusSelectionTriggered && CheckBonusSelectionChance()) {
      AudioUtils::PlaySFXUnscaled("onemore", 1.0f, 1.0f).Forget();
      _bonusSelectionTriggered = true;
      if (_toastService) {
        _toastService
            ->ShowToastMessage(LocalizationManager::GetLocalizedText("congratulations"),
                               LocalizationManager::GetLocalizedText("elite_chance"), ToastMessageType::BonusSelection)
            .Forget();
      }
      if (_updateGuideText) _updateGuideText();
      co_return;  // the recorded card flies together with the second one
    }
  }
  co_await ProcessEliteCardSelection();
}

engine::Task<CardSelectionEliteService::CardPtr> CardSelectionEliteService::RevealEliteCard(int32_t choiceIndex) {
  auto self = shared_from_this();
  if (choiceIndex < ELITE_START || choiceIndex > ELITE_END) co_return nullptr;
  CardChoiceUI* view = View(choiceIndex);
  if (view == nullptr) co_return nullptr;
  // Keeps a Ref to the view across the await, where a raw pointer could not tell that the view is
  // gone.
  engine::Ref<CardChoiceUI> held(view);
  CardPtr card = co_await held->RevealCardAsync();
  co_return card;
}

// ------------------------------------------------------------------ rolls and the first-try record

bool CardSelectionEliteService::CheckAllCardsChance() {
  if (_settings == nullptr || _isRaceTowerMode) return false;
  CardManager* cards = Cards();
  // Tested before the guarantee below, so the first-try win is not used up when there is no card
  // left to give.
  if (cards == nullptr || !cards->HasAvailableEliteCards()) return false;
  // The first try on this stage wins without a draw. Marking it at once sends the next check to
  // the normal roll.
  if (_currentStageID == STAGE_ID_FIRST_TRY_ALL_CARDS_STAGE5 && !_isFirstTryBonusApplied) {
    MarkFirstTryBonusApplied(STAGE_ID_FIRST_TRY_ALL_CARDS_STAGE5);
    return true;
  }
  return Roll() < _settings->allCardsChance;
}

bool CardSelectionEliteService::CheckBonusSelectionChance() {
  if (_settings == nullptr) return false;
  CardManager* cards = Cards();
  if (cards == nullptr || !cards->HasAvailableEliteCards()) return false;
  // Two stages grant the extra pick for certain on the first try; afterwards, and on other stages,
  // the chance decides.
  if ((_currentStageID == STAGE_ID_FIRST_TRY_BONUS_STAGE1 || _currentStageID == STAGE_ID_FIRST_TRY_BONUS_STAGE3) &&
      !_isFirstTryBonusApplied) {
    MarkFirstTryBonusApplied(_currentStageID);
    return true;
  }
  return Roll() < _settings->bonusSelectionChance;
}

bool CardSelectionEliteService::CheckIfFirstTryBonusApplied(int32_t stageID) const {
  // Only these three stages have a guarantee. False for another stage carries no meaning, since
  // the rolls compare the stage id as well.
  if (stageID != STAGE_ID_FIRST_TRY_BONUS_STAGE1 && stageID != STAGE_ID_FIRST_TRY_BONUS_STAGE3 &&
      stageID != STAGE_ID_FIRST_TRY_ALL_CARDS_STAGE5) {
    return false;
  }
  if (_cachedProgressData == nullptr) return false;
  const auto& stages = _cachedProgressData->eliteCardFirstTryBonusAppliedStages;
  return std::find(stages.begin(), stages.end(), stageID) != stages.end();
}

void CardSelectionEliteService::MarkFirstTryBonusApplied(int32_t stageID) {
  if (stageID < 1) return;
  // Set before the record is checked, so the guarantee is not given twice in this offer even when
  // there is no record to write to.
  _isFirstTryBonusApplied = true;
  if (_cachedProgressData == nullptr) return;
  auto& stages = _cachedProgressData->eliteCardFirstTryBonusAppliedStages;
  // Keeps each stage in the list once and avoids a needless save.
  if (std::find(stages.begin(), stages.end(), stageID) != stages.end()) return;
  stages.push_back(stageID);
  // The record carries the profile's current stage lists, so the save never writes older ones.
  if (PlayerDataManager* player = FindRootManager<PlayerDataManager>()) {
    _cachedProgressData->clearedStages = player->ClearedStages();
    _cachedProgressData->stageClearRecords = player->StageClearRecords();
  }
  if (SaveDataManager* store = FindRootManager<SaveDataManager>()) {
    engine::Task<bool> save = store->SaveDataAsync(ESaveDataType::Progress, _cachedProgressData);
    // The save is not awaited, so the reveal does not pause for it.
    save.Forget();
  }
}

// ------------------------------------------------------------------ jackpot, flights, ad picks

engine::Task<> CardSelectionEliteService::HandleAllCardsAcquired() {
  auto self = shared_from_this();
  // From here on, further picks skip the all-cards roll, and CheckAndShowAdButtons does nothing.
  _allCardsTriggered = true;
  CardManager* cards = Cards();
  if (cards == nullptr || !cards->HasAvailableEliteCards()) co_return;
  std::vector<std::pair<engine::Ref<CardChoiceUI>, int32_t>> flights;
  std::vector<engine::Ref<CardChoiceUI>> reveals;
  auto slotOf = [this](const CardDataSO* card) {
    return _unitSlotService ? _unitSlotService->GetTargetSlotIndex(card) : -1;
  };
  for (int32_t index = ELITE_START; index <= ELITE_END; ++index) {
    CardChoiceUI* view = View(index);
    if (view == nullptr || !view->gameObject()->activeSelf()) continue;
    engine::Ref<CardChoiceUI> held(view);
    // Already revealed cards, including the pick that won, had their effect applied earlier. They
    // only join the flights; applying them again would count them twice.
    if (view->IsRevealed()) {
      if (view->GetCardData() == nullptr) continue;
      if (const int32_t slot = slotOf(view->GetCardData().get()); slot >= 0) flights.emplace_back(held, slot);
      continue;
    }
    // Fetched anew for each card, because the awaits in this loop give the manager time to go
    // away.
    CardManager* live = Cards();
    if (live == nullptr) break;
    CardPtr card = live->SelectEliteCardAtSelection(index);
    if (card == nullptr) continue;
    if (const int32_t slot = slotOf(card.get()); slot >= 0) flights.emplace_back(held, slot);
    view->SetFlippedState(card, index);
    // Each effect is finished before the next view draws its card. The slot above was again looked
    // up before the effect.
    co_await live->ApplyEliteCardEffect(card);
    reveals.push_back(held);
    // Spaces the draws, not the turns: the views are turned together after the loop, so three
    // undecided cards add at least 180 ms before the first one turns.
    co_await engine::Delay(60, engine::DelayType::Unscaled);
  }
  std::vector<engine::Task<>> turning;
  for (auto& view : reveals) {
    if (!view) continue;
    engine::Task<CardPtr> reveal = view->RevealCardAsync();
    // WhenAll takes tasks without a result, so each reveal is wrapped in one that drops its card.
    // The task is passed as a parameter and not captured: parameters live in the coroutine's
    // frame, while the lambda object is gone after this statement.
    turning.push_back([](engine::Task<CardPtr> task) -> engine::Task<> { co_await task; }(std::move(reveal)));
  }
  if (!turning.empty()) co_await engine::WhenAll(turning);
  // Flights begin only after every turn has finished, and the slots are refreshed once the cards
  // have landed.
  std::vector<engine::Task<>> flying;
  if (_unitSlotService) {
    for (auto& [view, slot] : flights) flying.push_back(_unitSlotService->PlayCardFlyToSlotAnimation(view, slot));
  }
  if (!flying.empty()) co_await engine::WhenAll(flying);
  if (_unitSlotService) _unitSlotService->UpdateUnitSlots();
  co_await engine::Delay(200, engine::DelayType::Unscaled);
  Close();
}

engine::Task<> CardSelectionEliteService::ProcessEliteCardSelection() {
  auto self = shared_from_this();
  if (!_selectedEliteCards.empty()) co_await PlayAllSelectedCardsFlying();
  // Must come before the completion check, which closes the offer when it finds no active ad
  // button.
  CheckAndShowAdButtons();
  co_await CheckEliteSelectionComplete();
}

engine::Task<> CardSelectionEliteService::PlayAllSelectedCardsFlying() {
  auto self = shared_from_this();
  // With nothing recorded the call returns without the 200 ms pause, so calling it again is
  // harmless.
  if (_selectedEliteCards.empty()) co_return;
  std::vector<engine::Task<>> flying;
  if (_unitSlotService) {
    for (const auto& pick : _selectedEliteCards) {
      CardChoiceUI* view = View(pick.choiceIndex);
      // Picks without a slot or a view do not fly, but they are cleared with the rest at the end.
      if (pick.targetSlot < 0 || view == nullptr) continue;
      flying.push_back(_unitSlotService->PlayCardFlyToSlotAnimation(engine::Ref<CardChoiceUI>(view), pick.targetSlot));
    }
  }
  if (!flying.empty()) co_await engine::WhenAll(flying);
  if (_unitSlotService) _unitSlotService->UpdateUnitSlots();
  co_await engine::Delay(200, engine::DelayType::Unscaled);
  _selectedEliteCards.clear();
}

void CardSelectionEliteService::CheckAndShowAdButtons() {
  // Ad picks are offered only when the offer has won neither a bonus pick nor all cards.
  if (_settings == nullptr || _bonusSelectionTriggered || _allCardsTriggered) return;
  CardManager* cards = Cards();
  if (cards != nullptr && cards->CanUseAdForEliteSelection()) {
    ShowAdButtonsOnRemainingCards();
    if (_showClaimButton) _showClaimButton();
    return;
  }
  HideAllAdButtons();
  UpdateInactiveCardsVisualState();
}

engine::Task<> CardSelectionEliteService::CheckEliteSelectionComplete() {
  auto self = shared_from_this();
  if (!HasActiveAdButtons()) {
    if (IsBonusSelectionPending()) co_return;  // the second card is still to come
    // Coming from ProcessEliteCardSelection, the picks have already flown and the list is empty,
    // so this returns at once and the offer closes.
    co_await PlayAllSelectedCardsFlying();
    Close();
    co_return;
  }
  if (!_selectedEliteCards.empty()) co_await PlayAllSelectedCardsFlying();
}

void CardSelectionEliteService::HideAllAdButtons() {
  for (int32_t index = ELITE_START; index <= ELITE_END; ++index) {
    // Inactive views are included, so no button is left switched on for a view that is shown again
    // later.
    if (CardChoiceUI* view = View(index)) view->HideAdButton();
  }
  if (_hideClaimButton) _hideClaimButton();
}

void CardSelectionEliteService::UpdateInactiveCardsVisualState() {
  for (int32_t index = ELITE_START; index <= ELITE_END; ++index) {
    CardChoiceUI* view = View(index);
    if (view != nullptr && view->gameObject()->activeSelf() && IsFaceDown(*view)) view->SetInactiveVisualState();
  }
}

void CardSelectionEliteService::ShowAdButtonsOnRemainingCards() {
  for (int32_t index = ELITE_START; index <= ELITE_END; ++index) {
    CardChoiceUI* view = View(index);
    if (view != nullptr && view->gameObject()->activeSelf() && IsFaceDown(*view)) view->ShowAdButton();
  }
}

bool CardSelectionEliteService::HasActiveAdButtons() const {
  for (int32_t index = ELITE_START; index <= ELITE_END; ++index) {
    CardChoiceUI* view = View(index);
    // One such card keeps the offer open. A revealed card does not count, even if its button is
    // still on.
    if (view != nullptr && view->gameObject()->activeSelf() && view->IsAdButtonActive() && !view->IsRevealed()) {
      return true;
    }
  }
  return false;
}

int32_t CardSelectionEliteService::GetRandomActiveAdButtonCardIndex() {
  std::vector<int32_t> candidates;
  for (int32_t index = ELITE_START; index <= ELITE_END; ++index) {
    CardChoiceUI* view = View(index);
    if (view != nullptr && view->gameObject()->activeSelf() && view->IsAdButtonActive() && !view->IsRevealed()) {
      candidates.push_back(index);
    }
  }
  if (candidates.empty()) return -1;
  engine::Random& random = _random != nullptr ? *_random : engine::Random::Shared();
  // The draw picks a position in the list, and the result is the view index stored there: with
  // buttons on views 4 and 5, position 0 gives 4.
  return candidates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(candidates.size())))];
}

engine::Task<> CardSelectionEliteService::OnAdButtonClicked(int32_t cardIndex) {
  auto self = shared_from_this();
  if (cardIndex < ELITE_START || cardIndex > ELITE_END) co_return;
  CardChoiceUI* view = View(cardIndex);
  if (view != nullptr && view->IsRevealed()) co_return;
  CardManager* cards = Cards();
  // The ad is used last, after the range and revealed checks, so a click refused by them does not
  // cost one.
  if (cards == nullptr || !cards->CanUseAdForEliteSelection() || !cards->UseAdForEliteSelection()) co_return;
  // Hidden before the reveal starts, so no other ad or claim button can be pressed meanwhile.
  // CheckAndShowAdButtons brings them back if another ad pick is allowed.
  HideAllAdButtons();
  co_await HandleEliteCardSelection(cardIndex, true);
}

void CardSelectionEliteService::OnClaimButtonClicked() {
  // Hidden at once, before the flights start, so a second press cannot start another closing run.
  HideAllAdButtons();
  OnClaimButtonClickedAsync().Forget();
}

engine::Task<> CardSelectionEliteService::OnClaimButtonClickedAsync() {
  auto self = shared_from_this();
  co_await PlayAllSelectedCardsFlying();
  Close();
}

void CardSelectionEliteService::CheckJackpot() {
  // Nothing is tested despite the name: the flag is set whenever all cards are won, and a missing
  // manager is passed over.
  if (StoreReviewManager* review = FindManagerQuietly<StoreReviewManager>()) review->SetIsJackpot(true);
}

}  // namespace game
