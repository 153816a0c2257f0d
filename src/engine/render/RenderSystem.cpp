#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/RuntimeLocal.h"

namespace engine {

RenderSystem& RenderSystem::Default() { return RuntimeLocal<RenderSystem>::Get(); }

void RenderSystem::Attach(Engine& engine) {
  engine.AddFrameHook(FramePhase::Update, [this] { AdvanceAnimation(Time::deltaTime(), Time::unscaledDeltaTime()); },
                      100);
  engine.AddFrameHook(FramePhase::LateUpdate, [this] { SampleTrails(Time::time()); }, 100);
}

void RenderSystem::Register(Renderer* r) { _renderers.emplace_back(r); }
void RenderSystem::Register(Animator* a) { _animators.emplace_back(a); }
void RenderSystem::Register(ParticleSystem* p) { _particles.emplace_back(p); }
void RenderSystem::Register(TrailRenderer* t) { _trails.emplace_back(t); }
void RenderSystem::Register(Camera* c) { _cameras.emplace_back(c); }

template <class T>
void RenderSystem::Compact(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

void RenderSystem::AdvanceAnimation(float scaledDelta, float unscaledDelta) {
  Compact(_animators);
  // By index over the current entries: handlers may add animators (they start next frame).
  const size_t animators = _animators.size();
  for (size_t i = 0; i < animators && i < _animators.size(); ++i) {
    Animator* a = _animators[i].Get();
    if (!a || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode() == Animator::UpdateMode::UnscaledTime ? unscaledDelta : scaledDelta, !_framesOnDemand);
  }
  Compact(_particles);
  const size_t systems = _particles.size();
  for (size_t i = 0; i < systems && i < _particles.size(); ++i) {
    ParticleSystem* p = _particles[i].Get();
    if (p && p->isActiveAndEnabled()) p->Advance(scaledDelta, unscaledDelta);
  }
}

void RenderSystem::SampleTrails(float now) {
  // One pass that samples the listed trails and closes up over the gone ones and over those
  // left with nothing to do: disabled with no points left (enabling lists them again). Each
  // trail samples only itself, so the list's order does not matter; sampling adds no trail.
  size_t kept = 0;
  for (size_t i = 0; i < _trails.size(); ++i) {
    TrailRenderer* trail = _trails[i].Get();
    if (trail == nullptr) continue;
    trail->Sample(now);
    if (!trail->isActiveAndEnabled() && trail->positionCount() == 0) {
      trail->_sampled = false;
      continue;
    }
    if (kept != i) _trails[kept] = std::move(_trails[i]);
    ++kept;
  }
  _trails.resize(kept);
}

std::vector<Camera*> RenderSystem::Cameras() {
  Compact(_cameras);
  std::vector<Camera*> out;
  for (auto& c : _cameras)
    if (Camera* cam = c.Get(); cam && cam->isActiveAndEnabled()) out.push_back(cam);
  return out;
}

std::vector<Renderer*> RenderSystem::DrawList() {
  if (_framesOnDemand) {
    Compact(_animators);
    for (auto& a : _animators)
      if (Animator* animator = a.Get()) animator->ShowPendingFrame();
  }
  Compact(_renderers);
  struct Entry {
    // Layer and order (of the sorting group, then the renderer's own), then the nearer drawn later.
    std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, float, uint64_t> key;
    Renderer* renderer;
  };
  std::vector<Entry> entries;
  for (auto& ref : _renderers) {
    Renderer* r = ref.Get();
    if (!r || !r->isVisible()) continue;
    int32_t own = SortingLayer::GetLayerValueFromName(r->sortingLayerName());
    SortingGroup* g = r->GetComponentInParent<SortingGroup>();
    if (g && !g->isActiveAndEnabled()) g = nullptr;
    int32_t outerLayer = g ? SortingLayer::GetLayerValueFromName(g->sortingLayerName()) : own;
    int32_t outerOrder = g ? g->sortingOrder() : r->sortingOrder();
    entries.push_back(
        {{outerLayer, outerOrder, g ? g->GetInstanceID() : 0, own, r->sortingOrder(), -r->SortingDepth(), r->serial()}, r});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::vector<Renderer*> out;
  out.reserve(entries.size());
  for (auto& e : entries) out.push_back(e.renderer);
  return out;
}

}  // namespace engine
