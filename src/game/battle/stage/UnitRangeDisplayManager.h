#pragma once
// Tapping a hero in battle shows its attack range around the Vordan (a battle gameplay manager,
// after the detection manager and before the stage manager). A touch that begins in the scene
// "GameScene" picks the nearest hero of slots 0 to 4 (never the Marine) closer than 1.5 world
// units in x and y (the lower slot on a tie); its range circle ("Prefabs/RangeIndicator", pooled)
// stays for 2 s of game time, then fades out and goes back to the pool 0.2 s later. One circle at
// a time: taps are ignored while it is shown. Without the template a tap still selects the hero
// but shows nothing. Failures are logged and never touch the battle. Main thread only.

#include <array>
#include <memory>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class Camera;
}

namespace pellum {
class ITickService;
}

namespace game {

class IObjectPoolService;
class RangeIndicator;
class UnitController;
class UnitSpawnManager;

class UnitRangeDisplayManager : public BaseManager {
 public:
  static constexpr const char* RANGE_INDICATOR_PREFAB_PATH = "Prefabs/RangeIndicator";
  static constexpr float AUTO_HIDE_DELAY = 2.0f;
  static constexpr int32_t AUTO_HIDE_DELAY_MS = 2000;
  static constexpr float TOUCH_RADIUS = 1.5f;
  static constexpr float TOUCH_RADIUS_SQUARED = TOUCH_RADIUS * TOUCH_RADIUS;
  static constexpr int32_t RETURN_DELAY_MS = 200;
  static constexpr const char* SCENE_NAME = "GameScene";

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  void Tick(float deltaTime);
  void HandleTouch(engine::Vector2 screenPosition);
  void SelectUnit(UnitController* unit);
  void ShowRangeForUnit(UnitController* unit);
  void ForceHideRange() { HideCurrentRange(); }
  UnitController* GetSelectedUnit() const;
  bool IsRangeDisplayActive() const { return _isRangeDisplayActive; }
  RangeIndicator* CurrentRangeIndicator() const;

  // The slot of the hero a world point selects: the nearest of slots 0 to 4 (the Marine and empty
  // slots skipped) strictly closer than TOUCH_RADIUS in x and y, the lower slot on a tie; -1 for none.
  static int32_t FindUnitSlotAt(const std::array<UnitController*, 5>& slots, engine::Vector2 worldPoint);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Task<> LoadRangeIndicatorPrefabAsync();
  void StartAutoHideTimer();
  engine::Task<> AutoHideAsync(engine::CancellationToken token);
  void CancelAutoHide();
  void HideCurrentRange();
  engine::Task<> ReturnIndicatorLaterAsync(engine::Ref<RangeIndicator> indicator,
                                           std::shared_ptr<pellum::IObjectPool<RangeIndicator>> pool);
  UnitSpawnManager* FindUnitSpawnManager();

  pellum::ITickService* _tickService = nullptr;
  engine::Ref<engine::Camera> _mainCamera;
  engine::Ref<RangeIndicator> _currentRangeIndicator;
  engine::Ref<UnitController> _selectedUnit;
  std::shared_ptr<const engine::GameObjectTemplate> _rangeIndicatorPrefab;
  std::shared_ptr<pellum::IObjectPool<RangeIndicator>> _rangeIndicatorPool;
  engine::Ref<UnitSpawnManager> _unitSpawnManager;
  bool _isRangeDisplayActive = false;
  std::unique_ptr<engine::CancellationTokenSource> _autoHideCts;
};

}  // namespace game
