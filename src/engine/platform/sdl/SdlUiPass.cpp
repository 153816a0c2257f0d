// The UI pass of SdlRenderer: images (simple, sliced, filled, preserve-aspect), raw images of
// render textures, texts (with their corner gradients and shines) and UI particles of the draw list, each
// tinted by its colour times its effective alpha and cut to its masks.
// Geometry is computed in the element's local rectangle and mapped through its four screen
// corners, so rotated and scaled elements draw as the transformed quads they are.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/GameObject.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/InlineSprite.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RoundedImage.h"
#include "engine/ui/UIShiny.h"
#include "engine/ui/UiParticles.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/String.h"

namespace engine {
namespace {

// Canvas units per sprite pixel at a sprite's pixels per unit (100 is one to one).
constexpr float kReferencePixelsPerUnit = 100.0f;

// Local rectangle -> screen, through the item's corners.
struct LocalToScreen {
  std::array<Vector2, 4> corners;  // bl, tl, tr, br
  Rect rect;

  Vector2 operator()(float x, float y) const {
    const float u = rect.width != 0.0f ? (x - rect.x) / rect.width : 0.0f;
    const float v = rect.height != 0.0f ? (y - rect.y) / rect.height : 0.0f;
    return corners[0] + (corners[3] - corners[0]) * u + (corners[1] - corners[0]) * v;
  }
  // Screen pixels per local unit (along the vertical side).
  float Scale() const {
    return rect.height != 0.0f ? Vector2::Distance(corners[1], corners[0]) / std::abs(rect.height) : 1.0f;
  }
};

// A local rectangle's corners on the screen: bl, tl, tr, br.
std::array<Vector2, 4> ScreenCorners(const LocalToScreen& map, Rect local) {
  return {map(local.xMin(), local.yMin()), map(local.xMin(), local.yMax()), map(local.xMax(), local.yMax()),
          map(local.xMax(), local.yMin())};
}

// A local rectangle with texture coordinates (u right, v up from the image's bottom).
void DrawPiece(SdlRenderer& r, const LocalToScreen& map, Rect local, Rect tex, SDL_Texture* texture, Color color) {
  if (local.width <= 0.0f || local.height <= 0.0f) return;
  const std::array<Vector2, 4> corners = ScreenCorners(map, local);
  const std::array<Vector2, 4> uv{Vector2{tex.xMin(), 1.0f - tex.yMin()}, Vector2{tex.xMin(), 1.0f - tex.yMax()},
                                  Vector2{tex.xMax(), 1.0f - tex.yMax()}, Vector2{tex.xMax(), 1.0f - tex.yMin()}};
  r.DrawQuad(corners, texture, uv, color);
}

// A vertical slice [u0, u1] (fractions of the width) of a local rectangle and of its whole
// texture, with a colour per corner (bl, tl, tr, br).
void DrawSlice(SdlRenderer& r, const LocalToScreen& map, Rect local, float u0, float u1, SDL_Texture* texture,
               const std::array<Color, 4>& colors) {
  const Rect slice{local.x + local.width * u0, local.y, local.width * (u1 - u0), local.height};
  if (slice.width <= 0.0f || slice.height <= 0.0f) return;
  const std::array<Vector2, 4> uv{Vector2{u0, 1}, Vector2{u0, 0}, Vector2{u1, 0}, Vector2{u1, 1}};
  r.DrawQuad(ScreenCorners(map, slice), texture, uv, colors);
}

// Text drawn with the label's four-corner gradient: each character's quad takes the four corner
// colours in place of the run's colour, their alphas times the run's (which carries the label's
// fades). `starts` holds where each character of the drawn texture begins (fractions of its
// width, ascending, the first 0); a single glyph has {0}.
void DrawGradientPiece(SdlRenderer& r, const LocalToScreen& map, Rect local, SDL_Texture* texture, Color color,
                       const Text::VertexGradient& g, const std::vector<float>& starts) {
  if (local.width <= 0.0f || local.height <= 0.0f) return;
  auto faded = [&](Color corner) { return corner.WithAlpha(corner.a * color.a); };
  const std::array<Color, 4> colors{faded(g.bottomLeft), faded(g.topLeft), faded(g.topRight), faded(g.bottomRight)};
  for (size_t c = 0; c < starts.size(); ++c)
    DrawSlice(r, map, local, starts[c], c + 1 < starts.size() ? starts[c + 1] : 1.0f, texture, colors);
}

// A shine's band over one drawn piece of text (its texture whole over `local`): white over the
// piece's ink, opaque by the band's intensity times the piece's alpha. The band is cut where its
// intensity bends (edges and centre), so each slice blends linearly as the band does. `area` is
// the label's rectangle the band's fractions are of.
void DrawShine(SdlRenderer& r, const LocalToScreen& map, Rect local, SDL_Texture* texture, float alpha,
               const UIShiny::Band& band, Rect area) {
  if (local.width <= 0.0f || local.height <= 0.0f || area.width <= 0.0f || alpha <= 0.0f) return;
  auto toLocal = [&](float f) { return area.x + f * area.width; };
  auto intensity = [&](float x) { return band.IntensityAt((x - area.x) / area.width) * alpha; };
  std::vector<float> cuts{local.xMin()};
  for (float f : {band.left, band.centre, band.right}) {
    const float x = toLocal(f);
    if (x > cuts.back() && x < local.xMax()) cuts.push_back(x);
  }
  cuts.push_back(local.xMax());
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float a = intensity(cuts[i]), b = intensity(cuts[i + 1]);
    if (a <= 0.0f && b <= 0.0f) continue;
    const Color left = Color::White().WithAlpha(a), right = Color::White().WithAlpha(b);
    DrawSlice(r, map, local, (cuts[i] - local.x) / local.width, (cuts[i + 1] - local.x) / local.width, texture,
              {left, left, right, right});
  }
}

Rect PreserveAspect(Rect area, Vector2 spriteSize, Vector2 pivot) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return area;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  const float rectRatio = area.width / area.height;
  if (spriteRatio > rectRatio) {
    const float h = area.width / spriteRatio;
    area.y += (area.height - h) * pivot.y;
    area.height = h;
  } else {
    const float w = area.height * spriteRatio;
    area.x += (area.width - w) * pivot.x;
    area.width = w;
  }
  return area;
}

