#pragma once
// Renderers: headless draw state that a backend reads (render/RenderSystem.h gives the draw
// order). A renderer draws while its object is active and it is enabled, in the order of its
// sorting layer (SortingLayer's list), then its sorting order, then creation. A SortingGroup on
// an object or its parents sorts every renderer below it as one unit at the group's layer and
// order (the renderers keep their own order inside the group).
//
// Materials: a renderer shares a material (sharedMaterial) until material() is asked for, which
// gives it its own copy from then on. A property block overrides material values for this
// renderer only (GetPropertyBlock copies it out, SetPropertyBlock copies it in).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/object/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/Color.h"

namespace engine {

// The project's sorting layers, in draw order (first drawn first). "Default" is always one of
// them; a name not in the list sorts as "Default".
struct SortingLayer {
  static void SetLayers(std::vector<std::string> namesInDrawOrder);
  static const std::vector<std::string>& layers();
  static int32_t GetLayerValueFromName(std::string_view name);
};

class SortingGroup : public Component {
 public:
  SortingGroup() { SetReceivesFrameCalls(false); }
  const std::string& sortingLayerName() const { return _layer; }
  void SetSortingLayerName(std::string name) { _layer = std::move(name); }
  int32_t sortingOrder() const { return _order; }
  void SetSortingOrder(int32_t order) { _order = order; }

 private:
  std::string _layer = "Default";
  int32_t _order = 0;
};

class Renderer : public Component {
 public:
  Renderer() { SetReceivesFrameCalls(false); }

  const std::string& sortingLayerName() const { return _layer; }
  void SetSortingLayerName(std::string name) { _layer = std::move(name); }
  int32_t sortingOrder() const { return _order; }
  void SetSortingOrder(int32_t order) { _order = order; }

  const std::shared_ptr<Material>& sharedMaterial() const { return _material; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy of its material (made on first use; a plain one without material).
  const std::shared_ptr<Material>& material();
  void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }

  bool HasPropertyBlock() const { return !_block.isEmpty(); }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
  void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
  const MaterialPropertyBlock& propertyBlock() const { return _block; }

  // Drawn now: active in the hierarchy and enabled.
  bool isVisible() const { return isActiveAndEnabled(); }
  // Creation order of renderers (ties in sorting break by it).
  uint64_t serial() const { return _serial; }
  // The depth the renderer sorts by among those of its sorting layer and order: the nearer one
  // (the smaller depth, towards the camera) draws later. Its transform's world depth.
  virtual float SortingDepth() const;
  // Marks its pixels in the camera picture's stencil (1 where it lies uppermost), so a gray screen
  // (an image effect honouring the stencil) leaves them in colour.
  bool keepsColorUnderGrayscale() const { return _keepsColor; }
  void SetKeepsColorUnderGrayscale(bool keeps) { _keepsColor = keeps; }

 protected:
  void Awake() override;

 private:
  std::string _layer = "Default";
  int32_t _order = 0;
  std::shared_ptr<Material> _material;
  bool _ownMaterial = false;
  MaterialPropertyBlock _block;
  uint64_t _serial = 0;
  bool _keepsColor = false;
};

class SpriteRenderer : public Renderer {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return _sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
  Color color() const { return _color; }
  void SetColor(Color c) { _color = c; }
  bool flipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool flipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }
  // The sprite's size in world units (pixels / its pixels per unit) before the transform's
  // scale (zero without a sprite).
  Vector2 size() const;

 private:
  std::shared_ptr<Sprite> _sprite;
  Color _color = Color::White();
  bool _flipX = false;
  bool _flipY = false;
};

}  // namespace engine
