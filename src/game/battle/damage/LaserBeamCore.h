#pragma once
// The light of a laser beam: lines around and inside the beam's own, children of it, that follow
// the beam's points every frame (after the hero moved them). Each layer is a share of the beam's
// width: a faint halo wider than the beam, then brighter and narrower lines toward a white-hot
// core, so the beam fades out into the field like light instead of ending in a flat stripe's hard
// edges. The beam's owner only ever touches the beam's own line; an empty or hidden beam hides
// every layer with it.

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class LineRenderer;
}

namespace game {

class LaserBeamCore : public engine::Component {
 public:
  // The layers' widths as shares of the beam's: the halo around it, the glow and the core inside.
  static constexpr float HALO_WIDTH_SHARE = 1.8f;
  static constexpr float GLOW_WIDTH_SHARE = 0.6f;
  static constexpr float CORE_WIDTH_SHARE = 0.3f;

  struct Layer {
    engine::Ref<engine::LineRenderer> line;
    float widthShare = 1.0f;
  };

  engine::Ref<engine::LineRenderer> _beam;
  std::vector<Layer> _layers;

  // Copies the beam's points and width (times each layer's share) to every layer.
  void Follow();

 protected:
  void LateUpdate() override { Follow(); }
};

}  // namespace game
