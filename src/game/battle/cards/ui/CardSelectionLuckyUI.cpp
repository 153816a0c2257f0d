/*
 * Runs the lucky pick popup from offer to claim. An offer comes in through StartPick, which is
 * also where the message handler's offer arrives; it stops the game clock, deals the cards and
 * plays the entrance. The cards then turn by themselves or by taps, depending on the kind of
 * offer, and a claim flies them to unit slots, applies them and hides the screen. The coroutines
 * share the selection, animation and claim flags, which also decide when autoplay may act. They
 * hold a Ref to the screen and test it after waits, since the screen may be gone by then.
 */
#include "game/battle/cards/ui/CardSelectionLuckyUI.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardChoiceLuckyUI.h"
#include "game/battle/cards/ui/CardSelectionAnimationService.h"
#include "game/battle/cards/ui/CardSelectionCardSetupService.h"
#include "game/battle/cards/ui/CardSelectionGuideService.h"
#include "game/battle/cards/ui/CardSelectionLuckyService.h"
#include "game/battle/cards/ui/CardSelectionRefreshService.h"
#include "game/battle/cards/ui/CardSelectionToastService.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"
#include "game/battle/cards/ui/CombineInfoPanel.h"
#include "game/battle/cards/ui/SelectedCardsInfoPanel.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/Managers.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/membership/MembershipUIHelper.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/units/UnitCardDisplayData.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

// std::any_cast matches the exact stored type, so a pointer, a const pointer and a stored value
// each need their own try. For a stored value the result points into `param` and must not outlive
// it.
const CardChoicesEventData* LuckyOfferParam(const UIParams& param) {
  if (param.empty()) return nullptr;
  if (const auto* record = std::any_cast<CardChoicesEventData*>(&param[0])) return *record;
  if (const auto* record = std::any_cast<const CardChoicesEventData*>(&param[0])) return *record;
  if (const auto* record = std::any_cast<CardChoicesEventData>(&param[0])) return record;
  return nullptr;
}

void LuckySetObjectActive(engine::GameObject* go, bool active) {
  if (go != nullptr) go->SetActive(active);
}

}  // namespace

CardSelectionLuckyUI::CardSelectionLuckyUI() = default;
CardSelectionLuckyUI::~CardSelectionLuckyUI() = default;

CardManager* CardSelectionLuckyUI::GetCardManager() const {
  return Managers::Instance() != nullptr ? FindRootManager<CardManager>() : nullptr;
}

// An index out of range and an empty reference both give null, so callers can loop up to the dealt
// count, even past the number of views, with one test.
CardChoiceLuckyUI* CardSelectionLuckyUI::View(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_cardChoiceUIs.size())) return nullptr;
  return _cardChoiceUIs[static_cast<size_t>(index)].Get();
}

// A vector of derived references does not convert to a vector of base references, so the elements
// are converted one by one. Order is kept, so an index means the same card in both lists.
std::vector<engine::Ref<CardChoiceUI>> CardSelectionLuckyUI::BaseViews() const {
  std::vector<engine::Ref<CardChoiceUI>> views;
  views.reserve(_cardChoiceUIs.size());
  for (const auto& ref : _cardChoiceUIs) views.emplace_back(ref);
  return views;
}

// ------------------------------------------------------------------ creation

