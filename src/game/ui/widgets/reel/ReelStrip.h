#pragma once
// The one reel mechanism of the game's slot machines: a vertical strip of cells (UI rectangles
// under one container) that spins by moving every cell down and wrapping the cells that left the
// window to the other end, and stops by sliding the whole strip so that one chosen cell lands on
// the centre line (y = 0). A machine says only what differs, through hooks: what a wrapped cell
// shows (`onWrapped`), which cell the stop aims at, how fast and how far it spins.
//
// Positions are the cells' anchored positions in the container (y up, 0 the centre line). The
// slides run on unscaled time, so a reel keeps moving while the game's time stands still. Cells
// are weak handles: a destroyed cell is skipped. Main thread only.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace game {

class ReelStrip {
 public:
  using WrapHook = std::function<void(size_t cellIndex)>;

  void SetCells(std::vector<engine::Ref<engine::RectTransform>> cells);
  void Clear() { _cells.clear(); }
  size_t Count() const { return _cells.size(); }
  engine::RectTransform* Cell(size_t index) const;
  bool Has(size_t index) const { return Cell(index) != nullptr; }

  // A cell's vertical position (0 for a missing cell) and setting it (x unchanged).
  float Y(size_t index) const;
  void SetY(size_t index, float y);
  // Highest / lowest y over the living cells (none without one).
  std::optional<float> HighestY() const;
  std::optional<float> LowestY() const;

  // Every cell down by `distance`.
  void MoveDown(float distance);
  // Each cell, in index order, examined once: one below `lowLimit` goes to the highest y + `step`,
  // one above `highLimit` to the lowest y − `step` (highest and lowest taken at the moment of the
  // move); `onWrapped` then says what the moved cell shows. Returns how many cells moved.
  int32_t Wrap(float lowLimit, float step, const WrapHook& onWrapped = {},
               float highLimit = std::numeric_limits<float>::infinity());

  // The living cell accepted by `accept` nearest the centre line; the first in index order wins a tie.
  std::optional<size_t> NearestToCentre(const std::function<bool(size_t)>& accept) const;

  // Slides every cell by `offset` over `duration` seconds with `ease`, on unscaled time; done when
  // the first cell's slide completes or is killed (a duration of 0 moves at once).
  engine::Task<> SlideAsync(float offset, float duration, engine::Ease ease);
  // Kills every running slide of the strip's cells without completing it.
  void KillSlides();

 private:
  std::vector<engine::Ref<engine::RectTransform>> _cells;
};

}  // namespace game
