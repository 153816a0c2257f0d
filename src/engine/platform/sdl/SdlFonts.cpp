/*
 * Finds the configured font family, opens its faces per size and weight, and measures and renders
 * text with them. Nearly every call passes through Face, which triggers Load once, picks the file
 * and keeps the open face. Advances, run widths and glyph presence are cached separately, so
 * repeated layout does not reach SDL_ttf. SdlTextMetrics sits on top: it rounds the engine's
 * fractional sizes to whole pixels, asks the library, and scales the answer back.
 */
#include "engine/platform/sdl/SdlFonts.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetFile.h"
#include "engine/core/Log.h"
#include "engine/util/String.h"

namespace engine {
namespace {

// Open faces kept before Face closes them all and starts over.
constexpr size_t kMaxOpenFaces = 48;
// Run widths kept before the cache starts over.
constexpr size_t kMaxRunWidths = 16384;

// The face of the file whose family is `family`, searching every face of a collection.
// Opening a face of a large collection costs milliseconds, so the first face, opened to count
// them, is also the first one compared.
std::optional<long> FindFace(const std::string& file, const std::string& family) {
  // The size is arbitrary here, since only the family name is read and the face is closed again.
  TTF_Font* first = TTF_OpenFontIndex(file.c_str(), 12, 0);
  if (!first) return std::nullopt;
  const long faces = std::max(1L, TTF_FontFaces(first));
  for (long i = 0; i < faces; ++i) {
    // Index 0 reuses the face already open, and each pass closes its own face before returning or
    // going on, so none stays open.
    TTF_Font* f = i == 0 ? first : TTF_OpenFontIndex(file.c_str(), 12, i);
    if (!f) continue;
    const char* name = TTF_FontFaceFamilyName(f);
    const bool match = name && family == name;
    TTF_CloseFont(f);
    if (match) return i;
  }
  return std::nullopt;
}

}  // namespace

void EnsureSdlLibraries() {
  // The static initialiser runs once, and its result is true even after a failure, so a failed
  // init is logged once and not tried again.
  static const bool ready = [] {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("[SDL] TTF_Init failed: ") + TTF_GetError());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
      Log::Error(std::string("[SDL] IMG_Init(PNG) failed: ") + IMG_GetError());
    }
    return true;
  }();
  (void)ready;
}

SdlFontLibrary::SdlFontLibrary(std::filesystem::path config) : _config(std::move(config)) {}

SdlFontLibrary::~SdlFontLibrary() {
  // After TTF_Quit the faces must no longer be passed to TTF_CloseFont. The shared library is a
  // static, so it can outlive SDL_ttf at exit.
  if (TTF_WasInit() == 0) return;
  for (auto& [key, face] : _faces) TTF_CloseFont(face);
}

std::shared_ptr<SdlFontLibrary> SdlFontLibrary::Shared() {
  static std::shared_ptr<SdlFontLibrary> shared =
      std::make_shared<SdlFontLibrary>(AssetDatabase::Default().root() / "Config" / "fonts.json");
  return shared;
}

void SdlFontLibrary::Load() {
  if (_loaded) return;
  // Set before the work, so a failed load is not repeated, or logged again, at each measurement.
  _loaded = true;
  EnsureSdlLibraries();
  const std::optional<std::string> text = ReadWholeFile(_config);
  // Parsing without exceptions yields a discarded value on bad JSON, and an unreadable file yields
  // null. Neither is an object, so both end in the error branch below.
  auto json = text ? nlohmann::ordered_json::parse(WithoutBom(*text), nullptr, false) : nlohmann::ordered_json();
  if (!json.is_object() || !json.contains("family") || !json["family"].is_string()) {
    Log::Error("[Fonts] no font: the font settings are missing or malformed (" + _config.string() +
               "); text is not drawn");
    return;
  }
  _family = json["family"].get<std::string>();
  auto pick = [&](const char* key) -> std::optional<FaceFile> {
    if (!json.contains(key) || !json[key].is_array()) return std::nullopt;
    for (const auto& entry : json[key]) {
      if (!entry.is_string()) continue;
      std::filesystem::path p = entry.get<std::string>();
      // Relative entries start from the folder above the config file's own: for
      // assets/Config/fonts.json that is assets.
      if (p.is_relative()) p = _config.parent_path().parent_path() / p;
      std::error_code ec;
      if (!std::filesystem::is_regular_file(p, ec)) continue;
      // The first listed file that holds the family wins; files that are missing or hold other
      // families are passed over.
      if (auto index = FindFace(p.string(), _family)) return FaceFile{p.string(), *index};
    }
    return std::nullopt;
  };
  _regular = pick("regular");
  _bold = pick("bold");
  // A bold file alone serves both weights, so _regular is empty only when no face was found at
  // all.
  if (!_regular) {
    _regular = _bold;
  }
  if (!_regular) {
    Log::Error("[Fonts] no font: \"" + _family + "\" was not found in the files of " + _config.string() +
               " (install fonts-noto-cjk); text is not drawn");
  }
}

