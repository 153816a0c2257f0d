// The card pick screen once a pick is laid out: the show animations, taps on cards, slots and
// buttons, the claim, the recommended mark, the refresh counter and the automatic pick.
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "engine/util/Random.h"
#include "game/battle/cards/ui/CombineInfoPanel.h"
#include "game/battle/cards/ui/SelectedCardsInfoPanel.h"
#include "game/battle/cards/CardManager.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "game/battle/cards/ui/CardSelectionAnimationService.h"
#include "game/battle/cards/ui/CardSelectionEliteService.h"
#include "game/battle/cards/ui/CardSelectionGuideService.h"
#include "game/battle/cards/CardSelectionModeContext.h"
#include "game/battle/cards/ui/CardSelectionNormalService.h"
#include "game/battle/cards/ui/CardSelectionRefreshService.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/cards/EliteCardSelectionModeService.h"
#include "game/battle/cards/HordeCardSelectionModeService.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipUIHelper.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/progress/tutorial/TutorialManager.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/battle/cards/ui/CardChoiceUI.h"

namespace game {

namespace {
using engine::DelayType;

// Both automatic-pick checks look their manager up on each call, so a changed setting counts from
// the next pick, and a missing manager reads as off.
bool RaceTowerAutoSelect() {
  RaceTowerManager* tower = FindRootManager<RaceTowerManager>();
  return tower != nullptr && tower->IsAutoSelectEnabled();
}
bool ArkAutoSelect() {
  ArkManager* ark = FindRootManager<ArkManager>();
  return ark != nullptr && ark->IsAutoSelectEnabled();
}
// Asks the scene's game mode rather than whether a RaceTowerManager can be found. Without a scene
// manager the answer is no.
bool InRaceTowerBattle() {
  SceneManager* scenes = FindRootManager<SceneManager>();
  return scenes != nullptr && scenes->CurrentGameMode == GameModeType::RaceTower;
}
}  // namespace

// ------------------------------------------------------------------ show animations

void CardSelectionUI::BeginShow() {
  SetTouchBlocked(true);
  // A show can begin while the last one's sequence is still held. Killing that one first keeps two
  // sequences from driving the same screen.
  if (_showSequence != nullptr) _showSequence->Kill();
  _showSequence = engine::Tweens::Sequence();
  _showSequence->SetUpdate(engine::TweenTime::Unscaled);
}

engine::Task<> CardSelectionUI::ShowAnimationAsync() {
  // The screen can be destroyed while this coroutine is suspended, so self is tested after every
  // await before a member is touched again.
  engine::Ref<CardSelectionUI> self(this);
  if (!self) co_return;
  try {
    BeginShow();
    AudioUtils::PlaySFXUnscaled("cardchoice", 1.0f, 1.0f).Forget();
    // Punch-king and guild-raid openings lie on the horde views 8-11 like a horde pick. The
    // race-tower opening is not in this group and plays on views 0-2.
    const bool hordeLike = _isHordeMode || _isPunchKingInitialSelection || _isGuildRaidInitialSelection;
    const int32_t start = hordeLike ? HORDE_CARD_START_INDEX : NORMAL_CARD_START_INDEX;
    const int32_t end = hordeLike ? HORDE_CARD_END_INDEX : NORMAL_CARD_END_INDEX;
    // True for an elite pick and for the three kinds of opening. A real horde pick, a level-up
    // pick and a race-tower wave pick give false.
    const bool noRefresh = _isEliteSelection || (hordeLike ? (_isPunchKingInitialSelection || _isGuildRaidInitialSelection)
                                                           : _isRaceTowerInitialSelection);
    // The local shared_ptr keeps this service alive until its tasks end, even if the screen goes
    // away or UseAnimationService puts in another one meanwhile.
    std::shared_ptr<CardSelectionAnimationService> animation = _animationService;
    animation->PlayRefreshButtonWithDelay(noRefresh).Forget();
    std::vector<engine::Task<>> entrance;
    entrance.push_back(animation->PlayMainCanvasGroupFadeIn());
    entrance.push_back(animation->PlayTitleEntranceAnimation());
    entrance.push_back(animation->PlayCardBacksideEntranceAnimation(start, end));
    entrance.push_back(animation->PlayCardFlipAndUnitSlotAnimation(start, end));
    // The four entrance parts are joined here, so the slowest one decides when the pick goes on.
    // The sound and the refresh button are left to run by themselves.
    co_await engine::WhenAll(entrance);
    if (!self) co_return;
    // Cleared before the tutorial is awaited: the screen no longer counts as animating while the
    // tutorial runs, yet touch stays blocked, so IsAwaitingPlayer still says no.
    _isAnimationInProgress = false;
    if (hordeLike) {
      if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
      // Zero cards are selected at this point, so the horde guide starts with the text that asks
      // for two cards.
      UpdateHordeGuideText(0);
    } else {
      _guideService->UpdateGuide(false);
      if (engine::Text* horde = _hordeModeGuideText.Get()) horde->gameObject()->SetActive(false);
    }
    co_await ShowFirstCardSelectionTutorialIfNeededAsync();
    if (!self) co_return;
    SetTouchBlocked(false);
    const bool towerPick = _isRaceTowerInitialSelection || _isRaceTowerWaveSelection;
    // The timer starts only after the tutorial has returned and touch is open, so the countdown
    // does not run behind either. The tower's setting counts for its opening and wave picks alone;
    // the ark's setting is asked on every pick.
    if ((towerPick && RaceTowerAutoSelect()) || ArkAutoSelect()) StartAutoSelectTimer();
    UpdateRefreshCountText();
  } catch (...) {
    RLog::LogError("표시 애니메이션 중 오류: " + RLog::MessageOf(std::current_exception()));
    // A failed entrance still has to leave a usable screen: the animating flag and the touch block
    // are both undone, or the cards could not be tapped. The refresh count and the automatic pick
    // are skipped on this path.
    if (self) {
      _isAnimationInProgress = false;
      SetTouchBlocked(false);
    }
  }
}

engine::Task<> CardSelectionUI::ShowEliteAnimationAsync() {
  engine::Ref<CardSelectionUI> self(this);
  if (!self) co_return;
  try {
    BeginShow();
    std::shared_ptr<CardSelectionAnimationService> animation = _animationService;
    std::vector<engine::Task<>> entrance;
    entrance.push_back(animation->PlayMainCanvasGroupFadeIn());
    entrance.push_back(animation->PlayTitleEntranceAnimation());
    entrance.push_back(animation->PlayEliteCardEntranceAnimation(ELITE_CARD_START_INDEX, ELITE_CARD_END_INDEX));
    entrance.push_back(animation->PlayEliteUnitSlotWithDelay());
    co_await engine::WhenAll(entrance);
    if (!self) co_return;
    // The pick holds the time scale at 0, so a scaled wait would never end here and the elite
    // cards would stay locked.
    co_await engine::Delay(200, DelayType::Unscaled);
    if (!self) co_return;
    _isAnimationInProgress = false;
    _guideService->UpdateGuide(true);
    if (engine::Text* horde = _hordeModeGuideText.Get()) horde->gameObject()->SetActive(false);
    SetTouchBlocked(false);
    // The battle's mode is tested here, not the opening and wave flags that the normal show uses.
    if ((InRaceTowerBattle() && RaceTowerAutoSelect()) || ArkAutoSelect()) StartAutoSelectTimer();
  } catch (...) {
    RLog::LogError("정예/보스 애니메이션 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
    // As the normal show does: a failed entrance must not leave the screen counted as animating,
    // or the card queue would wait on it for good.
    if (self) _isAnimationInProgress = false;
  }
  // Reached after a failure as well as after a normal end, which makes it the line that opens
  // touch when the entrance threw. After a normal end it only repeats the call above.
  if (self) SetTouchBlocked(false);
}

engine::Task<> CardSelectionUI::ShowFirstCardSelectionTutorialIfNeededAsync() {
  // The wave flag is not in this list, so a race-tower wave pick with none of these flags set goes
  // on to the tutorial manager just as a level-up pick does.
  if (_isEliteSelection || _isHordeMode || _isPunchKingInitialSelection || _isGuildRaidInitialSelection ||
      _isRaceTowerInitialSelection) {
    co_return;
  }
  if (Managers::Instance() == nullptr) co_return;
  if (TutorialManager* tutorial = FindRootManager<TutorialManager>()) co_await tutorial->ShowFirstCardSelectionTutorialAsync();
}

// ------------------------------------------------------------------ taps

engine::Task<> CardSelectionUI::OnCardChoiceSelected(int32_t choiceIndex, bool isAd) {
  engine::Ref<CardSelectionUI> self(this);
  // A tap that arrives after the pick has ended is dropped here, before it can block touch or stop
  // a timer.
  if (!_isSelectionActive) co_return;
  SetTouchBlocked(true);
  // The player's tap wins over the countdown. Cancelling before the first await means the timer
  // cannot pick a second card while the choice is being handled.
  CancelAutoSelectTimer();
  // An exception is held back until touch is open again and is then rethrown, so the caller still
  // sees it and the screen does not stay locked.
  std::exception_ptr failure;
  try {
    if (_isEliteSelection) {
      if (choiceIndex >= ELITE_CARD_START_INDEX && choiceIndex <= ELITE_CARD_END_INDEX && _currentEliteSettings != nullptr) {
        co_await HandleEliteCardSelection(choiceIndex, isAd);
      } else {
        RLog::LogError(engine::Format("정예/보스 카드 인덱스 범위 벗어남: {0} (유효 범위: {1}-{2})", choiceIndex,
                                      ELITE_CARD_START_INDEX, ELITE_CARD_END_INDEX));
      }
    } else if (_isHordeMode) {
      // A horde tap takes no card here; this branch only reports a bad index. Selecting and
      // deselecting reaches the mode service through OnCardSelectionChanged, and the pick ends
      // through OnClaimButtonClicked.
      if (!(_currentChoices.has_value() && choiceIndex >= HORDE_CARD_START_INDEX && choiceIndex <= HORDE_CARD_END_INDEX)) {
        RLog::LogError(engine::Format("Horde 카드 인덱스 범위 벗어남: {0} (유효 범위: {1}-{2})", choiceIndex,
                                      HORDE_CARD_START_INDEX, HORDE_CARD_END_INDEX));
      }
    } else if (_currentChoices.has_value() && choiceIndex >= NORMAL_CARD_START_INDEX &&
               choiceIndex <= NORMAL_CARD_END_INDEX) {
      if (!_isNormalCardSelected) {
        // Set before the await, so a second call that comes in while the first is suspended finds
        // it true and does nothing. IsNormalCardSelected shows the same flag to the card views.
        _isNormalCardSelected = true;
        std::shared_ptr<CardSelectionNormalService> normal = _normalService;
        co_await normal->HandleNormalCardSelection(choiceIndex, *_currentChoices, isAd);
      }
    } else {
      RLog::LogError(engine::Format("일반 카드 인덱스 범위 벗어남: {0} (유효 범위: {1}-{2})", choiceIndex,
                                    NORMAL_CARD_START_INDEX, NORMAL_CARD_END_INDEX));
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) SetTouchBlocked(false);
  if (failure) std::rethrow_exception(failure);
}

engine::Task<> CardSelectionUI::HandleEliteCardSelection(int32_t choiceIndex, bool isAd) {
  // Repeated from OnCardChoiceSelected because this method is public and can be called without
  // that check.
  if (_currentEliteSettings == nullptr) {
    RLog::LogError("정예/보스 설정이 없습니다");
    co_return;
  }
  // Holds the service for the length of the await, even if the screen and its own pointer are gone
  // before the handler finishes.
  std::shared_ptr<CardSelectionEliteService> elite = _eliteService;
  co_await elite->HandleEliteCardSelection(choiceIndex, isAd);
}

void CardSelectionUI::OnCardSelectionChanged(CardChoiceUI* cardUI) {
  if (_currentModeService != nullptr) _currentModeService->OnCardSelectionChanged(cardUI);
}

void CardSelectionUI::UpdateHordeGuideText(int32_t selectedCount) {
  if (engine::Text* horde = _hordeModeGuideText.Get()) {
    horde->gameObject()->SetActive(true);
    // 0 asks for two cards, 1 for one more, and 2 or more for the claim button. A negative count
    // gives no key: the label is shown but keeps its last text.
    const char* key = selectedCount == 0 ? "select_two_cards"
                      : selectedCount == 1 ? "select_one_more"
                      : selectedCount >= 2 ? "press_acquire_button"
                                           : nullptr;
    if (key != nullptr) horde->SetText(LocalizationManager::GetLocalizedText("LocalizationTables", key));
  }
  // The ordinary guide and the horde guide exclude each other, so showing one hides the other,
  // also when the horde label is missing.
  if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
}

void CardSelectionUI::UpdateRecommendedCardIndicator(const CardChoiceList& choices) {
  if (Managers::Instance() == nullptr || choices.empty()) return;
  CardManager* cards = GetCardManager();
  if (cards == nullptr) return;
  const int32_t index = cards->GetRecommendedCardIndex(&choices);
  // An index outside the offer means there is no recommendation. The marks are cleared then, or
  // one from an earlier offer would stay on a card.
  if (index < 0 || index >= static_cast<int32_t>(choices.size())) {
    HideAllRecommendedIndicators();
    return;
  }
  // The recommended index counts from the first card of the offer, while the views are numbered
  // across the whole screen. Index 2 therefore marks view 2 in a normal pick, 5 in an elite pick
  // and 10 in a horde pick.
  const int32_t start = _isHordeMode ? HORDE_CARD_START_INDEX : _isEliteSelection ? ELITE_CARD_START_INDEX : NORMAL_CARD_START_INDEX;
  const int32_t end = _isHordeMode ? HORDE_CARD_END_INDEX : _isEliteSelection ? ELITE_CARD_END_INDEX : NORMAL_CARD_END_INDEX;
  // The second bound keeps the loop inside the list when the layout holds fewer views than the
  // index constants assume.
  for (int32_t i = start; i <= end && i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(i)].Get();
    if (view == nullptr || !view->gameObject()->activeSelf()) continue;
    if (i == start + index) view->ShowRecommendedIndicator();
    else view->HideRecommendedIndicator();
  }
}

void CardSelectionUI::HideAllRecommendedIndicators() {
  // Goes over every view and not just the current range, so a mark left by another kind of offer
  // is removed too.
  for (const auto& ref : _cardChoiceUIs) {
    if (CardChoiceUI* view = ref.Get()) view->HideRecommendedIndicator();
  }
}

void CardSelectionUI::UpdateRefreshCountText() {
  CardSelectionRefreshService::UpdateRefreshCountText(_refreshCountText.Get(), GetCardManager());
}

void CardSelectionUI::OnClaimButtonClicked() {
  // Stops the countdown first, so it cannot run out and choose a card after the claim has been
  // passed on.
  CancelAutoSelectTimer();
  if (_currentModeService != nullptr) _currentModeService->OnClaimButtonClicked();
}

void CardSelectionUI::ShowClaimButton() {
  if (engine::GameObject* panel = _claimButtonPanel.Get()) panel->SetActive(true);
  PlaceRefreshUnderClaim(true);
}

void CardSelectionUI::HideClaimButton() {
  if (engine::GameObject* panel = _claimButtonPanel.Get()) panel->SetActive(false);
  PlaceRefreshUnderClaim(false);
}

void CardSelectionUI::PlaceRefreshUnderClaim(bool claimShown) {
  auto* claim = _claimButtonPanel ? _claimButtonPanel->GetComponent<engine::RectTransform>() : nullptr;
  auto* refresh = _refreshButtonPanel ? _refreshButtonPanel->GetComponent<engine::RectTransform>() : nullptr;
  if (claim == nullptr || refresh == nullptr) return;
  // The height is set from the claim each time and not moved by a step, so repeated calls do not
  // drift. With the claim at y -400 the refresh goes to -555 while the claim is shown and to -400
  // while it is hidden; x is kept. The two panels need matching anchors and parent for this to
  // line up.
  refresh->SetAnchoredPosition({refresh->anchoredPosition().x, claim->anchoredPosition().y - (claimShown ? CLAIM_TO_REFRESH : 0.0f)});
}

void CardSelectionUI::OnMembershipButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  MembershipUIHelper::OpenMembership();
}

bool CardSelectionUI::HasCombineCards(EUnitType unitType) {
  CardManager* cards = GetCardManager();
  return cards != nullptr && !cards->GetCombineCardsForUnit(unitType).empty();
}

void CardSelectionUI::OnUnitSlotClicked(int32_t slotIndex) {
  CardManager* cards = GetCardManager();
  UnitSpawnManager* spawner = FindRootManager<UnitSpawnManager>();
  if (cards == nullptr || spawner == nullptr) return;
  UnitController* hero = spawner->GetUnit(slotIndex);
  // A slot without a hero ignores the tap silently; the toast below is only for a hero that has no
  // combination cards.
  if (hero == nullptr) return;
  const EUnitType type = hero->UnitType();
  if (HasCombineCards(type)) {
    if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<CombineInfoPanel>(UIParams{type});
    return;
  }
  ToastManager::ShowToast(LocalizationManager::GetLocalizedText("LocalizationTables", "no_combination_card"), 0.5f,
                          ToastType::Default);
}

void CardSelectionUI::OnSelectedCardsInfoClicked(int32_t slotIndex) {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<SelectedCardsInfoPanel>(UIParams{slotIndex});
}

// ------------------------------------------------------------------ what the player may tap

bool CardSelectionUI::IsAwaitingPlayer() const {
  const engine::GameObject* object = gameObject();
  // The flags cover different moments: the hierarchy test rules out the hidden screen kept for
  // reuse, and _isForceCompleting a pick that is being ended to make room for a new one.
  return object != nullptr && object->activeInHierarchy() && _isSelectionActive && !_isAnimationInProgress &&
         !_isForceCompleting && !IsTouchBlocked() && !_isNormalCardSelected;
}

std::vector<engine::GameObject*> CardSelectionUI::PlayerChoices() const {
  std::vector<engine::GameObject*> choices;
  if (!IsAwaitingPlayer()) return choices;
  const engine::GameObject* claimPanel = _claimButtonPanel.Get();
  engine::Button* claim = _claimButton.Get();
  // The claim counts only if a real tap would reach it: panel and button visible, button
  // interactable, and no canvas group above it letting touches through.
  const bool claimOpen = claimPanel != nullptr && claimPanel->activeInHierarchy() && claim != nullptr &&
                         claim->gameObject()->activeInHierarchy() && claim->interactable() &&
                         engine::CanvasGroup::EffectiveBlocksRaycasts(claim->gameObject());
  // Once an elite pick can be claimed, only the claim is offered, even if some cards are still
  // face-down.
  if (_isEliteSelection && claimOpen) return {claim->gameObject()};

  const int32_t start = _currentModeService != nullptr ? _currentModeService->GetCardUIStartIndex() : NORMAL_CARD_START_INDEX;
  const int32_t end = _currentModeService != nullptr ? _currentModeService->GetCardUIEndIndex() : NORMAL_CARD_END_INDEX;
  // Counts the selected cards of views in horde mode. With one of four selected, the other three
  // are still offered; when the required number is reached and the claim is open, the claim
  // replaces them.
  int32_t selectedToggles = 0;
  for (int32_t i = start; i <= end && i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(i)].Get();
    if (view == nullptr || !view->gameObject()->activeInHierarchy()) continue;
    if (view->IsHordeMode() && view->IsSelected()) ++selectedToggles;
    // An elite card can be tapped while it is face-down. Any other card needs data and must not be
    // selected yet, since tapping a selected horde card would not bring the pick forward.
    const bool takesTap = _isEliteSelection ? !view->IsRevealed() : (!view->IsSelected() && view->GetCardData() != nullptr);
    if (takesTap && engine::CanvasGroup::EffectiveBlocksRaycasts(view->gameObject())) choices.push_back(view->gameObject());
  }
  // A pick of several cards (horde, the punch-king and guild-raid openings) ends with the claim.
  if (!_isEliteSelection && claimOpen && selectedToggles >= HordeCardSelectionModeService::REQUIRED_SELECTIONS) {
    return {claim->gameObject()};
  }
  return choices;
}

