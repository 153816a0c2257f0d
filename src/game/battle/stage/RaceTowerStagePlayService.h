#pragma once
// The play service of a race-tower floor. The tower's own stage and wave rows (from the race-tower
// manager) become the common records, the stage's enemy health taken from the selected race's
// coefficient; before the fight the race's heroes (and the equipped minions) take the field and
// the player takes five rounds of three-card opening picks (a round with fewer cards is skipped).
// The clear is the common rule without the boss test; its completed message goes out in the same
// frame, and the clear is reported to the tower, which tells the server; whatever the server
// answers, the clear records the best floor, spends the day's challenge and grants the floor's
// reward, and the result screen follows. Once the floor is completed every clear test answers true.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/cards/ui/CardSelectionOpenings.h"
#include "game/battle/hud/GameResultData.h"
#include "game/battle/stage/BaseStagePlayService.h"
#include "game/core/messages/BattleMessages.h"
#include "game/data/modes/RaceTowerTableRecords.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class CardManager;
class MinionManager;
class RaceTowerManager;
class SceneManager;
class UIManager;
class UnitSpawnManager;

class RaceTowerStagePlayService : public BaseStagePlayService {
 public:
  static constexpr int32_t InitialCardChoiceCount = 3;
  static constexpr int32_t WaveCardChoiceCount = 3;
  static constexpr int32_t InitialSelectionRounds = 5;

  void Initialize(IStageServiceContext* context) override;
  void ResetState() override;
  bool CheckClearCondition() override;
  bool TryProcessClearCondition() override;

  // The preparation: data, the race's heroes and minions, the opening rounds, then
  // RaceTowerGameStartMessage.
  virtual engine::Task<> StartRaceTowerGameFlowAsync();
  // On RaceTowerGameStartMessage, in the race-tower mode only: the battle screen and the floor.
  virtual void OnRaceTowerGameStart(engine::CancellationToken token);
  void OnInitialCardSelectionComplete(const RaceTowerInitialCardSelectionCompleteMessage& message);
  engine::Task<> StartStageByIDAsync(int32_t stageID, engine::CancellationToken token);

  static std::shared_ptr<StageDataSO> ConvertToStageDataSO(const RaceTowerStageDataData& stage, float hpCoefficient,
                                                           float atkCoefficient);
  static std::shared_ptr<WaveDataData> ConvertToWaveData(const RaceTowerWaveDataData& wave);
  bool IsGameStarted() const { return _isGameStarted; }

 protected:
  void OnStageCompleted() override;
  engine::Task<> ShowInitialCardSelectionsAsync();
  engine::Task<> ProcessStageClearAsync();

  // The neighbours; tests stand in for them.
  virtual RaceTowerManager* FindRaceTowerManager() const;
  virtual CardManager* FindCardManager() const;
  virtual UnitSpawnManager* FindUnitSpawnManager() const;
  virtual MinionManager* FindMinionManager() const;
  virtual SceneManager* FindSceneManager() const;
  virtual UIManager* FindUIManager() const;
  // One opening round's choices from the card manager (none without it).
  virtual std::optional<CardChoiceList> DrawInitialChoices(int32_t count);
  // Opens the card selection screen with one round's record.
  virtual void ShowInitialSelection(RaceTowerInitialSelectionData data);
  virtual void ShowBattleScreen();
  virtual void ShowResultScreen(GameResultData result);

 private:
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  bool _isGameStarted = false;
  bool _isWaitingForCardSelection = false;
  std::shared_ptr<RaceTowerStageDataData> _currentRaceTowerStageData;
};

}  // namespace game
