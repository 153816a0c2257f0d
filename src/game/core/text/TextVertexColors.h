#pragma once
// The colouring of a text label beyond its single colour, as the renderer draws it: an optional
// four-corner vertex gradient of the label, an optional gradient preset (a shared colour
// gradient asset that wins over the label's own gradient), and per-character vertex colours
// written straight into the label's current mesh. The mesh colours last until the label's text
// changes (the next mesh build).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/ui/Color.h"

namespace engine {
class Text;
}

namespace game {

struct VertexGradient {
  engine::Color topLeft = engine::Color::White();
  engine::Color topRight = engine::Color::White();
  engine::Color bottomLeft = engine::Color::White();
  engine::Color bottomRight = engine::Color::White();
};

// A colour gradient asset: four corner colours ("#RRGGBB[AA]" or colour names in its file).
class ColorGradientAsset final : public engine::DataAsset {
 public:
  VertexGradient colors;
  // Registers the decoder with the asset database (once).
  static void RegisterAssetLoader();
};

// 8 bits per channel, as mesh vertex colours are stored.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(const engine::Color& color);
  friend bool operator==(const Color32&, const Color32&) = default;
};

class TextVertexColors : public engine::Component {
 public:
  // The label's colouring, added to its object when missing.
  static TextVertexColors* Of(engine::Text& label);

  bool enableVertexGradient = false;
  VertexGradient colorGradient;
  std::shared_ptr<const ColorGradientAsset> colorGradientPreset;

  // One visible character's quad: first vertex index (4 per character) and its corner colours
  // (vertices 0 and 3 at the bottom, 1 and 2 at the top).
  struct CharacterQuad {
    int32_t charIndex = 0;
    int32_t vertexIndex = 0;
  };

  // Rebuilds the mesh of the label's current text at once: one quad per visible (non-blank)
  // character, every vertex in the label's own colour.
  void RebuildMesh(const engine::Text& label);
  // Pushes the changed vertex colours to the renderer.
  void UpdateVertexData() { ++_vertexDataVersion; }

  const std::vector<CharacterQuad>& Characters() const { return _characters; }
  std::vector<Color32>& VertexColors() { return _vertexColors; }
  const std::vector<Color32>& VertexColors() const { return _vertexColors; }
  // Whether the mesh colours belong to the label's current text.
  bool MeshMatches(const engine::Text& label) const;
  int32_t VertexDataVersion() const { return _vertexDataVersion; }

 private:
  std::string _meshText;
  std::vector<CharacterQuad> _characters;
  std::vector<Color32> _vertexColors;
  int32_t _vertexDataVersion = 0;
};

}  // namespace game
