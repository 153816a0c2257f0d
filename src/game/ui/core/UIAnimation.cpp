/*
 * Plays a screen's effect lists and ties opening and closing to them. Each serialised list becomes
 * a runtime list on first use, and PlayChain walks it by letting the completion of one effect
 * start the next. Opening work begins from the end of the opening chain. A closing is ended either
 * by its chain or by ClosedAsync, whichever reaches FinishClosing first, and the closing number
 * keeps a late finisher from ending a newer one.
 */
#include "game/ui/core/UIAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"

namespace game {

// Effects of 0.25 s and 0.5 s give 500, although played in turn they need about 750 ms. An empty
// list gives 0.
int32_t UIAnimation::ClosingWaitMilliseconds(const std::vector<BehaviorFactoryData>& list) {
  float longest = 0.0f;
  for (const auto& entry : list) longest = std::max(longest, entry.animationDuration);
  // In float, as the durations are authored: widened to double first, 0.3 s would be 301 ms.
  return static_cast<int32_t>(std::ceil(1000.0f * longest));
}

UIAnimation::EffectList& UIAnimation::Build(std::optional<EffectList>& runtime,
                                            const std::vector<BehaviorFactoryData>& serialised) {
  // The list is built once, so later changes to the serialised entries have no effect, while the
  // behaviours keep their state (tween, remembered position) between plays. An empty list also
  // counts as built.
  if (!runtime) {
    runtime.emplace();
    runtime->reserve(serialised.size());
    for (const auto& entry : serialised) {
      BehaviorData data;
      data.AnimationDuration = entry.animationDuration;
      data.Target = entry.target;
      // An entry without a factory keeps a null behaviour, which PlayChain steps over.
      if (entry.BehaviorFactory) data.Behavior = entry.BehaviorFactory->CreateBehaviorEffects();
      runtime->push_back(std::move(data));
    }
  }
  return *runtime;
}

void UIAnimation::OnCreate() {
  UIBase::OnCreate();
  engine::Ref<UIAnimation> self(this);
  // Member pointers let one lambda serve all five pointer events. The list is built at the first
  // event that is not ignored, and the ignore flag is read at each event, so changing it later
  // takes effect.
  auto bind = [&](UIEvent type, std::optional<EffectList> UIAnimation::*runtime,
                  std::vector<BehaviorFactoryData> UIAnimation::*serialised, bool UIAnimation::*ignore) {
    auto action = MakeUIEventAction([self, runtime, serialised, ignore](const PointerEventData&) {
      UIAnimation* a = self.Get();
      if (a == nullptr || (ignore != nullptr && a->*ignore)) return;
      a->PlayEffects(a->Build(a->*runtime, a->*serialised), {});
    });
    _pointerActions.push_back(action);
    BindEvent(gameObject(), action, type);
  };
  bind(UIEvent::Click, &UIAnimation::onClickEffectList, &UIAnimation::OnClickBehaviorFactoryList, nullptr);
  bind(UIEvent::Down, &UIAnimation::onDownEffectList, &UIAnimation::OnDownBehaviorFactoryList, nullptr);
  bind(UIEvent::Up, &UIAnimation::onUpEffectList, &UIAnimation::OnUpBehaviorFactoryList, nullptr);
  bind(UIEvent::Enter, &UIAnimation::onEnterEffectList, &UIAnimation::OnEnterBehaviorFactoryList,
       &UIAnimation::IgnoreEnterEvent);
  bind(UIEvent::Exit, &UIAnimation::onExitEffectList, &UIAnimation::OnExitBehaviorFactoryList,
       &UIAnimation::IgnoreExitEvent);
}

void UIAnimation::Start() { PlayEffects(Build(onStartEffectList, OnStartBehaviorFactoryList), {}); }

void UIAnimation::OnTrigger() { PlayEffects(Build(onTriggerEffectList, OnTriggerBehaviorFactoryList), {}); }

// The effect template and the sound play once per call, not once per effect, and also for an empty
// list. The callback does not run for an empty list, so Opened and Closed handle that case
// themselves.
void UIAnimation::PlayEffects(EffectList& effects, std::function<void()> callback) {
  PlayChain(&effects, 0, std::make_shared<std::function<void()>>(std::move(callback)));
  if (spawnVFX) {
    if (engine::GameObject* vfx = engine::Object::Instantiate(*spawnVFX)) {
      vfx->transform()->SetPosition(transform()->position());
      vfx->transform()->SetRotation(0.0f);
    }
  }
  if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

// The raw list pointer refers to a member of this component, which is why the continuation checks
// self before touching it. For a fade, an entry without behaviour and a move, the fade's
// completion calls index 1, which goes straight on to index 2, and the move's completion runs the
// callback.
void UIAnimation::PlayChain(EffectList* effects, size_t index, std::shared_ptr<std::function<void()>> callback) {
  if (index >= effects->size()) return;
  BehaviorData& entry = (*effects)[index];
  // The fallback to the screen's own object is stored in the entry, so later plays use it too.
  if (!entry.Target) entry.Target.Reset(gameObject());
  engine::Ref<UIAnimation> self(this);
  auto next = [self, effects, index, callback] {
    UIAnimation* a = self.Get();
    if (a == nullptr) return;
    if (index + 1 < effects->size()) {
      a->PlayChain(effects, index + 1, callback);
    } else if (callback && *callback) {
      (*callback)();
    }
  };
  if (!entry.Behavior) {
    next();
    return;
  }
  // The handler is attached after BehaviorExecute because starting a play clears the handler list;
  // attached earlier, it would be lost and the chain would stop.
  entry.Behavior->BehaviorExecute(entry.Target->transform(), entry.AnimationDuration)
      .OnComplete(MakeBehaviorCallback(next));
}

void UIAnimation::Opened(const UIParams& param) {
  EffectList& effects = OpenEffects();
  if (effects.empty()) {
    StartOpenedAsync(param).Forget();
    return;
  }
  engine::Ref<UIAnimation> self(this);
  // The parameters are captured by copy, since the chain can end after the caller's reference is
  // gone.
  PlayEffects(effects, [self, param] {
    if (UIAnimation* a = self.Get()) a->StartOpenedAsync(param).Forget();
  });
}

void UIAnimation::Closed(const UIParams& param) {
  if (isClosing) return;
  isClosing = true;
  const int32_t closing = ++_closingNumber;
  EffectList& effects = CloseEffects();
  if (effects.empty()) {
    FinishClosing(closing, param);
    return;
  }
  // Stored so that the chain and ClosedAsync finish the closing with the same parameters.
  _closingParam = param;
  engine::Ref<UIAnimation> self(this);
  PlayEffects(effects, [self, closing] {
    if (UIAnimation* a = self.Get()) a->FinishClosing(closing, a->_closingParam);
  });
}

void UIAnimation::FinishClosing(int32_t closing, const UIParams& param) {
  // If ClosedAsync ended closing 1 and closing 2 has begun, a late completion carrying 1 no longer
  // matches and is dropped.
  if (!isClosing || closing != _closingNumber) return;
  // The base closing (the popup-closed notice) runs while the screen still reads as closing: a
  // closing asked from that notice is ignored.
  UIBase::Closed(param);
  isClosing = false;
}

engine::Task<> UIAnimation::ClosedAsync(UIParams param) {
  // Read before the wait, so a closing begun meanwhile is not ended by this one.
  const int32_t closing = _closingNumber;
  if (!CloseEffects().empty()) co_await engine::Delay(ClosingWaitMilliseconds(OnCloseBehaviorFactoryList));
  // The closing effects play one after another but the wait covers only the longest of them,
  // and the UI manager stops what still runs after this: a closing whose chain has not ended
  // by now ends here, so the screen is not left closing (and deaf to its next closing).
  FinishClosing(closing, _closingParam);
  co_await UIBase::ClosedAsync(std::move(param));
}

}  // namespace game
