/*
 * Cycles the holder through a burst of flame, a pause and the way back down, with Update acting on
 * _state and the range entry starting the first burst. One timer, _flameTimer, serves both the
 * burst and the pause, so each of these transitions reloads it. The flame transforms and their
 * starting heights are parallel lists filled in Initialize, and stretching works from those stored
 * heights.
 */
#include "game/battle/enemy_skills/attack/DemonFlamethrowerSkill.h"

#include <limits>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(DemonFlamethrower);

void DemonFlamethrowerSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  CacheFlameVfx();
  Reset();
}

void DemonFlamethrowerSkill::CacheFlameVfx() {
  const BaseEnemyController* owner = Owner();
  _flameVfxTransforms = owner != nullptr ? owner->_flamethrowerVfxTransforms : std::vector<engine::Ref<engine::Transform>>{};
  // A flame whose reference is empty keeps the height 1, so the two lists stay the same length and
  // share their indices.
  _flameVfxInitialYScales.assign(_flameVfxTransforms.size(), 1.0f);
  for (size_t i = 0; i < _flameVfxTransforms.size(); ++i) {
    if (const engine::Transform* flame = _flameVfxTransforms[i].Get()) _flameVfxInitialYScales[i] = flame->localScale().y;
  }
  SetFlameVfxActive(false);
}

void DemonFlamethrowerSkill::SetFlameVfxActive(bool active) const {
  for (const engine::Ref<engine::Transform>& flame : _flameVfxTransforms) {
    if (engine::Transform* t = flame.Get()) t->gameObject()->SetActive(active);
  }
}

void DemonFlamethrowerSkill::ResetFlameVfxScale() const {
  for (size_t i = 0; i < _flameVfxTransforms.size(); ++i) {
    if (engine::Transform* t = _flameVfxTransforms[i].Get()) {
      engine::Vector2 scale = t->localScale();
      scale.y = _flameVfxInitialYScales[i];
      t->SetLocalScale(scale);
    }
  }
}

void DemonFlamethrowerSkill::UpdateFlameEffectScale() const {
  for (size_t i = 0; i < _flameVfxTransforms.size(); ++i) {
    if (engine::Transform* t = _flameVfxTransforms[i].Get()) {
      engine::Vector2 scale = t->localScale();
      // Scaling the stored height, not the current one, keeps the stretch from compounding frame
      // after frame. A flame of height 1.5 after a rise of 2 units becomes 1.5 × (1 + 2) = 4.5.
      scale.y = _flameVfxInitialYScales[i] * (1.0f + _risenDistance);
      t->SetLocalScale(scale);
    }
  }
}

bool DemonFlamethrowerSkill::OnEnterAttackRange() {
  // Entering range again during a burst or its pause changes nothing, so it can neither restart
  // the burst nor shorten the pause.
  if (_state != EFlameState::Idle && _state != EFlameState::Descending) return false;
  StartFlaming();
  return true;
}

void DemonFlamethrowerSkill::StartFlaming() {
  _state = EFlameState::Flaming;
  // Without a duration the timer is only filled with a large value; UpdateFlaming does not count
  // it down in that case.
  _flameTimer = FlameDuration() > 0.0f ? FlameDuration() : std::numeric_limits<float>::max();
  _risenDistance = 0.0f;
  // A timer at zero makes the next UpdateFlaming deal its tick at once.
  _tickTimer = 0.0f;
  if (engine::Animator* animator = GetAnimator()) animator->SetBool(IS_FLAMING_PARAMETER, true);
  SetFlameVfxActive(true);
  ResetFlameVfxScale();
}

void DemonFlamethrowerSkill::Update() {
  if (!IsOwnerAlive()) return;
  const float dt = engine::Time::deltaTime();
  switch (_state) {
    case EFlameState::Idle:
      break;
    case EFlameState::Flaming:
      UpdateFlaming(dt);
      break;
    case EFlameState::Interval:
      _flameTimer -= dt;
      // The pause still counts as an active skill, while Descending does not.
      if (_flameTimer <= 0.0f) _state = EFlameState::Descending;
      break;
    case EFlameState::Descending:
      // The range is polled here, so the next burst does not depend on another range entry.
      if (IsInAttackRange()) StartFlaming();
      break;
  }
}

void DemonFlamethrowerSkill::UpdateFlaming(float dt) {
  if (engine::Transform* t = OwnerTransform(); t != nullptr && RiseSpeed() > 0.0f) {
    const float rise = RiseSpeed() * dt;
    t->SetPosition(t->position() + engine::Vector2{0.0f, rise});
    _risenDistance += rise;
    UpdateFlameEffectScale();
  }
  _tickTimer -= dt;
  // The tick is handled before the end of the burst is checked, so one that falls due in the last
  // frame still lands.
  if (_tickTimer <= 0.0f) {
    DealFlameDamage();
    _tickTimer = TickInterval();
  }
  if (FlameDuration() > 0.0f) {
    _flameTimer -= dt;
    if (_flameTimer <= 0.0f) {
      StopFlaming();
      _state = EFlameState::Interval;
      _flameTimer = IntervalDuration();
    }
  }
}

void DemonFlamethrowerSkill::DealFlameDamage() const {
  BaseEnemyController* owner = Owner();
  engine::Component* base = owner != nullptr ? owner->GetBaseController() : nullptr;
  if (base == nullptr || !IsBaseAlive(base)) return;
  DamageBase(base, owner->FinalAttackDamage * owner->GetOutgoingDamageMultiplier(), owner);
  enemyeffects::PlayVordanCrack(owner->Position(), BasePositionOf(base), 0.5f);
}

// Leaves _state and the timers alone; the caller has to set them next.
void DemonFlamethrowerSkill::StopFlaming() {
  if (engine::Animator* animator = GetAnimator()) animator->SetBool(IS_FLAMING_PARAMETER, false);
  SetFlameVfxActive(false);
}

void DemonFlamethrowerSkill::Reset() {
  if (_state == EFlameState::Flaming) StopFlaming();
  SetFlameVfxActive(false);
  _state = EFlameState::Idle;
  _flameTimer = 0.0f;
  _risenDistance = 0.0f;
  _tickTimer = 0.0f;
}

void DemonFlamethrowerSkill::Cleanup() {
  // Has to come before the lists are cleared, because the flames are hidden through them.
  Reset();
  _flameVfxTransforms.clear();
  _flameVfxInitialYScales.clear();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
