// The card pick screen: creation and wiring, opening and the dispatch on the opening value, the
// strategy choice, time scale and the HUD's start boost, closing and the forced completion.
// Picks and timers are in CardSelectionUIPicks.cpp.
#include "game/battle/cards/ui/CardSelectionUI.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionAnimationService.h"
#include "game/battle/cards/ui/CardSelectionCardSetupService.h"
#include "game/battle/cards/ui/CardSelectionEliteService.h"
#include "game/battle/cards/ui/CardSelectionGuideService.h"
#include "game/battle/cards/CardSelectionModeContext.h"
#include "game/battle/cards/ui/CardSelectionNormalService.h"
#include "game/battle/cards/ui/CardSelectionRefreshService.h"
#include "game/battle/cards/ui/CardSelectionToastService.h"
#include "game/battle/cards/ui/CardSelectionUnitSlotService.h"
#include "game/battle/cards/EliteCardSelectionModeService.h"
#include "game/battle/cards/HordeCardSelectionModeService.h"
#include "game/battle/hud/IBattleSpeedHud.h"
#include "game/battle/cards/PunchKingCardSelectionModeService.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/stage/StageUnlockManager.h"
#include "game/battle/cards/StandardCardSelectionModeService.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/messages/BattleMessages.h"
#include "game/core/messages/CardMessages.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/scenes/GameSpeedConstants.h"
#include "game/scenes/SceneManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/services/ads/IRewardedAdManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"
#include "game/battle/cards/ui/CardChoiceUI.h"
#include "game/ui/widgets/units/UnitSlotComponent.h"
#include "pellum/services/IMessageBrokerService.h"

