#pragma once
// A line drawn through a price that no longer holds (a sale's price before it): a thin bar in the
// text's colour across the middle of its words, as wide as the words whatever figure they show.

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class StrikeThroughLine : public engine::Component {
 public:
  // Adds the line, a child named "StrikeLine", over `text`.
  static StrikeThroughLine* Add(engine::Text& text);
  // How far the line reaches past the words on each side, and how thick it is.
  static constexpr float OVERHANG = 4.0f;
  static constexpr float THICKNESS = 3.0f;

  // Fits the line to the words now shown.
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }

 private:
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Image> _line;
};

}  // namespace game
