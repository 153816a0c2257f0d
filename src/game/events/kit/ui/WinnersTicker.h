#pragma once
// The two-line winners ticker of the event screens. For each record of the list whose prize is a
// currency with a data row, the text "goldenzergling_announce" (the winner's nick name, escaped
// for the text's markup, and the prize's name) goes to the waiting line, which slides from
// `offset` below up to 0 while the shown line slides up to `offset` above, then drops below; one
// message per hold. The walk starts again at the first record until Stop() or the next Start().
// A walk that shows nothing waits one hold, or ends the ticker with `endWhenNothingShown`.
// With heights measured from the layout (MeasureRestHeights), the lines start at their layout
// heights, the incoming line is put at the waiting height at the start of its turn and slides to
// the shown height while the shown line leaves as far above it as the waiting one lies below.
// Main thread only; destroying the ticker stops it.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/DelayType.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "game/server/records/EventRecordRecords.h"

namespace game {

class WinnersTicker {
 public:
  static constexpr float DefaultOffset = 120.0f;
  static constexpr float DefaultSlideSeconds = 1.5f;
  static constexpr int32_t DefaultHoldMs = 7500;

  struct Settings {
    float offset = DefaultOffset;
    float slideSeconds = DefaultSlideSeconds;
    int32_t holdMs = DefaultHoldMs;
    engine::DelayType clock = engine::DelayType::Scaled;
    bool endWhenNothingShown = false;
  };

  // Where the lines rest in a layout: shown, waiting (below) and leaving (above).
  struct RestHeights {
    float shown = 0.0f;
    float waiting = 0.0f;
    float leaving = 0.0f;
  };

  explicit WinnersTicker(Settings settings) : _settings(settings) {}
  ~WinnersTicker() { Stop(); }
  WinnersTicker(const WinnersTicker&) = delete;
  WinnersTicker& operator=(const WinnersTicker&) = delete;

  // Stops a running ticker and starts over with the first record.
  void Start(engine::Ref<engine::Text> first, engine::Ref<engine::Text> second, std::vector<EventRecordListItem> list);
  void Stop();
  // The lines back at their resting heights (first 0, second -offset).
  void ResetLines(engine::Text* first, engine::Text* second) const;
  // Takes the two lines' current heights as their rest heights (first shown, second waiting),
  // once: later calls keep the first measurement. Nothing without both lines.
  void MeasureRestHeights(engine::Text* first, engine::Text* second);
  const std::optional<RestHeights>& MeasuredHeights() const { return _rest; }
  bool IsRunning() const { return _cts.has_value(); }
  // Holds waited so far (messages shown plus empty walks).
  int32_t Passes() const { return _state->passes; }
  // The ticker's message for one record, empty when its prize is not a known currency.
  static std::string MessageOf(const EventRecordListItem& entry);

 private:
  struct State {
    engine::SequencePtr sequence;
    int32_t passes = 0;
  };
  static engine::Task<> LoopAsync(std::shared_ptr<State> state, Settings settings, engine::Ref<engine::Text> first,
                                  engine::Ref<engine::Text> second, std::vector<EventRecordListItem> list,
                                  std::optional<RestHeights> rest, engine::CancellationToken token);

  Settings _settings;
  std::optional<RestHeights> _rest;
  std::shared_ptr<State> _state = std::make_shared<State>();
  std::optional<engine::CancellationTokenSource> _cts;
};

}  // namespace game
