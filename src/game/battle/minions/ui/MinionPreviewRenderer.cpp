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

int32_t MinionPreviewRenderer::IdleHash() {
  static const int32_t hash = engine::Animator::StringToHash("Idle");
  return hash;
}

engine::GameObject* MinionPreviewRenderer::CachedInstance(int32_t minionId) const {
  auto it = _previewCache.find(minionId);
  return it != _previewCache.end() ? it->second.Get() : nullptr;
}

// ---------------------------------------------------------------- life cycle

void MinionPreviewRenderer::Awake() {
  _renderInterval = _targetFrameRate > 0 ? 1.0f / static_cast<float>(_targetFrameRate) : 0.0f;
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(false);
  if (engine::RawImage* image = _targetImage.Get()) _targetImageRect = image->rectTransform();
}

void MinionPreviewRenderer::OnEnable() {
  SetupCamera();
  InitializeRenderTexture();
  AdjustCameraToImageSize();
  if (_pendingMinionId > 0) {
    const int32_t pending = _pendingMinionId;
    _pendingMinionId = -1;
    ShowPreview(pending);
  }
}

void MinionPreviewRenderer::Update() {
  // Enabling this object activates its own components before its children: an image below it
  // that was not active yet during OnEnable is by now, and the minion kept for it shows.
  if (_pendingMinionId > 0) {
    engine::RawImage* image = _targetImage.Get();
    if (image == nullptr || image->gameObject()->activeInHierarchy()) {
      const int32_t pending = _pendingMinionId;
      _pendingMinionId = -1;
      ShowPreview(pending);
    }
  }
  preview_render::RenderIfDue(_currentPreview.Get(), _renderCamera.Get(), _lastRenderTime, _renderInterval);
}

void MinionPreviewRenderer::OnDisable() {
  if (_currentMinionId > 0) _pendingMinionId = _currentMinionId;
  StopRendering();
  HideCurrentPreview();
  ReleaseRenderTexture();
}

void MinionPreviewRenderer::OnDestroy() {
  ClearAllPreviews();
  ReleaseRenderTexture();
}

// ---------------------------------------------------------------- camera and texture

void MinionPreviewRenderer::SetupCamera() {
  engine::Camera* camera = _renderCamera.Get();
  engine::Transform* root = _previewRoot.Get();
  if (camera == nullptr || root == nullptr) return;
  preview_render::SetupCamera(*camera, *root, _cameraDistance, _cameraSize);
}

int32_t MinionPreviewRenderer::OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight) {
  return preview_render::QuantizedTextureSize(screenWidth, screenHeight, TEXTURE_SIDE_PER_REFERENCE, TEXTURE_STEPS);
}

int32_t MinionPreviewRenderer::CalculateOptimalTextureSize() const {
  return OptimalTextureSizeFor(engine::Screen::width(), engine::Screen::height());
}

void MinionPreviewRenderer::InitializeRenderTexture() {
  if (_renderTexture) return;
  _renderTexture = preview_render::CreateTexture(CalculateOptimalTextureSize(), RENDER_TEXTURE_DEPTH,
                                                 RENDER_TEXTURE_FORMAT, ANTI_ALIASING_LEVEL,
                                                 engine::FilterMode::Bilinear, 0);
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetTargetTexture(_renderTexture);
  if (engine::RawImage* image = _targetImage.Get()) image->SetTexture(_renderTexture);
}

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
  const float screenSize = _referenceScreenSize * ratio;
  engine::Log::Info(std::string(LOG_TAG) +
                    engine::Format("Screen: {0}x{1}, ", engine::Screen::width(), engine::Screen::height()) +
                    engine::Format("ScreenSize: {0:F0}, Ratio: {1:F2}, ", screenSize, ratio) +
                    engine::Format("BaseSize: {0}, NewOrthoSize: {1:F3}", _cameraSize, size));
}

