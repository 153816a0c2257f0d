#pragma once
// A callback once per frame, or at most once per interval, with the seconds elapsed since the
// callback's previous call, for code that has no per-frame hook of its own.

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "pellum/services/IMessageBrokerService.h"  // SubscriberId

namespace pellum {

// A tick callback together with its identity: the object it is bound to and the function.
// Two actions are the same when both the bound object and the function are the same.
class TickAction {
 public:
  TickAction() = default;

  template <class S, class C>
    requires std::derived_from<S, C>
  static TickAction Bind(S* target, void (C::*method)(float)) {
    TickAction action;
    action._target = SubscriberId(target);
    action._call = std::make_shared<const std::function<void(float)>>([target, method](float dt) { (target->*method)(dt); });
    action.SetKey(method);
    return action;
  }

  // A free function: bound to no object.
  static TickAction Free(void (*function)(float)) {
    TickAction action;
    action._call = std::make_shared<const std::function<void(float)>>(function);
    action.SetKey(function);
    return action;
  }

  // Any callable, named by `target` and by the callable's own type: keep the callable (or make
  // it again from the same expression) to unsubscribe it later.
  template <class F>
    requires std::invocable<F&, float>
  static TickAction Of(const void* target, F callable) {
    TickAction action;
    action._target = target;
    action._kind = &typeid(F);
    action._call = std::make_shared<const std::function<void(float)>>(std::move(callable));
    return action;
  }

  void operator()(float elapsed) const { (*_call)(elapsed); }
  explicit operator bool() const { return _call != nullptr; }
  const void* Target() const { return _target; }
  bool SameAs(const TickAction& other) const {
    return _target == other._target && _kind != nullptr && other._kind != nullptr && *_kind == *other._kind &&
           _key == other._key;
  }

 private:
  template <class P>
  void SetKey(P pointer) {
    static_assert(sizeof(P) <= sizeof(_key));
    _kind = &typeid(P);
    std::memcpy(_key.data(), &pointer, sizeof(P));
  }

  std::shared_ptr<const std::function<void(float)>> _call;
  const void* _target = nullptr;
  const std::type_info* _kind = nullptr;
  std::array<unsigned char, 4 * sizeof(void*)> _key{};
};

class ITickService {
 public:
  virtual ~ITickService() = default;

  // Appends a new subscription. deltaTime 0: every frame. timeOverflowToNextTick: the time
  // beyond a whole interval counts toward the next one. realTime: the callback's clock is the
  // real time since start-up instead of the scaled game time.
  virtual void SubscribeOnUpdate(TickAction action, float deltaTime = 0.0f, bool timeOverflowToNextTick = false,
                                 bool realTime = false) = 0;
  // Removes the oldest subscription of this callback; an unknown callback changes nothing.
  virtual void UnsubscribeOnUpdate(const TickAction& action) = 0;
  // Ends every subscription and stops the per-frame pass.
  virtual void Dispose() = 0;

  template <class S, class C>
    requires std::derived_from<S, C>
  void SubscribeOnUpdate(S* target, void (C::*method)(float), float deltaTime = 0.0f,
                         bool timeOverflowToNextTick = false, bool realTime = false) {
    SubscribeOnUpdate(TickAction::Bind(target, method), deltaTime, timeOverflowToNextTick, realTime);
  }
  template <class S, class C>
    requires std::derived_from<S, C>
  void UnsubscribeOnUpdate(S* target, void (C::*method)(float)) {
    UnsubscribeOnUpdate(TickAction::Bind(target, method));
  }
};

}  // namespace pellum
