/*
 * Turns per-character vertex colours into the single four-corner gradient a label is drawn with.
 * RebuildMesh lays out the quads, a writer edits VertexColors(), and UpdateVertexData then records
 * the settings those colours belong to and pushes the result. LateUpdate pushes again, so a
 * changed text, colour or gradient setting drops the mesh colours without an outside call.
 * DrawnGradient ignores the mesh while the recorded settings differ from the label's.
 */
#include "game/core/text/TextVertexColors.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/util/GameObjectExtensions.h"
#include "game/core/util/RLog.h"

namespace game {

namespace {

// A missing corner, a non-string value or an unreadable colour gives false and leaves `out`
// untouched.
bool ReadCorner(const nlohmann::ordered_json& json, const char* name, engine::Color& out) {
  auto it = json.find(name);
  if (it == json.end() || !it->is_string()) return false;
  auto color = engine::Color::Parse(it->get<std::string>());
  if (!color) return false;
  out = *color;
  return true;
}

// The ideographic space (0x3000) and the no-break space (0xA0) count as blank too, so they get no
// quad.
bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0; }

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void ColorGradientAsset::RegisterAssetLoader() {
  // The static's initialiser runs once, so later calls register nothing.
  static const bool registered = [] {
    engine::AssetDatabase::RegisterDataAsset<ColorGradientAsset>(
        [](const nlohmann::ordered_json& json, ColorGradientAsset& asset) {
          // Decoded into a local, so a failure at the third corner leaves the asset's colours
          // unchanged.
          VertexGradient g;
          if (!json.is_object() || !ReadCorner(json, "topLeft", g.topLeft) ||
              !ReadCorner(json, "topRight", g.topRight) || !ReadCorner(json, "bottomLeft", g.bottomLeft) ||
              !ReadCorner(json, "bottomRight", g.bottomRight)) {
            RLog::LogError("[ColorGradientAsset] 그라디언트에는 네 모서리 색이 필요합니다");
            return false;
          }
          asset.colors = g;
          return true;
        });
    return true;
  }();
  (void)registered;
}

Color32 Color32::From(const engine::Color& color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

TextVertexColors* TextVertexColors::Of(engine::Text& label) {
  engine::GameObject* owner = label.gameObject();
  return owner ? GetOrAddComponent<TextVertexColors>(*owner) : nullptr;
}

void TextVertexColors::RebuildMesh(const engine::Text& label) {
  _meshText = label.text();
  _characters.clear();
  const auto& chars = label.Parsed().chars;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (IsBlank(chars[i])) continue;
    // charIndex counts blanks and vertexIndex does not: "A B" gives the pairs (0, 0) and (2, 4).
    _characters.push_back({static_cast<int32_t>(i), static_cast<int32_t>(_characters.size() * 4)});
  }
  _vertexColors.assign(_characters.size() * 4, Color32::From(label.color()));
}

bool TextVertexColors::MeshMatches(const engine::Text& label) const { return _meshText == label.text(); }

TextVertexColors::MeshSettings TextVertexColors::SettingsOf(const engine::Text& label) const {
  // The preset is compared by address, so swapping in another asset with equal colours still
  // counts as a change.
  return {label.color(), enableVertexGradient, colorGradient, colorGradientPreset.get()};
}

void TextVertexColors::UpdateVertexData() {
  ++_vertexDataVersion;
  // Must precede the push, because DrawnGradient accepts the mesh only under matching settings.
  if (const auto* label = gameObject()->GetComponent<engine::Text>()) _meshSettings = SettingsOf(*label);
  PushToLabel();
}

std::optional<VertexGradient> TextVertexColors::DrawnGradient(const engine::Text& label) const {
  if (_meshSettings && *_meshSettings == SettingsOf(label) && MeshMatches(label) && !_characters.empty()) {
    const auto first = static_cast<size_t>(_characters.front().vertexIndex);
    // VertexColors() hands out the vector itself, so a caller may have resized it.
    if (first + 3 < _vertexColors.size()) {
      auto color = [&](size_t i) { return _vertexColors[first + i].ToColor(); };
      // Vertices 0 and 3 are the bottom corners, 1 and 2 the top ones.
      VertexGradient mesh{color(1), color(2), color(0), color(3)};
      // Compared in bytes because the mesh holds rounded colours: 0.5 is stored as 128 and reads
      // back as about 0.502.
      const Color32 own = Color32::From(label.color());
      const bool plain = std::all_of(_vertexColors.begin() + static_cast<std::ptrdiff_t>(first),
                                     _vertexColors.begin() + static_cast<std::ptrdiff_t>(first + 4),
                                     [&](const Color32& c) { return c == own; });
      if (!plain) return mesh;
    }
  }
  if (!enableVertexGradient) return std::nullopt;
  return colorGradientPreset ? colorGradientPreset->colors : colorGradient;
}

// A label's gradient is left to whoever set it until this component has one to say otherwise.
void TextVertexColors::PushToLabel() {
  engine::Text* label = gameObject()->GetComponent<engine::Text>();
  if (label == nullptr) return;
  std::optional<VertexGradient> drawn = DrawnGradient(*label);
  // _pushed starts empty, so having no gradient sends nothing at first; once one was pushed, its
  // end is sent a single time and clears the label's.
  if (drawn == _pushed) return;
  label->SetVertexGradient(drawn);
  _pushed = std::move(drawn);
}

void TextVertexColors::LateUpdate() { PushToLabel(); }

}  // namespace game
