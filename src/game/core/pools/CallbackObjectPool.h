#pragma once
// A pool of scene components driven by four callbacks: make (a new object, or none), take (the
// object leaves the pool), release (it comes back) and destroy (it is dropped). Taking from an
// empty pool makes a new object; at most `maxSize` idle objects are kept and a release beyond that
// destroys the object; objects in use are not limited. Releasing an object that is already idle
// is refused (logged as an error, nothing changes). Idle objects are held by weak handles, so an
// object destroyed elsewhere is simply skipped. Main thread only.

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/object/Ref.h"
#include "game/core/util/RLog.h"

namespace game {

template <class T>
class CallbackObjectPool {
 public:
  struct Callbacks {
    std::function<T*()> create;
    std::function<void(T*)> onGet;
    std::function<void(T*)> onRelease;
    std::function<void(T*)> onDestroy;
  };

  CallbackObjectPool(Callbacks callbacks, int32_t defaultCapacity, int32_t maxSize)
      : _callbacks(std::move(callbacks)), _maxSize(maxSize) {
    _idle.reserve(static_cast<size_t>(std::max(defaultCapacity, 0)));
  }
  ~CallbackObjectPool() { Dispose(); }
  CallbackObjectPool(const CallbackObjectPool&) = delete;
  CallbackObjectPool& operator=(const CallbackObjectPool&) = delete;

  // An idle object, or a new one; none when making fails.
  T* Get() {
    T* object = nullptr;
    while (object == nullptr && !_idle.empty()) {
      object = _idle.back().Get();
      _idle.pop_back();
    }
    if (object == nullptr && _callbacks.create) object = _callbacks.create();
    if (object != nullptr && _callbacks.onGet) _callbacks.onGet(object);
    return object;
  }

  // False when the object is already idle (refused).
  bool Release(T* object) {
    if (object == nullptr) return false;
    const bool idle = std::any_of(_idle.begin(), _idle.end(), [object](const engine::Ref<T>& r) { return r.Get() == object; });
    if (idle) {
      RLog::LogError("이미 풀에 반환된 객체를 다시 반환하려고 했습니다");
      return false;
    }
    if (_callbacks.onRelease) _callbacks.onRelease(object);
    std::erase_if(_idle, [](const engine::Ref<T>& r) { return r.Get() == nullptr; });
    if (static_cast<int32_t>(_idle.size()) < _maxSize) {
      _idle.emplace_back(object);
    } else if (_callbacks.onDestroy) {
      _callbacks.onDestroy(object);
    }
    return true;
  }

  int32_t CountInactive() const {
    return static_cast<int32_t>(std::count_if(_idle.begin(), _idle.end(), [](const engine::Ref<T>& r) { return r.Get() != nullptr; }));
  }

  // Destroys every idle object.
  void Dispose() {
    std::vector<engine::Ref<T>> idle;
    idle.swap(_idle);
    for (const engine::Ref<T>& r : idle)
      if (T* object = r.Get(); object != nullptr && _callbacks.onDestroy) _callbacks.onDestroy(object);
  }

 private:
  Callbacks _callbacks;
  int32_t _maxSize;
  std::vector<engine::Ref<T>> _idle;
};

}  // namespace game
