/*
 * Runs one enemy from spawn to pool return: its health, skill, components, physics body, debuffs
 * and the damage it takes. InitializeAsync scales the stats and starts the components before the
 * skill, and Update does nothing until it has finished. Hits from every TakeDamage overload meet
 * in TakeDamageInternal, which ends in Die when health runs out, and Die hands over to
 * ImmediateReturnToPool. The flags _isInitialized, _isBeingDestroyed and _isReturnedToPool keep
 * late updates from acting on an enemy that is leaving, and ResetToDefaultState clears the last
 * two for the next life. The global buffs are static and so shared by all enemies.
 */
#include "game/battle/enemies/BaseEnemyController.h"

#include "game/battle/enemy_skills/spawn/AllyHealSkill.h"
#include "game/battle/enemy_skills/movement/AmbushSkill.h"
#include "game/battle/enemy_skills/movement/ChromosomeMoveSkill.h"
#include "game/battle/enemy_skills/attack/DemonCannonSkill.h"
#include "game/battle/enemy_skills/spawn/DeathTransformSkill.h"
#include "game/battle/enemy_skills/attack/DiveAttackSkill.h"
#include "game/battle/enemy_skills/defense/EvasionFieldSkill.h"
#include "game/battle/enemy_skills/movement/GlideSkill.h"
#include "game/battle/enemy_skills/attack/MeleeToRangedSkill.h"
#include "game/battle/enemy_skills/attack/RockThrowSkill.h"
#include "game/battle/enemy_skills/movement/RushAttackSkill.h"
#include "game/battle/enemy_skills/spawn/ShrinkRebirthSkill.h"
#include "game/battle/enemy_skills/defense/SpeedFieldSkill.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/util/Random.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/DamageTextManager.h"
#include "game/battle/damage/EffectInstance.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/stage/GameStatisticsManager.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/enemies/DebuffController.h"
#include "game/battle/enemies/EnemyAttackComponent.h"
#include "game/battle/enemies/EnemyBattleRandom.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyDevouredComponent.h"
#include "game/battle/enemies/EnemyKnockbackComponent.h"
#include "game/battle/enemies/EnemyMovementComponent.h"
#include "game/battle/enemies/EnemySkillFactory.h"
#include "game/battle/enemies/EnemyStealthComponent.h"
#include "game/battle/enemies/IBossController.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/physics/LowLevelPhysicsHelper.h"
#include "game/battle/physics/PhysicsLayerMapping.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/race_tower/RaceTowerManager.h"
#include "game/progress/enemy_book/EnemyBookManager.h"
#include "game/services/audio/AudioUtils.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

namespace {

// The race tower's rank buff bonus for a hit by an attacker of the race: only inside the race
// tower, while the selected tower's rank buff is active and aimed at that race.
float RaceTowerBuffDamageBonusOfEnemyHit(EUnitRaceType attackerRace) {
  StageManager* stage = FindBattleService<StageManager>();
  if (stage == nullptr || stage->GetCurrentGameMode() != GameModeType::RaceTower) return 0.0f;
  RaceTowerManager* tower = FindBattleService<RaceTowerManager>();
  if (tower == nullptr || !tower->BuffService) return 0.0f;
  // The caller adds the 1 back, so a multiplier of 1.25 travels as 0.25, and the early returns of
  // 0 leave the damage unchanged.
  return tower->BuffService->GetDamageMultiplier(tower->SelectedRaceType, attackerRace) - 1.0f;
}

}  // namespace

using physics::LowLevelPhysicsHelper;
using physics::PhysicsLayerMapping;

// Class-wide buff state. ResetToDefaultState does not touch it, so it outlives the death or
// respawn of a single enemy and ends when its timer runs out or ResetGlobalBuffs is called.
bool BaseEnemyController::_globalDamageReductionActive = false;
float BaseEnemyController::_globalDamageReductionPercent = 0.0f;
float BaseEnemyController::_globalDamageReductionTimer = 0.0f;
bool BaseEnemyController::_globalMoveSpeedBoostActive = false;
float BaseEnemyController::_globalMoveSpeedBoostPercent = 0.0f;
float BaseEnemyController::_globalMoveSpeedBoostTimer = 0.0f;

namespace {

// Without a broker the message is dropped silently, so the senders below need no check of their
// own.
void PublishEnemyMessage(const auto& message) {
  if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) broker->PublishSafe(message);
}

// The hero overloads of TakeDamage pass minion id 0. Ids from 1 up mark a minion's hit, which gets
// no chip bonuses and no chip procs.
bool IsUnitHit(int32_t attackerMinionId) { return attackerMinionId < 1; }

// `field` picks which number of an effect is added up, so one loop serves both effectValue and
// subEffectValue. Effects of the same type stack by addition, and no match gives 0.
float SumSub(const std::vector<AppliedChipEffect>& effects, EChipEffectType type, float AppliedChipEffect::*field) {
  float sum = 0.0f;
  for (const AppliedChipEffect& effect : effects) {
    if (effect.effectType == type) sum += effect.*field;
  }
  return sum;
}

}  // namespace

BaseEnemyController::~BaseEnemyController() = default;

// ------------------------------------------------------------------ state

engine::Vector2 BaseEnemyController::Position() const { return transform()->position(); }

// Without a base the result is the zero vector, which a caller cannot tell from a base standing at
// the origin.
engine::Vector2 BaseEnemyController::BasePosition() const {
  return _baseController ? BasePositionOf(_baseController.Get()) : engine::Vector2{};
}

engine::SpriteRenderer* BaseEnemyController::SpriteRenderer() const { return _spriteRenderer.Get(); }
void BaseEnemyController::UseSpriteRenderer(engine::SpriteRenderer* renderer) {
  _spriteRenderer = engine::Ref<engine::SpriteRenderer>(renderer);
}
DebuffController* BaseEnemyController::GetDebuffController() const { return _debuffController.Get(); }

bool BaseEnemyController::IsStealthed() const {
  return _stealthComponent != nullptr && _stealthComponent->IsStealthed();
}

// Keeps typed shortcuts so that IsStealthed and IsKnockbackActive need no search. The pointers own
// nothing and must be cleared whenever the component list is, as RegisterExistingEnemyComponents
// and Cleanup do.
void BaseEnemyController::NoteComponent(IEnemyComponent* component) {
  if (auto* stealth = dynamic_cast<EnemyStealthComponent*>(component)) _stealthComponent = stealth;
  if (auto* knockback = dynamic_cast<EnemyKnockbackComponent*>(component)) _knockbackComponent = knockback;
}

bool BaseEnemyController::IsBoss() const { return IsEnemyType(EEnemyType::Boss); }
bool BaseEnemyController::IsElite() const { return IsEnemyType(EEnemyType::Elite); }

bool BaseEnemyController::IsKnockbackActive() const {
  return _knockbackComponent != nullptr && _knockbackComponent->IsKnockbackActive();
}

// Three independent sources grant this: the enemy's data, a skill through SetSkillImmunity, and
// the controller's class. The last test looks for the boss interface and not for the Boss enemy
// type.
bool BaseEnemyController::IsImmuneToKnockback() const {
  return (_enemyData && _enemyData->isImmunKnockback) || _skillKnockbackImmune ||
         dynamic_cast<const IBossController*>(this) != nullptr;
}

bool BaseEnemyController::IsImmuneToTeleport() const {
  return (_enemyData && _enemyData->isImmunTeleport) || _skillTeleportImmune;
}

// Decided by the class alone; neither the enemy's data nor SetSkillImmunity changes it.
bool BaseEnemyController::IsImmuneToDevour() const { return dynamic_cast<const IBossController*>(this) != nullptr; }

// ------------------------------------------------------------------ life cycle

void BaseEnemyController::Awake() {
  PooledObject<BaseEnemyController>::Awake();
  SetupBaseComponents();
}

// Runs on Awake and again on every OnSpawn, so it has to be repeatable. A renderer or debuff
// controller already held is kept, one found on the object is adopted, and a new one is added only
// if neither exists.
void BaseEnemyController::SetupBaseComponents() {
  gameObject()->SetLayer(ENEMY_OBJECT_LAYER);
  if (!_spriteRenderer) {
    engine::SpriteRenderer* sprite = GetComponent<engine::SpriteRenderer>();
    if (sprite == nullptr) sprite = gameObject()->AddComponent<engine::SpriteRenderer>();
    _spriteRenderer = engine::Ref<engine::SpriteRenderer>(sprite);
  }
  if (!_debuffController) {
    DebuffController* debuffs = GetComponent<DebuffController>();
    if (debuffs == nullptr) debuffs = gameObject()->AddComponent<DebuffController>();
    debuffs->SetEnemyController(this);
    _debuffController = engine::Ref<DebuffController>(debuffs);
  }
  RegisterExistingEnemyComponents();
}

// One entry per class: a second component of the same class replaces the first pointer, so the
// cache holds the one remembered last. `typed` must point to the object as exactly that class,
// because a void pointer carries no type to check it against.
void BaseEnemyController::RememberComponent(uint32_t type, void* typed) {
  for (CachedComponent& entry : _componentCache) {
    if (entry.type == type) {
      entry.typed = typed;
      return;
    }
  }
  _componentCache.push_back({type, typed});
}

// Rebuilds the list, the cache and the two shortcuts together from what is on the object now.
// Clearing only some of them could leave a pointer to a component that has been removed.
void BaseEnemyController::RegisterExistingEnemyComponents() {
  _enemyComponents.clear();
  _componentCache.clear();
  _stealthComponent = nullptr;
  _knockbackComponent = nullptr;
  for (const auto& component : gameObject()->components()) {
    if (auto* enemyComponent = dynamic_cast<IEnemyComponent*>(component.get())) {
      _enemyComponents.push_back(enemyComponent);
      // Under its own class, as that class (the start of the complete object).
      RememberComponent(engine::TypeIdOf(typeid(*enemyComponent)), dynamic_cast<void*>(enemyComponent));
      NoteComponent(enemyComponent);
    }
  }
}

