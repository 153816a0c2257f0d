#pragma once
// On a diving enemy's animated object: the end of its turn-up animation (the event
// "OnTurnUpComplete") tells the enemy's dive skill to start climbing. The enemy is looked up among
// the object's parents when the receiver is created, and again when it is enabled without one.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

namespace game {

class BaseEnemyController;

class DiveAttackAnimEventReceiver : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* TURN_UP_COMPLETE_EVENT = "OnTurnUpComplete";

  void OnTurnUpComplete();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void FindController();

  engine::Ref<BaseEnemyController> _controller;
};

}  // namespace game
