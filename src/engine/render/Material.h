#pragma once
// Materials, property blocks and shader-wide values, as headless state a backend may read.
//
// A shader property is named ("_UnitIndex") or addressed by the id Shader::PropertyToID gives
// for that name (the same id for the same name for the whole process). A Material is an asset
// ("Materials/Stealth_Monster": a ".json" file {"shader": "...", "floats": {"_X": 1},
// "colors": {"_Color": "#FFFFFFFF"}, "vectors": {"_V": [x, y, z, w]}}) or made in code; a
// renderer shares it or takes its own copy. A MaterialPropertyBlock holds per-renderer values
// that override the material's without copying it. Shader globals (ints, floats, float arrays,
// vector arrays) are per engine runtime. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/ui/Color.h"

namespace engine {

struct AssetSource;
class RenderTexture;
class Texture2D;

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend bool operator==(const Vector4&, const Vector4&) = default;
};

// Named values of one material or property block, keyed by property id.
class ShaderValues {
 public:
  void SetFloat(int32_t id, float v) { _floats[id] = v; }
  void SetColor(int32_t id, Color c) { _colors[id] = c; }
  void SetVector(int32_t id, Vector4 v) { _vectors[id] = v; }
  std::optional<float> FindFloat(int32_t id) const;
  std::optional<Color> FindColor(int32_t id) const;
  std::optional<Vector4> FindVector(int32_t id) const;
  bool empty() const { return _floats.empty() && _colors.empty() && _vectors.empty(); }
  void Clear();

 private:
  std::map<int32_t, float> _floats;
  std::map<int32_t, Color> _colors;
  std::map<int32_t, Vector4> _vectors;
};

struct Shader {
  static int32_t PropertyToID(std::string_view name);
  static std::string PropertyName(int32_t id);

  static void SetGlobalInt(std::string_view name, int32_t value);
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalFloatArray(std::string_view name, std::vector<float> values);
  static void SetGlobalVectorArray(std::string_view name, std::vector<Vector4> values);
  // Whether a shader of that name can be drawn here: the engine's own ("Sprites/Default", and
  // "Hidden/StencilGrayscale", the stencil-honouring gray pass of Graphics.h) and those a backend
  // or a test added.
  static bool Exists(std::string_view name);
  static void AddAvailable(std::string name);
  static void RemoveAvailable(std::string_view name);

  static int32_t GetGlobalInt(std::string_view name);        // 0 when unset
  static float GetGlobalFloat(std::string_view name);        // 0 when unset
  static std::vector<float> GetGlobalFloatArray(std::string_view name);
  static std::vector<Vector4> GetGlobalVectorArray(std::string_view name);
};

class Material final : public Asset {
 public:
  explicit Material(std::string shaderName = "Sprites/Default") : _shader(std::move(shaderName)) {}
  // A copy with the same shader and values (not tied to the original).
  std::shared_ptr<Material> Clone() const;

  const std::string& shaderName() const { return _shader; }
  void SetFloat(std::string_view name, float v) { _values.SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int32_t id, float v) { _values.SetFloat(id, v); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int32_t id) const { return _values.FindFloat(id).value_or(0.0f); }
  bool HasFloat(std::string_view name) const { return _values.FindFloat(Shader::PropertyToID(name)).has_value(); }
  void SetColor(std::string_view name, Color c) { _values.SetColor(Shader::PropertyToID(name), c); }
  Color GetColor(std::string_view name) const {
    return _values.FindColor(Shader::PropertyToID(name)).value_or(Color::White());
  }
  void SetVector(std::string_view name, Vector4 v) { _values.SetVector(Shader::PropertyToID(name), v); }
  Vector4 GetVector(std::string_view name) const {
    return _values.FindVector(Shader::PropertyToID(name)).value_or(Vector4{});
  }
  const ShaderValues& values() const { return _values; }

  // The name given to a material made in code (an asset carries its path's name instead).
  std::string materialName;
  // The texture the shader draws with (none until one is given); a copy keeps it.
  std::shared_ptr<const Texture2D> mainTexture;
  // A picture a pass reads by property name ("_MainTex"), none until one is given.
  void SetTexture(std::string_view name, std::shared_ptr<const RenderTexture> texture);
  std::shared_ptr<const RenderTexture> GetTexture(std::string_view name) const;
  // Makes pass `pass` of this material's shader the one later GL drawing goes through (Graphics.h);
  // false for a pass the shader does not have.
  bool SetPass(int32_t pass);

 private:
  std::string _shader;
  ShaderValues _values;
  std::map<int32_t, std::shared_ptr<const RenderTexture>> _textures;
};

// The ".json" decoder of Material assets (registered with the asset database's built-ins).
std::shared_ptr<Asset> DecodeMaterialAsset(const AssetSource& source);

class MaterialPropertyBlock {
 public:
  void SetFloat(std::string_view name, float v) { _values.SetFloat(Shader::PropertyToID(name), v); }
  void SetFloat(int32_t id, float v) { _values.SetFloat(id, v); }
  float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
  float GetFloat(int32_t id) const { return _values.FindFloat(id).value_or(0.0f); }
  void SetColor(std::string_view name, Color c) { _values.SetColor(Shader::PropertyToID(name), c); }
  Color GetColor(std::string_view name) const {
    return _values.FindColor(Shader::PropertyToID(name)).value_or(Color::White());
  }
  void SetVector(std::string_view name, Vector4 v) { _values.SetVector(Shader::PropertyToID(name), v); }
  bool isEmpty() const { return _values.empty(); }
  void Clear() { _values.Clear(); }
  const ShaderValues& values() const { return _values; }

 private:
  ShaderValues _values;
};

}  // namespace engine
