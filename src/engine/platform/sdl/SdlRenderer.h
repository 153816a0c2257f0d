#pragma once
// Draws one frame on an SDL_Renderer (a window's or an offscreen software one): clears to the
// background, then runs the draw passes in ascending order. The UI pass (kUiPass) draws
// UiSystem::BuildDrawList; passes below it (a world pass under the camera) draw first, so they
// end up under every canvas. Passes draw in UI screen coordinates (pixels, origin bottom-left,
// y up); the renderer maps them onto its target, whatever the target's size, at one scale and
// centred (FitViewport, engine/platform/ScreenFit.h): a target of another shape than the screen
// shows the background on the spare sides, and nothing is drawn there.
//
// Render textures (RenderTexture.h) are drawn first (kTargetPass): each created texture gets an
// image of its own on this renderer, redrawn from the enabled camera aimed at it, else from its
// last request since the previous frame (a render through that camera, or a clear); a RawImage
// then shows that image in the UI pass. A renderer that cannot draw into textures leaves them out.
//
// The renderer keeps the textures it made: one per sprite (decoded from the sprite's file with
// SDL2_image; a sprite without pixels draws as a plain tinted quad) and one per glyph, and
// frees them with itself. It does not own the SDL_Renderer.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/platform/ScreenFit.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Color;
struct SDL_Vertex;
struct SDL_Surface;

namespace engine {

class Sprite;
class SdlFontLibrary;
class Camera;
class RenderTexture;

class SdlRenderer {
 public:
  static constexpr int32_t kUiPass = 100;
  // The world under the camera (sprites, particles, lines, trails), below the canvases.
  static constexpr int32_t kWorldPass = 50;
  // The render textures, before anything reaches the screen.
  static constexpr int32_t kTargetPass = 10;
  // The window's background.
  static constexpr Color kBackground{16.0f / 255.0f, 18.0f / 255.0f, 24.0f / 255.0f, 1.0f};

  using Pass = std::function<void(SdlRenderer&)>;
  using PassId = uint64_t;

  explicit SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts = nullptr);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  PassId AddPass(int32_t order, Pass pass);
  bool RemovePass(PassId id);
  // Passes every renderer made afterwards gets (a module that draws the world registers here
  // once, and both the window and the screenshot surface draw it).
  static void AddPassInstaller(std::function<void(SdlRenderer&)> installer);

  // Clear, then every pass. Presenting is the caller's.
  void DrawFrame();

  SDL_Renderer* renderer() const { return _renderer; }
  SdlFontLibrary& fonts() const { return *_fonts; }
  // The target's size in pixels, where the UI screen lies on it, and a UI screen point on it.
  Vector2 TargetSize() const;
  Viewport ScreenViewport() const;
  Vector2 ToTarget(Vector2 screen) const;
  // Target pixels per UI screen pixel.
  float TargetScale() const;

  // Cuts later drawing to a UI screen rectangle within the screen (none: the whole screen).
  void SetClip(const std::optional<Rect>& screenRect);
  // A quad (corners bottom-left, top-left, top-right, bottom-right, in UI screen coordinates)
  // with texture coordinates per corner (0..1, v down as in the image) and one colour; a null
  // texture draws the colour alone.
  void DrawQuad(const std::array<Vector2, 4>& corners, SDL_Texture* texture, const std::array<Vector2, 4>& uv,
                Color color);
  // The same quad with a colour per corner (in the corners' order), blended across it.
  void DrawQuad(const std::array<Vector2, 4>& corners, SDL_Texture* texture, const std::array<Vector2, 4>& uv,
                const std::array<Color, 4>& colors);
  // Triangles in UI screen coordinates, three points each, with texture coordinates.
  void DrawTriangles(const std::vector<Vector2>& points, const std::vector<Vector2>& uv, SDL_Texture* texture,
                     Color color);

