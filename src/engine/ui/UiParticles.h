#pragma once
// Draws the particles of the ParticleSystem on its element in the UI pass, in its canvas's order
// (the world pass draws systems only through a camera, so a system on a screen would show nowhere).
// The system's speeds, sizes and shape radius are read in the element's own units: each particle
// is drawn at the element's position plus its offset from it, and at its size, times the element's
// scale on the screen, so an effect keeps its look whatever the canvas scaling. The element itself
// takes no taps. Main thread only.

#include <array>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

class ParticleSystem;

class UiParticles : public Graphic {
 public:
  struct Quad {
    std::array<Vector2, 4> corners;  // screen pixels: bottom-left, top-left, top-right, bottom-right
    Color color;                     // the particle's colour times the element's
  };

  // The system drawn: the one on the element.
  const ParticleSystem* system() const;
  // One quad per live particle, oldest first; none without a system.
  std::vector<Quad> Quads() const;
  bool Raycast(Vector2) const override { return false; }

 protected:
  void Awake() override;
};

}  // namespace engine
