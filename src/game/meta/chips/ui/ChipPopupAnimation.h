#pragma once
// The opening of the chip popups: the popup's canvas group fades in while its content scales up
// from 0.8 with an out-back ease, 0.3 s each. A second opening kills the running one first.

#include <functional>

#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class ChipPopupAnimation {
 public:
  static constexpr float ANIMATION_FADE_DURATION = 0.3f;
  static constexpr float ANIMATION_SCALE_DURATION = 0.3f;
  static constexpr float INITIAL_SCALE = 0.8f;

  // Nothing without the group or the content. onDone runs when the opening has played to its end;
  // without it the finished opening forgets itself.
  void PlayShow(engine::CanvasGroup* group, engine::Transform* content, engine::GameObject* owner,
                std::function<void()> onDone = nullptr);
  void Kill();
  // Forgets the opening without stopping it.
  void Forget() { _show = nullptr; }
  bool IsPlaying() const { return _show != nullptr; }

 private:
  engine::SequencePtr _show;
};

}  // namespace game
