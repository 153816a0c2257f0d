#pragma once
// The curved-corner images of a list row (RoundedImage), collected once when the row is made,
// inactive ones included, and refreshed one frame after the row changes: a slider's fill or a
// layout pass changes their rectangles during the frame, and the outline is rebuilt once the
// frame has settled. The refresh runs only while the row still exists and is active, and touches
// each image that still exists, is active and enabled. Main thread only.

#include <vector>

#include "engine/object/Ref.h"

#include "engine/ui/Color.h"

namespace engine {
class Component;
class GameObject;
class RoundedImage;
class Slider;
}  // namespace engine

namespace game {

class CurvedCornerImages {
 public:
  void Collect(const engine::GameObject* root);
  void RefreshNextFrame(engine::Component* row) const;
  size_t Count() const { return _images.size(); }

  // Layout helper of the row templates: a curved-corner fill ("Fill") stretched over the slider's
  // bar and grown by the slider with its value.
  static engine::RoundedImage* AddSliderFill(engine::Slider& slider, engine::Color color, float cornerRadius);

 private:
  std::vector<engine::Ref<engine::RoundedImage>> _images;
};

}  // namespace game
