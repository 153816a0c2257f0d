/*
 * Turns the live particles of the element's system into tinted screen-space quads, computed afresh
 * at each call.
 */
#include "engine/ui/UiParticles.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void UiParticles::Awake() {
  Graphic::Awake();
  SetRaycastTarget(false);
}

const ParticleSystem* UiParticles::system() const { return gameObject()->GetComponent<ParticleSystem>(); }

std::vector<UiParticles::Quad> UiParticles::Quads() const {
  std::vector<Quad> out;
  const ParticleSystem* particles = system();
  if (particles == nullptr) return out;
  const Transform* t = transform();
  const Vector2 origin = t->position();
  const float scale = std::abs(t->lossyScale().y);
  const Color tint = color();
  out.reserve(particles->particles().size());
  for (const Particle& p : particles->particles()) {
    // With origin x 100, scale 2 and a particle at x 103 of size 4, the centre lands at 106 and h
    // is 4, so the quad spans 102 to 110.
    const Vector2 at = origin + (p.position - origin) * scale;
    const float h = p.size * scale * 0.5f;
    out.push_back({{at + Vector2{-h, -h}, at + Vector2{-h, h}, at + Vector2{h, h}, at + Vector2{h, -h}},
                   Color{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a}});
  }
  return out;
}

}  // namespace engine