bool SdlFontLibrary::Available() {
  Load();
  return _regular.has_value();
}

_TTF_Font* SdlFontLibrary::Face(int32_t pixelSize, bool bold) {
  if (!Available()) return nullptr;
  pixelSize = std::max(1, pixelSize);
  const bool useBold = bold && _bold.has_value();
  const auto key = std::make_pair(pixelSize, useBold);
  if (auto it = _faces.find(key); it != _faces.end()) return it->second;
  // Closing every face invalidates the pointers handed out before, so callers must fetch the face
  // again for each use and not store it. The width and glyph caches hold plain values and stay
  // valid.
  if (_faces.size() >= kMaxOpenFaces) {
    for (auto& [k, face] : _faces) TTF_CloseFont(face);
    _faces.clear();
  }
  const FaceFile& file = useBold ? *_bold : *_regular;
  TTF_Font* face = TTF_OpenFontIndex(file.file.c_str(), pixelSize, file.index);
  if (!face) {
    Log::Error("[Fonts] cannot open " + file.file + ": " + TTF_GetError());
    return nullptr;
  }
  // A bold request without a bold file is emboldened by the renderer.
  if (bold && !useBold) TTF_SetFontStyle(face, TTF_STYLE_BOLD);
  _faces.emplace(key, face);
  return face;
}

