/*
 * Turns accumulated damage into a teleport followed by a shield of charges. OnDamageTaken starts
 * the cycle, ActivateTeleportShield drives the move in its own frame loop, and RaiseShield runs
 * when that move ends. From then on Update lets the immunity window run out while
 * ShouldBlockDamage spends the charges. DeactivateShield clears the activation flag and the damage
 * sum together, which lets the next cycle begin.
 */
#include "game/battle/enemy_skills/movement/TeleportShieldSkill.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemy_skills/GameTimeWait.h"

namespace game {

REGISTER_ENEMY_SKILL(TeleportShield);

void TeleportShieldSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

bool TeleportShieldSkill::CanContinue() const { return _enemyData != nullptr && IsOwnerAlive(); }

void TeleportShieldSkill::OnDamageTaken(float damage) {
  if (_isActivated) return;
  _accumulatedDamage += damage;
  // With a maximum health of 2000 and Arg1 of 30 the teleport starts at 600 accumulated damage.
  if (_accumulatedDamage >= FinalMaxHealth() * Arg1() / 100.0f) {
    _isActivated = true;
    ActivateTeleportShield();
  }
}

// The teleport steps on in a frame loop of its own, so a confused holder still lands and raises its
// shield on time.
void TeleportShieldSkill::ActivateTeleportShield() {
  if (!CanContinue()) return;
  _teleport.Start(*Owner(), GetAnimator());
  EveryFrameWhile(Owner(), this, [this](float dt) {
    // Done is returned on one frame only, so the shield goes up once; a holder that dies on the
    // way yields None and gets no shield.
    if (_teleport.Update(Owner(), GetAnimator(), dt) == SidewaysTeleport::Step::Done && CanContinue()) RaiseShield();
    return _teleport.IsRunning();
  });
}

void TeleportShieldSkill::Update() {
  const float dt = engine::Time::deltaTime();
  if (_teleport.IsRunning()) return;
  if (_isShieldImmunityActive && _shieldImmunityDuration > 0.0f) {
    _shieldImmunityDuration -= dt;
    // Only the free blocking ends here; the shield and its remaining charges stay.
    if (_shieldImmunityDuration <= 0.0f) _isShieldImmunityActive = false;
  }
}

void TeleportShieldSkill::RaiseShield() {
  _isShieldActive = true;
  _isShieldImmunityActive = true;
  // The fraction is cut off: an Arg2 of 2.9 gives 2 charges.
  _remainingShieldCount = engine::SaturateFloatToInt32(std::trunc(Arg2()));
  _shieldImmunityDuration = SHIELD_WINDOW;
  PlayShieldEffect();
  SetImmunityVisual(true);
}

bool TeleportShieldSkill::ShouldBlockDamage() {
  if (!_isShieldActive) return false;
  // Tested before the immunity window, so a shield raised with Arg2 below 1 drops at the first hit
  // without blocking it.
  if (_remainingShieldCount <= 0) {
    DeactivateShield();
    return false;
  }
  if (_isShieldImmunityActive) return true;
  --_remainingShieldCount;
  _isShieldImmunityActive = true;
  _shieldImmunityDuration = SHIELD_WINDOW;
  PlayShieldEffect();
  ShowDefenseText();
  // The hit that spends the last charge is still blocked, but the window it has just opened is
  // cleared with the shield.
  if (_remainingShieldCount <= 0) DeactivateShield();
  return true;
}

void TeleportShieldSkill::PlayShieldEffect() const {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  const engine::Vector3 at(owner->Position());
  engine::Transform* follow = owner->transform();
  enemyeffects::Play(
      [at, follow](EffectManager& effects) {
        return effects.PlayEffectAsync(EEffectType::VFX_Immunity_Visual, at, follow);
      },
      "순간이동 보호막 이펙트 재생 실패: ");
}

void TeleportShieldSkill::SetImmunityVisual(bool shown) const {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  if (engine::GameObject* visual = owner->ImmunityVisualPrefab()) visual->SetActive(shown);
}

void TeleportShieldSkill::DeactivateShield() {
  _shieldImmunityDuration = 0.0f;
  _accumulatedDamage = 0.0f;
  _remainingShieldCount = 0;
  _isShieldActive = false;
  _isActivated = false;
  _isShieldImmunityActive = false;
  SetImmunityVisual(false);
}

// Cancelling the teleport makes its Update return None, so no shield follows from a move that was
// under way.
void TeleportShieldSkill::Reset() {
  DeactivateShield();
  _teleport.Cancel();
}

}  // namespace game
