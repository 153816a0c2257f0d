#include "game/battle/heroes/carrier/InterceptorController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/carrier/CarrierController.h"
#include "game/battle/heroes/carrier/InterceptorProjectile.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroPools.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/modes/horde/HordeBuffEffectType.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The horde dungeon's buffs, only inside a horde stage whose buff system is up.
IHordeDungeonService* InterceptorHordeContext() {
  try {
    return HeroSetup::HordeContext();
  } catch (const std::exception& error) {
    RLog::LogError(std::string("[InterceptorController] 물량던전 컨텍스트 확인 오류: ") + error.what());
    return nullptr;
  }
}

engine::Vector2 InterceptorAngleOffset(float degrees, float radius) {
  const float radians = (degrees - 90.0f) / HeroFacing::DEGREES_PER_RADIAN;
  return {std::cos(radians) * radius, std::sin(radians) * radius};
}

}  // namespace

// --- pool life ---------------------------------------------------------------------------------

CarrierController* InterceptorController::Carrier() const { return _carrier.Get(); }

void InterceptorController::ResetWeapon() {
  gameObject()->SetActive(true);
  _evolutionStage = 1;
  _attacksMade = _shotsFired = 0;
  _targetSpawnVersion = -1;
  _damageStackCount = 0;
  // Every option, the pulse options included, starts again: a reused interceptor of another
  // kind fires nothing of an earlier flight.
  _options = InterceptorOptions{};
  _hasSplit = _isSplitInterceptor = _isEchoInterceptor = false;
  _isSpecialInterceptorMode = false;
  _relicBulletScale = 1.0f;
  _relicDamagePercent = 0.0f;
  _isV4Interceptor = false;
  _ultraEnergyPulseDamage = 0.0f;
  _ultraEnergyPulsePool.reset();
  ClearSkinSprites();
  SetUltraEnergyEffectShown(false);
  _isActive = true;
  _hasReachedTarget = _hasReachedSpawn = false;
  _lastTargetSearchTime = 0.0f;
  _nullSearchCount = 0;
  _currentState = EInterceptorState::Formation;
  ApplyStageSprite();
  if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
    engine::Color c = sprite->color();
    c.a = 1.0f;
    sprite->SetColor(c);
  }
}

void InterceptorController::OnEndUse() {
  _isActive = false;
  _firstTarget = nullptr;
  _currentTarget = nullptr;
  _currentState = EInterceptorState::Formation;
  _isV4Interceptor = false;
  ClearSkinSprites();
  _evolutionStage = 1;
  ApplyStageSprite();
  SetUltraEnergyEffectShown(false);
}

void InterceptorController::ClearSkinSprites() {
  _skinStage1Sprite.reset();
  _skinStage2Sprite.reset();
  _skinStage3Sprite.reset();
}

void InterceptorController::SetUltraEnergyEffectShown(bool shown) {
  engine::GameObject* effect = _ultraEnergyEffectInstance.Get();
  if (effect != nullptr && effect->activeSelf() != shown) effect->SetActive(shown);
}

bool InterceptorController::UltraEnergyEffectShown() const {
  engine::GameObject* effect = _ultraEnergyEffectInstance.Get();
  return effect != nullptr && effect->activeSelf();
}

engine::Sprite* InterceptorController::ShownSprite() const {
  engine::SpriteRenderer* renderer = _spriteRenderer.Get();
  return renderer != nullptr ? renderer->sprite().get() : nullptr;
}

void InterceptorController::EnableUltraEnergyEffect() { SetUltraEnergyEffectShown(true); }

void InterceptorController::SetSkinSprites(std::shared_ptr<engine::Sprite> stage1, std::shared_ptr<engine::Sprite> stage2,
                                           std::shared_ptr<engine::Sprite> stage3) {
  _skinStage1Sprite = std::move(stage1);
  _skinStage2Sprite = std::move(stage2);
  _skinStage3Sprite = std::move(stage3);
  ApplyStageSprite();
}

void InterceptorController::MarkAsV4Interceptor(float pulseDamageMultiplier, int32_t pulseCount) {
  (void)pulseCount;
  _isV4Interceptor = true;
  _ultraEnergyPulseDamage = pulseDamageMultiplier;
  _ultraEnergyPulsePool.reset();
  IObjectPoolService* pools = HeroPoolService();
  if (pools != nullptr && _ultraEnergyPulsePrefab) _ultraEnergyPulsePool = pools->GetPool<PulseProjectile>(_ultraEnergyPulsePrefab);
  ApplyStageSprite();
}

