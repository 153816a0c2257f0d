/*
 * Puts a minion's battle object under `_previewRoot`, where a camera renders it for a raw image.
 * ShowPreview either parks the id in `_pendingMinionId`, when the image is inactive, or sets up
 * camera and texture, hides the previous instance, reuses or creates the wanted one and starts
 * rendering. OnEnable and Update retry the parked id, and OnDisable parks the shown one again.
 * Scale, offset and camera size are shared by the instances, so they are applied again whenever
 * the minion changes.
 */
#include "game/battle/minions/ui/MinionPreviewRenderer.h"

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/battle/minions/MinionManager.h"
#include "game/battle/minions/MinionSkillCooldownUI.h"
#include "game/battle/minions/MinionTemplates.h"
#include "game/battle/stage/MinionIconProvider.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/ui/widgets/PreviewRenderTarget.h"

namespace game {

namespace {
constexpr const char* LOG_TAG = "[MinionPreviewRenderer] ";
constexpr std::array<int32_t, 3> TEXTURE_STEPS{768, 1024, 2048};
constexpr float TEXTURE_SIDE_PER_REFERENCE = 1024.0f;
}  // namespace

// ---------------------------------------------------------------- life cycle

void MinionPreviewRenderer::OnEnable() {
  PreviewRendererBase::OnEnable();
  ShowPendingMinion();
}

void MinionPreviewRenderer::Update() {
  // Enabling this object activates its own components before its children: an image below it
  // that was not active yet during OnEnable is by now, and the minion kept for it shows.
  if (engine::RawImage* image = _targetImage.Get(); image == nullptr || image->gameObject()->activeInHierarchy())
    ShowPendingMinion();
  // Runs after the pending check, so the base's update in this frame already works with a minion
  // that was just shown.
  PreviewRendererBase::Update();
}

void MinionPreviewRenderer::OnDisable() {
  // Read before the base's OnDisable, since SetCurrentId gives the base a way to overwrite the id.
  // The check above zero keeps a request that is still parked from being replaced by -1.
  if (_currentMinionId > 0) _pendingMinionId = _currentMinionId;
  PreviewRendererBase::OnDisable();
}

void MinionPreviewRenderer::ShowPendingMinion() {
  if (_pendingMinionId <= 0) return;
  const int32_t pending = _pendingMinionId;
  // Cleared before the call, not after: ShowPreview may park the same id again when the image is
  // still inactive, and a later reset would lose it.
  _pendingMinionId = -1;
  ShowPreview(pending);
}

// ---------------------------------------------------------------- camera and texture

int32_t MinionPreviewRenderer::OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight) {
  return preview_render::QuantizedTextureSize(screenWidth, screenHeight, TEXTURE_SIDE_PER_REFERENCE, TEXTURE_STEPS);
}

int32_t MinionPreviewRenderer::CalculateOptimalTextureSize() const {
  return OptimalTextureSizeFor(engine::Screen::width(), engine::Screen::height());
}

// Makes the orthographic size from the stored base size times the screen ratio, and the aspect
// from the image's rectangle. A base size of 2 with a ratio of 1.25 gives 2.5, and a 600 by 400
// image gives an aspect of 1.5. A missing camera or rectangle logs a warning and changes nothing.
void MinionPreviewRenderer::AdjustCameraToImageSize() {
  engine::Camera* camera = _renderCamera.Get();
  if (camera == nullptr) {
    engine::Log::Warning(std::string(LOG_TAG) + "_renderCamera is null");
    return;
  }
  engine::RectTransform* rect = _targetImageRect.Get();
  if (rect == nullptr) {
    engine::Log::Warning(std::string(LOG_TAG) + "_targetImageRect is null");
    return;
  }
  const engine::Rect r = rect->rect();
  // An image without an area has no usable aspect, and a zero height would be a division by zero
  // below.
  if (r.width <= 0.0f || r.height <= 0.0f) {
    engine::Log::Warning(std::string(LOG_TAG) +
                         engine::Format("Invalid rect: (x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", r.x, r.y,
                                        r.width, r.height));
    return;
  }
  const float ratio = preview_render::ScreenRatio(_referenceScreenSize);
  const float size = _cameraSize * ratio;
  camera->SetOrthographicSize(size);
  camera->SetAspect(r.width / r.height);
  engine::Log::Info(std::string(LOG_TAG) +
                    engine::Format("Screen: {0}x{1}, ", engine::Screen::width(), engine::Screen::height()) +
                    engine::Format("ScreenSize: {0:F0}, Ratio: {1:F2}, ", _referenceScreenSize * ratio, ratio) +
                    engine::Format("BaseSize: {0}, NewOrthoSize: {1:F3}", _cameraSize, size));
}

void MinionPreviewRenderer::EnsureInitialized() {
  // An existing texture is the sign that setup has run, which makes the call cheap on each
  // ShowPreview.
  if (_renderTexture) return;
  SetupCamera();
  InitializeRenderTexture();
  AdjustCameraToImageSize();
}

