#pragma once
// How a particle system of the battle looks: its cycle, each particle's life, speed, size and
// colour, the burst and rate of emission and the shape it spreads over. Every system a template
// builds takes one, so no system plays on the engine's defaults (five-second particles a unit
// wide, which cover the field). Particles fade out over their life and shrink to `endSize` of
// their start size, so a flash, a spark or a glow shows where it happens and is gone.
// The named kinds below are the battle's house looks; a template passes its own colour (and a
// radius where the look spreads over an area).

#include <cstdint>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Color.h"

namespace engine {
class GameObject;
class TrailRenderer;
}

namespace game {

struct ParticleLook {
  bool loop = false;
  float duration = 0.2f;  // seconds of emission per cycle
  float lifetime = 0.3f;  // seconds a particle lives
  float speed = 1.0f;
  float size = 0.15f;  // world units
  engine::Color color = engine::Color::White();
  int32_t burst = 0;  // particles at the start of a cycle
  float rate = 0.0f;  // particles a second
  engine::ParticleSystem::ShapeType shape = engine::ParticleSystem::ShapeType::Circle;
  float radius = 0.1f;
  float endSize = 0.4f;  // share of the start size at the end of a particle's life
  bool playOnAwake = true;
};

// Sets the system to the look (bursts and rate replaced, fade and shrink over life switched on).
void ApplyParticleLook(engine::ParticleSystem& system, const ParticleLook& look);
// A new system on the object, in the look.
engine::ParticleSystem* AddParticles(engine::GameObject& object, const ParticleLook& look);

// A streak behind a moving shot: `width` world units at its head in the colour, narrowing and
// fading to nothing over the last `time` seconds of its path.
engine::TrailRenderer* AddStreak(engine::GameObject& object, float time, float width, engine::Color color);

namespace ParticleLooks {
// A gun's flash at its muzzle: a few bright flecks thrown forward, gone in a tenth of a second.
ParticleLook MuzzleFlash(engine::Color color);
// A short spray of sparks where something strikes or breaks.
ParticleLook Sparks(engine::Color color, float radius = 0.15f);
// A steady soft glow riding on a projectile or a device (small, a few particles alive).
ParticleLook Glow(engine::Color color, float size = 0.3f);
// The exhaust of a missile: small puffs left behind it.
ParticleLook Exhaust(engine::Color color);
// A field over an area of the radius (fire, gas, snow, a pull): slow particles spread over it.
ParticleLook Field(engine::Color color, float radius);
// A one-off burst over the radius (an explosion, a shockwave, a pulse).
ParticleLook Burst(engine::Color color, float radius);
}  // namespace ParticleLooks

}  // namespace game