// --- launch ------------------------------------------------------------------------------------

void InterceptorController::Initialize(const InterceptorLaunch& launch) {
  _carrier = engine::Ref<CarrierController>(launch.carrier);
  // The first target is kept as given, with its version then; whether it is still the same valid
  // enemy is asked once the formation ends.
  BaseEnemyController* first = engine::IsAlive(launch.firstTarget) ? launch.firstTarget : nullptr;
  _firstTarget = engine::Ref<BaseEnemyController>(first);
  _currentTarget = _firstTarget;
  _firstTargetSpawnVersion = _targetSpawnVersion = first != nullptr ? first->SpawnVersion() : -1;
  _remainingAttacks = _maxAttacks = launch.attackCount;
  _currentMoveSpeed = launch.moveSpeed;
  _unitRace = launch.unitRace;
  _priorityTargeting = launch.priorityTargeting;
  _spawnPosition = transform()->position();
  _hasReachedTarget = false;
  _evolutionStage = 1;
  _attacksMade = 0;
  _hasReachedSpawn = false;
  _isActive = true;
  _currentState = EInterceptorState::Formation;
  _nullSearchCount = 0;
  _attackInterval = std::max(0.05f, launch.attackInterval);
  _attackRange = launch.attackRange;
  const float now = engine::SceneTime::time();
  _lastAttackTime = now - _attackInterval;
  _spawnTime = _formationStartTime = _lastTargetSearchTime = now;
  _formationDirection = HeroFacing::Rotate({0.0f, 1.0f}, launch.launchAngle);
  transform()->SetPosition(_spawnPosition + _formationDirection * FORMATION_DISTANCE);
  IObjectPoolService* pools = HeroPoolService();
  _projectilePool.reset();
  _pulsePool.reset();
  if (pools != nullptr && _projectilePrefab) _projectilePool = pools->GetPool<InterceptorProjectile>(_projectilePrefab);
  if (pools != nullptr && launch.carrier != nullptr && launch.carrier->PulseProjectilePrefab()) {
    _pulsePool = pools->GetPool<PulseProjectile>(launch.carrier->PulseProjectilePrefab());
  }
}

void InterceptorController::SetOptions(const InterceptorOptions& options) {
  _options = options;
  _options.splitProjectilesOnHitChance = std::clamp(options.splitProjectilesOnHitChance, 0.0f, 1.0f);
  _options.splitProjectilesCount = std::max(1, options.splitProjectilesCount);
  if (options.splitTargetStage < 1) {
    _options.splitOnKillEnabled = false;
  } else {
    _options.splitTargetStage = std::min(3, options.splitTargetStage);
  }
  _damageStackCount = 0;
}

void InterceptorController::SetInitialStage(int32_t stage) {
  _evolutionStage = std::clamp(stage, 1, 3);
  ApplyStageSprite();
}

void InterceptorController::ApplyStageSprite() {
  engine::SpriteRenderer* renderer = _spriteRenderer.Get();
  if (renderer == nullptr) return;
  const std::shared_ptr<engine::Sprite>* sprite = nullptr;
  const std::shared_ptr<engine::Sprite>& plain = _evolutionStage >= 3 ? _stage3Sprite : _evolutionStage == 2 ? _stage2Sprite : _stage1Sprite;
  if (_isV4Interceptor) {
    sprite = &_stage4Sprite;
  } else if (_isSpecialInterceptorMode) {
    sprite = &_relicLaserSprite;
  } else if (_isEchoInterceptor) {
    const std::shared_ptr<engine::Sprite>& echo = _evolutionStage >= 3 ? _echoStage3Sprite : _evolutionStage == 2 ? _echoStage2Sprite : _echoStage1Sprite;
    sprite = echo ? &echo : &plain;
  } else {
    const std::shared_ptr<engine::Sprite>& skin = _evolutionStage >= 3 ? _skinStage3Sprite : _evolutionStage == 2 ? _skinStage2Sprite : _skinStage1Sprite;
    sprite = skin ? &skin : &plain;
  }
  if (*sprite) renderer->SetSprite(*sprite);
}

