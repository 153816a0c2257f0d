/*
 * Adds up the damage the owner takes and, at a set share of its maximum health, lifts it up the
 * field in two eased flaps with a pause between. OnDamageTaken triggers ActivateRewind, which
 * hands Fly to a per-frame loop; Fly steps _phase until Finish clears _isActivating, the flag that
 * also ends the loop.
 */
#include "game/battle/enemy_skills/defense/RewindSkill.h"

#include <algorithm>

#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tween/Ease.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemy_skills/GameTimeWait.h"

namespace game {

REGISTER_ENEMY_SKILL(Rewind);

void RewindSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void RewindSkill::Reset() {
  _accumulatedDamage = 0.0f;
  _isActivating = false;
  _phase = Phase::None;
  _phaseTime = 0.0f;
}

void RewindSkill::OnDamageTaken(float damage) {
  if (_isActivating) return;
  _accumulatedDamage += damage;
  // With a maximum health of 200 and Arg1 = 25 the threshold is 50. Hits of 30 and 40 reach 70 and
  // start one flight; the 20 above the threshold are dropped, not carried over.
  if (_accumulatedDamage >= FinalMaxHealth() * Arg1() / 100.0f) {
    _accumulatedDamage = 0.0f;
    ActivateRewind();
  }
}

bool RewindSkill::CanContinue() const { return _enemyData != nullptr && IsOwnerAlive(); }

void RewindSkill::ActivateRewind() {
  if (!CanContinue() || _isActivating) return;
  _isActivating = true;
  _flapHeight = Arg2() * 0.5f;
  // The stop outlasts the flight, which takes about 0.25 + 0.5 + 0.25 = 1 s.
  ApplyMovementStop(MOVEMENT_STOP);
  StartFlap(Phase::FirstFlap);
  EveryFrameWhile(Owner(), this, [this](float dt) {
    Fly(dt);
    return _isActivating;
  });
}

void RewindSkill::StartFlap(Phase phase) {
  _phase = phase;
  _phaseTime = 0.0f;
  _flapEased = 0.0f;
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(FLY_TRIGGER);
}

bool RewindSkill::AdvanceFlap(float dt) {
  _phaseTime += dt;
  const float t = std::clamp(_phaseTime / FLAP_DURATION, 0.0f, 1.0f);
  const float eased = engine::Evaluate(engine::Ease::OutQuad, t);
  if (engine::Transform* transform = OwnerTransform()) {
    engine::Vector2 position = transform->position();
    // Adds only the share gained since the last frame, so position changes made elsewhere are
    // kept. With a height of 2, out-quad gives 0.75 at half time: 1.5 up by then, 0.5 in the rest.
    position.y += _flapHeight * (eased - _flapEased);
    transform->SetPosition(position);
  }
  _flapEased = eased;
  return t >= 1.0f;
}

void RewindSkill::Fly(float dt) {
  if (!_isActivating) return;
  if (!CanContinue()) {
    Finish();
    return;
  }
  switch (_phase) {
    case Phase::FirstFlap:
      if (AdvanceFlap(dt)) {
        _phase = Phase::Pause;
        _phaseTime = 0.0f;
      }
      break;
    case Phase::Pause:
      _phaseTime += dt;
      if (_phaseTime >= FLAP_PAUSE) StartFlap(Phase::SecondFlap);
      break;
    case Phase::SecondFlap:
      if (AdvanceFlap(dt)) {
        Finish();
        if (engine::Animator* animator = GetAnimator(); animator != nullptr && IsOwnerAlive()) {
          animator->SetTrigger(IDLE_TRIGGER);
        }
      }
      break;
    case Phase::None:
      Finish();
      break;
  }
}

void RewindSkill::Finish() {
  _isActivating = false;
  _phase = Phase::None;
  _phaseTime = 0.0f;
}

}  // namespace game
