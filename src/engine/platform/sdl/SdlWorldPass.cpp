// The world pass of SdlRenderer: every visible renderer of RenderSystem's draw list, in its
// order, seen through the main camera (or the first camera when none is tagged main), below
// the UI. Sprites are quads of their size in world units (pixels / pixels per unit, times the
// transform's scale, turned by its rotation, placed by the sprite's pivot, flipped as asked),
// tinted by their colour; particles are quads of their size and colour; lines and trails are
// one quad per segment, width and colour blended along the points (a line that tiles its
// material's pattern texture draws the pattern's alpha, repeat by repeat). A gray screen
// (an image effect on the camera, through its image hook) turns the world gray but for the
// renderers that keep their colour, where they lie uppermost.
// A camera draws only the renderers on the layers of its culling mask.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }

// While the stencil of the camera's picture is drawn: the mark of the renderer being drawn (1 when
// it keeps its colour, 0 when not), painted in its shape in place of its colours.
std::optional<float> g_mark;

Color Paint(Color c) { return g_mark ? Color{*g_mark, *g_mark, *g_mark, c.a} : c; }

void DrawSprite(SdlRenderer& r, const Camera& cam, const SpriteRenderer& sr) {
  const auto& sprite = sr.sprite();
  if (!sprite) return;
  const Transform* t = sr.transform();
  const Vector2 size = Vector2::Scale(sr.size(), t->lossyScale());
  const Vector2 pivot = sprite->pivot();
  const float rotation = t->rotation();
  const Vector2 origin = t->position();
  auto world = [&](float u, float v) {
    return origin + Vector2{(u - pivot.x) * size.x, (v - pivot.y) * size.y}.Rotated(rotation);
  };
  const std::array<Vector2, 4> corners{cam.WorldToScreenPoint(world(0, 0)), cam.WorldToScreenPoint(world(0, 1)),
                                       cam.WorldToScreenPoint(world(1, 1)), cam.WorldToScreenPoint(world(1, 0))};
  const float u0 = sr.flipX() ? 1.0f : 0.0f, u1 = 1.0f - u0;
  const float vTop = sr.flipY() ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
  const std::array<Vector2, 4> uv{Vector2{u0, vBottom}, Vector2{u0, vTop}, Vector2{u1, vTop}, Vector2{u1, vBottom}};
  r.DrawQuad(corners, g_mark ? r.SilhouetteTexture(sprite) : r.SpriteTexture(sprite), uv, Paint(sr.color()));
}

void DrawPolyline(SdlRenderer& r, const Camera& cam, const std::vector<Vector2>& points, float widthFirst,
                  float widthLast, Color colorFirst, Color colorLast) {
  if (points.size() < 2) return;
  const float last = static_cast<float>(points.size() - 1);
  const std::array<Vector2, 4> uv{};
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], b = points[i + 1];
    const Vector2 dir = (b - a).normalized();
    if (dir == Vector2{}) continue;
    const Vector2 n{-dir.y, dir.x};
    const float ta = static_cast<float>(i) / last, tb = static_cast<float>(i + 1) / last;
    const float wa = (widthFirst + (widthLast - widthFirst) * ta) * 0.5f;
    const float wb = (widthFirst + (widthLast - widthFirst) * tb) * 0.5f;
    const std::array<Vector2, 4> corners{cam.WorldToScreenPoint(a - n * wa), cam.WorldToScreenPoint(a + n * wa),
                                         cam.WorldToScreenPoint(b + n * wb), cam.WorldToScreenPoint(b - n * wb)};
    r.DrawQuad(corners, nullptr, uv, Paint(Lerp(colorFirst, colorLast, (ta + tb) * 0.5f)));
  }
}

// A pattern texture as a line draws it: bands across the line (one when every row is the same),
// each with the alpha of its texels along the line. Between texel centres the alpha runs straight
// from one to the next (bilinear filtering, wrapping at the repeat's ends), or holds each texel's
// own (point filtering), so the soft ends and edges the pattern was built with show as built.
struct PatternBand {
  float v0, v1;               // across the line, 0..1
  std::vector<float> alphas;  // one a column
};

struct LinePattern {
  std::vector<PatternBand> bands;
  bool point = false;
  int32_t columns = 0;

