#pragma once
// Plays one stage from the command line (--play-stage N): once start-up has reached the title's
// prompt it enters the stage's battle straight away (no tap, no lobby), waits for the battle to
// end and reports it in one line:
//
//   stage N: cleared waves A/B kills K time T     the stage was cleared
//   stage N: failed waves A/B kills K time T      the game was over (or left)
//   stage N: cannot start: <why>                   start-up, the stage or the battle start failed
//
// A is the waves completed of the stage's B, K the counted kills and T the battle's seconds of game
// time (from the stage start to its end) to one decimal. N below 1000 names stage 2000 + N,
// anything else a stage id. The waits for start-up and for the battle to start are limited in
// wall-clock time; the battle itself is not (the frame limit of the run bounds it).
//
// With --autoplay the run goes on after the line: the autoplay passes the result screen, and the
// run ends once the lobby has loaded and the save store has had nothing unsent for
// SAVES_QUIET_SECONDS (WaitForLobbyAsync; exit 0), or with `stage N: lobby not reached: <why>` and
// exit code 1 when the lobby does not load within LOBBY_LIMIT_SECONDS or the saves do not reach
// the server within SAVES_LIMIT_SECONDS (both wall-clock time).

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tasks/Task.h"

namespace game {

class PlayStageRunner {
 public:
  static constexpr int32_t CANNOT_START_EXIT_CODE = 1;
  static constexpr double START_UP_LIMIT_SECONDS = 120.0;
  static constexpr double BATTLE_START_LIMIT_SECONDS = 60.0;
  static constexpr double LOBBY_LIMIT_SECONDS = 60.0;
  static constexpr double SAVES_LIMIT_SECONDS = 180.0;
  static constexpr float SAVES_QUIET_SECONDS = 2.0f;  // unscaled game time

  enum class Outcome { Cleared, Failed, CannotStart, Unfinished };

  struct Result {
    Outcome outcome = Outcome::Unfinished;
    int32_t argument = 0;
    int32_t wavesCompleted = 0;
    int32_t waveCount = 0;
    int32_t kills = 0;
    float battleSeconds = 0.0f;
    std::string reason;  // why it could not start

    std::string Line() const;
    // 0 for a battle that ended (cleared or failed), else CANNOT_START_EXIT_CODE.
    int32_t ExitCode() const;
  };

  // Seconds of wall-clock time, for the wait limits (tests give their own).
  using WallClock = std::function<double()>;

  static int32_t StageIDFromArgument(int32_t argument) { return argument < 1000 ? 2000 + argument : argument; }

  // Ends with the battle; `autoplay` changes nothing here (the autoplay, which also takes the card
  // picks, runs beside it).
  static engine::Task<Result> RunAsync(int32_t argument, bool autoplay, WallClock wallClock = {});
  // After the battle: until the lobby scene has loaded and the saves are sent. Empty when they
  // are, else why not.
  static engine::Task<std::string> WaitForLobbyAsync(WallClock wallClock = {});
};

}  // namespace game