// ------------------------------------------------------------------ automatic pick

void CardSelectionUI::StartAutoSelectTimer() {
  // This must come before the title is saved. It puts back the title of a countdown still running;
  // otherwise that countdown's number would be stored as the original title.
  CancelAutoSelectTimer();
  engine::Text* title = _titleText.Get();
  _originalTitleText = title != nullptr ? title->text() : std::string();
  _autoSelectCts.emplace();
  RunAutoSelectTimerAsync(_autoSelectCts->Token()).Forget();
}

void CardSelectionUI::CancelAutoSelectTimer() {
  // Calling this with no timer running is harmless: both optionals are then empty and nothing
  // changes. Taps and the claim rely on that and call it without asking.
  if (_autoSelectCts.has_value()) {
    _autoSelectCts->Cancel();
    _autoSelectCts.reset();
  }
  if (_originalTitleText.has_value()) {
    if (engine::Text* title = _titleText.Get()) title->SetText(*_originalTitleText);
    _originalTitleText.reset();
  }
}

engine::Task<> CardSelectionUI::RunAutoSelectTimerAsync(engine::CancellationToken token) {
  engine::Ref<CardSelectionUI> self(this);
  try {
    RaceTowerManager* tower = FindRootManager<RaceTowerManager>();
    if (tower != nullptr && tower->IsFastAutoProgress) {
      // In fast progress there is no countdown and the title is left alone: the pick is made one
      // frame later, and a cancel within that frame still prevents it.
      co_await engine::NextFrame(token);
      if (self && !token.IsCancellationRequested()) ExecuteAutoSelect();
      co_return;
    }
    float remaining = AUTO_SELECT_DURATION_SECONDS;
    while (remaining > 0.0f && !token.IsCancellationRequested()) {
      // Rounded up, so 2.4 seconds left reads 3, and the last number shown is 1, not 0.
      if (engine::Text* title = _titleText.Get()) title->SetText(std::to_string(static_cast<int32_t>(std::ceil(remaining))));
      co_await engine::NextFrame(token);
      if (!self) co_return;
      // The scaled delta is 0 while the pick stops the battle, so only the unscaled one makes the
      // countdown move.
      remaining -= engine::Time::unscaledDeltaTime();
    }
    // The loop also ends on a cancel. Only a countdown that really ran out may go on to fast
    // progress and the automatic pick.
    if (token.IsCancellationRequested() || !self) co_return;
    // Fast automatic progress belongs to the race tower: only a race-tower battle enters it.
    if (InRaceTowerBattle()) {
      if (RaceTowerManager* live = FindRootManager<RaceTowerManager>()) live->EnterFastAutoProgress();
    }
    ExecuteAutoSelect();
  } catch (const engine::OperationCanceled&) {
  }
}

