#pragma once
// Text faces for the SDL backend: the family named in assets/Config/fonts.json ("Noto Sans CJK
// KR" of Debian's fonts-noto-cjk), regular and bold, opened per pixel size on first use and
// kept. The library answers glyph advances and line heights (SdlTextMetrics installs them as
// the engine's TextMetrics, so layout, preferred sizes and link hits use the real font) and
// renders text white, to be tinted when drawn: whole runs of one style, shaped and kerned by the
// library, measured by the same call that draws them, so layout and drawing agree. Without a usable face it logs one
// error, measures with the headless metrics and draws no text. Main thread only.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/TextLayout.h"

struct _TTF_Font;
struct SDL_Surface;

namespace engine {

class SdlFontLibrary : public std::enable_shared_from_this<SdlFontLibrary> {
 public:
  // The faces named by the config file (read on first use).
  explicit SdlFontLibrary(std::filesystem::path config);
  ~SdlFontLibrary();
  SdlFontLibrary(const SdlFontLibrary&) = delete;
  SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

  // The library over the default assets' "Config/fonts.json".
  static std::shared_ptr<SdlFontLibrary> Shared();

  // Whether a regular face opened (loads on first call; a failure logs once).
  bool Available();
  const std::string& family() const { return _family; }

  // At a whole pixel size (at least 1): advance of a character and the distance between lines.
  float Advance(char32_t c, int32_t pixelSize, bool bold);
  float LineHeight(int32_t pixelSize);
  // Whether the face of that weight holds a glyph of its own for the character (no face: no).
  bool HasGlyph(char32_t c, bool bold);
  // The glyph drawn white on a transparent surface as tall as the font's height (the caller
  // frees it), or null when there is no face or nothing to draw.
  SDL_Surface* RenderGlyph(char32_t c, int32_t pixelSize, bool bold, bool italic);
  // The width of a run of UTF-8 text as RenderRun draws it (kerning and shaping included).
  float Measure(std::string_view utf8, int32_t pixelSize, bool bold);
  // A run of UTF-8 text drawn white on a transparent surface as tall as the font's height (the
  // caller frees it), or null when there is no face or nothing to draw.
  SDL_Surface* RenderRun(const std::string& utf8, int32_t pixelSize, bool bold, bool italic);
  // A line of UTF-8 text in the colour (the caller frees it), or null.
  SDL_Surface* RenderLine(const std::string& utf8, int32_t pixelSize, bool bold, uint8_t r, uint8_t g, uint8_t b);

  // Installs metrics from this library as the engine's TextMetrics (headless ones stay when no
  // face opens); returns whether the font is in use.
  bool InstallMetrics();
  // The same metrics without opening the font now: it opens at the first measurement (a run
  // that measures no text never pays for it), and measures with the headless metrics when no
  // face opens.
  void InstallMetricsOnFirstUse();

 private:
  struct FaceFile {
    std::string file;
    long index = 0;
  };
  void Load();
  _TTF_Font* Face(int32_t pixelSize, bool bold);

  std::filesystem::path _config;
  bool _loaded = false;
  std::string _family;
  std::optional<FaceFile> _regular;
  std::optional<FaceFile> _bold;
  std::map<std::pair<int32_t, bool>, _TTF_Font*> _faces;
  std::unordered_map<uint64_t, float> _advances;
  std::unordered_map<std::string, float> _runWidths;  // key: size, weight and the run's bytes
  std::string _runKey;                                 // the key being looked up, its storage kept
  std::unordered_map<uint64_t, bool> _glyphs;         // key: the character and the weight
};

// TextMetrics measured with a font library (sizes rounded to whole pixels, then scaled back);
// the headless metrics where the library has no face.
class SdlTextMetrics final : public TextMetrics {
 public:
  explicit SdlTextMetrics(std::shared_ptr<SdlFontLibrary> fonts) : _fonts(std::move(fonts)) {}
  float Advance(char32_t c, float fontSize, bool bold) const override;
  float LineHeight(float fontSize) const override;
  float Measure(std::u32string_view run, float fontSize, bool bold) const override;
  bool HasGlyph(char32_t c, bool bold) const override;

 private:
  std::shared_ptr<SdlFontLibrary> _fonts;
};

// TTF_Init and IMG_Init(PNG) once per process.
void EnsureSdlLibraries();

}  // namespace engine
