/*
 * Runs the structure's skin skills from three sides: Start looks up the strength source and sets
 * the timers, Update counts them down and creates circles, shields and orbs, and two further calls
 * bring in attackers and damage taken. Strength is read from the source again at each use, so a
 * skill pauses when its strength falls to 0. Start has to come first, because the other entry
 * points return until it has set _isInitialized. The circle, the push field and the emergency look
 * are held through Refs that are checked before use, and OnDestroy removes those that are left.
 */
#include "game/battle/vordan/VordanSkinSkillController.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/vordan/BaseController.h"
#include "game/battle/vordan/IVordanSkinSource.h"
#include "game/battle/vordan/KnockbackPushController.h"
#include "game/battle/vordan/MagicCircleController.h"
#include "game/battle/vordan/SpaceOrbProjectileController.h"
#include "game/battle/vordan/VordanBattleServices.h"

namespace game {

namespace {
// Shows a look again from its start (hide, then show).
void Reshow(engine::GameObject* look) {
  if (look == nullptr) return;
  look->SetActive(false);
  look->SetActive(true);
}
}  // namespace

BaseController* VordanSkinSkillController::Base() const { return _baseController.Get(); }

// Gives 0 while no source is held, which makes IsActive false for every skill, so callers need no
// null check of their own.
float VordanSkinSkillController::GetStrength(EVordanSkinSkillType skillType) const {
  return _vordanSkinManager != nullptr ? _vordanSkinManager->GetSkillEffect(skillType) : 0.0f;
}

void VordanSkinSkillController::Start() {
  if (vordandevices::IsArkMode()) return;
  _baseController = engine::Ref<BaseController>(gameObject()->GetComponent<BaseController>());
  // The source has to be in place before the IsActive calls below, since they read the strengths
  // through it.
  _vordanSkinManager = IVordanSkinSource::Find();
  _hasDamageCalculationManager = vordandevices::BaseAttackPower().has_value();
  if (_vordanSkinManager == nullptr) return;
  _isInitialized = true;
  if (IsActive(EVordanSkinSkillType::MagicCircleSlow)) {
    _isMagicCircleInitialized = true;
    _magicCircleCooldownRemaining = MAGIC_CIRCLE_COOLDOWN;
  }
  // The push field is made only here, with the strength of this moment; a later change of strength
  // doesn't reach it through this class.
  if (IsActive(EVordanSkinSkillType::KnockbackPush)) CreateKnockbackPush();
  if (IsActive(EVordanSkinSkillType::PeriodicShield)) _periodicShieldCooldownRemaining = PERIODIC_SHIELD_COOLDOWN;
  if (IsActive(EVordanSkinSkillType::SpaceOrb) && _spaceOrbConfig) _spaceOrbCooldownRemaining = _spaceOrbConfig->cooldown;
  if (IsActive(EVordanSkinSkillType::EmergencyDefense)) {
    _emergencyDefenseDamageAccumulated = 0.0f;
    _emergencyDefenseTriggerCount = 0;
  }
}

void VordanSkinSkillController::Update() {
  if (!_isInitialized) return;
  const float dt = engine::Time::deltaTime();
  if (IsActive(EVordanSkinSkillType::MagicCircleSlow)) UpdateMagicCircle(dt);
  if (IsActive(EVordanSkinSkillType::PeriodicShield)) UpdatePeriodicShield(dt);
  if (IsActive(EVordanSkinSkillType::SpaceOrb)) UpdateSpaceOrbs(dt);
}

// --- magic circle ---------------------------------------------------------------------------

void VordanSkinSkillController::UpdateMagicCircle(float dt) {
  // Covers a circle skill whose strength was still 0 at Start: the first Update that finds it
  // active starts a full cooldown instead of creating a circle at once.
  if (!_isMagicCircleInitialized) {
    _isMagicCircleInitialized = true;
    _magicCircleCooldownRemaining = MAGIC_CIRCLE_COOLDOWN;
  }
  // The timer acts only on the frame it crosses zero. It then rests at or below zero while the
  // circle stands, until OnMagicCircleDeactivated sets it again.
  if (_magicCircleCooldownRemaining > 0.0f) {
    _magicCircleCooldownRemaining -= dt;
    if (_magicCircleCooldownRemaining <= 0.0f && _activeMagicCircle.Get() == nullptr) CreateMagicCircle();
  }
}

void VordanSkinSkillController::CreateMagicCircle() {
  BaseController* base = Base();
  if (_magicCirclePrefab == nullptr || base == nullptr) return;
  engine::GameObject* object = engine::Object::Instantiate(*_magicCirclePrefab);
  object->transform()->SetPosition(base->Position());
  MagicCircleController* circle = object->GetComponent<MagicCircleController>();
  if (circle == nullptr) circle = object->AddComponent<MagicCircleController>();
  circle->Initialize(GetStrength(EVordanSkinSkillType::MagicCircleSlow), MAGIC_CIRCLE_DURATION, _magicCircleRadius);
  // Subscribing is what keeps the cycle going: the callback clears the Ref and restarts the
  // cooldown, and without it no second circle would come.
  circle->OnDeactivated.Add(this, &VordanSkinSkillController::OnMagicCircleDeactivated);
  _activeMagicCircle = engine::Ref<MagicCircleController>(circle);
}

// Ends one cycle and begins the next. The Ref is emptied and the cooldown restarted before the
// null check, so the cycle goes on even if the circle object is already gone.
void VordanSkinSkillController::OnMagicCircleDeactivated() {
  MagicCircleController* circle = _activeMagicCircle.Get();
  _activeMagicCircle = {};
  _magicCircleCooldownRemaining = MAGIC_CIRCLE_COOLDOWN;
  if (circle == nullptr) return;
  circle->OnDeactivated.RemoveAll(this);
  engine::Object::Destroy(circle->gameObject());
}

// --- push field -------------------------------------------------------------------------------

void VordanSkinSkillController::CreateKnockbackPush() {
  if (Base() == nullptr) return;
  // Without a prefab a bare object is created, and the component is added below, so the push works
  // without a look.
  engine::GameObject* object = _knockbackPushPrefab != nullptr ? engine::Object::Instantiate(*_knockbackPushPrefab)
                                                               : engine::GameObject::Create("KnockbackPushController");
  object->transform()->SetPosition({PUSH_FIELD_X, PUSH_FIELD_Y});
  object->transform()->SetRotation(0.0f);
  KnockbackPushController* push = object->GetComponent<KnockbackPushController>();
  if (push == nullptr) push = object->AddComponent<KnockbackPushController>();
  push->Initialize(GetStrength(EVordanSkinSkillType::KnockbackPush), _knockbackPushRadius, nullptr);
  _activeKnockbackPush = engine::Ref<KnockbackPushController>(push);
}

// --- periodic shield ----------------------------------------------------------------------------

void VordanSkinSkillController::UpdatePeriodicShield(float dt) {
  // The countdown stands still while the structure is missing or dead, because this check comes
  // before the subtraction.
  BaseController* base = Base();
  if (base == nullptr || !base->IsAlive()) return;
  if (_periodicShieldCooldownRemaining > 0.0f) _periodicShieldCooldownRemaining -= dt;
  if (_periodicShieldCooldownRemaining > 0.0f) return;
  // Strength is a percentage: 20 with a maximum health of 1000 gives a shield of 200.
  base->SetShield(GetStrength(EVordanSkinSkillType::PeriodicShield) / 100.0f * base->MaxHealth());
  Reshow(_periodicShieldEffect.Get());
  _periodicShieldCooldownRemaining = PERIODIC_SHIELD_COOLDOWN;
}

// --- counter attack ---------------------------------------------------------------------------

void VordanSkinSkillController::TryTriggerCounterAttack(BaseEnemyController* attacker) {
  // The checks run before the random draw, so a hit with the skill off or without a living
  // attacker uses up no random number. Moving the draw would shift the sequence for other users of
  // the same source.
  if (!_isInitialized || !IsActive(EVordanSkinSkillType::CounterAttackAOE)) return;
  if (!vordandevices::IsLiving(attacker)) return;
  if (EnemyBattleRandom::Source().Value() > COUNTER_ATTACK_PROC_CHANCE) return;
  const float damage =
      GetStrength(EVordanSkinSkillType::CounterAttackAOE) / 100.0f * vordandevices::BaseAttackPower().value_or(0.0f);
  // Missing attack power counts as 0 and ends here, before the counter and the effect.
  if (damage <= 0.0f) return;
  // The position is copied before any damage is dealt, so the hits and the effect keep the same
  // centre whatever happens to the attacker in the loop.
  const engine::Vector2 at = attacker->Position();
  for (BaseEnemyController* enemy : vordandevices::EnemiesInCircle(at, _counterAttackRadius))
    enemy->TakeDamage(damage, EUnitRaceType::Human, false, EUnitType::Marine, at);
  ++_counterAttackCount;
  enemyeffects::Play(
      [at](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Vordan_Skin_Skill_d, at); },
      "");
}

