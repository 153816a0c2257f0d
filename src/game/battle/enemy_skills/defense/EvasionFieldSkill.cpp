/*
 * Adds up the damage the holder takes and, at a threshold, opens a field that stays where it was
 * dropped. Activate enters the holder in the EnemyManager's register of evasion fields, and Update
 * closes the field through Deactivate when _timer runs out. ShouldEvade reads the same register,
 * but rolls only for fields of other enemies.
 */
#include "game/battle/enemy_skills/defense/EvasionFieldSkill.h"

#include <algorithm>

#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(EvasionField);

void EvasionFieldSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void EvasionFieldSkill::Reset() {
  // Must be tested before the flag is cleared below, since _isActive is what tells that a field is
  // still registered.
  if (_isActive) {
    if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterEvasionFieldActive(Owner());
  }
  _accumulatedDamage = 0.0f;
  _isActive = false;
  _timer = _cooldown = 0.0f;
}

void EvasionFieldSkill::OnDamageTaken(float damage) {
  // Damage during the cooldown is dropped, not saved up, so the count begins at 0 once it ends.
  if (_cooldown > 0.0f) return;
  _accumulatedDamage += damage;
  // With 800 maximum health the field opens at 80: hits of 50 and 40 make 90, and the 10 above the
  // threshold are lost when the sum is cleared.
  if (_accumulatedDamage >= ACTIVATION_HEALTH_SHARE * FinalMaxHealth()) {
    Activate();
    _accumulatedDamage = 0.0f;
  }
}

void EvasionFieldSkill::Activate() {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  _isActive = true;
  _timer = Arg2();
  // Counts from the opening, alongside _timer: with Arg2 at 4 and Arg3 at 10, damage counts again
  // about 6 seconds after the field closes.
  _cooldown = Arg3();
  _fieldPosition = owner->Position();
  ApplyMovementStop(Arg2());
  // A local copy for the callback, which then needs nothing from this skill.
  const engine::Vector2 at = _fieldPosition;
  enemyeffects::Play(
      [at](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Zerg_Elite2_Swarm, at); },
      "회피 필드 이펙트 재생 실패: ");
  if (EnemyManager* enemies = GetEnemyManager()) enemies->RegisterEvasionFieldActive(owner);
}

void EvasionFieldSkill::Deactivate() {
  _isActive = false;
  _timer = 0.0f;
  if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterEvasionFieldActive(Owner());
}

void EvasionFieldSkill::Update() {
  const float dt = engine::Time::deltaTime();
  if (_isActive) {
    if (_timer > 0.0f) _timer -= dt;
    if (_timer <= 0.0f) Deactivate();
  }
  if (_cooldown > 0.0f) _cooldown = std::max(_cooldown - dt, 0.0f);
}

bool EvasionFieldSkill::ShouldEvade() {
  BaseEnemyController* owner = Owner();
  EnemyManager* enemies = GetEnemyManager();
  if (owner == nullptr || enemies == nullptr) return false;
  const engine::Vector2 here = owner->Position();
  for (const engine::Ref<BaseEnemyController>& entry : enemies->GetActiveEvasionFieldEnemies()) {
    const BaseEnemyController* field = entry.Get();
    // Skips the holder's own field and those whose owner is gone or dead.
    if (field == nullptr || field == owner || !field->IsAlive()) continue;
    if (engine::Vector2::Distance(field->EvasionFieldPosition(), here) > field->EvasionFieldRadius()) continue;
    // Each field in reach gets its own roll and the first success ends the search, so two fields
    // at 50 % give 1 - 0.5 * 0.5, or 75 %, together.
    if (EnemyBattleRandom::Source().Value() * 100.0f < field->EvasionChance()) return true;
  }
  return false;
}

void EvasionFieldSkill::Cleanup() {
  if (_isActive) Deactivate();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
