#pragma once
// Fitting the game's fixed screen (a phone's portrait screen, in UI screen pixels) into what a
// desktop offers, as plain arithmetic the SDL backend feeds with what SDL reports:
//
// - FitWindow: the window a desktop run opens. The screen's own size where the display's usable
//   area holds it with the window's frame; else the largest size of the screen's shape that
//   does (never below 1×1). Centred in the usable area, frame included.
// - FitViewport: where the screen lies on a drawing target of any size (a window the player
//   resized, the window's drawable pixels): one uniform scale, centred, with empty bars on the
//   sides the shape leaves over. Drawing and pointer input both go through it, so a tap lands on
//   what is drawn under it at any window size.

#include <cstdint>

#include "engine/core/Vector2.h"

namespace engine {

// Whole pixels, y down (display and window coordinates): (x, y) is the top-left corner.
struct PixelRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  friend constexpr bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The window frame's thickness on each side (title bar on top), in pixels.
struct WindowBorders {
  int32_t top = 0;
  int32_t left = 0;
  int32_t bottom = 0;
  int32_t right = 0;
};

// The client area (position and size) of a window for a screenWidth×screenHeight screen.
PixelRect FitWindow(int32_t screenWidth, int32_t screenHeight, PixelRect usable, WindowBorders borders = {});

struct Viewport {
  Vector2 screen;  // the screen's size in UI screen pixels
  Vector2 offset;  // the target point (origin top-left, y down) of the screen's top-left corner
  float scale = 1.0f;  // target pixels per UI screen pixel

  // A UI screen point (origin bottom-left, y up) on the target, and back.
  Vector2 ToTarget(Vector2 p) const { return {offset.x + p.x * scale, offset.y + (screen.y - p.y) * scale}; }
  Vector2 ToScreen(Vector2 t) const { return {(t.x - offset.x) / scale, screen.y - (t.y - offset.y) / scale}; }
};

// The screen on a target of the given size (a screen or target without area: scale 1 at the origin).
Viewport FitViewport(Vector2 screen, Vector2 target);

}  // namespace engine
