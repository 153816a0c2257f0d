#pragma once
// The camera's image hook: a component on a camera's object that gets each rendered picture of
// that camera (the source) and draws what is shown into the destination (none: the screen) with
// Graphics and GL. Camera::RenderImage runs the enabled ones in component order.

#include <memory>

#include "engine/object/Component.h"

namespace engine {

class RenderTexture;

class ImageEffect : public Component {
 public:
  virtual void OnRenderImage(const std::shared_ptr<RenderTexture>& source, RenderTexture* destination) = 0;
  // True while the effect would copy its source to its destination unchanged: a backend may then
  // leave the picture where it is rather than hand it over.
  virtual bool LeavesPictureAsIs() const { return false; }
};

}  // namespace engine
