/*
 * Redraws the holder's speed at intervals and keeps it as a multiplier of the table speed.
 * SetInitialArgs must fill the interval, range and base speed first; Update then counts scaled
 * time and calls ChangeSpeed once the interval is reached.
 */
#include "game/battle/enemy_skills/movement/SpeedChangeSkill.h"

#include "engine/time/Clock.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/core/util/RLog.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

REGISTER_ENEMY_SKILL(SpeedChange);

namespace {

float PositiveOr(float value, float fallback) { return value > 0.0f ? value : fallback; }

}  // namespace

void SpeedChangeSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  if (Owner() == nullptr || !_enemyData) {
    RLog::LogError("[SpeedChangeSkill] 몬스터 정보가 없습니다.");
    return;
  }
  SetInitialArgs();
}

void SpeedChangeSkill::SetInitialArgs() {
  _changeInterval = PositiveOr(Arg2(), DEFAULT_INTERVAL);
  _minSpeed = PositiveOr(Arg3(), DEFAULT_MIN_SPEED);
  _maxSpeed = PositiveOr(Arg4(), DEFAULT_MAX_SPEED);
  _baseSpeed = _enemyData ? _enemyData->moveSpeed : 1.0f;
  _currentSpeedMultiplier = 1.0f;
  _timeSinceLastChange = 0.0f;
}

// Only the running state goes back; the interval, range and base speed read at Initialize stay.
void SpeedChangeSkill::Reset() {
  _currentSpeedMultiplier = 1.0f;
  _timeSinceLastChange = 0.0f;
}

void SpeedChangeSkill::Update() {
  if (!IsOwnerAlive() || IsInAttackRange()) return;
  _timeSinceLastChange += engine::Time::deltaTime();
  if (_timeSinceLastChange >= _changeInterval) ChangeSpeed();
}

void SpeedChangeSkill::ChangeSpeed() {
  const float speed = EnemyBattleRandom::Source().Range(_minSpeed, _maxSpeed);
  // Zeroed rather than reduced by the interval, so the overshoot of a long frame is dropped.
  _timeSinceLastChange = 0.0f;
  // A draw of 1 over a base speed of 2 gives 0.5; a base of 0 or less gives 1 instead of a
  // division by zero.
  _currentSpeedMultiplier = _baseSpeed > 0.0f ? speed / _baseSpeed : 1.0f;
}

}  // namespace game
