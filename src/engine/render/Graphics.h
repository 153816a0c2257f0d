#pragma once
// What a camera's image effects draw with (Camera::RenderImage, ImageEffect): pictures held by
// render textures (colour, and a stencil with a depth buffer of 24 bits or more; RenderTexture.h),
// blits, a render target made of one texture's colour buffer and another's depth and stencil
// buffer, and quads drawn through a material's pass (GL). The engine draws these itself, pixel by
// pixel, on the main thread; the screen is the picture Graphics::Screen() holds, which the window
// backend shows once the effects are done.
//
// Shader passes are the engine's own programs, by shader name:
// - "Hidden/StencilGrayscale": where the stencil of the target's depth buffer is not 1 (the
//   renderers that keep their colour mark it 1; a target without a stencil reads 0 everywhere),
//   "_MainTex" turned "_Blend" of the way to its luminance (0.299 r + 0.587 g + 0.114 b); elsewhere
//   the target keeps its pixel.
// - any other shader: "_MainTex" as it is.
// Texture coordinates pick the nearest pixel of "_MainTex"; a material without it draws nothing.

#include <cstdint>
#include <memory>

#include "engine/render/RenderTexture.h"

namespace engine {

class Material;

struct Graphics {
  // The screen's picture (the backend sizes it before the effects run).
  static RenderTexture& Screen();
  static void SetScreenSize(int32_t width, int32_t height);

  // Copies the source's colour into the destination (none: the screen), scaled to its size; the
  // destination's buffers become the render target.
  static void Blit(const RenderTexture& source, RenderTexture* destination);
  // Draws the source over the whole destination (none: the screen) through the material's pass
  // (every pass when `pass` is -1) with "_MainTex" = the source; the destination's own colour and
  // depth buffers are the render target.
  static void Blit(const std::shared_ptr<const RenderTexture>& source, RenderTexture* destination, Material& material,
                   int32_t pass = -1);
  // One quad over the whole render target through the active pass, in an orthographic projection:
  // corners (0, 0), (1, 0), (1, 1), (0, 1) with the same texture coordinates.
  static void DrawFullScreenQuad();
  // Later drawing goes to `color`'s colour buffer, its stencil test reading `depth`'s stencil.
  static void SetRenderTarget(RenderBuffer color, RenderBuffer depth);
  static RenderBuffer activeColorBuffer();
  static RenderBuffer activeDepthBuffer();

  // The pass later GL drawing goes through (Material::SetPass); false for a pass other than 0.
  static bool SetPass(Material& material, int32_t pass);
  // Forgets the pass and the render target (the screen again): done after a camera's image hook,
  // so no drawing reaches a material or a texture of an effect that has gone.
  static void ResetState();
};

// Immediate drawing into the render target through the active pass: quads given by their four
// corners (texture coordinate first, then the point). Under LoadOrtho points run from (0, 0) at the
// target's bottom-left to (1, 1) at its top-right; otherwise they are the target's pixels. A quad
// fills the upright rectangle its corners span, its texture coordinates running between those of
// its lowest and highest corner.
struct GL {
  static constexpr int32_t QUADS = 7;
  static void PushMatrix();
  static void PopMatrix();
  static void LoadOrtho();
  static void Begin(int32_t mode);
  static void TexCoord2(float u, float v);
  static void Vertex3(float x, float y, float z);
  static void End();
};

}  // namespace engine
