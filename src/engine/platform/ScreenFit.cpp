/*
 * Computes two centered fits that keep proportions: a window shrunk, when needed, into the usable
 * area minus its borders, and a viewport scaled up or down to its target.
 */
#include "engine/platform/ScreenFit.h"

#include <algorithm>

namespace engine {

PixelRect FitWindow(int32_t screenWidth, int32_t screenHeight, PixelRect usable, WindowBorders borders) {
  // 64 bits keep the products below from overflowing, and the floor of 1 rules out division by
  // zero.
  const int64_t w = std::max(1, screenWidth), h = std::max(1, screenHeight);
  const int64_t roomW = std::max(1, usable.width - borders.left - borders.right);
  const int64_t roomH = std::max(1, usable.height - borders.top - borders.bottom);
  int64_t fitW = w, fitH = h;
  if (w > roomW || h > roomH) {
    // Rounded down, so the window stays inside; the side that runs out first decides.
    if (roomW * h >= roomH * w) {
      // Example: 1080x1920 in a room of 1600x900 gives height 900 and width 900*1080/1920 = 506.
      fitH = roomH;
      fitW = std::max<int64_t>(1, roomH * w / h);
    } else {
      fitW = roomW;
      fitH = std::max<int64_t>(1, roomW * h / w);
    }
  }
  return {static_cast<int32_t>(usable.x + borders.left + (roomW - fitW) / 2),
          static_cast<int32_t>(usable.y + borders.top + (roomH - fitH) / 2), static_cast<int32_t>(fitW),
          static_cast<int32_t>(fitH)};
}

Viewport FitViewport(Vector2 screen, Vector2 target) {
  Viewport v;
  v.screen = screen;
  // Returns the default scale and offset, avoiding a division by zero.
  if (screen.x <= 0.0f || screen.y <= 0.0f || target.x <= 0.0f || target.y <= 0.0f) return v;
  v.scale = std::min(target.x / screen.x, target.y / screen.y);
  v.offset = {(target.x - screen.x * v.scale) * 0.5f, (target.y - screen.y * v.scale) * 0.5f};
  return v;
}

}  // namespace engine
