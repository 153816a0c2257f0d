#pragma once
// On the object of a raid boss's hand animation: the animation's fire frame raises the event
// "OnLaserFireStart", which calls OnLaserFireStart and raises LaserFireStarted for whoever listens
// (the laser pattern, while it runs).

#include "engine/object/Component.h"
#include "engine/render/Animator.h"
#include "engine/util/Event.h"

namespace game {

class GuildRaidAnimationEventRelay : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* FIRE_EVENT = "OnLaserFireStart";

  engine::Event<> LaserFireStarted;

  GuildRaidAnimationEventRelay() {
    SetReceivesFrameCalls(false);
    BindAnimationEvent(FIRE_EVENT, [this](const engine::AnimationEvent&) { OnLaserFireStart(); });
  }

  void OnLaserFireStart() {
    if (!LaserFireStarted.Empty()) LaserFireStarted.Invoke();
  }
};

}  // namespace game
