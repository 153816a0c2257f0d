#pragma once
// A live picture of a boss in a screen: an instance of the boss's battle template
// ("Prefabs/Enemies/{id}", loaded through ResourceManager) placed under `_previewRoot` with its
// enemy behaviour and colliders switched off, filmed by the private orthographic `_renderCamera`
// into a square render texture that `_targetImage` shows. The texture is sized for the device
// (512, 768 or 1024); the camera's size follows the screen from `_referenceScreenSize`; while a
// boss is shown the camera is on and is also rendered explicitly at most `_targetFrameRate` times
// a second of unscaled time.
//
// One instance per boss id is kept (at most one active) until ClearAllPreviews or destruction;
// enabling builds the texture, disabling hides the boss and releases the texture. A load that
// ends after the screen closed destroys what it made. Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/tasks/Task.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class ResourceManager;

class BossPreviewRenderer : public engine::Component {
 public:
  static constexpr int32_t RENDER_TEXTURE_DEPTH = 24;
  static constexpr engine::RenderTextureFormat RENDER_TEXTURE_FORMAT = engine::RenderTextureFormat::ARGB32;
  static constexpr int32_t HIGH_QUALITY_TEXTURE_SIZE = 512;
  static constexpr int32_t ANTI_ALIASING_LEVEL = 4;
  static constexpr const char* PREFAB_PATH_FORMAT = "Prefabs/Enemies/{0}";
  static int32_t IdleHash();

  // ---- layout ----
  engine::Ref<engine::Camera> _renderCamera;
  engine::Ref<engine::Transform> _previewRoot;
  engine::Ref<engine::RawImage> _targetImage;
  float _previewScale = 1.0f;
  float _cameraDistance = 5.0f;
  float _cameraSize = 4.7f;
  int32_t _targetFrameRate = 30;
  float _referenceScreenSize = 2092.65f;

  // Started without awaiting by its callers.
  engine::Task<> ShowPreviewAsync(int32_t bossId);
  void ClearAllPreviews();
  void ClearPreview();
  void SetPreviewScale(float scale);
  void SetCameraSize(float size);
  void SetCameraDistance(float distance);

  // The side CalculateOptimalTextureSize gives for a screen.
  static int32_t OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight);

  int32_t CurrentBossId() const { return _currentBossId; }
  engine::GameObject* CurrentPreview() const { return _currentPreview.Get(); }
  const std::shared_ptr<engine::RenderTexture>& Texture() const { return _renderTexture; }
  size_t CachedCount() const { return _previewCache.size(); }
  engine::GameObject* CachedInstance(int32_t bossId) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetupCamera();
  void InitializeRenderTexture();
  void AdjustCameraToImageSize();
  int32_t CalculateOptimalTextureSize() const;
  engine::Task<engine::Ref<engine::GameObject>> CreatePreviewInstanceAsync(int32_t bossId);
  void PlayIdleAnimation();
  void StartRendering();
  void StopRendering();
  void HideCurrentPreview();
  void ReleaseRenderTexture();
  void ClearRenderTexture();
  // The instance becomes the shown one: cached, current, camera on, fitted to the screen.
  void MakeCurrent(int32_t bossId, engine::GameObject* instance);

  std::shared_ptr<engine::RenderTexture> _renderTexture;
  engine::Ref<engine::GameObject> _currentPreview;
  int32_t _currentBossId = -1;
  float _lastRenderTime = 0.0f;
  float _renderInterval = 1.0f / 30.0f;
  engine::Ref<engine::RectTransform> _targetImageRect;
  engine::Ref<ResourceManager> _resourceManager;
  std::map<int32_t, engine::Ref<engine::GameObject>> _previewCache;
};

}  // namespace game
