/*
 * Turns the two animation events into OnDemonCannonFire calls on the enemy, with true for the left
 * muzzle and false for the right.
 */
#include "game/battle/enemy_skills/attack/DemonCannonAnimEventReceiver.h"

#include "game/battle/enemies/BaseEnemyController.h"

namespace game {

void DemonCannonAnimEventReceiver::Awake() {
  _controller = engine::Ref<BaseEnemyController>(GetComponentInParent<BaseEnemyController>(true));
  BindAnimationEvent(FIRE_LEFT_EVENT, [this](const engine::AnimationEvent&) { Fire(true); });
  BindAnimationEvent(FIRE_RIGHT_EVENT, [this](const engine::AnimationEvent&) { Fire(false); });
}

void DemonCannonAnimEventReceiver::OnEnable() {
  // Searches only while the reference is empty, which covers an object attached to its enemy after
  // Awake.
  if (!_controller) _controller = engine::Ref<BaseEnemyController>(GetComponentInParent<BaseEnemyController>(true));
}

void DemonCannonAnimEventReceiver::Fire(bool isLeft) {
  if (BaseEnemyController* controller = _controller.Get()) controller->OnDemonCannonFire(isLeft);
}

}  // namespace game
