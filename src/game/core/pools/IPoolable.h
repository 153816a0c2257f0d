#pragma once
// The mark of a pooled battle object: it hears when it is handed out and when it comes back.

#include "pellum/services/IObjectPool.h"

namespace game {

class IPoolable : public pellum::IPoolEntitySpawn, public pellum::IPoolEntityDespawn {};

}  // namespace game
