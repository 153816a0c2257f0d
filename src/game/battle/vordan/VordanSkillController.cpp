/*
 * Runs the base's unlocked skills: traps placed once at the start, and a barrier blast set off by
 * enemy contact. Start finds the skill manager, and in Ark mode or without that manager neither
 * skill becomes active. A contact passes the unlock check into TriggerBarrierDamage, which hits
 * the enemies around the base and may start a burn on each of them. The barrier's look and the
 * burns run as detached coroutines that end when this component is destroyed.
 */
#include "game/battle/vordan/VordanSkillController.h"

#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/VordanBattleServices.h"
#include "game/battle/vordan/VordanTrapComponent.h"
#include "game/core/util/RLog.h"
#include "game/meta/vordan/VordanSkillManager.h"

namespace game {

float VordanSkillController::SkillValue(EVordanSkillType skillType, float fallback) const {
  // The fallback stands in only for a missing manager; a value of zero from the manager is used as
  // it is.
  return _vordanSkillManager != nullptr ? _vordanSkillManager->GetSkillEffectValue(skillType) : fallback;
}

void VordanSkillController::Start() {
  _baseController = engine::Ref<BaseController>(gameObject()->GetComponent<BaseController>());
  // Leaving here keeps `_vordanSkillManager` null, which is also what stops OnEnemyContactWithBase
  // later.
  if (vordandevices::IsArkMode()) return;
  _vordanSkillManager = FindBattleService<VordanSkillManager>();
  if (_vordanSkillManager == nullptr) {
    RLog::LogError("[VordanSkillController] VordanSkillManager를 찾을 수 없습니다.");
    return;
  }
  if (_baseController.Get() != nullptr) {
    if (engine::GameObject* barrier = _barrierEffectInstance.Get()) barrier->SetActive(false);
  }
  if (_vordanSkillManager->IsSkillUnlocked(EVordanSkillType::VordanTrap)) SetupTraps();
}

void VordanSkillController::Update() {
  if (_barrierCooldownRemaining > 0.0f) _barrierCooldownRemaining -= engine::Time::deltaTime();
}

// --- traps ----------------------------------------------------------------------------------------

void VordanSkillController::SetupTraps() {
  BaseController* base = _baseController.Get();
  if (_vordanTrapPrefab == nullptr || base == nullptr) return;
  const engine::Vector2 origin = base->Position();
  // Read once for all traps, so a later change of the skill's value does not reach traps already
  // placed.
  const float percent = SkillValue(EVordanSkillType::VordanTrap, DEFAULT_TRAP_PERCENT);
  for (const TrapPlacement& placement : TRAP_PLACEMENTS) {
    engine::GameObject* object = engine::Object::Instantiate(*_vordanTrapPrefab);
    object->transform()->SetPosition(origin + engine::Vector2{placement.x, placement.y});
    object->transform()->SetRotation(placement.turnDegrees);
    if (auto* trap = object->GetComponent<VordanTrapComponent>()) {
      trap->_damagePercent = percent;
      // The handler captures `this`, so OnDestroy has to remove it before this component goes.
      trap->OnFired.Add(this, [this](bool leftArea) {
        ++_firedTrapCount;
        if (leftArea) ++_damageAreaCount;
      });
    }
    _activeVordanTraps.emplace_back(object);
  }
}

// --- barrier --------------------------------------------------------------------------------------

void VordanSkillController::OnEnemyContactWithBase(BaseEnemyController* enemy) {
  if (!vordandevices::IsLiving(enemy) || _vordanSkillManager == nullptr) return;
  if (!_vordanSkillManager->IsSkillUnlocked(EVordanSkillType::BarrierDamage)) return;
  TriggerBarrierDamage();
}

// Needs the skill manager, which OnEnemyContactWithBase has checked before calling.
void VordanSkillController::TriggerBarrierDamage() {
  if (_barrierCooldownRemaining > 0.0f) return;
  // The cooldown starts before anything is looked up, so a blast that finds no target still uses
  // it up.
  _barrierCooldownRemaining = BARRIER_COOLDOWN;
  ++_barrierBlastCount;
  ShowBarrierAsync().Forget();
  BaseController* base = _baseController.Get();
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (base == nullptr || detection == nullptr) return;
  const engine::Vector2 centre = base->Position() - engine::Vector2{0.0f, BARRIER_CENTRE_BELOW};
  // Targets are collected before the first hit, because a hit may change the list of detected
  // enemies during the walk.
  std::vector<BaseEnemyController*> targets;
  for (BaseEnemyController* enemy : detection->DetectedEnemies()) {
    if (!vordandevices::IsLiving(enemy) || enemy->IsBeingDestroyed() || !enemy->gameObject()->activeInHierarchy())
      continue;
    if (engine::Vector2::Distance(enemy->Position(), centre) <= BARRIER_RANGE) targets.push_back(enemy);
  }
  const float percent = SkillValue(EVordanSkillType::BarrierDamage, DEFAULT_BARRIER_PERCENT);
  if (!vordandevices::BaseAttackPower()) return;
  const float attack = *vordandevices::BaseAttackPower();
  const bool cripple = _vordanSkillManager->IsSkillUnlocked(EVordanSkillType::CrippleBarrier);
  for (BaseEnemyController* target : targets) {
    // Checked again, as an earlier hit in this loop may have ended this target too.
    if (!vordandevices::IsLiving(target)) continue;
    // At 150 percent and an attack of 40 the hit is 60.
    vordandevices::HitAsVordan(target, percent / 100.0f * attack, {});
    if (!cripple) continue;
    const float seconds = SkillValue(EVordanSkillType::CrippleBarrier, DEFAULT_CRIPPLE_SECONDS);
    target->ApplyDebuff(EDebuffType::Wounded, 1.0f, 1, 0.0f, nullptr, std::nullopt, 1.0f);
    // The burn gets the spawn version and a fixed tick damage, the full base attack power without
    // the barrier's percentage, so later changes in attack do not alter a running burn.
    CrippleBurnAsync(engine::Ref<BaseEnemyController>(target), target->SpawnVersion(), seconds,
                     vordandevices::BaseAttackPower().value_or(attack))
        .Forget();
  }
}

engine::Task<> VordanSkillController::ShowBarrierAsync() {
  auto pin = PinForCoroutine();
  if (_barrierEffectInstance.Get() == nullptr) co_return;
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  try {
    _barrierEffectInstance.Get()->SetActive(true);
    co_await engine::Delay(BARRIER_EFFECT_DURATION_MS, token);
    // Fetched again after the wait, since the effect object may have been destroyed meanwhile.
    if (engine::GameObject* barrier = _barrierEffectInstance.Get()) barrier->SetActive(false);
  } catch (const engine::OperationCanceled&) {
    co_return;
  } catch (...) {
    RLog::LogError("[VordanSkillController] 배리어 이펙트 표시 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

engine::Task<> VordanSkillController::CrippleBurnAsync(engine::Ref<BaseEnemyController> target, int32_t spawnVersion,
                                                      float seconds, float tickDamage) {
  auto pin = PinForCoroutine();
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // A pooled enemy can come back as a new one during a wait; comparing versions keeps the burn
  // from passing to it.
  const auto stillTheTarget = [&target, spawnVersion] {
    const BaseEnemyController* enemy = target.Get();
    return vordandevices::IsLiving(enemy) && enemy->SpawnVersion() == spawnVersion;
  };
  try {
    float remaining = seconds;
    // The wait comes before each hit and a started second counts in full: 3 seconds give three
    // ticks, and so do 2.5 (1.5, 0.5, -0.5). A target killed by the blast itself gets none.
    while (remaining > 0.0f && stillTheTarget()) {
      co_await engine::Delay(CRIPPLE_TICK_MS, token);
      remaining -= 1.0f;
      if (!stillTheTarget() || !target.Get()->gameObject()->activeInHierarchy()) co_return;
      ++_crippleTickCount;
      vordandevices::HitAsVordan(target.Get(), tickDamage, {});
    }
  } catch (const engine::OperationCanceled&) {
    // Cancellation is the normal end when this component is destroyed, so it is not logged.
    co_return;
  } catch (...) {
    RLog::LogError("[VordanSkillController] CrippleBarrier 도트 데미지 오류: " + RLog::MessageOf(std::current_exception()));
  }
}

// --- cleanup --------------------------------------------------------------------------------------

void VordanSkillController::OnDestroy() {
  for (const engine::Ref<engine::GameObject>& trap : _activeVordanTraps) {
    if (engine::GameObject* object = trap.Get()) {
      // Detached first, so a trap that fires while being destroyed cannot call back into this
      // controller.
      if (auto* component = object->GetComponent<VordanTrapComponent>()) component->OnFired.RemoveAll(this);
      engine::Object::Destroy(object);
    }
  }
  _activeVordanTraps.clear();
}

}  // namespace game
