#pragma once
// The play service of guild raids. The raid boss enters at once, before any wave and whatever
// wave it is listed for; then the stage's waves come one after another, the last one repeating
// without end (300 ms of game time after each), until the battle ends by game over. Nothing is
// cleared by the clear rule: the score is the raid boss's damage total, followed through its
// GuildRaidDamageEventData, which the result (shown once per battle) submits to the guild.

#include <cstdint>
#include <memory>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/hud/GameResultData.h"
#include "game/battle/stage/BaseStagePlayService.h"
#include "game/core/messages/BattleMessages.h"

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class GuildManager;

class GuildRaidStagePlayService : public BaseStagePlayService {
 public:
  static constexpr int32_t WAVE_INTERVAL_MS = 300;

  // Also subscribes to the raid boss's damage messages (until Cleanup).
  void Initialize(IStageServiceContext* context) override;
  void ResetState() override;
  void Cleanup() override;
  bool CheckClearCondition() override { return false; }
  bool TryProcessClearCondition() override { return false; }
  // Notes a level of 20 or more; tests nothing.
  void HandleLevelUp(int32_t newLevel) override;
  // The stage manager calls it on a guild-raid game over: the result, once per battle.
  virtual void OnGuildRaidGameOver() { ShowResult(); }

  void OnDamageUpdated(const GuildRaidDamageEventData& event) { _lastTotalDamage = event.TotalDamage; }
  int64_t LastTotalDamage() const { return _lastTotalDamage; }
  bool ResultShown() const { return _resultShown; }

 protected:
  engine::Task<> ProcessWavesAsync(engine::CancellationToken token) override;
  void OnStageCompleted() override { ShowResult(); }
  void SyncWaveDataState(std::shared_ptr<WaveDataData> wave, int32_t index);
  void ShowResult();

  // The neighbours of the result; tests stand in for them.
  virtual GuildManager* FindGuildManager() const;
  // Opens the result screen with the raid's result.
  virtual void ShowResultScreen(GameResultData result);

 private:
  pellum::IMessageBrokerService* _messageBroker = nullptr;
  int64_t _lastTotalDamage = 0;
  bool _resultShown = false;
};

}  // namespace game
