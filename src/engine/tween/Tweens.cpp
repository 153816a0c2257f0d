/*
 * Builds ready-made tweens for properties of engine objects. Most factories supply a getter and a
 * setter for one property; a shared helper wraps them so that they reach the component through a
 * Ref, registers the tween with the default manager and binds its target and link. From then on
 * the manager's Update moves the tween, checking the link before a value is applied. Counter
 * drives a callback instead of a component, and the functions at the end link, kill or await
 * existing tweens.
 */
#include "engine/tween/Tweens.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {
namespace {

// Getter and setter of a component's value that touch it only while it lives.
template <class T, class C, class Get, class Set>
std::pair<std::function<T()>, std::function<void(const T&)>> Accessors(const Ref<C>& ref, Get get, Set set) {
  // Both lambdas copy the Ref instead of keeping the raw pointer, so each call looks the component
  // up afresh. Once it is gone the getter answers T{} (0 for a float) and the setter does nothing,
  // even if the tween itself is still held somewhere.
  return {[ref, get]() -> T {
            C* c = ref.Get();
            return c ? get(*c) : T{};
          },
          [ref, set](const T& v) {
            if (C* c = ref.Get()) set(*c, v);
          }};
}

// The tween's target is the component, and the tween dies with it.
template <class C>
void BindTo(Tween& tween, C* target, const Ref<C>& ref) {
  // The manager's Kill, Complete and IsTweening find a tween by comparing this pointer, so it has
  // to be the address callers pass to them.
  tween.SetTarget(target);
  tween.SetLink([ref] { return static_cast<bool>(ref); });
}

// Callers name T explicitly and the other types are deduced. To registers the tween at once, so it
// needs no further call to be in the manager's list; one made inside a running Update takes its
// first step in the next frame.
template <class T, class C, class Get, class Set>
std::shared_ptr<Tweener<T>> ComponentTween(C* target, T end, float duration, Get get, Set set) {
  Ref<C> ref(target);
  auto [getter, setter] = Accessors<T>(ref, get, set);
  auto tween = TweenManager::Default().To<T>(std::move(getter), std::move(setter), end, duration);
  BindTo(*tween, target, ref);
  return tween;
}

// Same steps as ComponentTween, but `punch` takes the place of an end value, and vibrato and
// elasticity go unchanged to the PunchTweener.
template <class T, class C, class Get, class Set>
TweenPtr ComponentPunch(C* target, T punch, float duration, int32_t vibrato, float elasticity, Get get, Set set) {
  Ref<C> ref(target);
  auto [getter, setter] = Accessors<T>(ref, get, set);
  auto tween = TweenManager::Default().Punch<T>(std::move(getter), std::move(setter), punch, duration, vibrato, elasticity);
  BindTo(*tween, target, ref);
  return tween;
}

}  // namespace

TweenPtr Tweens::Fade(CanvasGroup* group, float end, float duration) {
  return ComponentTween<float>(group, end, duration, [](CanvasGroup& g) { return g.alpha(); },
                               [](CanvasGroup& g, float a) { g.SetAlpha(a); });
}

TweenPtr Tweens::Fade(Graphic* graphic, float end, float duration) {
  return ComponentTween<float>(graphic, end, duration, [](Graphic& g) { return g.alpha(); },
                               [](Graphic& g, float a) { g.SetAlpha(a); });
}

TweenPtr Tweens::ColorTo(Graphic* graphic, Color end, float duration) {
  return ComponentTween<Color>(graphic, end, duration, [](Graphic& g) { return g.color(); },
                               [](Graphic& g, const Color& c) { g.SetColor(c); });
}

TweenPtr Tweens::FillAmount(Image* image, float end, float duration) {
  return ComponentTween<float>(image, end, duration, [](Image& i) { return i.fillAmount(); },
                               [](Image& i, float v) { i.SetFillAmount(v); });
}

TweenPtr Tweens::Value(Slider* slider, float end, float duration) {
  return ComponentTween<float>(slider, end, duration, [](Slider& s) { return s.value(); },
                               [](Slider& s, float v) { s.SetValue(v); });
}