// Moves the inner cuts of an upright sliced image (xs[1], xs[2], ys[1], ys[2], local units) onto
// whole target pixels. Its thin edge pieces go to the triangles and its large ones are copied as
// rectangles with rounded edges; a cut between the two on a fraction of a pixel leaves a column (or
// a row) that neither covers, or both, and it shows as a seam line down the frame.
void SnapInnerCuts(const SdlRenderer& r, const LocalToScreen& map, float xs[4], float ys[4]) {
  const Rect area = map.rect;
  const Vector2 o = r.ToTarget(map(area.xMin(), area.yMin()));
  const Vector2 across = r.ToTarget(map(area.xMax(), area.yMin()));
  const Vector2 up = r.ToTarget(map(area.xMin(), area.yMax()));
  constexpr float kEps = 0.01f;
  if (std::abs(across.y - o.y) > kEps || std::abs(up.x - o.x) > kEps) return;  // turned: left as it is
  auto snap = [](float cuts[4], float from, float to) {
    if (std::abs(to - from) < kEps) return;
    for (int i : {1, 2}) {
      const float target = from + (to - from) * (cuts[i] - cuts[0]) / (cuts[3] - cuts[0]);
      const float snapped = cuts[0] + (std::round(target) - from) / (to - from) * (cuts[3] - cuts[0]);
      cuts[i] = std::clamp(snapped, cuts[0], cuts[3]);
    }
    cuts[2] = std::max(cuts[2], cuts[1]);
  };
  if (area.width > 0.0f) snap(xs, o.x, across.x);
  if (area.height > 0.0f) snap(ys, o.y, up.y);
}

