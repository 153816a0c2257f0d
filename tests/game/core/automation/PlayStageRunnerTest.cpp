// The --play-stage line and stage numbers (the whole run is played by vordan.play_stage_replays).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/automation/PlayStageRunner.h"

namespace game {
namespace {

TEST(PlayStageRunnerTest, StageNumbersAndTheLinesOfEachOutcome) {
  // Arguments up to 999 are short stage numbers and get 2000 added, so 1 gives 2001 and 999 gives
  // 2999. From 1000 on the argument is already the stage ID and passes unchanged.
  EXPECT_EQ(PlayStageRunner::StageIDFromArgument(1), 2001);
  EXPECT_EQ(PlayStageRunner::StageIDFromArgument(999), 2999);
  EXPECT_EQ(PlayStageRunner::StageIDFromArgument(1000), 1000);
  EXPECT_EQ(PlayStageRunner::StageIDFromArgument(3002), 3002);

  using Outcome = PlayStageRunner::Outcome;
  PlayStageRunner::Result r;
  r.argument = 1;
  r.wavesCompleted = 3;
  r.waveCount = 5;
  r.kills = 17;
  r.battleSeconds = 41.26f;
  r.outcome = Outcome::Cleared;
  EXPECT_EQ(r.Line(), "stage 1: cleared waves 3/5 kills 17 time 41.3");
  EXPECT_EQ(r.ExitCode(), 0);
  r.outcome = Outcome::Failed;
  EXPECT_EQ(r.Line(), "stage 1: failed waves 3/5 kills 17 time 41.3");
  // A lost battle still exits with 0: the code tells whether the battle was played to its end, not
  // who won.
  EXPECT_EQ(r.ExitCode(), 0);
  r.outcome = Outcome::CannotStart;
  r.reason = "stage 2999 is not in the stage table";
  EXPECT_EQ(r.Line(), "stage 1: cannot start: stage 2999 is not in the stage table");
  EXPECT_EQ(r.ExitCode(), 1);
  // The same result is reused, so the reason and the counts set above are still there. This
  // outcome prints its own fixed text and ignores them.
  r.outcome = Outcome::Unfinished;
  EXPECT_EQ(r.Line(), "stage 1: unfinished: the run ended before the battle did");
  EXPECT_EQ(r.ExitCode(), 1);
}

TEST(PlayStageRunnerTest, HeroesAreEUnitTypeNamesOtherThanTheMarineAndTheVordan) {
  struct Case {
    const char* text;
    std::vector<EUnitType> heroes;  // empty: refused
  };
  // Names must match exactly and in case, and numbers are refused. One bad name refuses the whole
  // list: the comma ending "Turret," leaves an empty name after it.
  const Case cases[] = {
      {"Turret", {EUnitType::Turret}},
      {"Turret,Marauder", {EUnitType::Turret, EUnitType::Marauder}},
      {"AirMan,Turret,Thor", {EUnitType::AirMan, EUnitType::Turret, EUnitType::Thor}},
      {"Marine", {}},
      {"Vordan", {}},
      {"None", {}},
      {"turret", {}},
      {"1", {}},
      {"Turret,", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    std::vector<EUnitType> heroes;
    std::string error;
    const bool parsed = PlayStageRunner::ParseHeroes(c.text, heroes, error);
    EXPECT_EQ(parsed, !c.heroes.empty()) << c.text;
    if (parsed) {
      EXPECT_EQ(heroes, c.heroes) << c.text;
    } else {
      EXPECT_NE(error.find("is not a hero"), std::string::npos) << c.text;
    }
  }
}

}  // namespace
}  // namespace game
