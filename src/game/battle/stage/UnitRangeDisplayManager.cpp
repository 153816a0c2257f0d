/*
 * Shows a range circle around the unit a player touches and hides it again after a delay. A new
 * touch goes from Tick through HandleTouch and SelectUnit to ShowRangeForUnit, which takes a
 * circle from the pool and starts the hide timer. One flag guards the whole cycle: while a circle
 * is shown, further touches are ignored. HideCurrentRange ends the cycle at once, but the circle
 * itself goes back to the pool a little later, in a task of its own. The circle's prefab must have
 * been loaded during initialisation, or touches show nothing.
 */
#include "game/battle/stage/UnitRangeDisplayManager.h"

#include "game/core/util/GameObjectExtensions.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tasks/Awaitables.h"
#include "game/battle/heroes/MarineController.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/stage/UnitSpawnManager.h"
#include "game/battle/vordan/RangeIndicator.h"
#include "game/core/managers/IServiceLocator.h"
#include "game/core/managers/ManagerCatalog.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/pools/ObjectPoolManager.h"
#include "game/core/resources/ResourceManager.h"
#include "pellum/services/ITickService.h"
#include "pellum/services/Installer.h"

namespace game {

REGISTER_MANAGER(UnitRangeDisplayManager);

namespace {

// Prefers the registered service and falls back to the pool manager; the result is null when
// neither exists.
IObjectPoolService* FindPoolService() {
  if (auto* service = pellum::MainInstaller::TryResolve<IObjectPoolService>()) return service;
  return FindManagerQuietly<ObjectPoolManager>();
}

}  // namespace

engine::Task<> UnitRangeDisplayManager::InitializeAsync() {
  if (IsInitialized()) co_return;
  _mainCamera.Reset(engine::Camera::main());
  // A missing camera is only logged and initialisation goes on; Tick then returns early, so
  // touches have no effect.
  if (_mainCamera.Get() == nullptr) RLog::LogError("[UnitRangeDisplayManager] Main Camera를 찾을 수 없습니다.");
  _unitSpawnManager.Reset(FindManagerQuietly<UnitSpawnManager>());
  co_await LoadRangeIndicatorPrefabAsync();
  // The object may have been destroyed while the prefab was loading, in which case the base
  // initialisation must not run.
  if (IsDestroyed()) co_return;
  co_await BaseManager::InitializeAsync();
}

// Each missing piece ends the load early without failing the initialisation. The prefab is stored
// only after its component check, so a set prefab is known to carry a RangeIndicator. Without a
// pool it stays usable, because ShowRangeForUnit then instantiates it directly.
engine::Task<> UnitRangeDisplayManager::LoadRangeIndicatorPrefabAsync() {
  if (Managers::Instance() == nullptr && pellum::MainInstaller::TryResolve<IServiceLocator>() == nullptr) {
    RLog::LogError("[UnitRangeDisplayManager] Managers 인스턴스를 찾을 수 없습니다.");
    co_return;
  }
  ResourceManager* resources = FindManagerQuietly<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("[UnitRangeDisplayManager] ResourceManager를 찾을 수 없습니다.");
    co_return;
  }
  std::shared_ptr<const engine::GameObjectTemplate> prefab =
      resources->LoadResource<engine::GameObjectTemplate>(RANGE_INDICATOR_PREFAB_PATH);
  if (!prefab) {
    RLog::LogError(std::string("[UnitRangeDisplayManager] RangeIndicator 프리팹을 로드할 수 없습니다: ") +
                   RANGE_INDICATOR_PREFAB_PATH);
    co_return;
  }
  if (!TemplateCarries<RangeIndicator>(*prefab)) {
    RLog::LogError("[UnitRangeDisplayManager] RangeIndicator 프리팹에 RangeIndicator 컴포넌트가 없습니다.");
    co_return;
  }
  _rangeIndicatorPrefab = std::move(prefab);
  IObjectPoolService* pools = FindPoolService();
  if (pools == nullptr) co_return;
  _rangeIndicatorPool = pools->GetPool<RangeIndicator>(_rangeIndicatorPrefab);
  if (!_rangeIndicatorPool) co_return;
  engine::Task<> prewarm = pools->PrewarmPoolAsync<RangeIndicator>(_rangeIndicatorPrefab, 1);
  co_await prewarm;
}

