// placeholder_art --assets DIR
// Writes a labelled placeholder PNG for every sprite of DIR/Sprites/placeholders.json that has
// no image yet; existing images are kept. Exit 0 when every missing one was written, 1 when the
// list cannot be read or a file cannot be written, 2 on a usage error.

#include <cstdio>
#include <string>
#include <string_view>

#include "PlaceholderList.h"
#include "PlaceholderPainter.h"
#include "engine/platform/sdl/SdlFonts.h"

int main(int argc, char** argv) {
  std::string assets;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else {
      std::fprintf(stderr, "usage: placeholder_art --assets DIR\n");
      return 2;
    }
  }
  if (assets.empty()) {
    std::fprintf(stderr, "usage: placeholder_art --assets DIR\n");
    return 2;
  }
  std::string error;
  const auto list = placeholder::Read(assets, error);
  if (!list) {
    std::fprintf(stderr, "placeholder_art: %s\n", error.c_str());
    return 1;
  }
  auto fonts = std::make_shared<engine::SdlFontLibrary>(std::filesystem::path(assets) / "Config" / "fonts.json");
  const auto report = placeholder::WriteMissing(assets, *list, fonts);
  for (const auto& path : report.written) std::printf("placeholder_art: wrote %s.png\n", path.c_str());
  for (const auto& e : report.errors) std::fprintf(stderr, "placeholder_art: %s\n", e.c_str());
  std::printf("placeholder_art: %zu written, %zu with art kept\n", report.written.size(), report.kept);
  return report.errors.empty() ? 0 : 1;
}
