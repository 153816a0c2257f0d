/*
 * Moves, wraps and slides the cells of a reel by changing their anchored positions; the strip
 * keeps no position of its own. A spin calls MoveDown and then Wrap again and again, and a stop
 * picks a cell with NearestToCentre and passes the distance to SlideAsync. Every access goes
 * through Cell, which gives null for an index out of range or a destroyed cell.
 */
#include "game/ui/widgets/reel/ReelStrip.h"

#include <cmath>
#include <utility>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ReelStrip::SetCells(std::vector<engine::Ref<engine::RectTransform>> cells) { _cells = std::move(cells); }

engine::RectTransform* ReelStrip::Cell(size_t index) const { return index < _cells.size() ? _cells[index].Get() : nullptr; }

float ReelStrip::Y(size_t index) const {
  const engine::RectTransform* cell = Cell(index);
  return cell != nullptr ? cell->anchoredPosition().y : 0.0f;
}

void ReelStrip::SetY(size_t index, float y) {
  if (engine::RectTransform* cell = Cell(index)) cell->SetAnchoredPosition({cell->anchoredPosition().x, y});
}

std::optional<float> ReelStrip::HighestY() const {
  std::optional<float> best;
  for (size_t i = 0; i < _cells.size(); ++i)
    if (Has(i) && (!best || Y(i) > *best)) best = Y(i);
  return best;
}

std::optional<float> ReelStrip::LowestY() const {
  std::optional<float> best;
  for (size_t i = 0; i < _cells.size(); ++i)
    if (Has(i) && (!best || Y(i) < *best)) best = Y(i);
  return best;
}

void ReelStrip::MoveDown(float distance) {
  for (size_t i = 0; i < _cells.size(); ++i)
    if (Has(i)) SetY(i, Y(i) - distance);
}

// With cells at 140, 40, -60 and -160, a lowLimit of -150 and a step of 100, the last cell goes to
// 140 + 100 = 240. If several are below the limit, each lands one step above the one moved before
// it.
int32_t ReelStrip::Wrap(float lowLimit, float step, const WrapHook& onWrapped, float highLimit) {
  int32_t moved = 0;
  for (size_t i = 0; i < _cells.size(); ++i) {
    if (!Has(i)) continue;
    const float y = Y(i);
    if (y < lowLimit) {
      SetY(i, HighestY().value_or(y) + step);
    } else if (y > highLimit) {
      SetY(i, LowestY().value_or(y) - step);
    } else {
      continue;
    }
    ++moved;
    if (onWrapped) onWrapped(i);
  }
  return moved;
}

std::optional<size_t> ReelStrip::NearestToCentre(const std::function<bool(size_t)>& accept) const {
  std::optional<size_t> best;
  for (size_t i = 0; i < _cells.size(); ++i) {
    if (!Has(i) || (accept && !accept(i))) continue;
    // The strict comparison keeps the earlier cell on a tie.
    if (!best || std::fabs(Y(i)) < std::fabs(Y(*best))) best = i;
  }
  return best;
}

engine::Task<> ReelStrip::SlideAsync(float offset, float duration, engine::Ease ease) {
  if (duration <= 0.0f) {
    for (size_t i = 0; i < _cells.size(); ++i)
      if (Has(i)) SetY(i, Y(i) + offset);
    co_return;
  }
  engine::TweenPtr first;
  for (size_t i = 0; i < _cells.size(); ++i) {
    engine::RectTransform* cell = Cell(i);
    if (cell == nullptr) continue;
    const engine::Vector2 from = cell->anchoredPosition();
    engine::TweenPtr slide = engine::Tweens::AnchorPos(cell, {from.x, from.y + offset}, duration);
    slide->SetEase(ease).SetUpdate(engine::TweenTime::Unscaled);
    // All slides share one duration, so the first stands for the rest.
    if (!first) first = slide;
  }
  // A strip without living cells has nothing to wait for and finishes at once.
  if (first) co_await engine::Tweens::WaitForCompletion(first);
}

void ReelStrip::KillSlides() {
  for (size_t i = 0; i < _cells.size(); ++i)
    if (engine::RectTransform* cell = Cell(i)) engine::Tweens::Kill(cell, false);
}

}  // namespace game
