/*
 * Builds a popup's opening as one sequence and keeps it in _show, so that Kill can stop it and a
 * completion can be checked against the opening that is current.
 */
#include "game/meta/chips/ui/ChipPopupAnimation.h"

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void ChipPopupAnimation::PlayShow(engine::CanvasGroup* group, engine::Transform* content, engine::GameObject* owner,
                                  std::function<void()> onDone) {
  if (group == nullptr || content == nullptr) return;
  Kill();
  group->SetAlpha(0.0f);
  content->SetLocalScale({INITIAL_SCALE, INITIAL_SCALE});
  auto sequence = engine::Tweens::Sequence();
  sequence->Append(engine::Tweens::Fade(group, 1.0f, ANIMATION_FADE_DURATION));
  auto scale = engine::Tweens::Scale(content, 1.0f, ANIMATION_SCALE_DURATION);
  scale->SetEase(engine::Ease::OutBack);
  // Join runs the scale alongside the fade; Append would start it afterwards and stretch the
  // opening from 0.3 s to 0.6 s.
  sequence->Join(scale);
  if (owner != nullptr) engine::Tweens::Link(*sequence, owner);
  _show = sequence;
  // The callback holds its own sequence weakly, since a strong pointer would make the sequence own
  // itself. It also holds a raw this, so this object has to outlive the sequence or kill it. When
  // onDone is given, _show stays set after the end, and IsPlaying stays true, until Forget or Kill
  // is called.
  sequence->OnComplete([this, weak = std::weak_ptr<engine::Sequence>(sequence), onDone = std::move(onDone)] {
    if (weak.lock() != _show) return;
    if (onDone) onDone();
    else Forget();
  });
  sequence->Play();
}

void ChipPopupAnimation::Kill() {
  if (_show) _show->Kill();
  _show = nullptr;
}

}  // namespace game
