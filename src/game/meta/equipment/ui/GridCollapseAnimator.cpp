/*
 * Closes the gap left by a removed grid cell by tweening the later cells by hand while the layout
 * ignores them. Both play methods follow one path: list the active cells, check the request,
 * record positions, take the later cells out of the layout, start the joined slide, and on
 * completion fix the sibling order and give the cells back. The sibling order has to be right
 * before the layout controls the cells again, because a grid layout places its children by that
 * order. The shared `_animating` flag spans the time from StartSlide to that completion.
 */
#include "game/meta/equipment/ui/GridCollapseAnimator.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

using Moving = GridCollapseAnimator::Moving;

// Takes the cell out of the layout, remembering how it was.
Moving TakeOut(engine::RectTransform* cell, engine::Vector2 target) {
  // An added component is left on the cell, so a later slide finds and reuses it.
  auto* element = cell->gameObject()->GetComponent<engine::LayoutElement>();
  if (element == nullptr) element = cell->gameObject()->AddComponent<engine::LayoutElement>();
  // The flag is copied before the next statement overwrites it, so a cell that already ignored the
  // layout ends up ignoring it again.
  Moving moving{engine::Ref<engine::RectTransform>(cell), engine::Ref<engine::LayoutElement>(element), element->ignoreLayout,
                target};
  element->ignoreLayout = true;
  return moving;
}

engine::CanvasGroup* GroupOf(engine::GameObject* go) {
  auto* group = go->GetComponent<engine::CanvasGroup>();
  return group != nullptr ? group : go->AddComponent<engine::CanvasGroup>();
}

// A cell destroyed during the slide resolves to null here and is skipped.
void Restore(const std::vector<Moving>& moved) {
  for (const Moving& m : moved)
    if (engine::LayoutElement* element = m.element.Get()) element->ignoreLayout = m.previousIgnore;
}

}  // namespace

void GridCollapseAnimator::Awake() { _grid.Reset(gameObject()->GetComponent<engine::GridLayoutGroup>()); }

std::vector<engine::RectTransform*> GridCollapseAnimator::ActiveCells() const {
  std::vector<engine::RectTransform*> cells;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->activeSelf())
      if (auto* rect = dynamic_cast<engine::RectTransform*>(child)) cells.push_back(rect);
  return cells;
}

// Repeats the grid lookup when the cached reference is empty. With 8 active cells the indexes 0 to
// 7 pass; with none, every index is refused.
bool GridCollapseAnimator::Accepts(int32_t removedIndex, size_t activeCount) {
  if (_grid.Get() == nullptr) _grid.Reset(gameObject()->GetComponent<engine::GridLayoutGroup>());
  return !_animating && _grid.Get() != nullptr && removedIndex >= 0 && static_cast<size_t>(removedIndex) < activeCount;
}

engine::TweenTime GridCollapseAnimator::Time() const {
  return unscaledTime ? engine::TweenTime::Unscaled : engine::TweenTime::Scaled;
}

// At the default duration of 0.25 the fade takes 0.125, so the cell has vanished halfway through
// the slide.
void GridCollapseAnimator::FadeOut(engine::GameObject* removedCell, bool shrink) {
  auto fade = engine::Tweens::Fade(GroupOf(removedCell), 0.0f, duration / 2.0f);
  fade->SetUpdate(Time());
  engine::Tweens::Link(*fade, removedCell);
  if (!shrink) return;
  auto scale = engine::Tweens::Scale(removedCell->transform(), 0.9f, duration / 2.0f);
  scale->SetUpdate(Time());
  engine::Tweens::Link(*scale, removedCell);
}

// Joined tweens run side by side, so the slide lasts one duration however many cells move.
engine::SequencePtr GridCollapseAnimator::StartSlide(const std::vector<Moving>& moved) {
  _animating = true;
  auto sequence = engine::Tweens::Sequence();
  sequence->SetUpdate(Time());
  engine::Tweens::Link(*sequence, gameObject());
  for (const Moving& m : moved) {
    auto move = engine::Tweens::AnchorPos(m.cell.Get(), m.target, duration);
    move->SetEase(ease);
    sequence->Join(move);
  }
  return sequence;
}

