/*
 * Moves an enemy in separate pulses along a diagonal, in place of walking. Initialize gathers the
 * components and the config asset, then sets direction and pulse values. Update either counts the
 * pause or, while _isMoving is set, hands each frame to UpdatePulseMove, which turns the curve's
 * progress into a step and passes it to MoveWithBoundaryBounce. Every end of a pulse, natural or
 * forced, goes through CancelPulse, including the knockback event's.
 */
#include "game/battle/enemy_skills/movement/PulseMoveSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/units/EnemySkillDataSO.h"

namespace game {

REGISTER_ENEMY_SKILL(PulseMove);

void PulseMoveSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  if (Owner() == nullptr || !_enemyData) {
    RLog::LogError("[PulseMoveSkill] 몬스터 정보가 없습니다.");
    return;
  }
  if (!CacheComponents()) {
    RLog::LogError("[PulseMoveSkill] " + _enemyData->enemyName + " 컴포넌트 캐싱 실패");
    return;
  }
  SetKnockbackEvent(true);
  // Needs the config loaded by CacheComponents for its angle.
  SetDiagonalDirection();
  SetInitialArgs();
}

bool PulseMoveSkill::CacheComponents() {
  BaseEnemyController* owner = Owner();
  const std::string name = owner->gameObject()->name();
  _spriteRenderer = engine::Ref<engine::SpriteRenderer>(owner->SpriteRenderer());
  if (!_spriteRenderer) {
    RLog::LogError("[PulseMoveSkill] " + name + " SpriteRenderer 없음");
    return false;
  }
  EnemyAttackComponent* attack = owner->GetEnemyComponent<EnemyAttackComponent>();
  if (attack == nullptr) attack = owner->gameObject()->GetComponent<EnemyAttackComponent>();
  if (attack == nullptr) {
    RLog::LogError("[PulseMoveSkill] " + name + " AttackComponent가 없습니다.");
    return false;
  }
  _attackComponent = engine::Ref<EnemyAttackComponent>(attack);
  PulseMoveConfigSO::RegisterAssetLoader();
  // Loaded after the sprite and attack checks, so on a fresh skill any failed check leaves _config
  // null, which is what Update and IsReady test.
  if (auto* resources = FindBattleService<ResourceManager>()) _config = resources->LoadResource<PulseMoveConfigSO>(PulseMoveConfigSO::PATH);
  if (!_config) {
    RLog::LogError(std::string("[PulseMoveSKill] 움직임 설정SO를 찾을 수 없음. 주소 : ") + PulseMoveConfigSO::PATH);
    return false;
  }
  _curve = _config->Curve();
  _animator = engine::Ref<engine::Animator>(GetAnimator());
  return true;
}

void PulseMoveSkill::SetKnockbackEvent(bool on) {
  // Dropping the old subscription first keeps a repeated call from registering the handler twice.
  // The handler captures this, so the subscription must not outlast the skill.
  _knockbackSubscription.Reset();
  if (!on) return;
  BaseEnemyController* owner = Owner();
  EnemyKnockbackComponent* knockback = owner != nullptr ? owner->GetEnemyComponent<EnemyKnockbackComponent>() : nullptr;
  if (knockback == nullptr) return;
  _knockbackSubscription = knockback->onKnockbackStart.Subscribe(
      [this](engine::Vector2 direction, float force) { OnKnockbackReceived(direction, force); });
}

// Builds a unit vector from the angle to straight down. At 25 degrees an enemy at x 1 gets about
// (-0.42, -0.91) and one at x -1 gets (0.42, -0.91); x 0 counts as the right half.
void PulseMoveSkill::SetDiagonalDirection() {
  _diagonalAngle = _config ? _config->diagonalAngle : 25.0f;
  const float radians = _diagonalAngle * static_cast<float>(M_PI) / 180.0f;
  const float side = std::sin(radians);
  const bool onRight = Owner() != nullptr && Owner()->Position().x >= 0.0f;
  _diagonalDirection = engine::Vector2{onRight ? -side : side, -std::cos(radians)}.normalized();
}

void PulseMoveSkill::SetInitialArgs() {
  _skillCoolDown = Arg1() > 0.0f ? Arg1() : DEFAULT_COOLDOWN;
  _moveDistance = Arg2() > 0.0f ? Arg2() : DEFAULT_DISTANCE;
  _isMoving = false;
  // Starting from zero makes the first pulse wait a full pause too.
  _afterLastMove = 0.0f;
}

