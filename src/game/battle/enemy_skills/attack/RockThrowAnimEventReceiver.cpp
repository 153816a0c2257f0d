/*
 * Turns the three throw events of the animation into calls to the enemy's OnRockThrowLaunch,
 * reaching the enemy through a Ref that is checked at each event.
 */
#include "game/battle/enemy_skills/attack/RockThrowAnimEventReceiver.h"

#include <string>

#include "game/battle/enemies/BaseEnemyController.h"

namespace game {

void RockThrowAnimEventReceiver::Awake() {
  _controller = engine::Ref<BaseEnemyController>(GetComponentInParent<BaseEnemyController>(true));
  for (int32_t index = 0; index < 3; ++index) {
    // Event names count from 1 and rocks from 0, so index 2 binds "OnRockThrow3". The index is
    // captured by value because the loop variable is gone when an event fires.
    BindAnimationEvent("OnRockThrow" + std::to_string(index + 1),
                       [this, index](const engine::AnimationEvent&) { Launch(index); });
  }
}

void RockThrowAnimEventReceiver::OnEnable() {
  if (!_controller) _controller = engine::Ref<BaseEnemyController>(GetComponentInParent<BaseEnemyController>(true));
}

void RockThrowAnimEventReceiver::Launch(int32_t rockIndex) {
  if (BaseEnemyController* controller = _controller.Get()) controller->OnRockThrowLaunch(rockIndex);
}

}  // namespace game
