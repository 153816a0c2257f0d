/*
 * Runs the game in an SDL window: Create opens video, window and renderer, PollEvents turns SDL
 * events into queued input and application state, and Render draws and presents a frame. The
 * game's screen size is fixed at creation and kept apart from the window's, which the user may
 * resize. Capture draws the same frame into a texture of the screen's size instead of the window.
 * The destructor undoes the global hooks first, then frees the SDL objects in reverse order of
 * creation.
 */
#include "engine/platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/platform/Application.h"
#include "engine/platform/FrameCapture.h"
#include "engine/platform/ScreenFit.h"
#include "engine/platform/sdl/SdlCapture.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"

namespace engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const std::string& title, int32_t width, int32_t height,
                                               std::string& error) {
  // SDL falls back to an invisible driver when there is no display; a window run needs a real
  // one unless a driver is asked for explicitly.
  auto set = [](const char* name) {
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset, so DISPLAY="" alone still ends in the "no
    // display" error.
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
  // The window takes the screen's size where the display holds it, else the largest size of the
  // screen's shape that fits the display's usable area (the frame is known once the window is
  // there, so it is fitted again with it).
  SDL_Rect area{};
  const bool areaKnown = SDL_GetDisplayUsableBounds(0, &area) == 0 && area.w > 0 && area.h > 0;
  // When the bounds can't be read, the wanted size itself stands in for the usable area, and SDL
  // centres the window instead of taking a position from the fit.
  const PixelRect usable = areaKnown ? PixelRect{area.x, area.y, area.w, area.h} : PixelRect{0, 0, width, height};
  const PixelRect place = FitWindow(width, height, usable);
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), areaKnown ? place.x : SDL_WINDOWPOS_CENTERED,
                       areaKnown ? place.y : SDL_WINDOWPOS_CENTERED, place.width, place.height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  WindowBorders borders;
  // Borders can only be asked of an existing window, hence the second fit. If SDL can't tell them,
  // the first placement stays.
  if (window && areaKnown &&
      SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) == 0) {
    const PixelRect framed = FitWindow(width, height, usable, borders);
    if (framed != place) {
      SDL_SetWindowSize(window, framed.width, framed.height);
      SDL_SetWindowPosition(window, framed.x, framed.y);
    }
  }
  // A failed creation skips the border block above, so SDL_GetError still gives the reason the
  // window was refused.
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
  // Done only after the last step that can fail, so a failed Create leaves the font metrics as
  // they were.
  SdlFontLibrary::Shared()->InstallMetrics();
  return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer, width, height));
}

// Takes over the window and renderer, which the destructor frees. Sizes below 1 are raised to 1,
// so 0 x 720 becomes 1 x 720.
SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer, int32_t screenWidth, int32_t screenHeight)
    : _window(window), _renderer(renderer), _drawer(std::make_unique<SdlRenderer>(renderer)),
      _screenWidth(std::max(1, screenWidth)), _screenHeight(std::max(1, screenHeight)) {
  RenderTexture::SetBackendDrawsTargets(SDL_RenderTargetSupported(renderer) == SDL_TRUE);
}

SdlBackend::~SdlBackend() {
  // The installed capturer holds a plain `this`, so it has to go before the object does. The flag
  // leaves FrameCapture alone if this backend never set one.
  if (_capturer) FrameCapture::SetCapturer(nullptr);
  RenderTexture::SetBackendDrawsTargets(false);
  // The drawer was built on the renderer and is destroyed while that is still valid.
  _drawer.reset();
  SDL_DestroyRenderer(_renderer);
  SDL_DestroyWindow(_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::SyncScreenSize() {
  // Puts the fixed size back if other code changed Screen; resizing the window has no effect here.
  if (Screen::width() != _screenWidth || Screen::height() != _screenHeight) {
    Screen::SetResolution(_screenWidth, _screenHeight);
  }
}

void SdlBackend::ApplyDisplaySettings() {
  const int32_t vSync = Application::vSyncCount();
  const int32_t sleepTimeout = Application::sleepTimeout();
  // Called on every poll, so SDL is reached only on the first call or after a change. A vSync
  // count of 2 is applied as plain on, since SDL is given just 0 or 1.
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
  // This is the size in window coordinates, the unit of SDL's mouse events, which can differ from
  // pixels on a high-DPI display.
  SDL_GetWindowSize(_window, &w, &h);
  const Vector2 windowSize{static_cast<float>(w), static_cast<float>(h)};
  // Text input runs while a field has the focus (it brings up the IME or on-screen keyboard).
  const bool typing = InputField::Focused() != nullptr;
  // Acts only when focus and SDL's state disagree, so text input isn't restarted on each poll.
  if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
    if (typing) SDL_StartTextInput();
    else SDL_StopTextInput();
  }
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: Application::Quit(0); break;
      case SDL_TEXTINPUT: Input::QueueTextInput(ev.text.text); break;
      case SDL_KEYDOWN:
        // Key repeats are left out here but not below: holding backspace queues one key-down and
        // an edit key for each repeat.
        if (ev.key.repeat == 0) Input::QueueKeyDown();
        switch (ev.key.keysym.sym) {
          case SDLK_BACKSPACE: Input::QueueEditKey(EditKey::Backspace); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: Input::QueueEditKey(EditKey::Return); break;
          case SDLK_ESCAPE: Input::QueueEditKey(EditKey::Escape); break;
          default: break;
        }
        break;
      case SDL_APP_LOWMEMORY: Application::RaiseLowMemory(); break;
      // An output device plugged in or pulled out (a headset): the game may have to bring its
      // music back. Capture devices are not the output.
      case SDL_AUDIODEVICEADDED:
      case SDL_AUDIODEVICEREMOVED:
        if (ev.adevice.iscapture == 0) AudioSystem::Current().ReportOutputChanged(true);
        break;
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
      // Only events without a case of their own get here, so the input handler never sees key or
      // window events.
      default: _input.Handle(ev, windowSize); break;
    }
    // Listeners get every event, including those handled above, and run after that handling.
    for (auto& listener : _listeners) listener(ev);
  }
}

void SdlBackend::Render() {
  _drawer->DrawFrame();
  SDL_RenderPresent(_renderer);
}

bool SdlBackend::Capture(const std::string& file, std::string& error) {
  // The size is settled before the canvases are updated, so their layout matches the texture drawn
  // below.
  SyncScreenSize();
  Canvas::ForceUpdateCanvases();
  // Drawn at the screen's own size on a texture, whatever size the window has.
  SDL_Texture* frame =
      SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _screenWidth, _screenHeight);
  // The null test must come first: SDL takes a null target to mean the window.
  if (!frame || SDL_SetRenderTarget(_renderer, frame) != 0) {
    error = std::string("cannot draw the frame at the screen's size: ") + SDL_GetError();
    if (frame) SDL_DestroyTexture(frame);
    return false;
  }
  _drawer->DrawFrame();
  // Saved while the texture is still the render target; the next line points the renderer back at
  // the window. Nothing is presented, so a capture doesn't change what the window shows.
  const bool ok = SaveRendererPng(_renderer, file, error);
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_DestroyTexture(frame);
  return ok;
}

void SdlBackend::InstallCapturer() {
  _capturer = true;
  FrameCapture::SetCapturer([this](const std::string& file, std::string& error) { return Capture(file, error); });
}

}  // namespace engine
