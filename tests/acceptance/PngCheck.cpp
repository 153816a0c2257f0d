// Checks the screenshots of an end-to-end run: each file is a PNG that shows something (not one
// flat colour: at least MIN_COLOURS colours, and no colour covers more than MAX_SHARE of it), and
// no two of them show the same screen (at least MIN_DIFFERENT of their pixels differ). The limits
// are low on purpose: a title is mostly its background, and the lobby after a battle differs
// from the lobby before it in a few labels only (a line of text is some 0.5% of a 540x1140 frame).
//   png_check [--min-colours N] [--max-share F] FILE...
// prints one line per file and exits 0, or 1 naming what failed; the options raise the bar for a
// picture that must be rich (a battle: thousands of colours, none over a given share of it).
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr size_t MIN_COLOURS = 4;
constexpr double MAX_SHARE = 0.998;
constexpr double MIN_DIFFERENT = 0.002;

struct Image {
  std::string file;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // RGBA8888
};

bool Load(const std::string& file, Image& image, std::string& error) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) {
    error = IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    error = SDL_GetError();
    return false;
  }
  image.file = file;
  image.width = rgba->w;
  image.height = rgba->h;
  image.pixels.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
  SDL_LockSurface(rgba);
  for (int32_t y = 0; y < rgba->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
    std::copy(row, row + rgba->w, image.pixels.begin() + static_cast<ptrdiff_t>(y) * rgba->w);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  size_t minColours = MIN_COLOURS;
  double maxShare = MAX_SHARE;
  int first = 1;
  for (; first + 1 < argc; first += 2) {
    const std::string option = argv[first];
    char* end = nullptr;
    if (option == "--min-colours") {
      const long value = std::strtol(argv[first + 1], &end, 10);
      if (*end != '\0' || value < 1) break;
      minColours = static_cast<size_t>(value);
    } else if (option == "--max-share") {
      const double value = std::strtod(argv[first + 1], &end);
      if (*end != '\0' || !(value > 0.0 && value <= 1.0)) break;
      maxShare = value;
    } else {
      break;
    }
  }
  if (first >= argc || std::string(argv[first]).rfind("--", 0) == 0) {
    std::fputs("usage: png_check [--min-colours N] [--max-share F] FILE...\n", stderr);
    return 2;
  }
  bool ok = true;
  std::vector<Image> images;
  for (int i = first; i < argc; ++i) {
    Image image;
    std::string error;
    if (!Load(argv[i], image, error)) {
      std::printf("png_check: %s: not a readable PNG (%s)\n", argv[i], error.c_str());
      ok = false;
      continue;
    }
    std::unordered_map<uint32_t, size_t> counts;
    for (uint32_t pixel : image.pixels) ++counts[pixel];
    size_t most = 0;
    for (const auto& [pixel, count] : counts) most = std::max(most, count);
    const double share = image.pixels.empty() ? 1.0 : static_cast<double>(most) / static_cast<double>(image.pixels.size());
    const bool shows = counts.size() >= minColours && share <= maxShare;
    std::printf("png_check: %s %dx%d, %zu colours, %.1f%% one colour%s\n", argv[i], image.width, image.height,
                counts.size(), share * 100.0, shows ? "" : ": blank");
    ok = ok && shows;
    images.push_back(std::move(image));
  }
  for (size_t a = 0; a < images.size(); ++a) {
    for (size_t b = a + 1; b < images.size(); ++b) {
      const Image& first = images[a];
      const Image& second = images[b];
      if (first.width != second.width || first.height != second.height) continue;
      size_t different = 0;
      for (size_t p = 0; p < first.pixels.size(); ++p) different += first.pixels[p] != second.pixels[p] ? 1 : 0;
      const double share = first.pixels.empty() ? 0.0 : static_cast<double>(different) / static_cast<double>(first.pixels.size());
      if (share < MIN_DIFFERENT) {
        std::printf("png_check: %s and %s show the same screen (%.2f%% of pixels differ)\n", first.file.c_str(),
                    second.file.c_str(), share * 100.0);
        ok = false;
      }
    }
  }
  return ok ? 0 : 1;
}
