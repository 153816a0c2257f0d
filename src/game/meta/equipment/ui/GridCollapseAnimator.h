#pragma once
// Animates a cell leaving the character screen's six-column inventory grid instead of letting the
// layout jump: the cells after it slide into place, the removed cell fades, and at the end the
// sibling order and the layout are restored and the completion runs. One animation at a time: a
// request made while one runs, without a grid layout or with an index outside the active cells is
// dropped and its completion never runs. Indexes count the active children only, in sibling order.
// The tweens run on unscaled time and are tied to the objects they move.

#include <functional>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class GridCollapseAnimator : public engine::Component {
 public:
  static constexpr int32_t COLUMNS = 6;

  float duration = 0.25f;
  engine::Ease ease = engine::Ease::OutCubic;
  bool unscaledTime = true;
  bool ghostRemovedToEnd = true;

  // The mode the character screen uses: only the removed cell's row slides; later rows move up
  // when the layout takes the cells back.
  void PlayShiftRowsAfterAnimation(int32_t removedIndex, engine::GameObject* removedCell, std::function<void()> onComplete);
  // Every cell after the removed one slides one place back.
  void PlayCollapseAnimation(int32_t removedIndex, engine::GameObject* removedCell, std::function<void()> onComplete);
  bool IsAnimating() const { return _animating; }

  // A cell taken out of the layout for the slide, with its earlier ignore-layout flag.
  struct Moving {
    engine::Ref<engine::RectTransform> cell;
    engine::Ref<engine::LayoutElement> element;
    bool previousIgnore = false;
    engine::Vector2 target;
  };

 protected:
  void Awake() override;

 private:
  std::vector<engine::RectTransform*> ActiveCells() const;
  bool Accepts(int32_t removedIndex, size_t activeCount);
  engine::TweenTime Time() const;
  // Fades the removed cell (and shrinks it when asked) over half the duration.
  void FadeOut(engine::GameObject* removedCell, bool shrink);
  // Marks the animation running and slides the moved cells together; the caller sets the end.
  engine::SequencePtr StartSlide(const std::vector<Moving>& moved);

  engine::Ref<engine::GridLayoutGroup> _grid;
  bool _animating = false;
};

}  // namespace game
