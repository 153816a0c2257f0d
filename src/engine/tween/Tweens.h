#pragma once
// Tweens of engine objects on the current runtime's manager: alpha, colour, positions, scale,
// rotation, punch, fill and counters. Each tween's target is the component it drives (so
// Kill(component) stops it) and it is linked to that component's life: once the component
// is destroyed the tween is killed and never touches it again.
//
//   auto seq = Tweens::Sequence();
//   seq->Append(Tweens::AnchorPos(panel, {0, 0}, 0.1f)).Join(Tweens::Fade(group, 1.0f, 0.1f));
//   seq->SetUpdate(TweenTime::Unscaled);
//   co_await Tweens::WaitForCompletion(seq);

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/tasks/Task.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Color.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Object;
class GameObject;
class RectTransform;
class Slider;
class Transform;

struct Tweens {
  static TweenManager& Manager() { return TweenManager::Default(); }

  template <class T>
  static std::shared_ptr<Tweener<T>> To(std::function<T()> getter, std::function<void(const T&)> setter, T end,
                                        float duration) {
    return Manager().To<T>(std::move(getter), std::move(setter), end, duration);
  }
  static SequencePtr Sequence() { return Manager().NewSequence(); }
  static TweenPtr DelayedCall(float seconds, Tween::Callback callback, bool ignoreTimeScale = false) {
    return Manager().DelayedCall(seconds, std::move(callback), ignoreTimeScale);
  }

  static TweenPtr Fade(CanvasGroup* group, float end, float duration);
  static TweenPtr Fade(Graphic* graphic, float end, float duration);
  static TweenPtr ColorTo(Graphic* graphic, Color end, float duration);
  static TweenPtr FillAmount(Image* image, float end, float duration);
  static TweenPtr Value(Slider* slider, float end, float duration);
  static TweenPtr Move(Transform* t, Vector2 end, float duration);        // world position
  static TweenPtr LocalMove(Transform* t, Vector2 end, float duration);   // local position
  static TweenPtr AnchorPos(RectTransform* t, Vector2 end, float duration);
  static TweenPtr Scale(Transform* t, Vector2 end, float duration);
  static TweenPtr Scale(Transform* t, float end, float duration) { return Scale(t, Vector2{end, end}, duration); }
  static TweenPtr Rotate(Transform* t, float endDegrees, float duration);  // local rotation
  static TweenPtr PunchScale(Transform* t, Vector2 punch, float duration, int32_t vibrato = 10,
                             float elasticity = 1.0f);
  static TweenPtr PunchPosition(Transform* t, Vector2 punch, float duration, int32_t vibrato = 10,
                                float elasticity = 1.0f);
  // Counts from `from` to `to`, handing every new whole value to `onValue` (also the first).
  static TweenPtr Counter(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onValue);

  // Ties any tween to an object's life (killed once the object is destroyed).
  static void Link(Tween& tween, Object* object);

  static int32_t Kill(const void* target, bool complete = false) { return Manager().Kill(target, complete); }
  static int32_t Complete(const void* target) { return Manager().Complete(target); }
  static int32_t KillAll(bool complete = false) { return Manager().KillAll(complete); }
  static bool IsTweening(const void* target) { return Manager().IsTweening(target); }
  // Kills the tweens of every component of the object and its descendants, inactive included.
  static int32_t KillAllUnder(GameObject* go, bool complete = false);
  static void SetCapacity(size_t tweens, size_t sequences) { Manager().SetCapacity(tweens, sequences); }

  // Completes when the tween completes or is killed (at once when it already has).
  static Task<> WaitForCompletion(TweenPtr tween);
  static Task<> WaitForCompletion(Tween& tween) { return WaitForCompletion(tween.shared_from_this()); }
};

}  // namespace engine