  float AlphaAt(const PatternBand& band, float u) const {
    const float x = u * static_cast<float>(columns);
    const auto column = [&](int32_t i) { return band.alphas[static_cast<size_t>(((i % columns) + columns) % columns)]; };
    if (point) return column(static_cast<int32_t>(std::floor(x)));
    const float from = std::floor(x - 0.5f);
    const float t = x - 0.5f - from;
    const auto i = static_cast<int32_t>(from);
    return column(i) + (column(i + 1) - column(i)) * t;
  }
  // Where the alpha may bend within [u0, u1] of one repeat: the ends and the texel centres (point
  // filtering: the texel edges) between them.
  std::vector<float> Breaks(float u0, float u1) const {
    std::vector<float> at{u0};
    const float shift = point ? 0.0f : 0.5f;
    const float n = static_cast<float>(columns);
    for (float k = std::ceil(u0 * n - shift); (k + shift) / n < u1; k += 1.0f)
      if ((k + shift) / n > u0) at.push_back((k + shift) / n);
    at.push_back(u1);
    return at;
  }
};

LinePattern PatternOf(const Texture2D& texture) {
  LinePattern pattern;
  pattern.point = texture.filterMode == FilterMode::Point;
  pattern.columns = texture.width();
  const int32_t rows = texture.height();
  if (rows <= 0 || pattern.columns <= 0) return pattern;
  auto row = [&](int32_t y) {
    std::vector<float> alphas(static_cast<size_t>(pattern.columns));
    for (int32_t x = 0; x < pattern.columns; ++x) alphas[static_cast<size_t>(x)] = texture.GetPixel(x, y).a;
    return alphas;
  };
  std::vector<float> first = row(0);
  bool same = true;
  for (int32_t y = 1; y < rows && same; ++y) same = row(y) == first;
  if (same) {
    pattern.bands.push_back({0.0f, 1.0f, std::move(first)});
    return pattern;
  }
  for (int32_t y = 0; y < rows; ++y)
    pattern.bands.push_back({static_cast<float>(y) / static_cast<float>(rows), static_cast<float>(y + 1) / static_cast<float>(rows), row(y)});
  return pattern;
}

// A line whose material's texture repeats along it by distance: the texture coordinate of a point
// is its distance from the first point, in the line's own units, times the texture scale plus the
// offset (the material's "_MainTex_ST"), and across the line the texture's rows run from one side
// to the other; the pattern's alpha at each place, tinted by the line's colour, is what is drawn.
// False when there is nothing to tile (no texture, no scale, or more repeats than a line can
// sensibly hold), to be drawn plain.
bool DrawTiledLine(SdlRenderer& r, const Camera& cam, const LineRenderer& line, const std::vector<Vector2>& points) {
  const Material* material = line.sharedMaterial().get();
  if (material == nullptr || !material->mainTexture || points.size() < 2) return false;
  const Vector4 st =
      material->values().FindVector(Shader::PropertyToID("_MainTex_ST")).value_or(Vector4{1.0f, 1.0f, 0.0f, 0.0f});
  if (!(st.x > 0.0f)) return false;
  float total = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) total += Vector2::Distance(points[i], points[i + 1]);
  if (total <= 0.0f || total * st.x > 100000.0f) return false;
  const LinePattern pattern = PatternOf(*material->mainTexture);
  const float widthFirst = line.startWidth * line.widthMultiplier, widthLast = line.endWidth * line.widthMultiplier;
  auto world = [&](Vector2 p) { return line.useWorldSpace ? p : line.transform()->TransformPoint(p); };
  const std::array<Vector2, 4> uv{};
  // One piece of the line between two places along it (shares of the segment a..b) for one band.
  auto piece = [&](Vector2 a, Vector2 b, float t0, float t1, float sa, float sb, const PatternBand& band, float alpha0,
                   float alpha1) {
    const Vector2 pa = world(a + (b - a) * t0), pb = world(a + (b - a) * t1);
    const Vector2 dir = (pb - pa).normalized();
    if (dir == Vector2{}) return;
    const Vector2 n{-dir.y, dir.x};
    const float wa = (widthFirst + (widthLast - widthFirst) * sa) * 0.5f;
    const float wb = (widthFirst + (widthLast - widthFirst) * sb) * 0.5f;
    const float lo = band.v0 * 2.0f - 1.0f, hi = band.v1 * 2.0f - 1.0f;
    const std::array<Vector2, 4> corners{cam.WorldToScreenPoint(pa + n * (wa * lo)), cam.WorldToScreenPoint(pa + n * (wa * hi)),
                                         cam.WorldToScreenPoint(pb + n * (wb * hi)), cam.WorldToScreenPoint(pb + n * (wb * lo))};
    Color ca = Lerp(line.startColor, line.endColor, sa), cb = Lerp(line.startColor, line.endColor, sb);
    ca.a *= alpha0;
    cb.a *= alpha1;
    r.DrawQuad(corners, nullptr, uv, std::array<Color, 4>{Paint(ca), Paint(ca), Paint(cb), Paint(cb)});
  };
  float travelled = 0.0f;
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const Vector2 a = points[i], b = points[i + 1];
    const float length = Vector2::Distance(a, b);
    if (length <= 0.0f) continue;
    const float ua = travelled * st.x + st.z, ub = (travelled + length) * st.x + st.z;
    auto share = [&](float u) { return (u - ua) / (ub - ua); };
    for (float repeat = std::floor(ua); repeat < ub; repeat += 1.0f) {
      const float from = std::max(ua, repeat) - repeat, to = std::min(ub, repeat + 1.0f) - repeat;
      if (to <= from) continue;
      const std::vector<float> breaks = pattern.Breaks(from, to);
      for (const PatternBand& band : pattern.bands) {
        // The alpha at both ends of each stretch between breaks; runs of one alpha are drawn as one
        // piece, and places without alpha are left out.
        std::vector<std::pair<float, float>> ends;
        for (size_t k = 0; k + 1 < breaks.size(); ++k) {
          if (pattern.point) {
            const float held = pattern.AlphaAt(band, (breaks[k] + breaks[k + 1]) * 0.5f);
            ends.emplace_back(held, held);
          } else {
            ends.emplace_back(pattern.AlphaAt(band, breaks[k]), pattern.AlphaAt(band, breaks[k + 1]));
          }
        }
        for (size_t k = 0; k < ends.size();) {
          size_t last = k;
          const bool flat = ends[k].first == ends[k].second;
          while (flat && last + 1 < ends.size() && ends[last + 1].first == ends[k].first && ends[last + 1].second == ends[k].first)
            ++last;
          if (ends[k].first > 0.0f || ends[last].second > 0.0f) {
            const float t0 = share(repeat + breaks[k]), t1 = share(repeat + breaks[last + 1]);
            piece(a, b, t0, t1, (travelled + length * t0) / total, (travelled + length * t1) / total, band, ends[k].first,
                  ends[last].second);
          }
          k = last + 1;
        }
      }
    }
    travelled += length;
  }
  return true;
}

