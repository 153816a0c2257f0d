/*
 * Walks the four corner arcs of the element's rectangle and stores their points divided by its
 * size, so the outline can be mapped onto the rectangle.
 */
#include "engine/ui/RoundedImage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/RectTransform.h"

namespace engine {

void RoundedImage::SetCornerSegments(int32_t segments) {
  _cornerSegments = std::clamp(segments, MIN_SEGMENTS, MAX_SEGMENTS);
}

void RoundedImage::Refresh() {
  ++_refreshCount;
  _outline.clear();
  _appliedRadius = 0.0f;
  const RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  const Rect area = rt->rect();
  const float w = area.width;
  const float h = area.height;
  if (w <= 0.0f || h <= 0.0f) return;
  // A 100 x 20 rectangle with radius 16 gets 10, so opposite arcs meet but do not cross.
  const float r = std::min(_cornerRadius, std::min(w, h) * 0.5f);
  _appliedRadius = r;
  // Corner centres and the start of each quarter arc, counter-clockwise from the bottom right.
  const Vector2 centres[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
  // Square corners need one point each, 4 in all; 6 segments give 7 per corner, 28 in all.
  const int32_t segments = r > 0.0f ? _cornerSegments : 0;
  _outline.reserve(static_cast<size_t>(4 * (segments + 1)));
  for (int32_t corner = 0; corner < 4; ++corner) {
    // Corner 0 starts at -90 degrees, pointing down, and each later corner a quarter turn further.
    const float start = (static_cast<float>(corner) - 1.0f) * 0.5f * std::numbers::pi_v<float>;
    for (int32_t i = 0; i <= segments; ++i) {
      const float angle =
          start + (segments > 0 ? static_cast<float>(i) / static_cast<float>(segments) : 0.0f) * 0.5f * std::numbers::pi_v<float>;
      const Vector2 point{centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)};
      _outline.push_back({point.x / w, point.y / h});
    }
  }
}

}  // namespace engine
