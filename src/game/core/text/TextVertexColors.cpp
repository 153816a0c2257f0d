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

bool ReadCorner(const nlohmann::ordered_json& json, const char* name, engine::Color& out) {
  auto it = json.find(name);
  if (it == json.end() || !it->is_string()) return false;
  auto color = engine::Color::Parse(it->get<std::string>());
  if (!color) return false;
  out = *color;
  return true;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000 || c == 0xA0; }

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void ColorGradientAsset::RegisterAssetLoader() {
  static const bool registered = [] {
    engine::AssetDatabase::RegisterDataAsset<ColorGradientAsset>(
        [](const nlohmann::ordered_json& json, ColorGradientAsset& asset) {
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
    _characters.push_back({static_cast<int32_t>(i), static_cast<int32_t>(_characters.size() * 4)});
  }
  _vertexColors.assign(_characters.size() * 4, Color32::From(label.color()));
}

bool TextVertexColors::MeshMatches(const engine::Text& label) const { return _meshText == label.text(); }

}  // namespace game