void DrawParticles(SdlRenderer& r, const Camera& cam, const ParticleSystem& ps) {
  SDL_Texture* dot = r.ParticleTexture();
  const std::array<Vector2, 4> uv{Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}};
  for (const Particle& p : ps.particles()) {
    const float h = p.size * 0.5f;
    const std::array<Vector2, 4> corners{
        cam.WorldToScreenPoint(p.position + Vector2{-h, -h}), cam.WorldToScreenPoint(p.position + Vector2{-h, h}),
        cam.WorldToScreenPoint(p.position + Vector2{h, h}), cam.WorldToScreenPoint(p.position + Vector2{h, -h})};
    r.DrawQuad(corners, dot, uv, Paint(p.color));
  }
}

void DrawItem(SdlRenderer& r, const Camera* cam, Renderer* item) {
  if (auto* sr = dynamic_cast<SpriteRenderer*>(item)) {
    DrawSprite(r, *cam, *sr);
  } else if (auto* ps = dynamic_cast<ParticleSystem*>(item)) {
    DrawParticles(r, *cam, *ps);
  } else if (auto* line = dynamic_cast<LineRenderer*>(item)) {
    std::vector<Vector2> points = line->positions();
    if (line->loop && points.size() > 2) points.push_back(points.front());
    if (line->textureMode == LineTextureMode::Tile && DrawTiledLine(r, *cam, *line, points)) return;
    if (!line->useWorldSpace)
      for (Vector2& p : points) p = line->transform()->TransformPoint(p);
    DrawPolyline(r, *cam, points, line->startWidth * line->widthMultiplier, line->endWidth * line->widthMultiplier,
                 line->startColor, line->endColor);
  } else if (auto* trail = dynamic_cast<TrailRenderer*>(item)) {
    // Oldest point first: the newest end (the object) takes the start width and colour.
    DrawPolyline(r, *cam, trail->positions(), trail->endWidth * trail->widthMultiplier,
                 trail->startWidth * trail->widthMultiplier, trail->endColor, trail->startColor);
  }
}

// Whether the camera draws the renderer: a layer of its mask, the plane within its clip planes.
bool InMask(const Camera& cam, const Renderer& item) {
  const int32_t layer = item.gameObject()->layer();
  if (layer < 0 || layer > 31 || (cam.cullingMask() & (1u << layer)) == 0) return false;
  return cam.planeDistance() >= cam.nearClipPlane() && cam.planeDistance() <= cam.farClipPlane();
}

}  // namespace