void InterceptorController::SetSpecialInterceptorMode(float bulletScale, float damagePercent, float attackInterval) {
  _isSpecialInterceptorMode = true;
  _relicBulletScale = bulletScale;
  _relicDamagePercent = damagePercent;
  _attackInterval = std::max(0.05f, attackInterval);
  ApplyStageSprite();
  _lastAttackTime = engine::SceneTime::time() - _attackInterval;
}

void InterceptorController::StartReturnToCarrier() {
  _currentTarget = nullptr;
  _currentState = EInterceptorState::Returning;
}

void InterceptorController::ForceCleanup() {
  _isActive = false;
  _currentState = EInterceptorState::Returning;
  EndUse();
}

// --- targets -----------------------------------------------------------------------------------

bool InterceptorController::IsTargetUsable(const BaseEnemyController* target) {
  return engine::IsAlive(target) && target->IsAlive() && !target->IsInPool() && !target->IsStealthed() && !target->IsAmbushing();
}

bool InterceptorController::IsTargetValid(const BaseEnemyController* target) const {
  if (!IsTargetUsable(target) || target->SpawnVersion() != _targetSpawnVersion) return false;
  DetectionManager* detection = FindBattleService<DetectionManager>();
  return detection == nullptr || detection->IsEnemyDetected(target, false);
}

bool InterceptorController::SearchTarget() {
  _lastTargetSearchTime = engine::SceneTime::time();
  DetectionManager* detection = FindBattleService<DetectionManager>();
  if (detection == nullptr) return _currentTarget.Get() != nullptr;
  const engine::Vector2 here = transform()->position();
  BaseEnemyController* found = _priorityTargeting ? detection->GetNearestPriorityEnemyFromPosition(here, HUNT_SEARCH_RANGE, false)
                                                  : detection->GetNearestEnemyFromPosition(here, HUNT_SEARCH_RANGE, false);
  if (found == nullptr) {
    _currentTarget = nullptr;
    _hasReachedTarget = false;
    _targetSpawnVersion = -1;
    return false;
  }
  _currentTarget = engine::Ref<BaseEnemyController>(found);
  _targetSpawnVersion = found->SpawnVersion();
  _hasReachedTarget = (found->Position() - here).magnitude() <= _attackRange;
  return true;
}

void InterceptorController::TransitionToIndividualHunting() {
  _currentTarget = nullptr;
  _hasReachedTarget = false;
  _targetSpawnVersion = -1;
  _nullSearchCount = 0;
  _lastTargetSearchTime = engine::SceneTime::time();
  _currentState = EInterceptorState::IndividualHunting;
}

void InterceptorController::EnterReach() {
  _hasReachedTarget = true;
  _targetAngle = _currentAngle = UnitController::BattleRandom().Range(-ATTACK_ANGLE_LIMIT, ATTACK_ANGLE_LIMIT);
}

// --- the frame ---------------------------------------------------------------------------------