void CardSelectionLuckyUI::OnCreate() {
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
  UIBase::OnCreate();
  LuckySetObjectActive(_cardSelectionPanel.Get(), false);

  // The callbacks below capture this reference instead of `this`: the services are shared and
  // running coroutines hold them, so a callback may fire after the screen is gone.
  engine::Ref<CardSelectionLuckyUI> self(this);
  auto getCards = [] { return Managers::Instance() != nullptr ? FindRootManager<CardManager>() : nullptr; };
  _toastService = std::make_shared<CardSelectionToastService>(
      _toastMessagePanel, _toastTitleText, _toastContentText, _toastCanvasGroup, _toastTitleBackground,
      _toastContentBackground, _bonusSelectionTitleSprite, _bonusSelectionContentSprite, _allCardsTitleSprite,
      _allCardsContentSprite);
  _toastService->SetTitleVisibility(false);
  CardSelectionRefreshService::RewardedAdShower showAd = CardSelectionRefreshService::RegisteredAdShower();
  _refreshService = std::make_shared<CardSelectionRefreshService>(
      _refreshButton, _refreshButtonPanel, getCards,
      [] { return Managers::Instance() != nullptr ? FindRootManager<StageManager>() : nullptr; }, showAd, nullptr,
      [self](const std::optional<CardChoiceList>&) {
        // The list handed over by the refresh is ignored; the screen deals again with its own card
        // count.
        if (CardSelectionLuckyUI* screen = self.Get()) screen->OnRefreshedChoices();
      },
      true, nullptr);
  _unitSlotService = std::make_shared<CardSelectionUnitSlotService>(_unitSlotsContainer, _unitSlotComponents);
  _animationService = std::make_shared<CardSelectionAnimationService>(
      _mainCanvasGroup, _titleText, _titleContainer, _unitSlotsContainer, BaseViews(), _cardAnimationDelay,
      _refreshService);
  _luckyService = std::make_shared<CardSelectionLuckyService>(_cardChoiceUIs, _unitSlotService, _toastService, getCards);
  _cardSetupService = std::make_shared<CardSelectionCardSetupService>(_cardChoiceUIs);
  _guideService = std::make_shared<CardSelectionGuideService>(_guideText);

  for (int32_t i = 0; i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceLuckyUI* view = View(i);
    if (view == nullptr) continue;
    // The index is captured by value, so the view at position 2 reports 2 after the loop has moved
    // on.
    view->OnCardSelected.Add([self, i] {
      if (CardSelectionLuckyUI* screen = self.Get()) screen->OnCardChoiceSelected(i).Forget();
    });
  }
  if (engine::Button* claim = _claimButton.Get()) claim->onClick.Add(this, &CardSelectionLuckyUI::OnClaimButtonClicked);
  if (engine::Button* membership = _membershipButton.Get()) {
    membership->onClick.Add(this, &CardSelectionLuckyUI::OnMembershipButtonClicked);
  }
  InitializeUnitSlots([self](int32_t index) { if (auto* screen = self.Get()) screen->OnUnitSlotClicked(index); },
                      [self](int32_t index) { if (auto* screen = self.Get()) screen->OnSelectedCardsInfoClicked(index); });
  if (engine::GameObject* container = _unitSlotsContainer.Get()) {
    _unitSlotsCanvasGroup = container->GetComponent<engine::CanvasGroup>();
  }
  UpdateMembershipButtonVisibility();
  // After the refresh service's own listener: a refresh empties the revealed cards.
  if (engine::Button* refresh = _refreshButton.Get()) {
    refresh->onClick.Add([self] {
      if (CardSelectionLuckyUI* screen = self.Get()) screen->_selectedCards.clear();
    });
  }
}

void CardSelectionLuckyUI::Start() {
  EnsureMainCanvasGroup();
  SetTouchBlocked(false);
  // An offer may already be open at this point. Its toast, claim panel and guide must stay, so
  // they are cleared only on an idle screen.
  if (!_isSelectionActive) {
    _toastService->HideToastMessage();
    ShowClaimPanel(false);
    _refreshService->HideRefreshButton();
    if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
  }
  _unitSlotService->UpdateUnitSlots();
  AudioUtils::PlaySFXUnscaled("cardselect", 1.0f, 1.0f).Forget();
}

// ------------------------------------------------------------------ opening

void CardSelectionLuckyUI::StartPick(const UIParams& param) {
  // Active first, so the card views are created before the pick lays them out.
  if (gameObject() != nullptr) gameObject()->SetActive(true);
  if (!IsGameActiveForUI()) {
    if (Managers::Instance() != nullptr && FindRootManager<UIManager>() != nullptr) {
      // The screen is passed as a parameter, not captured: parameters are copied into the
      // coroutine frame, while the captures of this temporary lambda would be gone once it
      // suspends. Waiting a frame lets StartPick return before the screen is hidden, and the
      // reference is tested because the screen may go within that frame.
      [](engine::Ref<CardSelectionLuckyUI> screen) -> engine::Task<> {
        co_await engine::NextFrame();
        if (screen) screen->HideCardSelection();
      }(engine::Ref<CardSelectionLuckyUI>(this)).Forget();
    }
    return;
  }
  if (_isSelectionActive || _isAnimationInProgress) ForceCompleteCurrentSelectionAsync().Forget();
  if (const CardChoicesEventData* offer = LuckyOfferParam(param)) ShowEliteCardSelection(*offer);
}

bool CardSelectionLuckyUI::IsGameActiveForUI() { return CardSelectionUI::IsGameActiveForUI(); }

void CardSelectionLuckyUI::ShowEliteCardSelection(const CardChoicesEventData& offer) {
  if (!engine::IsAlive(this) || gameObject() == nullptr || !IsGameActiveForUI()) return;
  const int32_t count = offer.ChoiceCount;
  // Tested before any state changes, so a bad count neither opens a selection nor stops the clock.
  if (count < 1) {
    RLog::LogError("표시할 정예/보스 카드 개수가 잘못되었습니다.");
    return;
  }
  // An offer with neither elite settings nor a boss kill turns its own cards and ignores taps on
  // them; with either one, the player turns the cards. Offers built by OnLuckyCardSelectionEvent
  // are of the first kind, since it sets null and false.
  _isNewLuckyMode = offer.EliteSettings == nullptr && !offer.IsBossKill;
  _determinedCardCount = count;
  _isRefreshUsedThisSelection = false;
  _isEliteSelection = true;
  _currentEliteSettings = offer.EliteSettings;
  _isBossKill = offer.IsBossKill;
  // Clears a processing flag left over from an earlier pick, which would otherwise make the claim
  // button do nothing.
  _luckyService->Initialize(_currentEliteSettings, _isBossKill);

  _isSelectionActive = true;
  // Set before the entrance starts, so IsAwaitingPlayer stays false until ShowEliteAnimationAsync
  // has ended.
  _isAnimationInProgress = true;
  _selectedCards.clear();
  // Stops the battle while the player chooses. From here on, waits must use unscaled time; Closed
  // and the forced end restore the scale.
  engine::Time::SetTimeScale(0.0f);
  LuckySetObjectActive(_cardSelectionPanel.Get(), true);
  DealLuckyCards(count);
  ShowToastByCardCount(count);
  if (_isNewLuckyMode) {
    if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
  } else {
    _guideService->UpdateGuideForLucky();
  }
  _unitSlotService->UpdateUnitSlots();
  MoveUnitSlotsTo(ELITE_CARD_UNIT_SLOT_Y);
  SetRefreshPanelAndMembershipHidden();
  ShowClaimPanel(false);
  _animationService->SetupInitialAnimationStateForLuckyMode();
  ShowEliteAnimationAsync().Forget();
}

