#pragma once
// Runs a script of steps against the running game, one JSON object a line (blank lines are
// skipped, whatever the file is called):
//
//   {"tap":"Panel/Button"}                          press and release at the element's centre,
//                                                   once it stands still on the screen, takes
//                                                   the pointer and, when it is a button, is
//                                                   interactable (waited for, at most 10 s of
//                                                   wall-clock time)
//   {"wait_for":"NameOrScreenType","timeout_s":10}  until an object of that name (or path) is
//                                                   active in the hierarchy, or a screen of that
//                                                   type is open; the limit is wall-clock time
//   {"wait_s":1.5}                                  unscaled game time
//   {"expect_text":{"at":"Path","contains":"..."}}  a text at or under the element; when none
//                                                   does, the failure names what they show:
//                                                   "GoldText" shows "1250", not "1475"
//   {"read_text":"Path"}                            notes what the element's texts show now
//                                                   (drive: "GoldText" shows "1250"), so a
//                                                   caller can compare runs
//   {"screenshot":"out.png"}                        the current frame through FrameCapture,
//                                                   once the screen on top has settled (as
//                                                   check_ui below; with --check-ui checked
//                                                   then too)
//   {"check_ui":true}                               the UI check (GameUiCheck) over every active
//                                                   canvas once the screen on top has settled:
//                                                   one line a finding among the notes; the
//                                                   script goes on, and a run with findings
//                                                   fails at the first step that found one; in
//                                                   a language other than English the labels
//                                                   holding English words are noted too
//                                                   ("english left: ..."), never a failure
//   {"check_screens":true}                          every screen registered by name
//                                                   (ScreenTypeRegistry), opened alone over what
//                                                   is open, settled, checked as above on its
//                                                   own elements, then closed with whatever it
//                                                   opened; a screen that does not open counts
//                                                   as a finding; with "screenshots":"DIR"
//                                                   each screen checked is photographed as
//                                                   checked, into DIR/<name>.png
//   {"sweep_buttons":true}                          every screen registered by name opened as
//                                                   above, and each of its visible interactable
//                                                   buttons tapped once on a fresh opening
//                                                   (ButtonSweep): one note a dead button, then
//                                                   "button sweep: S screens, B buttons, D dead";
//                                                   a dead button fails the step. {"part":K,
//                                                   "of":N} takes every N-th screen from the
//                                                   K-th (0-based), "screens":[...] names them
//   {"close_popups":"LobbyMainUI","timeout_s":10}   closes the popups over that screen as a
//                                                   player does, top first: each through a tap
//                                                   (as above) on its own "CloseButton", else
//                                                   its "ConfirmButton"; done once the screen
//                                                   is on top with no popup queued for
//                                                   CLOSE_POPUPS_QUIET_SECONDS of unscaled game
//                                                   time (popups still arriving are waited
//                                                   for), all within the wall-clock limit; the
//                                                   failure names the popup that could not be
//                                                   closed, or that the screen did not open
//
// A popup is any open screen the UI manager draws above the named one (a higher layer, or later
// in its layer), the HUD layer's bars and screens that let the pointer through (a toast) left
// out; one without either button (a loading screen, a start-up block) is waited for to go.
//
// Run with `checkUi`, every screenshot step runs the UI check on the screen as it is
// photographed, just before its picture.
//
// A tap reaches the UI through the event system and, as the primary pointer (touch 0), the polled
// engine::Input: pressed in one frame, released in the next. The runner is a task on the main loop;
// its result says how the script ended, and Line() is the one line the command line prints.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/util/Json.h"

namespace engine {
class GameObject;
class Transform;
}

namespace game {

class UIBase;

class DriveRunner {
 public:
  static constexpr int32_t FAILED_EXIT_CODE = 4;
  static constexpr double DEFAULT_TIMEOUT_SECONDS = 10.0;
  // The frames a tap waits at most for its target to stand still.
  static constexpr int32_t TAP_SETTLE_FRAMES = 60;
  // The unscaled seconds a close_popups step watches its screen on top for popups still arriving
  // (the lobby's arrival chain queues its next one within a few frames of a reply).
  static constexpr double CLOSE_POPUPS_QUIET_SECONDS = 1.5;
  // The frames a screenshot or a check waits at most for the screen on top to stand still (a
  // screen that never does, with an endless animation, is taken as it is then).
  static constexpr int32_t SETTLE_FRAMES = 120;
  static constexpr int32_t SETTLE_STILL_FRAMES = 2;

