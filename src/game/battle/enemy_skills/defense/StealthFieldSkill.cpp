/*
 * Alternates between a cooldown and an open field that forces stealth on Normal enemies near the
 * owner. While the field is open, Update repeats a pass that hides whoever is in range and reveals
 * whoever was hidden by the last pass but is no longer in range. _affectedEnemies carries that
 * knowledge from frame to frame, so each way of closing the field goes through RevealAll. The
 * owner is registered with the EnemyManager for as long as the field is open.
 */
#include "game/battle/enemy_skills/defense/StealthFieldSkill.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemies/EnemyStealthComponent.h"

namespace game {

REGISTER_ENEMY_SKILL(StealthField);

namespace {
// A hidden enemy is revealed only while it is alive in the registry; one that died, left or was
// destroyed meanwhile is skipped.
bool StealthFieldTargetAlive(BaseEnemyController* enemy) {
  EnemyManager* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr || enemy == nullptr) return false;
  // Compares addresses first and calls IsAlive only on a match, so a pointer that is no longer in
  // the registry is not dereferenced here.
  for (BaseEnemyController* alive : enemies->AliveEnemies())
    if (alive == enemy) return enemy->IsAlive();
  return false;
}

// Does nothing for an enemy without a stealth component.
void ForceFieldStealth(BaseEnemyController* enemy, bool on) {
  if (EnemyStealthComponent* stealth = enemy->GetEnemyComponent<EnemyStealthComponent>()) {
    if (on) {
      stealth->ForceActivateStealth();
    } else {
      stealth->ForceDeactivateStealth();
    }
  }
}

bool StealthFieldTargetListed(const std::vector<engine::Ref<BaseEnemyController>>& list, const BaseEnemyController* enemy) {
  return std::any_of(list.begin(), list.end(), [enemy](const engine::Ref<BaseEnemyController>& held) { return held.Get() == enemy; });
}

}  // namespace

void StealthFieldSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  _cooldown = Arg1();
  _initialized = true;
}

bool StealthFieldSkill::Hides(const BaseEnemyController* enemy) const {
  // The null test keeps a held handle that yields null from matching a null argument.
  return enemy != nullptr && StealthFieldTargetListed(_affectedEnemies, enemy);
}

void StealthFieldSkill::Update() {
  if (!_enemyData) return;
  const float dt = engine::Time::deltaTime();
  if (_isActive && _timer > 0.0f) {
    _timer -= dt;
    // The pass comes before the expiry test, so on the last frame RevealAll works on a list that
    // is up to date.
    ApplyStealthToNearbyNormalEnemies();
    if (_timer <= 0.0f) Deactivate();
  } else if (!_isActive && _cooldown > 0.0f) {
    _cooldown -= dt;
    if (_cooldown <= 0.0f) {
      _cooldown = 0.0f;
      Activate();
    }
  }
}

void StealthFieldSkill::Activate() {
  // A holder already at its target keeps the field shut; the cooldown stays 0, so it is not
  // tried again.
  if (IsInAttackRange()) return;
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  _isActive = true;
  _timer = Arg2();
  ApplyMovementStop(Arg2());
  if (EnemyManager* enemies = GetEnemyManager()) enemies->RegisterStealthFieldActive(owner);
  const engine::Vector3 at = owner->Position();
  engine::Transform* follow = OwnerTransform();
  const float duration = Arg2();
  enemyeffects::Play(
      [at, follow, duration](EffectManager& effects) {
        return effects.PlayEffectWithDurationAsync(EEffectType::VFX_Protoss_Common4_Stealth, at, duration, follow,
                                                   follow);
      },
      "은신 필드 이펙트 재생 실패: ");
  ApplyStealthToNearbyNormalEnemies();
}

// Builds the new list in the swap buffer, then compares it with the old one. If the last pass held
// A and B and this one finds B and C, then B and C are forced hidden, A is revealed, and the list
// becomes B, C.
void StealthFieldSkill::ApplyStealthToNearbyNormalEnemies() {
  EnemyManager* enemies = GetEnemyManager();
  BaseEnemyController* owner = Owner();
  if (!_enemyData || enemies == nullptr || owner == nullptr) return;
  _affectedEnemiesSwap.clear();
  const engine::Vector2 centre = owner->Position();
  const float radius = Arg3();
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (enemy == nullptr || enemy == owner || !enemy->IsAlive() || !enemy->IsEnemyType(EEnemyType::Normal)) continue;
    if (engine::Vector2::Distance(enemy->Position(), centre) > radius) continue;
    // Enemies that cannot be hidden stay off the list, so Hides does not report them.
    if (enemy->GetEnemyComponent<EnemyStealthComponent>() == nullptr) continue;
    // Repeated on each pass for enemies already hidden as well, so one that was revealed by
    // something else in the meantime is hidden again.
    ForceFieldStealth(enemy, true);
    if (!StealthFieldTargetListed(_affectedEnemiesSwap, enemy)) _affectedEnemiesSwap.emplace_back(enemy);
  }
  for (const engine::Ref<BaseEnemyController>& held : _affectedEnemies) {
    BaseEnemyController* enemy = held.Get();
    // The alive check must come first: it filters out null and departed enemies before
    // ForceFieldStealth dereferences the pointer.
    if (StealthFieldTargetAlive(enemy) && !StealthFieldTargetListed(_affectedEnemiesSwap, enemy)) ForceFieldStealth(enemy, false);
  }
  // The old list stays in the buffer until the next pass clears it.
  _affectedEnemies.swap(_affectedEnemiesSwap);
}

// Clears the list after revealing, so a second call, such as Cleanup after Deactivate, finds
// nothing to do.
void StealthFieldSkill::RevealAll() {
  for (const engine::Ref<BaseEnemyController>& held : _affectedEnemies)
    if (BaseEnemyController* enemy = held.Get(); StealthFieldTargetAlive(enemy)) ForceFieldStealth(enemy, false);
  _affectedEnemies.clear();
}

void StealthFieldSkill::Deactivate() {
  _isActive = false;
  _timer = 0.0f;
  _cooldown = Arg1();
  RevealAll();
  if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterStealthFieldActive(Owner());
}

void StealthFieldSkill::Reset() {
  // Tested before the flag is cleared below, so only an open field is unregistered.
  if (_isActive) {
    if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterStealthFieldActive(Owner());
  }
  RevealAll();
  _isActive = false;
  // A cooldown of 0 keeps Update idle until Initialize sets it to Arg1.
  _timer = _cooldown = 0.0f;
  _initialized = false;
}

void StealthFieldSkill::Cleanup() {
  if (_isActive) {
    if (EnemyManager* enemies = GetEnemyManager()) enemies->UnregisterStealthFieldActive(Owner());
  }
  _isActive = false;
  RevealAll();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
