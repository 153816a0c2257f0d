/*
 * Runs one punch-king battle from the opening card picks to the result screen. The flow starts the
 * run on the dungeon manager, then plays the pick rounds, each of which draws cards, shows them
 * and polls a flag until the completion message lowers it; a start message then leads to the
 * fight. A draw filters the card manager's lists by hero, slot and progress, shuffles them and
 * applies per-hero limits, sharing its working sets through the `_cached` members. The first
 * game-over message stops the stage and leads to the result. Managers are looked up at each use,
 * and a missing one ends the step.
 */
#include "game/battle/stage/PunchKingStagePlayService.h"

#include <exception>

#include "engine/tasks/Awaitables.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/battle/cards/CardManager.h"
#include "game/battle/cards/ui/CardSelectionUI.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/hud/GameResultUI.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/stage/ShuffleList.h"
#include "game/battle/stage/StagePlaySteps.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/util/RLog.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/UIManager.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

constexpr const char* PK_PLAY_LOG = "[PunchKingStagePlayService] ";

// Starts from null and ignores TryGet's own answer, so callers learn of a missing manager from the
// pointer alone.
template <class T>
T* FindPunchKingNeighbour() {
  T* found = nullptr;
  ServiceAccessor::TryGet<T>(found);
  return found;
}

// Every hero type the offers walk, in ascending order (the Vordan and None are no heroes).
bool IsOfferedHeroType(EUnitType type) { return type != EUnitType::Vordan && type != EUnitType::None; }

}  // namespace

// The broker is resolved once and may stay null, so each later use tests it.
void PunchKingStagePlayService::Initialize(IStageServiceContext* context) {
  BaseStagePlayService::Initialize(context);
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
}

// Lowering `_isWaitingForCardSelection` also ends a selection wait that is still polling it.
void PunchKingStagePlayService::ResetState() {
  BaseStagePlayService::ResetState();
  _isGameStarted = false;
  _isWaitingForCardSelection = false;
  _isGameOverHandled = false;
}

// The flag is only ever raised here: a level below CLEAR_LEVEL returns early and leaves it as it
// was.
void PunchKingStagePlayService::HandleLevelUp(int32_t newLevel) {
  if (IsSandbox() || !_currentStageData || newLevel < StagePlaySteps::CLEAR_LEVEL) return;
  _hasReachedLevel20 = true;
}

// ---------------------------------------------------------------------------------------------
// Preparation

engine::Task<> PunchKingStagePlayService::StartPunchKingGameFlowAsync() {
  PunchKingDungeonManager* dungeon = FindDungeonManager();
  SceneManager* scenes = FindSceneManager();
  // The UI manager is tested up front because ShowInitialSelection returns silently without one,
  // and the wait after it would then have no screen to end it.
  if (FindUIManager() == nullptr || dungeon == nullptr || scenes == nullptr) {
    RLog::LogError(std::string(PK_PLAY_LOG) + "PunchKing 게임 시작 실패 - 매니저 참조 없음");
    co_return;
  }
  // Lowered before the run starts, so that an end left over from the previous battle does not make
  // this one's end look handled.
  _isGameOverHandled = false;
  dungeon->StartGame(scenes->SelectedStageID);
  co_await ShowInitialCardSelectionsAsync(*dungeon);
}

engine::Task<> PunchKingStagePlayService::ShowInitialCardSelectionsAsync(PunchKingDungeonManager& dungeon) {
  // A count of 0 or less counts as unset and takes the default.
  const int32_t rounds =
      dungeon.CardSelectionCount() > 0 ? dungeon.CardSelectionCount() : PunchKingDungeonManager::DEFAULT_CARD_SELECTION_COUNT;
  // The clear comes before the pre-battle effects; the other way round it could wipe what they had
  // just added. Without a card manager GenerateCardChoices gives nullopt too, so the rounds are
  // skipped.
  if (CardManager* cards = FindCardManager()) {
    cards->ClearInGameCardData();
    cards->ApplyPreBattleCardEffects();
    cards->SetPreserveInitialSelection(true);
  }
  if (SceneManager* scenes = FindSceneManager()) scenes->HideLoadingUI();
  for (int32_t round = 1; round <= rounds; ++round) {
    std::optional<CardChoiceList> choices = GenerateCardChoices();
    // A short round shows no screen but still uses up its number: with five rounds and only the
    // second short, the player sees rounds 1, 3, 4 and 5.
    if (!choices || static_cast<int32_t>(choices->size()) < CARD_CHOICE_COUNT) continue;
    PunchKingInitialSelectionData data;
    data.CurrentRound = round;
    data.TotalRounds = rounds;
    data.Choices = std::move(*choices);
    // The flag is raised and the handler subscribed before the screen opens. A completion
    // published while the screen is opening is then not missed; raising the flag afterwards would
    // overwrite it and leave the loop waiting.
    _isWaitingForCardSelection = true;
    if (_messageBroker != nullptr) {
      _messageBroker->Subscribe<PunchKingInitialCardSelectionCompleteMessage>(
          this, &PunchKingStagePlayService::OnInitialCardSelectionComplete);
    }
    ShowInitialSelection(std::move(data));
    while (_isWaitingForCardSelection) co_await engine::NextFrame();
    // Each round subscribes anew, so the subscription is dropped as soon as its wait is over.
    if (_messageBroker != nullptr) _messageBroker->Unsubscribe<PunchKingInitialCardSelectionCompleteMessage>(this);
    // Leaving the battle closes the selection screen, which ends the wait: no further round and no
    // fight start in the scene being left, among managers already cleaned up.
    if (SceneManager* scenes = FindSceneManager(); scenes == nullptr || scenes->IsLoading) co_return;
  }
  // Also reached when every round was skipped, so the fight can start without any pick.
  if (_messageBroker != nullptr) _messageBroker->PublishSafe(PunchKingGameStartMessage::Instance());
}

