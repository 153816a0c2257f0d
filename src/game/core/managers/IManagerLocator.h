#pragma once
// The root object's lookup: the manager or bound service of a type.

#include <vector>

#include "game/core/managers/IManagerRegistry.h"
#include "game/core/managers/IServiceLocator.h"

namespace game {

class IManagerLocator {
 public:
  virtual ~IManagerLocator() = default;

  // A service bound under T, else the manager registered under exactly class T, else nothing.
  // Never logs, never waits; a manager still initialising is returned all the same.
  template <class T>
  T* GetManager() const {
    const IServiceLocator* locator = Locator();
    if (locator == nullptr) return nullptr;
    T* found = nullptr;
    locator->TryGet<T>(found);
    return found;
  }

  // Every registered manager that is a T, in registration order.
  template <class T>
  std::vector<T*> GetManagers() const {
    const IManagerRegistry* registry = Registry();
    return registry ? registry->GetAll<T>() : std::vector<T*>{};
  }

  template <class T>
  bool HasManager() const {
    const IServiceLocator* locator = Locator();
    return locator != nullptr && locator->Has<T>();
  }

 protected:
  virtual const IServiceLocator* Locator() const = 0;
  virtual const IManagerRegistry* Registry() const = 0;
};

}  // namespace game