namespace game {

namespace {

// The values index the INVALID message table in ProcessOpeningSelection, so the two must keep the
// same order.
enum OpeningKind { PunchKingOpening = 0, GuildRaidOpening = 1, RaceTowerOpening = 2 };

// The opening value as a record of type T: by value, by pointer or by shared pointer.
template <class T>
const T* ParamAs(const std::any& value) {
  // any_cast matches the exact stored type, so each way of passing a record needs its own try. The
  // result points into the any or at the sender's object and is valid only as long as that lives.
  // A stored null pointer gives null and so counts as not being a T.
  if (const auto* direct = std::any_cast<T>(&value)) return direct;
  if (const auto* pointer = std::any_cast<T*>(&value)) return *pointer;
  if (const auto* pointer = std::any_cast<const T*>(&value)) return *pointer;
  if (const auto* shared = std::any_cast<std::shared_ptr<T>>(&value)) return shared->get();
  if (const auto* shared = std::any_cast<std::shared_ptr<const T>>(&value)) return shared->get();
  return nullptr;
}

template <class T>
bool IsA(const UIParams& param) {
  // Looks at the first parameter alone; an empty parameter list is no record of any type.
  return !param.empty() && ParamAs<T>(param[0]) != nullptr;
}

}  // namespace

template <class T>
T* CardSelectionUI::Find() {
  return FindRootManager<T>();
}

CardSelectionUI::CardSelectionUI() = default;
CardSelectionUI::~CardSelectionUI() = default;

CardManager* CardSelectionUI::GetCardManager() const { return FindRootManager<CardManager>(); }

// ------------------------------------------------------------------ creation

void CardSelectionUI::OnCreate() {
  // Wires the screen once: view and button events first, then the services, then the context the
  // modes share, then the modes. The order matters because later services are given the earlier
  // ones. The callbacks hold a Ref to the screen instead of a bare this, so a call that arrives
  // after the screen is destroyed finds null and does nothing.
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = false;
  UIBase::OnCreate();
  if (engine::GameObject* panel = _cardSelectionPanel.Get()) panel->SetActive(false);

  for (int32_t i = 0; i < static_cast<int32_t>(_cardChoiceUIs.size()); ++i) {
    CardChoiceUI* view = _cardChoiceUIs[static_cast<size_t>(i)].Get();
    if (view == nullptr) continue;
    engine::Ref<CardSelectionUI> self(this);
    // The index is captured by value, so view 2 reports a press as choice 2 whatever the loop
    // counter does later.
    view->OnCardSelected.Add([self, i](bool isAd) {
      if (CardSelectionUI* screen = self.Get()) screen->OnCardChoiceSelected(i, isAd).Forget();
    });
    view->OnCardSelectionChanged.Add([self](CardChoiceUI* changed) {
      if (CardSelectionUI* screen = self.Get()) screen->OnCardSelectionChanged(changed);
    });
  }
  if (engine::Button* claim = _claimButton.Get()) claim->onClick.Add(this, &CardSelectionUI::OnClaimButtonClicked);
  if (engine::Button* membership = _membershipButton.Get()) {
    membership->onClick.Add(this, &CardSelectionUI::OnMembershipButtonClicked);
  }
  UpdateMembershipButtonVisibility();
  engine::Ref<CardSelectionUI> self(this);
  InitializeUnitSlots([self](int32_t index) { if (auto* screen = self.Get()) screen->OnUnitSlotClicked(index); },
                      [self](int32_t index) { if (auto* screen = self.Get()) screen->OnSelectedCardsInfoClicked(index); });
  if (engine::GameObject* container = _unitSlotsContainer.Get()) {
    _unitSlotsContainerRect = container->GetComponent<engine::RectTransform>();
    _unitSlotsCanvasGroup = container->GetComponent<engine::CanvasGroup>();
  }
  if (engine::GameObject* background = _unitSlotsBackground.Get()) {
    _unitSlotsBackgroundRect = background->GetComponent<engine::RectTransform>();
  }

  auto getCards = [] { return FindRootManager<CardManager>(); };
  _toastService = std::make_shared<CardSelectionToastService>(
      _toastMessagePanel, _toastTitleText, _toastContentText, _toastCanvasGroup, _toastTitleBackground,
      _toastContentBackground, _bonusSelectionTitleSprite, _bonusSelectionContentSprite, _allCardsTitleSprite,
      _allCardsContentSprite);
  // The rewarded-ad manager is looked up once; without one a refresh runs at once.
  CardSelectionRefreshService::RewardedAdShower showAd = CardSelectionRefreshService::RegisteredAdShower();
  // The null getter makes the service use the card manager's current offer, and false binds the
  // button to the normal refresh. The last action stops the auto-select timer when a refresh
  // starts, so it can't pick from the offer that is about to be replaced.
  _refreshService = std::make_shared<CardSelectionRefreshService>(
      _refreshButton, _refreshButtonPanel, getCards, [] { return FindRootManager<StageManager>(); }, showAd, nullptr,
      [self](const std::optional<CardChoiceList>& choices) {
        if (CardSelectionUI* screen = self.Get()) screen->OnRefreshedChoices(choices);
      },
      false,
      [self] {
        if (CardSelectionUI* screen = self.Get()) screen->CancelAutoSelectTimer();
      });
  _unitSlotService = std::make_shared<CardSelectionUnitSlotService>(_unitSlotsContainer, _unitSlotComponents);
  // Takes the refresh service, so that one has to exist by now.
  _animationService = std::make_shared<CardSelectionAnimationService>(_mainCanvasGroup, _titleText, _titleContainer,
                                                                      _unitSlotsContainer, _cardChoiceUIs,
                                                                      _cardAnimationDelay, _refreshService);
  auto hide = [self] {
    if (CardSelectionUI* screen = self.Get()) screen->HideViaUIManager();
  };
  auto showClaim = [self] {
    if (CardSelectionUI* screen = self.Get()) screen->ShowClaimButton();
  };
  auto hideClaim = [self] {
    if (CardSelectionUI* screen = self.Get()) screen->HideClaimButton();
  };
  auto guide = [self] {
    // The guide service is made further down, after this callback is handed to the elite service;
    // the null check covers a call in between.
    if (CardSelectionUI* screen = self.Get(); screen != nullptr && screen->_guideService != nullptr) {
      screen->_guideService->UpdateGuide(screen->_isEliteSelection);
    }
  };
  auto touch = [self](bool blocked) {
    if (CardSelectionUI* screen = self.Get()) screen->SetTouchBlocked(blocked);
  };
  _eliteService = std::make_shared<CardSelectionEliteService>(_cardChoiceUIs, _unitSlotService, _toastService, getCards,
                                                              guide, hide, showClaim, hideClaim);
  _normalService = std::make_shared<CardSelectionNormalService>(_cardChoiceUIs, _unitSlotService, getCards, touch, hide);
  _cardSetupService = std::make_shared<CardSelectionCardSetupService>(_cardChoiceUIs);
  _guideService = std::make_shared<CardSelectionGuideService>(_guideText);

  // One context is shared by all four modes. The screen writes the current offer into it, and the
  // modes reach the services and the screen's actions through it, so a service that is swapped
  // later has to be swapped here too.
  _modeContext = std::make_shared<CardSelectionModeContext>();
  _modeContext->CardChoiceUIs = _cardChoiceUIs;
  _modeContext->UnitSlotService = _unitSlotService;
  _modeContext->ToastService = _toastService;
  _modeContext->CardSetupService = _cardSetupService;
  _modeContext->AnimationService = _animationService;
  _modeContext->GuideService = _guideService;
  _modeContext->RefreshService = _refreshService;
  _modeContext->GetCardManager = [] { return Managers::Instance() != nullptr ? FindRootManager<CardManager>() : nullptr; };
  _modeContext->SetTouchBlocked = touch;
  _modeContext->HideUI = hide;
  _modeContext->ShowClaimButton = showClaim;
  _modeContext->HideClaimButton = hideClaim;
  _modeContext->UpdateGuideText = guide;
  _modeContext->UpdateHordeGuideText = [self](int32_t count) {
    if (CardSelectionUI* screen = self.Get()) screen->UpdateHordeGuideText(count);
  };
  _standardModeService = std::make_shared<StandardCardSelectionModeService>();
  _hordeModeService = std::make_shared<HordeCardSelectionModeService>();
  _eliteModeService = std::make_shared<EliteCardSelectionModeService>();
  _punchKingModeService = std::make_shared<PunchKingCardSelectionModeService>();
  _standardModeService->Initialize(_modeContext);
  _hordeModeService->Initialize(_modeContext);
  _eliteModeService->Initialize(_modeContext);
  _punchKingModeService->Initialize(_modeContext);
}

void CardSelectionUI::UseAnimationService(std::shared_ptr<CardSelectionAnimationService> service) {
  // A null service is ignored and the present one stays. Otherwise the field and the context are
  // changed together, so that the screen and the modes animate through the same service.
  if (service == nullptr) return;
  _animationService = std::move(service);
  if (_modeContext != nullptr) _modeContext->AnimationService = _animationService;
}

void CardSelectionUI::OnRefreshedChoices(const std::optional<CardChoiceList>& choices) {
  // A refresh that brought nothing leaves the present offer on the screen untouched.
  if (!choices.has_value() || choices->empty()) return;
  _currentChoices = choices;
  _modeContext->CurrentChoices = choices;
  if (_currentModeService != nullptr) {
    // Cards already marked belong to the old offer and must be cleared before the new cards are
    // set up. The punch king mode keeps its marks in an inner horde service, so that one is
    // cleared instead. The standard mode has nothing to clear here.
    if (_currentModeService == _hordeModeService.get()) _hordeModeService->ClearSelections();
    else if (_currentModeService == _punchKingModeService.get()) {
      if (HordeCardSelectionModeService* inner = _punchKingModeService->GetHordeService()) inner->ClearSelections();
    }
    _currentModeService->SetupCards(*choices);
    UpdateRecommendedCardIndicator(*choices);
    // The new cards go back to their starting pose first, over the card range of the running mode,
    // because ShowAnimationAsync below plays the entrance again.
    _animationService->SetupInitialAnimationState(_currentModeService->IsEliteMode(),
                                                  _currentModeService->GetCardUIStartIndex(),
                                                  _currentModeService->GetCardUIEndIndex(), ELITE_CARD_START_INDEX,
                                                  ELITE_CARD_END_INDEX);
  }
  UpdateRefreshCountText();
  _guideService->UpdateGuide(_isEliteSelection);
  ShowAnimationAsync().Forget();
}

// ------------------------------------------------------------------ opening

void CardSelectionUI::StartPick(const UIParams& param) {
  // Entry point for a new pick: shows the object, resets what an earlier pick may have left,
  // checks that a pick may open now, ends one that is still running and then dispatches on the
  // type of the first parameter.
  gameObject()->SetActive(true);
  AudioUtils::PlaySFXUnscaled("cardselect", 1.0f, 1.0f).Forget();
  InitializeUI();
  _unitSlotService->UpdateUnitSlots();
  _offer = nullptr;

  // Opening records skip the check for a running stage; the other kinds need an active one. A
  // rejected opening is hidden again and changes neither the time scale nor the pick flags.
  const bool isOpeningRecord = IsA<PunchKingInitialSelectionData>(param) || IsA<GuildRaidInitialSelectionData>(param) ||
                               IsA<RaceTowerInitialSelectionData>(param);
  if (!isOpeningRecord && !IsGameActiveForUI()) {
    if (Find<UIManager>() != nullptr) {
      engine::Ref<CardSelectionUI> self(this);
      // Hiding waits for the next frame, so it doesn't happen inside the opening call itself. The
      // screen is passed as a parameter and not captured, because the lambda is a temporary: the
      // coroutine outlives it, and captures would be gone after the first wait. Both the screen
      // and the UI manager are checked again, as either may have vanished during that frame.
      [](engine::Ref<CardSelectionUI> screen) -> engine::Task<> {
        co_await engine::NextFrame();
        if (screen && Find<UIManager>() != nullptr) screen->HideViaUIManager();
      }(self).Forget();
    }
    return;
  }
  // Reopening while a pick or its animation is still running starts the forced completion of the
  // old one, which also notifies the card manager and restores the speed.
  if (_isSelectionActive || _isAnimationInProgress) ForceCompleteCurrentSelectionAsync().Forget();
  if (param.empty()) return;

  // An any holds one exact type, so at most one branch matches and their order doesn't decide
  // anything. A value of another type opens no pick.
  const std::any& first = param[0];
  if (const auto* data = ParamAs<PunchKingInitialSelectionData>(first)) {
    ProcessOpeningSelection(&data->Choices, data->CurrentRound, data->TotalRounds, PunchKingOpening);
  } else if (const auto* guild = ParamAs<GuildRaidInitialSelectionData>(first)) {
    ProcessOpeningSelection(&guild->Choices, guild->CurrentRound, guild->TotalRounds, GuildRaidOpening);
  } else if (const auto* tower = ParamAs<RaceTowerInitialSelectionData>(first)) {
    ProcessOpeningSelection(&tower->Choices, tower->CurrentRound, tower->TotalRounds, RaceTowerOpening);
  } else if (const auto* wave = ParamAs<RaceTowerWaveSelectionData>(first)) {
    ProcessRaceTowerWaveSelection(wave);
  } else if (const auto* offer = ParamAs<CardChoicesEventData>(first)) {
    // Set for this kind of record alone; for the others _offer stays at the null assigned above.
    _offer = offer;
    if (offer->IsEliteSelection) ShowEliteCardSelection(*offer);
    else ShowCardSelection(offer->Choices);
  } else if (const auto* cards = ParamAs<CardChoiceList>(first)) {
    ShowCardSelection(*cards);
  }
}

// Brings the screen to a neutral state before any pick is set up: touch free and the toast, claim
// button, refresh button and guide text hidden. A mode then shows again what it needs.
void CardSelectionUI::InitializeUI() {
  EnsureMainCanvasGroup();
  SetTouchBlocked(false);
  _toastService->HideToastMessage();
  HideClaimButton();
  _refreshService->HideRefreshButton();
  if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
}

bool CardSelectionUI::IsGameActiveForUI() {
  // A missing manager, a missing stage manager or an exception during the lookup all count as not
  // active, so in doubt a pick stays closed instead of appearing outside a battle.
  try {
    if (Managers::Instance() == nullptr) return false;
    StageManager* stage = Find<StageManager>();
    return stage != nullptr && stage->IsStageActive;
  } catch (...) {
    RLog::LogError("게임 상태 확인 중 오류: " + RLog::MessageOf(std::current_exception()) + " - 안전상 비활성으로 처리");
    return false;
  }
}

void CardSelectionUI::SetupAnimationState(bool isElite, int32_t normalStart, int32_t normalEnd) {
  // Fills in the fixed elite range, so that callers pass only the range of normal cards, which
  // differs between modes.
  _animationService->SetupInitialAnimationState(isElite, normalStart, normalEnd, ELITE_CARD_START_INDEX,
                                                ELITE_CARD_END_INDEX);
}

void CardSelectionUI::ShowCardSelection(const CardChoiceList& choices) {
  // Both this check and the one for an empty offer come before FreezeTime. A refused offer
  // therefore can't leave the battle standing at time scale 0 with no cards to pick.
  if (!engine::IsAlive(this) || !IsGameActiveForUI()) return;
  if (choices.empty()) {
    RLog::LogError("표시할 카드 선택지가 없습니다.");
    return;
  }
  _currentChoices = choices;
  _isNormalCardSelected = false;
  _isSelectionActive = true;
  _isAnimationInProgress = true;
  _isPunchKingInitialSelection = _isGuildRaidInitialSelection = _isRaceTowerInitialSelection = false;

  SceneManager* scenes = Find<SceneManager>();
  // Without a scene manager the mode counts as Standard, and the card manager alone decides
  // whether the horde mode is used.
  const GameModeType mode = scenes != nullptr ? scenes->CurrentGameMode : GameModeType::Standard;
  _isRaceTowerWaveSelection = scenes != nullptr && mode == GameModeType::RaceTower;
  CardManager* cards = GetCardManager();
  _isHordeMode = cards != nullptr && cards->IsHordeMode();
  // Punch king and guild raid battles use the horde mode whatever the card manager says. In a
  // GuildRaid battle where IsHordeMode() is false, _isHordeMode still becomes true, and Closed
  // later sends the horde notification. A RaceTower battle without horde mode falls through to the
  // standard mode.
  if (scenes != nullptr && (mode == GameModeType::PunchKing || mode == GameModeType::GuildRaid)) {
    _currentModeService = _hordeModeService.get();
    _isHordeMode = true;
  } else if (_isHordeMode) {
    _currentModeService = _hordeModeService.get();
  } else {
    _currentModeService = _standardModeService.get();
  }

  // The context gets the offer before SetupCards, so that the mode and the screen work on the same
  // cards.
  _modeContext->CurrentChoices = choices;
  FreezeTime();
  if (engine::GameObject* panel = _cardSelectionPanel.Get()) panel->SetActive(true);
  if (engine::Text* title = _titleText.Get()) title->SetText(LEVEL_UP_TITLE);

  _currentModeService->SetupCards(choices);
  UpdateRecommendedCardIndicator(choices);
  UpdateMembershipButtonVisibility();
  _unitSlotService->UpdateUnitSlots();
  AdjustUnitSlotPosition(_currentModeService->IsEliteMode());
  // Runs after SetupCards and before the entrance animation, which starts from the pose set here.
  // The range comes from the mode, because standard and horde picks use different card views.
  SetupAnimationState(false, _currentModeService->GetCardUIStartIndex(), _currentModeService->GetCardUIEndIndex());
  ShowAnimationAsync().Forget();
}

void CardSelectionUI::ProcessRaceTowerWaveSelection(const RaceTowerWaveSelectionData* data) {
  if (data == nullptr || data->Choices.empty()) {
    RLog::LogError("[CardSelectionUI] 종족 던전 웨이브 카드 선택 데이터가 유효하지 않습니다");
    return;
  }
  ShowCardSelection(data->Choices);
  // Must follow the call above, because ShowCardSelection sets this flag anew from the current
  // game mode.
  _isRaceTowerWaveSelection = true;
}

void CardSelectionUI::ProcessOpeningSelection(const CardChoiceList* choices, int32_t currentRound, int32_t totalRounds,
                                              int kind) {
  static constexpr const char* INVALID[] = {
      "[CardSelectionUI] 펀치킹 초기 선택 데이터가 유효하지 않습니다",
      "[CardSelectionUI] 길드 레이드 초기 선택 데이터가 유효하지 않습니다",
      "[CardSelectionUI] 종족 던전 초기 선택 데이터가 유효하지 않습니다",
  };
  // Checked before any flag is changed or time is frozen; kind selects the matching error text.
  if (choices == nullptr || choices->empty()) {
    RLog::LogError(INVALID[kind]);
    return;
  }
  // Stays false even for punch king and guild raid, which show the horde card range below. Closed
  // therefore sends the message for the opening and not the horde notification.
  _isHordeMode = false;
  _isEliteSelection = false;
  _isPunchKingInitialSelection = kind == PunchKingOpening;
  _isGuildRaidInitialSelection = kind == GuildRaidOpening;
  _isRaceTowerInitialSelection = kind == RaceTowerOpening;
  std::string progress;
  // The race tower uses the standard mode and builds its own progress text: round 2 of 3 gives
  // "2/3". The other two share the punch king mode, which has to be told the rounds before it is
  // asked for its text.
  if (kind == RaceTowerOpening) {
    _currentModeService = _standardModeService.get();
    progress = std::to_string(currentRound) + "/" + std::to_string(totalRounds);
  } else {
    _punchKingModeService->SetInitialSelectionMode(currentRound, totalRounds);
    _currentModeService = _punchKingModeService.get();
    progress = _punchKingModeService->GetRoundProgressText();
  }
  _modeContext->CurrentChoices = *choices;
  _currentChoices = *choices;
  _isNormalCardSelected = false;
  _isSelectionActive = true;
  _isAnimationInProgress = true;
  FreezeTime();
  if (engine::GameObject* panel = _cardSelectionPanel.Get()) panel->SetActive(true);
  if (engine::Text* title = _titleText.Get()) {
    // The progress follows the localized text in brackets, so round 2 of 3 ends in " (2/3)".
    title->SetText(LocalizationManager::GetLocalizedText("select_card") + " (" + progress + ")");
  }
  _currentModeService->SetupCards(*choices);
  UpdateRecommendedCardIndicator(*choices);
  _unitSlotService->UpdateUnitSlots();
  AdjustUnitSlotPosition(false);
  // The range has to fit the mode chosen above: normal card views for the race tower, horde card
  // views for the other two.
  if (kind == RaceTowerOpening) SetupAnimationState(false, NORMAL_CARD_START_INDEX, NORMAL_CARD_END_INDEX);
  else SetupAnimationState(false, HORDE_CARD_START_INDEX, HORDE_CARD_END_INDEX);
  UpdateMembershipButtonVisibility();
  ShowAnimationAsync().Forget();
}

void CardSelectionUI::ShowEliteCardSelection(const CardChoicesEventData& offer) {
  if (!engine::IsAlive(this) || !IsGameActiveForUI()) return;
  // An elite offer is set up from a number of cards and not from a list, so the count is what gets
  // checked, before anything is changed.
  if (offer.ChoiceCount < 1) {
    RLog::LogError("표시할 정예/보스 카드 개수가 잘못되었습니다.");
    return;
  }
  _isEliteSelection = true;
  _currentEliteSettings = offer.EliteSettings;
  _isBossKill = offer.IsBossKill;
  _isPunchKingInitialSelection = _isGuildRaidInitialSelection = _isRaceTowerInitialSelection = false;
  _currentModeService = _eliteModeService.get();
  // Both elite services are started with the same settings and boss flag, and neither is awaited:
  // the panel is set up without waiting for their tasks.
  _eliteModeService->InitializeEliteAsync(_currentEliteSettings, _isBossKill).Forget();
  _eliteService->InitializeAsync(_currentEliteSettings, _isBossKill).Forget();

  // Drops the list of an earlier normal pick, which must not be taken for the cards of this one.
  _currentChoices.reset();
  _isSelectionActive = true;
  _isAnimationInProgress = true;
  FreezeTime();
  if (engine::GameObject* panel = _cardSelectionPanel.Get()) panel->SetActive(true);
  if (engine::Text* title = _titleText.Get()) {
    title->SetText(LocalizationManager::GetLocalizedText("LocalizationTables", "additional_chance"));
  }
  _cardSetupService->SetupEliteCards(offer.ChoiceCount, _isBossKill, ELITE_CARD_START_INDEX, ELITE_CARD_END_INDEX);
  _unitSlotService->UpdateUnitSlots();
  AdjustUnitSlotPosition(true);
  // Refresh, membership offer and horde guide belong to the other kinds of pick and may still be
  // visible from one, so they are switched off here.
  _refreshService->HideRefreshButton();
  if (engine::Button* membership = _membershipButton.Get()) membership->gameObject()->SetActive(false);
  if (engine::Text* horde = _hordeModeGuideText.Get()) horde->gameObject()->SetActive(false);
  SetupAnimationState(true, NORMAL_CARD_START_INDEX, NORMAL_CARD_END_INDEX);
  ShowEliteAnimationAsync().Forget();
}

void CardSelectionUI::AdjustUnitSlotPosition(bool isElite) {
  engine::RectTransform* strip = _unitSlotsContainerRect.Get();
  engine::RectTransform* background = _unitSlotsBackgroundRect.Get();
  // The strip and its background move together or not at all. Only y changes; x keeps the value it
  // has.
  if (strip == nullptr || background == nullptr) return;
  const float y = isElite ? ELITE_CARD_UNIT_SLOT_Y : NORMAL_CARD_UNIT_SLOT_Y;
  strip->SetAnchoredPosition({strip->anchoredPosition().x, y});
  background->SetAnchoredPosition({background->anchoredPosition().x, y});
}

void CardSelectionUI::UpdateMembershipButtonVisibility() {
  engine::Button* button = _membershipButton.Get();
  if (button == nullptr) return;
  MembershipManager* membership = nullptr;
  ServiceAccessor::TryGet<MembershipManager>(membership);
  // The opening flags have to be set before this is called, as ProcessOpeningSelection does;
  // otherwise the button could show during an opening pick.
  const bool opening = _isPunchKingInitialSelection || _isGuildRaidInitialSelection || _isRaceTowerInitialSelection;
  if (opening || Managers::Instance() == nullptr || membership == nullptr) {
    button->gameObject()->SetActive(false);
    return;
  }
  _hasAdRemoval = membership->HasAdRemoval();
  CardManager* cards = GetCardManager();
  // The Ark's own ad removal counts in Ark battles alone, and is asked for only if the general one
  // is missing.
  if (cards != nullptr && cards->IsArkMode() && !_hasAdRemoval) _hasAdRemoval = membership->IsArkAdRemovalActive();
  // While stage 2002 is locked the player is treated as having ad removal, which hides the button.
  // Example: no ad removal and 2002 unlocked shows it; no ad removal and 2002 locked hides it.
  // Without an unlock manager this rule is skipped.
  if (StageUnlockManager* unlocks = Find<StageUnlockManager>(); unlocks != nullptr && !unlocks->IsStageUnlocked(2002)) {
    _hasAdRemoval = true;
  }
  button->gameObject()->SetActive(!_hasAdRemoval);
}

// ------------------------------------------------------------------ time

void CardSelectionUI::FreezeTime() {
  // Stops scaled time for the duration of the pick. RestoreGameSpeed is the counterpart and is
  // reached through Closed or the forced completion.
  engine::Time::SetTimeScale(0.0f);
  PauseGameUIInitialBoost();
}

void CardSelectionUI::PauseGameUIInitialBoost() {
  UIManager* ui = Find<UIManager>();
  IBattleSpeedHud* hud = ui != nullptr ? ui->OpenUIWithInterface<IBattleSpeedHud>() : nullptr;
  // Remembers whether this screen paused a boost, so that restoring resumes just what was paused
  // here. Without the HUD nothing is paused and the flag is false.
  _wasInitialBoostActive = hud != nullptr && hud->PauseInitialBoost();
}

void CardSelectionUI::RestoreGameSpeed() {
  UIManager* ui = Find<UIManager>();
  IBattleSpeedHud* hud = ui != nullptr ? ui->OpenUIWithInterface<IBattleSpeedHud>() : nullptr;
  if (_wasInitialBoostActive && hud != nullptr) hud->ResumeInitialBoost(true);
  // The scale is set only if it is still 0, so a speed that other code has set meanwhile is kept.
  // Example: at scale 0 with a chosen speed of 2 it becomes 2; at scale 1 it stays 1. Without the
  // HUD the common default restore is used.
  if (engine::Time::timeScale() == 0.0f) {
    if (hud != nullptr) engine::Time::SetTimeScale(hud->UserSelectedSpeed());
    else GameSpeedConstants::RestoreTimeScale();
  }
  // Cleared so that a second call, such as a closing after a forced completion, doesn't resume the
  // boost again.
  _wasInitialBoostActive = false;
}

// ------------------------------------------------------------------ touch, hiding, closing

bool CardSelectionUI::IsTouchBlocked() const { return CardPickScreenParts::IsTouchBlocked(); }

void CardSelectionUI::HideViaUIManager() {
  // The UI manager does the hiding as long as it exists; without it the object is switched off
  // directly, so that the screen doesn't stay over the game.
  if (UIManager* ui = Find<UIManager>()) {
    ui->Hide(typeid(CardSelectionUI), UIParams{});
    return;
  }
  RLog::LogError("UIManager를 찾을 수 없어 직접 숨김 처리");
  gameObject()->SetActive(false);
}

// Shared by closing and forced completion. The opening and race tower wave flags are not touched
// here; Closed resets those itself. Whoever still needs to know the kind of pick has to copy the
// flags first.
void CardSelectionUI::ClearPickFlags() {
  _isAnimationInProgress = false;
  _isSelectionActive = false;
  _currentChoices.reset();
  _isEliteSelection = false;
  _currentEliteSettings = nullptr;
  _isNormalCardSelected = false;
  _isBossKill = false;
  _bonusSelectionTriggered = false;
  _isHordeMode = false;
}

void CardSelectionUI::Closed(const UIParams& param) {
  if (_showSequence != nullptr) _showSequence->Kill();
  _showSequence = nullptr;
  // The kind of pick is copied now because the flags are wiped below, while the notifications that
  // depend on it go out at the very end.
  const bool wasElite = _isEliteSelection;
  const bool wasHorde = _isHordeMode;
  const bool wasPunchKing = _isPunchKingInitialSelection;
  const bool wasGuildRaid = _isGuildRaidInitialSelection;
  const bool wasRaceTower = _isRaceTowerInitialSelection;
  const bool wasWave = _isRaceTowerWaveSelection;

  for (const auto& ref : _cardChoiceUIs) {
    if (CardChoiceUI* view = ref.Get()) view->ResetToInitialState();
  }
  ClearPickFlags();
  _isForceCompleting = false;
  _currentModeService = nullptr;
  _isPunchKingInitialSelection = _isGuildRaidInitialSelection = _isRaceTowerInitialSelection = false;
  _isRaceTowerWaveSelection = false;
  _offer = nullptr;

  CancelAutoSelectTimer();
  _toastService->HideToastMessage();
  HideClaimButton();
  if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
  if (engine::Text* horde = _hordeModeGuideText.Get()) horde->gameObject()->SetActive(false);
  // Fades and touch blocks from this pick must not carry over, so alpha and input go back to their
  // defaults for the next opening.
  if (engine::CanvasGroup* strip = _unitSlotsCanvasGroup.Get()) strip->SetAlpha(1.0f);
  if (engine::GameObject* container = _unitSlotsContainer.Get()) container->SetActive(false);
  if (engine::GameObject* panel = _cardSelectionPanel.Get()) panel->SetActive(false);
  if (engine::CanvasGroup* group = _mainCanvasGroup.Get()) {
    group->SetAlpha(1.0f);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
  }

  // Time runs again and the state is reset before anyone is notified. A receiver that opens the
  // next pick straight away then finds a clean screen, and nothing after the notification wipes
  // its new state.
  RestoreGameSpeed();
  UIBase::Closed(param);

  if (CardManager* cards = GetCardManager()) {
    // Elite takes precedence over horde; a standard pick notifies the card manager of neither.
    if (wasElite) cards->NotifyEliteCardSelectionComplete();
    else if (wasHorde) cards->NotifyHordeCardSelectionComplete();
  }
  pellum::IMessageBrokerService& broker = MessageBroker();
  // At most one message goes out, and the order decides when several flags are set: a race tower
  // opening reports the opening even if the wave flag is set as well. A pick with none of these
  // flags publishes nothing.
  if (wasRaceTower) broker.PublishSafe(RaceTowerInitialCardSelectionCompleteMessage::Instance());
  else if (wasWave) broker.PublishSafe(RaceTowerWaveCardSelectionCompleteMessage::Instance());
  else if (wasGuildRaid) broker.PublishSafe(GuildRaidInitialCardSelectionCompleteMessage::Instance());
  else if (wasPunchKing) broker.PublishSafe(PunchKingInitialCardSelectionCompleteMessage::Instance());
}

engine::Task<> CardSelectionUI::ForceCompleteCurrentSelectionAsync() {
  // Hands the clean-up to ForceCompletePick and returns its task. The clean-up resets the views
  // and hides the panel but leaves the screen object active, since StartPick uses this to make
  // room for the next pick.
  return ForceCompletePick(this, [this] {
    if (_showSequence != nullptr) _showSequence->Kill();
    for (const auto& ref : _cardChoiceUIs) {
      if (CardChoiceUI* view = ref.Get()) {
        // Running card animations are brought to their end before the reset, so that none of them
        // writes over the initial state afterwards.
        view->ForceCompleteAnimations();
        view->ResetToInitialState();
      }
    }
    if (engine::GameObject* panel = _cardSelectionPanel.Get()) panel->SetActive(false);
    _toastService->HideToastMessage();
    HideClaimButton();
    if (engine::Text* guide = _guideText.Get()) guide->gameObject()->SetActive(false);
    ClearPickFlags();
    if (CardManager* cards = GetCardManager()) cards->NotifyEliteCardSelectionComplete();
    RestoreGameSpeed();
  });
}

// ------------------------------------------------------------------ activation and messages

void CardSelectionUI::OnDisable() {
  // Stops the entrance sequence before the base class does its part, so that it doesn't go on
  // animating a screen that is switched off.
  if (_showSequence != nullptr) _showSequence->Kill();
  CardPickScreenBase::OnDisable();
}

void CardSelectionUI::OnDestroy() {
  // The sequence is killed and released first, so that no tween is left working on parts that are
  // being destroyed.
  if (_showSequence != nullptr) _showSequence->Kill();
  _showSequence = nullptr;
  _currentChoices.reset();
  CardPickScreenBase::OnDestroy();
}

void CardSelectionUI::Subscribe() { SubscribeWith(this, &CardSelectionUI::OnCardSelectedEvent); }

void CardSelectionUI::Unsubscribe() { UnsubscribeWith<CardSelectedEventData>(); }

void CardSelectionUI::OnCardSelectedEvent(const CardSelectedEventData&) {
  // Keeps the unit strip up to date when a card is taken during a normal pick. Events outside a
  // pick or during an elite one are ignored here.
  if (_isSelectionActive && !_isEliteSelection) _unitSlotService->UpdateUnitSlots();
}

}  // namespace game
