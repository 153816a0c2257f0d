/*
 * Supplies the values renderers are sorted by and manages their materials. A layer's sort value is
 * its index in one shared list, and Awake gives each renderer its serial and enters it in the
 * RenderSystem.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayer::SetLayers(std::vector<std::string> names) {
  // A missing "Default" goes first: {"Back", "Front"} gives Default 0, Back 1, Front 2. The
  // fallback in GetLayerValueFromName relies on it being there.
  if (std::find(names.begin(), names.end(), "Default") == names.end()) names.insert(names.begin(), "Default");
  Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayer::layers() { return Layers(); }

int32_t SortingLayer::GetLayerValueFromName(std::string_view name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int32_t>(it - layers.begin());
}

float Renderer::SortingDepth() const { return transform()->depth(); }

// An override has to call this, or the renderer keeps serial 0.
void Renderer::Awake() {
  RenderSystem& system = RenderSystem::Default();
  _serial = system.NextRendererSerial();
  system.Register(this);
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _material = std::move(material);
  // Whatever is set counts as shared, so the next material() call clones it.
  _ownMaterial = false;
}

const std::shared_ptr<Material>& Renderer::material() {
  if (!_ownMaterial) {
    _material = _material ? _material->Clone() : std::make_shared<Material>();
    _ownMaterial = true;
  }
  return _material;
}

Vector2 SpriteRenderer::size() const {
  return _sprite ? _sprite->size() / _sprite->pixelsPerUnit() : Vector2{};
}

}  // namespace engine
