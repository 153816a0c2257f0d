/*
 * Puts floating battle texts on an overlay canvas and takes them off again. InitializeAsync
 * prepares canvas, prefab, pool and batch renderer in that order, since later steps use earlier
 * results, and then subscribes SingleTick. A show call projects its world point and hands a number
 * to the batch renderer or a text to the pool; SingleTick advances both and gives finished pooled
 * texts back. _activeDamageTexts lists the pooled texts in flight and has to stay in step with the
 * pool. Cleanup undoes the setup.
 */
#include "game/battle/damage/DamageTextManager.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "game/battle/damage/DamageText.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(DamageTextManager);

namespace {

// The nested canvas sorts by its own order. Its rect is stretched over the parent, so that a
// position found for the main canvas also holds for texts placed under this one.
engine::RectTransform* MakeDamageTextSubCanvas(const std::string& name, engine::Transform* parent, int32_t order) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->Stretch();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(order);
  return rect;
}

}  // namespace

// Constructor and destructor are defaulted here, where DamageText is a complete type; the header
// just forward-declares it, and the pool member is built on it.
DamageTextManager::DamageTextManager() = default;
DamageTextManager::~DamageTextManager() = default;

engine::Task<> DamageTextManager::InitializeAsync() {
  _isDamageTextEnabled = engine::Prefs::Default().GetInt(DAMAGE_TEXT_ENABLED_KEY, 1) == 1;
  _mainCamera.Reset(engine::Camera::main());
  // A missing camera is logged but does not stop the setup. TryGetOnScreenCanvasPosition then
  // returns false, so no text appears.
  if (_mainCamera.Get() == nullptr) RLog::LogError("메인 카메라를 찾을 수 없습니다!");
  co_await SetupCanvasAsync();
  // The manager can be destroyed while an await is suspended, so this is checked before the setup
  // goes on to use its members.
  if (IsDestroyed()) co_return;
  co_await LoadPrefabAsync();
  if (IsDestroyed()) co_return;
  CreatePool();
  InitializeBatchRenderer();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  // Subscribed once pool and renderer have been set up. Without a tick service the texts are not
  // advanced from here.
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &DamageTextManager::SingleTick);
  co_await BaseManager::InitializeAsync();
}

engine::Task<> DamageTextManager::SetupCanvasAsync() {
  // A canvas assigned beforehand keeps its own settings; the sorting and scaling below go to one
  // made here.
  if (_damageTextCanvas.Get() == nullptr) {
    engine::GameObject* object = engine::GameObject::Create(CANVAS_NAME);
    auto* canvas = object->AddComponent<engine::Canvas>();
    object->AddComponent<engine::UiFloatingLayer>();  // the numbers fly across one another
    canvas->SetSortingOrder(0);
    canvas->SetReferenceResolution(engine::Canvas::DEFAULT_REFERENCE_RESOLUTION);  // 1440 x 3040
    canvas->SetMatchWidthOrHeight(1.0f);  // the height decides
    _damageTextCanvas.Reset(canvas);
  }
  engine::Canvas* canvas = _damageTextCanvas.Get();
  _canvasRectTransform.Reset(canvas->rectTransform());
  for (int32_t i = 0; i < SUB_CANVAS_COUNT; ++i) {
    // Just the empty places are filled, so a second run does not add more sub-canvases.
    if (_subCanvasRects[static_cast<size_t>(i)].Get() != nullptr) continue;
    _subCanvasRects[static_cast<size_t>(i)].Reset(
        MakeDamageTextSubCanvas("DamageTextSubCanvas_" + std::to_string(i), canvas->transform(), 0));
  }
  co_return;
}

engine::Task<> DamageTextManager::LoadPrefabAsync() {
  // A prefab already set wins over the one at PREFAB_PATH. If none can be loaded the pointer stays
  // null: no batch renderer is made, and CreateDamageText logs an error and returns null.
  if (_damageTextPrefab) co_return;
  ResourceManager* resources = GetManager<ResourceManager>();
  if (resources == nullptr) co_return;
  engine::Task<std::shared_ptr<const engine::GameObjectTemplate>> load =
      resources->LoadResourceAsync<engine::GameObjectTemplate>(PREFAB_PATH);
  std::shared_ptr<const engine::GameObjectTemplate> prefab = co_await load;
  if (IsDestroyed()) co_return;
  _damageTextPrefab = prefab;
}

void DamageTextManager::CreatePool() {
  CallbackObjectPool<DamageText>::Callbacks callbacks;
  // The callbacks capture this, so the pool must not outlive the manager; the manager owns it and
  // Cleanup disposes of it.
  callbacks.create = [this] { return CreateDamageText(); };
  callbacks.onGet = [this](DamageText* text) { OnGetDamageText(text); };
  callbacks.onRelease = [](DamageText* text) {
    text->ResetState();
    text->gameObject()->SetActive(false);
  };
  callbacks.onDestroy = [](DamageText* text) { engine::Object::Destroy(text->gameObject()); };
  _damageTextPool = std::make_unique<CallbackObjectPool<DamageText>>(std::move(callbacks), _poolDefaultCapacity, _poolMaxSize);
  _activeDamageTexts.reserve(64);
}

