// Only in builds with the SDL backend (the sanitizer preset has none).
#ifdef VORDAN_HAS_SDL
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/ui/Canvas.h"
#include "support/ScopedEnv.h"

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
  SDL_Event ev{};
  ev.type = SDL_APP_WILLENTERBACKGROUND;
  SDL_PushEvent(&ev);
  ev.type = SDL_QUIT;
  SDL_PushEvent(&ev);
  runtime.RunFrames(1);
  EXPECT_TRUE(paused);
  EXPECT_TRUE(Application::IsQuitRequested());
  EXPECT_GE(rawEvents, 2);
}

// Pointer events from SDL's queue reach Input in the same frame, placed on the UI screen,
// which follows the window's size.
TEST(SdlBackendTest, QueuedMouseEventsReachInput) {
  std::string error;
  std::unique_ptr<SdlBackend> backend;
  {
    support::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    backend = SdlBackend::Create("test", 100, 200, error);
  }
  if (!backend) GTEST_SKIP() << "no SDL offscreen video: " << error;
  Engine runtime(std::make_unique<ManualClock>(), std::move(backend));
  SDL_Event ev{};
  ev.type = SDL_MOUSEBUTTONDOWN;
  ev.button.button = SDL_BUTTON_LEFT;
  ev.button.x = 25;
  ev.button.y = 50;
  SDL_PushEvent(&ev);
  runtime.RunFrames(1);
  EXPECT_EQ(Screen::width(), 100);
  EXPECT_EQ(Screen::height(), 200);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{25, 150}));
}

}  // namespace
#endif
