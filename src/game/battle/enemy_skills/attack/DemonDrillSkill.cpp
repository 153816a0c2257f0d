/*
 * Runs an on/off drill held in _isDrilling: the range entry starts it, Update counts two timers
 * down while it lasts, and leaving range or a reset ends it. The stack sets both the animator's
 * stage and the size of each damage tick. Both timers are loaded with the same interval, so a rise
 * and a tick fall due in the same frame.
 */
#include "game/battle/enemy_skills/attack/DemonDrillSkill.h"

#include <cmath>

#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "engine/util/Format.h"
#include "engine/util/Saturate.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "engine/core/Log.h"

namespace game {

REGISTER_ENEMY_SKILL(DemonDrill);

void DemonDrillSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

// The fraction is dropped before the saturating conversion: an Arg4 of 3.9 gives 3.
int32_t DemonDrillSkill::MaxStack() const { return engine::SaturateFloatToInt32(std::trunc(Arg4())); }

void DemonDrillSkill::SetDrillParameters(bool drilling, int32_t stack) const {
  if (engine::Animator* animator = GetAnimator()) {
    animator->SetBool(DO_ATTACK_PARAMETER, drilling);
    animator->SetInteger(DRILL_ATTACK_PARAMETER, stack);
  }
}

bool DemonDrillSkill::OnEnterAttackRange() {
  StartDrill();
  return false;
}

void DemonDrillSkill::StartDrill() {
  _isDrilling = true;
  _currentStack = 1;
  // Nothing is dealt on entry; the first tick comes one interval later. Update raises the stack
  // before it ticks, so that first tick already counts stack 2 when the maximum allows it.
  _stackTimer = _tickTimer = StackInterval();
  SetDrillParameters(true, 1);
}

void DemonDrillSkill::StopDrill() {
  _currentStack = 0;
  _stackTimer = 0.0f;
  _tickTimer = 0.0f;
  _isDrilling = false;
  SetDrillParameters(false, 0);
}

void DemonDrillSkill::Update() {
  if (!IsOwnerAlive() || !_isDrilling) return;
  if (!IsInAttackRange()) {
    StopDrill();
    return;
  }
  const float dt = engine::Time::deltaTime();
  _stackTimer -= dt;
  // At the maximum the stack timer just keeps falling with no effect, while the ticks go on.
  if (_stackTimer <= 0.0f && _currentStack < MaxStack()) {
    ++_currentStack;
    _stackTimer = StackInterval();
    UpdateDrillStageAnimation();
  }
  _tickTimer -= dt;
  if (_tickTimer <= 0.0f) {
    DealDrillDamage();
    _tickTimer = StackInterval();
  }
}

void DemonDrillSkill::UpdateDrillStageAnimation() const {
  if (engine::Animator* animator = GetAnimator()) animator->SetInteger(DRILL_ATTACK_PARAMETER, _currentStack);
}

void DemonDrillSkill::DealDrillDamage() {
  BaseEnemyController* owner = Owner();
  engine::Component* base = owner != nullptr ? owner->GetBaseController() : nullptr;
  if (base == nullptr || !IsBaseAlive(base)) return;
  // With an increase of 20 and stack 3 this is 1 + 20 × 3 / 100 = 1.6.
  const float multiplier = 1.0f + StackDamageIncrease() * static_cast<float>(_currentStack) / 100.0f;
  const float damage = owner->GetOutgoingDamageMultiplier() * owner->FinalAttackDamage * multiplier;
  DamageBase(base, damage, owner);
  enemyeffects::PlayVordanCrack(owner->Position(), BasePositionOf(base), 0.5f);
  engine::Log::Info(engine::Format("[DemonDrill] 스택: {0}/{1}, 기본 데미지: {2}, 배율: {3:F2} ({4}%), 최종 데미지: {5:F2}",
                           _currentStack, MaxStack(), owner->FinalAttackDamage, multiplier,
                           StackDamageIncrease() * static_cast<float>(_currentStack), damage));
}

void DemonDrillSkill::Reset() {
  // The animator is touched only when a drill is being cut short.
  if (_isDrilling) {
    SetDrillParameters(false, 0);
    _isDrilling = false;
    _currentStack = 0;
  }
  _stackTimer = 0.0f;
  _tickTimer = 0.0f;
}

void DemonDrillSkill::Cleanup() {
  Reset();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