void DamageTextManager::InitializeBatchRenderer() {
  if (_batchRenderer || !_damageTextPrefab || _damageTextCanvas.Get() == nullptr) return;
  // The font and shared material of the template's first text element (inactive ones included).
  std::shared_ptr<const engine::Font> font;
  std::shared_ptr<engine::Material> material;
  // A throwaway copy is built to read the font and material from, and the shared pointers keep
  // both alive after it is destroyed. Without a text element both stay null and the renderer is
  // still made.
  if (engine::GameObject* probe = engine::Object::Instantiate(*_damageTextPrefab)) {
    if (const auto* text = probe->GetComponentInChildren<engine::Text>(true)) {
      font = text->font();
      material = text->fontSharedMaterial();
    }
    engine::Object::DestroyImmediate(probe);
  }
  _batchRenderer = std::make_unique<DamageTextBatchRenderer>(_damageTextCanvas.Get()->transform(), std::move(font),
                                                             std::move(material), 0);
}

// The pool's create step. A new text starts under the main canvas; OnGetDamageText moves it to a
// sub-canvas when it is handed out.
DamageText* DamageTextManager::CreateDamageText() {
  engine::Canvas* canvas = _damageTextCanvas.Get();
  if (!_damageTextPrefab || canvas == nullptr) {
    RLog::LogError("데미지 텍스트 생성 실패: 프리팹 또는 캔버스가 없음");
    return nullptr;
  }
  engine::GameObject* object = engine::Object::Instantiate(*_damageTextPrefab, canvas->transform());
  DamageText* text = object != nullptr ? object->GetComponent<DamageText>() : nullptr;
  if (text == nullptr) {
    RLog::LogError("데미지 텍스트 컴포넌트를 찾을 수 없습니다!");
    // A copy without the component is of no use to the pool and would stay behind on the canvas.
    if (object != nullptr) engine::Object::Destroy(object);
    return nullptr;
  }
  text->SetManager(this);
  return text;
}

// Hands out the sub-canvases in turn, 0, 1, 2, 3 and 0 again, as (3 + 1) % 4 is 0. The index moves
// on even if its sub-canvas is gone, in which case the main canvas stands in.
engine::Transform* DamageTextManager::AcquireSubCanvasParent() {
  const int32_t index = _subCanvasRoundRobin;
  _subCanvasRoundRobin = (_subCanvasRoundRobin + 1) % SUB_CANVAS_COUNT;
  if (engine::RectTransform* rect = _subCanvasRects[static_cast<size_t>(index)].Get()) return rect->transform();
  engine::Canvas* canvas = _damageTextCanvas.Get();
  return canvas != nullptr ? canvas->transform() : nullptr;
}

void DamageTextManager::OnGetDamageText(DamageText* text) {
  engine::Transform* parent = AcquireSubCanvasParent();
  if (parent != nullptr && text->transform()->parent() != parent) text->transform()->SetParent(parent, false);
  text->gameObject()->SetActive(true);
}

engine::Transform* DamageTextManager::SubCanvas(int32_t index) const {
  if (index < 0 || index >= SUB_CANVAS_COUNT) return nullptr;
  engine::RectTransform* rect = _subCanvasRects[static_cast<size_t>(index)].Get();
  return rect != nullptr ? rect->transform() : nullptr;
}

bool DamageTextManager::TryGetOnScreenCanvasPosition(engine::Vector3 worldPosition, engine::Vector2& canvasPosition) const {
  const engine::Camera* camera = _mainCamera.Get();
  const engine::RectTransform* canvasRect = _canvasRectTransform.Get();
  if (camera == nullptr || canvasRect == nullptr) return false;
  // The projection gets just x and y, so the depth comes from z: a point at z 0 has depth 10,
  // while one at z -10 has depth 0 and is refused.
  const float depth = worldPosition.z - CAMERA_DEPTH;
  const engine::Vector2 screen = camera->WorldToScreenPoint({worldPosition.x, worldPosition.y});
  if (depth <= 0.0f || screen.x < 0.0f || screen.x > static_cast<float>(engine::Screen::width()) || screen.y < 0.0f ||
      screen.y > static_cast<float>(engine::Screen::height()))
    return false;
  // Written on success alone; after a false result the caller's value is unchanged.
  canvasPosition = canvasRect->ScreenToLocal(screen);
  return true;
}

DamageText* DamageTextManager::TakePooled() {
  if (!_damageTextPool) return nullptr;
  DamageText* text = _damageTextPool->Get();
  // Tracked before the caller starts it, since SingleTick advances and gives back the texts in
  // this list.
  if (text != nullptr) _activeDamageTexts.emplace_back(text);
  return text;
}

