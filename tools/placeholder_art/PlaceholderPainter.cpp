/*
 * Paints placeholder sprites pixel by pixel and saves them as PNG files where none exist.
 * WriteMissing walks the missing entries and hands each to Paint, which picks a colour from the
 * path, shapes the image by a signed distance and puts the label on top. That distance drives both
 * the soft outline and the darker rim. Surfaces are plain SDL pointers, so each function that
 * receives one must free it on every way out. A failure on one entry is noted in the report and
 * the loop moves on to the next.
 */
#include "PlaceholderPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/assets/AssetPath.h"
#include "engine/platform/sdl/SdlFonts.h"

namespace placeholder {
namespace {

struct Rgb {
  float r, g, b;
};

// 32-bit FNV-1a, where unsigned wraparound is part of the hash. Unlike std::hash, its result does
// not depend on the standard library, so colours stay the same across builds.
uint32_t Fnv1a(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// A saturated, mid-bright colour picked by the name.
Rgb ColourOf(const std::string& path) {
  const float hue = static_cast<float>(Fnv1a(path) % 360u);
  const float s = 0.55f, v = 0.85f;
  // HSV to RGB: c is the strongest channel, x the second one within the 60-degree sector, and m
  // lifts all three. Hue 90 falls in sector 1 with x = c / 2 and gives about (0.62, 0.85, 0.38).
  const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1.0f)), m = v - c;
  Rgb out{0, 0, 0};
  switch (static_cast<int>(hue / 60.0f)) {
    case 0: out = {c, x, 0}; break;
    case 1: out = {x, c, 0}; break;
    case 2: out = {0, c, x}; break;
    case 3: out = {0, x, c}; break;
    case 4: out = {x, 0, c}; break;
    default: out = {c, 0, x}; break;
  }
  return {out.r + m, out.g + m, out.b + m};
}

float RoundedBox(float px, float py, float half, float radius) {
  // Measures against a box shrunk by the radius, then takes the radius off, which rounds the
  // corners. The root covers points beyond the shrunk box and the min term those within it: with
  // half 47 and radius 12 the centre gives 0 - 35 - 12 = -47.
  const float qx = std::fabs(px) - (half - radius), qy = std::fabs(py) - (half - radius);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance (pixels, negative inside) of the kind's outline around the centre.
float Distance(Kind kind, float px, float py, float size) {
  const float half = size * 0.5f - 3.0f;
  switch (kind) {
    case Kind::Enemy: return std::sqrt(px * px + py * py) - half;
    // The sum of the absolute offsets grows √2 times as fast as the real distance to a slanted
    // side; the factor brings it back to pixels, so the rim is as wide as on the other shapes.
    case Kind::Currency: return (std::fabs(px) + std::fabs(py) - half) * 0.70710678f;
    case Kind::Hero: return RoundedBox(px, py, half, size * 0.18f);
    case Kind::Panel: return RoundedBox(px, py, size * 0.5f - 1.0f, kPanelBorder * 0.5f);
  }
  return 1.0f;
}

void Put(uint8_t* p, Rgb c, float alpha) {
  // Clamped before the cast, since a float outside the range of uint8_t would not convert to a
  // meaningful byte.
  auto channel = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  p[0] = channel(c.r);
  p[1] = channel(c.g);
  p[2] = channel(c.b);
  p[3] = channel(alpha);
}

// The line at the largest size from 20 px down to 8 px that fits the room (the smallest when
// none does).
SDL_Surface* FitLine(const std::string& text, int room, engine::SdlFontLibrary& fonts) {
  SDL_Surface* line = nullptr;
  for (int px = 20; px >= 8; px -= 2) {
    // Frees the previous, too wide attempt before rendering the next. The last one is returned and
    // belongs to the caller; it is null when rendering failed.
    if (line) SDL_FreeSurface(line);
    line = fonts.RenderLine(text, px, true, 255, 255, 255);
    if (!line || line->w <= room) break;
  }
  return line;
}

// White with a dark copy one pixel down-right, so it reads on light colours; centred on
// `centreY`, cut to the room.
void BlitLine(SDL_Surface* target, SDL_Surface* line, int room, int centreY) {
  const int w = std::min(line->w, room);
  // Cuts equally at both ends: a line of 100 pixels in a room of 84 loses 8 on each side.
  SDL_Rect src{(line->w - w) / 2, 0, w, line->h};
  SDL_Rect at{(target->w - w) / 2, centreY - line->h / 2, w, line->h};
  SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
  // The shadow needs its own surface because the colour modulation would stay on the line and
  // blacken the white text too. If the copy fails, the white text is drawn alone.
  if (SDL_Surface* dark = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0)) {
    SDL_SetSurfaceColorMod(dark, 0, 0, 0);
    SDL_SetSurfaceBlendMode(dark, SDL_BLENDMODE_BLEND);
    SDL_Rect off{at.x + 1, at.y + 1, at.w, at.h};
    SDL_BlitSurface(dark, &src, target, &off);
    SDL_FreeSurface(dark);
  }
  SDL_BlitSurface(line, &src, target, &at);
}

// The sprite's name across the middle; a name too long for one line breaks at the "_" or
// blank nearest its middle.
void DrawLabel(SDL_Surface* target, const std::string& label, engine::SdlFontLibrary* fonts, bool panel) {
  if (!fonts || !fonts->Available() || label.empty()) return;
  const int room = target->w - (panel ? kPanelBorder : 12);
  SDL_Surface* one = FitLine(label, room, *fonts);
  if (!one) return;
  size_t cut = std::string::npos;
  if (one->w > room) {
    // The first and last characters are left out so that neither half can be empty.
    for (size_t i = 1; i + 1 < label.size(); ++i) {
      // Compares doubled positions with the length to stay in integers. In "UI_frame_item" (13
      // characters) the "_" at 2 scores 9 and the one at 8 scores 3, so it splits into "UI_frame"
      // and "item".
      if ((label[i] == '_' || label[i] == ' ') &&
          (cut == std::string::npos || std::abs(static_cast<long>(i) * 2 - static_cast<long>(label.size())) <
                                           std::abs(static_cast<long>(cut) * 2 - static_cast<long>(label.size())))) {
        cut = i;
      }
    }
  }
  if (cut == std::string::npos) {
    BlitLine(target, one, room, target->h / 2);
    SDL_FreeSurface(one);
    return;
  }
  SDL_FreeSurface(one);
  SDL_Surface* top = FitLine(label.substr(0, cut), room, *fonts);
  SDL_Surface* bottom = FitLine(label.substr(cut + 1), room, *fonts);
  if (top && bottom) {
    // Half the taller line on each side of the middle keeps the two lines from overlapping.
    const int gap = std::max(top->h, bottom->h) / 2;
    BlitLine(target, top, room, target->h / 2 - gap);
    BlitLine(target, bottom, room, target->h / 2 + gap);
  }
  if (top) SDL_FreeSurface(top);
  if (bottom) SDL_FreeSurface(bottom);
}

}  // namespace