// Moves the slot strip and its background to the same height so they stay together; x is left as
// it was.
void CardSelectionLuckyUI::MoveUnitSlotsTo(float y) {
  for (engine::GameObject* go : {_unitSlotsContainer.Get(), _unitSlotsBackground.Get()}) {
    if (go == nullptr) continue;
    if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
  }
}

// ------------------------------------------------------------------ entrance and reveals

engine::Task<> CardSelectionLuckyUI::ShowEliteAnimationAsync() {
  engine::Ref<CardSelectionLuckyUI> self(this);
  if (!self || gameObject() == nullptr) co_return;
  // A shared pointer of its own keeps the service alive through the wait, even if the screen and
  // its member go away.
  std::shared_ptr<CardSelectionAnimationService> animations = _animationService;
  try {
    SetTouchBlocked(true);
    AudioUtils::PlaySFXUnscaled("cardchoice", 1.0f, 1.0f).Forget();
    // The automatic reveals are joined with the entrance steps below, so the buttons are updated
    // after both have ended. For a tapped offer a completed task takes their place and adds no
    // wait.
    engine::Task<> reveal = _isNewLuckyMode ? AutoRevealCardsSequentially(_determinedCardCount) : engine::CompletedTask();
    std::vector<engine::Task<>> steps;
    steps.push_back(animations->PlayMainCanvasGroupFadeIn());
    steps.push_back(animations->PlayTitleEntranceAnimation());
    steps.push_back(animations->PlayEliteCardEntranceAnimationForLucky());
    steps.push_back(animations->PlayEliteUnitSlotWithDelay());
    steps.push_back(reveal);
    co_await engine::WhenAll(steps);
    if (self && gameObject() != nullptr) {
      if (_isNewLuckyMode) UpdateButtonStatesForNewLucky();
      SetTouchBlocked(false);
    }
  } catch (...) {
    RLog::LogError("럭키 애니메이션 중 오류 발생: " + RLog::MessageOf(std::current_exception()));
  }
  // Placed after the catch so that a failed animation also ends here; otherwise touch would stay
  // blocked and the screen would count as animating for good.
  if (self && gameObject() != nullptr) {
    _isAnimationInProgress = false;
    SetTouchBlocked(false);
  }
}

// Turns the cards strictly one after another: each reveal is awaited, recorded and followed by the
// gap, the last card included. A missing view is passed over without a gap.
engine::Task<> CardSelectionLuckyUI::AutoRevealCardsSequentially(int32_t count) {
  engine::Ref<CardSelectionLuckyUI> self(this);
  for (int32_t i = 0; i < count; ++i) {
    if (!self) co_return;
    CardChoiceLuckyUI* view = View(i);
    if (view == nullptr) continue;
    // The reveal takes time and the view may be destroyed meanwhile, so it is fetched again
    // through this reference before being recorded.
    engine::Ref<CardChoiceLuckyUI> held(view);
    engine::Task<std::shared_ptr<CardDataSO>> reveal = view->RevealCardAsync();
    co_await reveal;
    if (!self) co_return;
    if (CardChoiceLuckyUI* revealed = held.Get()) AddSelectedCard(revealed);
    // The time scale is zero while the offer is open, so a scaled delay would not run out.
    co_await engine::Delay(AUTO_REVEAL_GAP_MS, engine::DelayType::Unscaled);
  }
}

// Settles the buttons once the automatic reveals are over. Recording a card shows the refresh
// button along the way, so this step is what hides it again after a used refresh or when the card
// manager allows none. The claim is shown in either case, so the offer can be ended.
void CardSelectionLuckyUI::UpdateButtonStatesForNewLucky() {
  CardManager* cards = GetCardManager();
  if (cards != nullptr && cards->CanUseRefreshThisGame() && !_isRefreshUsedThisSelection) {
    _refreshService->ShowRefreshButtonForLucky();
    ShowMembershipUnlessRemoved();
  } else {
    SetRefreshPanelAndMembershipHidden();
  }
  ShowClaimPanel(true);
}

