#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::SetPositionCount(int32_t count) { _points.resize(static_cast<size_t>(std::max(count, 0))); }

Vector2 LineRenderer::GetPosition(int32_t index) const {
  return index >= 0 && index < positionCount() ? _points[index] : Vector2{};
}

void LineRenderer::SetPosition(int32_t index, Vector2 position) {
  if (index >= 0 && index < positionCount()) _points[index] = position;
}

void TrailRenderer::Awake() {
  Renderer::Awake();
  RenderSystem::Default().Register(this);
}

Vector2 TrailRenderer::GetPosition(int32_t index) const {
  return index >= 0 && index < positionCount() ? _points[index] : Vector2{};
}

void TrailRenderer::Sample(float now) {
  size_t old = 0;
  while (old < _times.size() && now - _times[old] > time) ++old;
  if (old > 0) {
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(old));
    _times.erase(_times.begin(), _times.begin() + static_cast<std::ptrdiff_t>(old));
  }
  if (!emitting || !isActiveAndEnabled() || !transform()) return;
  Vector2 p = transform()->position();
  if (!_points.empty() && (p - _points.back()).sqrMagnitude() < minVertexDistance * minVertexDistance) return;
  _points.push_back(p);
  _times.push_back(now);
}

}  // namespace engine
