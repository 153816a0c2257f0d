#pragma once
// The command line's --autoplay: decides for the player wherever the game waits for one. Each
// frame it looks at the active screens that wait for the player (IAwaitsPlayer); once one has
// waited, open and taking taps, for WAIT_SECONDS of unscaled time, it taps one of its choices
// through the event system (as a drive script's tap does), chosen with its own seeded source, and
// the wait starts again. Runs on the main loop until its token is cancelled or the run ends.

#include <cstdint>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"

namespace game {

class AutoPlayer {
 public:
  static constexpr float WAIT_SECONDS = 1.0f;

  // The source follows the battles' seed (BattleSeed): a seeded battle's choices do not depend on
  // the taps made before it.
  explicit AutoPlayer(int32_t seed);
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Never ends by itself.
  engine::Task<> RunAsync(engine::CancellationToken token = {});
  int32_t TapsMade() const { return _taps; }
  // Whether an autoplay runs now (a RunAsync between its start and its end): the game then has
  // nobody but the autoplay to answer its questions.
  static bool IsRunning();

 private:
  engine::Random _random;
  int32_t _taps = 0;
};

}  // namespace game
