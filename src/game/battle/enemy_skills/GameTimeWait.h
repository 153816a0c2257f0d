#pragma once
// A skill's wait of game time that runs on its own: it goes on while the enemy is confused or
// devoured (which holds back the skill's frame update).

#include <functional>

namespace game {

class BaseEnemyController;
class IEnemySkill;

// Runs `then` after `seconds` of game time, unless the enemy has meanwhile gone, returned to its
// pool, been spawned again or changed its skill from `skill`.
void AfterGameTime(BaseEnemyController* owner, const IEnemySkill* skill, float seconds, std::function<void()> then);

}  // namespace game