void MinionPreviewRenderer::SetTextureSize(int32_t width, int32_t height) {
  if (width == _textureSize.x && height == _textureSize.y) return;
  _textureSize = {width, height};
  ReleaseRenderTexture();
  InitializeRenderTexture();
}

// ---------------------------------------------------------------- showing

void MinionPreviewRenderer::ShowPreview(int32_t minionId) {
  // A newer request replaces the parked id, so the last minion asked for wins. Without an image
  // assigned there is nothing to wait for and the call goes on.
  if (engine::RawImage* image = _targetImage.Get(); image != nullptr && !image->gameObject()->activeInHierarchy()) {
    _pendingMinionId = minionId;
    return;
  }
  engine::GameObject* current = _currentPreview.Get();
  if (minionId == _currentMinionId && current != nullptr && current->activeSelf()) return;
  EnsureInitialized();
  HideCurrentPreview();
  if (engine::GameObject* cached = CachedInstance(minionId)) {
    cached->SetActive(true);
    _currentPreview = cached;
    _currentMinionId = minionId;
    PlayIdleAnimation();
    // The previous minion's settings are still on the camera and image, so a cached instance needs
    // its own again.
    if (!_useInspectorDefaults) ApplyPreviewSetting();
  } else {
    engine::GameObject* created = CreatePreviewInstance(minionId);
    // The previous minion is already hidden at this point, so a failed creation does not bring it
    // back.
    if (created == nullptr) return;
    _previewCache[minionId] = created;
    _currentPreview = created;
    _currentMinionId = minionId;
  }
  StartRendering();
}

engine::GameObject* MinionPreviewRenderer::CreatePreviewInstance(int32_t minionId) {
  auto* manager = FindManagerQuietly<MinionManager>();
  if (manager == nullptr) return nullptr;
  // The battle templates, which a screen may need before any battle registered them.
  MinionTemplates::RegisterAll();
  const MinionManager::DataPtr data = manager->GetMinionData(minionId);
  // Without data for the id no template is looked up and the caller gets null, as with a missing
  // manager, template or root.
  if (!data) return nullptr;
  const auto prefab = MinionIconProvider::Instance().GetPrefab(minionId, data.get());
  engine::Transform* root = _previewRoot.Get();
  if (!prefab || root == nullptr) return nullptr;
  engine::GameObject* instance = engine::Object::Instantiate(*prefab, root);
  if (instance == nullptr) return nullptr;
  PlaceInstance(*instance);
  if (auto* controller = instance->GetComponent<BaseMinionController>()) {
    if (!_useInspectorDefaults) {
      ApplyPreviewSetting(controller->_previewSettings);
      // The scale setter reaches only the instance shown so far: the new one takes it here.
      PlaceInstance(*instance);
    }
    // Disabled after its settings were read; the instance stays visible while the controller's
    // behaviour is off.
    controller->SetEnabled(false);
    if (auto* cooldown = instance->GetComponentInChildren<MinionSkillCooldownUI>(true)) cooldown->SetVisible(false);
  }
  if (auto* animator = instance->GetComponent<engine::Animator>()) animator->Play(IdleHash());
  return instance;
}

// Takes the settings from the controller of the shown instance, so `_currentPreview` must be set
// before the call; without a controller the framing stays as it was.
void MinionPreviewRenderer::ApplyPreviewSetting() {
  engine::GameObject* current = _currentPreview.Get();
  auto* controller = current != nullptr ? current->GetComponent<BaseMinionController>() : nullptr;
  if (controller != nullptr) ApplyPreviewSetting(controller->_previewSettings);
}

void MinionPreviewRenderer::ApplyPreviewSetting(const MinionPreviewSettings& setting) {
  _previewSettings = setting;
  SetPreviewScale(setting._previewScale);
  SetPreviewOffset(setting._previewOffset);
  SetCameraDistance(setting._cameraDistance);
  // A setting of 4 is stored as 3 here, and SetCameraSize then multiplies that by the screen
  // ratio.
  SetCameraSize(setting._cameraSize * CAMERA_RESOLUTION_SCALE);
}

void MinionPreviewRenderer::SetPreviewOffset(engine::Vector2 offset) {
  _previewOffset = offset;
  // The offset moves the image in the screen; the minion and the camera stay where they are.
  if (engine::RawImage* image = _targetImage.Get()) image->transform()->SetLocalPosition(offset);
}

void MinionPreviewRenderer::SetCameraSize(float size) {
  // The base size is stored without the ratio and before the camera check, so
  // AdjustCameraToImageSize can apply it later without scaling twice.
  _cameraSize = size;
  engine::Camera* camera = _renderCamera.Get();
  if (camera == nullptr) return;
  const float ratio = preview_render::ScreenRatio(_referenceScreenSize);
  camera->SetOrthographicSize(size * ratio);
  engine::Log::Info(std::string(LOG_TAG) + engine::Format("SetCameraSize - BaseSize: {0}, ", size) +
                    engine::Format("ScreenRatio: {0:F2}, NewOrthoSize: {1:F3}", ratio, size * ratio));
}

}  // namespace game
