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

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren || !gameObject()) return {this};
  auto all = gameObject()->GetComponentsInChildren<ParticleSystem>(true);
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  return all;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    if (ps->_playing && ps->_emitting) continue;
    if (!ps->_playing) {
      ps->_time = 0.0f;
      ps->_delayLeft = std::max(0.0f, ps->main.startDelay);
        ps->_firstStep = true;
    }
    ps->_playing = true;
    ps->_emitting = true;
  }
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->_playing = false;
    ps->_emitting = false;
    ps->_time = 0.0f;
    if (behavior == StopBehavior::StopEmittingAndClear) ps->_particles.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (_playing || !_particles.empty()) return true;
  if (!withChildren || !gameObject()) return false;
  for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
    if (ps != this && (ps->_playing || !ps->_particles.empty())) return true;
  return false;
}

void ParticleSystem::SetTime(float t) {
  _time = std::max(0.0f, t);
  _firstStep = _time == 0.0f;
}

void ParticleSystem::Emit(int32_t count) {
  Transform* tr = transform();
  const Vector2 origin = tr ? tr->position() : Vector2{};
  const float up = tr ? tr->rotation() : 0.0f;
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
        float a = _random.Range(0.0f, 360.0f);
        dir = Vector2{0.0f, 1.0f}.Rotated(a);
        offset = dir * (shape.radius * std::sqrt(_random.Value()));
        break;
      }
      case ShapeType::Cone:
        dir = Vector2{0.0f, 1.0f}.Rotated(up + _random.Range(-shape.angle, shape.angle));
        offset = Vector2{_random.Range(-shape.radius, shape.radius), 0.0f}.Rotated(up);
        break;
    }
    p.position = origin + offset;
    p.velocity = dir * main.startSpeed;
    p.lifetime = std::max(main.startLifetime, 1e-4f);
    p.startSize = p.size = main.startSize;
    p.startColor = p.color = main.startColor;
    _particles.push_back(p);
  }
}

void ParticleSystem::Advance(float scaledDelta, float unscaledDelta) {
  const float dt = main.useUnscaledTime ? unscaledDelta : scaledDelta;
  if (dt <= 0.0f) return;
  // Existing particles age and move.
  for (auto& p : _particles) {
    p.age += dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
  for (auto& p : _particles) {
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.startSize * (sizeOverLifetime.enabled
                                ? sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * life
                                : 1.0f);
    p.color = colorOverLifetime.enabled
                  ? p.startColor * (colorOverLifetime.start + (colorOverLifetime.end - colorOverLifetime.start) * life)
                  : p.startColor;
  }
  if (!_emitting) {
    if (!_playing) return;
    if (_particles.empty()) _playing = false;
    return;
  }
  float step = dt;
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
      int32_t n = static_cast<int32_t>(std::floor(rate * end + 1e-4) - std::floor(rate * from + 1e-4));
      for (const auto& b : emission.bursts)
        if ((b.time > from || (_firstStep && b.time >= from)) && b.time <= end) n += b.count;
      Emit(n);
    }
    _firstStep = false;
    if (to < duration) {
      _time = to;
      return;
    }
    if (!main.loop) {
      _time = duration;
      _emitting = false;
      if (_particles.empty()) _playing = false;
      return;
    }
    to -= duration;
    from = 0.0f;
    _firstStep = true;
    _time = to;
  }
}

}  // namespace engine
