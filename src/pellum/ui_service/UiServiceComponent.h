#pragma once
// The screen watcher on the UI service's root object: every frame it compares the screen size
// (approximately, as floats) and the device orientation with what it saw last, and raises
// UiService::OnResolutionChanged / OnOrientationChanged with the previous and the new value.
// Unknown, face-up and face-down orientations tell nothing of the screen and raise nothing.

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/ui/Canvas.h"

namespace pellum {

class UiServiceComponent final : public engine::Component {
 public:
  engine::Vector2 Resolution() const { return _resolution; }
  engine::DeviceOrientation Orientation() const { return _orientation; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::Vector2 _resolution{};
  engine::DeviceOrientation _orientation = engine::DeviceOrientation::Unknown;
};

}  // namespace pellum