// The version goes up first, so code that remembered the old number can tell that this pooled
// object has begun another life. Stealth is reset last, after the component list has been rebuilt.
void BaseEnemyController::OnSpawn() {
  ++_spawnVersion;
  SetupBaseComponents();
  ResetToDefaultState();
  if (EnemyStealthComponent* stealth = GetEnemyComponent<EnemyStealthComponent>()) stealth->ResetState();
}

// Clears what the previous life left behind. Health and attack are not set here: OnDespawn has
// already lowered _isInitialized, so Update idles until InitializeAsync has filled them in.
void BaseEnemyController::ResetToDefaultState() {
  _isBeingDestroyed = false;
  ShouldGiveExperience = true;
  _isUnregistered = false;
  _isReturnedToPool = false;
  _cleanedUp = false;
  ExtraExpCount = 0;
  ClearSplitInfo();
  _movementStopTimer = 0.0f;
  _skillKnockbackImmune = false;
  _skillTeleportImmune = false;
  _moduleMovementSlowdown = 0.0f;
  _moduleAttackSlowdown = 0.0f;
  _magicCircleMovementSlowdown = 0.0f;
  _magicCircleAttackSlowdown = 0.0f;
  // This can still be the skill of the last life, because OnDespawn resets the skill without
  // destroying it. InitializeSkill replaces it later.
  if (_currentSkill) _currentSkill->Reset();
  AccumulatedDamage = 0.0f;
}

// The order matters: position, physics body, base and manager are in place before the components
// start, and the skill is created after them. With null data, health and attack are 0, and Update
// skips an enemy with no health.
engine::Task<> BaseEnemyController::InitializeAsync(int32_t enemyID, std::shared_ptr<const EnemyDataSO> enemyData) {
  _enemyData = std::move(enemyData);
  _enemyID = enemyID;
  PreviousFramePosition = Position();
  CreatePhysicsBody();
  _baseController = engine::Ref<engine::Component>(FindCurrentBase());
  _enemyManager = engine::Ref<EnemyManager>(FindBattleService<EnemyManager>());

  float health = _enemyData ? _enemyData->maxHealth : 0.0f;
  float attack = _enemyData ? _enemyData->attackDamage : 0.0f;
  // Stage and wave coefficients multiply: base health 100 with a stage factor of 2 and a wave
  // factor of 1.5 gives 300. Outside a running stage the data's values are used as they are.
  if (StageManager* stage = FindBattleService<StageManager>(); stage != nullptr && IsStageRunning(*stage)) {
    health *= stage->GetStageHealthCoefficient() * stage->GetWaveHealthCoefficient(stage->CurrentWaveIndex);
    attack *= stage->GetStageAttackCoefficient() * stage->GetWaveAttackCoefficient(stage->CurrentWaveIndex);
  }
  CurrentHealth = FinalMaxHealth = health;
  FinalAttackDamage = attack;
  if (IsElite()) {
    if (ArkManager* ark = FindBattleService<ArkManager>(); ark != nullptr && ark->IsArkMode()) {
      // Used as a fraction, not as percent points. Only CurrentHealth is lowered, so an elite with
      // 1000 health and a reduction of 0.25 starts at 750 of 1000. The cap of 0.99 and the floor
      // of 1 keep it from starting dead.
      const float reduction = std::min(ark->GetEliteHealthReductionPercent(), 0.99f);
      if (reduction > 0.0f) CurrentHealth = std::max(1.0f, CurrentHealth - reduction * CurrentHealth);
    }
  }
  co_await InitializeComponents();
  InitializeSkill();
  // Raised only now, because Update and ForceStop take the enemy as ready once it is set.
  _isInitialized = true;
  // The first event of the elite bar carries the health computed above. A boss's bar is not
  // started here; that takes a call to InitializeBossHealthBar.
  if (IsElite()) InitializeEliteHealthBar();
}

// Walks a copy, because the coroutine can suspend between two components and the member list may
// change meanwhile. The components start one after another, in list order.
engine::Task<> BaseEnemyController::InitializeComponents() {
  const std::vector<IEnemyComponent*> components = _enemyComponents;
  for (IEnemyComponent* component : components) co_await component->InitializeAsync(this, _enemyData);
}

// The old position is stored before anything moves the enemy, and the body is synced after all
// components have run, so it ends the frame where the enemy does. The skill ticks before the
// components, so they meet its state of this frame.
void BaseEnemyController::Update() {
  if (!_isInitialized || CurrentHealth <= 0.0f || _isBeingDestroyed || _isReturnedToPool) return;
  PreviousFramePosition = Position();
  if (_movementStopTimer > 0.0f) _movementStopTimer = std::max(0.0f, _movementStopTimer - engine::Time::deltaTime());
  UpdateSkillTimers();
  UpdateComponents();
  SyncPhysicsBody();
}

// Goes backward by index and not by iterator, because a component's step may add or remove
// components. The size is checked again in case the list has shrunk, and a component appended
// meanwhile waits for the next frame.
void BaseEnemyController::UpdateComponents() {
  for (size_t i = _enemyComponents.size(); i-- > 0;) {
    if (i >= _enemyComponents.size()) continue;
    IEnemyComponent* component = _enemyComponents[i];
    if (component != nullptr && component->IsEnabled()) component->UpdateComponent();
    if (!_isInitialized || _isReturnedToPool) return;  // the step killed or returned the enemy
  }
}

// Moves shorter than 0.00001 units (1e-10 squared) are skipped, so a standing enemy costs no
// physics call. The stored position advances only on a real sync, so tiny steps add up until they
// pass the limit instead of getting lost.
void BaseEnemyController::SyncPhysicsBody() {
  if (!_physicsBody.IsValid()) return;
  const engine::Vector2 position = Position();
  if ((position - _lastSyncedPosition).sqrMagnitude() >= 1e-10f) {
    LowLevelPhysicsHelper::SyncBodyToTransform(_physicsBody, position);
    _lastSyncedPosition = position;
  }
}

// The flag goes up before Despawn, so a nested call from the despawn handling ends at once.
// Without a pool, or when Despawn returns false or throws, the object is destroyed instead, so it
// does not linger in the scene.
void BaseEnemyController::ImmediateReturnToPool() {
  if (_isReturnedToPool) return;
  _isReturnedToPool = true;
  if (!HasPool()) {
    if (engine::IsAlive(gameObject())) engine::Object::Destroy(gameObject());
    return;
  }
  try {
    if (!Despawn()) engine::Object::Destroy(gameObject());
  } catch (...) {
    RLog::LogError("적 " + std::to_string(_enemyID) + " 풀 반환 중 오류: " + RLog::MessageOf(std::current_exception()));
    // The failed return may already have destroyed the object, hence the check.
    if (engine::IsAlive(gameObject())) engine::Object::Destroy(gameObject());
  }
}

// Takes the enemy off the field without a death: no kill record, no sound or death effect and no
// HandleEnemyDeath, unlike Die. Does nothing before initialisation has finished.
void BaseEnemyController::ForceStop() {
  if (!_isInitialized) return;
  if (DebuffController* debuffs = _debuffController.Get()) debuffs->ClearAllDebuffs();
  if (IsBoss() && _bossHealthBarInitialized) SendBossHealthDeactivateEvent();
  // A copy, so the loop stays valid if stopping a component changes the member list.
  const std::vector<IEnemyComponent*> components = _enemyComponents;
  for (IEnemyComponent* component : components) {
    if (auto* movement = dynamic_cast<EnemyMovementComponent*>(component)) movement->SetIsEnabled(false);
    if (auto* attack = dynamic_cast<EnemyAttackComponent*>(component)) attack->SetIsEnabled(false);
    if (auto* knockback = dynamic_cast<EnemyKnockbackComponent*>(component)) knockback->ForceStopKnockback();
  }
  HandleForceCleanup();
}

// Both branches end with _isReturnedToPool set, so Update and TakeDamageInternal ignore the enemy
// from here on.
void BaseEnemyController::HandleForceCleanup() {
  _isBeingDestroyed = true;
  if (HasPool()) {
    ImmediateReturnToPool();
  } else {
    _isReturnedToPool = true;
    if (engine::IsAlive(gameObject())) engine::Object::Destroy(gameObject());
  }
}

// Ends one pooled life but keeps the object reusable: the skill is reset and not destroyed, and
// the components are disabled and not cleaned up. Cleanup is the final counterpart.
void BaseEnemyController::OnDespawn() {
  // An error while clearing debuffs must not stop the rest of the teardown, or the health bar and
  // the physics body would outlast the enemy's life.
  try {
    if (DebuffController* debuffs = _debuffController.Get()) debuffs->ClearAllDebuffs();
  } catch (...) {
    RLog::LogError(std::to_string(_enemyID) + " 풀 반환 시 디버프 정리 실패: " +
                   RLog::MessageOf(std::current_exception()));
  }
  StopExternalShieldEffect();
  _hasExternalShield = false;
  if (_currentSkill) _currentSkill->Reset();
  // The flag is lowered with the event, so a reused object sends nothing for a bar until its next
  // life has started one.
  if (IsElite() && _eliteHealthBarInitialized) {
    SendEliteHealthDeactivateEvent();
    _eliteHealthBarInitialized = false;
  }
  if (IsBoss() && _bossHealthBarInitialized) {
    SendBossHealthDeactivateEvent();
    _bossHealthBarInitialized = false;
  }
  ClearSplitInfo();
  if (EnemyAttackComponent* attack = GetEnemyComponent<EnemyAttackComponent>()) attack->StopLaserAttack();
  for (IEnemyComponent* component : _enemyComponents) component->SetIsEnabled(false);
  // InitializeAsync creates a new body in the next life, at the position the enemy has then.
  DestroyPhysicsBody();
  _isInitialized = false;
  _isUnregistered = false;
}

void BaseEnemyController::OnDestroy() { Cleanup(); }

