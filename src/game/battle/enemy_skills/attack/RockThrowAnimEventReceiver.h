#pragma once
// On a rock thrower's animated object: the throw events of its three throw animations
// ("OnRockThrow1" to "OnRockThrow3") launch the rocks 0 to 2 through the enemy. The enemy is
// looked up on the object or its parents when the receiver is created, and again when it is
// enabled without one; without it the events do nothing.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

namespace game {

class BaseEnemyController;

class RockThrowAnimEventReceiver : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void OnRockThrow1() { Launch(0); }
  void OnRockThrow2() { Launch(1); }
  void OnRockThrow3() { Launch(2); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Launch(int32_t rockIndex);

  engine::Ref<BaseEnemyController> _controller;
};

}  // namespace game