// The physics debug view's outlines, over everything the world drew.
static void DrawPhysicsDebug(SdlRenderer& r, const Camera& cam) {
  constexpr int32_t kSegments = 32;
  constexpr float kWidth = 0.02f;
  for (const PhysicsWorld::DebugCircle& circle : PhysicsWorld::Default().debugCircles()) {
    std::vector<Vector2> points;
    points.reserve(kSegments + 1);
    for (int32_t i = 0; i <= kSegments; ++i) {
      const float a = 6.28318531f * static_cast<float>(i) / static_cast<float>(kSegments);
      points.push_back(circle.center + Vector2{std::cos(a), std::sin(a)} * circle.radius);
    }
    DrawPolyline(r, cam, points, kWidth, kWidth, circle.color, circle.color);
  }
}

void DrawWorldThrough(SdlRenderer& r, const Camera& cam) {
  for (Renderer* item : RenderSystem::Default().DrawList())
    if (InMask(cam, *item)) DrawItem(r, &cam, item);
}

// The main camera's picture handed to its image hook (Camera::RenderImage): what the world pass
// drew, read back, with a stencil of 24-bit depth where the renderers that keep their colour lie
// uppermost (every renderer, in the drawing's order, paints its shape in its mark, 1 when it keeps
// its colour, 0 when not, so a later sprite over a kept one takes the mark away); what the image
// effects leave on the screen is drawn back over the target.
void RunImageHook(SdlRenderer& r, Camera& cam, const std::vector<Renderer*>& items) {
  SDL_Renderer* sdl = r.renderer();
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return;
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  std::vector<uint32_t> read(count);
  r.SetClip(std::nullopt);
  if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), w * 4) != 0) return;
  // The target's rows run from the top, the picture's from the bottom.
  auto flipped = [w, h](size_t index) {
    const size_t row = index / static_cast<size_t>(w), column = index % static_cast<size_t>(w);
    return (static_cast<size_t>(h) - 1 - row) * static_cast<size_t>(w) + column;
  };
  std::shared_ptr<RenderTexture> source = RenderTexture::GetTemporary(w, h, 24);
  std::vector<uint32_t>& picture = source->pixels();
  for (size_t i = 0; i < count; ++i) picture[flipped(i)] = read[i] | 0xFF000000u;
  source->ClearStencil();
  SDL_Texture* previous = SDL_GetRenderTarget(sdl);
  if (SDL_Texture* marks = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)) {
    if (SDL_SetRenderTarget(sdl, marks) == 0) {
      SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
      SDL_RenderClear(sdl);
      for (Renderer* item : items) {
        if (!InMask(cam, *item)) continue;
        g_mark = item->keepsColorUnderGrayscale() ? 1.0f : 0.0f;
        DrawItem(r, &cam, item);
      }
      g_mark.reset();
      if (SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), w * 4) == 0) {
        for (size_t i = 0; i < count; ++i) {
          const size_t at = flipped(i);
          if (((read[i] >> 16) & 0xFFu) >= 128u)
            source->SetStencil(static_cast<int32_t>(at % static_cast<size_t>(w)), static_cast<int32_t>(at / static_cast<size_t>(w)), 1);
        }
      }
    }
    SDL_SetRenderTarget(sdl, previous);
    SDL_DestroyTexture(marks);
  }
  Graphics::SetScreenSize(w, h);
  cam.RenderImage(source, nullptr);
  RenderTexture::ReleaseTemporary(source);
  const std::vector<uint32_t>& screen = Graphics::Screen().pixels();
  for (size_t i = 0; i < count; ++i) read[i] = screen[flipped(i)];
  SDL_Texture* shown = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (shown == nullptr) return;
  SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
  r.SetClip(std::nullopt);
  if (SDL_UpdateTexture(shown, nullptr, read.data(), w * 4) == 0) SDL_RenderCopy(sdl, shown, nullptr, nullptr);
  SDL_DestroyTexture(shown);
}

// The world under the main camera (or the first camera that draws to the screen), then the
// camera's image hook when it has image effects. Cameras that draw into a texture never draw here.
void DrawWorldPass(SdlRenderer& r) {
  Camera* cam = Camera::main();
  if (!cam) {
    for (Camera* c : Camera::allCameras()) {
      if (!c->targetTexture()) {
        cam = c;
        break;
      }
    }
    if (!cam) return;
  }
  const std::vector<Renderer*> items = RenderSystem::Default().DrawList();
  for (Renderer* item : items)
    if (InMask(*cam, *item)) DrawItem(r, cam, item);
  if (cam->HasImageEffects()) RunImageHook(r, *cam, items);
  DrawPhysicsDebug(r, *cam);
}

}  // namespace engine