void CardSelectionUI::ExecuteAutoSelect() {
  const int32_t start = _currentModeService != nullptr ? _currentModeService->GetCardUIStartIndex() : 0;
  const int32_t end = _currentModeService != nullptr ? _currentModeService->GetCardUIEndIndex() : 2;
  std::vector<int32_t> candidates;
  for (int32_t i = start; i <= end && i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(i)].Get();
    if (view == nullptr) continue;
    if (_isEliteSelection) {
      // Hidden elite views and cards already turned are left out, so the draw cannot land on a
      // card that was taken before.
      if (view->gameObject()->activeSelf() && !view->IsRevealed()) candidates.push_back(i);
    } else if (!view->IsSelected() && view->GetCardData() != nullptr) {
      candidates.push_back(i);
    }
  }
  // With nothing left to take, the pick is left as it is, and no draw is made from an empty range.
  if (candidates.empty()) return;
  // The list holds view indices, so the draw is a position in it: with views 3, 5 and 7 still
  // face-down, a draw of 1 gives view 5.
  const int32_t index =
      candidates[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int32_t>(candidates.size())))];
  if (_isEliteSelection) {
    ExecuteEliteAutoSelectAsync(index).Forget();
    return;
  }
  if (_currentModeService != nullptr) _currentModeService->OnCardSelected(index, false).Forget();
}