engine::Task<> CardSelectionLuckyUI::OnCardChoiceSelected(int32_t index) {
  // Ignores taps when no offer is open, and in the mode where cards turn by themselves, so a tap
  // cannot start a second reveal of the same card.
  if (!_isSelectionActive || _isNewLuckyMode) co_return;
  engine::Ref<CardSelectionLuckyUI> self(this);
  // The awaited coroutine works on the service's fields, so the service must outlive it even if
  // the screen does not.
  std::shared_ptr<CardSelectionLuckyService> service = _luckyService;
  try {
    co_await service->HandleLuckyCardSelection(index);
    if (self) {
      // The view is looked up after the wait, not kept across it, because it may have been
      // destroyed in between.
      if (CardChoiceLuckyUI* view = View(index)) AddSelectedCard(view);
    }
  } catch (...) {
    RLog::LogError("럭키 카드 선택 처리 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  if (self) SetTouchBlocked(false);
}

// Records a turned card once. A tap on a card already turned comes through here again and is
// dropped by identity, so the buttons are not refreshed for it. A new deal reuses the same views,
// so the list has to be emptied before they can be recorded again.
void CardSelectionLuckyUI::AddSelectedCard(CardChoiceLuckyUI* view) {
  if (view == nullptr) return;
  const bool known = std::any_of(_selectedCards.begin(), _selectedCards.end(),
                                 [view](const engine::Ref<CardChoiceLuckyUI>& ref) { return ref.Get() == view; });
  if (known) return;
  _selectedCards.emplace_back(view);
  UpdateLuckySelectionUI();
}

// Runs after each newly recorded card. One is enough to offer the claim: with three dealt and one
// turned, the claim button already shows. Counts outside 1 to DEALT_CARD_LIMIT change nothing.
void CardSelectionLuckyUI::UpdateLuckySelectionUI() {
  const auto count = static_cast<int32_t>(_selectedCards.size());
  if (count < 1 || count > DEALT_CARD_LIMIT) return;
  _refreshService->ShowRefreshButtonForLucky();
  ShowMembershipUnlessRemoved();
  UpdateRefreshCountText();
  ShowClaimPanel(true);
  // Undoes the disabling done by an earlier claim tap.
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(true);
  if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(true);
}

// The keys are built from the count: 3 gives LUCKY_TOAST_3_TITLE and LUCKY_TOAST_3_CONTENT, so a
// new count needs its own pair of texts. Counts above 2 use the all-cards look. The toast is not
// awaited, so it does not hold up the offer.
void CardSelectionLuckyUI::ShowToastByCardCount(int32_t count) {
  const std::string n = std::to_string(count);
  const std::string title = LocalizationManager::GetLocalizedText("LUCKY_TOAST_" + n + "_TITLE");
  const std::string content = LocalizationManager::GetLocalizedText("LUCKY_TOAST_" + n + "_CONTENT");
  _toastService->ShowToastMessage(title, content, count > 2 ? ToastMessageType::AllCards : ToastMessageType::BonusSelection)
      .Forget();
  ActivateCardCountEffect(count);
}

// Switches the three effects off first, so at most one is on afterwards; counts other than 3, 4
// and 5 leave them off.
void CardSelectionLuckyUI::ActivateCardCountEffect(int32_t count) {
  HideCountEffects();
  if (count == 3) LuckySetObjectActive(_effect3Cards.Get(), true);
  else if (count == 4) LuckySetObjectActive(_effect4Cards.Get(), true);
  else if (count == 5) LuckySetObjectActive(_effect5Cards.Get(), true);
}

void CardSelectionLuckyUI::HideCountEffects() {
  LuckySetObjectActive(_effect3Cards.Get(), false);
  LuckySetObjectActive(_effect4Cards.Get(), false);
  LuckySetObjectActive(_effect5Cards.Get(), false);
}

// ------------------------------------------------------------------ claim

void CardSelectionLuckyUI::OnClaimButtonClicked() {
  // Refused while a claim is running or the latest tapped card is still turning. The flag is set
  // before the coroutine starts, so a second tap cannot begin another claim.
  if (_isClaimProcessing || _luckyService->IsProcessingEliteCard()) return;
  _isClaimProcessing = true;
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(false);
  ProcessNewLuckyCardAcquisition().Forget();
}

// Gives the first slot in spawn order without a unit. The result is also 0 when there is no
// spawner or no slot is empty, so 0 alone does not tell that the slot is free.
int32_t CardSelectionLuckyUI::GetNextAvailableSlotIndex() const {
  UnitSpawnManager* spawner = Managers::Instance() != nullptr ? FindRootManager<UnitSpawnManager>() : nullptr;
  if (spawner == nullptr) return 0;
  for (int32_t slot : SPAWN_SLOT_ORDER) {
    if (spawner->GetUnit(slot) == nullptr) return slot;
  }
  return 0;
}

int32_t CardSelectionLuckyUI::GetNextSlotAfter(int32_t slot) const {
  UnitSpawnManager* spawner = Managers::Instance() != nullptr ? FindRootManager<UnitSpawnManager>() : nullptr;
  if (spawner == nullptr) return 0;
  const auto it = std::find(SPAWN_SLOT_ORDER.begin(), SPAWN_SLOT_ORDER.end(), slot);
  // A slot missing from the order is treated as standing at position 0.
  const auto start = it == SPAWN_SLOT_ORDER.end() ? 0 : static_cast<size_t>(it - SPAWN_SLOT_ORDER.begin());
  // Walks the order as a ring, starting one past the given slot: with a length of 5 and a start at
  // position 3, it tries positions 4, 0, 1, 2 and then 3. The last is the slot itself, which the
  // test below rejects, so a slot gets itself back when no other is empty.
  for (size_t step = 1; step <= SPAWN_SLOT_ORDER.size(); ++step) {
    const int32_t candidate = SPAWN_SLOT_ORDER[(start + step) % SPAWN_SLOT_ORDER.size()];
    if (candidate != slot && spawner->GetUnit(candidate) == nullptr) return candidate;
  }
  return slot;
}

engine::Task<> CardSelectionLuckyUI::ProcessNewLuckyCardAcquisition() {
  engine::Ref<CardSelectionLuckyUI> self(this);
  CardManager* cards = GetCardManager();
  if (cards == nullptr) {
    // Nothing can be applied: the pick ends instead of leaving the battle stopped.
    RLog::LogError("CardManager를 찾을 수 없어 럭키 카드를 적용하지 못했습니다.");
    _isClaimProcessing = false;
    SetTouchBlocked(false);
    HideCardSelection();
    co_return;
  }
  std::shared_ptr<CardSelectionUnitSlotService> slots = _unitSlotService;
  // An error is held until the closing steps after the try have run, then passed on; without that,
  // a failed claim would leave the screen open and the clock stopped.
  std::exception_ptr failure;
  try {
    SetTouchBlocked(true);
    ShowClaimPanel(false);
    std::vector<UnitSlotState> previous;
    const bool captured = slots != nullptr;
    // Taken before any card is applied, as the state that the final particle step compares
    // against.
    if (captured) previous = slots->CaptureUnitSlotStates();
    // Units appear only when the cards are applied, after the flights, so the spawner cannot yet
    // show which slots this claim has given out. The loop therefore advances the slot itself: with
    // two slots empty, the first spawn card takes one and the second the other.
    int32_t nextSpawnSlot = GetNextAvailableSlotIndex();
    // Fixes view, card and slot together before the first wait, so the flight and the effect use
    // the same target. Holding the card here means applying it no longer depends on its view.
    struct Claimed {
      engine::Ref<CardChoiceUI> view;
      std::shared_ptr<CardDataSO> card;
      int32_t slot = -1;
      bool spawn = false;
    };
    std::vector<Claimed> claimed;
    for (int32_t i = 0; i < _determinedCardCount; ++i) {
      CardChoiceLuckyUI* view = View(i);
      // Views without card data have nothing to fly or apply and are left out.
      if (view == nullptr || view->GetCardData() == nullptr || slots == nullptr) continue;
      const std::shared_ptr<CardDataSO> card = view->GetCardData();
      int32_t target = -1;
      const bool spawn = card->cardType == ECardType::Spawn;
      if (spawn) {
        target = nextSpawnSlot;
        nextSpawnSlot = GetNextSlotAfter(nextSpawnSlot);
      } else {
        target = slots->GetTargetSlotIndex(card.get());
      }
      // A negative index means no target slot: the card gets no flight and no effect, and does not
      // count in _lastClaimedCount.
      if (target < 0) continue;
      claimed.push_back({engine::Ref<CardChoiceUI>(static_cast<CardChoiceUI*>(view)), card, target, spawn});
    }
    std::vector<engine::Task<>> successes;
    // Covers the dealt views, not just the claimed ones, so a card left out above still plays its
    // success animation.
    for (int32_t i = 0; i < _determinedCardCount; ++i) {
      if (CardChoiceLuckyUI* view = View(i)) successes.push_back(view->PlaySuccessAnimation());
    }
    AudioUtils::PlaySFXUnscaled("lucky_selection", 1.0f, 1.0f).Forget();
    co_await engine::WhenAll(successes);
    // Up to here nothing has been applied, and a vanished screen ends the claim. Beyond this point
    // the work runs on locals, so it can finish without the screen.
    if (!self) co_return;
    std::vector<engine::Task<>> flights;
    for (const auto& entry : claimed) flights.push_back(slots->PlayCardFlyToSlotAnimation(entry.view, entry.slot));
    // The flights start together and must all land before any effect is applied, so a unit does
    // not change ahead of its card's arrival.
    co_await engine::WhenAll(flights);
    slots->UpdateUnitSlots();
    std::vector<engine::Task<>> applications;
    for (const auto& entry : claimed) {
      // A spawn card is told its slot, so the unit appears where the card flew. Other cards are
      // passed without one.
      applications.push_back(entry.spawn ? cards->ApplyLuckyCardEffect(entry.card, entry.slot)
                                         : cards->ApplyLuckyCardEffect(entry.card));
    }
    co_await engine::WhenAll(applications);
    if (self) _lastClaimedCount = static_cast<int32_t>(claimed.size());
    slots->UpdateUnitSlots();
    if (captured) co_await slots->PlayParticleForChangedSlots(previous);
  } catch (...) {
    failure = std::current_exception();
  }
  if (self) {
    _isClaimProcessing = false;
    // Looked up again because the manager found at the start may have gone during the waits. It is
    // told of the end after a failure too.
    if (CardManager* live = GetCardManager()) live->NotifyLuckyCardSelectionComplete();
    SetTouchBlocked(false);
    HideCardSelection();
  }
  if (failure) std::rethrow_exception(failure);
}

// ------------------------------------------------------------------ dealing

engine::Vector2 CardSelectionLuckyUI::DealtCardPlace(int32_t index, int32_t count) {
  // Centres each row around x = 0, with up to three cards in the upper row and the rest below. For
  // five cards, indexes 0 to 2 get x -440, 0 and 440 at y -20; indexes 3 and 4 become places 0 and
  // 1 of a row of two and get x -220 and 220 at y -480.
  constexpr int32_t ROW_LENGTH = 3;
  constexpr float CARD_STEP = 440.0f;
  constexpr float UPPER_ROW_Y = -20.0f;
  constexpr float LOWER_ROW_Y = -480.0f;
  const bool upper = index < ROW_LENGTH;
  // The minimum of 1 keeps the lower row's length positive when the count does not reach that row.
  const int32_t inRow = upper ? std::min(count, ROW_LENGTH) : std::max(count - ROW_LENGTH, 1);
  const int32_t place = upper ? index : index - ROW_LENGTH;
  return {(static_cast<float>(place) - static_cast<float>(inRow - 1) / 2.0f) * CARD_STEP, upper ? UPPER_ROW_Y : LOWER_ROW_Y};
}

// Fills the cards, then places them. Offers and refreshes both deal through here, so the layout
// follows the count each time.
void CardSelectionLuckyUI::DealLuckyCards(int32_t count) {
  _cardSetupService->SetupLuckyCards(count, _isBossKill);
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceLuckyUI* view = _cardChoiceUIs[static_cast<size_t>(i)].Get();
    // The card's parent is moved, not the card, so the view's own position inside its holder stays
    // untouched.
    engine::Transform* holder = view != nullptr ? view->transform()->parent() : nullptr;
    if (auto* rect = holder != nullptr ? holder->GetComponent<engine::RectTransform>() : nullptr)
      rect->SetAnchoredPosition(DealtCardPlace(i, count));
  }
  PlaceFootUnderDeal(count);
}

void CardSelectionLuckyUI::PlaceFootUnderDeal(int32_t count) {
  constexpr int32_t ROW_LENGTH = 3;
  // One row leaves the lower row's space empty, so the guide, claim and refresh elements move by
  // the lift; with four or more cards they go back to their built height.
  const float lift = count <= ROW_LENGTH ? ONE_ROW_FOOT_LIFT : 0.0f;
  engine::GameObject* foot[] = {_guideText ? _guideText->gameObject() : nullptr, _claimButtonPanel.Get(), _refreshButtonPanel.Get()};
  // The loop runs to the size of _footBuiltY, so `foot` must have as many entries, in a fixed
  // order.
  for (size_t i = 0; i < _footBuiltY.size(); ++i) {
    auto* rect = foot[i] != nullptr ? foot[i]->GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) continue;
    // NaN marks a height not yet recorded. The built height is stored once and the lift is added
    // to it, not to the current position, so deals do not add up: built at 100 with a lift of 50,
    // the element sits at 150 after the second deal as well, not 200.
    if (std::isnan(_footBuiltY[i])) _footBuiltY[i] = rect->anchoredPosition().y;
    rect->SetAnchoredPosition({rect->anchoredPosition().x, _footBuiltY[i] + lift});
  }
}