// --- space orbs ---------------------------------------------------------------------------------

void VordanSkinSkillController::UpdateSpaceOrbs(float dt) {
  BaseController* base = Base();
  if (base == nullptr || !base->IsAlive()) return;
  // The frame that uses up the cooldown still returns, so the earliest launch is one Update later.
  // After that the range is tested every frame until an enemy is found.
  if (_spaceOrbCooldownRemaining > 0.0f) {
    _spaceOrbCooldownRemaining -= dt;
    return;
  }
  if (IsEnemyInSpaceOrbRange()) LaunchSpaceOrbs();
}

bool VordanSkinSkillController::IsEnemyInSpaceOrbRange() const {
  if (_spaceOrbConfig == nullptr) return false;
  // A radius of 0 or less means that no enemy is needed for a launch.
  if (_spaceOrbConfig->detectionRadius <= 0.0f) return true;
  const BaseController* base = Base();
  return base != nullptr && !vordandevices::EnemiesInCircle(base->Position(), _spaceOrbConfig->detectionRadius).empty();
}

// Places pairs at half steps from the centre, so neighbours are one gap apart across the middle
// too: count 4 and gap 1 give the offsets -0.5, 0.5, -1.5 and 1.5. Gaps are measured along x, not
// along the curve.
std::vector<engine::Vector2> VordanSkinSkillController::SpaceOrbStartPositions(engine::Vector2 centre, int32_t count,
                                                                               float gap) {
  std::vector<engine::Vector2> starts;
  const auto topEdge = [centre](float offset) {
    // The height follows the upper half of an ellipse: offset 1.64 gives c = 0.5 and a rise of
    // 0.97 x 0.866, about 0.84. The clamp keeps the square root's argument from going negative; an
    // offset beyond 3.28 keeps its x but gets no rise.
    const float c = std::clamp(offset / VORDAN_X_RADIUS, -1.0f, 1.0f);
    return engine::Vector2{centre.x + offset, centre.y + VORDAN_Y_RADIUS * std::sqrt(1.0f - c * c)};
  };
  for (int32_t i = 0; i < count / 2; ++i) {
    const float b = gap * (static_cast<float>(i) + 0.5f);
    starts.push_back(topEdge(-b));
    starts.push_back(topEdge(b));
  }
  return starts;
}

