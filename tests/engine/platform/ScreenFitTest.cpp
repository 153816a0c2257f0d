#include <gtest/gtest.h>

#include "engine/platform/ScreenFit.h"

namespace {

using engine::FitViewport;
using engine::FitWindow;
using engine::PixelRect;
using engine::Vector2;
using engine::Viewport;
using engine::WindowBorders;

// The game's 540×1140 screen on the displays a desktop offers.
TEST(ScreenFitTest, TheWindowFitsTheUsableAreaAtTheScreensShape) {
  struct Case {
    const char* display;
    PixelRect usable;
    WindowBorders borders;
    PixelRect window;
  };
  const Case cases[] = {
      // 1080 lines less a 40-line panel and a 30-line title bar: 1010 lines, 1010 × 540 / 1140 = 478.4.
      {"1920x1080", {0, 0, 1920, 1040}, {30, 0, 0, 0}, {721, 30, 478, 1010}},
      // Room to spare: the screen's own size, centred below the title bar.
      {"1440x2560 portrait", {0, 0, 1440, 2560}, {30, 0, 0, 0}, {450, 725, 540, 1140}},
      // A second display right of the first, wide but short: the height decides.
      {"2560x1080 beside", {1920, 0, 2560, 1080}, {}, {2944, 0, 511, 1080}},
      // Narrower than the screen's shape: the width decides.
      {"400x1000", {0, 0, 400, 1000}, {}, {0, 78, 400, 844}},
      {"320x240", {0, 0, 320, 240}, {20, 2, 2, 2}, {108, 20, 103, 218}},
      // No room at all still makes a window.
      {"frame only", {0, 0, 10, 10}, {30, 10, 10, 10}, {10, 30, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    const PixelRect w = FitWindow(540, 1140, c.usable, c.borders);
    EXPECT_EQ(w, c.window) << w.x << "," << w.y << " " << w.width << "x" << w.height;
    if (c.usable.width > 100) {
      // Frame included, inside the usable area; the shape kept to a pixel.
      EXPECT_GE(w.x - c.borders.left, c.usable.x);
      EXPECT_GE(w.y - c.borders.top, c.usable.y);
      EXPECT_LE(w.x + w.width + c.borders.right, c.usable.x + c.usable.width);
      EXPECT_LE(w.y + w.height + c.borders.bottom, c.usable.y + c.usable.height);
      EXPECT_NEAR(w.width * 1140.0 / 540.0, w.height, 1140.0 / 540.0);
    }
  }
}

// The screen on targets of other sizes: one scale, centred; a point drawn at a target pixel maps
// back to the screen point it came from (what makes a tap land on what is drawn under it).
TEST(ScreenFitTest, TheViewportScalesUniformlyAndMapsBothWays) {
  struct Case {
    const char* name;
    Vector2 target;
    float scale;
    Vector2 offset;
  };
  const Case cases[] = {
      {"the screen's size", {540, 1140}, 1.0f, {0, 0}},
      {"half", {270, 570}, 0.5f, {0, 0}},
      {"wider: bars left and right", {540, 570}, 0.5f, {135, 0}},
      {"taller: bars above and below", {270, 1140}, 0.5f, {0, 285}},
  };
  const Vector2 screen{540, 1140};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Viewport v = FitViewport(screen, c.target);
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_FLOAT_EQ(v.offset.x, c.offset.x);
    EXPECT_FLOAT_EQ(v.offset.y, c.offset.y);
    // The screen's top-left corner (y up) is the viewport's offset; its bottom-right the far corner.
    EXPECT_EQ(v.ToTarget({0, 1140}), c.offset);
    EXPECT_EQ(v.ToTarget({540, 0}), c.offset + screen * c.scale);
    const Vector2 button{200, 150};
    const Vector2 back = v.ToScreen(v.ToTarget(button));
    EXPECT_FLOAT_EQ(back.x, button.x);
    EXPECT_FLOAT_EQ(back.y, button.y);
  }
  // A tap on a bar is off the screen.
  EXPECT_LT(FitViewport(screen, {540, 570}).ToScreen({10, 285}).x, 0.0f);
  // Nothing to fit: drawn as it is.
  const Viewport none = FitViewport({0, 0}, {540, 1140});
  EXPECT_EQ(none.scale, 1.0f);
  EXPECT_EQ(none.offset, (Vector2{0, 0}));
}

}  // namespace
