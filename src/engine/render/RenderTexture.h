#pragma once
// An off-screen texture a camera draws into (Camera::SetTargetTexture), shown on a canvas by a
// RawImage. It holds no pixels of its own: a backend that draws targets (SDL) keeps the image for
// each created texture and redraws it after every frame from the enabled cameras aimed at it, or
// from the last explicit request. Headless, the texture is its description (size, depth, format,
// samples, filtering) and a log of the requests made of it, so a test can check what was rendered
// into it and when:
// - Camera::Render() on a camera aimed at a created texture logs a Render request with the frame,
//   the unscaled time, the camera's name and the objects it saw, first drawn first;
// - ClearActive() logs a Clear request on the active texture (SetActive).
// The log keeps the most recent kLogCapacity requests; the counts cover every request.
//
// Create() makes the texture usable (a size of at least 1×1 is needed); Release() frees its image
// (the log stays). Main thread only.
//
// A texture also holds the picture a camera's image effects draw with (Graphics.h): its colour
// buffer, one 0xAARRGGBB pixel each, row 0 at the bottom, transparent black at first; and, with a
// depth buffer of 24 bits or more, a stencil value per pixel (0 at first). Temporary textures for
// those effects come from GetTemporary and go back with ReleaseTemporary; they are never drawn by
// the backend's camera targets.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Color.h"

namespace engine {

class Camera;
class RenderTexture;

// One buffer of a texture (its colour, or its depth and stencil) that drawing may target; no
// texture stands for the screen.
struct RenderBuffer {
  RenderTexture* texture = nullptr;
  bool depth = false;
};

enum class RenderTextureFormat { ARGB32, RGB565, ARGBHalf, Depth };

class RenderTexture final : public std::enable_shared_from_this<RenderTexture> {
 public:
  static constexpr size_t kLogCapacity = 64;

  struct Request {
    enum class Kind { Render, Clear };
    Kind kind = Kind::Render;
    uint64_t sequence = 0;  // ascending over every texture's requests
    int32_t frame = 0;
    float unscaledTime = 0.0f;
    // Render: the camera, its name and the names of the objects it drew, first drawn first.
    Ref<Camera> camera;
    std::string cameraName;
    std::vector<std::string> objects;
    // Clear: the colour the texture was cleared to.
    Color color{0.0f, 0.0f, 0.0f, 0.0f};
  };

  RenderTexture(int32_t width, int32_t height, int32_t depth = 0,
                RenderTextureFormat format = RenderTextureFormat::ARGB32);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  // Unique per texture made in this process (a backend keys its images by it).
  uint64_t id() const { return _id; }
  int32_t width() const { return _width; }
  int32_t height() const { return _height; }
  int32_t depth() const { return _depth; }
  RenderTextureFormat format() const { return _format; }

  // Settings a backend reads; kept as given (antiAliasing at least 1).
  int32_t antiAliasing() const { return _antiAliasing; }
  void SetAntiAliasing(int32_t samples) { _antiAliasing = samples < 1 ? 1 : samples; }
  FilterMode filterMode = FilterMode::Bilinear;
  bool useMipMap = false;
  int32_t anisoLevel = 1;

  // False (and an error logged) for a size below 1×1.
  bool Create();
  void Release();
  bool IsCreated() const { return _created; }

  // Requests, oldest first, and their totals since the texture was created.
  const std::deque<Request>& requests() const { return _requests; }
  const Request* lastRequest() const { return _requests.empty() ? nullptr : &_requests.back(); }
  int64_t renderCount() const { return _renderCount; }
  int64_t clearCount() const { return _clearCount; }
  void ClearLog() { _requests.clear(); }

  // The texture later clears go to (none: the screen, where a clear does nothing here). Held
  // weakly: a texture that is destroyed stops being active.
  static std::shared_ptr<RenderTexture> active();
  static void SetActive(std::shared_ptr<RenderTexture> texture);
  // Clears the active texture to a colour (colour and depth); false without an active created one.
  static bool ClearActive(Color color);

  // The created textures that are still alive, in creation order (what a backend draws).
  static std::vector<std::shared_ptr<RenderTexture>> CreatedTextures();

  // ---- the picture (Graphics) ----
  RenderBuffer colorBuffer() { return {this, false}; }
  RenderBuffer depthBuffer() { return {this, true}; }
  // A stencil comes with a depth buffer of 24 bits or more.
  bool hasStencil() const { return _depth >= 24; }
  uint32_t GetPixel32(int32_t x, int32_t y) const;
  void SetPixel32(int32_t x, int32_t y, uint32_t argb);
  Color GetPixel(int32_t x, int32_t y) const;
  void SetPixel(int32_t x, int32_t y, Color color);
  // 0 outside the picture or without a stencil.
  uint8_t GetStencil(int32_t x, int32_t y) const;
  void SetStencil(int32_t x, int32_t y, uint8_t value);  // ignored without a stencil
  void ClearStencil();
  // Every pixel, row by row from the bottom (made when first asked for).
  std::vector<uint32_t>& pixels();

  // A texture of that description for drawing an image effect, reused from those given back.
  static std::shared_ptr<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depth = 0,
                                                     RenderTextureFormat format = RenderTextureFormat::ARGB32);
  static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
  // Temporary textures handed out and not yet given back.
  static int32_t TemporariesInUse();

  // Whether the running backend draws targets: false headless, so a screen that has a plain
  // picture to show instead can show that.
  static bool BackendDrawsTargets();
  static void SetBackendDrawsTargets(bool draws);

 private:
  friend class Camera;
  void Log(Request request);

  uint64_t _id;
  int32_t _width;
  int32_t _height;
  int32_t _depth;
  RenderTextureFormat _format;
  int32_t _antiAliasing = 1;
  bool _created = false;
  std::deque<Request> _requests;
  int64_t _renderCount = 0;
  int64_t _clearCount = 0;
  bool InPicture(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  std::vector<uint32_t> _pixels;
  std::vector<uint8_t> _stencil;
};

}  // namespace engine
