#pragma once
// Window backend on SDL2: one window with a renderer. Step 1 turns SDL events into application
// events (quit, focus, minimise/restore and background/foreground as pause, low memory) and
// hands every raw event to the listeners (input, UI); step 7 presents the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PlatformBackend.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class SdlBackend final : public PlatformBackend {
 public:
  // A window of the given size, or nullptr with the reason in error (no display, no video).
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
  // Drawing in the Render phase: called between clearing and presenting.
  using DrawCallback = std::function<void(SDL_Renderer&)>;
  void SetDrawCallback(DrawCallback draw) { _draw = std::move(draw); }

  SDL_Window* window() const { return _window; }
  SDL_Renderer* renderer() const { return _renderer; }

 private:
  SdlBackend(SDL_Window* window, SDL_Renderer* renderer) : _window(window), _renderer(renderer) {}
  SDL_Window* _window;
  SDL_Renderer* _renderer;
  std::vector<EventListener> _listeners;
  DrawCallback _draw;
};

}  // namespace engine
