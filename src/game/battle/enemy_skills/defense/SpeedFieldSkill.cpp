/*
 * Alternates between a cooldown and an open field, and while the field is open rebuilds the set of
 * Normal enemies inside it each frame. Nothing here changes a speed: the set only answers
 * IsInSpeedField, and SpeedBoostPercent gives the amount. Opening and closing the field also
 * registers and unregisters the owner with the EnemyManager.
 */
#include "game/battle/enemy_skills/defense/SpeedFieldSkill.h"

#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/data/units/EnemyDataSO.h"

namespace game {

REGISTER_ENEMY_SKILL(SpeedField);

void SpeedFieldSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  _cooldown = Arg2();
  _initialized = true;
}

void SpeedFieldSkill::Update() {
  if (!_enemyData) return;
  const float dt = engine::Time::deltaTime();
  if (_isActive) {
    if (_timer > 0.0f) {
      _timer -= dt;
      // Runs before the expiry test, because Deactivate clears the set and a later scan would fill
      // it again.
      ApplySpeedBoostToNearbyEnemies();
      if (_timer <= 0.0f) Deactivate();
    }
    return;
  }
  if (_cooldown > 0.0f) {
    _cooldown -= dt;
    if (_cooldown <= 0.0f) {
      _cooldown = 0.0f;
      Activate();
    }
  }
}

void SpeedFieldSkill::Activate() {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  if (IsInAttackRange()) return;
  _isActive = true;
  _timer = Arg1();
  ApplyMovementStop(Arg1());
  if (EnemyManager* enemies = GetEnemyManager()) enemies->RegisterSpeedFieldActive(owner);
  const float duration = Arg1();
  const engine::Vector3 at(owner->Position());
  engine::Transform* follow = owner->transform();
  enemyeffects::Play(
      [at, duration, follow](EffectManager& effects) {
        return effects.PlayEffectWithDurationAsync(EEffectType::VFX_Protoss_Common5_Speed, at, duration, follow);
      },
      "스피드 필드 이펙트 재생 실패: ");
  // Fills the set at once, so enemies already in range count from the opening frame and not from
  // the next Update.
  ApplySpeedBoostToNearbyEnemies();
}

void SpeedFieldSkill::ApplySpeedBoostToNearbyEnemies() {
  const BaseEnemyController* owner = Owner();
  EnemyManager* enemies = GetEnemyManager();
  if (owner == nullptr || enemies == nullptr) return;
  const engine::Vector2 here = owner->Position();
  const float radius = Arg3();
  _currentEnemiesInRangeCache.clear();
  for (const BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (enemy == nullptr || enemy == owner || !enemy->IsAlive() || !enemy->EnemyData()) continue;
    if (enemy->EnemyData()->enemyType != EEnemyType::Normal) continue;
    // An enemy exactly at the radius is still inside.
    if (engine::Vector2::Distance(enemy->Position(), here) > radius) continue;
    _currentEnemiesInRangeCache.insert(enemy);
  }
  // The finished scan replaces the old set in one step, and the old set becomes the scratch buffer
  // that the next scan clears. The stored pointers serve only as keys for lookup.
  _affectedEnemies.swap(_currentEnemiesInRangeCache);
}

bool SpeedFieldSkill::IsInSpeedField(const BaseEnemyController* enemy) const {
  return _isActive && _affectedEnemies.count(enemy) > 0;
}

void SpeedFieldSkill::Unregister() {
  // Relies on _isActive still being set, so callers must run this before they clear the flag;
  // otherwise the owner would stay in the manager's registry of open fields.
  if (!_isActive) return;
  if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterSpeedFieldActive(Owner());
}

void SpeedFieldSkill::Deactivate() {
  Unregister();
  _isActive = false;
  _timer = 0.0f;
  _cooldown = Arg2();
  _affectedEnemies.clear();
}

void SpeedFieldSkill::Reset() {
  Unregister();
  _affectedEnemies.clear();
  _isActive = false;
  // With the cooldown at 0 Update opens nothing; the skill rests until Initialize loads Arg2
  // again.
  _timer = _cooldown = 0.0f;
  _initialized = false;
}

void SpeedFieldSkill::Cleanup() {
  Unregister();
  _isActive = false;
  _affectedEnemies.clear();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
