#pragma once
// The five result mode services derived from the standard one:
//  - lucky: no double reward;
//  - horde: the horde score ("score_format", cyan, always shown) and its record against the high
//    score from before this result, committed once per result;
//  - punch king: the damage with its daily and weekly best badges, the retry that spends a run
//    and starts a new one;
//  - race tower: the floor name, the banners, the next-floor button and the automatic countdown
//    (AutoCountdownSeconds steps of one unscaled second in the success banner), which leaves
//    through the screen's own exits, so the screen's cleanup runs as it does on a tap;
//  - guild raid: the total damage and the success banner.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/tasks/Cancellation.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/hud/StandardGameResultService.h"

namespace game {

class LuckyGameResultService : public StandardGameResultService {
 public:
  bool ShouldShowDoubleRewardButton() override { return false; }
};

class HordeGameResultService : public StandardGameResultService {
 public:
  void SetResultData(std::shared_ptr<const GameResultData> resultData) override;
  std::string GetResultTitleText() override { return TitleFor(_isHordeNewRecord); }
  std::string GetScoreText() override;
  engine::Color GetScoreTextColor() override { return SCORE_CYAN; }
  bool ShouldShowScoreText() override { return true; }
  bool IsNewRecord() override { return _isHordeNewRecord; }
  bool ShouldShowDoubleRewardButton() override { return false; }
  void SetupCustomUI() override;

  int32_t CurrentScore() const { return _currentScore; }

 private:
  void CalculateHordeScore();
  void CommitScoreUpdate();

  int32_t _currentScore = 0;
  bool _isHordeNewRecord = false;
  bool _hasCommittedScore = false;
};

class PunchKingGameResultService : public StandardGameResultService {
 public:
  std::string GetResultTitleText() override;
  std::string GetStageNameText() override;
  std::string GetScoreText() override;
  engine::Color GetScoreTextColor() override { return SCORE_CYAN; }
  bool ShouldShowScoreText() override { return true; }
  bool IsNewRecord() override;
  bool ShouldShowDoubleRewardButton() override { return false; }
  bool ShouldShowRetryButton() override;
  std::string GetRetryButtonText() override;
  engine::Task<> OnRetryButtonClickedAsync() override;
  void SetupCustomUI() override;
};

class RaceTowerGameResultService : public StandardGameResultService {
 public:
  static constexpr const char* KEY_COUNTDOWN_NEXT_STAGE = "race_tower_countdown_next_stage";
  static constexpr const char* KEY_COUNTDOWN_LOBBY = "race_tower_countdown_lobby";

  RaceTowerGameResultService();
  ~RaceTowerGameResultService() override;

  int32_t AutoCountdownSeconds;

  std::string GetStageNameText() override;
  bool ShouldShowDoubleRewardButton() override { return false; }
  void SetupCustomUI() override;
  void OnContinueButtonClicked() override;
  void OnNextStageButtonClicked();
  void CancelAutoCountdown();
  bool IsCountingDown() const { return _autoCountdownCts != nullptr; }

 private:
  EUnitRaceType SelectedRace() const;
  bool DetermineGoNextStage(RaceTowerManager* manager) const;
  engine::Task<> StartAutoCountdownAsync(bool goNextStage);
  engine::Task<> GoNextStageAsync(RaceTowerManager* manager, EUnitRaceType race, int32_t nextStageID);
  void SetCongratulations(const std::string& text);

  std::shared_ptr<engine::CancellationTokenSource> _autoCountdownCts;
};

class GuildRaidGameResultService : public StandardGameResultService {
 public:
  std::string GetResultTitleText() override;
  std::string GetStageNameText() override;
  std::string GetScoreText() override;
  engine::Color GetScoreTextColor() override { return SCORE_CYAN; }
  bool ShouldShowScoreText() override { return true; }
  bool IsNewRecord() override { return false; }
  bool ShouldShowDoubleRewardButton() override { return false; }
  void SetupCustomUI() override;
};

}  // namespace game
