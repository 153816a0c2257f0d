#pragma once
// The render state of one engine runtime: every renderer, animator, particle system, trail and
// camera made in it. Once per frame, after the Update step (and the tweens), animators and
// particle systems of active objects advance; after LateUpdate, trails record their objects'
// positions. DrawList gives what a backend draws under the camera, in draw order (below the
// UI canvases). Main thread only.
//
// Frames on demand (a run where nothing draws most frames): animators advance everything the game
// reads (states and their times, transitions, events) but leave their renderers' sprites alone;
// DrawList first shows every pending frame, so whatever is drawn or looked up through it is as
// it would be with frames shown at every step.

#include <cstdint>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {

class Engine;
class Renderer;
class Animator;
class ParticleSystem;
class TrailRenderer;
class Camera;

class RenderSystem {
 public:
  static RenderSystem& Default();
  void Attach(Engine& engine);

  void Register(Renderer* r);
  void Register(Animator* a);
  void Register(ParticleSystem* p);
  void Register(TrailRenderer* t);
  void Register(Camera* c);

  // Visible renderers, first drawn first.
  std::vector<Renderer*> DrawList();
  std::vector<Camera*> Cameras();

  void AdvanceAnimation(float scaledDelta, float unscaledDelta);
  void SetFramesOnDemand(bool onDemand) { _framesOnDemand = onDemand; }
  bool FramesOnDemand() const { return _framesOnDemand; }
  void SampleTrails(float now);

  uint64_t NextRendererSerial() { return ++_serial; }

 private:
  template <class T>
  static void Compact(std::vector<Ref<T>>& list);
  std::vector<Ref<Renderer>> _renderers;
  std::vector<Ref<Animator>> _animators;
  std::vector<Ref<ParticleSystem>> _particles;
  std::vector<Ref<TrailRenderer>> _trails;
  std::vector<Ref<Camera>> _cameras;
  uint64_t _serial = 0;
  bool _framesOnDemand = false;
};

}  // namespace engine
