/*
 * Turns a ParticleLook into settings on an engine particle system and provides the named looks a
 * template starts from. AddParticles attaches a system and hands it to ApplyParticleLook, while
 * the functions in ParticleLooks only build values through Make and touch no object. AddStreak
 * stands apart and sets up a trail renderer directly.
 */
#include "game/battle/damage/ParticleLook.h"

#include "engine/object/GameObject.h"
#include "engine/render/LineRenderer.h"

namespace game {

void ApplyParticleLook(engine::ParticleSystem& system, const ParticleLook& look) {
  system.main.loop = look.loop;
  system.main.duration = look.duration;
  system.main.startLifetime = look.lifetime;
  system.main.startSpeed = look.speed;
  system.main.startSize = look.size;
  system.main.startColor = look.color;
  system.main.playOnAwake = look.playOnAwake;
  system.main.maxParticles = 100;
  system.emission.rateOverTime = look.rate;
  // Cleared first, so applying a look twice leaves one burst and not two.
  system.emission.bursts.clear();
  if (look.burst > 0) system.emission.bursts.push_back({0.0f, look.burst});
  system.shape.type = look.shape;
  system.shape.radius = look.radius;
  system.colorOverLifetime.enabled = true;
  system.colorOverLifetime.start = engine::Color::White();
  // Both ends are white and only the alpha falls, so the fade adds no hue of its own.
  system.colorOverLifetime.end = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
  system.sizeOverLifetime.enabled = true;
  system.sizeOverLifetime.start = 1.0f;
  system.sizeOverLifetime.end = look.endSize;
}

engine::ParticleSystem* AddParticles(engine::GameObject& object, const ParticleLook& look) {
  auto* system = object.AddComponent<engine::ParticleSystem>();
  ApplyParticleLook(*system, look);
  return system;
}

engine::TrailRenderer* AddStreak(engine::GameObject& object, float time, float width, engine::Color color) {
  auto* trail = object.AddComponent<engine::TrailRenderer>();
  trail->time = time;
  trail->startWidth = width;
  trail->endWidth = width * 0.2f;
  trail->startColor = color;
  trail->endColor = engine::Color{color.r, color.g, color.b, 0.0f};
  return trail;
}

namespace ParticleLooks {
namespace {

using Shape = engine::ParticleSystem::ShapeType;

// One look: emission (loop, cycle, burst, rate), each particle (life, speed, size, colour, the
// share of its size left at its end) and the shape it spreads over.
ParticleLook Make(bool loop, float duration, int32_t burst, float rate, float lifetime, float speed, float size,
                  engine::Color color, float endSize, Shape shape, float radius) {
  // C++ accepts designated initialisers only in the order the fields are declared. playOnAwake is
  // not named and keeps its default, true.
  return ParticleLook{.loop = loop, .duration = duration, .lifetime = lifetime, .speed = speed, .size = size, .color = color,
                      .burst = burst, .rate = rate, .shape = shape, .radius = radius, .endSize = endSize};
}

}  // namespace

ParticleLook MuzzleFlash(engine::Color color) {
  return Make(false, 0.05f, 3, 0.0f, 0.08f, 2.5f, 0.18f, color, 0.4f, Shape::Cone, 0.02f);
}

ParticleLook Sparks(engine::Color color, float radius) {
  return Make(false, 0.1f, 8, 0.0f, 0.25f, 2.5f, 0.1f, color, 0.4f, Shape::Circle, radius);
}

ParticleLook Glow(engine::Color color, float size) {
  // At 16 particles a second living 0.25 seconds, about 4 are alive at a time.
  return Make(true, 1.0f, 0, 16.0f, 0.25f, 0.2f, size, color, 0.6f, Shape::Circle, size * 0.2f);
}

ParticleLook Exhaust(engine::Color color) {
  return Make(true, 1.0f, 0, 30.0f, 0.2f, 0.4f, 0.12f, color, 0.2f, Shape::Circle, 0.03f);
}

ParticleLook Field(engine::Color color, float radius) {
  return Make(true, 1.0f, 0, 24.0f, 0.6f, 0.3f, 0.18f, color, 0.5f, Shape::Circle, radius);
}

ParticleLook Burst(engine::Color color, float radius) {
  // Speed grows with the radius: radius 2 gives speed 6, which covers 2.1 units in 0.35 seconds,
  // so the spread stays in proportion to the area.
  return Make(false, 0.2f, 14, 0.0f, 0.35f, radius * 3.0f, 0.16f, color, 0.4f, Shape::Circle, radius * 0.3f);
}

}  // namespace ParticleLooks

}  // namespace game
