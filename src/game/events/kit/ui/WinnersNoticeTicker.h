#pragma once
// The two notice lines of an event tab that cycle through the latest winners: each record whose
// prize is a known currency becomes the localised "goldenzergling_announce" line (the winner's
// nick name escaped for the text's markup, the prize's name); the new line slides in from below
// while the old one slides out above (1.5 s), then holds for 7.5 s of game time. The walk starts
// over after the last record; a walk that shows nothing waits one hold before the next, never
// spinning in place. Start replaces a running walk; Stop (and destruction) ends it quietly.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "game/server/EventRecordRecords.h"

namespace game {

class WinnersNoticeTicker {
 public:
  static constexpr float NoticeOffset = 120.0f;
  static constexpr float NoticeSlideSeconds = 1.5f;
  static constexpr int32_t NoticeHoldMs = 7500;

  WinnersNoticeTicker() = default;
  ~WinnersNoticeTicker() { Stop(); }
  WinnersNoticeTicker(const WinnersNoticeTicker&) = delete;
  WinnersNoticeTicker& operator=(const WinnersNoticeTicker&) = delete;

  // Nothing without both lines or with an empty list.
  void Start(engine::Ref<engine::Text> line1, engine::Ref<engine::Text> line2, std::vector<EventRecordListItem> list);
  void Stop();
  // Lines shown plus walks that showed nothing (tests).
  int32_t Passes() const { return *_passes; }

 private:
  static engine::Task<> RunAsync(engine::Ref<engine::Text> line1, engine::Ref<engine::Text> line2,
                                 std::vector<EventRecordListItem> list, std::shared_ptr<engine::SequencePtr> sequence,
                                 std::shared_ptr<int32_t> passes, engine::CancellationToken token);

  std::optional<engine::CancellationTokenSource> _cts;
  std::shared_ptr<engine::SequencePtr> _sequence = std::make_shared<engine::SequencePtr>();
  std::shared_ptr<int32_t> _passes = std::make_shared<int32_t>(0);
};

}  // namespace game