TweenPtr Tweens::Move(Transform* t, Vector2 end, float duration) {
  return ComponentTween<Vector2>(t, end, duration, [](Transform& x) { return x.position(); },
                                 [](Transform& x, const Vector2& v) { x.SetPosition(v); });
}

TweenPtr Tweens::LocalMove(Transform* t, Vector2 end, float duration) {
  return ComponentTween<Vector2>(t, end, duration, [](Transform& x) { return x.localPosition(); },
                                 [](Transform& x, const Vector2& v) { x.SetLocalPosition(v); });
}

TweenPtr Tweens::AnchorPos(RectTransform* t, Vector2 end, float duration) {
  return ComponentTween<Vector2>(t, end, duration, [](RectTransform& x) { return x.anchoredPosition(); },
                                 [](RectTransform& x, const Vector2& v) { x.SetAnchoredPosition(v); });
}

TweenPtr Tweens::Scale(Transform* t, Vector2 end, float duration) {
  return ComponentTween<Vector2>(t, end, duration, [](Transform& x) { return x.localScale(); },
                                 [](Transform& x, const Vector2& v) { x.SetLocalScale(v); });
}

// The angle is tweened as a plain float with no wrapping here: from a reading of 350 to an end of
// 10 it turns back through 180 and does not take the short way across 360.
TweenPtr Tweens::Rotate(Transform* t, float endDegrees, float duration) {
  return ComponentTween<float>(t, endDegrees, duration, [](Transform& x) { return x.localRotation(); },
                               [](Transform& x, float v) { x.SetLocalRotation(v); });
}

TweenPtr Tweens::PunchScale(Transform* t, Vector2 punch, float duration, int32_t vibrato, float elasticity) {
  return ComponentPunch<Vector2>(t, punch, duration, vibrato, elasticity, [](Transform& x) { return x.localScale(); },
                                 [](Transform& x, const Vector2& v) { x.SetLocalScale(v); });
}

TweenPtr Tweens::PunchPosition(Transform* t, Vector2 punch, float duration, int32_t vibrato, float elasticity) {
  return ComponentPunch<Vector2>(t, punch, duration, vibrato, elasticity,
                                 [](Transform& x) { return x.localPosition(); },
                                 [](Transform& x, const Vector2& v) { x.SetLocalPosition(v); });
}

// `current` is shared by getter and setter, so the tween reads `from` as its start and later its
// own latest value. The tween gets no target or link here: Kill(component) and KillAllUnder do not
// find it, and a callback that uses an object needs Link to stop with that object.
TweenPtr Tweens::Counter(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onValue) {
  auto current = std::make_shared<int32_t>(from);
  auto last = std::make_shared<std::optional<int32_t>>();
  auto tween = Manager().To<int32_t>(
      [current] { return *current; },
      [current, last, onValue = std::move(onValue)](const int32_t& v) {
        *current = v;
        // `last` starts empty, which equals no number, so the first value is reported even when it
        // is `from`. Steps giving 3, 3, 4, 4, 5 call onValue with 3, 4, 5; a long frame that goes
        // from 3 to 5 reports no 4.
        if (*last == v) return;
        *last = v;
        if (onValue) onValue(v);
      },
      to, duration);
  return tween;
}

// Ties only the lifetime. The tween's target is left as it was, so Kill(object) does not find the
// tween because of this call.
void Tweens::Link(Tween& tween, Object* object) {
  Ref<Object> ref(object);
  tween.SetLink([ref] { return static_cast<bool>(ref); });
}

// Each Kill walks the manager's whole list, so the cost is components times tweens. Tweens inside
// a sequence are passed over, as Kill acts on top-level ones, and the sum counts a tween once,
// under its own target.
int32_t Tweens::KillAllUnder(GameObject* go, bool complete) {
  if (!go) return 0;
  int32_t n = 0;
  for (Component* c : go->ComponentsInChildren(true)) n += Manager().Kill(c, complete);
  return n;
}

// The pointer is taken by value so that the coroutine holds the tween while it waits, even if the
// caller drops its own. A null tween counts as finished.
Task<> Tweens::WaitForCompletion(TweenPtr tween) {
  if (!tween || tween->IsFinished()) co_return;
  TaskCompletionSource<> done;
  tween->AddFinishListener([done] { done.TrySetResult(); });
  co_await done.GetTask();
}

}  // namespace engine
