/*
 * Shows one boss at a time through a camera of its own and keeps the instances it has made, so
 * asking again for a boss only switches its instance back on. A request first hides what is shown,
 * then takes the kept instance or awaits a new one built from the boss's prefab. Both ways end in
 * MakeCurrent, which records the instance, starts rendering and fits the camera to the image. The
 * component may be gone once a load ends, so the code after an await tests a Ref to itself before
 * it touches members.
 */
#include "game/modes/punch_king/ui/BossPreviewRenderer.h"

#include <array>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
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
}  // namespace

int32_t BossPreviewRenderer::OptimalTextureSizeFor(int32_t screenWidth, int32_t screenHeight) {
  return preview_render::QuantizedTextureSize(screenWidth, screenHeight, TEXTURE_SIDE_PER_REFERENCE, TEXTURE_STEPS);
}

int32_t BossPreviewRenderer::CalculateOptimalTextureSize() const {
  return OptimalTextureSizeFor(engine::Screen::width(), engine::Screen::height());
}

// The zoom is set before the image is looked at, so it is applied even without one. The aspect
// needs a rect with positive sides, which also keeps a zero height out of the division: 600 by 400
// gives 1.5.
void BossPreviewRenderer::AdjustCameraToImageSize() {
  engine::Camera* camera = _renderCamera.Get();
  if (camera == nullptr) return;
  camera->SetOrthographicSize(ScreenOrthographicSize(_cameraSize));
  engine::RectTransform* rect = _targetImageRect.Get();
  if (rect == nullptr) return;
  const engine::Rect r = rect->rect();
  if (r.width > 0.0f && r.height > 0.0f) camera->SetAspect(r.width / r.height);
}

// The size is stored even without a camera, and the next AdjustCameraToImageSize applies it.
void BossPreviewRenderer::SetCameraSize(float size) {
  _cameraSize = size;
  if (engine::Camera* camera = _renderCamera.Get()) camera->SetOrthographicSize(ScreenOrthographicSize(size));
}

engine::Task<> BossPreviewRenderer::ShowPreviewAsync(int32_t bossId) {
  engine::GameObject* current = _currentPreview.Get();
  // The active check matters: a boss that is current but hidden must go on to the cached branch to
  // be switched on again.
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
  // The new instance is not in the cache yet, so it has to be destroyed here or it would stay
  // behind. The Ref is tested first because gameObject() reads this object.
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
  // A failed load becomes a null prefab and then an empty Ref, so the caller stops quietly with
  // the previous boss already hidden.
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
  PlaceInstance(*instance);
  if (auto* enemy = instance->GetComponent<BaseEnemyController>()) enemy->SetEnabled(false);
  // The enemies' colliders are the physics bodies their controllers hold.
  for (BaseEnemyController* body : instance->GetComponentsInChildren<BaseEnemyController>(true))
    body->SetColliderEnabled(false);
  if (auto* animator = instance->GetComponent<engine::Animator>()) animator->Play(IdleHash());
  co_return engine::Ref<engine::GameObject>(instance);
}

}  // namespace game