void DrawSliced(SdlRenderer& r, const LocalToScreen& map, const Image& image, SDL_Texture* texture, Color color) {
  const Sprite& sprite = *image.sprite();
  const Rect area = map.rect;
  const float unit = kReferencePixelsPerUnit / sprite.pixelsPerUnit();
  const SpriteBorder& px = sprite.border();
  float l = px.left * unit, rt = px.right * unit, b = px.bottom * unit, t = px.top * unit;
  // Borders wider than the element shrink evenly on that axis.
  if (l + rt > area.width && l + rt > 0.0f) {
    const float s = area.width / (l + rt);
    l *= s;
    rt *= s;
  }
  if (b + t > area.height && b + t > 0.0f) {
    const float s = area.height / (b + t);
    b *= s;
    t *= s;
  }
  const float w = static_cast<float>(sprite.width()), h = static_cast<float>(sprite.height());
  float xs[4] = {area.xMin(), area.xMin() + l, area.xMax() - rt, area.xMax()};
  float ys[4] = {area.yMin(), area.yMin() + b, area.yMax() - t, area.yMax()};
  SnapInnerCuts(r, map, xs, ys);
  const float us[4] = {0.0f, px.left / w, 1.0f - px.right / w, 1.0f};
  const float vs[4] = {0.0f, px.bottom / h, 1.0f - px.top / h, 1.0f};
  for (int iy = 0; iy < 3; ++iy) {
    for (int ix = 0; ix < 3; ++ix) {
      DrawPiece(r, map, Rect{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]},
                Rect{us[ix], vs[iy], us[ix + 1] - us[ix], vs[iy + 1] - vs[iy]}, texture, color);
    }
  }
}

// Point on the unit square's boundary hit by a ray from `centre` (inside or on the square).
Vector2 RayToSquareEdge(Vector2 centre, float radians) {
  const float dx = std::cos(radians), dy = std::sin(radians);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1.0f - centre.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -centre.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - centre.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -centre.y / dy);
  return {std::clamp(centre.x + dx * t, 0.0f, 1.0f), std::clamp(centre.y + dy * t, 0.0f, 1.0f)};
}

// Radial fills sweep clockwise: 90 around the bottom-left corner from the top edge, 180
// around the bottom middle from the left, 360 around the centre from the bottom.
void DrawRadial(SdlRenderer& r, const LocalToScreen& map, Rect area, Image::FillMethod method, float amount,
                SDL_Texture* texture, Color color) {
  constexpr float kPi = 3.14159265358979f;
  Vector2 centre;
  float start = 0.0f, total = 0.0f;
  switch (method) {
    case Image::FillMethod::Radial90: centre = {0.0f, 0.0f}; start = kPi / 2; total = kPi / 2; break;
    case Image::FillMethod::Radial180: centre = {0.5f, 0.0f}; start = kPi; total = kPi; break;
    default: centre = {0.5f, 0.5f}; start = 1.5f * kPi; total = 2.0f * kPi; break;
  }
  const float end = start - total * amount;
  // Angles where the boundary turns (the square's corners) inside the sweep, plus its ends.
  std::vector<float> angles{start};
  const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  for (const Vector2& c : corners) {
    const Vector2 d = c - centre;
    if (d.sqrMagnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x);
    while (a > start) a -= 2.0f * kPi;
    while (a <= start - 2.0f * kPi) a += 2.0f * kPi;
    if (a < start && a > end) angles.push_back(a);
  }
  angles.push_back(end);
  std::sort(angles.begin(), angles.end(), std::greater<float>());
  std::vector<Vector2> points, uv;
  auto add = [&](Vector2 n) {
    points.push_back(map(area.x + n.x * area.width, area.y + n.y * area.height));
    uv.push_back({n.x, 1.0f - n.y});
  };
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    add(centre);
    add(RayToSquareEdge(centre, angles[i]));
    add(RayToSquareEdge(centre, angles[i + 1]));
  }
  r.DrawTriangles(points, uv, texture, color);
}

