#pragma once
// The bright core of a laser beam: a narrower line, child of the beam's own, that follows the
// beam's points every frame (after the hero moved them), so a beam reads as a soft glow around a
// white-hot centre instead of one flat stripe. The beam's owner only ever touches the outer line;
// an empty or hidden beam hides its core with it.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

class LaserBeamCore : public engine::Component {
 public:
  // The core's width as a share of the beam's.
  static constexpr float CORE_WIDTH_SHARE = 0.3f;

  engine::Ref<engine::LineRenderer> _beam;
  engine::Ref<engine::LineRenderer> _core;

  // Copies the beam's points and width (times CORE_WIDTH_SHARE) to the core.
  void Follow();

 protected:
  void LateUpdate() override { Follow(); }
};

}  // namespace game
