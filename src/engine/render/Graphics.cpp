/*
 * Draws on the CPU, pixel by pixel, behind an interface of render targets, passes and
 * immediate-mode quads. The plain Blit copies or resamples directly; the material Blit sets the
 * target and pass, then sends a full-screen quad through the GL calls to FillQuad. These calls
 * share one GraphicsState, so order matters: target, pass and projection must be set before
 * GL::End, which is where quads are filled. A buffer without a texture stands for the screen
 * texture.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace engine {
namespace {

struct GlVertex {
  float u = 0.0f, v = 0.0f, x = 0.0f, y = 0.0f;
};

// The pass is a plain pointer that owns nothing: the material must live until another SetPass or
// ResetState replaces it. The screen is 1 by 1 until SetScreenSize.
struct GraphicsState {
  std::shared_ptr<RenderTexture> screen = std::make_shared<RenderTexture>(1, 1);
  RenderBuffer color;
  RenderBuffer depth;
  Material* pass = nullptr;
  std::vector<bool> orthoStack;
  bool ortho = false;
  int32_t mode = -1;
  float u = 0.0f, v = 0.0f;
  std::vector<GlVertex> vertices;
};

GraphicsState& State() {
  static GraphicsState state;
  return state;
}

RenderTexture& TargetOf(RenderBuffer buffer) { return buffer.texture != nullptr ? *buffer.texture : Graphics::Screen(); }

// Takes the nearest texel without blending: at width 4, u = 0.6 gives 2.4, so column 2. The clamp
// matters at u = 1, which would otherwise give column 4. The texture must have at least one texel.
uint32_t Sample(const RenderTexture& texture, float u, float v) {
  const int32_t w = texture.width(), h = texture.height();
  const auto x = std::clamp(static_cast<int32_t>(std::floor(u * static_cast<float>(w))), 0, w - 1);
  const auto y = std::clamp(static_cast<int32_t>(std::floor(v * static_cast<float>(h))), 0, h - 1);
  return texture.GetPixel32(x, y);
}

// Moves each colour channel towards the weighted grey by `blend` and keeps the top byte. Pure red
// (255) has grey 76.245: blend 1 gives 76 in all three channels, blend 0.5 gives 166, 38, 38.
uint32_t Gray(uint32_t p, float blend) {
  const float r = static_cast<float>((p >> 16) & 0xFFu), g = static_cast<float>((p >> 8) & 0xFFu),
              b = static_cast<float>(p & 0xFFu);
  const float gray = 0.299f * r + 0.587f * g + 0.114f * b;
  auto mix = [&](float c) { return static_cast<uint32_t>(std::lround(c + (gray - c) * blend)) & 0xFFu; };
  return (p & 0xFF000000u) | (mix(r) << 16) | (mix(g) << 8) | mix(b);
}

// One quad of the active pass into the render target.
void FillQuad(const GlVertex (&quad)[4]) {
  GraphicsState& state = State();
  Material* material = state.pass;
  if (material == nullptr) return;
  const std::shared_ptr<const RenderTexture> main = material->GetTexture("_MainTex");
  if (!main || main->width() < 1 || main->height() < 1) return;
  RenderTexture& target = TargetOf(state.color);
  const RenderTexture& stencil = TargetOf(state.depth);
  // Only this shader name uses the stencil and the blend; under any other, texels are copied
  // unchanged.
  const bool grayscale = material->shaderName() == std::string_view("Hidden/StencilGrayscale");
  const float blend = std::clamp(material->GetFloat("_Blend"), 0.0f, 1.0f);
  // Under LoadOrtho coordinates run from 0 to 1 across the target, so x = 0.5 on a width of 200 is
  // pixel 100; otherwise they are pixels already.
  const float scaleX = state.ortho ? static_cast<float>(target.width()) : 1.0f;
  const float scaleY = state.ortho ? static_cast<float>(target.height()) : 1.0f;
  size_t lo = 0, hi = 0;
  // Picks the corners with the smallest and largest x + y, so the order of the vertices does not
  // matter. The other two are ignored: the quad is taken to be an axis-aligned rectangle.
  for (size_t i = 1; i < 4; ++i) {
    if (quad[i].x + quad[i].y < quad[lo].x + quad[lo].y) lo = i;
    if (quad[i].x + quad[i].y > quad[hi].x + quad[hi].y) hi = i;
  }
  const float x0 = quad[lo].x * scaleX, x1 = quad[hi].x * scaleX, y0 = quad[lo].y * scaleY, y1 = quad[hi].y * scaleY;
  if (x1 <= x0 || y1 <= y0) return;
  // The end is exclusive, so quads sharing an edge do not both fill its pixels: 2.4 to 5.6 covers
  // columns 2 to 5.
  const int32_t px0 = std::max(0, static_cast<int32_t>(std::lround(x0)));
  const int32_t px1 = std::min(target.width(), static_cast<int32_t>(std::lround(x1)));
  const int32_t py0 = std::max(0, static_cast<int32_t>(std::lround(y0)));
  const int32_t py1 = std::min(target.height(), static_cast<int32_t>(std::lround(y1)));
  target.pixels();
  for (int32_t py = py0; py < py1; ++py) {
    // Samples at the pixel's centre and measures from the unclipped edges, so a quad partly off
    // the target keeps its texture in place.
    const float v = quad[lo].v + (quad[hi].v - quad[lo].v) * ((static_cast<float>(py) + 0.5f - y0) / (y1 - y0));
    for (int32_t px = px0; px < px1; ++px) {
      // The stencil test: the marked pixels keep what the target holds.
      if (grayscale && stencil.GetStencil(px, py) == 1) continue;
      const float u = quad[lo].u + (quad[hi].u - quad[lo].u) * ((static_cast<float>(px) + 0.5f - x0) / (x1 - x0));
      const uint32_t texel = Sample(*main, u, v);
      target.SetPixel32(px, py, grayscale ? Gray(texel, blend) : texel);
    }
  }
}

}  // namespace

RenderTexture& Graphics::Screen() { return *State().screen; }

// A new size replaces the texture and drops its contents, so a reference from Screen() must not be
// kept across this call. The same size keeps both.
void Graphics::SetScreenSize(int32_t width, int32_t height) {
  GraphicsState& state = State();
  if (state.screen->width() == width && state.screen->height() == height) return;
  state.screen = std::make_shared<RenderTexture>(std::max(width, 1), std::max(height, 1));
}

void Graphics::Blit(const RenderTexture& source, RenderTexture* destination) {
  RenderTexture& target = destination != nullptr ? *destination : Screen();
  SetRenderTarget(target.colorBuffer(), target.depthBuffer());
  // Blitting a texture onto itself copies nothing but still makes it the render target.
  if (&target == &source) return;
  const int32_t w = target.width(), h = target.height();
  std::vector<uint32_t>& out = target.pixels();
  // Equal sizes copy texel for texel. Otherwise pixel centres are sampled: from width 4 to 2, the
  // columns read are 1 and 3.
  const bool same = source.width() == w && source.height() == h;
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      out[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          same ? source.GetPixel32(x, y)
               : Sample(source, (static_cast<float>(x) + 0.5f) / static_cast<float>(w),
                        (static_cast<float>(y) + 0.5f) / static_cast<float>(h));
    }
  }
}

void Graphics::Blit(const std::shared_ptr<const RenderTexture>& source, RenderTexture* destination, Material& material,
                    int32_t pass) {
  if (!source) return;
  RenderTexture& target = destination != nullptr ? *destination : Screen();
  material.SetTexture("_MainTex", source);
  SetRenderTarget(target.colorBuffer(), target.depthBuffer());
  // A negative pass means pass 0. Any pass above 0 is refused, leaving the target set and nothing
  // drawn.
  if (!SetPass(material, pass < 0 ? 0 : pass)) return;
  DrawFullScreenQuad();
}

// Push and pop keep the caller's projection intact around LoadOrtho.
void Graphics::DrawFullScreenQuad() {
  GL::PushMatrix();
  GL::LoadOrtho();
  GL::Begin(GL::QUADS);
  GL::TexCoord2(0.0f, 0.0f);
  GL::Vertex3(0.0f, 0.0f, 0.0f);
  GL::TexCoord2(1.0f, 0.0f);
  GL::Vertex3(1.0f, 0.0f, 0.0f);
  GL::TexCoord2(1.0f, 1.0f);
  GL::Vertex3(1.0f, 1.0f, 0.0f);
  GL::TexCoord2(0.0f, 1.0f);
  GL::Vertex3(0.0f, 1.0f, 0.0f);
  GL::End();
  GL::PopMatrix();
}

void Graphics::SetRenderTarget(RenderBuffer color, RenderBuffer depth) {
  State().color = color;
  State().depth = depth;
}

RenderBuffer Graphics::activeColorBuffer() { return State().color; }
RenderBuffer Graphics::activeDepthBuffer() { return State().depth; }

// A refused pass leaves the previous one active.
bool Graphics::SetPass(Material& material, int32_t pass) {
  if (pass != 0) return false;
  State().pass = &material;
  return true;
}

// With empty buffers, drawing goes to the screen again; without a pass, FillQuad draws nothing
// until the next SetPass.
void Graphics::ResetState() {
  GraphicsState& state = State();
  state.pass = nullptr;
  state.color = {};
  state.depth = {};
}

void GL::PushMatrix() { State().orthoStack.push_back(State().ortho); }

void GL::PopMatrix() {
  GraphicsState& state = State();
  if (state.orthoStack.empty()) return;
  state.ortho = state.orthoStack.back();
  state.orthoStack.pop_back();
}

void GL::LoadOrtho() { State().ortho = true; }

void GL::Begin(int32_t mode) {
  State().mode = mode;
  State().vertices.clear();
}

void GL::TexCoord2(float u, float v) {
  State().u = u;
  State().v = v;
}

// Stores the latest TexCoord2 with the position, so the coordinate must be set before its vertex.
void GL::Vertex3(float x, float y, float /*z*/) {
  GraphicsState& state = State();
  state.vertices.push_back({state.u, state.v, x, y});
}

void GL::End() {
  GraphicsState& state = State();
  if (state.mode == QUADS) {
    // Takes vertices in fours and drops an incomplete rest: six vertices fill one quad.
    for (size_t i = 0; i + 4 <= state.vertices.size(); i += 4) {
      const GlVertex quad[4] = {state.vertices[i], state.vertices[i + 1], state.vertices[i + 2], state.vertices[i + 3]};
      FillQuad(quad);
    }
  }
  state.vertices.clear();
  state.mode = -1;
}

}  // namespace engine
