#pragma once
// A texture made at run time: RGBA pixels (0..1 floats), a name, a wrap and a filter mode. A
// backend may upload it; headless it is the pixel data itself.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D final : public Asset {
 public:
  Texture2D(int32_t width, int32_t height) : _width(width), _height(height), _pixels(size_t(width) * size_t(height)) {}
  int32_t width() const { return _width; }
  int32_t height() const { return _height; }
  std::string textureName;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;

  Color GetPixel(int32_t x, int32_t y) const { return _pixels[Index(x, y)]; }
  void SetPixel(int32_t x, int32_t y, Color c) { _pixels[Index(x, y)] = c; }
  // Marks the pixels as final (a backend uploads them from here).
  void Apply() { ++_revision; }
  int32_t revision() const { return _revision; }

 private:
  size_t Index(int32_t x, int32_t y) const { return size_t(y) * size_t(_width) + size_t(x); }
  int32_t _width;
  int32_t _height;
  std::vector<Color> _pixels;
  int32_t _revision = 0;
};

// The collision outlines a sprite's importer records (polygons in sprite pixels from the pivot),
// kept beside the sprite while it lives: none for a sprite without them.
struct SpritePhysicsShapes {
  static void Set(const std::shared_ptr<const Sprite>& sprite, std::vector<std::vector<Vector2>> shapes);
  static const std::vector<std::vector<Vector2>>* Get(const Sprite* sprite);
  static void Clear(const Sprite* sprite);
};

}  // namespace engine