// A curved-corner image's last outline as a fan from the rectangle's centre, the sprite mapped
// over the whole rectangle.
void DrawRoundedOutline(SdlRenderer& r, const LocalToScreen& map, const std::vector<Vector2>& outline,
                        SDL_Texture* texture, Color color) {
  const Rect area = map.rect;
  std::vector<Vector2> points;
  std::vector<Vector2> uv;
  points.reserve(outline.size() * 3);
  uv.reserve(outline.size() * 3);
  auto add = [&](Vector2 n) {
    points.push_back(map(area.x + n.x * area.width, area.y + n.y * area.height));
    uv.push_back({n.x, 1.0f - n.y});
  };
  for (size_t i = 0; i < outline.size(); ++i) {
    add({0.5f, 0.5f});
    add(outline[i]);
    add(outline[(i + 1) % outline.size()]);
  }
  r.DrawTriangles(points, uv, texture, color);
}

void DrawImage(SdlRenderer& r, const UiDrawItem& item, const Image& image) {
  const RectTransform* rt = image.rectTransform();
  LocalToScreen map{item.corners, rt->rect()};
  if (map.rect.width <= 0.0f || map.rect.height <= 0.0f) return;
  const Color color = image.color().WithAlpha(item.alpha);
  const auto& sprite = image.sprite();
  SDL_Texture* texture = r.SpriteTexture(sprite);
  if (const auto* rounded = dynamic_cast<const RoundedImage*>(&image);
      rounded != nullptr && rounded->Outline().size() >= 3 && image.type() != Image::Type::Filled) {
    DrawRoundedOutline(r, map, rounded->Outline(), texture, color);
    return;
  }
  const bool sliced = sprite && (image.type() == Image::Type::Sliced || image.type() == Image::Type::Tiled) &&
                      !sprite->border().IsZero();
  if (sliced) {
    DrawSliced(r, map, image, texture, color);
    return;
  }
  Rect area = map.rect;
  if (sprite && image.preserveAspect() &&
      (image.type() == Image::Type::Simple || image.type() == Image::Type::Filled)) {
    area = PreserveAspect(area, sprite->size(), rt->pivot());
  }
  if (image.type() != Image::Type::Filled) {
    DrawPiece(r, map, area, Rect{0, 0, 1, 1}, texture, color);
    return;
  }
  const float amount = image.fillAmount();
  if (amount <= 0.0f) return;
  switch (image.fillMethod()) {
    case Image::FillMethod::Horizontal:
      DrawPiece(r, map, Rect{area.x, area.y, area.width * amount, area.height}, Rect{0, 0, amount, 1}, texture, color);
      break;
    case Image::FillMethod::Vertical:
      DrawPiece(r, map, Rect{area.x, area.y, area.width, area.height * amount}, Rect{0, 0, 1, amount}, texture, color);
      break;
    default: DrawRadial(r, map, area, image.fillMethod(), amount, texture, color); break;
  }
}

// A render texture's image over the element (uvRect picks its part); a plain quad without one.
void DrawRawImage(SdlRenderer& r, const UiDrawItem& item, const RawImage& image) {
  LocalToScreen map{item.corners, image.rectTransform()->rect()};
  const std::shared_ptr<RenderTexture>& texture = image.texture();
  SDL_Texture* sdl = texture ? r.TargetTexture(*texture) : nullptr;
  if (texture && sdl == nullptr) return;
  r.SetClip(item.clip);  // an image made just now was cleared with the clip off
  DrawPiece(r, map, map.rect, image.uvRect(), sdl, image.color().WithAlpha(item.alpha));
}

// A glyph's rim: the glyph in the rim's colour at the eight sides of where it stands.
void DrawGlyphOutline(SdlRenderer& r, const LocalToScreen& map, const Rect& local, SDL_Texture* texture,
                      const std::optional<Text::GlyphOutline>& outline, float alpha) {
  if (!outline || outline->width <= 0.0f || alpha <= 0.0f) return;
  const Color rim = outline->color.WithAlpha(outline->color.a * alpha);
  const float w = outline->width;
  for (int32_t dy = -1; dy <= 1; ++dy)
    for (int32_t dx = -1; dx <= 1; ++dx) {
      if (dx == 0 && dy == 0) continue;
      const Rect shifted{local.x + static_cast<float>(dx) * w, local.y + static_cast<float>(dy) * w, local.width, local.height};
      DrawPiece(r, map, shifted, Rect{0, 0, 1, 1}, texture, rim);
    }
}