void GridCollapseAnimator::PlayShiftRowsAfterAnimation(int32_t removedIndex, engine::GameObject* removedCell,
                                                       std::function<void()> onComplete) {
  std::vector<engine::RectTransform*> cells = ActiveCells();
  if (!Accepts(removedIndex, cells.size())) return;
  const int32_t removedRow = removedIndex / COLUMNS;
  std::vector<engine::Vector2> recorded;
  // Positions are read before any cell leaves the layout, so the targets are places of the settled
  // grid.
  for (engine::RectTransform* cell : cells) recorded.push_back(cell->anchoredPosition());
  auto moved = std::make_shared<std::vector<Moving>>();
  for (size_t i = static_cast<size_t>(removedIndex) + 1; i < cells.size(); ++i) {
    // Removing index 7 (row 1) sends cells 8 to 11 to the places of 7 to 10, while cell 12 (row 2)
    // gets its own position as target and stays put.
    const bool sameRow = static_cast<int32_t>(i) / COLUMNS == removedRow;
    moved->push_back(TakeOut(cells[i], sameRow ? recorded[i - 1] : recorded[i]));
  }
  if (removedCell != nullptr) FadeOut(removedCell, false);
  engine::SequencePtr sequence = StartSlide(*moved);
  // Sibling order after the removal: the kept cells in their order, the removed one last.
  std::vector<engine::Ref<engine::RectTransform>> order;
  for (size_t i = 0; i < cells.size(); ++i)
    if (static_cast<int32_t>(i) != removedIndex) order.emplace_back(cells[i]);
  engine::Ref<engine::GameObject> removed(removedCell);
  sequence->OnComplete([this, moved, order, removed, onComplete] {
    int32_t sibling = 0;
    // Numbering from 0 moves the kept cells to the front of the parent, ahead of inactive
    // children.
    for (const auto& cell : order)
      if (engine::RectTransform* rect = cell.Get()) rect->SetSiblingIndex(sibling++);
    if (engine::GameObject* go = removed.Get()) go->transform()->SetAsLastSibling();
    Restore(*moved);
    // Cleared before the callback, so the completion may start the next animation itself.
    _animating = false;
    if (onComplete) onComplete();
  });
  sequence->Play();
}

void GridCollapseAnimator::PlayCollapseAnimation(int32_t removedIndex, engine::GameObject* removedCell,
                                                 std::function<void()> onComplete) {
  std::vector<engine::RectTransform*> cells = ActiveCells();
  if (!Accepts(removedIndex, cells.size())) return;
  std::vector<engine::Vector2> recorded;
  for (engine::RectTransform* cell : cells) recorded.push_back(cell->anchoredPosition());
  auto moved = std::make_shared<std::vector<Moving>>();
  for (size_t i = static_cast<size_t>(removedIndex) + 1; i < cells.size(); ++i)
    moved->push_back(TakeOut(cells[i], recorded[i - 1]));
  const bool ghost = ghostRemovedToEnd && removedCell != nullptr;
  if (ghost) FadeOut(removedCell, true);
  engine::SequencePtr sequence = StartSlide(*moved);
  std::vector<engine::Ref<engine::RectTransform>> after;
  for (size_t i = static_cast<size_t>(removedIndex) + 1; i < cells.size(); ++i) after.emplace_back(cells[i]);
  engine::Ref<engine::GameObject> removed(removedCell);
  sequence->OnComplete([this, moved, after, removed, ghost, onComplete] {
    if (engine::GameObject* go = removed.Get(); ghost && go != nullptr) {
      go->transform()->SetAsLastSibling();
    } else {
      // Stepping in ascending order walks the removed cell to the back: A R B C becomes A B R C,
      // then A B C R.
      for (const auto& cell : after)
        if (engine::RectTransform* rect = cell.Get()) rect->SetSiblingIndex(rect->GetSiblingIndex() - 1);
    }
    Restore(*moved);
    _animating = false;
    if (onComplete) onComplete();
  });
  sequence->Play();
}

}  // namespace game
