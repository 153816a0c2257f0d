#pragma once
// The UI code's lookup of a manager through the root object: none before the root exists or
// when the manager is not registered (callers treat both alike).

#include "game/core/managers/Managers.h"

namespace game {

template <class T>
T* FindRootManager() {
  Managers* root = Managers::Instance();
  return root != nullptr ? root->GetManager<T>() : nullptr;
}

}  // namespace game
