#pragma once
// The manager (or installer-bound service) of type T through the service locator when one is
// bound (its answer kept as ServiceAccessor keeps it), else through the root object; none, and
// no log, when neither is there or it is missing. For callers that ask again later (retry loops,
// first-use lookups) and for the battle's lookups on every hit.

#include "game/core/managers/Managers.h"
#include "game/core/managers/ServiceAccessor.h"

namespace game {

template <class T>
T* FindManagerQuietly() {
  if (T* found = nullptr; ServiceAccessor::TryGetThroughLocator<T>(found).has_value()) return found;
  if (Managers* root = Managers::Instance()) return root->GetManager<T>();
  return nullptr;
}

}  // namespace game
