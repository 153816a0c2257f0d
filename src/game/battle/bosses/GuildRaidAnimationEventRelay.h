#pragma once
// On the object of a raid boss's hand animation: the animation's fire frame calls
// OnLaserFireStart, which raises LaserFireStarted for whoever listens (the laser pattern, while it
// runs).

#include "engine/object/Component.h"
#include "engine/util/Event.h"

namespace game {

class GuildRaidAnimationEventRelay : public engine::Component {
 public:
  engine::Event<> LaserFireStarted;

  void OnLaserFireStart() {
    if (!LaserFireStarted.Empty()) LaserFireStarted.Invoke();
  }
};

}  // namespace game
