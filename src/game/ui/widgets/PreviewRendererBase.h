#pragma once
// What the screens' live previews share: a world object (the instance shown, one kept per id
// under `_previewRoot`) filmed by the private orthographic `_renderCamera` into a square render
// texture that `_targetImage` shows. The camera stands `_cameraDistance` in front of the root, its
// size follows the screen from `_referenceScreenSize`, it is on only while an instance is shown,
// and it is also rendered explicitly at most `_targetFrameRate` times a second of unscaled time.
// Enabling sets the camera up, makes the texture and fits the camera to the image; disabling hides
// the instance and releases the texture; destruction destroys every kept instance.
//
// A preview names the texture's side and filtering and keeps the id it shows; the rest is here.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class PreviewRendererBase : public engine::Component {
 public:
  static constexpr int32_t RENDER_TEXTURE_DEPTH = 24;
  static constexpr engine::RenderTextureFormat RENDER_TEXTURE_FORMAT = engine::RenderTextureFormat::ARGB32;
  static constexpr int32_t ANTI_ALIASING_LEVEL = 4;
  static int32_t IdleHash();

  // ---- layout ----
  engine::Ref<engine::Camera> _renderCamera;
  engine::Ref<engine::Transform> _previewRoot;
  engine::Ref<engine::RawImage> _targetImage;
  float _previewScale;
  float _cameraDistance = 5.0f;
  float _cameraSize;
  int32_t _targetFrameRate = 30;
  float _referenceScreenSize = 2092.65f;

  // Hides the instance shown and clears the texture to transparent.
  void ClearPreview();
  // Destroys every kept instance; nothing is shown and the camera is off.
  void ClearAllPreviews();
  // Stored, and the shown instance takes it at once.
  void SetPreviewScale(float scale);
  // Stored, and the camera moves to stand that far in front of the root.
  void SetCameraDistance(float distance);

  engine::GameObject* CurrentPreview() const { return _currentPreview.Get(); }
  const std::shared_ptr<engine::RenderTexture>& Texture() const { return _renderTexture; }
  size_t CachedCount() const { return _previewCache.size(); }
  engine::GameObject* CachedInstance(int32_t id) const;

 protected:
  PreviewRendererBase(float previewScale, float cameraSize) : _previewScale(previewScale), _cameraSize(cameraSize) {}

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The texture's side for this screen, and its filtering.
  virtual int32_t CalculateOptimalTextureSize() const = 0;
  virtual engine::FilterMode TextureFilterMode() const = 0;
  virtual int32_t TextureAnisoLevel() const = 0;
  // The id of the instance shown (-1: none).
  virtual void SetCurrentId(int32_t id) = 0;
  // Fits the camera's size (and aspect, where the image has an area) to the screen.
  virtual void AdjustCameraToImageSize() = 0;

  void SetupCamera();
  void InitializeRenderTexture();
  void StartRendering();
  void StopRendering();
  void HideCurrentPreview();
  void ClearRenderTexture();
  void ReleaseRenderTexture();
  void PlayIdleAnimation();
  // An instance made for a preview: under the root at its origin, unturned, at `_previewScale`.
  void PlaceInstance(engine::GameObject& instance) const;
  // The orthographic size for a camera size at this screen.
  float ScreenOrthographicSize(float size) const;

  std::shared_ptr<engine::RenderTexture> _renderTexture;
  engine::Ref<engine::GameObject> _currentPreview;
  float _lastRenderTime = 0.0f;
  float _renderInterval = 1.0f / 30.0f;
  engine::Ref<engine::RectTransform> _targetImageRect;
  std::map<int32_t, engine::Ref<engine::GameObject>> _previewCache;
};

}  // namespace game
