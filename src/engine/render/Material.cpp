/*
 * Stores shader values under integer ids and builds materials from JSON. Names become ids through
 * one table shared by the whole process, while shader globals and the set of drawable shaders
 * belong to the current runtime. Setters and getters that take a name go through
 * Shader::PropertyToID first, so the maps are keyed by id alone. The decoder fills a Material
 * through the same setters and skips entries it cannot use.
 */
#include "engine/render/Material.h"

#include <set>
#include <string>
#include <unordered_map>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RuntimeLocal.h"
#include "engine/util/Json.h"

namespace engine {

namespace {

struct PropertyNames {
  std::unordered_map<std::string, int32_t> ids;
  std::vector<std::string> names;
};
// Kept as a plain static rather than per runtime, so an id cached by one runtime means the same
// name in another.
PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

// Shader-wide values of one runtime.
struct ShaderGlobals {
  std::map<int32_t, int32_t> ints;
  std::map<int32_t, float> floats;
  std::map<int32_t, std::vector<float>> floatArrays;
  std::map<int32_t, std::vector<Vector4>> vectorArrays;
  void Attach(Engine&) {}
};
ShaderGlobals& Globals() { return RuntimeLocal<ShaderGlobals>::Get(); }

// The shaders that can be drawn in one runtime.
struct AvailableShaders {
  // The transparent comparer lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> names{"Sprites/Default", "Hidden/StencilGrayscale"};
  void Attach(Engine&) {}
};
AvailableShaders& Shaders() { return RuntimeLocal<AvailableShaders>::Get(); }

// Hands back a copy, so a result stays valid after the map changes; for the global arrays this
// copies the whole vector.
template <class Map>
auto FindIn(const Map& m, int32_t id) -> std::optional<typename Map::mapped_type> {
  auto it = m.find(id);
  if (it == m.end()) return std::nullopt;
  return it->second;
}

}  // namespace

std::optional<float> ShaderValues::FindFloat(int32_t id) const { return FindIn(_floats, id); }
std::optional<Color> ShaderValues::FindColor(int32_t id) const { return FindIn(_colors, id); }
std::optional<Vector4> ShaderValues::FindVector(int32_t id) const { return FindIn(_vectors, id); }
void ShaderValues::Clear() {
  _floats.clear();
  _colors.clear();
  _vectors.clear();
}

bool Shader::Exists(std::string_view name) { return Shaders().names.count(name) > 0; }
void Shader::AddAvailable(std::string name) { Shaders().names.insert(std::move(name)); }
void Shader::RemoveAvailable(std::string_view name) {
  auto found = Shaders().names.find(name);
  if (found != Shaders().names.end()) Shaders().names.erase(found);
}

// Asking about an unknown name registers it too, even from a getter, so the table only grows.
int32_t Shader::PropertyToID(std::string_view name) {
  auto& n = Names();
  auto it = n.ids.find(std::string(name));
  if (it != n.ids.end()) return it->second;
  // Ids start at 1 and must be taken before the name is appended: with two names stored, the third
  // gets id 3 and lies at names[2], where PropertyName looks for it. Id 0 is never given out.
  int32_t id = static_cast<int32_t>(n.names.size()) + 1;
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

std::string Shader::PropertyName(int32_t id) {
  auto& n = Names();
  return id >= 1 && static_cast<size_t>(id) <= n.names.size() ? n.names[id - 1] : std::string();
}

void Shader::SetGlobalInt(std::string_view name, int32_t value) { Globals().ints[PropertyToID(name)] = value; }
void Shader::SetGlobalFloat(std::string_view name, float value) { Globals().floats[PropertyToID(name)] = value; }
void Shader::SetGlobalFloatArray(std::string_view name, std::vector<float> values) {
  Globals().floatArrays[PropertyToID(name)] = std::move(values);
}
void Shader::SetGlobalVectorArray(std::string_view name, std::vector<Vector4> values) {
  Globals().vectorArrays[PropertyToID(name)] = std::move(values);
}
int32_t Shader::GetGlobalInt(std::string_view name) { return FindIn(Globals().ints, PropertyToID(name)).value_or(0); }
float Shader::GetGlobalFloat(std::string_view name) {
  return FindIn(Globals().floats, PropertyToID(name)).value_or(0.0f);
}
std::vector<float> Shader::GetGlobalFloatArray(std::string_view name) {
  return FindIn(Globals().floatArrays, PropertyToID(name)).value_or(std::vector<float>{});
}
std::vector<Vector4> Shader::GetGlobalVectorArray(std::string_view name) {
  return FindIn(Globals().vectorArrays, PropertyToID(name)).value_or(std::vector<Vector4>{});
}

// Values are copied, but textures are shared with the original. Fields are carried over one by
// one, so a new field has to be added here to survive cloning.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(_shader);
  copy->_values = _values;
  copy->materialName = materialName;
  copy->mainTexture = mainTexture;
  copy->_textures = _textures;
  return copy;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<const RenderTexture> texture) {
  _textures[Shader::PropertyToID(name)] = std::move(texture);
}

// A name set to null and a name never set both read as null.
std::shared_ptr<const RenderTexture> Material::GetTexture(std::string_view name) const {
  const auto it = _textures.find(Shader::PropertyToID(name));
  return it != _textures.end() ? it->second : nullptr;
}

bool Material::SetPass(int32_t pass) { return Graphics::SetPass(*this, pass); }

std::shared_ptr<Asset> DecodeMaterialAsset(const AssetSource& source) {
  json::JsonError error;
  auto doc = json::Parse(source.bytes, &error);
  if (!doc || !doc->is_object()) {
    // Parser details are added only when parsing failed; valid JSON that is not an object has none
    // to report.
    Log::Error("[Material] not a material file: " + source.path + (doc ? "" : " (" + error.ToString() + ")"));
    return nullptr;
  }
  auto material = std::make_shared<Material>(doc->value("shader", std::string("Sprites/Default")));
  // Gives null for a section that is absent or not an object, so each block below is optional. The
  // pointer leads into doc and lives no longer than it.
  auto section = [&](const char* key) -> const json::Json* {
    auto it = doc->find(key);
    return it != doc->end() && it->is_object() ? &*it : nullptr;
  };
  if (auto* floats = section("floats"))
    for (auto& [k, v] : floats->items())
      if (v.is_number()) material->SetFloat(k, v.get<float>());
  if (auto* colors = section("colors"))
    for (auto& [k, v] : colors->items())
      if (auto c = v.is_string() ? Color::Parse(v.get<std::string>()) : std::nullopt) material->SetColor(k, *c);
  if (auto* vectors = section("vectors"))
    for (auto& [k, v] : vectors->items()) {
      if (!v.is_array() || v.size() != 4) continue;
      Vector4 out;
      float* p[4] = {&out.x, &out.y, &out.z, &out.w};
      // A vector is taken whole or not at all: [1, 2, "a", 4] sets nothing, rather than leaving a
      // zero in the third place.
      bool ok = true;
      for (size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) ok = false;
        else *p[i] = v[i].get<float>();
      }
      if (ok) material->SetVector(k, out);
    }
  return material;
}

}  // namespace engine
