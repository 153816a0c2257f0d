#pragma once
// Assets the engine loads by path (AssetDatabase.h). Every asset carries its own name (the last
// path segment without extension) and the path it was loaded from.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Vector2.h"

namespace engine {

class Asset {
 public:
  Asset() = default;
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;
  virtual ~Asset() = default;

  const std::string& name() const { return _name; }
  const std::string& path() const { return _path; }

 private:
  friend class AssetDatabase;
  std::string _name;
  std::string _path;
};

// A text file (".json", ".txt", ".bytes", ".csv"): its bytes as they are on disk.
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string text) : _text(std::move(text)) {}
  const std::string& text() const { return _text; }
  // The text without a leading byte-order mark.
  std::string_view textWithoutBom() const;

 private:
  std::string _text;
};

// Border widths of a 9-sliced sprite, in sprite pixels.
struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

// A sprite: an id a backend can draw plus its pixel size. Loaded from a ".png" file (only the
// header is read here; a backend decodes the pixels from `file`). A sidecar "<name>.png.json"
// beside the image gives its slicing border, pivot and pixels per unit:
//   {"border": [left, bottom, right, top], "pivot": [x, y], "pixelsPerUnit": 100}
class Sprite final : public Asset {
 public:
  Sprite(int32_t id, int32_t width, int32_t height) : _id(id), _width(width), _height(height) {}
  int32_t id() const { return _id; }
  int32_t width() const { return _width; }
  int32_t height() const { return _height; }
  Vector2 size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

  const SpriteBorder& border() const { return _border; }
  void SetBorder(SpriteBorder border) { _border = border; }
  Vector2 pivot() const { return _pivot; }  // 0..1 of the sprite, default the centre
  void SetPivot(Vector2 pivot) { _pivot = pivot; }
  float pixelsPerUnit() const { return _pixelsPerUnit; }
  void SetPixelsPerUnit(float ppu) { _pixelsPerUnit = ppu > 0.0f ? ppu : 100.0f; }
  // The image file it was loaded from; empty for sprites made in memory (drawn untextured).
  const std::string& file() const { return _file; }
  void SetFile(std::string file) { _file = std::move(file); }

 private:
  int32_t _id;
  int32_t _width;
  int32_t _height;
  SpriteBorder _border{};
  Vector2 _pivot{0.5f, 0.5f};
  float _pixelsPerUnit = 100.0f;
  std::string _file;
};

// Base of the game's data-asset records ("…DataSO"): JSON files under "ScriptableObjects/",
// decoded by the loader registered for the record type (AssetDatabase::RegisterDataAsset).
class DataAsset : public Asset {};

}  // namespace engine
