#pragma once
// A particle system: headless simulation of simple 2D particles a backend may draw.
//
// Play starts (or restarts after a stop) the playback: after `startDelay` the system's time
// runs from 0 to `duration` (wrapping when `loop`), emitting `rateOverTime` particles a second
// and each burst's count when the time passes the burst's time, never more than
// `maxParticles` alive. A particle starts at the object's world position (spread by the
// shape: a point, a circle of `radius`, or a cone of half-angle `angle` degrees around the
// object's up direction) with the start lifetime, speed, size and colour, moves in world space
// and dies at the end of its lifetime; colour and size over its life blend from start to end.
// Stop ends emission (and with StopEmittingAndClear removes the particles); a non-looping
// system stops emitting at the end of its duration. IsAlive: playing or particles left. The
// system advances once per frame after every Update, by scaled time or (useUnscaledTime)
// unscaled time; Play, Stop and Clear act on the systems below it too unless told otherwise.
// Random draws come from the system's own source seeded with `randomSeed` (the instance id
// until set), so a run repeats exactly.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Color.h"
#include "engine/util/Random.h"

namespace engine {

struct ParticleBurst {
  float time = 0.0f;
  int32_t count = 1;
};

struct Particle {
  Vector2 position;
  Vector2 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  float size = 1.0f;    // current
  Color color = Color::White();  // current
};

class ParticleSystem : public Renderer {
 public:
  // Point: every way from the emitter. Circle: over a disc, outward (within its arc). Cone: from a
  // line across the emitter, within its angle of up. Sphere and Hemisphere: over a disc (the upper
  // half-disc for a hemisphere), outward; their Shell forms from the rim only. ConeVolume: a cone
  // whose particles start anywhere inside it, up to its length from the emitter's line.
  enum class ShapeType : uint8_t { Point, Circle, Cone, Sphere, SphereShell, Hemisphere, HemisphereShell, ConeVolume };
  enum class StopBehavior : uint8_t { StopEmitting, StopEmittingAndClear };

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::White();
    int32_t maxParticles = 1000;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
  };
  struct ShapeModule {
    bool enabled = true;
    ShapeType type = ShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    float length = 5.0f;  // a cone volume's depth
    // A circle's arc in degrees (0-360), opening counter-clockwise from the emitter's up.
    float arc = 360.0f;
  };
  struct ColorOverLifetimeModule {
    bool enabled = false;
    Color start = Color::White();
    Color end = Color::White();
  };
  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 1.0f;
  };

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  ColorOverLifetimeModule colorOverLifetime;
  SizeOverLifetimeModule sizeOverLifetime;

  ParticleSystem();

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  bool IsAlive(bool withChildren = true) const;

  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  bool isStopped() const { return !_playing && _particles.empty(); }
  int32_t particleCount() const { return static_cast<int32_t>(_particles.size()); }
  const std::vector<Particle>& particles() const { return _particles; }
  // Playback time within the current cycle.
  float time() const { return _time; }
  void SetTime(float t);

  uint32_t randomSeed() const { return _seed; }
  void SetRandomSeed(uint32_t seed);

  // Advances by the frame's deltas (the loop calls it once per frame).
  void Advance(float scaledDelta, float unscaledDelta);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  // Calls fn on this system and, withChildren, on every system on its object and below.
  template <class F>
  void ForFamily(bool withChildren, F&& fn);
  void Emit(int32_t count);

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  float _time = 0.0f;
  float _delayLeft = 0.0f;
  bool _firstStep = false;
  uint32_t _seed = 0;
  Random _random;
};

}  // namespace engine