// Only lowers the flag. The waiting coroutine sees it at its next check after NextFrame, so the
// following round does not run inside the message callback.
void PunchKingStagePlayService::OnInitialCardSelectionComplete(
    const PunchKingInitialCardSelectionCompleteMessage& /*message*/) {
  _isWaitingForCardSelection = false;
}

// ---------------------------------------------------------------------------------------------
// The offers

bool PunchKingStagePlayService::IsStandingUnitCard(ECardType type) {
  return type == ECardType::Common || type == ECardType::Chain || type == ECardType::Combo;
}

bool PunchKingStagePlayService::IsCardAcquirable(const CardDataSO& card, CardManager& cards) const {
  if (card.maxCount > 0 && cards.GetCardAcquiredCount(card.cardID) >= card.maxCount) return false;
  return !cards.IsCardAcquired(card.cardID);
}

// Builds one offer in three steps: note the standing heroes and free slot, filter the cards, then
// draw. Nullopt means a manager is missing, while a returned list may still be shorter than
// CARD_CHOICE_COUNT, so callers must test both.
std::optional<CardChoiceList> PunchKingStagePlayService::GenerateCardChoices() {
  CardManager* cards = FindCardManager();
  if (cards == nullptr) {
    RLog::LogError(std::string(PK_PLAY_LOG) + "CardManager가 null입니다!");
    return std::nullopt;
  }
  UnitSpawnManager* spawner = FindUnitSpawnManager();
  if (spawner == nullptr) {
    RLog::LogError(std::string(PK_PLAY_LOG) + "UnitSpawnManager가 null입니다!");
    return std::nullopt;
  }
  // Rebuilt on each draw, since the field may have changed since the last one. GetFallbackCards
  // and GetPromotionConstraints read this same set and must run after it is filled.
  _cachedSpawnedUnitTypes.clear();
  for (UnitController* hero : spawner->GetAllSpawnedUnits()) {
    if (hero != nullptr) _cachedSpawnedUnitTypes.insert(hero->UnitType());
  }
  _hasFreeSlot = spawner->HasAvailableSlot();
  _cachedAvailableCards.clear();
  for (EUnitType type : engine::EnumValues<EUnitType>()) {
    if (!IsOfferedHeroType(type)) continue;
    for (const CardManager::CardPtr& card : cards->GetArkUnitCards(type)) {
      if (!card || !IsCardAcquirable(*card, *cards)) continue;
      // The tests below go by the card's own target, not by the hero type whose list it came from.
      const EUnitType target = card->targetUnit;
      const bool standing = _cachedSpawnedUnitTypes.contains(target);
      bool typeAllows = false;
      // A spawn card needs a free slot and a hero not yet standing; the upgrade kinds need the
      // hero standing. A promotion card also needs exactly 1 remaining card: at 2 it is too early,
      // and at 0 it is not offered either. Types not named here stay refused.
      switch (card->cardType) {
        case ECardType::Spawn: typeAllows = _hasFreeSlot && !standing; break;
        case ECardType::Common:
        case ECardType::Chain:
        case ECardType::Combo: typeAllows = standing; break;
        case ECardType::Promotion: typeAllows = standing && cards->GetRemainingCardsToPromotion(target) == 1; break;
        default: break;
      }
      if (!typeAllows) continue;
      // A limit below 1 asks for nothing. A limit of 10 refuses the card at outgame level 9 and
      // admits it at 10.
      if (card->unitLevelLimit >= 1 && cards->GetUnitOutgameLevel(target) < card->unitLevelLimit) continue;
      // One acquired parent is enough; the card is skipped only when it lists parents and none of
      // them is acquired.
      if (!card->parentCardIDs.empty() &&
          std::none_of(card->parentCardIDs.begin(), card->parentCardIDs.end(),
                       [&](int32_t parent) { return cards->IsCardAcquired(parent); })) {
        continue;
      }
      if (card->cardType == ECardType::Combo && card->combineCondition != EUnitRankType::None &&
          !cards->IsCombineConditionMet(card->combineCondition)) {
        continue;
      }
      // The second value of the enhancement info must reach the card's rank: a rank of 2 with a
      // value of 1 is skipped. A rank below 1 asks for nothing.
      if (card->cardRank >= 1 && cards->GetUnitEnhancementInfo(target).second < card->cardRank) continue;
      // Spawn cards are exempt from the selection cap; the other kinds drop out once their hero
      // has reached it.
      if (card->cardType != ECardType::Spawn && cards->IsUnitAtMaxSelections(target)) continue;
      _cachedAvailableCards.push_back(card);
    }
  }
  // The size is tested before the per-hero limits apply. Three eligible cards are dropped in
  // favour of a new fallback list, while four go to the constrained draw, which may still return
  // fewer.
  if (static_cast<int32_t>(_cachedAvailableCards.size()) < CARD_CHOICE_COUNT) return GetFallbackCards(*cards);
  return SelectCardsWithConstraints(_cachedAvailableCards, spawner, *cards, CARD_CHOICE_COUNT);
}

