#pragma once
// Window backend on SDL2: one window with a renderer for a UI screen of a fixed size (the size
// given to Create). The window opens at that size where the display's usable area holds it, else
// at the largest size of the same shape that fits (FitWindow, ScreenFit.h); the player may resize
// it. Whatever its size the game sees the same screen: the renderer scales it into the window and
// pointer input maps back through the same fit. Step 1 turns SDL events into application events
// (quit, focus, minimise/restore and background/foreground as pause, low memory) and pointer
// input (SdlInput.h), keeps the UI screen at its size and hands every raw event to the listeners;
// step 7 draws the frame (SdlRenderer: world passes, then the canvases) and presents it. The
// window's text metrics come from the font (SdlFonts.h). A capture draws the current frame at
// the screen's own size on a texture and reads it back, so a screenshot has the screen's size
// at any window size.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformBackend.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlRenderer.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlBackend final : public PlatformBackend {
 public:
  // A window for a UI screen of the given size, or nullptr with the reason in error (no display,
  // no video).
  static std::unique_ptr<SdlBackend> Create(const std::string& title, int32_t width, int32_t height, std::string& error);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  std::string_view Name() const override { return "sdl"; }
  bool HasWindow() const override { return true; }
  void PollEvents() override;
  void Render() override;

  using EventListener = std::function<void(const SDL_Event&)>;
  void AddEventListener(EventListener listener) { _listeners.push_back(std::move(listener)); }

  // Draws the current frame and writes it as PNG (FrameCapture's capturer while the window is
  // the backend).
  bool Capture(const std::string& file, std::string& error);
  // Makes this window FrameCapture's capturer (until it is destroyed).
  void InstallCapturer();

  SDL_Window* window() const { return _window; }
  SDL_Renderer* renderer() const { return _renderer; }
  SdlRenderer& drawer() { return *_drawer; }

 private:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer, int32_t screenWidth, int32_t screenHeight);
  void SyncScreenSize();
  // Applies the application's vertical sync and screen-sleep settings when they change.
  void ApplyDisplaySettings();

  SDL_Window* _window;
  SDL_Renderer* _renderer;
  std::unique_ptr<SdlRenderer> _drawer;
  int32_t _screenWidth;
  int32_t _screenHeight;
  SdlPointerInput _input;
  std::vector<EventListener> _listeners;
  bool _capturer = false;
  int32_t _appliedVSync = -1;
  int32_t _appliedSleepTimeout = 0;
  bool _displaySettingsApplied = false;
};

}  // namespace engine