engine::Task<> CardSelectionUI::ExecuteEliteAutoSelectAsync(int32_t cardIndex) {
  engine::Ref<CardSelectionUI> self(this);
  SetTouchBlocked(true);
  ICardSelectionModeService* strategy = _currentModeService;
  if (strategy == nullptr) co_return;
  co_await strategy->OnCardSelected(cardIndex, false);
  // The pick can end or change its kind during the await. The follow-up steps belong to the elite
  // service, so they run only if it is still the current one.
  if (!self || _currentModeService != _eliteModeService.get()) co_return;
  std::shared_ptr<EliteCardSelectionModeService> elite = _eliteModeService;
  // A pending bonus allows another card. One still face-down is turned at random and the automatic
  // pick stops there, without looking at the ad buttons.
  if (elite->IsBonusSelectionPending()) {
    const int32_t next = GetRandomUnselectedEliteCardIndex();
    if (next >= 0) co_await elite->OnCardSelected(next, false);
    co_return;
  }
  const int32_t adCard = elite->GetRandomActiveAdButtonCardIndex();
  if (adCard < 0) co_return;
  // With ads removed the ad button's offer is taken directly; otherwise the pick is closed with
  // the claim. Without an active ad button neither step is made.
  if (_hasAdRemoval) co_await elite->OnAdButtonClicked(adCard);
  else elite->OnClaimButtonClicked();
}

int32_t CardSelectionUI::GetRandomUnselectedEliteCardIndex() {
  const int32_t start = _currentModeService != nullptr ? _currentModeService->GetCardUIStartIndex() : ELITE_CARD_START_INDEX;
  const int32_t end = _currentModeService != nullptr ? _currentModeService->GetCardUIEndIndex() : ELITE_CARD_END_INDEX;
  std::vector<int32_t> candidates;
  for (int32_t i = start; i <= end && i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(i)].Get();
    // The card turned just before is already revealed and drops out: after view 4 the draw is
    // between 3, 5, 6 and 7, if they are active.
    if (view != nullptr && view->gameObject()->activeSelf() && !view->IsRevealed()) candidates.push_back(i);
  }
  // -1 means no face-down card is left; the caller tests for it before it passes the index on.
  if (candidates.empty()) return -1;
  return candidates[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int32_t>(candidates.size())))];
}

}  // namespace game