// The final teardown. _cleanedUp blocks a second run until ResetToDefaultState lowers it for a new
// life.
void BaseEnemyController::Cleanup() {
  if (_cleanedUp) return;
  _cleanedUp = true;
  StopExternalShieldEffect();
  _hasExternalShield = false;
  OnVisualsHiddenChanged.Clear();
  CleanupSkill();
  // A copy again: a component's own cleanup may reach back into the member list while the loop
  // runs.
  const std::vector<IEnemyComponent*> components = _enemyComponents;
  for (IEnemyComponent* component : components) component->Cleanup();
  // Emptied only after each component has been cleaned up. The list, the cache and the shortcuts
  // go together, so no lookup finds a component that is already gone.
  _enemyComponents.clear();
  _componentCache.clear();
  _stealthComponent = nullptr;
  _knockbackComponent = nullptr;
  DestroyPhysicsBody();
  if (!_isUnregistered) {
    // The manager found at initialisation first: when the battle is torn down the service
    // locator may be unbound already, and a manager still listing this enemy would read it
    // after it is freed.
    EnemyManager* enemies = _enemyManager.Get();
    if (enemies == nullptr) enemies = FindBattleService<EnemyManager>();
    if (enemies != nullptr) {
      enemies->UnregisterEnemy(this);
      // Set only when a manager was really told; without one the enemy still counts as registered.
      _isUnregistered = true;
    }
  }
  _isInitialized = false;
}

// ------------------------------------------------------------------ physics body

void BaseEnemyController::CreatePhysicsBody() {
  // A body that is still valid is kept, so InitializeAsync and SetColliderEnabled can both call
  // this without making a second one.
  if (_physicsBody.IsValid()) return;
  auto [body, shape] = LowLevelPhysicsHelper::CreateKinematicCircle(engine::PhysicsWorld::Default(), Position(),
                                                                    _physicsRadius, true, PhysicsLayerMapping::Enemy,
                                                                    _physicsCenter, nullptr, this);
  _physicsBody = body;
  _physicsShape = shape;
  if (_physicsShape.IsValid()) _physicsShape.SetTriggerEvents(true);
  // The new body already stands here, so SyncPhysicsBody has nothing to do until the enemy moves.
  _lastSyncedPosition = Position();
}

void BaseEnemyController::DestroyPhysicsBody() { LowLevelPhysicsHelper::SafeDestroy(_physicsBody, _physicsShape); }

// Switching off destroys the body, and switching on builds a new one at the current position with
// the stored radius and centre. Asking for the state it already has does nothing.
void BaseEnemyController::SetColliderEnabled(bool enabled) {
  if (enabled && !_physicsBody.IsValid()) {
    CreatePhysicsBody();
  } else if (!enabled && _physicsBody.IsValid()) {
    DestroyPhysicsBody();
  }
}

// Needs a live body and shape: a call while the collider is off is ignored and leaves the stored
// radius and centre as they were.
void BaseEnemyController::SetColliderGeometry(float radius, engine::Vector2 center) {
  if (!_physicsBody.IsValid() || !_physicsShape.IsValid()) return;
  // Keeps the circle from getting a zero or negative radius.
  radius = std::max(radius, 0.01f);
  // Differences of up to 0.001 units in radius and centre (1e-6 squared) count as no change, which
  // spares a rebuild when the same geometry is set again and again.
  if (std::fabs(radius - _physicsRadius) <= 0.001f && (center - _physicsCenter).sqrMagnitude() <= 1e-6f) return;
  _physicsRadius = radius;
  _physicsCenter = center;
  // Only the shape is replaced; the body and its position stay. Category, contact mask and trigger
  // flags must all be stated again, because the new definition takes nothing over from the
  // destroyed shape.
  _physicsShape.Destroy();
  engine::PhysicsShapeDefinition definition;
  definition.categories = PhysicsLayerMapping::Enemy;
  definition.contactMask = PhysicsLayerMapping::All;
  definition.isTrigger = true;
  definition.triggerEvents = true;
  _physicsShape = _physicsBody.CreateShape(definition, engine::CircleGeometry{center, radius});
}

// ------------------------------------------------------------------ components, skill bridge

void BaseEnemyController::InitializeSkill() {
  // The previous life's skill is cleaned up first, so a pooled enemy never carries it into the
  // next one. With no skill type, or a factory that returns null, _currentSkill stays empty, and
  // the bridge methods below answer with neutral values.
  CleanupSkill();
  if (_enemyData && _enemyData->skillType != EEnemySkillType::None) {
    _currentSkill = EnemySkillFactory::Create(_enemyData->skillType);
    if (_currentSkill) _currentSkill->Initialize(this, _enemyData);
  }
}

void BaseEnemyController::UpdateSkillTimers() {
  // Confusion and being swallowed pause the skill without resetting it, so it goes on from the
  // same state afterwards.
  if (_currentSkill && !IsConfused() && !_isDevoured) _currentSkill->Update();
}

void BaseEnemyController::ResetSkillStates() {
  if (_currentSkill) _currentSkill->Reset();
}

void BaseEnemyController::CleanupSkill() {
  if (_currentSkill) _currentSkill->Cleanup();
  _currentSkill.reset();
}

// Despite the name there is no test for a frost skill: whatever skill the enemy has gets the hit
// hook, and its answer is passed on.
bool BaseEnemyController::TryActivateFrostAttack() { return _currentSkill && _currentSkill->OnAttackHit(); }
bool BaseEnemyController::TryActivateRushAttackSkill() { return _currentSkill && _currentSkill->OnEnterAttackRange(); }
void BaseEnemyController::HandleProjectileDetection() {
  if (_currentSkill) _currentSkill->CheckProjectileDetection();
}
// 1 is neutral, because GetMoveSpeedMultiplier multiplies this in.
float BaseEnemyController::GetSkillMoveSpeedMultiplier() const {
  return _currentSkill ? _currentSkill->GetMoveSpeedMultiplier() : 1.0f;
}
bool BaseEnemyController::IsSkillSlowed() const { return _currentSkill && _currentSkill->IsSlowed(); }
bool BaseEnemyController::IsSkillActivating() const { return _currentSkill && _currentSkill->IsSkillActive(); }
bool BaseEnemyController::ShouldSkillBlockMovement() const {
  return _currentSkill && _currentSkill->ShouldBlockMovement();
}
bool BaseEnemyController::IsCurrentSkillImmuneToDebuff(EDebuffType debuffType) const {
  return _currentSkill && _currentSkill->IsImmuneToDebuff(debuffType);
}
// `this` is the owner of the field and `enemy` the one tested against it.
bool BaseEnemyController::IsInSpeedField(const BaseEnemyController* enemy) const {
  const auto* field = dynamic_cast<const SpeedFieldSkill*>(_currentSkill.get());
  return field != nullptr && field->IsInSpeedField(enemy);
}
// Percent to factor: a boost of 25 gives 1.25, and an owner without this skill gives 1.
float BaseEnemyController::GetSpeedFieldBoostMultiplier() const {
  const auto* field = dynamic_cast<const SpeedFieldSkill*>(_currentSkill.get());
  return field != nullptr ? 1.0f + field->SpeedBoostPercent() / 100.0f : 1.0f;
}
bool BaseEnemyController::IsGliding() const {
  const auto* glide = dynamic_cast<const GlideSkill*>(_currentSkill.get());
  return glide != nullptr && glide->IsGliding();
}
float BaseEnemyController::GetRushAttackDamageMultiplier() const {
  const auto* rush = dynamic_cast<const RushAttackSkill*>(_currentSkill.get());
  return rush != nullptr ? rush->GetSkillAttackDamageMultiplier() : 1.0f;
}
bool BaseEnemyController::IsAmbushing() const {
  const auto* ambush = dynamic_cast<const AmbushSkill*>(_currentSkill.get());
  return ambush != nullptr && ambush->IsAmbushing();
}
bool BaseEnemyController::HasMeleeToRangedSwitched() const {
  const auto* ranged = dynamic_cast<const MeleeToRangedSkill*>(_currentSkill.get());
  return ranged != nullptr && ranged->HasSwitched();
}
// 0 stands for having no such skill, here and in the other attack range getters below, so a caller
// must not take it for a real range.
float BaseEnemyController::GetMeleeToRangedAttackRange() const {
  const auto* ranged = dynamic_cast<const MeleeToRangedSkill*>(_currentSkill.get());
  return ranged != nullptr ? ranged->GetRangedAttackRange() : 0.0f;
}
void BaseEnemyController::OnDiveAttackStartMovingUp() {
  if (auto* dive = dynamic_cast<DiveAttackSkill*>(_currentSkill.get())) dive->StartMovingUp();
}
bool BaseEnemyController::IsTransformed() const {
  const auto* transform = dynamic_cast<const DeathTransformSkill*>(_currentSkill.get());
  return transform != nullptr && transform->HasTransformed();
}
float BaseEnemyController::GetDeathTransformDamageMultiplier() const {
  const auto* transform = dynamic_cast<const DeathTransformSkill*>(_currentSkill.get());
  return transform != nullptr ? transform->SuicideDamageMultiplier() : 1.0f;
}
// Stays 0 until the transformation has happened, even if the enemy has the skill.
float BaseEnemyController::GetDeathTransformAttackRange() const {
  const auto* transform = dynamic_cast<const DeathTransformSkill*>(_currentSkill.get());
  return transform != nullptr && transform->HasTransformed() ? transform->TransformedAttackRange() : 0.0f;
}
float BaseEnemyController::GetShrinkRebirthAttackRange() const {
  const auto* rebirth = dynamic_cast<const ShrinkRebirthSkill*>(_currentSkill.get());
  return rebirth != nullptr ? rebirth->GetCurrentAttackRange() : 0.0f;
}
int32_t BaseEnemyController::GetShrinkRebirthCount() const {
  const auto* rebirth = dynamic_cast<const ShrinkRebirthSkill*>(_currentSkill.get());
  return rebirth != nullptr ? rebirth->RebirthCount() : 0;
}
float BaseEnemyController::GetRockThrowAttackRange() const {
  const auto* rocks = dynamic_cast<const RockThrowSkill*>(_currentSkill.get());
  return rocks != nullptr ? rocks->GetCurrentAttackRange() : 0.0f;
}
int32_t BaseEnemyController::GetRockThrowAttackTriggerHash() const {
  const auto* rocks = dynamic_cast<const RockThrowSkill*>(_currentSkill.get());
  return rocks != nullptr ? rocks->GetAttackTriggerHash() : 0;
}
bool BaseEnemyController::IsRockThrowMeleePhase() const {
  const auto* rocks = dynamic_cast<const RockThrowSkill*>(_currentSkill.get());
  return rocks != nullptr && rocks->HasSwitchedToMelee();
}
// An enemy with any other skill ignores the event.
void BaseEnemyController::OnDemonCannonFire(bool isLeft) {
  if (auto* cannon = dynamic_cast<DemonCannonSkill*>(_currentSkill.get())) cannon->FireFromAnimEvent(isLeft);
}
void BaseEnemyController::OnRockThrowLaunch(int32_t rockIndex) {
  if (auto* rocks = dynamic_cast<RockThrowSkill*>(_currentSkill.get())) {
    // The damage is settled at launch: 100 attack with an outgoing factor of 0.8 gives 80, and for
    // an elite in Ark mode a factor of 0.5 would make it 40.
    float damage = FinalAttackDamage * GetOutgoingDamageMultiplier();
    if (IsElite()) {
      if (ArkManager* ark = FindBattleService<ArkManager>(); ark != nullptr && ark->IsArkMode())
        damage *= ark->GetEliteEnemyDamageReduction();
    }
    rocks->LaunchRock(rockIndex, damage);
  }
}
// The chromosome pair's roles, read from the enemy's chromosome-move skill (none: no pair).
bool BaseEnemyController::IsChromosomeFollower() const {
  const auto* chromosome = dynamic_cast<const ChromosomeMoveSkill*>(_currentSkill.get());
  return chromosome != nullptr && chromosome->IsFollower();
}
bool BaseEnemyController::IsChromosomeCrossPairMergeMain() const {
  const auto* chromosome = dynamic_cast<const ChromosomeMoveSkill*>(_currentSkill.get());
  return chromosome != nullptr && chromosome->IsCrossPairMergeMain();
}
BaseEnemyController* BaseEnemyController::GetChromosomeMovePartner() const {
  const auto* chromosome = dynamic_cast<const ChromosomeMoveSkill*>(_currentSkill.get());
  return chromosome != nullptr ? chromosome->PartnerOwner() : nullptr;
}

