/*
 * Turns quads, triangles and text images given in UI screen coordinates into SDL calls, and keeps
 * the textures those calls need. A frame runs the ordered passes; each pass asks the caches for a
 * texture, then draws through the current viewport, either as a rectangle copy or as triangles
 * gathered in one shared vertex buffer. Drawing into a render texture swaps the SDL target and the
 * viewport for a while, so the same drawing calls work there unchanged. Cached images are tied to
 * their sprite or render texture by weak pointers, and the dead ones are freed at the end of the
 * frame.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Asset.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// The list is a function-local static, so it is built on first use and a static initializer in
// another source file can register an installer whatever the initialization order.
std::vector<std::function<void(SdlRenderer&)>>& Installers() {
  static std::vector<std::function<void(SdlRenderer&)>> installers;
  return installers;
}

// Both bounds count cache entries, not bytes; reaching one empties that whole cache (see
// CachedTextImage).
constexpr size_t kMaxGlyphs = 8192;
constexpr size_t kMaxRuns = 4096;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

}  // namespace

// The SDL_Renderer must outlive this object, whose destructor destroys textures made on it.
// Installers run after the three standard passes are in, so an installed pass of equal order draws
// after the standard one.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::shared_ptr<SdlFontLibrary> fonts)
    : _renderer(renderer), _fonts(fonts ? std::move(fonts) : SdlFontLibrary::Shared()) {
  EnsureSdlLibraries();
  // Geometry without a texture blends by the renderer's draw mode, so plain tinted quads need this
  // for their alpha to count.
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  AddPass(kTargetPass, DrawTargetPass);
  AddPass(kWorldPass, DrawWorldPass);
  AddPass(kUiPass, DrawUiPass);
  for (const auto& install : Installers()) install(*this);
}

// Sprites and silhouettes share one entry type, but each map owns only its own field: `texture` in
// the first, `silhouette` in the second.
SdlRenderer::~SdlRenderer() {
  for (auto& [id, entry] : _sprites) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  }
  for (auto& [id, entry] : _silhouettes) {
    if (entry.silhouette) SDL_DestroyTexture(entry.silhouette);
  }
  for (auto& [key, glyph] : _glyphs) {
    if (glyph.texture) SDL_DestroyTexture(glyph.texture);
  }
  for (auto& [key, run] : _runs) {
    if (run.texture) SDL_DestroyTexture(run.texture);
  }
  if (_particleTexture) SDL_DestroyTexture(_particleTexture);
  for (auto& [id, entry] : _targets) {
    if (entry.image) SDL_DestroyTexture(entry.image);
  }
}

// Inserts behind the passes of the same order, so equals run in the order they were added: with
// 10, 50 and 100 present, a new 50 lands between the old 50 and 100. Ids count up from 1 and are
// not reused, so an old id cannot remove a newer pass.
SdlRenderer::PassId SdlRenderer::AddPass(int32_t order, Pass pass) {
  const PassId id = _nextPass++;
  auto at = std::upper_bound(_passes.begin(), _passes.end(), order,
                             [](int32_t o, const PassEntry& e) { return o < e.order; });
  _passes.insert(at, PassEntry{id, order, std::move(pass)});
  return id;
}

// False when the id is unknown or already removed. Called from inside a pass, it takes effect with
// the next frame, since DrawFrame walks a copy of the list.
bool SdlRenderer::RemovePass(PassId id) {
  return std::erase_if(_passes, [id](const PassEntry& e) { return e.id == id; }) > 0;
}

void SdlRenderer::AddPassInstaller(std::function<void(SdlRenderer&)> installer) {
  Installers().push_back(std::move(installer));
}

void SdlRenderer::DrawFrame() {
  const SDL_Color bg = ToSdl(kBackground);
  SDL_RenderSetClipRect(_renderer, nullptr);
  SDL_SetRenderDrawColor(_renderer, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(_renderer);
  const auto passes = _passes;  // a pass may add or remove passes
  for (const auto& p : passes) {
    // Each pass starts with the whole screen as its clip, whatever the one before it left set,
    // even if that one threw halfway.
    SetClip(std::nullopt);
    try {
      p.pass(*this);
    } catch (...) {
      // A pass that throws loses the rest of its own drawing; the later passes still run.
      LogException("SDL draw pass", std::current_exception());
    }
  }
  SDL_RenderSetClipRect(_renderer, nullptr);
  PruneSprites();
  PruneTargets();
}

// While a render texture is the target, SDL reports that texture's size here, not the window's.
Vector2 SdlRenderer::TargetSize() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Worked out anew on each call, so a resized target counts at once. Inside DrawInto the override
// wins, and the screen's own size plays no part.
Viewport SdlRenderer::ScreenViewport() const {
  if (_viewportOverride) return *_viewportOverride;
  return FitViewport(Screen::size(), TargetSize());
}

float SdlRenderer::TargetScale() const { return ScreenViewport().scale; }

Vector2 SdlRenderer::ToTarget(Vector2 p) const { return ScreenViewport().ToTarget(p); }

void SdlRenderer::SetClip(const std::optional<Rect>& screenRect) {
  // Nothing is drawn outside the screen (on the bars a target of another shape leaves).
  const Viewport viewport = ScreenViewport();
  // A screen without an area gives no rectangle to clip to, so clipping is switched off.
  if (viewport.screen.x <= 0.0f || viewport.screen.y <= 0.0f) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const Rect whole{0.0f, 0.0f, viewport.screen.x, viewport.screen.y};
  const Rect clip = screenRect.value_or(whole);
  // The y axis turns over on the way to the target, so the top-left corner comes from xMin and
  // yMax. On a 100 by 100 screen at scale 1, a clip at (10, 20) sized 30 by 40 maps to (10, 40)
  // and (40, 80).
  const Vector2 a = viewport.ToTarget({std::max(clip.xMin(), 0.0f), std::min(clip.yMax(), whole.yMax())});
  const Vector2 b = viewport.ToTarget({std::min(clip.xMax(), whole.xMax()), std::max(clip.yMin(), 0.0f)});
  const int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
  const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
  // A clip wholly beside the screen comes out inverted: x from 120 to 150 on a screen 100 wide
  // gives 100 - 120 = -20, which becomes 0, so nothing is drawn. Rounding edges rather than sizes
  // lets neighbouring clips meet on the same pixel.
  const SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(_renderer, &r);
}

void SdlRenderer::DrawQuad(const std::array<Vector2, 4>& c, SDL_Texture* texture, const std::array<Vector2, 4>& uv,
                           Color color) {
  // The software renderer's textured triangles smear an image across part of a quad; an upright
  // textured quad (every UI image, every unrotated sprite) is copied as a rectangle instead.
  if (texture != nullptr && CopyUpright(c, texture, uv, color)) return;
  // Reached by untextured quads and by those CopyUpright declines. The two triangles share the
  // diagonal from corner 0 to corner 2.
  DrawTriangles({c[0], c[1], c[2], c[0], c[2], c[3]}, {uv[0], uv[1], uv[2], uv[0], uv[2], uv[3]}, texture, color);
}

void SdlRenderer::DrawQuad(const std::array<Vector2, 4>& c, SDL_Texture* texture, const std::array<Vector2, 4>& uv,
                           const std::array<Color, 4>& colors) {
  // Skipped only when all four corners are invisible; a single visible corner still fades across
  // the quad.
  if (std::all_of(colors.begin(), colors.end(), [](const Color& k) { return k.a <= 0.0f; })) return;
  // Per-corner colours need the triangles: a rectangle copy has one colour.
  const Viewport viewport = ScreenViewport();
  _scratch.clear();
  for (size_t i : {0u, 1u, 2u, 0u, 2u, 3u}) PushVertex(viewport, c[i], uv[i], ToSdl(colors[i]));
  SDL_RenderGeometry(_renderer, texture, _scratch.data(), static_cast<int>(_scratch.size()), nullptr, 0);
}

// Appends to the shared buffer, so a caller clears `_scratch` before its first vertex. The
// viewport is passed in to be worked out once per batch rather than per point.
void SdlRenderer::PushVertex(const Viewport& viewport, Vector2 point, Vector2 uv, SDL_Color color) {
  const Vector2 p = viewport.ToTarget(point);
  _scratch.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, color, SDL_FPoint{uv.x, uv.y}});
}

// True means the quad is dealt with, which includes having nothing to draw; false means nothing
// was drawn and the caller must use triangles.
bool SdlRenderer::CopyUpright(const std::array<Vector2, 4>& c, SDL_Texture* texture,
                              const std::array<Vector2, 4>& uv, Color color) {
  if (color.a <= 0.0f) return true;
  const Viewport viewport = ScreenViewport();
  std::array<Vector2, 4> p;
  for (size_t i = 0; i < 4; ++i) p[i] = viewport.ToTarget(c[i]);
  constexpr float kEps = 0.01f;
  // How near a whole source size a piece's extent on the target is to be copied one to one.
  constexpr float kOneToOne = 0.05f;
  auto same = [](float a, float b) { return std::abs(a - b) < kEps; };
  // Corners 0-1 and 2-3 share an x (or a y), 1-2 and 3-0 the other.
  const bool upright = (same(p[0].x, p[1].x) && same(p[2].x, p[3].x) && same(p[1].y, p[2].y) && same(p[3].y, p[0].y)) ||
                       (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[1].x, p[2].x) && same(p[3].x, p[0].x));
  if (!upright) return false;
  // The corner nearest the target's origin and the one across from it.
  size_t lo = 0, hi = 0;
  // For an upright rectangle the sum x + y is least at the top-left and greatest at the
  // bottom-right, whichever way the quad was mirrored. Corners spanning (10, 20) to (110, 70) have
  // sums 30, 80, 130 and 180, so w is 100 and h is 50.
  for (size_t i = 1; i < 4; ++i) {
    if (p[i].x + p[i].y < p[lo].x + p[lo].y) lo = i;
    if (p[i].x + p[i].y > p[hi].x + p[hi].y) hi = i;
  }
  const float w = p[hi].x - p[lo].x, h = p[hi].y - p[lo].y;
  if (w <= 0.0f || h <= 0.0f) return true;
  // Small pieces (glyphs) stay with the triangles: a rectangle copy drops a sliver one pixel wide.
  if (w < 8.0f || h < 8.0f) return false;
  // Which texture axis runs along the screen's x: the one that changes between lo and the corner
  // that shares lo's y.
  size_t alongX = lo;
  for (size_t i = 0; i < 4; ++i) {
    if (i != lo && same(p[i].y, p[lo].y)) alongX = i;
  }
  // On an unturned image u changes along the screen's x and v stays put; when v changes more, the
  // image lies on its side, which flips alone cannot express.
  const bool swapped = std::abs(uv[alongX].x - uv[lo].x) < std::abs(uv[alongX].y - uv[lo].y);
  if (swapped) return false;  // a quarter turn: left to the triangles
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
  const float u0 = std::min(uv[lo].x, uv[hi].x), u1 = std::max(uv[lo].x, uv[hi].x);
  const float v0 = std::min(uv[lo].y, uv[hi].y), v1 = std::max(uv[lo].y, uv[hi].y);
  // Fractions become whole source pixels: u from 0.25 to 0.75 on a texture 64 wide gives x 16 and
  // width 32. The minimum of 1 keeps a very thin part from becoming an empty source.
  const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     std::max(1, static_cast<int>(std::lround((u1 - u0) * tw))),
                     std::max(1, static_cast<int>(std::lround((v1 - v0) * th)))};
  // Whole target pixels, each edge rounded: the renderer would cut the fractions off the
  // position and the size apart, and a width of 97.9999 copied as 97 drops a column. A piece as
  // large on the target as its source (a text run, drawn one texture pixel to one target pixel)
  // keeps its source's size wherever it starts: with both edges near a half pixel they round
  // apart, and a run stretched by one column repeats it (a stray stroke beside a letter's stem).
  auto span = [](float from, float to, int source) {
    // For a source 40 wide drawn from 10.49 to 50.51, the extent 40.02 is within the tolerance, so
    // the copy is 40 wide from 10; rounding both edges would give 51 - 10 = 41.
    const float start = std::round(from);
    const float size = std::abs(to - from - static_cast<float>(source)) < kOneToOne ? static_cast<float>(source)
                                                                                   : std::round(to) - start;
    return std::make_pair(start, size);
  };
  const auto [x0, dstW] = span(p[lo].x, p[hi].x, src.w);
  const auto [y0, dstH] = span(p[lo].y, p[hi].y, src.h);
  const SDL_FRect dst{x0, y0, dstW, dstH};
  int flip = SDL_FLIP_NONE;
  // The source rectangle was built from minima and maxima, which loses the direction of the
  // coordinates; the flips bring a mirrored image back.
  if (uv[lo].x > uv[hi].x) flip |= SDL_FLIP_HORIZONTAL;
  if (uv[lo].y > uv[hi].y) flip |= SDL_FLIP_VERTICAL;
  const SDL_Color tint = ToSdl(color);
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyExF(_renderer, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
  // The tint stays on the texture, and cached textures are shared by everything that draws them,
  // so it is set back to neutral after the copy.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  return true;
}

void SdlRenderer::DrawTriangles(const std::vector<Vector2>& points, const std::vector<Vector2>& uv,
                                SDL_Texture* texture, Color color) {
  // The point count must be a multiple of three, or SDL rejects the whole batch. Points beyond the
  // end of `uv` take the coordinate (0, 0).
  if (points.size() < 3 || color.a <= 0.0f) return;
  const SDL_Color c = ToSdl(color);
  _scratch.clear();
  const Viewport viewport = ScreenViewport();
  for (size_t i = 0; i < points.size(); ++i) PushVertex(viewport, points[i], i < uv.size() ? uv[i] : Vector2{}, c);
  SDL_RenderGeometry(_renderer, texture, _scratch.data(), static_cast<int>(_scratch.size()), nullptr, 0);
}

// The software renderer's textured triangles fail (they read past the texture) when a texture is
// larger than the target it is drawn into; an image that is larger is scaled down to fit first.
// Texture coordinates are fractions of the image, so the drawing is the same.
SDL_Surface* SdlRenderer::FitToTarget(SDL_Surface* surface) {
  // Null passes through, so the result of an image load can be handed in unchecked. The caller
  // owns whatever comes back and must no longer use the surface it gave.
  if (surface == nullptr) return nullptr;
  int targetW = 0, targetH = 0;
  if (SDL_GetRendererOutputSize(_renderer, &targetW, &targetH) != 0 || targetW <= 0 || targetH <= 0) return surface;
  if (surface->w <= targetW && surface->h <= targetH) return surface;
  // The smaller ratio keeps the shape and fits both sides: 2000 by 1000 into 800 by 600 gives
  // min(0.4, 0.6) = 0.4, hence 800 by 400.
  const double scale = std::min(static_cast<double>(targetW) / surface->w, static_cast<double>(targetH) / surface->h);
  const int w = std::max(1, static_cast<int>(surface->w * scale));
  const int h = std::max(1, static_cast<int>(surface->h * scale));
  // The linear stretch needs both surfaces in the same 32-bit format, hence the converted copy of
  // the source.
  SDL_Surface* source = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Surface* fitted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // On failure only the two temporaries are freed and the unscaled image is returned, still valid.
  if (source == nullptr || fitted == nullptr || SDL_SoftStretchLinear(source, nullptr, fitted, nullptr) != 0) {
    if (fitted != nullptr) SDL_FreeSurface(fitted);
    if (source != nullptr) SDL_FreeSurface(source);
    return surface;
  }
  SDL_FreeSurface(source);
  SDL_FreeSurface(surface);
  return fitted;
}

SDL_Texture* SdlRenderer::ParticleTexture() {
  if (_particleTextureTried) return _particleTexture;
  // Set before the attempt, so a failure is remembered as null and not retried for each particle.
  _particleTextureTried = true;
  constexpr int kSize = 64;
  SDL_Surface* dot = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (dot == nullptr) return nullptr;
  // A bright core fading to nothing at the rim.
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dot->pixels) + y * dot->pitch);
    for (int x = 0; x < kSize; ++x) {
      // Pixel centres map to -1..1 symmetrically: column 0 gives about -0.984 and column 63 about
      // 0.984.
      const float dx = (x + 0.5f) / kSize * 2.0f - 1.0f, dy = (y + 0.5f) / kSize * 2.0f - 1.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Full inside radius 0.35, then a curve down to 0 at radius 1: at 0.675 it is 0.5 to the
      // power 1.6, about 0.33, which is stored as alpha 84.
      const float a = d >= 1.0f ? 0.0f : (d < 0.35f ? 1.0f : std::pow(1.0f - (d - 0.35f) / 0.65f, 1.6f));
      // Transparent pixels stay white too, so filtering between neighbours cannot bring a dark
      // fringe into the rim.
      row[x] = (static_cast<uint32_t>(std::lround(a * 255.0f)) << 24) | 0x00FFFFFFu;
    }
  }
  _particleTexture = SDL_CreateTextureFromSurface(_renderer, dot);
  SDL_FreeSurface(dot);
  if (_particleTexture != nullptr) SDL_SetTextureBlendMode(_particleTexture, SDL_BLENDMODE_BLEND);
  return _particleTexture;
}

SDL_Texture* SdlRenderer::SpriteTexture(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite || sprite->file().empty()) return nullptr;
  auto it = _sprites.find(sprite->id());
  // The weak pointer guards against a reused id: an entry whose sprite has died is replaced, not
  // served. A live entry may hold null, which records a failed decode and stops the file being
  // read and logged again on each draw.
  if (it != _sprites.end() && !it->second.sprite.expired()) return it->second.texture;
  if (it != _sprites.end() && it->second.texture) SDL_DestroyTexture(it->second.texture);
  SpriteEntry entry{sprite, nullptr};
  if (SDL_Surface* surface = FitToTarget(IMG_Load(sprite->file().c_str()))) {
    entry.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
  }
  if (entry.texture) {
    SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  } else {
    Log::Error("[SDL] sprite image not decoded (drawn untextured): " + sprite->file() + ": " + IMG_GetError());
  }
  _sprites[sprite->id()] = entry;
  return entry.texture;
}

// Caches like SpriteTexture but reads the file again, because it needs the pixels on the CPU. A
// failure is stored as null without a log line.
SDL_Texture* SdlRenderer::SilhouetteTexture(const std::shared_ptr<const Sprite>& sprite) {
  if (!sprite || sprite->file().empty()) return nullptr;
  auto it = _silhouettes.find(sprite->id());
  if (it != _silhouettes.end() && !it->second.sprite.expired()) return it->second.silhouette;
  if (it != _silhouettes.end() && it->second.silhouette) SDL_DestroyTexture(it->second.silhouette);
  SpriteEntry entry{sprite, nullptr, nullptr};
  SDL_Surface* loaded = FitToTarget(IMG_Load(sprite->file().c_str()));
  if (SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      // Sets the three colour bytes and leaves the top alpha byte alone: 0x80204060 becomes
      // 0x80FFFFFF.
      for (int x = 0; x < surface->w; ++x) row[x] |= 0x00FFFFFFu;
    }
    entry.silhouette = SDL_CreateTextureFromSurface(_renderer, surface);
    SDL_FreeSurface(surface);
  }
  // The conversion made a separate surface, so the loaded one is freed here whether or not that
  // worked.
  if (loaded) SDL_FreeSurface(loaded);
  if (entry.silhouette) SDL_SetTextureBlendMode(entry.silhouette, SDL_BLENDMODE_BLEND);
  _silhouettes[sprite->id()] = entry;
  return entry.silhouette;
}

namespace {

// The white text image a cache holds for a key, made from the font library's surface on first
// use; a cache past its bound starts over (many sizes, or texts that change every frame).
template <class Cache, class Key, class Render>
const SdlRenderer::Glyph& CachedTextImage(SDL_Renderer* renderer, Cache& cache, Key key, size_t bound, Render render) {
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Only a miss can empty the cache. Doing so destroys each texture in it, so a Glyph reference or
  // texture obtained earlier is good only until a miss finds the cache full.
  if (cache.size() >= bound) {
    for (auto& [k, image] : cache) {
      if (image.texture) SDL_DestroyTexture(image.texture);
    }
    cache.clear();
  }
  SdlRenderer::Glyph image;
  if (SDL_Surface* surface = render()) {
    image.texture = SDL_CreateTextureFromSurface(renderer, surface);
    image.width = surface->w;
    image.height = surface->h;
    SDL_FreeSurface(surface);
    if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  }
  // An entry is stored even when nothing was rendered, so blanks are not asked of the font library
  // again.
  return cache.emplace(std::move(key), image).first->second;
}

}  // namespace

// The key has no colour: images are white and tinted when drawn, so one image serves all colours,
// while each pixel size and style has its own.
const SdlRenderer::Glyph& SdlRenderer::GlyphTexture(char32_t c, int32_t pixelSize, bool bold, bool italic) {
  return CachedTextImage(_renderer, _glyphs, std::make_tuple(c, pixelSize, bold, italic), kMaxGlyphs,
                         [&] { return _fonts->RenderGlyph(c, pixelSize, bold, italic); });
}

const SdlRenderer::Glyph& SdlRenderer::RunTexture(const std::string& utf8, int32_t pixelSize, bool bold, bool italic) {
  return CachedTextImage(_renderer, _runs, std::make_tuple(utf8, pixelSize, bold, italic), kMaxRuns,
                         [&] { return _fonts->RenderRun(utf8, pixelSize, bold, italic); });
}

SDL_Texture* SdlRenderer::TargetTexture(const RenderTexture& texture) {
  if (!texture.IsCreated() || SDL_RenderTargetSupported(_renderer) != SDL_TRUE) return nullptr;
  // The entry may already exist without an image, made by HandledSequence; its handled count
  // survives the image being made or resized.
  TargetEntry& entry = _targets[texture.id()];
  if (entry.image != nullptr && entry.width == texture.width() && entry.height == texture.height()) return entry.image;
  if (entry.image != nullptr) SDL_DestroyTexture(entry.image);
  // The texture must be owned by a shared_ptr; otherwise this pointer is empty and PruneTargets
  // drops the image at the end of the frame.
  entry.texture = texture.weak_from_this();
  entry.width = texture.width();
  entry.height = texture.height();
  entry.image = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, entry.width,
                                  entry.height);
  if (entry.image == nullptr) {
    Log::Error(std::string("[SDL] render texture image not made: ") + SDL_GetError());
    _targets.erase(texture.id());
    return nullptr;
  }
  SDL_SetTextureBlendMode(entry.image, SDL_BLENDMODE_BLEND);
  // A new target texture has undefined contents, so it is cleared to transparent. `entry.image`
  // must be set by now: DrawInto looks it up and would otherwise call back here.
  DrawInto(texture, Color{0.0f, 0.0f, 0.0f, 0.0f}, [] {});
  return entry.image;
}

// Hands out the stored count itself for the caller to advance; the reference lasts until the entry
// is erased. The weak pointer is filled in here too, so that an entry without an image is not
// pruned as dead.
uint64_t& SdlRenderer::HandledSequence(const RenderTexture& texture) {
  TargetEntry& entry = _targets[texture.id()];
  if (entry.texture.expired()) entry.texture = texture.weak_from_this();
  return entry.handled;
}

// Returns true once the image was cleared, even if `draw` threw.
bool SdlRenderer::DrawInto(const RenderTexture& texture, Color clear, const std::function<void()>& draw) {
  auto it = _targets.find(texture.id());
  SDL_Texture* image = it != _targets.end() ? it->second.image : nullptr;
  if (image == nullptr) image = TargetTexture(texture);
  if (image == nullptr) return false;
  // Target and viewport are both remembered, so a call made from within another DrawInto returns
  // to the outer texture rather than to the window.
  SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
  const std::optional<Viewport> previousViewport = _viewportOverride;
  if (SDL_SetRenderTarget(_renderer, image) != 0) return false;
  const Vector2 size{static_cast<float>(texture.width()), static_cast<float>(texture.height())};
  // One screen unit is one texture pixel, with no offset.
  _viewportOverride = Viewport{size, Vector2{}, 1.0f};
  SDL_RenderSetClipRect(_renderer, nullptr);
  const SDL_Color c = ToSdl(clear);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderClear(_renderer);
  try {
    draw();
  } catch (...) {
    // The exception stops here so that the restoring below always runs; otherwise later passes
    // would draw into this texture.
    LogException("SDL render texture", std::current_exception());
  }
  SDL_SetRenderTarget(_renderer, previous);
  _viewportOverride = previousViewport;
  // The clip from before the call is not brought back; a caller in the middle of clipped drawing
  // must set its own again.
  SDL_RenderSetClipRect(_renderer, nullptr);
  return true;
}

void SdlRenderer::PruneTargets() {
  for (auto it = _targets.begin(); it != _targets.end();) {
    const auto live = it->second.texture.lock();
    // An image goes when its texture has died and also when it lives but is no longer created; its
    // handled count goes with it.
    if (!live || !live->IsCreated()) {
      if (it->second.image) SDL_DestroyTexture(it->second.image);
      it = _targets.erase(it);
    } else {
      ++it;
    }
  }
}

// The member pointer tells the shared loop which field the given map owns.
void SdlRenderer::PruneSprites() {
  const auto prune = [](std::unordered_map<int32_t, SpriteEntry>& entries, SDL_Texture* SpriteEntry::*texture) {
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->second.sprite.expired()) {
        if (it->second.*texture) SDL_DestroyTexture(it->second.*texture);
        it = entries.erase(it);
      } else {
        ++it;
      }
    }
  };
  prune(_sprites, &SpriteEntry::texture);
  prune(_silhouettes, &SpriteEntry::silhouette);
}

}  // namespace engine