  // The sprite's texture (made on first use), or null when it has no readable pixels (a
  // failure is logged once per sprite).
  SDL_Texture* SpriteTexture(const std::shared_ptr<const Sprite>& sprite);
  // The sprite's shape in white (its alpha kept, every colour white), for marking where it lies
  // (made on first use; null as SpriteTexture).
  SDL_Texture* SilhouetteTexture(const std::shared_ptr<const Sprite>& sprite);

  // The image of a created render texture on this renderer (made on first use, transparent, and
  // made again when the texture's size changes), or null when the renderer cannot draw into
  // textures or the texture is not created.
  SDL_Texture* TargetTexture(const RenderTexture& texture);
  // Draws into that image: cleared to `clear`, then `draw`, whose drawing calls take the
  // texture's pixels as their screen (origin bottom-left, y up). False without an image.
  bool DrawInto(const RenderTexture& texture, Color clear, const std::function<void()>& draw);
  // The request sequence of the texture this renderer has drawn up to (0 before the first).
  uint64_t& HandledSequence(const RenderTexture& texture);

  // The soft round dot every particle is drawn with, tinted by the particle's colour (made on
  // first use; null when it cannot be made, and particles are then plain squares).
  SDL_Texture* ParticleTexture();

  struct Glyph {
    SDL_Texture* texture = nullptr;
    int32_t width = 0;
    int32_t height = 0;
  };
  // A white glyph at a pixel size (null texture for blanks and without a font).
  const Glyph& GlyphTexture(char32_t c, int32_t pixelSize, bool bold, bool italic);
  // A white run of UTF-8 text at a pixel size, drawn whole by the font library (null texture
  // for blanks and without a font).
  const Glyph& RunTexture(const std::string& utf8, int32_t pixelSize, bool bold, bool italic);

 private:
  SDL_Texture* _particleTexture = nullptr;
  bool _particleTextureTried = false;
  // Draws an upright textured quad as a rectangle copy; false when the quad is turned.
  bool CopyUpright(const std::array<Vector2, 4>& corners, SDL_Texture* texture, const std::array<Vector2, 4>& uv,
                   Color color);
  // The image itself, or a copy scaled down to fit the target (the image is then freed).
  SDL_Surface* FitToTarget(SDL_Surface* surface);

  struct PassEntry {
    PassId id;
    int32_t order;
    Pass pass;
  };
  struct SpriteEntry {
    std::weak_ptr<const Sprite> sprite;
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;
  };
  std::unordered_map<int32_t, SpriteEntry> _silhouettes;
  void PruneSprites();
  struct TargetEntry {
    std::weak_ptr<const RenderTexture> texture;
    SDL_Texture* image = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    uint64_t handled = 0;
  };
  void PruneTargets();
  // One vertex of the next geometry, its point mapped from the UI screen into the target.
  void PushVertex(const Viewport& viewport, Vector2 point, Vector2 uv, SDL_Color color);
  // While drawing into a texture: the texture's pixels stand for the screen.
  std::optional<Viewport> _viewportOverride;
  std::unordered_map<uint64_t, TargetEntry> _targets;

  SDL_Renderer* _renderer;
  std::shared_ptr<SdlFontLibrary> _fonts;
  std::vector<PassEntry> _passes;
  PassId _nextPass = 1;
  std::unordered_map<int32_t, SpriteEntry> _sprites;
  std::map<std::tuple<char32_t, int32_t, bool, bool>, Glyph> _glyphs;
  std::map<std::tuple<std::string, int32_t, bool, bool>, Glyph> _runs;
  std::vector<SDL_Vertex> _scratch;
};

// The UI pass: every item of UiSystem::Current().BuildDrawList(), in order.
void DrawUiPass(SdlRenderer& renderer);
// The world pass: RenderSystem's draw list under the main camera (SdlWorldPass.cpp).
void DrawWorldPass(SdlRenderer& renderer);
// What one camera sees of the world, in draw order, on the renderer's current target.
void DrawWorldThrough(SdlRenderer& renderer, const Camera& camera);
// The render-texture pass (SdlTargetPass.cpp).
void DrawTargetPass(SdlRenderer& renderer);

}  // namespace engine