  struct Result {
    bool ok = false;
    int32_t steps = 0;       // steps of the script
    int32_t failedStep = 0;  // 1-based; 0 when ok
    std::string reason;
    // The read_text notes in step order, each a line of its own for the caller to print.
    std::vector<std::string> readings;
    // The UI checks run and what they found; the first step with a finding.
    int32_t uiChecks = 0;
    int32_t uiFindings = 0;
    int32_t firstFindingStep = 0;
    // In a language other than English, the checks also list the labels holding English words
    // the language's own texts do not use (EnglishText): a report among the notes, never a
    // failure. Whether it ran, and the labels it listed.
    bool englishChecked = false;
    int32_t englishLabels = 0;

    // "drive: ok (N steps)" or "drive: failed at step K: <reason>".
    std::string Line() const;
    // "ui check: S screens, F findings" (empty when no check ran).
    std::string UiCheckLine() const;
    // "english left: L labels over S screens" (empty when that report did not run).
    std::string EnglishLine() const;
    int32_t ExitCode() const { return ok ? 0 : FAILED_EXIT_CODE; }
  };

  // Seconds of wall-clock time, for the wait limits (tests give their own).
  using WallClock = std::function<double()>;

  // Splits a script into its steps; a line that is not a JSON object fails at its step number.
  static bool Parse(std::string_view text, std::vector<engine::json::Json>& steps, Result& failure);

  // Runs the steps in order; ends at the first step that cannot be met. `currentStep` (may be
  // null; must outlive the run) follows the 1-based step being run.
  static engine::Task<Result> RunAsync(std::vector<engine::json::Json> steps, WallClock wallClock = {},
                                       int32_t* currentStep = nullptr, bool checkUi = false);

  // An active object by name, or by path ("Root/Child/Leaf": the first part is an active object
  // of that name anywhere, the rest is found below it, as written or starting at any of its
  // active descendants); null when there is none.
  static engine::GameObject* FindActive(std::string_view nameOrPath);
  static engine::Transform* FindActiveBelow(const engine::Transform& root, std::string_view path);
  // A drive's tap waits for its element to stand still (placement and size unchanged over a
  // frame; at most TAP_SETTLE_FRAMES), as a player waits for a slot that pops in.
  static engine::Task<> WaitUntilStillAsync(engine::GameObject* target);
  // Until the open popups (every open screen over the main one, the HUD left out) have finished
  // opening: their elements' placement, size, fade and colour unchanged over SETTLE_STILL_FRAMES
  // frames in which time went on, at most SETTLE_FRAMES; at once when a main screen (the lobby,
  // the battle) is on top. Given a screen, only that one is watched, until it has settled or closed.
  static engine::Task<> WaitUntilSettledAsync(UIBase* only = nullptr);
  // A press at the element's centre in this frame and its release in the next, through the event
  // system and the polled input as the primary pointer (the element must be a UI element).
  static engine::Task<> TapAsync(engine::GameObject* target);
  // Whether the element's centre lies on the screen (a tap can reach it there).
  static bool OnScreen(const engine::GameObject& target);
  // Whether the element, when it is a selectable, reacts to a tap now (its own flag and the canvas
  // groups above it); an element that is no selectable always is. A held element (TapHold) is not.
  static bool ReadyForTap(const engine::GameObject& target);
  // Whether a tap at the element's centre reaches it (or an element it lies in), or, for the
  // words of a popup's way out that take no tap themselves (UiWayOut), its screen's own dim that
  // the tap goes on to; else the name of what covers it.
  static bool TakesTap(const engine::GameObject& target, std::string& coveredBy);
  // Closes the popups over the open screen of type `screen` as the close_popups step does (see
  // above), within `limit` seconds of wall-clock time: empty when done, else the reason.
  static engine::Task<std::string> ClosePopupsAsync(std::string screen, double limit, WallClock wallClock);
  // An active object carrying an open screen whose type name is `typeName`; null when none.
  static engine::GameObject* FindOpenScreen(std::string_view typeName);
  // What the active texts at and under an element show, in hierarchy order, empty ones left
  // out: "\"Path\" shows \"a\"" or "... shows \"a\" | \"b\"", or "\"Path\" shows no text".
  static std::string DescribeTexts(std::string_view at, const engine::GameObject& element);
};

}  // namespace game
