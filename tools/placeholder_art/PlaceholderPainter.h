#pragma once
// Draws the placeholder of each listed sprite that has no PNG: a shape by kind (circle,
// rounded square, diamond, 9-slice frame with its border in a "<name>.png.json" sidecar),
// coloured from the path's hash and labelled with the sprite's name, so the same list gives
// the same images on every run. Files that exist (real art, or a sidecar someone wrote) are
// never touched.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PlaceholderList.h"

struct SDL_Surface;

namespace engine {
class SdlFontLibrary;
}

namespace placeholder {

constexpr int kIconSize = 128;
constexpr int kPanelSize = 96;
constexpr int kPanelBorder = 24;

// The image of one entry (RGBA; the caller frees it), or null.
SDL_Surface* Paint(const Entry& entry, engine::SdlFontLibrary* fonts);

struct Report {
  std::vector<std::string> written;  // asset paths
  size_t kept = 0;                   // entries with real art
  std::vector<std::string> errors;
};
// Writes every missing placeholder below the assets root.
Report WriteMissing(const std::filesystem::path& assetsRoot, const List& list,
                    std::shared_ptr<engine::SdlFontLibrary> fonts);

}  // namespace placeholder
