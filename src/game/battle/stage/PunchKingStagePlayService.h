#pragma once
// The play service of the punch-king dungeon: a timed damage challenge against a boss that cannot
// die. Before the fight the player builds a team in CardSelectionCount rounds (5 unset) of
// four-card opening picks, generated here under the card system's per-hero limits (a round with
// fewer than four cards is skipped); then PunchKingGameStartMessage starts the fight, whose waves
// the common loop plays. Nothing clears the stage: it ends by time-out or by the Vordan's fall,
// the first of which makes the result (through the dungeon manager); a second end is ignored.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/battle/hud/GameResultData.h"
#include "game/battle/stage/BaseStagePlayService.h"
#include "game/core/messages/BattleMessages.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class CardManager;
class PunchKingDungeonManager;
class SceneManager;
class UIManager;
class UnitSpawnManager;

class PunchKingStagePlayService : public BaseStagePlayService {
 public:
  static constexpr int32_t CARD_CHOICE_COUNT = 4;

  void Initialize(IStageServiceContext* context) override;
  void ResetState() override;
  bool CheckClearCondition() override { return false; }
  bool TryProcessClearCondition() override { return false; }
  // Notes a level of 20 or more; tests nothing.
  void HandleLevelUp(int32_t newLevel) override;

  // The preparation: the run starts on the dungeon manager, then the opening rounds, then
  // PunchKingGameStartMessage.
  virtual engine::Task<> StartPunchKingGameFlowAsync();
  // On PunchKingGameStartMessage, in the punch-king mode only: the battle screen and the fight.
  virtual void OnPunchKingGameStart(engine::CancellationToken token);
  // The end of the battle (time-out or the Vordan's fall): the first one only.
  virtual void OnPunchKingGameOver(const PunchKingGameOverEventData& message);
  void OnInitialCardSelectionComplete(const PunchKingInitialCardSelectionCompleteMessage& message);

  // One offer of up to four cards (the fallback list when fewer than four qualify); none without
  // the card manager or the spawn manager.
  std::optional<CardChoiceList> GenerateCardChoices();
  bool IsGameStarted() const { return _isGameStarted; }
  // The shuffle's source (the shared one unless set).
  void SetRandom(engine::Random* random) { _random = random; }
  bool IsWaitingForCardSelection() const { return _isWaitingForCardSelection; }

 protected:
  void OnStageCompleted() override {}
  engine::Task<> ShowInitialCardSelectionsAsync(PunchKingDungeonManager& dungeon);
  engine::Task<> StartStageByIDAsync(int32_t stageID, engine::CancellationToken token);
  bool IsCardAcquirable(const CardDataSO& card, CardManager& cards) const;
  CardChoiceList GetFallbackCards(CardManager& cards);
  CardChoiceList SelectCardsWithConstraints(const CardChoiceList& eligible, UnitSpawnManager* spawner,
                                            CardManager& cards, int32_t targetCount);
  void GetPromotionConstraints(CardManager& cards);
  void ShuffleList(CardChoiceList& list);

  // The neighbours; tests stand in for them.
  virtual CardManager* FindCardManager() const;
  virtual UnitSpawnManager* FindUnitSpawnManager() const;
  virtual PunchKingDungeonManager* FindDungeonManager() const;
  virtual SceneManager* FindSceneManager() const;
  virtual UIManager* FindUIManager() const;
  // Opens the card selection screen with one round's choices.
  virtual void ShowInitialSelection(PunchKingInitialSelectionData data);
  virtual void ShowBattleScreen();
  virtual void ShowResultScreen(GameResultData result);

 private:
  engine::Task<> FinishGameAsync(bool isTimeOut, bool isVordanDestroyed, int32_t stageID);
  static bool IsStandingUnitCard(ECardType type);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  engine::Random* _random = nullptr;
  bool _isGameStarted = false;
  bool _isWaitingForCardSelection = false;
  bool _isGameOverHandled = false;
  bool _hasFreeSlot = false;
  std::set<EUnitType> _cachedSpawnedUnitTypes;
  CardChoiceList _cachedAvailableCards;
  CardChoiceList _cachedCardPool;
  CardChoiceList _cachedResult;
  std::map<EUnitType, std::pair<int32_t, int32_t>> _cachedConstraints;
  std::map<EUnitType, int32_t> _cachedNormalCardCounts;
  std::map<EUnitType, int32_t> _cachedPromotionCardCounts;
};

}  // namespace game