void DamageTextManager::ShowDamageText(float damage, engine::Vector3 worldPosition, EDamageTextType damageType) {
  if (!_isDamageTextEnabled) return;
  engine::Vector2 at;
  if (!TryGetOnScreenCanvasPosition(worldPosition, at)) return;
  // Word types, and numbers without a renderer, go to the pool. If neither path takes the text,
  // the return below keeps it out of the counters.
  if (IsNumericType(damageType) && _batchRenderer) {
    _batchRenderer->Spawn(damage, at, damageType);
  } else if (DamageText* text = TakePooled()) {
    text->Show(damage, at, damageType);
  } else {
    return;
  }
  ++_numbersShown;
  if (damageType == EDamageTextType::Critical) ++_criticalShown;
}

void DamageTextManager::ShowHealText(float healAmount, engine::Vector3 worldPosition) {
  if (!_isDamageTextEnabled) return;
  engine::Vector2 at;
  if (!TryGetOnScreenCanvasPosition(worldPosition, at)) return;
  if (_batchRenderer) {
    _batchRenderer->Spawn(healAmount, at, EDamageTextType::Heal);
  } else if (DamageText* text = TakePooled()) {
    text->Show(healAmount, at, EDamageTextType::Heal);
  } else {
    return;
  }
  ++_numbersShown;
}

void DamageTextManager::ShowDebuffText(const std::string& text, engine::Vector3 worldPosition, EDamageTextType damageType) {
  if (!_isDamageTextEnabled || !_damageTextPool) return;
  engine::Vector2 at;
  if (!TryGetOnScreenCanvasPosition(worldPosition, at)) return;
  if (DamageText* pooled = TakePooled()) pooled->ShowText(text, at, damageType);
}

void DamageTextManager::ShowDefenseText(const std::string& localizationKey, engine::Vector3 worldPosition) {
  // Raised ahead of the checks, and with the world x and y rather than a canvas point.
  DefenseTextShown.Invoke(localizationKey, engine::Vector2{worldPosition.x, worldPosition.y});
  if (!_isDamageTextEnabled || !_damageTextPool) return;
  engine::Vector2 at;
  if (!TryGetOnScreenCanvasPosition(worldPosition, at)) return;
  if (DamageText* pooled = TakePooled()) pooled->ShowLocalizedText(localizationKey, at, EDamageTextType::Defense);
}

void DamageTextManager::ReturnDamageText(DamageText* damageText) {
  if (!engine::IsAlive(damageText) || !_damageTextPool) return;
  // Taken off the list before the release, so that SingleTick does not go on ticking a text that
  // lies in the pool.
  std::erase_if(_activeDamageTexts, [damageText](const engine::Ref<DamageText>& r) { return r.Get() == damageText; });
  _damageTextPool->Release(damageText);
}

void DamageTextManager::SingleTick(float deltaTime) {
  if (_batchRenderer) _batchRenderer->Tick(deltaTime);
  // Walked backwards, so erasing entry i leaves the indices still to be visited unchanged.
  for (size_t i = _activeDamageTexts.size(); i-- > 0;) {
    DamageText* text = _activeDamageTexts[i].Get();
    // The text was destroyed elsewhere. There is nothing to give back, so just its entry goes.
    if (text == nullptr) {
      _activeDamageTexts.erase(_activeDamageTexts.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    text->Tick(deltaTime);
    if (!text->IsAnimating()) {
      _activeDamageTexts.erase(_activeDamageTexts.begin() + static_cast<std::ptrdiff_t>(i));
      if (_damageTextPool) _damageTextPool->Release(text);
    }
  }
}

void DamageTextManager::Cleanup() {
  if (_tickService != nullptr) {
    // The kept pointer is compared with the service registered now before it is used, so one that
    // has been removed or replaced is not called.
    if (pellum::MainInstaller::TryResolve<pellum::ITickService>() == _tickService)
      _tickService->UnsubscribeOnUpdate(this, &DamageTextManager::SingleTick);
    _tickService = nullptr;
  }
  std::vector<engine::Ref<DamageText>> inFlight;
  // Swapped into a local first: a ReturnDamageText call made while a text completes cannot then
  // change the vector being walked.
  inFlight.swap(_activeDamageTexts);
  for (const engine::Ref<DamageText>& ref : inFlight)
    if (DamageText* text = ref.Get()) text->ForceComplete();
  _activeDamageTexts.clear();
  // Renderer and pool are shut down while the canvas, under which their texts were placed, still
  // exists.
  if (_batchRenderer) {
    _batchRenderer->ForceCompleteAll();
    _batchRenderer->Dispose();
    _batchRenderer.reset();
  }
  if (_damageTextPool) {
    _damageTextPool->Dispose();
    _damageTextPool.reset();
  }
  // The canvas goes whether it was made here or assigned beforehand.
  if (engine::Canvas* canvas = _damageTextCanvas.Get()) engine::Object::Destroy(canvas->gameObject());
  _damageTextCanvas.Reset();
  for (auto& rect : _subCanvasRects) rect.Reset();
  _canvasRectTransform.Reset();
  _activeDamageTexts.clear();
  BaseManager::Cleanup();
}

}  // namespace game
