#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/sdl/SdlCapture.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/ui/Canvas.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const std::string& title, int32_t width, int32_t height,
                                               std::string& error) {
  // SDL falls back to an invisible driver when there is no display; a window run needs a real
  // one unless a driver is asked for explicitly.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
  };
  if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) {
    error = SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SdlFontLibrary::Shared()->InstallMetrics();
  return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
    : _window(window), _renderer(renderer), _drawer(std::make_unique<SdlRenderer>(renderer)) {}

SdlBackend::~SdlBackend() {
  if (_capturer) FrameCapture::SetCapturer(nullptr);
  _drawer.reset();
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::SyncScreenSize() {
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  if (w > 0 && h > 0 && (Screen::width() != w || Screen::height() != h)) Screen::SetResolution(w, h);
}

void SdlBackend::ApplyDisplaySettings() {
  const int32_t vSync = Application::vSyncCount();
  const int32_t sleepTimeout = Application::sleepTimeout();
  if (_displaySettingsApplied && vSync == _appliedVSync && sleepTimeout == _appliedSleepTimeout) return;
  if (!_displaySettingsApplied || vSync != _appliedVSync) SDL_RenderSetVSync(_renderer, vSync > 0 ? 1 : 0);
  if (!_displaySettingsApplied || sleepTimeout != _appliedSleepTimeout) {
    if (sleepTimeout == Application::kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();
  }
  _appliedVSync = vSync;
  _appliedSleepTimeout = sleepTimeout;
  _displaySettingsApplied = true;
}

void SdlBackend::PollEvents() {
  ApplyDisplaySettings();
  SyncScreenSize();
  int w = 0, h = 0;
  SDL_GetWindowSize(_window, &w, &h);
  const Vector2 windowSize{static_cast<float>(w), static_cast<float>(h)};
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: Application::Quit(0); break;
      case SDL_APP_LOWMEMORY: Application::RaiseLowMemory(); break;
      case SDL_APP_WILLENTERBACKGROUND: Application::QueuePause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Application::QueuePause(false); break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: Application::QueueFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Application::QueueFocus(false); break;
          case SDL_WINDOWEVENT_MINIMIZED: Application::QueuePause(true); break;
          case SDL_WINDOWEVENT_RESTORED: Application::QueuePause(false); break;
          default: break;
        }
        break;
      default: _input.Handle(ev, windowSize); break;
    }
    for (auto& listener : _listeners) listener(ev);
  }
}

void SdlBackend::Render() {
  _drawer->DrawFrame();
  SDL_RenderPresent(_renderer);
}

bool SdlBackend::Capture(const std::string& file, std::string& error) {
  Canvas::ForceUpdateCanvases();
  _drawer->DrawFrame();
  return SaveRendererPng(_renderer, file, error);
}

void SdlBackend::InstallCapturer() {
  _capturer = true;
  FrameCapture::SetCapturer([this](const std::string& file, std::string& error) { return Capture(file, error); });
}

}  // namespace engine
