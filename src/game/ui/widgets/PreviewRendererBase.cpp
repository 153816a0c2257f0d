/*
 * Runs a preview's life around one texture and a cache of instances. Enabling builds the texture,
 * Update renders into it while the current instance is active and the camera on, and disabling
 * releases it, while the cached instances stay until ClearAllPreviews. StartRendering is the one
 * step here that turns the camera on; hiding, clearing and disabling turn it off. `_previewCache`
 * and `_currentPreview` are left for the derived preview to fill.
 */
#include "game/ui/widgets/PreviewRendererBase.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/PreviewRenderTarget.h"

namespace game {

int32_t PreviewRendererBase::IdleHash() {
  static const int32_t hash = engine::Animator::StringToHash("Idle");
  return hash;
}

engine::GameObject* PreviewRendererBase::CachedInstance(int32_t id) const {
  auto it = _previewCache.find(id);
  return it != _previewCache.end() ? it->second.Get() : nullptr;
}

void PreviewRendererBase::Awake() {
  // A rate of 30 gives 0.0333 seconds; 0 or a negative rate gives an interval of 0, so no Update
  // is held back.
  _renderInterval = _targetFrameRate > 0 ? 1.0f / static_cast<float>(_targetFrameRate) : 0.0f;
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(false);
  if (engine::RawImage* image = _targetImage.Get()) _targetImageRect = image->rectTransform();
}

void PreviewRendererBase::OnEnable() {
  SetupCamera();
  InitializeRenderTexture();
  // Must follow SetupCamera, which has just put the camera back to the unscaled `_cameraSize`.
  AdjustCameraToImageSize();
}

void PreviewRendererBase::Update() {
  preview_render::RenderIfDue(_currentPreview.Get(), _renderCamera.Get(), _lastRenderTime, _renderInterval);
}

void PreviewRendererBase::OnDisable() {
  StopRendering();
  HideCurrentPreview();
  ReleaseRenderTexture();
}

void PreviewRendererBase::OnDestroy() {
  ClearAllPreviews();
  // Does nothing when OnDisable has already released the texture.
  ReleaseRenderTexture();
}

void PreviewRendererBase::SetupCamera() {
  engine::Camera* camera = _renderCamera.Get();
  engine::Transform* root = _previewRoot.Get();
  if (camera == nullptr || root == nullptr) return;
  preview_render::SetupCamera(*camera, *root, _cameraDistance, _cameraSize);
}

void PreviewRendererBase::InitializeRenderTexture() {
  // A texture still held is kept, so a repeated call neither replaces it nor attaches it again.
  if (_renderTexture) return;
  _renderTexture = preview_render::CreateTexture(CalculateOptimalTextureSize(), RENDER_TEXTURE_DEPTH,
                                                 RENDER_TEXTURE_FORMAT, ANTI_ALIASING_LEVEL, TextureFilterMode(),
                                                 TextureAnisoLevel());
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetTargetTexture(_renderTexture);
  if (engine::RawImage* image = _targetImage.Get()) image->SetTexture(_renderTexture);
}

void PreviewRendererBase::ClearRenderTexture() { preview_render::ClearTexture(_renderTexture, _renderCamera.Get()); }

void PreviewRendererBase::ReleaseRenderTexture() {
  preview_render::ReleaseTexture(_renderTexture, _renderCamera.Get(), _targetImage.Get());
}

float PreviewRendererBase::ScreenOrthographicSize(float size) const {
  // With the default reference of 2092.65, a 1080 × 2400 screen has a ratio of about 0.77, so a
  // size of 5 becomes about 3.85.
  return size * preview_render::ScreenRatio(_referenceScreenSize);
}

void PreviewRendererBase::StartRendering() {
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(true);
  // Forgets the last render, so the next Update is due at once when the clock is already past one
  // interval.
  _lastRenderTime = 0.0f;
}

void PreviewRendererBase::StopRendering() {
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(false);
}

void PreviewRendererBase::HideCurrentPreview() {
  // The instance is only switched off: it stays in the cache and in `_currentPreview`, and
  // RenderIfDue passes over it while it is inactive.
  if (engine::GameObject* current = _currentPreview.Get()) current->SetActive(false);
  SetCurrentId(-1);
  StopRendering();
}

void PreviewRendererBase::ClearPreview() {
  HideCurrentPreview();
  // The texture would otherwise go on showing the last frame rendered into it.
  ClearRenderTexture();
}

void PreviewRendererBase::ClearAllPreviews() {
  for (auto& [id, ref] : _previewCache)
    if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
  _previewCache.clear();
  _currentPreview = nullptr;
  SetCurrentId(-1);
  StopRendering();
}

void PreviewRendererBase::PlayIdleAnimation() {
  engine::GameObject* current = _currentPreview.Get();
  if (current == nullptr) return;
  if (auto* animator = current->GetComponent<engine::Animator>()) animator->Play(IdleHash());
}

void PreviewRendererBase::PlaceInstance(engine::GameObject& instance) const {
  // These are local values, relative to the instance's parent, so it stands at the root's origin
  // only when it is parented to the root.
  engine::Transform* t = instance.transform();
  t->SetLocalPosition({0.0f, 0.0f});
  t->SetLocalRotation(0.0f);
  t->SetLocalScale({_previewScale, _previewScale});
}

void PreviewRendererBase::SetPreviewScale(float scale) {
  _previewScale = scale;
  // Other cached instances keep their old scale until PlaceInstance is run on them.
  if (engine::GameObject* current = _currentPreview.Get()) current->transform()->SetLocalScale({scale, scale});
}

void PreviewRendererBase::SetCameraDistance(float distance) {
  // Stored even without a camera or root, so that the next SetupCamera uses it.
  _cameraDistance = distance;
  engine::Camera* camera = _renderCamera.Get();
  engine::Transform* root = _previewRoot.Get();
  if (camera != nullptr && root != nullptr) preview_render::PlaceCamera(*camera, *root, distance);
}

}  // namespace game
