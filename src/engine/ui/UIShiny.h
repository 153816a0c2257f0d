#pragma once
// A moving shine over a label: a soft vertical band of white that sweeps across the element's
// rectangle from left to right, one sweep after another, while the effect is switched on. The
// band advances on the clock's unscaled time (a paused game keeps shining) and stands still while
// the effect is off; switching it on starts a sweep at the left edge. The SDL backend draws the
// band over the ink of the Text on the same object, so only the characters light up.

#include <optional>

#include "engine/object/Component.h"

namespace engine {

class GameObject;

class UIShiny : public Component {
 public:
  float duration = 1.5f;    // seconds one sweep takes
  float width = 0.25f;      // the band's width, a fraction of the rectangle's width
  float brightness = 0.7f;  // the white's opacity at the band's centre

  bool IsEffectEnabled() const { return _effectEnabled; }
  void SetEffectEnabled(bool on);
  // How far the current sweep has come, 0 (the band just left of the rectangle) to 1 (just
  // right of it).
  float location() const { return _location; }

  // The band as drawn now, in fractions of the rectangle's width: its edges and centre.
  struct Band {
    float left = 0.0f;
    float centre = 0.0f;
    float right = 0.0f;
    float brightness = 0.0f;
    // The white's opacity at a fraction of the width: the brightness at the centre, falling
    // evenly to 0 at the edges and outside.
    float IntensityAt(float x) const;
  };
  Band CurrentBand() const;
  // The band to draw over an object's text: an enabled shine's whose effect is on, else none.
  static std::optional<Band> DrawnOn(const GameObject* go);

 protected:
  void Update() override;

 private:
  bool _effectEnabled = false;
  float _location = 0.0f;
};

}  // namespace engine
