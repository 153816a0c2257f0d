/*
 * Turns the current frame into a PNG or into pixels that can be queried. SaveRendererPng copies
 * what a given renderer already holds, while SdlOffscreenCapture draws the frame itself: Draw goes
 * through Ensure, which builds surface, renderer and drawer on first use. Capture saves the
 * surface Draw has just filled, and the pixel queries read that same memory, so they show the last
 * Draw.
 */
#include "engine/platform/sdl/SdlCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/FrameCapture.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool SaveRendererPng(SDL_Renderer* renderer, const std::string& file, std::string& error) {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
    error = std::string("no drawable size: ") + SDL_GetError();
    return false;
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) {
    error = SDL_GetError();
    return false;
  }
  // Failures from here on are kept in ok instead of returned at once, so the surface is freed on
  // every path.
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
  if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    ok = false;
  }
  SDL_FreeSurface(shot);
  return ok;
}

SdlOffscreenCapture::SdlOffscreenCapture(int32_t width, int32_t height, std::shared_ptr<SdlFontLibrary> fonts)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _fonts(fonts ? std::move(fonts) : SdlFontLibrary::Shared()) {}

SdlOffscreenCapture::~SdlOffscreenCapture() {
  // Reverse order of creation: the drawer works on the renderer, and the renderer draws into the
  // surface.
  _drawer.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

bool SdlOffscreenCapture::Ensure(std::string& error) {
  // _drawer is set last, so it marks all three objects as ready; after a failure the next call
  // starts again from the surface.
  if (_drawer) return true;
  EnsureSdlLibraries();
  _surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!_surface) {
    error = std::string("no offscreen surface: ") + SDL_GetError();
    return false;
  }
  _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (!_renderer) {
    error = std::string("no software renderer: ") + SDL_GetError();
    SDL_FreeSurface(_surface);
    _surface = nullptr;
    return false;
  }
  _drawer = std::make_unique<SdlRenderer>(_renderer, _fonts);
  return true;
}

bool SdlOffscreenCapture::Draw(std::string& error) {
  if (!Ensure(error)) return false;
  Canvas::ForceUpdateCanvases();
  _drawer->DrawFrame();
  // SDL batches draw calls, so without the flush the surface could still lack the last of them
  // when it is saved or read.
  SDL_RenderFlush(_renderer);
  return true;
}

bool SdlOffscreenCapture::Capture(const std::string& file, std::string& error) {
  if (!Draw(error)) return false;
  if (IMG_SavePNG(_surface, file.c_str()) != 0) {
    error = "cannot write " + file + ": " + IMG_GetError();
    return false;
  }
  return true;
}

SdlOffscreenCapture::Pixel SdlOffscreenCapture::PixelAt(int32_t x, int32_t y) const {
  if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return {};
  // Rows are pitch bytes apart, which may exceed width * 4. With a pitch of 2160, pixel (3, 2)
  // starts at byte 2 * 2160 + 3 * 4 = 4332.
  const auto* row = static_cast<const uint8_t*>(_surface->pixels) + static_cast<size_t>(y) * _surface->pitch;
  const uint8_t* p = row + static_cast<size_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

bool SdlOffscreenCapture::ShowsOneColour() const {
  if (!_surface) return true;
  const auto* pixels = static_cast<const uint8_t*>(_surface->pixels);
  for (int32_t y = 0; y < _height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * _surface->pitch;
    for (int32_t x = 0; x < _width; ++x) {
      if (std::memcmp(row + static_cast<size_t>(x) * 4, pixels, 4) != 0) return false;
    }
  }
  return true;
}

SdlOffscreenCapture::Pixel SdlOffscreenCapture::PixelAtScreen(Vector2 screen) const {
  if (!_drawer) return {};
  const Vector2 t = _drawer->ToTarget(screen);
  // floor keeps points just outside the target outside: -0.5 becomes -1, which PixelAt rejects,
  // where a bare cast would give 0.
  return PixelAt(static_cast<int32_t>(std::floor(t.x)), static_cast<int32_t>(std::floor(t.y)));
}

std::shared_ptr<SdlOffscreenCapture> SdlOffscreenCapture::Install() {
  auto capture = std::make_shared<SdlOffscreenCapture>();
  capture->_fonts->InstallMetricsOnFirstUse();
  // A weak pointer keeps the capturer from prolonging the capture's life; once the caller drops
  // it, captures fail with an error.
  std::weak_ptr<SdlOffscreenCapture> weak = capture;
  FrameCapture::SetCapturer([weak](const std::string& file, std::string& error) {
    auto live = weak.lock();
    if (!live) {
      error = "the offscreen renderer is gone";
      return false;
    }
    return live->Capture(file, error);
  });
  return capture;
}

}  // namespace engine