// Relies on IsEnemyInSpaceOrbRange having returned true, which rules out a null _spaceOrbConfig;
// another caller would have to check it first.
void VordanSkinSkillController::LaunchSpaceOrbs() {
  // The cast drops the fraction, so a strength of 2.9 counts as 2, and one below 1 returns without
  // touching the cooldown.
  const int32_t count = static_cast<int32_t>(GetStrength(EVordanSkinSkillType::SpaceOrb));
  BaseController* base = Base();
  if (count < 1 || base == nullptr) return;
  std::shared_ptr<const engine::GameObjectTemplate> orbTemplate = engine::Templates::Find(_spaceOrbConfig->projectilePrefab);
  if (orbTemplate != nullptr) {
    for (engine::Vector2 start : SpaceOrbStartPositions(base->Position(), count, _spaceOrbConfig->orbGap)) {
      engine::GameObject* object = engine::Object::Instantiate(*orbTemplate);
      SpaceOrbProjectileController* orb = object->GetComponent<SpaceOrbProjectileController>();
      if (orb == nullptr) orb = object->AddComponent<SpaceOrbProjectileController>();
      orb->Initialize(start, {0.0f, 1.0f}, _spaceOrbConfig->projectileSpeed, _spaceOrbConfig);
      ++_launchedOrbCount;
    }
  }
  // The cooldown also restarts when the template wasn't found, so the lookup isn't repeated every
  // frame.
  _spaceOrbCooldownRemaining = _spaceOrbConfig->cooldown;
}

