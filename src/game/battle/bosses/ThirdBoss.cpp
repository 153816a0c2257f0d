/*
 * Runs a boss whose strikes are timed in Update and carried out by coroutines that nobody awaits.
 * Set-up finds the animator, effects and target, the entrance marks the boss ready, and starting
 * the logic opens the attack timer. From then on each strike checks CanStrike again after its
 * wind-up, because the boss or its target may have fallen meanwhile. Stop, defeat and destruction
 * all clear _isAttackActive, which keeps new strikes from starting.
 */
#include "game/battle/bosses/ThirdBoss.h"

#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/bosses/BossArgs.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/util/RLog.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

// A missing service is logged but does not stop the set-up. Without a target CanStrike stays
// false, so the boss appears but does not strike.
engine::Task<> ThirdBoss::InitializeBossAsync() {
  co_await BaseBossController::InitializeBossAsync();
  _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (!_animator) RLog::LogError("ThirdBoss: Animator 컴포넌트를 찾을 수 없습니다");
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  if (!_effectManager) RLog::LogError("ThirdBoss: EffectManager를 찾을 수 없습니다");
  BaseSystemManager* bases = FindBattleService<BaseSystemManager>();
  if (bases == nullptr) {
    RLog::LogError("ThirdBoss: BaseSystemManager를 찾을 수 없습니다");
  } else {
    _targetBase = engine::Ref<BaseController>(bases->CurrentBase());
  }
}

engine::Task<> ThirdBoss::PlayEnterAnimationAsync(engine::Vector2 targetPosition) {
  transform()->SetPosition(targetPosition);
  if (engine::Animator* animator = _animator.Get()) animator->Play(ANIM_START);
  co_await engine::Delay(ENTRANCE_MS);
  AudioUtils::RequestPlaySFX("FourthBossSpawn", 1.0f, 1.0f);
  IsBossReady = true;
}

engine::Task<> ThirdBoss::StartBossLogicAsync() {
  co_await BaseBossController::StartBossLogicAsync();
  _isAttackActive = true;
  // The timer starts here, so the first strike comes a full attackDelay after the logic begins.
  _lastAttackTime = engine::SceneTime::time();
}

void ThirdBoss::Update() {
  BaseBossController::Update();
  if (!IsInitialized() || !IsAlive() || !IsBossLogicActive()) return;
  const float now = engine::SceneTime::time();
  const std::shared_ptr<const EnemyDataSO>& data = EnemyData();
  if (_isAttackActive && CanStrike() && data && data->attackDelay <= now - _lastAttackTime) {
    // Stamped before the strike starts, so the delay runs from start to start. With a delay of 0.6
    // s, strikes begin at about 0.6 and 1.2 s and land at 1.6 and 2.2 s.
    _lastAttackTime = now;
    PerformAttackAsync().Forget();
  }
}

bool ThirdBoss::CanStrike() const {
  const BaseController* base = _targetBase.Get();
  return IsAlive() && IsBossLogicActive() && base != nullptr && base->IsAlive();
}

engine::Task<> ThirdBoss::PerformAttackAsync() {
  if (!CanStrike()) co_return;
  try {
    if (engine::Animator* animator = _animator.Get()) animator->Play(ANIM_ATTACK);
    AudioUtils::RequestPlaySFX("FourthBossAttack", 1.0f, 1.0f);
    co_await engine::Delay(bossargs::Milliseconds(ATTACK_DELAY_BEFORE_DAMAGE));
    // The boss may have been destroyed during the wind-up, so this comes before anything else is
    // used.
    if (IsDestroyed()) co_return;
    if (CanStrike()) DealDamageToVordan();
    // Asked again because the first hit may have felled the Vordan.
    if (CanStrike()) DealDamageToVordan();
  } catch (...) {
    RLog::LogError("ThirdBoss 공격 실패: " + RLog::MessageOf(std::current_exception()));
  }
}

void ThirdBoss::DealDamageToVordan() {
  BaseController* base = _targetBase.Get();
  if (base == nullptr || !base->IsAlive()) return;
  // The damage is worked out at the moment of the hit, so debuffs gained during the wind-up count.
  base->TakeDamage(FinalAttackDamage * GetOutgoingDamageMultiplier(), this, false, false, 0.0f, false);
}

engine::Task<> ThirdBoss::OnBossDefeatedAsync() {
  _isAttackActive = false;
  if (engine::GameObject* body = _bossBody.Get()) body->SetActive(false);
  if (EffectManager* effects = _effectManager.Get()) {
    // A failed effect is only logged, so the death below still happens.
    try {
      co_await effects->PlayEffectAsync(EEffectType::VFX_Protoss_Boss_Die, engine::Vector3{0.0f, 0.0f, 0.0f});
    } catch (...) {
      RLog::LogError("[ThirdBoss] 사망 이펙트 재생 실패: " + RLog::MessageOf(std::current_exception()));
    }
  }
  // The effect is awaited, and an object destroyed in that time must not die a second time.
  if (IsDestroyed()) co_return;
  DieAsEnemy();
}

void ThirdBoss::ForceBossStop() {
  _isAttackActive = false;
  BaseBossController::ForceBossStop();
}

// The attack flag goes, and so does everything the enemy holds (body, skill, registration).
void ThirdBoss::OnDestroy() {
  _isAttackActive = false;
  BaseBossController::OnDestroy();
}

}  // namespace game
