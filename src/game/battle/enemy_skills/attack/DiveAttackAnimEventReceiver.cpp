/*
 * Binds one named animation event when created and passes it on to the enemy above it, doing
 * nothing when there is none.
 */
#include "game/battle/enemy_skills/attack/DiveAttackAnimEventReceiver.h"

#include "game/battle/enemies/BaseEnemyController.h"

namespace game {

void DiveAttackAnimEventReceiver::Awake() {
  FindController();
  BindAnimationEvent(TURN_UP_COMPLETE_EVENT, [this](const engine::AnimationEvent&) { OnTurnUpComplete(); });
}

void DiveAttackAnimEventReceiver::OnEnable() {
  // An enemy already found is kept, even if the object has since moved under another parent.
  if (!_controller) FindController();
}

void DiveAttackAnimEventReceiver::FindController() {
  _controller = engine::Ref<BaseEnemyController>(GetComponentInParent<BaseEnemyController>(true));
}

void DiveAttackAnimEventReceiver::OnTurnUpComplete() {
  if (BaseEnemyController* controller = _controller.Get()) controller->OnDiveAttackStartMovingUp();
}

}  // namespace game