void InterceptorController::TickWeapon() {
  if (!_isActive) return;
  BaseSystemManager* bases = FindBattleService<BaseSystemManager>();
  if (bases == nullptr) {
    // The battle's managers are gone: nothing will take the interceptor back, so it goes with them.
    // Its pool keeps a handle, which the destruction clears.
    _isActive = false;
    engine::Object::Destroy(gameObject());
    return;
  }
  if (!bases->IsBaseActive()) {
    _isActive = false;  // frozen where it is
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (_currentState == EInterceptorState::Returning) {
    TickReturn(dt);
    return;
  }
  if (engine::SceneTime::time() - _spawnTime > _maxLifetime) {
    StartReturnToCarrier();
    return;
  }
  switch (_currentState) {
    case EInterceptorState::Formation: TickFormation(dt); break;
    case EInterceptorState::MovingToFirstTarget: TickMovingToFirstTarget(dt); break;
    case EInterceptorState::AttackingFirstTarget: TickAttackingFirstTarget(dt); break;
    case EInterceptorState::IndividualHunting: TickHunting(dt); break;
    case EInterceptorState::Returning: break;
  }
}

void InterceptorController::MoveToward(engine::Vector2 point, float dt) {
  const engine::Vector2 here = transform()->position();
  const engine::Vector2 delta = point - here;
  const float step = _currentMoveSpeed * dt;
  transform()->SetPosition(delta.magnitude() <= step ? point : here + delta.normalized() * step);
  TurnToward(delta, dt);
}

void InterceptorController::TurnToward(engine::Vector2 direction, float dt) {
  if (direction.magnitude() < 0.1f) return;
  const float wanted = HeroFacing::FacingRotation(direction, HeroFacing::WEAPON_OFFSET);
  const float current = transform()->rotation();
  const float delta = std::remainder(wanted - current, 360.0f);
  transform()->SetRotation(current + delta * std::clamp(dt * TURN_RATE, 0.0f, 1.0f));
}

void InterceptorController::TickFormation(float dt) {
  if (engine::SceneTime::time() - _formationStartTime < FORMATION_DURATION) {
    transform()->SetPosition(transform()->position() + _formationDirection * (_currentMoveSpeed * dt));
    TurnToward(_formationDirection, dt);
    return;
  }
  _currentTarget = _firstTarget;
  _targetSpawnVersion = _firstTargetSpawnVersion;
  _hasReachedTarget = false;
  _currentState = EInterceptorState::MovingToFirstTarget;
}

void InterceptorController::TickMovingToFirstTarget(float dt) {
  BaseEnemyController* target = _firstTarget.Get();
  if (!IsTargetValid(target)) {
    TransitionToIndividualHunting();
    return;
  }
  MoveToward(target->Position(), dt);
  if ((target->Position() - transform()->position()).magnitude() <= _attackRange) {
    EnterReach();
    _currentState = EInterceptorState::AttackingFirstTarget;
    if (_options.pulseWaveOnFirstAttack && _attacksMade == 0) TriggerPulseWave();
  }
}

void InterceptorController::TickAttackingFirstTarget(float dt) {
  BaseEnemyController* target = _firstTarget.Get();
  if (!IsTargetValid(target) || _remainingAttacks <= 0) {
    TransitionToIndividualHunting();
    return;
  }
  KeepAttackPosition(dt);
  TryAttack();
  if (_remainingAttacks <= 0) TransitionToIndividualHunting();
}

void InterceptorController::TickHunting(float dt) {
  const auto searchFailed = [this] {
    if (++_nullSearchCount >= NULL_SEARCH_TOLERANCE) StartReturnToCarrier();
  };
  if (!IsTargetValid(_currentTarget.Get())) {
    if (!SearchTarget()) {
      searchFailed();
      return;
    }
    _nullSearchCount = 0;
    return;
  }
  BaseEnemyController* target = _currentTarget.Get();
  const float distance = (target->Position() - transform()->position()).magnitude();
  if (_hasReachedTarget) {
    if (distance > CHASE_RANGE_FACTOR * _attackRange) {
      _hasReachedTarget = false;
    } else {
      KeepAttackPosition(dt);
      TryAttack();
      if (_remainingAttacks <= 0) StartReturnToCarrier();
      return;
    }
  }
  if (engine::SceneTime::time() - _lastTargetSearchTime >= TARGET_SEARCH_INTERVAL) {
    if (!SearchTarget()) {
      searchFailed();
      return;
    }
    _nullSearchCount = 0;
    target = _currentTarget.Get();
  }
  if (_hasReachedTarget) {
    KeepAttackPosition(dt);
    TryAttack();
  } else if (IsTargetUsable(target)) {
    MoveToward(target->Position(), dt);
    if ((target->Position() - transform()->position()).magnitude() <= _attackRange) EnterReach();
  }
  if (_remainingAttacks <= 0) StartReturnToCarrier();
}

void InterceptorController::KeepAttackPosition(float dt) {
  BaseEnemyController* target = _currentTarget.Get();
  if (_currentState == EInterceptorState::AttackingFirstTarget) target = _firstTarget.Get();
  if (!IsTargetUsable(target)) return;
  const engine::Vector2 centre = target->Position();
  engine::Vector2 wanted = centre + InterceptorAngleOffset(_currentAngle, _attackRange);
  bool crowded = false;
  if (CarrierController* carrier = _carrier.Get()) {
    for (const engine::Ref<InterceptorController>& other : carrier->ActiveInterceptors()) {
      InterceptorController* o = other.Get();
      if (o == nullptr || o == this || !o->IsActive() || o->CurrentTarget() != target) continue;
      if ((o->transform()->position() - wanted).magnitude() < CROWD_DISTANCE) {
        crowded = true;
        break;
      }
    }
  }
  const float factor = std::clamp(dt * 0.8f, 0.0f, 1.0f);
  if (crowded) {
    _currentAngle += (_movingRight ? 1.0f : -1.0f) * dt * 0.8f;
    if (_currentAngle >= ATTACK_ANGLE_LIMIT || _currentAngle <= -ATTACK_ANGLE_LIMIT) {
      _currentAngle = std::clamp(_currentAngle, -ATTACK_ANGLE_LIMIT, ATTACK_ANGLE_LIMIT);
      _movingRight = !_movingRight;
    }
    wanted = centre + InterceptorAngleOffset(_currentAngle, _attackRange);
  } else {
    float delta = std::fmod(_targetAngle - _currentAngle + 540.0f, 360.0f) - 180.0f;
    _currentAngle += delta * std::clamp(dt * 2.0f, 0.0f, 1.0f);
  }
  const engine::Vector2 here = transform()->position();
  transform()->SetPosition(here + (wanted - here) * factor);
  TurnToward(centre - transform()->position(), dt);
}

// --- attacks and evolution ---------------------------------------------------------------------

void InterceptorController::TryAttack() {
  BaseEnemyController* target = _currentState == EInterceptorState::AttackingFirstTarget ? _firstTarget.Get() : _currentTarget.Get();
  if (!IsTargetUsable(target) || _remainingAttacks <= 0) return;
  const float now = engine::SceneTime::time();
  if (now - _lastAttackTime < _attackInterval) return;
  BaseSystemManager* bases = FindBattleService<BaseSystemManager>();
  if (bases == nullptr || !bases->IsBaseActive()) return;
  _lastAttackTime = now;
  _currentTarget = engine::Ref<BaseEnemyController>(target);
  FireProjectile();
  ++_attacksMade;
  --_remainingAttacks;
  if (!_isV4Interceptor && !_isSpecialInterceptorMode && !_isEchoInterceptor) {
    if (CarrierController* carrier = _carrier.Get()) carrier->CountV4InterceptorAttack();
  }
  CheckEvolution();
  if (_isV4Interceptor) {
    FireUltraEnergyPulse();
    return;
  }
  if (_remainingAttacks <= 0 && _options.pulseWaveOnLastAttack) TriggerPulseWave();
}

void InterceptorController::CheckEvolution() {
  if (_isSpecialInterceptorMode || _isV4Interceptor) return;
  if (_evolutionStage == 2 && _options.evolveToStage3After > 0 && _attacksMade >= _options.evolveToStage3After) {
    Evolve(3);
  } else if (_evolutionStage == 1 && _options.evolveToStage2After > 0 && _attacksMade >= _options.evolveToStage2After) {
    Evolve(2);
  }
}

void InterceptorController::Evolve(int32_t stage) {
  _evolutionStage = stage;
  _remainingAttacks = _maxAttacks;
  _currentMoveSpeed *= stage == 2 ? 1.2f : 1.25f;
  ApplyStageSprite();
  PlayEvolutionEffectAsync().Forget();
}

void InterceptorController::PlaySplitEffect() { PlayEvolutionEffectAsync().Forget(); }

// The evolution effect at the interceptor, following it.
engine::Task<> InterceptorController::PlayEvolutionEffectAsync() {
  EffectManager* effects = FindBattleService<EffectManager>();
  if (effects == nullptr) co_return;
  try {
    co_await effects->PlayEffectAsync(EEffectType::InterceptorEvolution, engine::Vector3(transform()->position()), transform());
  } catch (const std::exception& error) {
    RLog::LogError(std::string("진화 이펙트 재생 실패: ") + error.what());
  }
}

void InterceptorController::TryChipEvolution(int32_t targetStage) {
  if (_isSpecialInterceptorMode || _isV4Interceptor || _evolutionStage >= targetStage) return;
  if (targetStage == 3 && _evolutionStage == 2) {
    Evolve(3);
  } else if (targetStage == 3 && _evolutionStage == 1) {
    Evolve(2);
    DelayedStage3(UseNumber()).Forget();
  } else if (targetStage == 2 && _evolutionStage == 1) {
    Evolve(2);
  }
}

engine::Task<> InterceptorController::DelayedStage3(int32_t useNumber) {
  engine::Ref<InterceptorController> self(this);
  co_await engine::Delay(500, engine::DelayType::Scaled);
  if (self && IsCurrentUse(useNumber) && _evolutionStage == 2) Evolve(3);
}

void InterceptorController::OnEnemyKilled(BaseEnemyController* enemy) {
  if (!_options.splitOnKillEnabled || _hasSplit || enemy == nullptr) return;
  _hasSplit = true;
  if (CarrierController* carrier = _carrier.Get()) carrier->OnInterceptorSplit(*this, enemy->Position());
}

// --- the return --------------------------------------------------------------------------------

void InterceptorController::TickReturn(float dt) {
  if (_hasReachedSpawn) return;
  const engine::Vector2 here = transform()->position();
  const engine::Vector2 delta = _spawnPosition - here;
  const float step = _currentMoveSpeed * RETURN_SPEED_FACTOR * dt;
  TurnToward(delta, dt);
  if (delta.magnitude() <= step) {
    transform()->SetPosition(_spawnPosition);
    _hasReachedSpawn = true;
    CompleteReturn();
  } else {
    transform()->SetPosition(here + delta.normalized() * step);
  }
}

void InterceptorController::CompleteReturn() {
  _isActive = false;
  if (CarrierController* carrier = _carrier.Get()) {
    if (_isSplitInterceptor || _isV4Interceptor) {
      carrier->OnSplitInterceptorReturned(*this);
    } else {
      carrier->OnInterceptorReturned(*this);
    }
  }
  if (!IsInUse()) return;
  if (!_spriteRenderer) {
    EndUse();
    return;
  }
  FadeOut(UseNumber()).Forget();
}

engine::Task<> InterceptorController::FadeOut(int32_t useNumber) {
  engine::Ref<InterceptorController> self(this);
  float elapsed = 0.0f;
  try {
    while (elapsed < FADE_SECONDS) {
      co_await engine::NextFrame();
      if (!self || !IsCurrentUse(useNumber)) co_return;
      elapsed += engine::Time::deltaTime();
      if (engine::SpriteRenderer* sprite = _spriteRenderer.Get()) {
        engine::Color c = sprite->color();
        c.a = std::max(0.0f, 1.0f - elapsed / FADE_SECONDS);
        sprite->SetColor(c);
      }
    }
  } catch (const std::exception& error) {
    RLog::LogError(std::string("사라지는 연출 중 오류: ") + error.what());
  }
  if (self) EndUse(useNumber);
}

// --- weapons -----------------------------------------------------------------------------------

// The pulses leave from the interceptor itself when its fire point is gone; the shots need it.
engine::Vector2 InterceptorController::FirePoint() const {
  if (engine::Transform* point = _interceptorFirePoint.Get()) return point->position();
  return transform()->position();
}

float InterceptorController::ShotPercentageModifier() {
  CarrierController* carrier = _carrier.Get();
  float modifier = carrier != nullptr ? carrier->CommonDamagePercentageModifier : 1.0f;
  if (_options.damageStackEnabled) {
    modifier += _options.damageStackPerAttack / 100.0f * static_cast<float>(_damageStackCount);
    ++_damageStackCount;
  }
  if (_isSpecialInterceptorMode && _relicDamagePercent > 0.0f) modifier += _relicDamagePercent / 100.0f;
  return modifier;
}

void InterceptorController::FireProjectile() {
  CarrierController* carrier = _carrier.Get();
  if (!_interceptorFirePoint || carrier == nullptr) return;
  AudioUtils::RequestPlaySFX("InterceptorAttack", 0.5f, 1.0f);
  const float modifier = ShotPercentageModifier();
  BaseEnemyController* target = _currentTarget.Get();
  const bool hasTarget = engine::IsAlive(target);
  const engine::Vector2 at = hasTarget ? target->Position() : transform()->position();
  DamageResult damage;
  if (auto* calculation = FindBattleService<DamageCalculationManager>()) {
    damage = calculation->CalculateUnitDamage(EUnitType::Carrier, modifier, 0.0f, at);
  } else {
    RLog::LogError("DamageCalculationManager or Carrier is null");
  }
  const engine::Vector2 base = hasTarget ? HeroFacing::SafeNormalized(at - FirePoint()) : engine::Vector2{0.0f, 1.0f};
  int32_t penetration = 0;
  if (_isSpecialInterceptorMode) {
    penetration = std::numeric_limits<int32_t>::max();
  } else {
    penetration = GetPenetrationCountByStage(_evolutionStage);
    if (FindBattleService<ChipEffectManager>() != nullptr) {
      penetration += std::max(0, static_cast<int32_t>(HeroSetup::ChipTotal(EUnitType::Carrier, EChipEffectType::CarrierInterceptorPenetration)));
      penetration += std::max(0, static_cast<int32_t>(HeroSetup::ChipTotal(EUnitType::Carrier, EChipEffectType::UnitPenetrationBonus)));
    }
  }
  const int32_t n = _options.additionalProjectilesPerAttack;
  if (n <= 0) {
    FireSingleProjectile(base, penetration, damage, 0.0f);
  } else {
    for (int32_t i = 0; i <= n; ++i) {
      FireSingleProjectile(base, penetration, damage, static_cast<float>(i) * SIDE_SHOT_SPACING - static_cast<float>(n) * SIDE_SHOT_SPACING * 0.5f);
    }
  }
  if (_evolutionStage >= 3) Fire3rdStageAdditionalProjectiles(base, penetration, damage);
  if (IHordeDungeonService* horde = InterceptorHordeContext()) {
    const std::pair<int32_t, int32_t> fans[] = {
        {HORDE_TURRET_CARRIER_PROJECTILE_BUFF, static_cast<int32_t>(HordeBuffEffectType::TurretCarrierProjectile)},
        {HORDE_HERO_CARRIER_PROJECTILE_BUFF, static_cast<int32_t>(HordeBuffEffectType::HeroCarrierProjectile)}};
    for (const auto& [buff, effectType] : fans) {
      if (!horde->IsBuffActive(buff)) continue;
      const int32_t k = horde->GetBuffValueByEffectType(effectType);
      if (k > 0) FireTurretCarrierBuffProjectiles(base, k, penetration, damage);
    }
  }
  if (!_isEchoInterceptor) carrier->OnInterceptorAttack(FirePoint());
}

// Stage 3 adds two side shots at +45 and -45 degrees to every attack.
void InterceptorController::Fire3rdStageAdditionalProjectiles(engine::Vector2 baseDirection, int32_t penetration,
                                                              const DamageResult& damage) {
  FireSingleProjectile(HeroFacing::Rotate(baseDirection, STAGE3_SIDE_ANGLE), penetration, damage, 0.0f);
  FireSingleProjectile(HeroFacing::Rotate(baseDirection, -STAGE3_SIDE_ANGLE), penetration, damage, 0.0f);
}

void InterceptorController::FireTurretCarrierBuffProjectiles(engine::Vector2 baseDirection, int32_t count, int32_t penetration,
                                                             const DamageResult& damage) {
  if (count < 1 || !_projectilePool) return;
  for (int32_t i = 1; i <= count; ++i) {
    const float angle = BUFF_FAN_SPREAD / static_cast<float>(count + 1) * static_cast<float>(i) - BUFF_FAN_SPREAD * 0.5f;
    FireSingleProjectile(HeroFacing::Rotate(baseDirection, angle), penetration, damage, 0.0f);
  }
}

void InterceptorController::FireSingleProjectile(engine::Vector2 direction, int32_t penetration, const DamageResult& damage, float offset) {
  if (!_projectilePool) return;
  InterceptorProjectile* shot = _projectilePool->Spawn();
  if (shot == nullptr) return;
  shot->transform()->SetPosition(FirePoint() + engine::Vector2{offset, 0.0f});
  float scale = BASE_INTERCEPTOR_SIZE;
  if (_isSpecialInterceptorMode && _relicBulletScale > 1.0f) scale *= _relicBulletScale;
  shot->transform()->SetLocalScale({scale, scale});
  engine::Ref<InterceptorController> self(this);
  shot->SetOnEnemyKillCallback([self](BaseEnemyController* enemy) {
    if (InterceptorController* owner = self.Get()) owner->OnEnemyKilled(enemy);
  });
  shot->Initialize(direction, _unitRace, penetration, damage, this, _options.splitProjectilesOnHitChance, false, nullptr);
  ++_shotsFired;
  if (CarrierController* carrier = _carrier.Get()) carrier->NoteShot();
}

void InterceptorController::SpawnSplitProjectiles(engine::Vector2 hitPosition, engine::Vector2 baseDirection, EUnitRaceType race,
                                                  const DamageResult& source, BaseEnemyController* exclude) {
  if (!_projectilePool) return;
  engine::Vector2 base = baseDirection.sqrMagnitude() > 0.0f ? baseDirection.normalized() : engine::Vector2{0.0f, 1.0f};
  const int32_t count = _options.splitProjectilesCount;
  if (count < 1) return;
  DamageResult damage = source;
  damage.baseDamage *= SPLIT_PROJECTILE_DAMAGE_RATIO;
  damage.finalDamage *= SPLIT_PROJECTILE_DAMAGE_RATIO;
  for (int32_t i = 0; i < count; ++i) {
    InterceptorProjectile* shot = _projectilePool->Spawn();
    if (shot == nullptr) return;
    shot->transform()->SetPosition(hitPosition);
    const float scale = BASE_INTERCEPTOR_SIZE * SPLIT_PROJECTILE_SCALE_RATIO;
    shot->transform()->SetLocalScale({scale, scale});
    const float angle = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * SPLIT_PROJECTILE_SIDE_ANGLE;
    shot->Initialize(HeroFacing::Rotate(base, angle), race, 0, damage, this, 0.0f, true, exclude);
  }
}

void InterceptorController::TriggerPulseWave() {
  BaseEnemyController* target = _currentState == EInterceptorState::AttackingFirstTarget ? _firstTarget.Get() : _currentTarget.Get();
  if (!IsTargetUsable(target) || !_pulsePool) return;
  TriggerPulseWaveInDirection(HeroFacing::SafeNormalized(target->Position() - FirePoint()));
}

void InterceptorController::TriggerPulseWaveInDirection(engine::Vector2 direction) {
  CarrierController* carrier = _carrier.Get();
  if (!_pulsePool || carrier == nullptr) return;
  try {
    PulseProjectile* pulse = _pulsePool->Spawn();
    if (pulse == nullptr) return;
    BaseEnemyController* target = _currentTarget.Get();
    const engine::Vector2 at = engine::IsAlive(target) ? target->Position() : transform()->position();
    DamageResult damage;
    if (auto* calculation = FindBattleService<DamageCalculationManager>()) {
      damage = calculation->CalculateUnitDamage(EUnitType::Carrier, carrier->CommonDamagePercentageModifier, 0.0f, at);
    }
    damage.baseDamage *= 0.25f;
    damage.finalDamage *= 0.25f;
    pulse->Initialize(_options.pulseSlowEffectEnabled, _unitRace, damage, FirePoint(), direction, damage.finalDamage);
    carrier->NotePulse();
  } catch (const std::exception& error) {
    RLog::LogError(std::string("펄스 투사체 발사 실패: ") + error.what());
  }
}

void InterceptorController::FireUltraEnergyPulse() {
  BaseEnemyController* target = _currentTarget.Get();
  if (!_ultraEnergyPulsePool || !engine::IsAlive(target)) return;
  try {
    const engine::Vector2 direction = HeroFacing::SafeNormalized(target->Position() - FirePoint());
    const float modifier = ShotPercentageModifier();
    DamageResult damage;
    if (auto* calculation = FindBattleService<DamageCalculationManager>()) {
      damage = calculation->CalculateUnitDamage(EUnitType::Carrier, modifier, 0.0f, target->Position());
    }
    PulseProjectile* pulse = _ultraEnergyPulsePool->Spawn();
    if (pulse == nullptr) return;
    pulse->Initialize(_options.pulseSlowEffectEnabled, _unitRace, damage, FirePoint(), direction, damage.finalDamage, V4_PULSE_LIFETIME,
                      _ultraEnergyPulseDamage);
    if (CarrierController* carrier = _carrier.Get()) carrier->NotePulse();
  } catch (const std::exception& error) {
    RLog::LogError(std::string("펄스 투사체 발사 실패: ") + error.what());
  }
}

void InterceptorController::TriggerPulseWaveMultiple(engine::Vector2 baseDirection, int32_t count) {
  if (count <= 0 || !_pulsePool) return;
  if (count == 1) {
    TriggerPulseWaveInDirection(baseDirection);
    return;
  }
  for (int32_t i = 0; i < count; ++i) {
    TriggerPulseWaveInDirection(HeroFacing::Rotate(baseDirection, 60.0f / static_cast<float>(count - 1) * static_cast<float>(i) - 30.0f));
  }
}

}  // namespace game
