#pragma once
// A pooled circle of fire the Turret leaves where a missile exploded: for its lifetime it deals a
// fixed amount to every enemy inside (stealthed ones too) once per tick of one second of game
// time. The tick timer restarts at 0 after each tick (the frame's overshoot is dropped) and the
// area stops once its burnt time reaches its duration, so a 3 s area ticks twice at 60 frames a
// second and three times at 30. It stands still at time scale 0; after its end it stays visible
// for 0.5 s of real time and goes back to its pool. Main thread only.

#include <cstdint>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroWeapon.h"

namespace engine {
class GameObject;
}

namespace game {

class BurnAreaController : public HeroWeapon<BurnAreaController> {
 public:
  static constexpr float BASE_BURN_RADIUS = 0.7f;
  static constexpr float DAMAGE_TICK_INTERVAL = 1.0f;
  static constexpr int32_t RETURN_DELAY_MS = 500;

  void Initialize(engine::Vector2 position, float radius, float duration, float damagePerTick, EUnitRaceType unitRace);
  void EndBurnArea();
  bool IsActive() const { return _isActive; }
  float BurnRadius() const { return _burnRadius; }
  float RemainingDuration() const { return _duration > _elapsedTime ? _duration - _elapsedTime : 0.0f; }
  int32_t TickCount() const { return _tickCount; }

  engine::Ref<engine::GameObject> _burnAreaEffect;

 protected:
  void Awake() override;
  void ResetWeapon() override;
  void OnEndUse() override;

 private:
  engine::Task<> BurnLoopAsync();
  engine::Task<> ReturnLaterAsync(int32_t useNumber);
  void DamageTick();

  bool _isActive = false;
  float _burnRadius = BASE_BURN_RADIUS;
  float _duration = 5.0f;
  float _damagePerTick = 10.0f;
  EUnitRaceType _unitRace = EUnitRaceType::Human;
  engine::Vector2 _burnEffectDefaultScale{1.0f, 1.0f};
  float _elapsedTime = 0.0f;
  float _damageTimer = 0.0f;
  int32_t _tickCount = 0;
  EnemyHitSet _hitEnemiesThisTick;
};

}  // namespace game
