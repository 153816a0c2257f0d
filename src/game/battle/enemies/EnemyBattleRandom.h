#pragma once
// The random source of the enemy side (evasion draws, chip procs, spawn positions): the engine's
// shared source unless a test or a seeded run sets its own.

#include "engine/util/Random.h"

namespace game {

class EnemyBattleRandom {
 public:
  static engine::Random& Source() { return _source != nullptr ? *_source : engine::Random::Shared(); }
  // Null goes back to the shared source.
  static void Use(engine::Random* source) { _source = source; }

 private:
  static inline engine::Random* _source = nullptr;
};

}  // namespace game