// The numbered arguments have no fixed meaning: the radius is enemyArg4 for this skill but
// enemyArg3 for the area field. The skill type must therefore be checked before any of them is
// read.
float BaseEnemyController::EvasionFieldRadius() const {
  return IsSkill(EEnemySkillType::EvasionField) ? _enemyData->enemyArg4 : 0.0f;
}
float BaseEnemyController::EvasionChance() const {
  // In percent, because ShouldEvade compares it with a draw scaled by 100.
  return IsSkill(EEnemySkillType::EvasionField) ? _enemyData->enemyArg1 : 0.0f;
}
float BaseEnemyController::AreaEvasionFieldRadius() const {
  return IsSkill(EEnemySkillType::AreaEvasionField) ? _enemyData->enemyArg3 : 0.0f;
}
float BaseEnemyController::AreaEvasionChance() const {
  return IsSkill(EEnemySkillType::AreaEvasionField) ? _enemyData->enemyArg2 : 0.0f;
}
// The area is measured from the effect root when one is set, which need not be where the enemy
// stands.
engine::Vector2 BaseEnemyController::AreaEvasionCenter() const {
  if (const engine::Transform* root = _VFXRootTransform.Get()) return root->position();
  return Position();
}
// An active field has a position of its own; the enemy's position counts only while no field is
// active.
engine::Vector2 BaseEnemyController::EvasionFieldPosition() const {
  const auto* field = dynamic_cast<const EvasionFieldSkill*>(_currentSkill.get());
  if (field != nullptr && field->IsSkillActive()) return field->FieldPosition();
  return Position();
}

// ------------------------------------------------------------------ modifiers

bool BaseEnemyController::CanMove() const {
  // The blocks that are not debuffs come first. The bit test then avoids the controller when none
  // of the three kinds can be present. A new debuff that stops movement has to join this mask too,
  // or DebuffController::CanMove is not asked about it.
  if (_movementStopTimer > 0.0f || _isDevoured) return false;
  if (!MayHaveDebuff(DebuffKindBit(EDebuffType::Paralysis) | DebuffKindBit(EDebuffType::Freeze) |
                     DebuffKindBit(EDebuffType::Bind)))
    return true;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs == nullptr || debuffs->CanMove();
}

bool BaseEnemyController::CanAttack() const {
  // An ally-heal skill that has not fired yet keeps its owner from attacking.
  if (IsSkill(EEnemySkillType::AllyHeal)) {
    const auto* heal = dynamic_cast<const AllyHealSkill*>(_currentSkill.get());
    if (heal != nullptr && !heal->HasTriggered()) return false;
  }
  // Only paralysis is in this mask, so a freeze or a bind on its own never keeps the enemy from
  // attacking here.
  if (!MayHaveDebuff(DebuffKindBit(EDebuffType::Paralysis))) return true;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs == nullptr || debuffs->CanAttack();
}

// All influences multiply: a slow of 0.5 and a boost of 1.2 give 0.6. Bosses skip the global boost
// but feel everything else.
float BaseEnemyController::GetMoveSpeedMultiplier() const {
  const DebuffController* debuffs =
      MayHaveDebuff(DebuffKindBit(EDebuffType::Slow)) ? _debuffController.Get() : nullptr;
  float factor = debuffs != nullptr ? debuffs->GetMoveSpeedMultiplier() : 1.0f;
  if (!IsBoss()) factor *= GetGlobalMoveSpeedBoostMultiplier();
  if (EnemyManager* enemies = _enemyManager.Get()) {
    for (const engine::Ref<BaseEnemyController>& field : enemies->GetActiveSpeedFieldEnemies()) {
      const BaseEnemyController* owner = field.Get();
      // An owner gets nothing from its own field, and a dead owner still in the list does not
      // count.
      if (owner == nullptr || owner == this || !owner->IsAlive()) continue;
      if (owner->IsInSpeedField(this)) {
        factor *= owner->GetSpeedFieldBoostMultiplier();
        // Fields do not stack: the first one that covers the enemy decides, even if a later one is
        // stronger.
        break;
      }
    }
  }
  factor *= GetSkillMoveSpeedMultiplier();
  // The module and magic circle slowdowns are separate factors, so both can apply at once. Each is
  // held at MIN_SPEED_FACTOR on its own, not the product.
  if (_moduleMovementSlowdown > 0.0f) factor *= std::max(1.0f - _moduleMovementSlowdown, MIN_SPEED_FACTOR);
  if (_magicCircleMovementSlowdown > 0.0f) factor *= std::max(1.0f - _magicCircleMovementSlowdown, MIN_SPEED_FACTOR);
  return factor;
}

// 1 is the neutral factor of this getter and the multiplier getters after it, returned when the
// debuff cannot be present or there is no controller.
float BaseEnemyController::GetConfuseSpeedMultiplier() const {
  if (!MayHaveDebuff(DebuffKindBit(EDebuffType::Confuse))) return 1.0f;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs != nullptr ? debuffs->GetConfuseSpeedMultiplier() : 1.0f;
}
float BaseEnemyController::GetOutgoingDamageMultiplier() const {
  if (!MayHaveDebuff(DebuffKindBit(EDebuffType::Disruption))) return 1.0f;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs != nullptr ? debuffs->GetOutgoingDamageMultiplier() : 1.0f;
}
float BaseEnemyController::GetIncomingDamageMultiplier() const {
  if (!MayHaveDebuff(DebuffKindBit(EDebuffType::Vulnerable))) return 1.0f;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs != nullptr ? debuffs->GetIncomingDamageMultiplier() : 1.0f;
}
float BaseEnemyController::GetIncomingDamageMultiplierForRace(EUnitRaceType attackerRace) const {
  if (!MayHaveDebuff(DebuffKindBit(EDebuffType::WeaknessHuman))) return 1.0f;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs != nullptr ? debuffs->GetIncomingDamageMultiplierForRace(attackerRace) : 1.0f;
}

// Adds up over calls until the cap: 10 and then 20 percent give 0.3, if the cap allows that much.
// ResetToDefaultState brings it back to 0.
void BaseEnemyController::ApplyModuleMovementSlowdown(float slowdownPercent) {
  _moduleMovementSlowdown = std::min(_moduleMovementSlowdown + slowdownPercent / 100.0f, MAX_SLOWDOWN_FRACTION);
}
void BaseEnemyController::ApplyModuleAttackSlowdown(float slowdownPercent) {
  _moduleAttackSlowdown = std::min(_moduleAttackSlowdown + slowdownPercent / 100.0f, MAX_SLOWDOWN_FRACTION);
}
// A slower attack rate stretches the delay by its inverse: a slowdown of 0.2 gives 1 / 0.8 = 1.25,
// and 0.5 gives 2, as long as the remaining rate stays above MIN_SPEED_FACTOR. The floor bounds
// the delay.
float BaseEnemyController::GetModuleAttackDelayMultiplier() const {
  return _moduleAttackSlowdown <= 0.0f ? 1.0f : 1.0f / std::max(1.0f - _moduleAttackSlowdown, MIN_SPEED_FACTOR);
}
// Replaces the earlier value instead of adding to it, unlike the module slowdowns, so repeating
// the call every frame does not build it up. It stays until RemoveMagicCircleSlowdown or the next
// spawn.
void BaseEnemyController::ApplyMagicCircleSlowdown(float slowdownPercent) {
  _magicCircleMovementSlowdown = _magicCircleAttackSlowdown = std::min(slowdownPercent / 100.0f, MAX_SLOWDOWN_FRACTION);
}
void BaseEnemyController::RemoveMagicCircleSlowdown() { _magicCircleMovementSlowdown = _magicCircleAttackSlowdown = 0.0f; }
float BaseEnemyController::GetMagicCircleAttackDelayMultiplier() const {
  return _magicCircleAttackSlowdown <= 0.0f ? 1.0f
                                            : 1.0f / std::max(1.0f - _magicCircleAttackSlowdown, MIN_SPEED_FACTOR);
}
// Both flags are overwritten on each call, so the caller must pass the full pair. Passing false
// twice lifts only the skill's immunity; one from the enemy's data stays.
void BaseEnemyController::SetSkillImmunity(bool knockbackImmune, bool teleportImmune) {
  _skillKnockbackImmune = knockbackImmune;
  _skillTeleportImmune = teleportImmune;
}

