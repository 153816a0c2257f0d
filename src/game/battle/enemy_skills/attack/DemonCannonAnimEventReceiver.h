#pragma once
// On a demon cannon's animated object: the fire events of its attack animation ("OnCannonFireLeft",
// "OnCannonFireRight") fire one ball from that muzzle through the enemy. The enemy is looked up on
// the object or its parents when the receiver is created, and again when it is enabled without
// one; without it the events do nothing.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/Animator.h"

namespace game {

class BaseEnemyController;

class DemonCannonAnimEventReceiver : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* FIRE_LEFT_EVENT = "OnCannonFireLeft";
  static constexpr const char* FIRE_RIGHT_EVENT = "OnCannonFireRight";

  void OnCannonFireLeft() { Fire(true); }
  void OnCannonFireRight() { Fire(false); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void Fire(bool isLeft);

  engine::Ref<BaseEnemyController> _controller;
};

}  // namespace game
