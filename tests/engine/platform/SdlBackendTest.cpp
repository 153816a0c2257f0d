// Only in builds with the SDL backend (the sanitizer preset has none).
#ifdef VORDAN_HAS_SDL
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using namespace engine;

TEST(SdlBackendTest, SdlEventsBecomeApplicationEvents) {
  std::string error;
  std::unique_ptr<SdlBackend> backend;
  {
    support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    backend = SdlBackend::Create("test", 64, 64, error);
  }
  if (!backend) GTEST_SKIP() << "no SDL offscreen video: " << error;
  SdlBackend* raw = backend.get();
  int32_t rawEvents = 0;
  raw->AddEventListener([&](const SDL_Event&) { ++rawEvents; });
  Engine runtime(std::make_unique<ManualClock>(), std::move(backend));
  EXPECT_EQ(Application::platform(), "sdl");
  bool paused = false;
  Application::AddPauseListener([&](bool p) { paused = p; });
  int32_t outputChanges = 0;
  const EventHandle outputListener = AudioSystem::Current().OutputConfigurationChanged.Add([&](bool deviceWasChanged) {
    if (deviceWasChanged) ++outputChanges;
  });
  SDL_FlushEvents(SDL_AUDIODEVICEADDED, SDL_AUDIODEVICEREMOVED);
  SDL_Event ev{};
  ev.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&ev);
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
  SDL_Event device{};
  device.type = SDL_AUDIODEVICEREMOVED;
  device.adevice.iscapture = 0;
  SDL_PushEvent(&device);
  device.adevice.iscapture = 1;  // a microphone is not the output
  SDL_PushEvent(&device);
  runtime.RunFrames(1);
  EXPECT_TRUE(paused);
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_GE(rawEvents, 4);
  EXPECT_EQ(outputChanges, 1);
  AudioSystem::Current().OutputConfigurationChanged.Remove(outputListener);
}

// The window shows a UI screen of the size given to Create: it opens fitted to the display's
// usable area (the offscreen driver's display is shorter than the screen), the screen keeps its
// size whatever the window's, a click from SDL's queue reaches Input in the same frame where the
// screen is drawn under it (bars beside a screen of another shape included), and a capture has
// the screen's size.
TEST(SdlBackendTest, TheScreenKeepsItsSizeInAnyWindow) {
  std::string error;
  std::unique_ptr<SdlBackend> backend;
  {
    support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    backend = SdlBackend::Create("test", 540, 1140, error);
  }
  if (!backend) GTEST_SKIP() << "no SDL offscreen video: " << error;
  SdlBackend* raw = backend.get();
  SDL_Window* window = raw->window();
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(h, std::min(usable.h, 1140));
  EXPECT_LE(w, usable.w);
  EXPECT_NEAR(w * 1140.0 / 540.0, h, 1140.0 / 540.0);

  Engine runtime(std::make_unique<ManualClock>(), std::move(backend));
  struct Case {
    const char* name;
    int windowW, windowH;  // then the click, in window pixels (y down)
    int x, y;
  };
  // The UI screen point (200, 150) in each window.
  const Case cases[] = {
      {"half the screen's size", 270, 570, 100, 495},
      {"wider: bars left and right", 540, 570, 235, 495},
      {"twice the screen's size", 1080, 2280, 400, 1980},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_SetWindowSize(window, c.windowW, c.windowH);
    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = c.x;
    ev.button.y = c.y;
    SDL_PushEvent(&ev);
    runtime.RunFrames(1);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 1140);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::mousePosition().x, 200.0f, 0.01f);
    EXPECT_NEAR(Input::mousePosition().y, 150.0f, 0.01f);
    ev.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&ev);
    runtime.RunFrames(1);
  }

  support::TempDir dir;
  const std::string shot = (dir.Path() / "window.png").string();
  ASSERT_TRUE(raw->Capture(shot, error)) << error;
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  EXPECT_EQ(image->w, 540);
  EXPECT_EQ(image->h, 1140);
  SDL_FreeSurface(image);
}

}  // namespace
#endif
