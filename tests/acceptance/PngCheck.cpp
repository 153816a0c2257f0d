// Checks the screenshots of an end-to-end run: each file is a PNG that shows something (not one
// flat colour: at least MIN_COLOURS colours, and no colour covers more than MAX_SHARE of it), and
// no two of them show the same screen (at least MIN_DIFFERENT of their pixels differ). The limits
// are low on purpose: a title is mostly its background, and the lobby after a battle differs
// from the lobby before it in a few labels only (a line of text is some 0.5% of a 540x1140 frame).
//   png_check [--min-colours N] [--max-share F] [--look] [--dark-ok NAME,...] [--max-near-white F] FILE...
// prints one line per file and exits 0, or 1 naming what failed; the options raise the bar for a
// picture that must be rich (a battle: thousands of colours, none over a given share of it).
// --look also measures how a picture reads: its mean luminance (0..255; under MIN_LUMINANCE it is
// a black screen unless its file name is one of --dark-ok) and its solid white boxes (a connected
// patch of near-white pixels that fills at least BOX_FILL of its bounding box, both sides at least
// BOX_SIDE px and BOX_AREA px in all: an image drawn with no sprite); any such box fails.
// --max-near-white fails a picture where more than that share of pixels is near-white.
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
constexpr double MIN_LUMINANCE = 15.0;
constexpr int32_t BOX_SIDE = 10;
constexpr int32_t BOX_AREA = 150;
constexpr double BOX_FILL = 0.95;
constexpr uint32_t NEAR_WHITE = 235;  // every channel at least this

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

uint32_t Red(uint32_t p) { return p >> 24; }
uint32_t Green(uint32_t p) { return (p >> 16) & 0xFF; }
uint32_t Blue(uint32_t p) { return (p >> 8) & 0xFF; }
bool NearWhite(uint32_t p) { return Red(p) >= NEAR_WHITE && Green(p) >= NEAR_WHITE && Blue(p) >= NEAR_WHITE; }

struct Box {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

struct Look {
  double luminance = 0.0;
  double nearWhite = 0.0;
  std::vector<Box> boxes;
};

// Mean luminance, share of near-white pixels and the solid white boxes (4-connected patches).
Look Measure(const Image& image) {
  Look look;
  const size_t count = image.pixels.size();
  if (count == 0) return look;
  double sum = 0.0;
  size_t white = 0;
  std::vector<uint8_t> seen(count, 0);
  std::vector<size_t> stack;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t p = image.pixels[i];
    sum += 0.299 * Red(p) + 0.587 * Green(p) + 0.114 * Blue(p);
    if (!NearWhite(p)) continue;
    ++white;
    if (seen[i] != 0) continue;
    // Flood the patch, keeping its bounding box and size.
    int32_t minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    size_t area = 0;
    seen[i] = 1;
    stack.assign(1, i);
    while (!stack.empty()) {
      const size_t at = stack.back();
      stack.pop_back();
      ++area;
      const auto x = static_cast<int32_t>(at % static_cast<size_t>(image.width));
      const auto y = static_cast<int32_t>(at / static_cast<size_t>(image.width));
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      const auto visit = [&](int32_t nx, int32_t ny) {
        if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) return;
        const size_t n = static_cast<size_t>(ny) * static_cast<size_t>(image.width) + static_cast<size_t>(nx);
        if (seen[n] != 0 || !NearWhite(image.pixels[n])) return;
        seen[n] = 1;
        stack.push_back(n);
      };
      visit(x - 1, y), visit(x + 1, y), visit(x, y - 1), visit(x, y + 1);
    }
    const int32_t w = maxX - minX + 1, h = maxY - minY + 1;
    const double box = static_cast<double>(w) * static_cast<double>(h);
    if (w >= BOX_SIDE && h >= BOX_SIDE && box >= BOX_AREA && static_cast<double>(area) >= BOX_FILL * box) {
      look.boxes.push_back({minX, minY, w, h});
    }
  }
  look.luminance = sum / static_cast<double>(count);
  look.nearWhite = static_cast<double>(white) / static_cast<double>(count);
  return look;
}

std::string BaseName(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  size_t minColours = MIN_COLOURS;
  double maxShare = MAX_SHARE;
  bool look = false;
  double maxNearWhite = 1.0;
  std::string darkOk;
  int first = 1;
  for (; first < argc; first += 2) {
    const std::string option = argv[first];
    char* end = nullptr;
    if (option == "--look") {
      look = true;
      --first;
      continue;
    }
    if (first + 1 >= argc) break;
    if (option == "--dark-ok") {
      darkOk = "," + std::string(argv[first + 1]) + ",";
    } else if (option == "--max-near-white") {
      const double value = std::strtod(argv[first + 1], &end);
      if (*end != '\0' || !(value >= 0.0 && value <= 1.0)) break;
      maxNearWhite = value;
      look = true;
    } else if (option == "--min-colours") {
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
    std::fputs("usage: png_check [--min-colours N] [--max-share F] [--look] [--dark-ok NAME,...] "
               "[--max-near-white F] FILE...\n", stderr);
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
    if (look) {
      const Look measured = Measure(image);
      const bool darkByDesign = darkOk.find("," + BaseName(argv[i]) + ",") != std::string::npos;
      const bool dark = measured.luminance < MIN_LUMINANCE && !darkByDesign;
      const bool whiteOver = measured.nearWhite > maxNearWhite;
      std::printf("png_check: %s luminance %.1f%s, %.2f%% near-white%s, %zu white boxes", argv[i], measured.luminance,
                  dark ? " (black)" : darkByDesign && measured.luminance < MIN_LUMINANCE ? " (dark by design)" : "",
                  measured.nearWhite * 100.0, whiteOver ? " (too much)" : "", measured.boxes.size());
      for (const Box& box : measured.boxes) std::printf(" %dx%d@%d,%d", box.width, box.height, box.x, box.y);
      std::printf("\n");
      ok = ok && !dark && !whiteOver && measured.boxes.empty();
    }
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