// --- emergency defence --------------------------------------------------------------------------

void VordanSkinSkillController::OnVordanDamageTaken(float damage) {
  if (!_isInitialized || !IsActive(EVordanSkinSkillType::EmergencyDefense) || _emergencyDefenseConfig == nullptr) return;
  BaseController* base = Base();
  if (_emergencyDefenseTriggerCount >= _emergencyDefenseConfig->maxTriggers || base == nullptr || !base->IsAlive()) return;
  _emergencyDefenseDamageAccumulated += damage;
  const float threshold = base->MaxHealth() * _emergencyDefenseConfig->thresholdPercent / 100.0f;
  // A threshold of 0 would keep the loop condition true and spend all remaining triggers on one
  // hit.
  if (threshold <= 0.0f) return;
  int32_t stacks = 0;
  while (_emergencyDefenseDamageAccumulated >= threshold &&
         _emergencyDefenseTriggerCount < _emergencyDefenseConfig->maxTriggers) {
    ++_emergencyDefenseTriggerCount;
    _emergencyDefenseDamageAccumulated -= threshold;
    ++stacks;
  }
  // The triggers are already counted here, so a later hit can start its own run while this one is
  // still healing.
  if (stacks > 0) RunEmergencyDefenseAsync(stacks).Forget();
}

// Gives the immunity and the look first, then heals in steps. The amount is fixed before the first
// wait, so a later change of strength or maximum health doesn't alter the heals of this run.
engine::Task<> VordanSkinSkillController::RunEmergencyDefenseAsync(int32_t stacks) {
  auto pin = PinForCoroutine();
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  BaseController* base = Base();
  if (base == nullptr || !base->IsAlive()) co_return;
  base->ApplyVordanSkinImmunity(_emergencyDefenseConfig->immunityDuration * static_cast<float>(stacks));
  if (engine::GameObject* look = _emergencyDefenseVfxInstance.Get()) {
    // The first run creates the look as a child of this object; later runs replay that instance.
    Reshow(look);
  } else if (auto lookTemplate = engine::Templates::Find(_emergencyDefenseConfig->vfxEffect)) {
    engine::GameObject* created = engine::Object::Instantiate(*lookTemplate, transform());
    const TableVector3& offset = _emergencyDefenseConfig->vfxOffset;
    created->transform()->SetPosition(base->Position() + engine::Vector2{offset.x, offset.y});
    _emergencyDefenseVfxInstance = engine::Ref<engine::GameObject>(created);
  }
  const float heal = GetStrength(EVordanSkinSkillType::EmergencyDefense) / 100.0f * base->MaxHealth();
  try {
    for (int32_t i = 0; i < 2 * stacks; ++i) {
      co_await engine::Delay(EMERGENCY_HEAL_INTERVAL_MS, token);
      // The structure can die or vanish during the wait, so it is looked up again; the pointer
      // from before the wait may no longer be valid.
      base = Base();
      if (base == nullptr || !base->IsAlive()) co_return;
      base->Heal(heal);
    }
  } catch (const engine::OperationCanceled&) {
    co_return;
  }
}

// --- cleanup ------------------------------------------------------------------------------------

void VordanSkinSkillController::OnDestroy() {
  if (MagicCircleController* circle = _activeMagicCircle.Get()) {
    // Unsubscribed before Deactivate, so that an event raised by it can't run
    // OnMagicCircleDeactivated during the teardown.
    circle->OnDeactivated.RemoveAll(this);
    circle->Deactivate();
    engine::Object::Destroy(circle->gameObject());
  }
  _activeMagicCircle = {};
  if (KnockbackPushController* push = _activeKnockbackPush.Get()) {
    push->Deactivate();
    engine::Object::Destroy(push->gameObject());
  }
  _activeKnockbackPush = {};
  if (engine::GameObject* look = _emergencyDefenseVfxInstance.Get()) engine::Object::Destroy(look);
  _emergencyDefenseVfxInstance = {};
}

}  // namespace game