// First come, first served: while one reduction runs, another is refused with false, even a
// stronger one, and the running timer is not extended.
bool BaseEnemyController::ApplyGlobalDamageReduction(float reductionPercent, float duration) {
  if (_globalDamageReductionActive) return false;
  _globalDamageReductionPercent = reductionPercent;
  _globalDamageReductionTimer = duration;
  _globalDamageReductionActive = true;
  return true;
}

// The same rule as for the damage reduction, but with a flag and timer of its own, so both buffs
// can run at the same time.
bool BaseEnemyController::ApplyGlobalMoveSpeedBoost(float boostPercent, float duration) {
  if (_globalMoveSpeedBoostActive) return false;
  _globalMoveSpeedBoostPercent = boostPercent;
  _globalMoveSpeedBoostTimer = duration;
  _globalMoveSpeedBoostActive = true;
  return true;
}

// Belongs to the class and not to an enemy, and takes off a whole frame's time per call. It must
// therefore run once a frame; called by each enemy, it would make the buffs run out many times too
// fast.
void BaseEnemyController::TickGlobalBuffTimers() {
  const float delta = engine::Time::deltaTime();
  if (_globalDamageReductionActive) {
    _globalDamageReductionTimer -= delta;
    if (_globalDamageReductionTimer <= 0.0f) {
      // Lowering the flag is also what lets the next ApplyGlobalDamageReduction succeed.
      _globalDamageReductionActive = false;
      _globalDamageReductionPercent = _globalDamageReductionTimer = 0.0f;
    }
  }
  if (_globalMoveSpeedBoostActive) {
    _globalMoveSpeedBoostTimer -= delta;
    if (_globalMoveSpeedBoostTimer <= 0.0f) {
      _globalMoveSpeedBoostActive = false;
      _globalMoveSpeedBoostPercent = _globalMoveSpeedBoostTimer = 0.0f;
    }
  }
}

// A reduction of 30 gives 0.7. The clamp makes 100 or more give 0, so the factor cannot turn
// negative and let a hit raise the enemy's health.
float BaseEnemyController::GetGlobalDamageReductionMultiplier() {
  return _globalDamageReductionActive ? std::clamp(1.0f - _globalDamageReductionPercent / 100.0f, 0.0f, 1.0f) : 1.0f;
}
float BaseEnemyController::GetGlobalMoveSpeedBoostMultiplier() {
  return _globalMoveSpeedBoostActive ? 1.0f + _globalMoveSpeedBoostPercent / 100.0f : 1.0f;
}
// Static values outlive the enemies, so without this call a running buff would carry over into the
// next battle with its remaining time.
void BaseEnemyController::ResetGlobalBuffs() {
  _globalDamageReductionActive = _globalMoveSpeedBoostActive = false;
  _globalDamageReductionPercent = _globalDamageReductionTimer = 0.0f;
  _globalMoveSpeedBoostPercent = _globalMoveSpeedBoostTimer = 0.0f;
}

void BaseEnemyController::ApplyMovementStop(float duration) {
  if (!IsAlive() || duration <= 0.0f) return;
  // The longer stop wins and stops do not add up: with 0.5 seconds left, a new stop of 2 gives 2,
  // while a new one of 0.3 changes nothing.
  _movementStopTimer = std::max(_movementStopTimer, duration);
}

// ------------------------------------------------------------------ debuffs, knockback

void BaseEnemyController::ApplyDebuff(EDebuffType debuffType, float durationMultiplier, int32_t stacks,
                                      float sourceDamage, UnitController* sourceUnit,
                                      std::optional<float> fixedDuration, float effectMultiplier) {
  if (DebuffController* debuffs = _debuffController.Get()) {
    debuffs->ApplyDebuff(debuffType, durationMultiplier, stacks, sourceDamage, sourceUnit, fixedDuration,
                         effectMultiplier, false, 0.0f);
  }
}
void BaseEnemyController::RemoveDebuff(EDebuffType debuffType) {
  if (DebuffController* debuffs = _debuffController.Get()) debuffs->RemoveDebuff(debuffType);
}
bool BaseEnemyController::HasDebuff(EDebuffType debuffType) const {
  // The bit test can only settle a no; when it says the debuff may be there, the controller has
  // the final word.
  if (!MayHaveDebuff(DebuffKindBit(debuffType))) return false;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs != nullptr && debuffs->HasDebuff(debuffType);
}
int32_t BaseEnemyController::GetDebuffStacks(EDebuffType debuffType) const {
  if (!MayHaveDebuff(DebuffKindBit(debuffType))) return 0;
  const DebuffController* debuffs = _debuffController.Get();
  return debuffs != nullptr ? debuffs->GetDebuffStacks(debuffType) : 0;
}

// Immunity is asked at every push, so a skill can grant or lift it in the middle of a life. An
// enemy without a knockback component ignores the push.
void BaseEnemyController::ApplyKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  if (IsImmuneToKnockback()) return;
  if (EnemyKnockbackComponent* knockback = GetEnemyComponent<EnemyKnockbackComponent>()) {
    knockback->ApplyKnockback(knockbackDirection, knockbackForce);
  }
}
void BaseEnemyController::MaintainKnockback(engine::Vector2 knockbackDirection, float knockbackForce) {
  if (IsImmuneToKnockback()) return;
  if (EnemyKnockbackComponent* knockback = GetEnemyComponent<EnemyKnockbackComponent>()) {
    knockback->MaintainKnockback(knockbackDirection, knockbackForce);
  }
}

// The component is added the first time the enemy is swallowed and then reused. Its initialisation
// is started without waiting, since this method is no coroutine, and BeginDevour follows at once.
void BaseEnemyController::BeginDevour(float duration, engine::Transform* spitter, engine::Vector2 spitOffset) {
  if (IsImmuneToDevour() || !IsAlive()) return;
  EnemyDevouredComponent* devoured = GetEnemyComponent<EnemyDevouredComponent>();
  if (devoured == nullptr) devoured = AddEnemyComponent<EnemyDevouredComponent>();
  if (!devoured->IsInitialized()) devoured->InitializeAsync(this, _enemyData).Forget();
  devoured->BeginDevour(duration, spitter, spitOffset);
}

void BaseEnemyController::EndDevour(float flightDuration) {
  if (EnemyDevouredComponent* devoured = GetEnemyComponent<EnemyDevouredComponent>()) devoured->EndDevour(flightDuration);
}

void BaseEnemyController::SetVisualsHiddenFlag(bool value) {
  // Listeners hear only real changes; setting the same value again sends nothing.
  if (_areVisualsHidden == value) return;
  _areVisualsHidden = value;
  OnVisualsHiddenChanged.Invoke(value);
}

// ------------------------------------------------------------------ shield, marks

// A visual that arrives after its shield was used up or the enemy left for its pool (or a newer
// grant) is stopped at once instead of being kept on an enemy without that shield.
void BaseEnemyController::GrantExternalShield() {
  // One shield at a time: a second grant while one is up adds nothing, and a swallowed enemy gets
  // none.
  if (_isDevoured || _hasExternalShield) return;
  _hasExternalShield = true;
  // Each grant has a number. Say this one is 5 and the shield breaks before its visual arrives:
  // StopExternalShieldEffect moves the counter to 6, and a new grant takes 7. The late visual
  // still holds 5 and is stopped, although _hasExternalShield is true again, so the flag alone
  // would not be enough.
  const int32_t play = ++_externalShieldPlay;
  const engine::Vector3 at = Position();
  engine::Transform* follow = transform();
  // The handle gives null if the enemy is gone by the time the effect arrives, where a captured
  // `this` would dangle.
  engine::Ref<BaseEnemyController> self(this);
  enemyeffects::Play(
      [at, follow](EffectManager& effects) {
        return effects.PlayEffectAsync(EEffectType::VFX_Demon_Common4_Shield, at, follow);
      },
      "보호막 이펙트 재생 실패: ",
      [self, play](EffectInstance* instance) {
        BaseEnemyController* enemy = self.Get();
        if (enemy == nullptr || !enemy->_hasExternalShield || play != enemy->_externalShieldPlay) {
          instance->StopEffect();
          return;
        }
        enemy->_externalShieldEffect.Keep(instance);
      });
}

void BaseEnemyController::StopExternalShieldEffect() {
  ++_externalShieldPlay;  // a visual still on its way is no longer wanted
  _externalShieldEffect.Stop();
}

// Has to be called after OnSpawn, whose reset clears the split info and turns experience back on.
void BaseEnemyController::SetAsSplitEnemy(const std::string& groupID, bool shouldGiveExp) {
  SplitGroupID = groupID;
  IsSplitEnemy = true;
  ShouldGiveExperience = shouldGiveExp;
}
// ShouldGiveExperience keeps its value here; ResetToDefaultState sets it back to true.
void BaseEnemyController::ClearSplitInfo() {
  IsSplitEnemy = false;
  SplitGroupID.clear();
}

// ------------------------------------------------------------------ health bars

std::pair<int32_t, float> BaseEnemyController::HealthPhaseOf(float currentHealth, float maxHealth) {
  // Splits the bar into ten phases of a tenth each, with phase 10 at the full end. For 750 of 1000
  // the ratio is 0.75: rounding 7.5 up gives phase 8, and (0.75 - 0.7) / 0.1 shows it half full.
  const float ratio = maxHealth > 0.0f ? currentHealth / maxHealth : 0.0f;
  // Rounding up puts a ratio of exactly 0.5 at the top of phase 5 and not at the bottom of phase
  // 6. At zero health it gives 0, which the clamp lifts to phase 1 with a progress of 0.
  const int32_t phase = std::clamp(static_cast<int32_t>(std::ceil(ratio * 10.0f)), 1, 10);
  const float progress = std::clamp((ratio - static_cast<float>(phase - 1) / 10.0f) / 0.1f, 0.0f, 1.0f);
  return {phase, progress};
}

void BaseEnemyController::InitializeBossHealthBar() {
  if (!IsBoss()) return;
  // Set before the first event: SendHealthUpdate and the teardown paths send only for a bar that
  // has been started.
  _bossHealthBarInitialized = true;
  _bossHealthEventData.BossName = _enemyData->enemyName;
  SendBossHealthUpdateEvent();
}

