#pragma once
// A skill's waits and flights of game time that run on their own: they go on while the enemy is
// confused or devoured (which holds back the skill's frame update).

#include <functional>

namespace game {

class BaseEnemyController;
class IEnemySkill;

// Runs `then` after `seconds` of game time, unless the enemy has meanwhile gone, returned to its
// pool, been spawned again or changed its skill from `skill`.
void AfterGameTime(BaseEnemyController* owner, const IEnemySkill* skill, float seconds, std::function<void()> then);

// From the next frame on, calls `step` with each frame's game-time delta for as long as it answers
// true, on the same terms.
void EveryFrameWhile(BaseEnemyController* owner, const IEnemySkill* skill, std::function<bool(float)> step);

}  // namespace game