SDL_Surface* Paint(const Entry& entry, engine::SdlFontLibrary* fonts) {
  const bool panel = entry.kind == Kind::Panel;
  const int size = panel ? kPanelSize : kIconSize;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  const Rgb fill = ColourOf(entry.path);
  const Rgb edge{fill.r * 0.45f, fill.g * 0.45f, fill.b * 0.45f};
  const Rgb inner{fill.r * 0.35f + 0.1f, fill.g * 0.35f + 0.1f, fill.b * 0.35f + 0.1f};
  const float centre = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    // Steps by pitch, not by width, since SDL may pad the rows.
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < size; ++x) {
      const float px = x + 0.5f - centre, py = y + 0.5f - centre;
      const float d = Distance(entry.kind, px, py, static_cast<float>(size));
      // The outline fades over one pixel: fully opaque at -0.5, half at 0 and clear from 0.5 on.
      // The rim colour takes the outermost three pixels.
      const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      Rgb c = d > -3.0f ? edge : fill;
      if (panel) {
        // The frame is the border band; the middle, which stretches, is a darker plate.
        const float band = std::min({x + 0.5f, y + 0.5f, size - x - 0.5f, size - y - 0.5f});
        // With a border of 24 the plate starts where the pixel centre lies more than 18 pixels
        // from the nearest side; the rim keeps its own colour.
        if (d <= -3.0f && band > kPanelBorder - 6) c = inner;
      }
      Put(row + x * 4, c, coverage);
    }
  }
  const size_t slash = entry.path.rfind('/');
  DrawLabel(s, slash == std::string::npos ? entry.path : entry.path.substr(slash + 1), fonts, panel);
  return s;
}

Report WriteMissing(const std::filesystem::path& assetsRoot, const List& list,
                    std::shared_ptr<engine::SdlFontLibrary> fonts) {
  Report report;
  engine::EnsureSdlLibraries();
  const auto missing = Missing(assetsRoot, list);
  report.kept = list.entries.size() - missing.size();
  for (const Entry& e : missing) {
    const auto file = engine::ResolveAssetPath(assetsRoot, e.path + ".png");
    if (!file) {
      report.errors.push_back(e.path + ": refused path");
      continue;
    }
    std::error_code ec;
    // The error code is not looked at here: without the folder, saving the PNG fails and that is
    // reported.
    std::filesystem::create_directories(file->parent_path(), ec);
    SDL_Surface* image = Paint(e, fonts.get());
    if (!image || IMG_SavePNG(image, file->string().c_str()) != 0) {
      report.errors.push_back(e.path + ": " + IMG_GetError());
      if (image) SDL_FreeSurface(image);
      continue;
    }
    SDL_FreeSurface(image);
    if (e.kind == Kind::Panel) {
      auto sidecar = *file;
      // Appended to the whole name, so "frame.png" gets "frame.png.json". An existing sidecar
      // keeps its contents even though the PNG is new.
      sidecar += ".json";
      if (!std::filesystem::exists(sidecar, ec)) {
        std::ofstream out(sidecar, std::ios::binary);
        const int b = kPanelBorder;
        out << "{\"border\": [" << b << ", " << b << ", " << b << ", " << b << "]}\n";
      }
    }
    report.written.push_back(e.path);
  }
  return report;
}

}  // namespace placeholder