void BaseEnemyController::InitializeEliteHealthBar() {
  if (!IsElite()) return;
  _eliteHealthBarInitialized = true;
  _eliteHealthEventData.EliteName = _enemyData->enemyName;
  SendEliteHealthUpdateEvent();
}

void BaseEnemyController::NotifyHealthChanged() { SendHealthUpdate(); }

// Silent until the matching bar has been started, so a change of health before that opens no bar.
void BaseEnemyController::SendHealthUpdate() {
  if (IsElite() && _eliteHealthBarInitialized) SendEliteHealthUpdateEvent();
  if (IsBoss() && _bossHealthBarInitialized) SendBossHealthUpdateEvent();
}

void BaseEnemyController::SendBossHealthUpdateEvent() {
  if (!IsBoss()) return;
  // The message is a member that is filled again for every event, which is how the name set when
  // the bar was started stays in all later ones.
  BossHealthUpdateEventData& m = _bossHealthEventData;
  m.BossController = engine::Ref<BaseEnemyController>(this);
  m.CurrentHealth = CurrentHealth;
  m.MaxHealth = FinalMaxHealth;
  m.IsBossActive = true;
  std::tie(m.HealthPhase, m.PhaseProgress) = HealthPhaseOf(CurrentHealth, FinalMaxHealth);
  m.UpdateTimestamp();
  PublishEnemyMessage(m);
}

void BaseEnemyController::SendEliteHealthUpdateEvent() {
  if (!IsElite()) return;
  EliteHealthUpdateEventData& m = _eliteHealthEventData;
  m.EliteController = engine::Ref<BaseEnemyController>(this);
  m.CurrentHealth = CurrentHealth;
  m.MaxHealth = FinalMaxHealth;
  m.IsEliteActive = true;
  std::tie(m.HealthPhase, m.PhaseProgress) = HealthPhaseOf(CurrentHealth, FinalMaxHealth);
  m.UpdateTimestamp();
  PublishEnemyMessage(m);
}

void BaseEnemyController::SendBossHealthDeactivateEvent() {
  if (!IsBoss()) return;
  BossHealthUpdateEventData& m = _bossHealthEventData;
  m.BossController = engine::Ref<BaseEnemyController>(this);
  // The health fields keep the values of the last update, so a receiver has to go by this flag.
  m.IsBossActive = false;
  m.UpdateTimestamp();
  PublishEnemyMessage(m);
}

void BaseEnemyController::SendEliteHealthDeactivateEvent() {
  if (!IsElite()) return;
  EliteHealthUpdateEventData& m = _eliteHealthEventData;
  m.EliteController = engine::Ref<BaseEnemyController>(this);
  m.IsEliteActive = false;
  m.UpdateTimestamp();
  PublishEnemyMessage(m);
}

// ------------------------------------------------------------------ damage intake

void BaseEnemyController::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                     EUnitType attackerUnitType, engine::Vector2 damageSource) {
  TakeDamageInternal(damage, attackerRace, isCritical, attackerUnitType, 0, damageSource);
}
void BaseEnemyController::TakeDamage(float damage, EUnitRaceType attackerRace, EUnitType attackerUnitType,
                                     engine::Vector2 damageSource) {
  TakeDamageInternal(damage, attackerRace, false, attackerUnitType, 0, damageSource);
}
void BaseEnemyController::TakeDamage(float damage, EUnitRaceType attackerRace, bool isCritical,
                                     engine::Vector2 damageSource) {
  // A hit without a unit type counts as a Marine's, so that unit's chips and statistics apply to
  // it.
  TakeDamageInternal(damage, attackerRace, isCritical, EUnitType::Marine, 0, damageSource);
}
void BaseEnemyController::TakeDamage(float damage, EUnitRaceType attackerRace, engine::Vector2 damageSource) {
  TakeDamageInternal(damage, attackerRace, false, EUnitType::Marine, 0, damageSource);
}
void BaseEnemyController::TakeDamage(float damage, EUnitRaceType attackerRace, int32_t minionId,
                                     engine::Vector2 damageSource) {
  // With unit type None and the minion's id, the damage goes to the minion's statistics and skips
  // the hero's chips, but the race, debuff and skill factors still apply.
  TakeDamageInternal(damage, attackerRace, false, EUnitType::None, minionId, damageSource);
}

bool BaseEnemyController::ShouldIgnoreProjectile(EUnitType attackerUnitType) const {
  if (_currentSkill && _currentSkill->ShouldBeIntangible()) return true;
  // The component lookup is not a const method, hence the cast inside this const query.
  auto* self = const_cast<BaseEnemyController*>(this);
  EnemyStealthComponent* stealth = self->GetEnemyComponent<EnemyStealthComponent>();
  return stealth != nullptr && stealth->ShouldIgnoreProjectile(attackerUnitType);
}

// Damage cannot take these two types below 1 health. A floor above 0 also marks the enemies that
// collect AccumulatedDamage.
float BaseEnemyController::HealthFloor() const {
  return IsEnemyType(EEnemyType::PunchingBag) || IsEnemyType(EEnemyType::RaidBoss) ? 1.0f : 0.0f;
}

// Chances in this class are percentages: a chance of 25 succeeds when the draw is below 25, and a
// chance of 0 cannot succeed.
float BaseEnemyController::DrawPercent() const { return EnemyBattleRandom::Source().Value() * 100.0f; }

// The numbered steps run in a fixed order, and an early return ends the hit completely, with no
// reveal, statistics or procs after a shield, block or evasion. The factors gather in `d` for one
// subtraction, the procs may then take more, and death is checked once at the end. For example,
// damage 100 with a race factor of 0.7 and an incoming factor of 1.5 makes 105 before the bonuses.
void BaseEnemyController::TakeDamageInternal(float damage, EUnitRaceType attackerRace, bool isCritical,
                                             EUnitType attackerUnitType, int32_t attackerMinionId,
                                             engine::Vector2 damageSource) {
  (void)damageSource;
  // 1. Nothing to take.
  if (CurrentHealth <= 0.0f || _isBeingDestroyed || _isReturnedToPool || damage <= 0.0f) return;
  // 2. An ally's shield takes the whole hit.
  if (_hasExternalShield) {
    // One shield absorbs one hit of any size; the next one goes through to the steps below.
    _hasExternalShield = false;
    StopExternalShieldEffect();
    const engine::Vector3 at = Position();
    enemyeffects::Play([at](EffectManager& effects) {
      return effects.PlayEffectAsync(EEffectType::VFX_Demon_Common4_Shield_Explo, at);
    }, "");  // played and forgotten
    ShowDefenseText();
    return;
  }
  // 3-4. Blocking skills and immunity charges.
  if (_currentSkill && _currentSkill->ShouldBlockDamage()) {
    ShowDefenseText();
    return;
  }
  if (_enemyData && _currentSkill &&
      (_enemyData->skillType == EEnemySkillType::TeleportShield ||
       _enemyData->skillType == EEnemySkillType::DamageImmunity) &&
      _currentSkill->ShouldBlockDamage()) {
    return;
  }
  // 5. Evasion.
  if (ShouldEvade()) {
    ShowEvasionText();
    return;
  }
  // 6. Heroes that see through stealth reveal the enemy.
  if (attackerUnitType == EUnitType::DrFrost || attackerUnitType == EUnitType::Vessel ||
      attackerUnitType == EUnitType::Ninja) {
    // Reached only by a hit that was neither blocked nor evaded, so a miss by such a hero reveals
    // nothing.
    if (EnemyStealthComponent* stealth = GetEnemyComponent<EnemyStealthComponent>(); stealth && stealth->IsStealthed()) {
      stealth->DeactivateStealth();
    }
  }
  const bool unitHit = IsUnitHit(attackerMinionId);
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  // 7. Race resistance, unless a chip ignores it.
  float race = 1.0f;
  if (!unitHit) {
    race = CalculateRaceDamageMultiplier(attackerRace);
  } else {
    const float ignore =
        chips != nullptr ? chips->GetTotalEffectValue(attackerUnitType, EChipEffectType::IgnoreDamageReductionProc) : 0.0f;
    // The draw happens only if the unit has the chip effect. On success the whole race factor
    // becomes 1, so a factor above 1 would be dropped just like one below it.
    race = ignore > 0.0f && DrawPercent() < ignore ? 1.0f : CalculateRaceDamageMultiplier(attackerRace);
  }
  // 8. Debuff factors.
  float d = damage * race * GetIncomingDamageMultiplier() * GetIncomingDamageMultiplierForRace(attackerRace);
  // 9. The hero's chip bonuses.
  if (unitHit) {
    // The hero's and the minions' bonuses against elites and bosses add up and do not multiply:
    // 1.2 and 1.1 give 1.2 + 1.1 - 1 = 1.3, not 1.32. Against other enemies both are 1 and so is
    // the result.
    d *= ApplyHighHealthDamageBonus(attackerUnitType) * ApplyDebuffedTargetDamageBonus(attackerUnitType) *
         (ApplyEliteBossTargetDamageBonus(attackerUnitType) + GetMinionEliteBossDamageMultiplier() - 1.0f);
  }
  // 10. The race tower's rank buff for hits of its target race.
  d *= 1.0f + RaceTowerBuffDamageBonusOfEnemyHit(attackerRace);
  // 11. A first hit on an untouched enemy may turn critical.
  if (unitHit && !isCritical && CurrentHealth >= FinalMaxHealth - FULL_HEALTH_TOLERANCE) {
    // isCritical is passed by reference and may come back true, which then also decides about the
    // critical proc and the style of the damage text.
    d = ApplyFullHealthCriticalChipEffect(d, attackerUnitType, isCritical);
  }
  // 12. Skill, class-wide reduction, Ark module and enemy book.
  d *= (_currentSkill ? _currentSkill->GetDamageMultiplier() : 1.0f) * GetGlobalDamageReductionMultiplier() *
       (1.0f + GetRaceEnemyModuleBonus()) * (1.0f + GetEnemyBookDamageBonus());
  // 13. The subtraction and its floor.
  CurrentHealth -= d;
  const bool accumulates = HealthFloor() > 0.0f;
  // Counts the full hit and not the health lost, so a target already at its floor goes on
  // collecting.
  if (accumulates) AccumulatedDamage += d;
  CurrentHealth = std::max(CurrentHealth, HealthFloor());
  if (accumulates && d > 0.0f) OnAccumulatedDamageRaised();
  // 14. Skill reactions: a swallowed enemy's skill does not feel the hit, but the damage reduction
  // is still asked to start.
  if (!_isDevoured && _currentSkill) _currentSkill->OnDamageTaken(d);
  if (_currentSkill && _enemyData && _enemyData->skillType == EEnemySkillType::DamageReduction)
    _currentSkill->OnDamageTaken(0.0f);
  // 15. Statistics and the chip procs.
  GameStatisticsManager* statistics = FindBattleService<GameStatisticsManager>();
  if (!unitHit) {
    if (statistics != nullptr) statistics->RecordMinionDamage(attackerMinionId, d);
  } else {
    if (statistics != nullptr && attackerUnitType != EUnitType::None) statistics->RecordUnitDamage(attackerUnitType, d);
    // The procs run one after another, each on the health the one before left. Each checks for
    // itself that the enemy is alive, so a target killed by the hit or an earlier proc takes no
    // more. Only the first depends on the size of this hit.
    ProcessCriticalMaxHealthDamage(isCritical, d, attackerUnitType);
    ProcessProcCriticalDamage(attackerUnitType);
    ProcessAllAttackMaxHealthDamage(attackerUnitType);
  }
  // 16-18.
  ShowDamageEffect(d, isCritical);
  SendHealthUpdate();
  // Comes last, so the killing hit is still recorded, shown and sent to the bar. The procs do not
  // call Die themselves; a kill by one of them is noticed here.
  if (CurrentHealth <= 0.0f) Die();
}

