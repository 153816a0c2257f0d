#pragma once
// A dashed outline around a world-space sprite: a closed line along the sprite's first collision
// outline of three or more points (or an ellipse of the sprite's rectangle without one), drawn
// just above the sprite with a dash pattern texture the behaviour makes itself and repeats along
// the line by distance. The outline is built when the behaviour is enabled; the sorting follows
// the sprite every frame. It owns its material and texture.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace game {

class SpriteDashedOutline : public engine::Component {
 public:
  static constexpr const char* SHADER_NAME = "Sprites/Default";
  static constexpr const char* MAIN_TEXTURE_ST = "_MainTex_ST";  // (scale x, scale y, offset x, offset y)
  static constexpr const char* MATERIAL_NAME_SUFFIX = "_DashedOutline_Mat";

  engine::Ref<engine::LineRenderer> lineRenderer;
  engine::Color lineColor = engine::Color::White();
  float lineWidth = 0.05f;
  float zOffset = -0.01f;
  float dashLength = 0.2f;
  float gapLength = 0.1f;
  float dashOffset = 0.0f;
  float dashEdgeSoftness = 0.02f;
  int32_t fallbackSegments = 32;
  int32_t dashTextureResolution = 128;
  engine::FilterMode dashFilterMode = engine::FilterMode::Bilinear;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  // The outline points in local units (a collision outline, or the fallback ellipse).
  std::vector<engine::Vector2> CollectOutlinePoints() const;
  void UpdateDashTexture(float perimeter);
  const std::shared_ptr<engine::Material>& RuntimeMaterial() const { return runtimeMaterial; }
  const std::shared_ptr<engine::Texture2D>& DashTexture() const { return dashTexture; }
  // The line's texture repeats by distance (false: stretched once, when there is no material).
  bool TextureTiled() const;
  int32_t TextureBuilds() const { return _textureBuilds; }
  // The perimeter of the closed loop through the points.
  static float Perimeter(const std::vector<engine::Vector2>& points);

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void SetUpRenderer();
  void BuildDashTexture(float dashPortion);

  std::shared_ptr<engine::Material> runtimeMaterial;
  std::shared_ptr<engine::Texture2D> dashTexture;
  float cachedPerimeter = -1.0f;
  float cachedCycle = -1.0f;
  float cachedDashPortion = -1.0f;
  int32_t cachedResolution = -1;
  float cachedOffset = -1.0f;
  float cachedEdgeSoftness = -1.0f;
  float cachedLineWidth = -1.0f;
  float cachedDashLength = -1.0f;
  int32_t cachedFilterMode = -1;
  int32_t _textureBuilds = 0;
};

}  // namespace game
