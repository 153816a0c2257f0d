#pragma once
// The manager (or installer-bound service) of type T through the service locator when one is
// bound, else through the root object; none, and no log, when neither is there or it is missing.
// For callers that ask again later (retry loops, first-use lookups).

#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/Managers.h"
#include "pellum/services/Installer.h"

namespace game {

template <class T>
T* FindManagerQuietly() {
  if (auto* locator = pellum::MainInstaller::TryResolve<IServiceLocator>()) {
    T* found = nullptr;
    locator->TryGet<T>(found);
    return found;
  }
  if (Managers* root = Managers::Instance()) return root->GetManager<T>();
  return nullptr;
}

}  // namespace game