bool BaseEnemyController::ShouldEvade() const {
  // The enemy's own skill is asked first, then the fields of the manager's lists. Unlike with the
  // speed fields, an owner that stands in its own field is covered too.
  if (_currentSkill && _currentSkill->ShouldEvade()) return true;
  EnemyManager* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr) return false;
  const engine::Vector2 here = Position();
  for (const engine::Ref<BaseEnemyController>& entry : enemies->GetActiveEvasionFieldEnemies()) {
    const BaseEnemyController* field = entry.Get();
    if (field == nullptr || !field->IsAlive()) continue;
    if (engine::Vector2::Distance(field->EvasionFieldPosition(), here) > field->EvasionFieldRadius()) continue;
    // Every covering field makes its own draw, so two fields of 20 percent together give 1 - 0.8 *
    // 0.8 = 36 percent.
    if (DrawPercent() < field->EvasionChance()) return true;
  }
  for (const engine::Ref<BaseEnemyController>& entry : enemies->GetActiveAreaEvasionFieldEnemies()) {
    const BaseEnemyController* field = entry.Get();
    if (field == nullptr || !field->IsAlive()) continue;
    if (engine::Vector2::Distance(field->AreaEvasionCenter(), here) > field->AreaEvasionFieldRadius()) continue;
    // The first area field that covers the enemy settles the question either way, so these fields
    // do not stack.
    return DrawPercent() < field->AreaEvasionChance();
  }
  return false;
}

float BaseEnemyController::CalculateRaceDamageMultiplier(EUnitRaceType attackerRace) const {
  if (!_enemyData || !_enemyData->enemyResist || !_enemyData->enemyResistRate) return 1.0f;
  const auto& races = *_enemyData->enemyResist;
  const auto& rates = *_enemyData->enemyResistRate;
  // Stops at the shorter of the two lists, so a race without a matching rate counts as no
  // resistance.
  for (size_t i = 0; i < races.size() && i < rates.size(); ++i) {
    // A rate of 0.3 gives a factor of 0.7, held between the two limits. Only the first entry for
    // the race counts.
    if (races[i] == attackerRace) return std::clamp(1.0f - rates[i], RACE_FACTOR_MIN, RACE_FACTOR_MAX);
  }
  return 1.0f;
}

float BaseEnemyController::ApplyHighHealthDamageBonus(EUnitType unitType) const {
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr || FinalMaxHealth <= 0.0f) return 1.0f;
  const float percent = CurrentHealth / FinalMaxHealth * 100.0f;
  float sum = 0.0f;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(unitType)) {
    // The health before this hit must lie strictly above the chip's threshold. At 900 of 1000,
    // chips with thresholds 70 and 80 and bonuses 10 and 15 add up to a factor of 1.25, while one
    // with threshold 95 does not count.
    if (effect.effectType == EChipEffectType::HighHealthDamageBonus && effect.effectValue < percent) {
      sum += effect.subEffectValue;
    }
  }
  return sum > 0.0f ? 1.0f + sum / 100.0f : 1.0f;
}

float BaseEnemyController::ApplyDebuffedTargetDamageBonus(EUnitType unitType) const {
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  const DebuffController* debuffs = _debuffController.Get();
  // One debuff of any kind is enough for the full bonus; more of them do not raise it.
  if (chips == nullptr || debuffs == nullptr || !debuffs->HasAnyDebuff()) return 1.0f;
  const float v = chips->GetTotalEffectValue(unitType, EChipEffectType::DebuffedTargetDamageBonus);
  return v > 0.0f ? 1.0f + v / 100.0f : 1.0f;
}

float BaseEnemyController::ApplyEliteBossTargetDamageBonus(EUnitType unitType) const {
  if (!IsElite() && !IsBoss()) return 1.0f;
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  const float v = chips != nullptr ? chips->GetTotalEffectValue(unitType, EChipEffectType::EliteBossTargetDamageBonus) : 0.0f;
  return v > 0.0f ? 1.0f + v / 100.0f : 1.0f;
}

float BaseEnemyController::GetMinionEliteBossDamageMultiplier() const {
  if (!IsElite() && !IsBoss()) return 1.0f;
  // The elite and boss bonus of every owned minion, as the damage calculation gives it to heroes.
  DamageCalculationManager* calculation = FindBattleService<DamageCalculationManager>();
  const float p = calculation != nullptr ? calculation->MinionEliteBossDamageBonusPercent() : 0.0f;
  return p > 0.0f ? 1.0f + p / 100.0f : 1.0f;
}

// Effects multiply: values 1.5 and 1.2 give 1.8, so 100 damage with a critical multiplier of 2
// becomes 360. A product of 1 or less leaves the plain critical. Without such a chip or the
// calculation service, both the damage and isCritical stay as they were.
float BaseEnemyController::ApplyFullHealthCriticalChipEffect(float damage, EUnitType unitType, bool& isCritical) const {
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return damage;
  bool any = false;
  float product = 1.0f;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(unitType)) {
    if (effect.effectType != EChipEffectType::FullHealthCriticalDamage) continue;
    any = true;
    product *= effect.effectValue;
  }
  if (!any) return damage;
  DamageCalculationManager* calculation = FindBattleService<DamageCalculationManager>();
  if (calculation == nullptr) return damage;
  const float critical = calculation->GetUnitCriticalInfo(unitType, 0.0f, false).multiplier;
  isCritical = true;
  float result = damage * critical;
  if (product > 1.0f) result *= product;
  return result;
}

float BaseEnemyController::GetRaceEnemyModuleBonus() const {
  // The Ark's race modules of this enemy's race: the fraction beyond 1 of their multiplier.
  ArkManager* ark = FindBattleService<ArkManager>();
  if (ark == nullptr || !ark->IsArkMode() || !_enemyData) return 0.0f;
  // A multiplier of 1.2 gives 0.2; step 12 of the damage adds the 1 back.
  return ark->GetEnemyRaceDamageMultiplier(_enemyData->typeName) - 1.0f;
}

float BaseEnemyController::GetEnemyBookDamageBonus() const {
  if (!_enemyData) return 0.0f;
  // Without the Ark manager, or in the Ark mode, the book gives nothing.
  ArkManager* ark = FindBattleService<ArkManager>();
  if (ark == nullptr || ark->IsArkMode()) return 0.0f;
  EnemyBookManager* book = FindBattleService<EnemyBookManager>();
  // A book bonus of 5 percent gives 0.05, so 0 is the neutral answer of every early return here.
  return book != nullptr ? book->GetDamageBonus(_enemyID) / 100.0f : 0.0f;
}

// The shared end of the procs. It takes the damage straight off the health, past shield, evasion
// and race factors, but keeps the floor. Going through TakeDamageInternal instead would start the
// procs again. It does not call Die, so the caller has to check the health afterwards.
void BaseEnemyController::DealProcDamage(float extra, EUnitType unitType, bool asCritical) {
  if (extra <= 0.0f) return;
  CurrentHealth = std::max(CurrentHealth - extra, HealthFloor());
  if (GameStatisticsManager* statistics = FindBattleService<GameStatisticsManager>()) {
    statistics->RecordUnitDamage(unitType, extra);
  }
  ShowDamageEffect(extra, asCritical);
}

float BaseEnemyController::ProcessCriticalMaxHealthDamage(bool isCritical, float damage, EUnitType unitType) {
  // EUnitType::Vordan is excluded from this proc and from the two below.
  if (!isCritical || !IsAlive() || unitType == EUnitType::Vordan) return 0.0f;
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return 0.0f;
  const auto& effects = chips->GlobalChipEffects();
  const float p = SumSub(effects, EChipEffectType::CriticalMaxHealthDamage, &AppliedChipEffect::effectValue);
  const float k = SumSub(effects, EChipEffectType::CriticalMaxHealthDamage, &AppliedChipEffect::subEffectValue);
  if (p <= 0.0f) return 0.0f;
  // The share of maximum health is capped by a multiple of the hit, so a weak hit cannot take a
  // large share. With p 5, k 2, maximum health 1000 and damage 20, the smaller of 50 and 40 is
  // dealt: 40.
  const float extra = std::min(p / 100.0f * FinalMaxHealth, k * damage);
  DealProcDamage(extra, unitType, true);
  return extra;
}

