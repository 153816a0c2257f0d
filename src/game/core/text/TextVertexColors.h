#pragma once
// The colouring of a text label beyond its single colour: an optional four-corner vertex
// gradient of the label, an optional gradient preset (a shared colour gradient asset that wins
// over the label's own gradient), and per-character vertex colours written straight into the
// label's current mesh. The mesh colours last until the label rebuilds its mesh: a change of its
// text, its colour or its gradient settings. Before each frame is drawn the component hands the
// label the corner gradient the renderer is to draw (DrawnGradient).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"

namespace game {

using VertexGradient = engine::Text::VertexGradient;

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
  engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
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
  void UpdateVertexData();

  // What the renderer draws over the label: the mesh colours while the mesh is the label's
  // current one (the first visible character's corners; every writer colours all characters
  // alike) unless they are all the label's own colour, else the preset or the label's own
  // gradient while the vertex gradient is on, else none (the label's colours as they are).
  std::optional<VertexGradient> DrawnGradient(const engine::Text& label) const;

  const std::vector<CharacterQuad>& Characters() const { return _characters; }
  std::vector<Color32>& VertexColors() { return _vertexColors; }
  const std::vector<Color32>& VertexColors() const { return _vertexColors; }
  // Whether the mesh colours belong to the label's current text.
  bool MeshMatches(const engine::Text& label) const;
  int32_t VertexDataVersion() const { return _vertexDataVersion; }

 protected:
  void LateUpdate() override;

 private:
  // The settings a mesh was built under; a change of any rebuilds it.
  struct MeshSettings {
    engine::Color labelColor;
    bool enableVertexGradient = false;
    VertexGradient colorGradient;
    const ColorGradientAsset* preset = nullptr;
    friend bool operator==(const MeshSettings&, const MeshSettings&) = default;
  };
  MeshSettings SettingsOf(const engine::Text& label) const;
  void PushToLabel();

  std::string _meshText;
  std::optional<MeshSettings> _meshSettings;
  std::optional<VertexGradient> _pushed;
  std::vector<CharacterQuad> _characters;
  std::vector<Color32> _vertexColors;
  int32_t _vertexDataVersion = 0;
};

}  // namespace game
