/*
 * Switches the owner between visible walking and timed hiding until it first reaches attack range.
 * Update runs one of two timers depending on _isAmbushing, and StartAmbush and EndAmbush make the
 * matching changes to detection, collider and animator. Whatever one of them switches off, the
 * other must switch back on.
 */
#include "game/battle/enemy_skills/movement/AmbushSkill.h"

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(Ambush);

void AmbushSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void AmbushSkill::Reset() {
  _cooldownTimer = Arg2();
  _ambushTimer = 0.0f;
  _isAmbushing = false;
  _hasEnteredAttackRange = false;
}

void AmbushSkill::Update() {
  if (!IsOwnerAlive() || _hasEnteredAttackRange) return;
  if (IsInAttackRange()) {
    // Latched, so Update returns early from now on and StartAmbush refuses, even if the owner
    // leaves attack range again.
    _hasEnteredAttackRange = true;
    EndAmbush();
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (!_isAmbushing) {
    _cooldownTimer -= dt;
    if (_cooldownTimer <= 0.0f) StartAmbush();
    return;
  }
  _ambushTimer -= dt;
  if (_ambushTimer <= 0.0f) EndAmbush();
}

void AmbushSkill::StartAmbush() {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr || !owner->IsAlive() || _hasEnteredAttackRange || _isAmbushing) return;
  _isAmbushing = true;
  _ambushTimer = Arg1();
  if (DetectionManager* detection = FindBattleService<DetectionManager>()) detection->UnregisterEnemy(owner);
  owner->SetColliderEnabled(false);
  if (engine::Animator* animator = GetAnimator()) animator->SetBool(AMBUSH_BOOL, true);
}

void AmbushSkill::EndAmbush() {
  // Without this test, calls from Update or Cleanup on a visible owner would register it for
  // detection again and restart the cooldown.
  if (!_isAmbushing) return;
  _isAmbushing = false;
  // The cooldown starts when hiding ends, so a full cycle lasts Arg1 + Arg2. With Arg1 = 2 and
  // Arg2 = 5 the owner hides at about 5 to 7 s, then 12 to 14 s.
  _cooldownTimer = Arg2();
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  if (DetectionManager* detection = FindBattleService<DetectionManager>()) detection->RegisterEnemy(owner);
  owner->SetColliderEnabled(true);
  if (engine::Animator* animator = GetAnimator()) animator->SetBool(AMBUSH_BOOL, false);
}

void AmbushSkill::Cleanup() {
  // Must run while _isAmbushing is still set, or detection and the collider would not be restored.
  EndAmbush();
  _isAmbushing = false;
  _hasEnteredAttackRange = false;
  BaseEnemySkill::Cleanup();
}

}  // namespace game
