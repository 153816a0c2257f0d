#pragma once
// The drive's button sweep ({"sweep_buttons":true}): every screen registered by name is opened
// alone over what is open (ScreenWalk, as the UI check of every screen opens them), its visible
// interactable buttons (and switches) are listed, and each is tapped once on a fresh opening of its screen. A
// tap is dead when the game logs a fault meanwhile (a screen type nobody registered, a missing
// asset, an exception, a manager it could not find) or when it changes nothing a player could
// see or the server could hear of: no screen opens or closes, nothing on the screens moves,
// changes colour, text or picture, no request goes out and no scene loads. A button that does
// nothing by design in the state the sweep meets it in stands in QuietButtons() with the reason.
//
// Taps change the account (a purchase, a claim): the sweep runs over a throwaway account. A tap
// that loads another scene (a mode's start) counts as alive; the sweep lets the load end and the
// scene start (OTHER_SCENE_MS), goes back to the scene it began in through the scene manager, as the game's way back does, closes
// the popups that greet it there and goes on.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/Task.h"

namespace game {

class ButtonSweep {
 public:
  // Unscaled game time a tap's effect is waited for (time stands while a request is in
  // flight, so a reply lands within it), and the time a fresh screen is watched for what
  // changes on its own (clocks, looping glows), which a tap's changes are not judged by.
  static constexpr int32_t TAP_EFFECT_MS = 400;
  static constexpr int32_t IDLE_WATCH_MS = 1100;

  // A button that does nothing in the state the sweep taps it in: the screen's type name, the
  // button's path below the screen ("Panel/ClaimButton") and why it stays still.
  struct Quiet {
    std::string_view screen;
    std::string_view button;
    std::string_view reason;
  };
  static std::span<const Quiet> QuietButtons();
  static const Quiet* FindQuiet(std::string_view screen, std::string_view button);

  // What a log entry written during a tap says of it: the fault's kind ("unknown screen type",
  // "missing asset", "exception", "missing manager"), or none for an entry that is no fault.
  static std::optional<std::string_view> FaultOf(engine::LogLevel level, std::string_view message);

  struct Tally {
    int32_t screens = 0;  // screens opened and swept
    int32_t buttons = 0;  // buttons tapped
    int32_t dead = 0;
    // One line a dead button or a screen or button the sweep could not reach, in order.
    std::vector<std::string> lines;
    // "button sweep: S screens, B buttons, D dead".
    std::string Line() const;
  };

  // Which screens a sweep takes: `only` when given (else every registered name), then each
  // `of`-th one from index `part` (0-based), so several processes can share the screens.
  struct Selection {
    std::vector<std::string> only;
    int32_t part = 0;
    int32_t of = 1;
  };
  static std::vector<std::string> ScreensOf(const Selection& selection);

  // Unscaled game time the sweep stays in a scene a tap loaded before it goes back.
  static constexpr int32_t OTHER_SCENE_MS = 4000;
  // Wall-clock seconds a way back to the first scene may take at most.
  static constexpr double RETURN_LIMIT_SECONDS = 120.0;

  // Sweeps the screens; the tally must outlive the task. `wallClock` (seconds) bounds the ways
  // back.
  static engine::Task<> RunAsync(std::vector<std::string> screens, Tally* tally, std::function<double()> wallClock);
};

}  // namespace game
