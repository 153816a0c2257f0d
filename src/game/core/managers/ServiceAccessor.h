#pragma once
// The static lookup for code that holds neither the root object nor a manager base: asks the
// bound service locator, or the installer alone when no locator is bound.

#include "game/core/managers/IServiceLocator.h"
#include "pellum/services/Installer.h"

namespace game {

class ServiceAccessor {
 public:
  // Through the locator (which logs a miss); without a locator the installer's binding under T,
  // or nothing without a log.
  template <class T>
  static T* Get() {
    if (IServiceLocator* locator = pellum::MainInstaller::TryResolve<IServiceLocator>()) return locator->Get<T>();
    return ResolveBinding<T>();
  }

  // Never logs.
  template <class T>
  static bool TryGet(T*& service) {
    if (IServiceLocator* locator = pellum::MainInstaller::TryResolve<IServiceLocator>()) return locator->TryGet<T>(service);
    service = nullptr;
    if constexpr (pellum::IsInterfaceType<T>) return pellum::MainInstaller::TryResolve<T>(service);
    return false;
  }

 private:
  template <class T>
  static T* ResolveBinding() {
    T* service = nullptr;
    TryGet<T>(service);
    return service;
  }
};

}  // namespace game
