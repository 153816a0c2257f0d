/*
 * Burns a circle for a set time and then hands it back to its pool. Initialize sets the values and
 * starts BurnLoopAsync, which adds up frame time and calls DamageTick at each interval. When the
 * time is up the loop calls EndBurnArea, which can also be called from outside to stop early; it
 * clears the active flag and leaves the delayed return to ReturnLaterAsync. Use numbers keep a
 * task of an earlier use from acting on a reused area.
 */
#include "game/battle/heroes/turret/BurnAreaController.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/util/RLog.h"

namespace game {

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

void BurnAreaController::Awake() {
  HeroWeapon<BurnAreaController>::Awake();
  if (engine::GameObject* effect = _burnAreaEffect.Get()) _burnEffectDefaultScale = effect->transform()->localScale();
}

void BurnAreaController::ResetWeapon() {
  gameObject()->SetActive(true);
  _isActive = false;
  _elapsedTime = _damageTimer = 0.0f;
  _tickCount = 0;
  _hitEnemiesThisTick.Clear();
}

void BurnAreaController::OnEndUse() {
  _isActive = false;
  _elapsedTime = _damageTimer = 0.0f;
  _hitEnemiesThisTick.Clear();
  // Restored so that the next use scales from the default size and not from this one's.
  if (engine::GameObject* effect = _burnAreaEffect.Get()) effect->transform()->SetLocalScale(_burnEffectDefaultScale);
}

void BurnAreaController::Initialize(engine::Vector2 position, float radius, float duration, float damagePerTick,
                                    EUnitRaceType unitRace) {
  transform()->SetPosition(position);
  _burnRadius = radius;
  _duration = duration;
  _damagePerTick = damagePerTick;
  _unitRace = unitRace;
  if (engine::GameObject* effect = _burnAreaEffect.Get()) {
    // The effect is drawn for BASE_BURN_RADIUS, so a radius of 1.4 shows it at 1.4 / 0.7 = 2 times
    // its default scale.
    effect->transform()->SetLocalScale(_burnEffectDefaultScale * (radius / BASE_BURN_RADIUS));
  }
  _elapsedTime = _damageTimer = 0.0f;
  _hitEnemiesThisTick.Clear();
  _isActive = true;
  BurnLoopAsync().Forget();
}

engine::Task<> BurnAreaController::BurnLoopAsync() {
  const int32_t use = UseNumber();
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    // Time is added before the tick check: with 0.4 s frames a 3 s area ticks at 1.2 and 2.4 s and
    // stops at 3.2 s.
    while (_elapsedTime < _duration && _isActive && IsCurrentUse(use)) {
      const float dt = engine::Time::deltaTime();
      _elapsedTime += dt;
      _damageTimer += dt;
      if (_damageTimer >= DAMAGE_TICK_INTERVAL) {
        DamageTick();
        _damageTimer = 0.0f;
        _hitEnemiesThisTick.Clear();
      }
      co_await engine::NextFrame(token);
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (const std::exception& e) {
    RLog::LogError(std::string("연소 영역 실행 중 오류: ") + e.what());
  }
  // Also reached after a logged error, so a failed loop still sends the area back.
  if (IsCurrentUse(use)) EndBurnArea();
}

void BurnAreaController::DamageTick() {
  ++_tickCount;
  std::vector<engine::PhysicsShape> hits;
  LowLevelPhysicsHelper::OverlapCircle(engine::PhysicsWorld::Default(), transform()->position(), _burnRadius,
                                       PhysicsLayerMapping::HitEnemyFilter, hits);
  for (const engine::PhysicsShape& shape : hits) {
    BaseEnemyController* enemy = LowLevelPhysicsHelper::GetOwner<BaseEnemyController>(shape);
    // Insert fails for an enemy already in the set, so one with several shapes in the circle is
    // damaged once per tick.
    if (!engine::IsAlive(enemy) || !enemy->IsAlive() || !_hitEnemiesThisTick.Insert(enemy)) continue;
    enemy->TakeDamage(_damagePerTick, _unitRace, false, EUnitType::Turret, {});
  }
}

void BurnAreaController::EndBurnArea() {
  // After an early end the loop still calls this on its way out; the flag keeps a second return
  // from being started.
  if (!_isActive) return;
  _isActive = false;
  ReturnLaterAsync(UseNumber()).Forget();
}

engine::Task<> BurnAreaController::ReturnLaterAsync(int32_t useNumber) {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // A true result means the wait was cancelled because the object is being destroyed, so its
  // members are not touched afterwards.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(RETURN_DELAY_MS, engine::DelayType::Unscaled, token))) co_return;
  EndUse(useNumber);
}

}  // namespace game
