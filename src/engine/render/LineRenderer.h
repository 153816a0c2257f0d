#pragma once
// Polylines: a LineRenderer draws the points it is given; a TrailRenderer records the path of
// its object (a point each frame once the object has moved `minVertexDistance` from the last
// one, while `emitting`) and drops points older than `time` seconds of game time. Width runs
// from startWidth at the first point to endWidth at the last, times widthMultiplier; colour
// from startColor to endColor. A line's points may carry a depth (the third coordinate): the line
// sorts by their mean depth among renderers of its sorting layer and order (Renderer::SortingDepth).

#include <span>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

// How a line lays its material's texture along its length: once from end to end, or repeated
// by distance (the material's texture scale and offset then set the rate and the shift).
enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
 public:
  int32_t positionCount() const { return static_cast<int32_t>(_points.size()); }
  // Grows with points at the origin or drops the last points.
  void SetPositionCount(int32_t count);
  Vector2 GetPosition(int32_t index) const;
  // The point with its depth (0 for a point given in the plane).
  Vector3 GetPosition3(int32_t index) const;
  void SetPosition(int32_t index, Vector2 position);  // an index out of range is ignored
  // Points in the plane, at depth 0.
  void SetPositions(std::vector<Vector2> positions);
  // Points with their depths.
  void SetPositions(std::span<const Vector3> positions);
  const std::vector<Vector2>& positions() const { return _points; }
  // The mean depth of the points (of the transform's plus theirs in local space).
  float SortingDepth() const override;

  float startWidth = 1.0f;
  float endWidth = 1.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  // Points in world space, or relative to the object's transform.
  bool useWorldSpace = true;
  bool loop = false;
  LineTextureMode textureMode = LineTextureMode::Stretch;

 private:
  std::vector<Vector2> _points;
  // The points' depths, one a point; empty while every point lies at depth 0.
  std::vector<float> _depths;
};

class TrailRenderer : public Renderer {
 public:
  float time = 5.0f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  float widthMultiplier = 1.0f;
  float minVertexDistance = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool emitting = true;

  void Clear() {
    _points.clear();
    _times.clear();
    _dropped = 0;
  }
  int32_t positionCount() const { return static_cast<int32_t>(_points.size() - _dropped); }
  Vector2 GetPosition(int32_t index) const;
  const std::vector<Vector2>& positions() const {
    CutDropped();
    return _points;
  }

  // Records the object's position at game time `now` and drops old points (the loop calls it
  // once per frame after LateUpdate).
  void Sample(float now);

 protected:
  void OnEnable() override;

 private:
  friend class RenderSystem;
  // In the render system's list of trails it samples: from its enabling until it is neither
  // enabled nor holding points (it has nothing to record or forget until enabled again).
  bool _sampled = false;
  // Points leave from the front as they age out. They are cut off the two lists a few at a
  // time (or all at once when none is left) rather than one by one, so a frame that drops a
  // point does not shift every other; the first _dropped entries are the ones already gone.
  void CutDropped() const;
  mutable std::vector<Vector2> _points;
  mutable std::vector<float> _times;
  mutable size_t _dropped = 0;
};

}  // namespace engine
