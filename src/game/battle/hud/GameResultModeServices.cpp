/*
 * Fills in the battle result screen for modes that differ from the standard one: titles, score
 * lines, overlays, record badges and the ways out. A service gets the result record first and
 * then, in SetupCustomUI, lets the standard setup run before changing what its mode needs.
 * Managers are reached through lookup functions in a shared context, and a lookup may come back
 * null. The race tower also runs a cancellable countdown that leaves the screen by itself, so its
 * button handlers stop that countdown before moving on.
 */
#include "game/battle/hud/GameResultModeServices.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Format.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/RLog.h"
#include "game/modes/horde/HordeDungeonManager.h"
#include "game/modes/punch_king/PunchKingDungeonManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/modes/race_tower/RaceTowerUtility.h"
#include "game/scenes/GameModeType.h"
#include "game/scenes/SceneManager.h"
#include "game/ui/core/ToastManager.h"

namespace game {

namespace {

template <class T>
T* ResultLookup(const std::function<T*()>& lookup) {
  // Calling an empty std::function throws, so an unset lookup reads as a missing manager.
  return lookup ? lookup() : nullptr;
}

std::string Localized(const char* key) { return LocalizationManager::GetLocalizedText(key); }

}  // namespace

// ---- horde ----

void HordeGameResultService::SetResultData(std::shared_ptr<const GameResultData> resultData) {
  // The base call comes first because the score calculation reads _resultData. A new result also
  // clears the commit flag, so each result can send its score once.
  StandardGameResultService::SetResultData(std::move(resultData));
  _hasCommittedScore = false;
  CalculateHordeScore();
}

// The record check is made here, ahead of CommitScoreUpdate, so it runs before this battle's score
// is handed to the manager. If the result or a manager is missing, the score stays 0 and no record
// is claimed.
void HordeGameResultService::CalculateHordeScore() {
  _currentScore = 0;
  _isHordeNewRecord = false;
  GameStatisticsManager* statistics = _context ? ResultLookup(_context->GetGameStatisticsManager) : nullptr;
  HordeDungeonManager* horde = _context ? ResultLookup(_context->GetHordeDungeonManager) : nullptr;
  if (!_resultData || !statistics || !horde) return;
  _currentScore = statistics->CalculateHordeDungeonScore();
  _isHordeNewRecord = horde->CheckIfNewScoreRecord(_resultData->StageID, _currentScore);
}

std::string HordeGameResultService::GetScoreText() {
  return LocalizationManager::GetLocalizedTextFormat("score_format", _currentScore);
}

void HordeGameResultService::SetupCustomUI() {
  StandardGameResultService::SetupCustomUI();
  CommitScoreUpdate();
}

// The flag keeps a repeated setup of the same result from handing the score over twice.
void HordeGameResultService::CommitScoreUpdate() {
  if (_hasCommittedScore) return;
  HordeDungeonManager* horde = _context ? ResultLookup(_context->GetHordeDungeonManager) : nullptr;
  if (_resultData && horde) horde->UpdateStageScore(_resultData->StageID, _currentScore);
  _hasCommittedScore = true;
}

// ---- punch king ----

std::string PunchKingGameResultService::GetResultTitleText() { return Localized("punchking_result_gameover"); }

std::string PunchKingGameResultService::GetStageNameText() { return Localized("damage_dealt"); }

bool PunchKingGameResultService::IsNewRecord() {
  return _resultData && (_resultData->IsPunchKingDailyBest || _resultData->IsPunchKingWeeklyBest);
}

std::string PunchKingGameResultService::GetScoreText() {
  std::string text = engine::Format("{0:N0}", _resultData ? _resultData->PunchKingTotalDamage : int64_t{0});
  if (IsNewRecord()) text += " - " + Localized("PUNCHKING_NEW_RECORD");
  return text;
}

bool PunchKingGameResultService::ShouldShowRetryButton() {
  PunchKingDungeonManager* punchKing = _context ? ResultLookup(_context->GetPunchKingManager) : nullptr;
  return punchKing != nullptr && punchKing->CurrentChallenges() > 0;
}

std::string PunchKingGameResultService::GetRetryButtonText() {
  PunchKingDungeonManager* punchKing = _context ? ResultLookup(_context->GetPunchKingManager) : nullptr;
  return LocalizationManager::GetLocalizedTextFormat("punchking_retry_button",
                                                     punchKing ? punchKing->CurrentChallenges() : 0);
}

void PunchKingGameResultService::SetupCustomUI() {
  StandardGameResultService::SetupCustomUI();
  if (!_context) return;
  SetShown(_context->SuccessOverlay, true);
  SetShown(_context->FailureOverlay, false);
  const bool weekly = _resultData && _resultData->IsPunchKingWeeklyBest;
  const bool daily = _resultData && _resultData->IsPunchKingDailyBest;
  // One badge at most: a run that is both the daily and the weekly best shows only the weekly one.
  SetShown(_context->NewDailyBestBadge, daily && !weekly);
  SetShown(_context->NewWeeklyBestBadge, weekly);
  const bool retry = ShouldShowRetryButton();
  if (engine::Button* button = _context->RetryButton.Get()) button->gameObject()->SetActive(retry);
  if (retry)
    if (engine::Text* label = _context->RetryButtonText.Get()) label->SetText(GetRetryButtonText());
}

// Uses up one challenge, closes the result screen and loads today's stage, which need not be the
// one just played. The scene manager and the stage ID are taken into locals beforehand, because
// closing the screen may end this service; nothing after that point touches a member.
engine::Task<> PunchKingGameResultService::OnRetryButtonClickedAsync() {
  GameResultModeContext* context = _context;
  if (!context) co_return;
  PunchKingDungeonManager* punchKing = ResultLookup(context->GetPunchKingManager);
  SceneManager* scenes = ResultLookup(context->GetSceneManager);
  if (!punchKing || punchKing->CurrentChallenges() < 1) {
    ToastManager::ShowToast(Localized("no_challenge_remaining"));
    co_return;
  }
  if (!punchKing->TryUseChallenge()) {
    RLog::LogError("[PunchKingGameResultService] 도전 횟수 소모 실패");
    co_return;
  }
  const int32_t stageID = punchKing->GetTodayStageID();
  if (context->CloseResultUI) context->CloseResultUI();
  if (!scenes) co_return;
  std::exception_ptr failure;
  try {
    co_await scenes->LoadGameSceneAsync(GameModeType::PunchKing, stageID);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    RLog::LogError("[PunchKingGameResultService] 게임 씬 로드 실패: " + RLog::MessageOf(failure));
    ToastManager::ShowToast(Localized("scene_load_failed"));
  }
}

// ---- race tower ----

RaceTowerGameResultService::RaceTowerGameResultService()
    : AutoCountdownSeconds(static_cast<int32_t>(RaceTowerUtility::AutoSelectDurationSeconds)) {}

// Ends a pending countdown wait as cancelled, so the coroutine returns without touching the
// destroyed service.
RaceTowerGameResultService::~RaceTowerGameResultService() {
  if (_autoCountdownCts) _autoCountdownCts->Cancel();
}

EUnitRaceType RaceTowerGameResultService::SelectedRace() const {
  RaceTowerManager* tower = _context ? ResultLookup(_context->GetRaceTowerManager) : nullptr;
  return tower ? tower->SelectedRaceType : EUnitRaceType::Human;
}

std::string RaceTowerGameResultService::GetStageNameText() {
  return RaceTowerUtility::GetStageName(_resultData ? _resultData->StageID : 0, SelectedRace());
}

// Decides where the automatic exit leads: on to the next floor only if the race can still be
// challenged and either a reward can be claimed or the no-reward warning was dismissed today. A
// race that can be challenged but has neither goes to the lobby, so the countdown does not carry
// the player past the warning.
bool RaceTowerGameResultService::DetermineGoNextStage(RaceTowerManager* manager) const {
  if (!manager) return false;
  const EUnitRaceType race = manager->SelectedRaceType;
  return manager->CanChallenge(race) && (manager->CanClaimReward(race) || manager->IsNoRewardWarnDismissedToday(race));
}

void RaceTowerGameResultService::SetupCustomUI() {
  StandardGameResultService::SetupCustomUI();
  if (!_context) return;
  const bool cleared = IsCleared();
  SetShown(_context->SuccessOverlay, cleared);
  SetShown(_context->FailureOverlay, !cleared);
  RaceTowerManager* tower = ResultLookup(_context->GetRaceTowerManager);
  // Looser than DetermineGoNextStage: the button needs no claimable reward, so it can be visible
  // while the countdown heads for the lobby.
  const bool next = tower && cleared && tower->CanChallenge(tower->SelectedRaceType);
  if (engine::Button* button = _context->NextStageButton.Get()) button->gameObject()->SetActive(next);
  if (!tower) return;
  if (cleared && tower->IsAutoSelectEnabled()) {
    StartAutoCountdownAsync(DetermineGoNextStage(tower)).Forget();
  } else if (!cleared && tower->IsFastAutoProgress) {
    tower->ExitFastAutoProgress();
  }
}

void RaceTowerGameResultService::SetCongratulations(const std::string& text) {
  if (engine::Text* line = _context ? _context->CongratulationsText.Get() : nullptr) line->SetText(text);
}

// Leaves after one frame in fast progress; otherwise counts down in the congratulations line, one
// second per number. With AutoCountdownSeconds at 3 it shows 3, 2 and 1 and leaves about three
// seconds after it began. A cancelled wait ends the coroutine without leaving.
engine::Task<> RaceTowerGameResultService::StartAutoCountdownAsync(bool goNextStage) {
  GameResultModeContext* context = _context;
  RaceTowerManager* tower = context ? ResultLookup(context->GetRaceTowerManager) : nullptr;
  // Either way the way out is the screen's own exit, so its cleanup runs before the scene changes.
  auto leave = [context, goNextStage] {
    if (!context) return;
    const std::function<void()>& exit = goNextStage ? context->NextStageThroughScreen : context->ContinueThroughScreen;
    if (exit) exit();
  };
  // An earlier countdown is cancelled first, so that two never both take the exit. The wait below
  // holds its own token and does not read the member, which may be replaced meanwhile.
  if (_autoCountdownCts) _autoCountdownCts->Cancel();
  auto source = std::make_shared<engine::CancellationTokenSource>();
  _autoCountdownCts = source;
  const engine::CancellationToken token = source->Token();
  // One wait; false when it was cancelled (the service may be gone by then: touch nothing).
  auto wait = [token](int32_t milliseconds) -> engine::Task<bool> {
    try {
      co_await engine::Delay(milliseconds, engine::DelayType::Unscaled, token);
    } catch (const engine::OperationCanceled&) {
      co_return false;
    }
    co_return !token.IsCancellationRequested();
  };
  if (tower && tower->IsFastAutoProgress) {
    // A delay of 0 ms waits for the next frame.
    if (co_await wait(0)) leave();
    co_return;
  }
  const char* key = goNextStage ? KEY_COUNTDOWN_NEXT_STAGE : KEY_COUNTDOWN_LOBBY;
  for (int32_t i = AutoCountdownSeconds; i >= 1; --i) {
    SetCongratulations(LocalizationManager::GetLocalizedTextFormat(key, i));
    if (!co_await wait(1000)) co_return;
  }
  leave();
}

// Also works with no countdown running. The line gets its plain text back, so no stale number
// stays on screen.
void RaceTowerGameResultService::CancelAutoCountdown() {
  if (_autoCountdownCts) {
    _autoCountdownCts->Cancel();
    _autoCountdownCts.reset();
  }
  SetCongratulations(Localized("congratulations"));
}

void RaceTowerGameResultService::OnContinueButtonClicked() {
  CancelAutoCountdown();
  SceneManager* scenes = _context ? ResultLookup(_context->GetSceneManager) : nullptr;
  RaceTowerManager* tower = _context ? ResultLookup(_context->GetRaceTowerManager) : nullptr;
  if (scenes && tower) scenes->LastPlayedRaceTowerRaceType = tower->SelectedRaceType;
  if (scenes) scenes->LoadLobbySceneAsync().Forget();
}

void RaceTowerGameResultService::OnNextStageButtonClicked() {
  CancelAutoCountdown();
  RaceTowerManager* tower = _context ? ResultLookup(_context->GetRaceTowerManager) : nullptr;
  if (!tower) return;
  const int32_t next = tower->GetNextStageID(_resultData ? _resultData->StageID : 0);
  // An ID below 1 is taken as no next floor, so the button then acts as Continue. The second
  // CancelAutoCountdown this brings finds nothing left to cancel.
  if (next < 1) {
    OnContinueButtonClicked();
    return;
  }
  GoNextStageAsync(tower, tower->SelectedRaceType, next).Forget();
}

// Works only from its arguments, so the request can go on after the screen and this service are
// gone; the manager has to outlive it.
engine::Task<> RaceTowerGameResultService::GoNextStageAsync(RaceTowerManager* manager, EUnitRaceType race,
                                                           int32_t nextStageID) {
  co_await manager->RequestEnterStageAsync(nextStageID, race);
}

// ---- guild raid ----

std::string GuildRaidGameResultService::GetResultTitleText() { return Localized("guild_raid_result_title"); }

std::string GuildRaidGameResultService::GetStageNameText() { return Localized("damage_dealt"); }

std::string GuildRaidGameResultService::GetScoreText() {
  return engine::Format("{0:N0}", _resultData ? _resultData->GuildRaidTotalDamage : int64_t{0});
}

void GuildRaidGameResultService::SetupCustomUI() {
  StandardGameResultService::SetupCustomUI();
  if (!_context) return;
  // The success overlay is shown without looking at IsCleared, as for punch king. Being set after
  // the standard setup, it has the last word.
  SetShown(_context->SuccessOverlay, true);
  SetShown(_context->FailureOverlay, false);
}

}  // namespace game
