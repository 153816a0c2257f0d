/*
 * Each helper works on the camera, texture and time stamp its caller hands it and keeps nothing
 * between calls. SetupCamera leaves the camera off, and RenderIfDue does nothing until the caller
 * switches it on. A texture starts in CreateTexture, can be blanked by ClearTexture and ends in
 * ReleaseTexture, which also empties the caller's pointer. QuantizedTextureSize and ScreenRatio
 * fit the texture's side and the camera's size to the screen.
 */
#include "game/ui/widgets/PreviewRenderTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace game::preview_render {

namespace {
constexpr float NEAR_CLIP_PLANE = 0.1f;
constexpr float FAR_CLIP_PLANE = 100.0f;
constexpr float TEXTURE_REFERENCE_SIDE = 1440.0f;
constexpr float RENDER_INTERVAL_SLACK = 0.001f;
}  // namespace

void PlaceCamera(engine::Camera& camera, const engine::Transform& root, float distance) {
  // On the plane the camera looking at the root from in front of it stands over the root.
  camera.transform()->SetPosition(root.position());
  camera.SetPlaneDistance(distance);
}

void SetupCamera(engine::Camera& camera, const engine::Transform& root, float distance, float size) {
  PlaceCamera(camera, root, distance);
  camera.SetOrthographicSize(size);
  camera.SetBackgroundColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  camera.SetCullingMask(engine::Camera::kEverything);
  camera.SetNearClipPlane(NEAR_CLIP_PLANE);
  camera.SetFarClipPlane(FAR_CLIP_PLANE);
  camera.SetEnabled(false);
}

int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

int32_t QuantizedTextureSize(int32_t screenWidth, int32_t screenHeight, float perReference,
                             const std::array<int32_t, 3>& steps) {
  const double smaller = static_cast<double>(std::min(screenWidth, screenHeight));
  // `steps` must ascend, since clamp needs a low bound no higher than its high one. On a 1080 ×
  // 2400 screen with perReference 512 and steps 256, 512 and 1024: 1080 / 1440 × 512 = 384, so the
  // side is 512.
  const int32_t s = std::clamp(RoundHalfEven(smaller / TEXTURE_REFERENCE_SIDE * perReference), steps[0], steps[2]);
  if (s <= steps[0]) return steps[0];
  if (s <= steps[1]) return steps[1];
  return steps[2];
}

std::shared_ptr<engine::RenderTexture> CreateTexture(int32_t side, int32_t depth, engine::RenderTextureFormat format,
                                                     int32_t antiAliasing, engine::FilterMode filter,
                                                     int32_t anisoLevel) {
  auto texture = std::make_shared<engine::RenderTexture>(side, side, depth, format);
  texture->SetAntiAliasing(antiAliasing);
  texture->filterMode = filter;
  texture->useMipMap = false;
  texture->anisoLevel = anisoLevel;
  texture->Create();
  return texture;
}

float ScreenRatio(float referenceScreenSize) {
  if (referenceScreenSize <= 0.0f) return 1.0f;
  // Both sides are widened before the product, so it can't overflow an int32_t.
  const double pixels = static_cast<double>(engine::Screen::width()) * static_cast<double>(engine::Screen::height());
  return static_cast<float>(std::sqrt(pixels) / referenceScreenSize);
}

bool RenderIfDue(const engine::GameObject* current, engine::Camera* camera, float& lastRenderTime, float interval) {
  if (current == nullptr || !current->activeInHierarchy() || camera == nullptr || !camera->enabled()) return false;
  const float now = engine::Time::unscaledTime();
  // A frame that lands on the interval counts as a full one (the clock's sums are not exact).
  if (now - lastRenderTime < interval - RENDER_INTERVAL_SLACK) return false;
  camera->Render();
  // Stamped with the present time, not the old stamp plus the interval, so a long pause is
  // followed by one render and not a burst. An interval of 0 renders on each call.
  lastRenderTime = now;
  return true;
}

void ClearTexture(const std::shared_ptr<engine::RenderTexture>& texture, const engine::Camera* camera) {
  if (!texture || camera == nullptr) return;
  std::shared_ptr<engine::RenderTexture> previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(texture);
  engine::RenderTexture::ClearActive(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
  engine::RenderTexture::SetActive(std::move(previous));
}

void ReleaseTexture(std::shared_ptr<engine::RenderTexture>& texture, engine::Camera* camera, engine::RawImage* image) {
  if (!texture) return;
  // Only this texture is detached: a camera or image that was given another one keeps it.
  // Detaching comes before Release so that neither is left holding a released texture.
  if (camera != nullptr && camera->targetTexture() == texture) camera->SetTargetTexture(nullptr);
  if (image != nullptr && image->texture() == texture) image->SetTexture(nullptr);
  texture->Release();
  texture.reset();
}

}  // namespace game::preview_render
