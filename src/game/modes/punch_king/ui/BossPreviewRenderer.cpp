#include "game/modes/punch_king/ui/BossPreviewRenderer.h"

#include <array>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/util/Format.h"
#include "game/battle/bosses/BossTemplates.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceManager.h"
#include "game/ui/widgets/PreviewRenderTarget.h"

namespace game {

namespace {
constexpr std::array<int32_t, 3> TEXTURE_STEPS{BossPreviewRenderer::HIGH_QUALITY_TEXTURE_SIZE, 768, 1024};
constexpr float TEXTURE_SIDE_PER_REFERENCE = 768.0f;
constexpr int32_t ANISOTROPIC_LEVEL = 4;
}  // namespace

int32_t BossPreviewRenderer::IdleHash() {
  static const int32_t hash = engine::Animator::StringToHash("Idle");
  return hash;
}

engine::GameObject* BossPreviewRenderer::CachedInstance(int32_t bossId) const {
  auto it = _previewCache.find(bossId);
  return it != _previewCache.end() ? it->second.Get() : nullptr;
}

// ---------------------------------------------------------------- life cycle

void BossPreviewRenderer::Awake() {
  _renderInterval = _targetFrameRate > 0 ? 1.0f / static_cast<float>(_targetFrameRate) : 0.0f;
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(false);
  if (engine::RawImage* image = _targetImage.Get()) _targetImageRect = image->rectTransform();
}

void BossPreviewRenderer::OnEnable() {
  SetupCamera();
  InitializeRenderTexture();
  AdjustCameraToImageSize();
}

void BossPreviewRenderer::Update() {
  preview_render::RenderIfDue(_currentPreview.Get(), _renderCamera.Get(), _lastRenderTime, _renderInterval);
}

void BossPreviewRenderer::OnDisable() {
  StopRendering();
  HideCurrentPreview();
  ReleaseRenderTexture();
}

void BossPreviewRenderer::OnDestroy() {
  ClearAllPreviews();
  ReleaseRenderTexture();
}

// ---------------------------------------------------------------- camera and texture

void BossPreviewRenderer::SetupCamera() {
  engine::Camera* camera = _renderCamera.Get();
  engine::Transform* root = _previewRoot.Get();
  if (camera == nullptr || root == nullptr) return;
  preview_render::SetupCamera(*camera, *root, _cameraDistance, _cameraSize);
}

int32_t BossPreviewRenderer::OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight) {
  return preview_render::QuantizedTextureSize(screenWidth, screenHeight, TEXTURE_SIDE_PER_REFERENCE, TEXTURE_STEPS);
}

int32_t BossPreviewRenderer::CalculateOptimalTextureSize() const {
  return OptimalTextureSizeFor(engine::Screen::width(), engine::Screen::height());
}

void BossPreviewRenderer::InitializeRenderTexture() {
  if (_renderTexture) return;
  _renderTexture = preview_render::CreateTexture(CalculateOptimalTextureSize(), RENDER_TEXTURE_DEPTH,
                                                 RENDER_TEXTURE_FORMAT, ANTI_ALIASING_LEVEL,
                                                 engine::FilterMode::Trilinear, ANISOTROPIC_LEVEL);
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetTargetTexture(_renderTexture);
  if (engine::RawImage* image = _targetImage.Get()) image->SetTexture(_renderTexture);
}

void BossPreviewRenderer::AdjustCameraToImageSize() {
  engine::Camera* camera = _renderCamera.Get();
  if (camera == nullptr) return;
  camera->SetOrthographicSize(_cameraSize * preview_render::ScreenRatio(_referenceScreenSize));
  engine::RectTransform* rect = _targetImageRect.Get();
  if (rect == nullptr) return;
  const engine::Rect r = rect->rect();
  if (r.width > 0.0f && r.height > 0.0f) camera->SetAspect(r.width / r.height);
}

void BossPreviewRenderer::ClearRenderTexture() { preview_render::ClearTexture(_renderTexture, _renderCamera.Get()); }

void BossPreviewRenderer::ReleaseRenderTexture() {
  preview_render::ReleaseTexture(_renderTexture, _renderCamera.Get(), _targetImage.Get());
}

// ---------------------------------------------------------------- showing