bool PulseMoveSkill::IsOutOfAttackRange() const {
  const EnemyAttackComponent* attack = _attackComponent.Get();
  // Without an attack component this is false, so no pulse starts and a running one ends.
  return attack != nullptr && !attack->IsInAttackRange();
}

void PulseMoveSkill::Update() {
  if (!_config || !IsOwnerAlive()) return;
  if (_isMoving) {
    UpdatePulseMove();
    return;
  }
  _afterLastMove += engine::Time::deltaTime();
  // The pause keeps counting inside attack range, so a pulse that is already due starts as soon as
  // the enemy is out of range.
  if (_afterLastMove >= _skillCoolDown && IsOutOfAttackRange()) {
    StartPulseMove();
    // Time spent pulsing isn't counted: with a pause of 3 s and a pulse of 1 s, starts lie about 4
    // s apart.
    _afterLastMove = 0.0f;
  }
}

void PulseMoveSkill::StartPulseMove() {
  _pulseTimer = 0.0f;
  _prevCurveValue = 0.0f;
  _isMoving = true;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(MOVE_TRIGGER);
}

void PulseMoveSkill::UpdatePulseMove() {
  if (!_config) return;
  BaseEnemyController* owner = Owner();
  if (owner == nullptr || owner->HasDebuff(EDebuffType::Freeze) || owner->HasDebuff(EDebuffType::Paralysis)) {
    // The pulse is dropped, not suspended, so its remaining distance is lost.
    CancelPulse();
    return;
  }
  _pulseTimer += engine::Time::deltaTime();
  const float duration = _config->moveDuration;
  // A duration of zero or less makes the whole pulse happen in one frame and avoids the division.
  const float t = duration > 0.0f ? std::clamp(_pulseTimer / duration, 0.0f, 1.0f) : 1.0f;
  const float c = std::clamp(_curve.Evaluate(t), 0.0f, 1.0f);
  // The curve gives the share of the distance covered so far, so only its growth since the last
  // frame is moved. With distance 2 and factor 1, going from 0.25 to 0.4 moves 0.3 units.
  const float step = owner->GetMoveSpeedMultiplier() * _moveDistance * (c - _prevCurveValue);
  _prevCurveValue = c;
  MoveWithBoundaryBounce(_diagonalDirection * step);
  // Checked after the move, so the last share of the curve is still applied.
  if (t >= 1.0f || !IsOutOfAttackRange()) CancelPulse();
}

void PulseMoveSkill::MoveWithBoundaryBounce(engine::Vector2 movement) {
  engine::Transform* transform = OwnerTransform();
  if (transform == nullptr) return;
  const engine::Vector2 position = transform->position();
  float x = position.x + movement.x;
  // From x 2.85 a step of 0.1 would reach 2.95: x is held at 2.9 and the direction's sign turns
  // for later steps. The overshoot is dropped, while the vertical part is applied in full.
  if (x <= -WALL_X || x >= WALL_X) {
    _diagonalDirection.x = -_diagonalDirection.x;
    x = std::clamp(x, -WALL_X, WALL_X);
  }
  transform->SetPosition({x, position.y + movement.y});
  SetSpriteDirection(_diagonalDirection.x < 0.0f);
}

void PulseMoveSkill::SetSpriteDirection(bool flip) {
  engine::SpriteRenderer* sprite = _spriteRenderer.Get();
  if (sprite == nullptr) return;
  // The argument is true for leftward travel and is inverted here, so the sprite is unflipped when
  // moving left and flipped when moving right.
  sprite->SetFlipX(!flip);
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(FLIP_BOOL, !flip);
}

void PulseMoveSkill::CancelPulse() {
  _isMoving = false;
  _pulseTimer = 0.0f;
  _prevCurveValue = 0.0f;
  // Withdraws a trigger the animator may not have consumed yet, so the move animation doesn't
  // start after the pulse has ended.
  if (engine::Animator* animator = _animator.Get()) animator->ResetTrigger(MOVE_TRIGGER);
}

void PulseMoveSkill::OnKnockbackReceived(engine::Vector2 direction, float force) {
  (void)direction;
  (void)force;
  CancelPulse();
}

void PulseMoveSkill::Reset() {
  CancelPulse();
  SetKnockbackEvent(false);
  _afterLastMove = 0.0f;
}

void PulseMoveSkill::Cleanup() {
  Reset();
  // Without the config, Update returns at once and IsReady reports false.
  _config.reset();
  BaseEnemySkill::Cleanup();
}

}  // namespace game
