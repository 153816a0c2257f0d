#pragma once
// The shared part of the enemy components: a scene component with the contract's IsEnabled
// switch, its initialised flag and the enemy and row it serves.

#include <memory>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/battle/enemies/IEnemyComponent.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

class EnemyComponentBase : public engine::Component, public IEnemyComponent {
 public:
  bool IsEnabled() const override { return _isEnabled; }
  void SetIsEnabled(bool enabled) override { _isEnabled = enabled; }
  bool IsInitialized() const { return _isInitialized; }

  engine::Task<> InitializeAsync(BaseEnemyController* enemyController,
                                 std::shared_ptr<const EnemyDataSO> enemyData) override {
    _enemyController = engine::Ref<BaseEnemyController>(enemyController);
    _enemyData = std::move(enemyData);
    OnInitialize();
    _isInitialized = true;
    return engine::CompletedTask();
  }
  void Cleanup() override {
    OnCleanup();
    _isInitialized = false;
    _isEnabled = false;
  }

 protected:
  virtual void OnInitialize() {}
  virtual void OnCleanup() {}
  BaseEnemyController* Enemy() const { return _enemyController.Get(); }

  engine::Ref<BaseEnemyController> _enemyController;
  std::shared_ptr<const EnemyDataSO> _enemyData;
  bool _isInitialized = false;
  bool _isEnabled = true;
};

}  // namespace game
