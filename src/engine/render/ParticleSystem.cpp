/*
 * Simulates particles in the plane: Advance ages and moves the living ones, then works out how
 * many are due over the passed time and has Emit create them. Play, Stop and Clear change the same
 * state for one system or for its whole family. _playing says the effect is running and _emitting
 * that it still creates particles, so a finished one-shot keeps playing until its last particle
 * dies. _time is the position within the current cycle, and _firstStep marks that the cycle's very
 * start has not been covered yet.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

ParticleSystem::ParticleSystem() = default;

void ParticleSystem::Awake() {
  Renderer::Awake();
  // Seed 0 counts as not set; a nonzero seed given before Awake is kept.
  if (_seed == 0) SetRandomSeed(static_cast<uint32_t>(GetInstanceID()));
  RenderSystem::Default().Register(this);
}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake && !_playing) Play(false);
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
  _seed = seed;
  _random.InitState(static_cast<int32_t>(seed));
}

namespace {
// Calls fn on every particle system of the object and of its descendants, inactive ones too,
// without gathering them first (a stop or a play of an effect walks its tree on every hit).
template <class F>
void ForEachSystemBelow(const GameObject& object, F& fn) {
  // Components and children are walked in place, so fn must not add or remove either.
  for (const auto& c : object.components())
    if (auto* ps = ComponentCast<ParticleSystem>(c.get())) fn(*ps);
  for (const Transform* child : object.transform()->children()) ForEachSystemBelow(*child->gameObject(), fn);
}
}  // namespace

template <class F>
void ParticleSystem::ForFamily(bool withChildren, F&& fn) {
  GameObject* go = gameObject();
  if (!withChildren || !go || !go->transform()) {
    fn(*this);
    return;
  }
  // The system itself belongs even when it is no longer among its object's components.
  bool sawSelf = false;
  auto visit = [&](ParticleSystem& ps) {
    sawSelf = sawSelf || &ps == this;
    fn(ps);
  };
  ForEachSystemBelow(*go, visit);
  if (!sawSelf) fn(*this);
}

void ParticleSystem::Play(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& ps) {
    if (ps._playing && ps._emitting) return;
    // The clock and start delay restart only from a stopped state, so a call on a running system
    // leaves its cycle where it is.
    if (!ps._playing) {
      ps._time = 0.0f;
      ps._delayLeft = std::max(0.0f, ps.main.startDelay);
      ps._firstStep = true;
    }
    ps._playing = true;
    ps._emitting = true;
  });
}

// Particles kept by the stop go on ageing in Advance, and IsAlive stays true until the last one is
// gone.
void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForFamily(withChildren, [behavior](ParticleSystem& ps) {
    ps._playing = false;
    ps._emitting = false;
    ps._time = 0.0f;
    if (behavior == StopBehavior::StopEmittingAndClear) ps._particles.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem& ps) { ps._particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (_playing || !_particles.empty()) return true;
  const GameObject* go = gameObject();
  if (!withChildren || !go || !go->transform()) return false;
  bool alive = false;
  auto visit = [&alive](const ParticleSystem& ps) { alive = alive || ps._playing || !ps._particles.empty(); };
  ForEachSystemBelow(*go, visit);
  return alive;
}

void ParticleSystem::SetTime(float t) {
  _time = std::max(0.0f, t);
  // Only a rewind to 0 lets a burst at time 0 fire again; after a jump to 1, a burst at exactly 1
  // counts as past.
  _firstStep = _time == 0.0f;
}

void ParticleSystem::Emit(int32_t count) {
  if (count <= 0 || particleCount() >= main.maxParticles) return;
  Transform* tr = transform();
  const Vector2 origin = tr ? tr->position() : Vector2{};
  const float up = tr ? tr->rotation() : 0.0f;
  // The order and number of random draws below shape the result for a given seed, so reordering
  // them changes seeded effects.
  for (int32_t i = 0; i < count && particleCount() < main.maxParticles; ++i) {
    Particle p;
    Vector2 dir{0.0f, 1.0f};
    Vector2 offset;
    const ShapeType type = shape.enabled ? shape.type : ShapeType::Point;
    switch (type) {
      case ShapeType::Point:
        dir = Vector2{0.0f, 1.0f}.Rotated(_random.Range(0.0f, 360.0f));
        break;
      case ShapeType::Circle: {
        const float arc = std::clamp(shape.arc, 0.0f, 360.0f);
        // A full circle ignores the object's rotation; a partial arc starts at it, so arc 90 at
        // rotation 30 covers 30 to 120 degrees.
        const float a = arc >= 360.0f ? _random.Range(0.0f, 360.0f) : up + _random.Range(0.0f, arc);
        dir = Vector2{0.0f, 1.0f}.Rotated(a);
        // The square root spreads particles evenly over the area: half the radius encloses a
        // quarter of the disc, and a draw of 0.25 lands exactly there.
        offset = dir * (shape.radius * std::sqrt(_random.Value()));
        break;
      }
      case ShapeType::Cone:
      case ShapeType::ConeVolume:
        // The angle is the spread to each side, so 25 gives a fan 50 degrees wide.
        dir = Vector2{0.0f, 1.0f}.Rotated(up + _random.Range(-shape.angle, shape.angle));
        offset = Vector2{_random.Range(-shape.radius, shape.radius), 0.0f}.Rotated(up);
        if (type == ShapeType::ConeVolume) offset += dir * (shape.length * _random.Value());
        break;
      case ShapeType::Sphere:
      case ShapeType::SphereShell:
      case ShapeType::Hemisphere:
      case ShapeType::HemisphereShell: {
        const bool half = type == ShapeType::Hemisphere || type == ShapeType::HemisphereShell;
        const bool shell = type == ShapeType::SphereShell || type == ShapeType::HemisphereShell;
        dir = Vector2{0.0f, 1.0f}.Rotated(half ? up + _random.Range(-90.0f, 90.0f) : _random.Range(0.0f, 360.0f));
        offset = dir * (shell ? shape.radius : shape.radius * std::sqrt(_random.Value()));
        break;
      }
    }
    p.position = origin + offset;
    p.velocity = dir * main.startSpeed;
    // The floor keeps the age / lifetime division in Advance away from zero.
    p.lifetime = std::max(main.startLifetime, 1e-4f);
    p.startSize = p.size = main.startSize;
    p.startColor = p.color = main.startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
  const float dt = main.useUnscaledTime ? unscaledDelta : scaledDelta;
  if (dt <= 0.0f) return;
  // Existing particles age and move; the dead ones go (the rest keep their order) and the
  // living take their look for the new age, all in one pass.
  const bool sizeOver = sizeOverLifetime.enabled;
  const float sizeFrom = sizeOverLifetime.start, sizeSpan = sizeOverLifetime.end - sizeOverLifetime.start;
  const bool colorOver = colorOverLifetime.enabled;
  const Color colorFrom = colorOverLifetime.start, colorSpan = colorOverLifetime.end - colorOverLifetime.start;
  // Survivors slide down over the dead: if the second of three dies, the third moves into its slot
  // and the list shrinks to two.
  Particle* kept = _particles.data();
  for (Particle& p : _particles) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.position += p.velocity * dt;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Computed from startSize each time, so nothing accumulates: start size 2 with a curve from 1
    // to 0 gives 1 at half life.
    p.size = p.startSize * (sizeOver ? sizeFrom + sizeSpan * life : 1.0f);
    p.color = colorOver ? p.startColor * (colorFrom + colorSpan * life) : p.startColor;
    if (kept != &p) *kept = p;
    ++kept;
  }
  _particles.resize(static_cast<size_t>(kept - _particles.data()));
  if (!_emitting) {
    if (!_playing) return;
    if (_particles.empty()) _playing = false;
    return;
  }
  float step = dt;
  // Only what is left of the step after the delay emits: a delay of 0.3 and a step of 0.5 leave
  // 0.2.
  if (_delayLeft > 0.0f) {
    float used = std::min(_delayLeft, step);
    _delayLeft -= used;
    step -= used;
    if (_delayLeft > 0.0f || step <= 0.0f) return;
  }
  const float duration = std::max(main.duration, 1e-4f);
  float from = _time;
  float to = _time + step;
  // Emission over the passed time, cycle by cycle.
  for (int guard = 0; guard < 64 && from < to; ++guard) {
    float end = std::min(to, duration);
    if (emission.enabled) {
      // Whole particles due by the cycle time, so steps of any size emit the same count.
      const double rate = std::max(0.0f, emission.rateOverTime);
      // At rate 10, steps ending at 0.25 and 0.5 give 2 and then 3 particles, 5 in all. The small
      // addition keeps rounding from losing a particle when the product falls just under a whole
      // number.
      int32_t n = static_cast<int32_t>(std::floor(rate * end + 1e-4) - std::floor(rate * from + 1e-4));
      // Bursts count after `from` and up to `end`, so neighbouring steps never fire one twice; the
      // first step of a cycle also takes in its start.
      for (const auto& b : emission.bursts)
        if ((b.time > from || (_firstStep && b.time >= from)) && b.time <= end) n += b.count;
      Emit(n);
    }
    _firstStep = false;
    if (to < duration) {
      _time = to;
      return;
    }
    // A one-shot parks its clock at the end, and the ageing pass clears _playing once the last
    // particle has gone.
    if (!main.loop) {
      _time = duration;
      _emitting = false;
      if (_particles.empty()) _playing = false;
      return;
    }
    // The rest carries into the next cycle: with duration 1, a step from 0.8 to 1.3 emits up to 1,
    // then from 0 to 0.3.
    to -= duration;
    from = 0.0f;
    _firstStep = true;
    _time = to;
  }
}

}  // namespace engine