void DrawText(SdlRenderer& r, const UiDrawItem& item, const Text& text) {
  if (!r.fonts().Available()) return;
  const RectTransform* rt = text.rectTransform();
  LocalToScreen map{item.corners, rt->rect()};
  const RichText& parsed = text.Parsed();
  if (parsed.chars.empty() || text.fontSize() <= 0.0f) return;
  const TextLayout& layout = text.Layout();
  // Text is rendered at the size it covers on the target, then mapped back to local units.
  const float fontSize = text.EffectiveFontSize();
  const float pixelsPerUnit = map.Scale() * r.TargetScale();
  const int32_t pixelSize = std::max(1, static_cast<int32_t>(std::lround(fontSize * pixelsPerUnit)));
  const float groupAlpha = CanvasGroup::EffectiveAlpha(text.gameObject());
  const size_t overrideCount = text.glyphOverrideCount();
  const std::optional<UIShiny::Band> shine = UIShiny::DrawnOn(text.gameObject());
  const bool truncate = text.overflowMode() == TextOverflowMode::Truncate;
  const Rect bounds = rt->rect();
  const auto outside = [&](const Rect& quad) {
    return truncate && (quad.xMin() < bounds.xMin() || quad.xMax() > bounds.xMax() || quad.yMin() < bounds.yMin() ||
                        quad.yMax() > bounds.yMax());
  };
  if (const Text::TextMesh* mesh = text.drawsMeshVertices() ? text.mesh() : nullptr) {
    // Glyphs moved corner by corner: each over the box its four corners span, in its first
    // corner's colour, rendered at the size the box has against its laid-out height.
    const size_t quads = std::min(layout.glyphs.size(), mesh->vertexCount() / 4);
    for (size_t k = 0; k < quads; ++k) {
      const GlyphBox& g = layout.glyphs[k];
      const Vector3* v = &mesh->vertices[k * 4];
      const Text::Color32 c32 = mesh->colors32[k * 4];
      Color color{c32.r / 255.0f, c32.g / 255.0f, c32.b / 255.0f, c32.a / 255.0f};
      color.a *= groupAlpha * text.color().a;
      if (color.a <= 0.0f) continue;
      float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
      for (int32_t i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].x), x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y), y1 = std::max(y1, v[i].y);
      }
      const Rect quad{x0, y0, x1 - x0, y1 - y0};
      if (quad.width <= 0.0f || quad.height <= 0.0f || g.box.height <= 0.0f || outside(quad)) continue;
      const size_t i = static_cast<size_t>(g.charIndex);
      const float scale = quad.height / g.box.height;
      const int32_t size = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(pixelSize) * scale)));
      const auto& glyph = r.GlyphTexture(parsed.chars[i], size, parsed.styles[i].bold, parsed.styles[i].italic);
      if (!glyph.texture) continue;
      DrawGlyphOutline(r, map, quad, glyph.texture, text.glyphOutline(), color.a);
      DrawPiece(r, map, quad, Rect{0, 0, 1, 1}, glyph.texture, color);
      if (shine) DrawShine(r, map, quad, glyph.texture, color.a, *shine, map.rect);
    }
    return;
  }
  if (overrideCount > 0) {
    // Animated glyphs: each at its own place, size and colour.
    for (size_t k = 0; k < layout.glyphs.size(); ++k) {
      const GlyphBox& g = layout.glyphs[k];
      const size_t i = static_cast<size_t>(g.charIndex);
      if (k >= overrideCount) break;
      const Text::GlyphOverride& o = text.glyphOverrides()[k];
      Color color = o.color;
      color.a *= groupAlpha * text.color().a;
      if (color.a <= 0.0f || o.scale <= 0.0f) continue;
      const int32_t size = std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(pixelSize) * o.scale)));
      const char32_t c = o.character != 0 ? o.character : parsed.chars[i];
      const auto& glyph = r.GlyphTexture(c, size, parsed.styles[i].bold, parsed.styles[i].italic);
      if (!glyph.texture) continue;
      const float perPixel = fontSize * o.scale / static_cast<float>(size);
      const float w = static_cast<float>(glyph.width) * perPixel;
      const float h = static_cast<float>(glyph.height) * perPixel;
      const Rect local{o.position.x, o.position.y - h, w, h};
      if (outside(local)) continue;
      DrawGlyphOutline(r, map, local, glyph.texture, text.glyphOutline(), color.a);
      if (text.vertexGradient()) {
        static const std::vector<float> kWhole{0.0f};
        DrawGradientPiece(r, map, local, glyph.texture, color, *text.vertexGradient(), kWhole);
      } else {
        DrawPiece(r, map, local, Rect{0, 0, 1, 1}, glyph.texture, color);
      }
      if (shine) DrawShine(r, map, local, glyph.texture, color.a, *shine, map.rect);
    }
    return;
  }
  // Runs of one line are placed one after the other at the widths they are drawn at. The layout
  // measured them at the font's reference size; drawn at the target's (smaller) pixel size, a
  // run's hinted glyphs come out a little wider than that measure scaled down, so a run set at
  // its measured place would cover the end of the run before it (a coloured figure over the
  // "+" or the space in front of it). Each line keeps its alignment with its drawn width.
  struct Piece {
    int32_t line = 0;
    float layoutX = 0.0f;
    float layoutWidth = 0.0f;
    float width = 0.0f;   // as drawn
    float height = 0.0f;  // as drawn
    float top = 0.0f;     // the line box's top
    SDL_Texture* texture = nullptr;
    Color color;
    bool sprite = false;  // an inline sprite keeps its own colours under a gradient
    std::vector<float> starts;  // where each character begins (fractions of the width)
  };
  const std::optional<Text::VertexGradient>& gradient = text.vertexGradient();
  std::vector<Piece> pieces;
  std::vector<std::string> spriteNames;
  std::string run;
  const std::vector<GlyphBox>& glyphs = layout.glyphs;
  for (size_t k = 0; k < glyphs.size();) {
    const GlyphBox& g = glyphs[k];
    const size_t i = static_cast<size_t>(g.charIndex);
    const RichCharStyle& style = parsed.styles[i];
    if (parsed.chars[i] == INLINE_SPRITE_CHAR) {
      // An inline sprite: a square of the font size on the glyph's line, in the text's alpha,
      // centred on the middle of the line's capitals (for the game's font 0.71 em under the top
      // of the line the runs are drawn from), so it sits among the words rather than over them.
      if (spriteNames.empty()) spriteNames = InlineSpriteNames(text.text());
      const size_t n = static_cast<size_t>(std::count(parsed.chars.begin(), parsed.chars.begin() + static_cast<std::ptrdiff_t>(i), INLINE_SPRITE_CHAR));
      const std::shared_ptr<const Sprite> sprite = n < spriteNames.size() ? ResolveInlineSprite(spriteNames[n]) : nullptr;
      constexpr float CAPITALS_MIDDLE_EM = 0.71f;
      const float top = g.box.yMax() - (CAPITALS_MIDDLE_EM - 0.5f) * fontSize;
      Piece piece{g.line, g.box.x, g.box.width, fontSize, fontSize, top, nullptr, Color::White(), true, {}};
      piece.texture = sprite != nullptr ? r.SpriteTexture(sprite) : nullptr;
      piece.color.a = groupAlpha * text.color().a;
      pieces.push_back(piece);
      ++k;
      continue;
    }
    // The run: the following characters of the line in the same look, drawn whole so the font
    // spaces and kerns them as the layout measured them.
    size_t end = k + 1;
    while (end < glyphs.size() && glyphs[end].line == g.line && glyphs[end].charIndex == glyphs[end - 1].charIndex + 1) {
      const size_t j = static_cast<size_t>(glyphs[end].charIndex);
      const RichCharStyle& next = parsed.styles[j];
      if (parsed.chars[j] == INLINE_SPRITE_CHAR || next.bold != style.bold || next.italic != style.italic ||
          next.color != style.color)
        break;
      ++end;
    }
    run.clear();
    for (size_t q = k; q < end; ++q) str::AppendUtf8(run, parsed.chars[static_cast<size_t>(glyphs[q].charIndex)]);
    const float layoutWidth = glyphs[end - 1].box.xMax() - g.box.x;
    Piece piece{g.line, g.box.x, layoutWidth, layoutWidth, 0.0f, g.box.yMax(), nullptr, Color::White(), false, {}};
    // The drawn run stretches the measured one about evenly, so its characters begin at the same
    // fractions of its width as they were measured at.
    if (gradient) {
      for (size_t q = k; q < end; ++q)
        piece.starts.push_back(layoutWidth > 0.0f ? (glyphs[q].box.x - g.box.x) / layoutWidth : 0.0f);
    }
    k = end;
    const auto& drawn = r.RunTexture(run, pixelSize, style.bold, style.italic);
    if (drawn.texture) {
      // One texture pixel to one target pixel: the rounded pixel size differs a little from the
      // exact one, and a copy scaled by that little drops whole columns, a thin glyph's (an
      // apostrophe's, an i's dot) among them.
      piece.texture = drawn.texture;
      piece.width = static_cast<float>(drawn.width) / pixelsPerUnit;
      piece.height = static_cast<float>(drawn.height) / pixelsPerUnit;
      piece.color = style.color.value_or(text.color());
      piece.color.a *= groupAlpha;
    }
    pieces.push_back(std::move(piece));
  }
  const float alignX = AlignmentX(text.alignment());
  for (size_t first = 0; first < pieces.size();) {
    size_t last = first;
    float layoutWidth = 0.0f;
    float width = 0.0f;
    for (; last < pieces.size() && pieces[last].line == pieces[first].line; ++last) {
      layoutWidth = pieces[last].layoutX + pieces[last].layoutWidth - pieces[first].layoutX;
      width += pieces[last].width;
    }
    float x = pieces[first].layoutX + (layoutWidth - width) * alignX;
    for (size_t p = first; p < last; ++p) {
      const Piece& piece = pieces[p];
      const Rect local{x, piece.top - piece.height, piece.width, piece.height};
      if (piece.texture != nullptr && gradient && !piece.sprite) {
        DrawGradientPiece(r, map, local, piece.texture, piece.color, *gradient, piece.starts);
      } else if (piece.texture != nullptr) {
        DrawPiece(r, map, local, Rect{0, 0, 1, 1}, piece.texture, piece.color);
      }
      if (piece.texture != nullptr && shine && !piece.sprite)
        DrawShine(r, map, local, piece.texture, piece.color.a, *shine, map.rect);
      x += piece.width;
    }
    first = last;
  }
}

// Each live particle as the renderer's soft dot, faded with the element's groups.
void DrawUiParticles(SdlRenderer& r, const UiDrawItem& item, const UiParticles& particles) {
  const std::array<Vector2, 4> uv{Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}};
  const float groups = particles.alpha() > 0.0f ? item.alpha / particles.alpha() : 0.0f;
  for (const UiParticles::Quad& quad : particles.Quads())
    r.DrawQuad(quad.corners, r.ParticleTexture(), uv, quad.color.WithAlpha(quad.color.a * groups));
}

}  // namespace

void DrawUiPass(SdlRenderer& r) {
  for (const UiDrawItem& item : UiSystem::Current().BuildDrawList()) {
    if (item.clip && (item.clip->width <= 0.0f || item.clip->height <= 0.0f)) continue;
    r.SetClip(item.clip);
    if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      DrawImage(r, item, *image);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      DrawText(r, item, *text);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(item.graphic)) {
      DrawRawImage(r, item, *raw);
    } else if (const auto* particles = dynamic_cast<const UiParticles*>(item.graphic)) {
      DrawUiParticles(r, item, *particles);
    }
  }
  r.SetClip(std::nullopt);
}

}  // namespace engine
