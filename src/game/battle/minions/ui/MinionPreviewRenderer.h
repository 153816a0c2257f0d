#pragma once
// A minion's battle object shown live in a screen: an instance of the minion's battle template,
// its battle behaviour and cooldown display switched off, placed under `_previewRoot`, filmed by
// the private orthographic `_renderCamera` into a square render texture that `_targetImage`
// shows. The texture's side follows the screen in three steps (768, 1024, 2048); the camera's
// size follows the screen from `_referenceScreenSize`; a minion's own preview settings frame it
// unless `_useInspectorDefaults`. While a minion is shown the camera is on and is also rendered
// explicitly at most `_targetFrameRate` times a second of unscaled time.
//
// Enabling builds the camera set-up and the texture and shows a minion asked for while the image
// was hidden (on the first frame the image is active, when the image only becomes active after
// this component's enable); disabling releases the texture and keeps the shown minion to bring back on the
// next enable. One instance per minion id is kept under the root until ClearAllPreviews or
// destruction; hiding only deactivates it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/render/RenderTexture.h"
#include "game/battle/minions/BaseMinionController.h"

namespace engine {
class Camera;
class GameObject;
class RawImage;
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

class MinionPreviewRenderer : public engine::Component {
 public:
  static constexpr int32_t RENDER_TEXTURE_DEPTH = 24;
  static constexpr engine::RenderTextureFormat RENDER_TEXTURE_FORMAT = engine::RenderTextureFormat::ARGB32;
  static constexpr int32_t ANTI_ALIASING_LEVEL = 4;
  static constexpr float CAMERA_RESOLUTION_SCALE = 0.75f;
  static int32_t IdleHash();

  struct TextureSize {
    int32_t x = 512;
    int32_t y = 512;
  };

  // ---- layout ----
  engine::Ref<engine::Camera> _renderCamera;
  engine::Ref<engine::Transform> _previewRoot;
  engine::Ref<engine::RawImage> _targetImage;
  TextureSize _textureSize;
  bool _useInspectorDefaults = false;
  float _previewScale = 1.5f;
  engine::Vector2 _previewOffset{};
  float _cameraDistance = 5.0f;
  float _cameraSize = 0.4f;
  int32_t _targetFrameRate = 30;
  float _referenceScreenSize = 2092.65f;

  void ShowPreview(int32_t minionId);
  void ClearPreview();
  void ClearAllPreviews();
  void SetTextureSize(int32_t width, int32_t height);
  void SetPreviewScale(float scale);
  void SetPreviewOffset(engine::Vector2 offset);
  void SetCameraSize(float size);
  void SetCameraDistance(float distance);
  void ApplyPreviewSetting(const MinionPreviewSettings& setting);

  // The side CalculateOptimalTextureSize gives for a screen.
  static int32_t OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight);

  int32_t CurrentMinionId() const { return _currentMinionId; }
  int32_t PendingMinionId() const { return _pendingMinionId; }
  engine::GameObject* CurrentPreview() const { return _currentPreview.Get(); }
  const std::shared_ptr<engine::RenderTexture>& Texture() const { return _renderTexture; }
  const MinionPreviewSettings& PreviewSettings() const { return _previewSettings; }
  size_t CachedCount() const { return _previewCache.size(); }
  engine::GameObject* CachedInstance(int32_t minionId) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetupCamera();
  void InitializeRenderTexture();
  int32_t CalculateOptimalTextureSize() const;
  void AdjustCameraToImageSize();
  void EnsureInitialized();
  engine::GameObject* CreatePreviewInstance(int32_t minionId);
  void PlayIdleAnimation();
  void ApplyPreviewSetting();
  void StartRendering();
  void StopRendering();
  void HideCurrentPreview();
  void ClearRenderTexture();
  void ReleaseRenderTexture();

  MinionPreviewSettings _previewSettings;
  std::shared_ptr<engine::RenderTexture> _renderTexture;
  engine::Ref<engine::GameObject> _currentPreview;
  int32_t _currentMinionId = -1;
  float _lastRenderTime = 0.0f;
  float _renderInterval = 1.0f / 30.0f;
  engine::Ref<engine::RectTransform> _targetImageRect;
  int32_t _pendingMinionId = -1;
  std::map<int32_t, engine::Ref<engine::GameObject>> _previewCache;
};

}  // namespace game
