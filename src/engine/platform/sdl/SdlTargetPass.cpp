// The render-texture pass of SdlRenderer: every created render texture is brought up to date on
// this renderer before the world and the canvases draw. An enabled camera aimed at the texture
// draws it afresh; without one, the texture's last request since the previous frame decides: a
// render draws through its camera (while that camera lives), a clear fills it with its colour.
// A texture nothing asked of keeps its image.

#include <SDL.h>

#include <memory>

#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"

namespace engine {

void DrawTargetPass(SdlRenderer& r) {
  if (SDL_RenderTargetSupported(r.renderer()) != SDL_TRUE) return;
  const std::vector<Camera*> cameras = Camera::allCameras();
  for (const std::shared_ptr<RenderTexture>& texture : RenderTexture::CreatedTextures()) {
    uint64_t& handled = r.HandledSequence(*texture);
    const RenderTexture::Request* last = texture->lastRequest();
    const bool fresh = last != nullptr && last->sequence > handled;
    if (last != nullptr) handled = last->sequence;
    const Camera* camera = nullptr;
    for (const Camera* c : cameras) {
      if (c->targetTexture() == texture) {
        camera = c;
        break;
      }
    }
    if (camera == nullptr && fresh && last->kind == RenderTexture::Request::Kind::Render) camera = last->camera.Get();
    if (camera != nullptr) {
      r.DrawInto(*texture, camera->backgroundColor(), [&] { DrawWorldThrough(r, *camera); });
    } else if (fresh && last->kind == RenderTexture::Request::Kind::Clear) {
      r.DrawInto(*texture, last->color, [] {});
    } else {
      r.TargetTexture(*texture);
    }
  }
}

}  // namespace engine
