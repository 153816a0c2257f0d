#pragma once
// Screenshots on SDL. SaveRendererPng reads back what a renderer has drawn (before it is
// presented) and writes it as PNG. SdlOffscreenCapture is the headless way: an SDL software
// renderer over a 540x1140 memory surface (the window's size), made on the first capture, that
// draws the current frame whenever one is captured; no display or video driver is involved.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace engine {

class SdlFontLibrary;

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& file, std::string& error);

class SdlOffscreenCapture {
 public:
  static constexpr int32_t kWidth = 540;
  static constexpr int32_t kHeight = 1140;

  explicit SdlOffscreenCapture(int32_t width = kWidth, int32_t height = kHeight,
                               std::shared_ptr<SdlFontLibrary> fonts = nullptr);
  ~SdlOffscreenCapture();
  SdlOffscreenCapture(const SdlOffscreenCapture&) = delete;
  SdlOffscreenCapture& operator=(const SdlOffscreenCapture&) = delete;

  // Lays the canvases out and draws the current frame on the surface.
  bool Draw(std::string& error);
  // Draw, then write the surface as PNG.
  bool Capture(const std::string& file, std::string& error);

  // After a Draw: the pixel at target coordinates (origin top-left), RGBA.
  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
  };
  Pixel PixelAt(int32_t x, int32_t y) const;
  // After a Draw: whether every pixel has the same colour (nothing drawn on the screen but one
  // fill, such as the background before the first scene shows). True before any Draw.
  bool ShowsOneColour() const;
  // The pixel under a UI screen point (origin bottom-left).
  Pixel PixelAtScreen(Vector2 screen) const;
  SdlRenderer* renderer() const { return _drawer.get(); }
  int32_t width() const { return _width; }
  int32_t height() const { return _height; }

  // Makes an offscreen capture the FrameCapture capturer (headless runs) and installs the
  // font's text metrics; returns it (it stays installed while the returned pointer lives).
  static std::shared_ptr<SdlOffscreenCapture> Install();

 private:
  bool Ensure(std::string& error);

  int32_t _width;
  int32_t _height;
  std::shared_ptr<SdlFontLibrary> _fonts;
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderer> _drawer;
};

}  // namespace engine
