#pragma once
// A weak handle on a plain-object manager (a BaseService) that a widget keeps between calls: it
// reads as empty once the manager is gone, as Ref<T> does for engine objects. A manager that
// is not owned by a shared pointer is never held (it reads as empty at once).

#include <memory>

#include "game/core/managers/BaseManager.h"

namespace game {

template <class T>
class ServiceHandle {
 public:
  ServiceHandle() = default;
  ServiceHandle(T* service) { *this = service; }  // NOLINT(google-explicit-constructor)
  ServiceHandle& operator=(T* service) {
    _service = service ? std::weak_ptr<BaseService>(service->weak_from_this()) : std::weak_ptr<BaseService>();
    return *this;
  }
  // The manager while it exists; a plain pointer for the current call only.
  T* Get() const {
    std::shared_ptr<BaseService> held = _service.lock();
    return static_cast<T*>(held.get());
  }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  std::weak_ptr<BaseService> _service;
};

}  // namespace game