// Takes cards in enum and list order, unshuffled, testing only card type, free slot and standing
// hero. It relies on the hero set and `_hasFreeSlot` that GenerateCardChoices has just filled.
// Promotion cards never get in, as IsStandingUnitCard refuses them.
CardChoiceList PunchKingStagePlayService::GetFallbackCards(CardManager& cards) {
  CardChoiceList fallback;
  if (FindUnitSpawnManager() == nullptr) return fallback;
  for (EUnitType type : engine::EnumValues<EUnitType>()) {
    if (!IsOfferedHeroType(type)) continue;
    for (const CardManager::CardPtr& card : cards.GetArkUnitCards(type)) {
      if (!card) continue;
      const bool standing = _cachedSpawnedUnitTypes.contains(card->targetUnit);
      const bool take = card->cardType == ECardType::Spawn ? _hasFreeSlot && !standing
                                                            : IsStandingUnitCard(card->cardType) && standing;
      if (!take) continue;
      fallback.push_back(card);
      if (static_cast<int32_t>(fallback.size()) >= CARD_CHOICE_COUNT) return fallback;
    }
  }
  return fallback;
}

// Only standing heroes get an entry, so a missing one later means that the card's target is not on
// the field. In each pair the first number limits normal cards and the second promotion cards.
void PunchKingStagePlayService::GetPromotionConstraints(CardManager& cards) {
  _cachedConstraints.clear();
  for (EUnitType type : _cachedSpawnedUnitTypes) _cachedConstraints[type] = cards.GetCardConstraints(type);
}

// The qualified name reaches the free function; unqualified, the call would find this member
// instead.
void PunchKingStagePlayService::ShuffleList(CardChoiceList& list) {
  game::ShuffleList(list, _random != nullptr ? *_random : engine::Random::Shared());
}

CardChoiceList PunchKingStagePlayService::SelectCardsWithConstraints(const CardChoiceList& eligible,
                                                                     UnitSpawnManager* spawner, CardManager& cards,
                                                                     int32_t targetCount) {
  _cachedResult.clear();
  // The shuffle works on a copy, which leaves the caller's list in its order.
  _cachedCardPool.assign(eligible.begin(), eligible.end());
  _cachedNormalCardCounts.clear();
  _cachedPromotionCardCounts.clear();
  const int32_t freeSlots = spawner != nullptr ? spawner->GetAvailableSlotCount() : 0;
  GetPromotionConstraints(cards);
  ShuffleList(_cachedCardPool);
  int32_t spawnCards = 0;
  for (const CardManager::CardPtr& card : _cachedCardPool) {
    if (static_cast<int32_t>(_cachedResult.size()) >= targetCount) break;
    if (!card) continue;
    if (card->cardType == ECardType::Spawn) {
      // Each spawn card taken uses up one slot. With one free slot a second spawn card is passed
      // over, and a later card of the pool can fill its place.
      if (spawnCards < freeSlots) {
        ++spawnCards;
        _cachedResult.push_back(card);
      }
      continue;
    }
    auto limits = _cachedConstraints.find(card->targetUnit);
    if (limits == _cachedConstraints.end()) continue;
    if (card->cardType == ECardType::Promotion) {
      // A reference into the map, so the increment is kept; a hero's first card starts from 0.
      // With limits of (2, 1) one hero gives at most two normal cards and one promotion card per
      // offer.
      int32_t& taken = _cachedPromotionCardCounts[card->targetUnit];
      if (taken >= limits->second.second) continue;
      ++taken;
    } else {
      int32_t& taken = _cachedNormalCardCounts[card->targetUnit];
      if (taken >= limits->second.first) continue;
      ++taken;
    }
    _cachedResult.push_back(card);
  }
  return _cachedResult;
}

