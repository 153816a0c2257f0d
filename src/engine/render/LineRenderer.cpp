/*
 * Keeps the point lists behind lines and trails. A line's points sit in one list beside a parallel
 * list of depths that is either empty or of the same length, and the setters keep it so. A trail
 * is fed by Sample, which retires old points at the front before it may add a new one at the back.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void LineRenderer::SetPositionCount(int32_t count) {
  _points.resize(static_cast<size_t>(std::max(count, 0)));
  if (!_depths.empty()) _depths.resize(_points.size(), 0.0f);
}

Vector2 LineRenderer::GetPosition(int32_t index) const {
  return index >= 0 && index < positionCount() ? _points[index] : Vector2{};
}

Vector3 LineRenderer::GetPosition3(int32_t index) const {
  if (index < 0 || index >= positionCount()) return {};
  const Vector2 p = _points[static_cast<size_t>(index)];
  return {p.x, p.y, _depths.empty() ? 0.0f : _depths[static_cast<size_t>(index)]};
}

void LineRenderer::SetPositions(std::vector<Vector2> positions) {
  _points = std::move(positions);
  _depths.clear();
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  _points.clear();
  _depths.clear();
  _points.reserve(positions.size());
  _depths.reserve(positions.size());
  for (const Vector3& p : positions) {
    _points.push_back(p.xy());
    _depths.push_back(p.z);
  }
}

float LineRenderer::SortingDepth() const {
  float mean = 0.0f;
  if (!_depths.empty()) {
    for (const float z : _depths) mean += z;
    mean /= static_cast<float>(_depths.size());
  }
  // In local space the points' depths are offsets from the transform's: a transform at depth 2
  // with points at 1 and 3 sorts at 4.
  return useWorldSpace ? mean : transform()->depth() + mean;
}

// Changes the plane coordinates only; a depth given to that point earlier stays.
void LineRenderer::SetPosition(int32_t index, Vector2 position) {
  if (index >= 0 && index < positionCount()) _points[index] = position;
}

void TrailRenderer::OnEnable() {
  if (_sampled) return;
  _sampled = true;
  RenderSystem::Default().Register(this);
}

Vector2 TrailRenderer::GetPosition(int32_t index) const {
  return index >= 0 && index < positionCount() ? _points[_dropped + static_cast<size_t>(index)] : Vector2{};
}

void TrailRenderer::CutDropped() const {
  if (_dropped == 0) return;
  const auto cut = static_cast<std::ptrdiff_t>(_dropped);
  _points.erase(_points.begin(), _points.begin() + cut);
  _times.erase(_times.begin(), _times.begin() + cut);
  _dropped = 0;
}

void TrailRenderer::Sample(float now) {
  // Gone points are cut once this many have gathered, or at once when they are all gone.
  constexpr size_t CUT_AT = 8;
  while (_dropped < _times.size() && now - _times[_dropped] > time) ++_dropped;
  if (_dropped == _times.size()) Clear();
  else if (_dropped >= CUT_AT) CutDropped();
  // Ageing has already run above, so a trail that is disabled or no longer emitting still loses
  // its old points.
  if (!emitting || !isActiveAndEnabled() || !transform()) return;
  Vector2 p = transform()->position();
  // Distance is measured from the newest live point; with none left, the next sample is recorded
  // wherever the object is.
  if (_points.size() > _dropped && (p - _points.back()).sqrMagnitude() < minVertexDistance * minVertexDistance) return;
  _points.push_back(p);
  _times.push_back(now);
}

}  // namespace engine