engine::Task<> BossPreviewRenderer::ShowPreviewAsync(int32_t bossId) {
  engine::GameObject* current = _currentPreview.Get();
  if (bossId == _currentBossId && current != nullptr && current->activeSelf()) co_return;
  HideCurrentPreview();
  if (engine::GameObject* cached = CachedInstance(bossId)) {
    cached->SetActive(true);
    MakeCurrent(bossId, cached);
    PlayIdleAnimation();
    co_return;
  }
  engine::Ref<BossPreviewRenderer> self(this);
  engine::Ref<engine::GameObject> created = co_await CreatePreviewInstanceAsync(bossId);
  engine::GameObject* instance = created.Get();
  if (instance == nullptr) co_return;
  if (!self || !gameObject()->activeInHierarchy()) {
    engine::Object::Destroy(instance);
    co_return;
  }
  MakeCurrent(bossId, instance);
}

void BossPreviewRenderer::MakeCurrent(int32_t bossId, engine::GameObject* instance) {
  // A boss shown meanwhile by an overlapping call goes back into hiding: one active instance.
  if (engine::GameObject* shown = _currentPreview.Get(); shown != nullptr && shown != instance) shown->SetActive(false);
  _previewCache[bossId] = instance;
  _currentPreview = instance;
  _currentBossId = bossId;
  StartRendering();
  AdjustCameraToImageSize();
}

engine::Task<engine::Ref<engine::GameObject>> BossPreviewRenderer::CreatePreviewInstanceAsync(int32_t bossId) {
  engine::Ref<BossPreviewRenderer> self(this);
  if (!_resourceManager) _resourceManager = FindManagerQuietly<ResourceManager>();
  ResourceManager* resources = _resourceManager.Get();
  if (resources == nullptr) co_return engine::Ref<engine::GameObject>();
  // The battle templates, which a screen may need before any battle registered them.
  BossTemplates::RegisterAll();
  std::shared_ptr<const engine::GameObjectTemplate> prefab;
  try {
    prefab = co_await resources->LoadResourceAsync<engine::GameObjectTemplate>(engine::Format(PREFAB_PATH_FORMAT, bossId));
  } catch (...) {
    prefab = nullptr;
  }
  if (!self) co_return engine::Ref<engine::GameObject>();
  engine::Transform* root = _previewRoot.Get();
  if (!prefab || root == nullptr) co_return engine::Ref<engine::GameObject>();
  engine::GameObject* instance = engine::Object::Instantiate(*prefab, root);
  if (instance == nullptr) co_return engine::Ref<engine::GameObject>();
  engine::Transform* t = instance->transform();
  t->SetLocalPosition({0.0f, 0.0f});
  t->SetLocalRotation(0.0f);
  t->SetLocalScale({_previewScale, _previewScale});
  if (auto* enemy = instance->GetComponent<BaseEnemyController>()) enemy->SetEnabled(false);
  // The enemies' colliders are the physics bodies their controllers hold.
  for (BaseEnemyController* body : instance->GetComponentsInChildren<BaseEnemyController>(true))
    body->SetColliderEnabled(false);
  if (auto* animator = instance->GetComponent<engine::Animator>()) animator->Play(IdleHash());
  co_return engine::Ref<engine::GameObject>(instance);
}

void BossPreviewRenderer::PlayIdleAnimation() {
  engine::GameObject* current = _currentPreview.Get();
  if (current == nullptr) return;
  if (auto* animator = current->GetComponent<engine::Animator>()) animator->Play(IdleHash());
}

void BossPreviewRenderer::StartRendering() {
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(true);
  _lastRenderTime = 0.0f;
}

void BossPreviewRenderer::StopRendering() {
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetEnabled(false);
}

void BossPreviewRenderer::HideCurrentPreview() {
  if (engine::GameObject* current = _currentPreview.Get()) current->SetActive(false);
  _currentBossId = -1;
  StopRendering();
}

void BossPreviewRenderer::ClearPreview() {
  HideCurrentPreview();
  ClearRenderTexture();
}

void BossPreviewRenderer::ClearAllPreviews() {
  for (auto& [id, ref] : _previewCache)
    if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
  _previewCache.clear();
  _currentPreview = nullptr;
  _currentBossId = -1;
  StopRendering();
}

void BossPreviewRenderer::SetPreviewScale(float scale) {
  _previewScale = scale;
  if (engine::GameObject* current = _currentPreview.Get()) current->transform()->SetLocalScale({scale, scale});
}

void BossPreviewRenderer::SetCameraSize(float size) {
  _cameraSize = size;
  if (engine::Camera* camera = _renderCamera.Get())
    camera->SetOrthographicSize(size * preview_render::ScreenRatio(_referenceScreenSize));
}

void BossPreviewRenderer::SetCameraDistance(float distance) {
  _cameraDistance = distance;
  engine::Camera* camera = _renderCamera.Get();
  engine::Transform* root = _previewRoot.Get();
  if (camera != nullptr && root != nullptr) preview_render::PlaceCamera(*camera, *root, distance);
}

}  // namespace game
