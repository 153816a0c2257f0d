#pragma once
// A canvas element that shows a texture as it is, without a sprite: the render texture a camera
// draws into (RenderTexture.h), stretched over the element's rectangle and tinted by its colour.
// uvRect picks the part of the texture shown (0..1, the whole texture by default). Without a
// texture it draws as a plain quad of its colour.

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class RenderTexture;

class RawImage : public Graphic {
 public:
  const std::shared_ptr<RenderTexture>& texture() const { return _texture; }
  void SetTexture(std::shared_ptr<RenderTexture> texture) { _texture = std::move(texture); }
  Rect uvRect() const { return _uvRect; }
  void SetUvRect(Rect rect) { _uvRect = rect; }

 private:
  std::shared_ptr<RenderTexture> _texture;
  Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