// ------------------------------------------------------------------ refresh

void CardSelectionLuckyUI::OnRefreshedChoices() {
  // A self-turning offer deals and reveals again by itself; a tapped one is dealt anew and waits
  // for the player. Both then replay the fade and title.
  if (_isNewLuckyMode) {
    RunAutomaticRefresh().Forget();
  } else {
    _luckyService->Initialize(_currentEliteSettings, _isBossKill);
    // The pick's own count: the claim takes the first _determinedCardCount views only.
    DealLuckyCards(_determinedCardCount);
    _guideService->UpdateGuideForLucky();
    _animationService->SetupInitialAnimationStateForLuckyMode();
  }
  PlayShowAnimationAsync().Forget();
}

engine::Task<> CardSelectionLuckyUI::RunAutomaticRefresh() {
  engine::Ref<CardSelectionLuckyUI> self(this);
  // Set before the reveals end, because UpdateButtonStatesForNewLucky reads it to withhold a
  // second refresh in this offer.
  _isRefreshUsedThisSelection = true;
  // The same views are about to be turned again; if they were still listed, AddSelectedCard would
  // skip them.
  _selectedCards.clear();
  DealLuckyCards(_determinedCardCount);
  _animationService->SetupInitialAnimationStateForLuckyMode();
  co_await AutoRevealCardsSequentially(_determinedCardCount);
  if (self) UpdateButtonStatesForNewLucky();
}