void UnitRangeDisplayManager::OnEnable() {
  BaseManager::OnEnable();
  _tickService = pellum::MainInstaller::TryResolve<pellum::ITickService>();
  if (_tickService != nullptr) _tickService->SubscribeOnUpdate(this, &UnitRangeDisplayManager::Tick);
}

void UnitRangeDisplayManager::OnDisable() {
  // Unsubscribes from the very service that OnEnable subscribed to, so the pointer may be cleared
  // only afterwards.
  if (_tickService != nullptr) _tickService->UnsubscribeOnUpdate(this, &UnitRangeDisplayManager::Tick);
  _tickService = nullptr;
  BaseManager::OnDisable();
}

void UnitRangeDisplayManager::Tick(float) {
  // The subscription starts in OnEnable and does not wait for initialisation, so ticks can arrive
  // before the manager is ready.
  if (!IsInitialized() || _mainCamera.Get() == nullptr) return;
  if (engine::SceneLoader::Get().GetActiveScene().name() != SCENE_NAME) return;
  if (engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  // Only the first frame of a touch counts, so a finger held down does not select again once the
  // circle has gone.
  if (touch.phase != engine::TouchPhase::Began) return;
  HandleTouch(touch.position);
}

UnitSpawnManager* UnitRangeDisplayManager::FindUnitSpawnManager() {
  // Looked up again whenever the reference is empty, so a spawn manager that appears after
  // initialisation is still found.
  if (_unitSpawnManager.Get() == nullptr) _unitSpawnManager.Reset(FindManagerQuietly<UnitSpawnManager>());
  return _unitSpawnManager.Get();
}

// Picks the unit nearest to the point by squared distance, which needs no square root: an offset
// of (0.3, 0.4) gives 0.25. The search starts at the squared touch radius, so a unit exactly on
// the radius is missed, and of two equally near units the lower slot wins. Empty slots and
// MarineController units are passed over; -1 means no hit.
int32_t UnitRangeDisplayManager::FindUnitSlotAt(const std::array<UnitController*, 5>& slots,
                                                engine::Vector2 worldPoint) {
  static_assert(UnitSpawnManager::SLOT_COUNT == 5);
  int32_t best = -1;
  float bestDistance = TOUCH_RADIUS_SQUARED;
  for (int32_t i = 0; i < UnitSpawnManager::SLOT_COUNT; ++i) {
    const UnitController* unit = slots[static_cast<size_t>(i)];
    if (unit == nullptr || dynamic_cast<const MarineController*>(unit) != nullptr) continue;
    const engine::Vector2 at = unit->transform()->position();
    const float dx = at.x - worldPoint.x;
    const float dy = at.y - worldPoint.y;
    const float distance = dx * dx + dy * dy;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return best;
}

UnitController* UnitRangeDisplayManager::GetSelectedUnit() const { return _selectedUnit.Get(); }

RangeIndicator* UnitRangeDisplayManager::CurrentRangeIndicator() const { return _currentRangeIndicator.Get(); }

void UnitRangeDisplayManager::HandleTouch(engine::Vector2 screenPosition) {
  if (_isRangeDisplayActive) return;
  UnitSpawnManager* slots = FindUnitSpawnManager();
  const engine::Camera* camera = _mainCamera.Get();
  if (slots == nullptr || camera == nullptr) return;
  const int32_t slot = FindUnitSlotAt(slots->UnitSlots(), camera->ScreenToWorldPoint(screenPosition));
  if (slot >= 0) SelectUnit(slots->GetUnit(slot));
}

void UnitRangeDisplayManager::SelectUnit(UnitController* unit) {
  if (unit == nullptr) return;
  _selectedUnit.Reset(unit);
  ShowRangeForUnit(unit);
}

void UnitRangeDisplayManager::ShowRangeForUnit(UnitController* unit) {
  if (unit == nullptr || !_rangeIndicatorPrefab) return;
  RangeIndicator* indicator = nullptr;
  if (_rangeIndicatorPool) {
    indicator = _rangeIndicatorPool->Spawn();
  } else if (engine::GameObject* object = engine::Object::Instantiate(*_rangeIndicatorPrefab)) {
    indicator = object->GetComponent<RangeIndicator>();
  }
  if (indicator == nullptr) {
    RLog::LogError("[UnitRangeDisplayManager] ❌ RangeIndicator를 생성하지 못함");
    // The active flag is still unset here, so the next touch can try again.
    return;
  }
  _currentRangeIndicator.Reset(indicator);
  _isRangeDisplayActive = true;
  indicator->ShowRange(unit->BaseRange);
  StartAutoHideTimer();
}

void UnitRangeDisplayManager::CancelAutoHide() {
  if (_autoHideCts) _autoHideCts->Cancel();
  _autoHideCts.reset();
}

void UnitRangeDisplayManager::StartAutoHideTimer() {
  // The earlier timer is cancelled first, otherwise it could hide the new circle too soon.
  CancelAutoHide();
  _autoHideCts = std::make_unique<engine::CancellationTokenSource>();
  AutoHideAsync(_autoHideCts->Token()).Forget();
}

engine::Task<> UnitRangeDisplayManager::AutoHideAsync(engine::CancellationToken token) {
  try {
    co_await engine::Delay(AUTO_HIDE_DELAY_MS, engine::DelayType::Scaled, token);
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
  // Cancellation can also arrive after the delay has ended but before this line runs, so the token
  // is checked again.
  if (IsDestroyed() || token.IsCancellationRequested()) co_return;
  HideCurrentRange();
}

// Can be called with nothing shown, as Cleanup may do; it then only resets the state. When the
// timer itself calls it, its delay is already over, so cancelling its own source no longer
// matters.
void UnitRangeDisplayManager::HideCurrentRange() {
  CancelAutoHide();
  if (RangeIndicator* indicator = _currentRangeIndicator.Get()) {
    indicator->HideRange();
    // The circle and the pool are passed along because the fields are cleared before the delay
    // ends. From then on a new touch may show another circle while this one waits for its return.
    ReturnIndicatorLaterAsync(engine::Ref<RangeIndicator>(indicator), _rangeIndicatorPool).Forget();
  }
  _currentRangeIndicator.Reset(nullptr);
  _selectedUnit.Reset(nullptr);
  _isRangeDisplayActive = false;
}

engine::Task<> UnitRangeDisplayManager::ReturnIndicatorLaterAsync(
    engine::Ref<RangeIndicator> indicator, std::shared_ptr<pellum::IObjectPool<RangeIndicator>> pool) {
  co_await engine::Delay(RETURN_DELAY_MS);
  RangeIndicator* circle = indicator.Get();
  // The circle can be destroyed during the delay; there is then nothing left to give back.
  if (circle == nullptr) co_return;
  if (!pool) {
    engine::Object::Destroy(circle->gameObject());
    co_return;
  }
  // A cleanup in between dropped the pool: the circle is not given back.
  if (IsDestroyed() || _rangeIndicatorPool != pool) co_return;
  pool->Despawn(circle);
}

void UnitRangeDisplayManager::Cleanup() {
  // Comes first, while the pool is still set, so the return task receives it. That task later
  // finds the field changed and leaves the circle alone.
  HideCurrentRange();
  _rangeIndicatorPrefab.reset();
  _rangeIndicatorPool.reset();
  BaseManager::Cleanup();
}

}  // namespace game