float BaseEnemyController::ProcessProcCriticalDamage(EUnitType unitType) {
  if (!IsAlive() || unitType == EUnitType::Vordan) return 0.0f;
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  DamageCalculationManager* calculation = FindBattleService<DamageCalculationManager>();
  if (chips == nullptr || calculation == nullptr) return 0.0f;
  const auto& effects = chips->GlobalChipEffects();
  const float k = SumSub(effects, EChipEffectType::ProcCriticalDamage, &AppliedChipEffect::subEffectValue);
  const float chance = SumSub(effects, EChipEffectType::ProcCriticalDamage, &AppliedChipEffect::effectValue);
  // The draw stands last in the condition, so a hit without this chip effect uses up no random
  // number.
  if (chance <= 0.0f || k <= 0.0f || DrawPercent() >= chance) return 0.0f;
  // Built from the unit's base damage and not from the hit that set it off, so a strong and a weak
  // hit give the same extra.
  const float base = calculation->CalculateBaseDamageOnly(unitType, 1.0f, 0.0f, {}, false);
  const float extra = k * base * calculation->GetUnitCriticalInfo(unitType, 0.0f, false).multiplier;
  DealProcDamage(extra, unitType, true);
  return extra;
}

float BaseEnemyController::ProcessAllAttackMaxHealthDamage(EUnitType unitType) {
  if (!IsAlive() || unitType == EUnitType::Vordan) return 0.0f;
  ChipEffectManager* chips = FindBattleService<ChipEffectManager>();
  DamageCalculationManager* calculation = FindBattleService<DamageCalculationManager>();
  if (chips == nullptr || calculation == nullptr) return 0.0f;
  const auto& effects = chips->GlobalChipEffects();
  const float p = SumSub(effects, EChipEffectType::AllAttackMaxHealthDamage, &AppliedChipEffect::effectValue);
  const float k = SumSub(effects, EChipEffectType::AllAttackMaxHealthDamage, &AppliedChipEffect::subEffectValue);
  if (p <= 0.0f) return 0.0f;
  const float base = calculation->CalculateBaseDamageOnly(unitType, 1.0f, 0.0f, {}, false);
  // The cap here is the unit's critical-scaled base damage: with p 2 and maximum health 5000 the
  // share is 100, but k 0.5, base 80 and multiplier 2 allow only 80, so 80 is dealt. The text is
  // still shown as a normal hit.
  const float extra =
      std::min(p / 100.0f * FinalMaxHealth, k * base * calculation->GetUnitCriticalInfo(unitType, 0.0f, false).multiplier);
  DealProcDamage(extra, unitType, false);
  return extra;
}

// ------------------------------------------------------------------ floating texts

void BaseEnemyController::ShowDamageEffect(float damage, bool isCritical) { ShowDamageText(damage, isCritical); }
void BaseEnemyController::ShowDamageText(float damage, bool isCritical) {
  if (DamageTextManager* texts = FindBattleService<DamageTextManager>()) {
    // A critical hit has a fixed text style; for the rest the amount chooses it.
    texts->ShowDamageText(damage, GetDamageTextOrigin() + engine::Vector2{0.0f, TEXT_OFFSET},
                          isCritical ? EDamageTextType::Critical : GetDamageTextType(damage));
  }
}
void BaseEnemyController::ShowHealEffect(float amount) { ShowHealText(amount); }
void BaseEnemyController::ShowHealText(float amount) {
  if (DamageTextManager* texts = FindBattleService<DamageTextManager>())
    texts->ShowHealText(amount, Position() + engine::Vector2{0.0f, TEXT_OFFSET});
}
void BaseEnemyController::ShowDebuffText(const std::string& debuffName) {
  if (DamageTextManager* texts = FindBattleService<DamageTextManager>())
    texts->ShowDebuffText(debuffName, Position() + engine::Vector2{0.0f, DEBUFF_TEXT_OFFSET}, EDamageTextType::Debuff);
}
void BaseEnemyController::ShowDefenseText() {
  if (_currentSkill) _currentSkill->ShowDefenseText();
}
// Without a skill (an evasion field of another enemy) the enemy shows the word itself.
void BaseEnemyController::ShowEvasionText() {
  if (_currentSkill) {
    _currentSkill->ShowEvasionText();
  } else if (DamageTextManager* texts = FindBattleService<DamageTextManager>()) {
    texts->ShowDefenseText(BaseEnemySkill::EVASION_TEXT_KEY, Position() + engine::Vector2{0.0f, TEXT_OFFSET});
  }
}

// ------------------------------------------------------------------ heals, death

float BaseEnemyController::GetHealReductionMultiplier() const {
  // The reductions add up: an Ark multiplier of 0.7 contributes 0.3 on top of the wound's share.
  // The cap of 1 lets healing fall to nothing but never turn into damage.
  float reduction = HasDebuff(EDebuffType::Wounded) ? WOUNDED_HEAL_REDUCTION : 0.0f;
  if (ArkManager* ark = FindBattleService<ArkManager>(); ark != nullptr && ark->IsArkMode()) {
    reduction += 1.0f - ark->GetEnemyHealReductionMultiplier();
  }
  return 1.0f - std::min(reduction, 1.0f);
}

void BaseEnemyController::Heal(float healAmount) {
  if (!IsAlive() || healAmount <= 0.0f) return;
  const float before = CurrentHealth;
  CurrentHealth = std::min(CurrentHealth + GetHealReductionMultiplier() * healAmount, FinalMaxHealth);
  // The text shows what was really gained: at 950 of 1000, an unreduced heal of 100 shows 50. At
  // full health nothing is shown or sent.
  if (CurrentHealth > before) {
    ShowHealEffect(CurrentHealth - before);
    SendHealthUpdate();
  }
}

void BaseEnemyController::ReduceMaxHealth(float reductionPercent) {
  if (!IsAlive() || reductionPercent <= 0.0f) return;
  // Takes a share of the present maximum, so two calls of 10 percent lead from 1000 to 900 and
  // then to 810. At least 1 is left, which keeps later divisions by the maximum valid.
  FinalMaxHealth = std::max(1.0f, FinalMaxHealth - reductionPercent / 100.0f * FinalMaxHealth);
  if (CurrentHealth > FinalMaxHealth) {
    CurrentHealth = FinalMaxHealth;
    SendHealthUpdate();
  }
}

// Bosses play deaths of their own; an elite's is half as large again.
void BaseEnemyController::PlayDeathEffectAtPosition(engine::Vector2 position) {
  const EEffectType type = _enemyData ? enemyeffects::DeathEffectOf(_enemyData->typeName) : EEffectType::None;
  if (type == EEffectType::None) return;
  const engine::Vector3 at = position;
  // Type, position and this flag are captured by value, so the effect does not depend on the
  // enemy, which goes back to its pool right after.
  const bool elite = IsElite();
  enemyeffects::Play([type, at, elite](EffectManager& effects) {
    if (!elite) return effects.PlayEffectAsync(type, at);
    const engine::Vector3 scale{ELITE_DEATH_EFFECT_SCALE, ELITE_DEATH_EFFECT_SCALE, ELITE_DEATH_EFFECT_SCALE};
    return effects.PlayEffectWithScaleAsync(type, at, scale);
  }, "PlayDeathEffectAtPosition 중 오류: ");
}

void BaseEnemyController::TryTriggerExplosionOnIgniteDeath() {
  if (!HasDebuff(EDebuffType::Ignite)) return;
  auto* turret = HeroPartner<IIgniteDeathPartner>();
  if (turret != nullptr && turret->HasExplosionOnIgniteDeath()) turret->TriggerExplosionOnIgniteDeath(Position());
}

void BaseEnemyController::Die() {
  // Guards against dying twice: the ignite explosion or the manager's handling below may lead back
  // here, and the flags end such a call.
  if (_isBeingDestroyed || _isReturnedToPool || !gameObject()->activeInHierarchy()) return;
  if (IsEnemyType(EEnemyType::PunchingBag) || IsEnemyType(EEnemyType::RaidBoss)) {
    // These types do not die. Damage already stops at 1, and a direct call to Die gives the same
    // result.
    CurrentHealth = 1.0f;
    return;
  }
  // A skill that returns true takes over the death. It is asked before any flag, event or record,
  // so nothing has to be undone if the enemy lives on.
  if (_currentSkill && _currentSkill->OnDeath()) return;
  // A swallowed enemy is released first, with no flight time, while it does not yet count as being
  // destroyed.
  if (_isDevoured) EndDevour(0.0f);
  CurrentHealth = 0.0f;
  // Set before the calls below, so damage that comes back to this enemy through them is ignored.
  _isBeingDestroyed = true;
  // Must come before ClearAllDebuffs, because it looks for the ignite debuff on the dying enemy.
  TryTriggerExplosionOnIgniteDeath();
  if (DebuffController* debuffs = _debuffController.Get()) debuffs->ClearAllDebuffs();
  if (IsElite() && _eliteHealthBarInitialized) SendEliteHealthDeactivateEvent();
  if (IsBoss() && _bossHealthBarInitialized) SendBossHealthDeactivateEvent();
  // The parts of a split enemy are not counted as kills in the enemy book.
  if (!IsSplitEnemy) {
    if (EnemyBookManager* book = FindBattleService<EnemyBookManager>()) book->RecordEnemyKill(_enemyID);
  }
  if (EnemyManager* enemies = FindBattleService<EnemyManager>()) {
    // Runs while the enemy is still active and in place. It may send the enemy back to the pool
    // itself, which the _isReturnedToPool check further down catches.
    enemies->HandleEnemyDeath(this);
  } else {
    RLog::LogError(std::to_string(_enemyID) + " EnemyManager를 찾을 수 없음");
  }
  const engine::Vector2 deathPosition = Position();
  if (_enemyData && !_enemyData->deathSoundName.empty()) AudioUtils::RequestPlaySFXUnscaled(_enemyData->deathSoundName, 1.0f, 1.0f);
  if (!IsBoss()) PlayDeathEffectAtPosition(deathPosition);
  if (EnemyAttackComponent* attack = GetEnemyComponent<EnemyAttackComponent>()) attack->StopLaserAttack();
  if (_isReturnedToPool) return;  // the death handling already sent it back (a split parent)
  gameObject()->SetActive(false);
  // A pooled enemy ends in OnDespawn from here; one without a pool is destroyed and ends in
  // OnDestroy.
  ImmediateReturnToPool();
}

}  // namespace game