engine::Task<> CardSelectionLuckyUI::PlayShowAnimationAsync() {
  engine::Ref<CardSelectionLuckyUI> self(this);
  if (!self || gameObject() == nullptr) co_return;
  // Held locally for the same reason as in the entrance: the animations may outlast the screen.
  std::shared_ptr<CardSelectionAnimationService> animations = _animationService;
  try {
    SetTouchBlocked(true);
    std::vector<engine::Task<>> steps;
    steps.push_back(animations->PlayMainCanvasGroupFadeIn());
    steps.push_back(animations->PlayTitleEntranceAnimation());
    steps.push_back(animations->PlayRefreshButtonWithDelay(true));
    co_await engine::WhenAll(steps);
  } catch (...) {
    RLog::LogError("표시 애니메이션 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
  // Reached after an error too, so a failed animation does not leave touch blocked.
  if (self) {
    _isAnimationInProgress = false;
    SetTouchBlocked(false);
  }
}

// ------------------------------------------------------------------ buttons and panels

void CardSelectionLuckyUI::ShowClaimPanel(bool shown) { LuckySetObjectActive(_claimButtonPanel.Get(), shown); }

void CardSelectionLuckyUI::SetRefreshPanelAndMembershipHidden() {
  _refreshService->HideRefreshButton();
  if (engine::Button* membership = _membershipButton.Get()) membership->gameObject()->SetActive(false);
}

// Uses the answer stored by UpdateMembershipButtonVisibility when the screen was created; a
// membership bought while it is open is not seen here.
void CardSelectionLuckyUI::ShowMembershipUnlessRemoved() {
  if (engine::Button* membership = _membershipButton.Get()) membership->gameObject()->SetActive(!_hasAdRemoval);
}

void CardSelectionLuckyUI::UpdateMembershipButtonVisibility() {
  engine::Button* button = _membershipButton.Get();
  if (button == nullptr) return;
  MembershipManager* membership = nullptr;
  ServiceAccessor::TryGet<MembershipManager>(membership);
  // A missing membership manager counts as ads removed, which hides the button when there is no
  // manager to ask.
  _hasAdRemoval = membership == nullptr || membership->HasAdRemoval();
  button->gameObject()->SetActive(!_hasAdRemoval);
}

void CardSelectionLuckyUI::OnMembershipButtonClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  MembershipUIHelper::OpenMembership();
}

void CardSelectionLuckyUI::UpdateRefreshCountText() {
  CardSelectionRefreshService::UpdateRefreshCountText(_refreshCountText.Get(), GetCardManager());
}

void CardSelectionLuckyUI::OnUnitSlotClicked(int32_t slotIndex) {
  CardManager* cards = GetCardManager();
  UnitSpawnManager* spawner = Managers::Instance() != nullptr ? FindRootManager<UnitSpawnManager>() : nullptr;
  if (cards == nullptr || spawner == nullptr) return;
  UnitController* hero = spawner->GetUnit(slotIndex);
  // An empty slot ignores the tap. A unit without combine cards gets a short toast in place of the
  // panel.
  if (hero == nullptr) return;
  const EUnitType type = hero->UnitType();
  if (cards->GetCombineCardsForUnit(type).empty()) {
    ToastManager::ShowToast("해당 유닛은 조합 카드가 없습니다 !", 0.5f, ToastType::Default);
    return;
  }
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<CombineInfoPanel>(UIParams{type});
}

void CardSelectionLuckyUI::OnSelectedCardsInfoClicked(int32_t slotIndex) {
  if (Managers::Instance() == nullptr) return;
  // This panel is given the slot index, whereas the combine panel is given the unit type.
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<SelectedCardsInfoPanel>(UIParams{slotIndex});
}

// ------------------------------------------------------------------ touch, forced end, close

engine::Task<> CardSelectionLuckyUI::ForceCompleteCurrentSelectionAsync() {
  // Clears the running pick without hiding the popup, so another offer can open on the same
  // screen. Unlike Closed, it also tells the card manager that the pick has ended.
  return ForceCompletePick(this, [this] {
    for (const auto& ref : _cardChoiceUIs) {
      if (CardChoiceLuckyUI* view = ref.Get()) {
        // The qualified names call the base class versions directly, bypassing any override in the
        // lucky view.
        view->CardChoiceUI::ForceCompleteAnimations();
        view->CardChoiceUI::ResetToInitialState();
      }
    }
    LuckySetObjectActive(_cardSelectionPanel.Get(), false);
    _toastService->HideToastMessage();
    ShowClaimPanel(false);
    if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
    _isSelectionActive = false;
    _isAnimationInProgress = false;
    _isEliteSelection = false;
    _currentEliteSettings = nullptr;
    _isBossKill = false;
    _determinedCardCount = 0;
    _isRefreshUsedThisSelection = false;
    _isNewLuckyMode = false;
    _isClaimProcessing = false;
    HideCountEffects();
    if (CardManager* cards = GetCardManager()) cards->NotifyLuckyCardSelectionComplete();
    // The offer set the time scale to zero, so ending it here has to bring the battle's speed
    // back.
    GameSpeedConstants::RestoreTimeScale();
  });
}

// The common way out: a finished claim, a missing card manager and a game that is not active all
// end here.
void CardSelectionLuckyUI::HideCardSelection() {
  UIManager* ui = Managers::Instance() != nullptr ? FindRootManager<UIManager>() : nullptr;
  if (ui != nullptr) {
    ui->Hide<CardSelectionLuckyUI>();
    return;
  }
  RLog::LogError("UIManager를 찾을 수 없어 직접 숨김 처리");
  if (gameObject() != nullptr) gameObject()->SetActive(false);
}

// Puts the cards, flags and panels back to their idle state before handing over to the base class.
void CardSelectionLuckyUI::Closed(const UIParams& param) {
  for (const auto& ref : _cardChoiceUIs) {
    if (CardChoiceLuckyUI* view = ref.Get()) view->CardChoiceUI::ResetToInitialState();
  }
  _isSelectionActive = false;
  _isEliteSelection = false;
  _currentEliteSettings = nullptr;
  _determinedCardCount = 0;
  _isRefreshUsedThisSelection = false;
  _isNewLuckyMode = false;
  _isClaimProcessing = false;
  _toastService->HideToastMessage();
  ShowClaimPanel(false);
  HideCountEffects();
  if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
  if (engine::CanvasGroup* strip = _unitSlotsCanvasGroup.Get()) strip->SetAlpha(1.0f);
  LuckySetObjectActive(_unitSlotsContainer.Get(), false);
  // Lifts the stop set when the offer opened; without it the battle would stay frozen after the
  // popup closes.
  GameSpeedConstants::RestoreTimeScale();
  UIBase::Closed(param);
}

// ------------------------------------------------------------------ autoplay

bool CardSelectionLuckyUI::IsAwaitingPlayer() const {
  // True while the offer is open and nothing is running: no entrance, claim or forced end, and
  // touch not blocked. PlayerChoices returns an empty list otherwise.
  const engine::GameObject* object = gameObject();
  return object != nullptr && object->activeInHierarchy() && _isSelectionActive && !_isAnimationInProgress &&
         !_isForceCompleting && !_isClaimProcessing && !IsTouchBlocked();
}

std::vector<engine::GameObject*> CardSelectionLuckyUI::PlayerChoices() const {
  std::vector<engine::GameObject*> choices;
  if (!IsAwaitingPlayer()) return choices;
  const engine::GameObject* panel = _claimButtonPanel.Get();
  engine::Button* claim = _claimButton.Get();
  // A usable claim is returned alone. With three cards dealt and none turned, the list holds the
  // three cards; once one is turned and the claim shows, it holds just the claim button.
  if (panel != nullptr && panel->activeInHierarchy() && claim != nullptr && claim->interactable() &&
      !_luckyService->IsProcessingEliteCard()) {
    choices.push_back(claim->gameObject());
    return choices;
  }
  // Cards that turn by themselves are not choices, so the list stays empty until the claim can be
  // used.
  if (_isNewLuckyMode) return choices;
  for (int32_t i = 0; i < _determinedCardCount; ++i) {
    CardChoiceLuckyUI* view = View(i);
    // Offers the dealt cards that are flipped but not yet revealed; a revealed card drops out, so
    // it is not picked twice.
    if (view != nullptr && view->gameObject()->activeInHierarchy() && view->IsFlipped() && !view->IsRevealed()) {
      choices.push_back(view->gameObject());
    }
  }
  return choices;
}

// ------------------------------------------------------------------ activation and messages

void CardSelectionLuckyUI::Subscribe() { SubscribeWith(this, &CardSelectionLuckyUI::OnLuckyCardSelectionEvent); }

void CardSelectionLuckyUI::Unsubscribe() { UnsubscribeWith<LuckyCardSelectionEventData>(); }

void CardSelectionLuckyUI::OnLuckyCardSelectionEvent(const LuckyCardSelectionEventData& message) {
  // A message that arrives during an open offer is dropped, so the running pick keeps its card
  // count.
  if (_isSelectionActive) return;
  _determinedCardCount = message.CardCount;
  _isRefreshUsedThisSelection = false;
  _eventOffer.Choices.clear();
  _eventOffer.IsEliteSelection = true;
  _eventOffer.ChoiceCount = message.CardCount;
  // No settings and no boss kill: this pair makes ShowEliteCardSelection choose the self-turning
  // mode.
  _eventOffer.EliteSettings = nullptr;
  _eventOffer.IsBossKill = false;
  _eventOffer.UpdateTimestamp();
  if (Managers::Instance() == nullptr) return;
  // A pointer to the member is passed, not to a local, so the record is still there if the offer
  // is read after this handler has returned.
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Show<CardSelectionLuckyUI>(UIParams{&_eventOffer});
}

}  // namespace game