void MinionPreviewRenderer::EnsureInitialized() {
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

void MinionPreviewRenderer::ClearRenderTexture() { preview_render::ClearTexture(_renderTexture, _renderCamera.Get()); }

void MinionPreviewRenderer::ReleaseRenderTexture() {
  preview_render::ReleaseTexture(_renderTexture, _renderCamera.Get(), _targetImage.Get());
}

// ---------------------------------------------------------------- showing

void MinionPreviewRenderer::ShowPreview(int32_t minionId) {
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
    if (!_useInspectorDefaults) ApplyPreviewSetting();
  } else {
    engine::GameObject* created = CreatePreviewInstance(minionId);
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
  if (!data) return nullptr;
  const auto prefab = MinionIconProvider::Instance().GetPrefab(minionId, data.get());
  engine::Transform* root = _previewRoot.Get();
  if (!prefab || root == nullptr) return nullptr;
  engine::GameObject* instance = engine::Object::Instantiate(*prefab, root);
  if (instance == nullptr) return nullptr;
  engine::Transform* t = instance->transform();
  t->SetLocalPosition({0.0f, 0.0f});
  t->SetLocalRotation(0.0f);
  t->SetLocalScale({_previewScale, _previewScale});
  if (auto* controller = instance->GetComponent<BaseMinionController>()) {
    if (!_useInspectorDefaults) {
      ApplyPreviewSetting(controller->_previewSettings);
      // The scale setter reaches only the instance shown so far: the new one takes it here.
      t->SetLocalScale({_previewScale, _previewScale});
    }
    controller->SetEnabled(false);
    if (auto* cooldown = instance->GetComponentInChildren<MinionSkillCooldownUI>(true)) cooldown->SetVisible(false);
  }
  if (auto* animator = instance->GetComponent<engine::Animator>()) animator->Play(IdleHash());
  return instance;
}

void MinionPreviewRenderer::PlayIdleAnimation() {
  engine::GameObject* current = _currentPreview.Get();
  if (current == nullptr) return;
  if (auto* animator = current->GetComponent<engine::Animator>()) animator->Play(IdleHash());
}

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
  SetCameraSize(setting._cameraSize * CAMERA_RESOLUTION_SCALE);
}

void MinionPreviewRenderer::SetPreviewScale(float scale) {
  _previewScale = scale;
  if (engine::GameObject* current = _currentPreview.Get()) current->transform()->SetLocalScale({scale, scale});
}

void MinionPreviewRenderer::SetPreviewOffset(engine::Vector2 offset) {
  _previewOffset = offset;
  if (engine::RawImage* image = _targetImage.Get()) image->transform()->SetLocalPosition(offset);
}

void MinionPreviewRenderer::SetCameraDistance(float distance) {
  _cameraDistance = distance;
  engine::Camera* camera = _renderCamera.Get();
  engine::Transform* root = _previewRoot.Get();
  if (camera != nullptr && root != nullptr) preview_render::PlaceCamera(*camera, *root, distance);
}

void MinionPreviewRenderer::SetCameraSize(float size) {
  _cameraSize = size;
  engine::Camera* camera = _renderCamera.Get();
  if (camera == nullptr) return;
  const float ratio = preview_render::ScreenRatio(_referenceScreenSize);
  const float orthographic = size * ratio;
  camera->SetOrthographicSize(orthographic);
  engine::Log::Info(std::string(LOG_TAG) + engine::Format("SetCameraSize - BaseSize: {0}, ", size) +
                    engine::Format("ScreenRatio: {0:F2}, NewOrthoSize: {1:F3}", ratio, orthographic));
}

void MinionPreviewRenderer::StartRendering() {
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(true);
  _lastRenderTime = 0.0f;
}

void MinionPreviewRenderer::StopRendering() {
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(false);
}

void MinionPreviewRenderer::HideCurrentPreview() {
  if (engine::GameObject* current = _currentPreview.Get()) current->SetActive(false);
  _currentMinionId = -1;
  StopRendering();
}

void MinionPreviewRenderer::ClearPreview() {
  HideCurrentPreview();
  ClearRenderTexture();
}

void MinionPreviewRenderer::ClearAllPreviews() {
  for (auto& [id, ref] : _previewCache)
    if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
  _previewCache.clear();
  _currentPreview = nullptr;
  _currentMinionId = -1;
  StopRendering();
}

}  // namespace game