// ---------------------------------------------------------------------------------------------
// The fight and its end

void PunchKingStagePlayService::OnPunchKingGameStart(engine::CancellationToken token) {
  SceneManager* scenes = FindSceneManager();
  // In another mode the message is ignored before any flag or screen changes.
  if (scenes == nullptr || scenes->CurrentGameMode != GameModeType::PunchKing) return;
  _isGameStarted = true;
  _isGameOverHandled = false;
  ShowBattleScreen();
  StartStageByIDAsync(scenes->SelectedStageID, token).Forget();
}

engine::Task<> PunchKingStagePlayService::StartStageByIDAsync(int32_t stageID, engine::CancellationToken token) {
  if (_context == nullptr) co_return;
  // The stage must be loaded before the base can start it; a null result is logged and starts
  // nothing.
  std::shared_ptr<StageDataSO> stage = co_await _context->LoadStageDataAsync(stageID);
  if (!stage) {
    RLog::LogError(engine::Format("{0}스테이지 데이터 로드 실패 - StageID: {1}", PK_PLAY_LOG, stageID));
    co_return;
  }
  co_await StartStageAsync(std::move(stage), token);
}

void PunchKingStagePlayService::OnPunchKingGameOver(const PunchKingGameOverEventData& message) {
  PunchKingDungeonManager* dungeon = FindDungeonManager();
  if (dungeon == nullptr) return;
  // A time-out and the Vordan's fall can both arrive in one battle: the first one makes the result.
  if (_isGameOverHandled) return;
  // Raised before the result task is started, so a second end that arrives while EndGameAsync is
  // pending returns above. The flow's start and the fight's start lower it again.
  _isGameOverHandled = true;
  SceneManager* scenes = FindSceneManager();
  const int32_t stageID = scenes != nullptr ? scenes->SelectedStageID : 0;
  // The reason is split into two flags; a reason other than these two passes both as false. The
  // stage ID goes by value, so a later change of selection does not alter this result.
  FinishGameAsync(message.Reason == EPunchKingGameOverReason::TimeOver,
                  message.Reason == EPunchKingGameOverReason::VordanDestroyed, stageID)
      .Forget();
  if (_isActive) StopStage();
  _isGameStarted = false;
}

engine::Task<> PunchKingStagePlayService::FinishGameAsync(bool isTimeOut, bool isVordanDestroyed, int32_t stageID) {
  PunchKingDungeonManager* dungeon = FindDungeonManager();
  if (dungeon == nullptr) co_return;
  // No result screen opens when the answer is empty. A cancellation ends quietly, while other
  // exceptions are logged and go no further than this task.
  try {
    std::optional<PunchKingGameResult> result = co_await dungeon->EndGameAsync(isTimeOut, isVordanDestroyed);
    if (result) ShowResultScreen(GameResultData::FromPunchKingResult(*result, stageID));
  } catch (const engine::OperationCanceled&) {
  } catch (...) {
    RLog::LogError(std::string(PK_PLAY_LOG) + "게임 종료 처리 중 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// ---------------------------------------------------------------------------------------------
// Neighbours

CardManager* PunchKingStagePlayService::FindCardManager() const { return FindPunchKingNeighbour<CardManager>(); }
UnitSpawnManager* PunchKingStagePlayService::FindUnitSpawnManager() const { return FindPunchKingNeighbour<UnitSpawnManager>(); }
PunchKingDungeonManager* PunchKingStagePlayService::FindDungeonManager() const {
  return FindPunchKingNeighbour<PunchKingDungeonManager>();
}
SceneManager* PunchKingStagePlayService::FindSceneManager() const { return FindPunchKingNeighbour<SceneManager>(); }
UIManager* PunchKingStagePlayService::FindUIManager() const { return FindPunchKingNeighbour<UIManager>(); }

// The data is moved into the parameters, so the caller's copy is spent after this call.
void PunchKingStagePlayService::ShowInitialSelection(PunchKingInitialSelectionData data) {
  UIManager* ui = FindUIManager();
  if (ui == nullptr) return;
  UIParams params;
  params.emplace_back(std::move(data));
  ui->Show<CardSelectionUI>(params);
}

void PunchKingStagePlayService::ShowBattleScreen() {
  if (UIManager* ui = FindUIManager()) ui->Show<GameUI>();
}

// Without a UI manager the result is dropped and no screen opens.
void PunchKingStagePlayService::ShowResultScreen(GameResultData result) {
  UIManager* ui = FindUIManager();
  if (ui == nullptr) return;
  UIParams params;
  params.emplace_back(std::move(result));
  ui->Show<GameResultUI>(params);
}

}  // namespace game
