/*
 * Gives skills guarded access to their owner, and runs their waits and per-frame steps as free
 * coroutines. Initialize stores the owner, its row and its animator; Cleanup empties all three,
 * after which the owner's accessors answer null, false or 0. AfterGameTime and EveryFrameWhile do
 * not use that state: they take the owner's spawn version at the call, and SameSkillLife compares
 * it before each callback.
 */
#include "game/battle/enemy_skills/BaseEnemySkill.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemy_skills/GameTimeWait.h"

namespace game {

// A null owner is accepted and leaves the owner and the animator empty. The animator is searched
// for once here, so GetAnimator needs no search of its own.
void BaseEnemySkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  _owner = engine::Ref<BaseEnemyController>(owner);
  _enemyData = std::move(enemyData);
  _cachedAnimator = engine::Ref<engine::Animator>(
      owner != nullptr ? owner->gameObject()->GetComponentInChildren<engine::Animator>(true) : nullptr);
}

void BaseEnemySkill::Cleanup() {
  _owner = {};
  _enemyData.reset();
  _cachedAnimator = {};
}

BaseEnemyController* BaseEnemySkill::Owner() const { return _owner.Get(); }

void BaseEnemySkill::ShowText(const char* key) const {
  BaseEnemyController* owner = _owner.Get();
  DamageTextManager* texts = FindBattleService<DamageTextManager>();
  if (owner == nullptr || texts == nullptr) return;
  texts->ShowDefenseText(key, owner->Position() + engine::Vector2{0.0f, TEXT_OFFSET});
}

void BaseEnemySkill::ShowDefenseText() { ShowText(DEFENSE_TEXT_KEY); }
void BaseEnemySkill::ShowEvasionText() { ShowText(EVASION_TEXT_KEY); }

bool BaseEnemySkill::IsOwnerAlive() const {
  const BaseEnemyController* owner = _owner.Get();
  return owner != nullptr && owner->IsAlive();
}
float BaseEnemySkill::CurrentHealth() const { return _owner ? _owner->CurrentHealth : 0.0f; }
float BaseEnemySkill::FinalMaxHealth() const { return _owner ? _owner->FinalMaxHealth : 0.0f; }
// All five arguments need both the owner and the row; with either one empty they read 0, so a
// subclass that divides by one has to expect that.
float BaseEnemySkill::Arg1() const { return _owner && _enemyData ? _enemyData->enemyArg1 : 0.0f; }
float BaseEnemySkill::Arg2() const { return _owner && _enemyData ? _enemyData->enemyArg2 : 0.0f; }
float BaseEnemySkill::Arg3() const { return _owner && _enemyData ? _enemyData->enemyArg3 : 0.0f; }
float BaseEnemySkill::Arg4() const { return _owner && _enemyData ? _enemyData->enemyArg4 : 0.0f; }
float BaseEnemySkill::Arg5() const { return _owner && _enemyData ? _enemyData->enemyArg5 : 0.0f; }
engine::Transform* BaseEnemySkill::OwnerTransform() const { return _owner ? _owner->transform() : nullptr; }

namespace {

// A pooled enemy is the same object after it is spawned again, so a live reference is not enough:
// a version of 3 taken at the start no longer matches once the enemy runs under 4. The skill
// pointer is only compared, never followed, so the skill may already be gone.
bool SameSkillLife(const engine::Ref<BaseEnemyController>& owner, int32_t spawnVersion, const IEnemySkill* skill) {
  const BaseEnemyController* enemy = owner.Get();
  return enemy != nullptr && !enemy->IsInPool() && enemy->SpawnVersion() == spawnVersion && enemy->CurrentSkill() == skill;
}

// The reference and the callback are taken by value because the coroutine outlives the call that
// started it.
engine::Task<> WaitThen(engine::Ref<BaseEnemyController> owner, int32_t spawnVersion, const IEnemySkill* skill,
                        int32_t ms, std::function<void()> then) {
  co_await engine::Delay(ms);
  if (SameSkillLife(owner, spawnVersion, skill)) then();
}

engine::Task<> StepEveryFrame(engine::Ref<BaseEnemyController> owner, int32_t spawnVersion, const IEnemySkill* skill,
                              std::function<bool(float)> step) {
  // The wait comes first, so `step` never runs in the calling frame; the life check comes before
  // `step`, so an ended life gets no further call.
  do {
    co_await engine::NextFrame();
  } while (SameSkillLife(owner, spawnVersion, skill) && step(engine::Time::deltaTime()));
}

}  // namespace

void AfterGameTime(BaseEnemyController* owner, const IEnemySkill* skill, float seconds, std::function<void()> then) {
  if (owner == nullptr) return;
  // Fractions of a millisecond are cut off: 1.2345 s gives 1234 ms, and a positive wait below
  // 0.001 s gives 0.
  const auto ms = static_cast<int32_t>(seconds * 1000.0f);
  WaitThen(engine::Ref<BaseEnemyController>(owner), owner->SpawnVersion(), skill, ms, std::move(then)).Forget();
}

void EveryFrameWhile(BaseEnemyController* owner, const IEnemySkill* skill, std::function<bool(float)> step) {
  if (owner == nullptr) return;
  StepEveryFrame(engine::Ref<BaseEnemyController>(owner), owner->SpawnVersion(), skill, std::move(step)).Forget();
}

void BaseEnemySkill::ApplyMovementStop(float duration) {
  if (BaseEnemyController* owner = _owner.Get()) owner->ApplyMovementStop(duration);
}

bool BaseEnemySkill::IsInAttackRange() const {
  BaseEnemyController* owner = _owner.Get();
  EnemyMovementComponent* movement = owner != nullptr ? owner->GetEnemyComponent<EnemyMovementComponent>() : nullptr;
  return movement != nullptr && movement->IsInAttackRange();
}

engine::Animator* BaseEnemySkill::GetAnimator() const { return _owner ? _cachedAnimator.Get() : nullptr; }
EnemyManager* BaseEnemySkill::GetEnemyManager() { return FindBattleService<EnemyManager>(); }
EffectManager* BaseEnemySkill::GetEffectManager() { return FindBattleService<EffectManager>(); }

}  // namespace game
