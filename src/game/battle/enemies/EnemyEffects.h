#pragma once
// The enemy side's visual effects on the battle's EffectManager. Every play is started and not
// awaited; nothing plays without the manager; a fault while it plays is logged as the caller's
// text followed by the fault's message (an empty text swallows it silently). A caller that keeps the instance hears it arrive through
// `onArrival` (not called for a play that gave none) and decides there whether it still wants it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/enemies/EEnemyRaceType.h"

namespace game {

class EffectInstance;
class EffectManager;

namespace enemyeffects {

// An instance kept for as long as the play it was kept in lasts: stopping it never ends a later
// play of the same pooled instance.
class KeptEffect {
 public:
  void Keep(EffectInstance* instance);
  // The kept instance while it is still in that play, else nothing.
  EffectInstance* Get() const;
  // Stops it when it is still in that play, and forgets it.
  void Stop();

 private:
  engine::Ref<EffectInstance> _instance;
  uint64_t _serial = 0;
};

using Start = std::function<engine::Task<EffectInstance*>(EffectManager&)>;
using Arrival = std::function<void(EffectInstance*)>;

// False, and nothing started, without the effect manager.
bool Play(const Start& start, std::string failureText, Arrival onArrival = {});

// The start of a split child (or a death-spawn child) where it will stand.
void PlaySplitStart(engine::Vector2 at);

// A dying enemy's effect by its race (None for a race without one).
EEffectType DeathEffectOf(EEnemyRaceType race);
// A self-destruct's effect by the enemy's race (None for a race without one), and whether it
// follows the enemy.
EEffectType SelfDestructEffectOf(EEnemyRaceType race, bool& followsEnemy);

// Where a hit coming from `from` cracks the Vordan standing at `base`, and the crack's angle about
// the view axis: `angleShare` of the signed angle in degrees from straight down to the direction
// from `from` to the Vordan.
engine::Vector2 CrackPoint(engine::Vector2 from, engine::Vector2 base);
float CrackAngle(engine::Vector2 from, engine::Vector2 base, float angleShare);
// Plays the Vordan's crack for such a hit.
void PlayVordanCrack(engine::Vector2 from, engine::Vector2 base, float angleShare);

}  // namespace enemyeffects
}  // namespace game
