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
// With --heroes A,B (EUnitType names of heroes other than the Marine and the Vordan) each hero is
// placed, in the order given, through its shipped spawn card once the battle's starting heroes
// stand and before the first wave spawns (the road of a picked spawn card; content locks are not
// applied). A hero without a spawn card or a registered class, or more heroes than free slots,
// ends the run with `stage N: cannot start: <why>`. After the stage line such a run prints one
// line per hero standing in a slot, in slot order: `hero <Type> slot <i>: hits H damage D` (the
// battle statistics of that hero type: hits recorded and total damage to the nearest integer).
//
// With --hold-title F the title's prompt is held F frames before the stage is entered (0 by
// default): a seeded battle plays the same however long the title waited.
//
// With --autoplay the run goes on after the line: the autoplay passes the result screen, and the
// run ends once the lobby has loaded and the save store has had nothing unsent, and no server
// call has been in progress, for SAVES_QUIET_SECONDS (WaitForLobbyAsync; exit 0), or with `stage N: lobby not reached: <why>` and
// exit code 1 when the lobby does not load within LOBBY_LIMIT_SECONDS or the saves do not reach
// the server within SAVES_LIMIT_SECONDS (both wall-clock time).
//
// Without --autoplay the run waits after the line only for its saves (WaitForSavesAsync): nothing
// unsent and no server call in progress for SAVES_QUIET_SECONDS, or `stage N: saves not sent: <why>` and UNSENT_SAVES_EXIT_CODE
// once SAVES_LIMIT_SECONDS have passed. So no run retries its saves without end, and one whose
// saves did not reach the server within the limit ends with a code other than 0. Every played
// run then quits; its shutdown sends what the managers' clean-up queued and waits a few seconds
// (SaveDataManager::FINAL_SAVE_WAIT). Saves unsent when a limit passes, and those of the
// shutdown's batch that did not arrive, are named on standard error (UnsentSavesLine: "vordan: N
// saves did not reach the game server: key, ...").

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

class PlayStageRunner {
 public:
  static constexpr int32_t CANNOT_START_EXIT_CODE = 1;
  static constexpr int32_t UNSENT_SAVES_EXIT_CODE = 7;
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
    std::vector<std::string> heroLines;  // with --heroes: the slot heroes at the battle's end

    std::string Line() const;
    // 0 for a battle that ended (cleared or failed), else CANNOT_START_EXIT_CODE.
    int32_t ExitCode() const;
  };

  // Seconds of wall-clock time, for the wait limits (tests give their own).
  using WallClock = std::function<double()>;

  static int32_t StageIDFromArgument(int32_t argument) { return argument < 1000 ? 2000 + argument : argument; }

  // Ends with the battle; `autoplay` changes nothing here (the autoplay, which also takes the card
  // picks, runs beside it). `titleFrames`: the frames the title's prompt is held before the stage.
  static engine::Task<Result> RunAsync(int32_t argument, bool autoplay, WallClock wallClock = {},
                                       std::vector<EUnitType> heroes = {}, int32_t titleFrames = 0);
  // The --heroes list; false with the reason for an empty list or a name that is no hero other
  // than the Marine and the Vordan.
  static bool ParseHeroes(std::string_view text, std::vector<EUnitType>& heroes, std::string& error);
  // Places the heroes in order through their spawn cards; empty when all stand, else why not.
  static engine::Task<std::string> PlaceHeroesAsync(std::vector<EUnitType> heroes);
  // One line per hero standing in a slot of the battle, in slot order.
  static std::vector<std::string> HeroLines();
  // After the battle: until the lobby scene has loaded and the saves are sent. Empty when they
  // are, else why not.
  static engine::Task<std::string> WaitForLobbyAsync(WallClock wallClock = {});
  // Until the save store has had nothing unsent for SAVES_QUIET_SECONDS; empty then, else why not
  // (the queued saves are named on standard error).
  static engine::Task<std::string> WaitForSavesAsync(WallClock wallClock = {});
  // The standard-error line that names saves which did not reach the server.
  static std::string UnsentSavesLine(const std::vector<std::string>& saveKeys);
};

}  // namespace game