float SdlFontLibrary::Advance(char32_t c, int32_t pixelSize, bool bold) {
  if (c == U'\n' || c == U'\r') return 0.0f;
  // Packs the character above bit 24, the size in bits 1 to 23 and the weight in bit 0. 'A' (65)
  // at size 20 in bold gives 65 * 16777216 + 40 + 1 = 1090519081.
  const uint64_t key = (static_cast<uint64_t>(c) << 24) | (static_cast<uint64_t>(pixelSize & 0x7FFFFF) << 1) |
                       (bold ? 1u : 0u);
  if (auto it = _advances.find(key); it != _advances.end()) return it->second;
  TTF_Font* face = Face(pixelSize, bold);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  float out = 0.0f;
  if (face && TTF_GlyphMetrics32(face, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0) {
    out = static_cast<float>(advance);
  }
  // Failures are stored too, as 0, so a character that cannot be measured is asked for only once.
  _advances.emplace(key, out);
  return out;
}

float SdlFontLibrary::LineHeight(int32_t pixelSize) {
  TTF_Font* face = Face(pixelSize, false);
  // The fallback applies when no face opens: size 20 gives a line of 24.
  return face ? static_cast<float>(TTF_FontLineSkip(face)) : static_cast<float>(pixelSize) * 1.2f;
}

bool SdlFontLibrary::HasGlyph(char32_t c, bool bold) {
  const uint64_t key = (static_cast<uint64_t>(c) << 1) | (bold ? 1u : 0u);
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  // Which characters a face holds does not change with its size.
  TTF_Font* face = Face(12, bold);
  const bool has = face != nullptr && TTF_GlyphIsProvided32(face, static_cast<Uint32>(c)) != 0;
  _glyphs.emplace(key, has);
  return has;
}

SDL_Surface* SdlFontLibrary::RenderGlyph(char32_t c, int32_t pixelSize, bool bold, bool italic) {
  TTF_Font* face = Face(pixelSize, bold);
  if (!face || c == U' ' || c == U'\n' || c == U'\r' || c == U'\t') return nullptr;
  // The face is shared through the cache, so italic is added to its present style and taken off
  // after rendering; left on, it would slant later text of that size.
  const int style = TTF_GetFontStyle(face);
  if (italic) TTF_SetFontStyle(face, style | TTF_STYLE_ITALIC);
  SDL_Surface* glyph = TTF_RenderGlyph32_Blended(face, static_cast<Uint32>(c), SDL_Color{255, 255, 255, 255});
  if (italic) TTF_SetFontStyle(face, style);
  return glyph;
}

float SdlFontLibrary::Measure(std::string_view utf8, int32_t pixelSize, bool bold) {
  if (utf8.empty()) return 0.0f;
  // The key (size, weight, then the run's bytes) is built in storage kept between calls, so a run
  // measured before costs one look-up and no allocation.
  _runKey.clear();
  char digits[16];
  // Size 20 in bold with the text "Hi" gives the key "20bHi". The weight letter also ends the
  // digits, so size 2 with "0" ("2r0") cannot be mistaken for size 20.
  _runKey.append(digits, std::to_chars(digits, digits + sizeof digits, pixelSize).ptr);
  _runKey += bold ? 'b' : 'r';
  const size_t prefix = _runKey.size();
  _runKey.append(utf8);
  if (auto it = _runWidths.find(_runKey); it != _runWidths.end()) return it->second;
  TTF_Font* face = Face(pixelSize, bold);
  int w = 0, h = 0;
  // Measures the copy inside the key: SDL_ttf needs a terminating zero, which a string_view does
  // not promise. In "20bHi" the prefix is 3, so it reads "Hi".
  const float out =
      face != nullptr && TTF_SizeUTF8(face, _runKey.c_str() + prefix, &w, &h) == 0 ? static_cast<float>(w) : 0.0f;
  if (_runWidths.size() >= kMaxRunWidths) _runWidths.clear();
  _runWidths.emplace(_runKey, out);
  return out;
}

SDL_Surface* SdlFontLibrary::RenderRun(const std::string& utf8, int32_t pixelSize, bool bold, bool italic) {
  TTF_Font* face = Face(pixelSize, bold);
  // Runs of blanks alone produce no surface, though Measure still gives them a width, so callers
  // must advance by the measured width and not by the surface.
  if (!face || utf8.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
  const int style = TTF_GetFontStyle(face);
  if (italic) TTF_SetFontStyle(face, style | TTF_STYLE_ITALIC);
  SDL_Surface* run = TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (italic) TTF_SetFontStyle(face, style);
  return run;
}

// The colour is baked into the pixels here, unlike the white runs that are tinted when drawn.
SDL_Surface* SdlFontLibrary::RenderLine(const std::string& utf8, int32_t pixelSize, bool bold, uint8_t r, uint8_t g,
                                        uint8_t b) {
  TTF_Font* face = Face(pixelSize, bold);
  if (!face || utf8.empty()) return nullptr;
  return TTF_RenderUTF8_Blended(face, utf8.c_str(), SDL_Color{r, g, b, 255});
}

bool SdlFontLibrary::InstallMetrics() {
  if (!Available()) return false;
  InstallMetricsOnFirstUse();
  return true;
}

void SdlFontLibrary::InstallMetricsOnFirstUse() {
  // shared_from_this needs the library to be owned by a shared_ptr already; the metrics then keep
  // it alive.
  TextMetrics::SetCurrent(std::make_shared<SdlTextMetrics>(shared_from_this()));
}

float SdlTextMetrics::Advance(char32_t c, float fontSize, bool bold) const {
  if (!_fonts->Available()) return TextMetrics::Advance(c, fontSize, bold);
  // At least 1, so the division below is never by zero. For size 14.4 the face is opened at 14,
  // and an advance of 7 comes back as 7 * 14.4 / 14 = 7.2.
  const int32_t px = std::max(1, static_cast<int32_t>(std::lround(fontSize)));
  return _fonts->Advance(c, px, bold) * fontSize / static_cast<float>(px);
}

float SdlTextMetrics::Measure(std::u32string_view run, float fontSize, bool bold) const {
  if (!_fonts->Available()) return TextMetrics::Measure(run, fontSize, bold);
  const int32_t px = std::max(1, static_cast<int32_t>(std::lround(fontSize)));
  thread_local std::string utf8;  // kept between calls (main thread)
  utf8.clear();
  for (const char32_t c : run) str::AppendUtf8(utf8, c);
  // The width is scaled as in Advance, so it grows smoothly between the whole sizes at which faces
  // are opened.
  return _fonts->Measure(utf8, px, bold) * fontSize / static_cast<float>(px);
}

float SdlTextMetrics::LineHeight(float fontSize) const {
  if (!_fonts->Available()) return TextMetrics::LineHeight(fontSize);
  const int32_t px = std::max(1, static_cast<int32_t>(std::lround(fontSize)));
  return _fonts->LineHeight(px) * fontSize / static_cast<float>(px);
}

bool SdlTextMetrics::HasGlyph(char32_t c, bool bold) const {
  if (!_fonts->Available()) return TextMetrics::HasGlyph(c, bold);
  return _fonts->HasGlyph(c, bold);
}

}  // namespace engine
