/*
 * Sets up a Turret hero, chooses targets and launches its pooled homing missiles. Set-up copies
 * the asset's numbers into _card and then stacks horde buffs and chip effects on top, while the
 * setters at the end change the same _card during play. An attack runs from AttackTarget through
 * LaunchMissiles to LaunchMissile, which takes a missile from the pool, fills it from Profile and
 * starts it. Profile reads _card anew at each launch, so a changed speed, lifetime, radius or
 * chance reaches the missiles launched afterwards. The explosion damage multiplier is not part of
 * the profile; CalculateExplosionDamage reads it from _card when it is called.
 */
#include "game/battle/heroes/turret/TurretController.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/tasks/Awaitables.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroAnimation.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/turret/MissileController.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/pools/IObjectPoolService.h"
#include "game/core/util/RLog.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

// The horde buffs the Turret reads: buff ids and the effect types whose values they carry.
constexpr int32_t kTurretHordeMachineCooldownBuff = 100016;
constexpr int32_t kTurretHordeMachineCooldown = 17;
constexpr int32_t kTurretHordeProjectileBuff = 100025;
constexpr int32_t kTurretHordeCarrierProjectile = 26;
constexpr int32_t kTurretHordeDamageRangeBuff = 100029;
constexpr int32_t kTurretHordeGorillaDamageRange = 30;
// These two paths are the keys under which the fallback templates are both registered and looked
// up, so both uses must share the constant.
constexpr const char* kTurretDefaultMissilePath = "Runtime/DefaultMissile";
constexpr const char* kTurretDefaultSmallMissilePath = "Runtime/DefaultSmallMissile";

// Stricter than the test in LaunchMissile: the enemy must also be active in the hierarchy and
// targetable. The engine's object check stands first because the later tests read through the
// pointer.
bool TurretTargetsLivingEnemy(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->gameObject()->activeInHierarchy() && enemy->IsAlive() && enemy->IsTargetable();
}

// A run-time missile when the template gives none: a tinted circle sprite, inactive until pooled.
void BuildTurretDefaultMissile(engine::GameObject& root, engine::Color color, float scale) {
  // Without the sprite the missile still gets its controller and can fly and explode, only with no
  // renderer and an unchanged scale.
  if (auto sprite = engine::AssetDatabase::Default().Load<engine::Sprite>("Sprites/TempCircle")) {
    auto* renderer = root.AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(color);
    renderer->SetSortingOrder(3);
    root.transform()->SetLocalScale({scale, scale});
  }
  root.AddComponent<MissileController>();
  // The template must stay inactive, otherwise the template object itself would act as a missile
  // in the scene.
  root.SetActive(false);
}

}  // namespace

// --- set-up ------------------------------------------------------------------------------------

engine::Task<> TurretController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  // The cast serves only as a type check. It runs before unitData is moved away, and data of
  // another hero type ends set-up here, before the base class has started.
  if (HeroSetup::CastHeroData<TurretDataSO>(unitData, MISSING_DATA_TEXT) == nullptr) co_return;
  co_await UnitController::InitializeAsync(std::move(unitData), slotIndex);
}

// The order matters: the asset values are assigned first, because the buff and chip steps add to
// or scale what is already there. Swapped, the assignment of missileCount would wipe out the extra
// missiles.
void TurretController::ReadHeroData(const TurretDataSO& data) {
  CalculateBaseDamage(1.0f, 0.0f);
  _card.missileSpeed = data.missileSpeed;
  _card.missileLifetime = data.missileLifetime;
  // The row answers "0" for a parameter it lacks, which gives radius 0; only a missing row or a
  // text that is no number keeps the asset's radius.
  _card.explosionRadius = HeroSetup::UpgradeParameter(EUnitType::Turret, "explosionRadius").value_or(data.explosionRadius);
  _card.missileCount = data.maxMissileCount;
  ApplyHordeBuffs();
  ApplyChipEffects();
  SetupComponents();
  // Checked once at set-up (the creation step runs the same set-up before any battle service).
  if (!_effectManager) RLog::LogError("EffectManager를 찾을 수 없습니다!");
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
  InitializeSkinSkills();
  InitializeSkinResource();
  InitializeRelicSkills();
}

// Each row names a buff, the effect type whose value it carries, the rule for combining it and the
// address of the field to change. The shared helper therefore writes straight into BaseCooldown
// and _card, and a new buff needs only another row.
void TurretController::ApplyHordeBuffs() {
  const HordeBuffRow rows[] = {
      {kTurretHordeMachineCooldownBuff, kTurretHordeMachineCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown},
      {kTurretHordeProjectileBuff, kTurretHordeCarrierProjectile, EHordeBuffRule::AddWhenPositive, &_card.missileCount},
      {kTurretHordeDamageRangeBuff, kTurretHordeGorillaDamageRange, EHordeBuffRule::MultiplyPercent,
       &_card.explosionRangeMultiplier}};
  HeroSetup::ApplyHordeBuffs(rows);
}

// Runs after the horde buffs and stacks on them. Without a chip manager the card values stay as
// they are.
void TurretController::ApplyChipEffects() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Turret)) {
    if (effect.effectType == EChipEffectType::TurretRangeDamageAndArea && effect.subEffectValue > 0.0f) {
      // The value is a percentage and several entries compound: two effects of 20 give 1.2 x 1.2 =
      // 1.44, not 1.4.
      _card.explosionRangeMultiplier *= 1.0f + effect.subEffectValue / 100.0f;
    }
    if (effect.effectType == EChipEffectType::TurretMissileCountAndDamage) {
      // The effect value is a float, so it is converted with saturation to keep a huge value from
      // overflowing the integer; zero and negative results add nothing.
      const int32_t extra = engine::SaturateFloatToInt32(effect.effectValue);
      if (extra > 0) _card.missileCount += extra;
    }
  }
}

// Stores for each skin skill whether it exists and its value, with 0 standing in when there is
// none. The flag is kept apart from the number so that a missing skill and a skill with value 0
// stay distinguishable.
void TurretController::InitializeSkinSkills() {
  const std::optional<int32_t> multi =
      ReadSkinSkillValue(EUnitType::Turret, ESkinSkillCategoryType::MultiAttackEveryFourth, ESkinSkillValueRead::FirstEntry);
  _hasMultiAttackSkill = multi.has_value();
  _multiAttackExtraCount = multi.value_or(0);
  const std::optional<int32_t> special =
      ReadSkinSkillValue(EUnitType::Turret, ESkinSkillCategoryType::SpecialAttackOnHit, ESkinSkillValueRead::FirstEntry);
  _hasSpecialAttackOnHitSkill = special.has_value();
  _specialAttackMissileCount = special.value_or(0);
  // A default-constructed profile supplies the super missile multipliers when no effect config is
  // assigned, so the fallback numbers live in one place.
  const MissileProfile missileDefaults;
  _superDirectDamageMultiplier = _skinSkillEffectConfig != nullptr ? _skinSkillEffectConfig->SuperMissileDirectDamageMultiplier()
                                                                   : missileDefaults.superDirectDamageMultiplier;
  _superExplosionDamageMultiplier = _skinSkillEffectConfig != nullptr
                                        ? _skinSkillEffectConfig->SuperMissileExplosionDamageMultiplier()
                                        : missileDefaults.superExplosionDamageMultiplier;
  // Both counters start over here, so attacks and hits counted before this set-up do not carry
  // into it.
  _attackCounter.Reset();
  _superMissileCounter.Configure(_specialAttackHitRequired, EHitCarryRule::ResetToZero);
}

// A skin replaces a template only if it brings one; otherwise the earlier value of the field
// remains.
void TurretController::InitializeSkinResource() {
  if (auto missile = SkinSubObjectTemplate(EUnitType::Turret, "TurretMissile")) _skinMissilePrefab = missile;
  if (auto small = SkinSubObjectTemplate(EUnitType::Turret, "TurretSmallMissile")) _skinSmallMissilePrefab = small;
}

// Also fetches the effect manager, which is why ReadHeroData calls this before it tests
// _effectManager. The animator is looked up only if none is assigned yet.
void TurretController::SetupComponents() {
  UnitController::SetupComponents();
  if (!_animator) _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
  if (_animator) SetAnimationState("Idle");
  _effectManager = engine::Ref<EffectManager>(FindBattleService<EffectManager>());
  EnsureDefaultMissileTemplates();
}

// Fills only the templates that are still empty, so an assigned prefab wins. RegisterOnce lets
// several set-ups share one registered template, and Find then fetches it by the same path. The
// super missile gets no fallback here.
void TurretController::EnsureDefaultMissileTemplates() {
  if (!_missilePrefab) {
    engine::Templates::RegisterOnce(kTurretDefaultMissilePath, [](engine::GameObject& root) {
      BuildTurretDefaultMissile(root, {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}, 3.0f);
    });
    _missilePrefab = engine::Templates::Find(kTurretDefaultMissilePath);
  }
  if (!_smallMissilePrefab) {
    engine::Templates::RegisterOnce(kTurretDefaultSmallMissilePath, [](engine::GameObject& root) {
      BuildTurretDefaultMissile(root, {1.0f, 0.0f, 0.0f, 1.0f}, 0.2f);
    });
    _smallMissilePrefab = engine::Templates::Find(kTurretDefaultSmallMissilePath);
  }
}

// The meaning of arg1 depends on the rank: a delay at rank 0, a zone damage multiplier at rank 5
// and an ignite duration at rank 10. Rows of other ranks change nothing.
void TurretController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    case 0:
      _relicExplosionDelay = row.arg1;
      _relicDamagePercent = row.arg2;
      break;
    case 5: _relicZoneDamageMultiplier = row.arg1; break;
    case 10: _relicIgniteDuration = row.arg1; break;
    default: break;
  }
}

void TurretController::Cleanup() {
  UnitController::Cleanup();
  // The queue and its draining flag are cleared together; a flag left set beside an empty queue
  // would claim that a drain is still running.
  _igniteExplosionQueue.clear();
  _igniteExplosionDraining = false;
}

// --- attack ------------------------------------------------------------------------------------

bool TurretController::CanAttack() const { return IsAlive() && CanAttackNow(); }

// The guard makes the doubling happen on the first successful activation only; a plain repeat
// would turn 2x into 4x.
void TurretController::ActivateUltraEnergyMode() {
  if (TryActivateUltraEnergyOnce()) _card.explosionRangeMultiplier *= 2.0f;
}

float TurretController::CalculateExplosionDamage(float percentageModifiers, engine::Vector2 targetPosition) {
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    // Subtracting 1 turns the card's multiplier into a bonus that can be added to the modifiers. A
    // multiplier of 1.5 with modifiers of 1.0 passes 1.5 - 1 + 1.0 = 1.5.
    return damage->CalculateExplosionDamage(EUnitType::Turret, _card.explosionDamageMultiplier - 1.0f + percentageModifiers,
                                            targetPosition);
  }
  // Without a damage manager the result is a plain product of BaseDamage and the two factors, and
  // the target position plays no part.
  return BaseDamage * percentageModifiers * _card.explosionDamageMultiplier;
}

// Launches the volley at once, while the extra skin attacks and the return to idle run on as tasks
// that are not waited for. Only attacks that come through here advance _attackCounter; the chip
// volleys call LaunchMissiles directly and do not.
void TurretController::AttackTarget(BaseEnemyController* target) {
  if (target == nullptr) return;
  SetAnimationState("Attack");
  LaunchMissiles(target, true);
  if (_hasMultiAttackSkill && _attackCounter.CountAttack()) TriggerMultiAttackSkillAsync().Forget();
  ReturnToIdleAsync().Forget();
}

engine::Task<> TurretController::ReturnToIdleAsync() {
  const engine::CancellationToken token = engine::GetCancellationTokenOnDestroy(this);
  // The wait is bound to the Turret's destruction. A cancelled wait must return before the next
  // line, which would otherwise touch a destroyed object.
  if (co_await engine::SuppressCancellationThrow(engine::Delay(IDLE_RETURN_MS, engine::DelayType::Scaled, token))) co_return;
  SetAnimationState("Idle");
}

// Returns one angle in degrees per missile, the left half first. Left angles spread evenly from
// 120 to 160 and right angles from 60 down to 20, with the odd missile going right. Five missiles
// give 120, 160, 60, 40, 20; three give 140, 60, 20. Zero or a negative count gives an empty list,
// so the volley launches nothing.
std::vector<float> TurretController::CalculateLaunchAngles(int32_t count) {
  if (count <= 0) return {};
  if (count == 1) return {140.0f};
  if (count == 2) return {150.0f, 30.0f};
  std::vector<float> angles(static_cast<size_t>(count));
  const int32_t left = count / 2;
  const int32_t right = count - left;
  for (int32_t i = 0; i < left; ++i) {
    angles[static_cast<size_t>(i)] =
        left == 1 ? 140.0f : 120.0f + 40.0f * static_cast<float>(i) / static_cast<float>(left - 1);
  }
  for (int32_t j = 0; j < right; ++j) {
    // Dividing by right - 1 cannot hit zero: counts below 3 have returned already, so right is at
    // least 2. The left side can be 1 and therefore has its own case.
    angles[static_cast<size_t>(left + j)] = 60.0f - 40.0f * static_cast<float>(j) / static_cast<float>(right - 1);
  }
  return angles;
}

// Picks evenly among the enemies that pass the filter: it counts them, draws an index below that
// count and walks the list again to the chosen one. Both passes must use the same test, or the
// index could point past the last match. Returns null when no enemy qualifies.
BaseEnemyController* TurretController::GetRandomEnemy() {
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr) return nullptr;
  const std::vector<BaseEnemyController*>& alive = enemies->AliveEnemies();
  const auto count = std::count_if(alive.begin(), alive.end(), TurretTargetsLivingEnemy);
  if (count == 0) return nullptr;
  int32_t index = BattleRandom().Range(0, static_cast<int32_t>(count));
  for (BaseEnemyController* enemy : alive) {
    if (!TurretTargetsLivingEnemy(enemy)) continue;
    if (index-- == 0) return enemy;
  }
  return nullptr;
}

// Unlike GetRandomEnemy, this draws once from the unfiltered list and tests only that entry, so it
// can return null although other enemies would qualify.
BaseEnemyController* TurretController::PickAliveEntry() {
  auto* enemies = FindBattleService<EnemyManager>();
  if (enemies == nullptr) return nullptr;
  const std::vector<BaseEnemyController*>& alive = enemies->AliveEnemies();
  if (alive.empty()) return nullptr;
  BaseEnemyController* enemy = alive[static_cast<size_t>(BattleRandom().Range(0, static_cast<int32_t>(alive.size())))];
  return TurretTargetsLivingEnemy(enemy) ? enemy : nullptr;
}

void TurretController::LaunchMissiles(BaseEnemyController* target, bool allowChipAdditionalAttacks) {
  ++_statistics.volleys;
  AudioUtils::RequestPlaySFX("TurretAttack", 1.0f, 1.0f);
  const std::vector<float> angles = CalculateLaunchAngles(_card.missileCount);
  for (size_t i = 0; i < angles.size(); ++i) {
    BaseEnemyController* missileTarget = target;
    // The first missile keeps the given target. Each later one draws its own, possibly the same
    // enemy again, and falls back to the given target if none can be drawn.
    if (i > 0) {
      if (BaseEnemyController* other = GetRandomEnemy()) missileTarget = other;
    }
    PlayMuzzleFlashEffect(angles[i]);
    LaunchMissile(EMissileKind::Main, transform()->position(), missileTarget, angles[i]);
  }
  // The extra volleys come in with false and stop here; without this return each of them could
  // trigger further ones.
  if (!allowChipAdditionalAttacks) return;
  AdditionalAttackPolicy policy;
  policy.firstWaitMs = 500;
  policy.gapMs = [] { return 300; };
  // The target is drawn when the extra volley fires, not when it is scheduled, since the original
  // target may be dead by then. With no enemy left that volley is skipped.
  auto volley = [this] {
    BaseEnemyController* extra = GetRandomEnemy();
    if (extra != nullptr) LaunchMissiles(extra, false);
  };
  _chipAttacks.TryTrigger(*this, EUnitType::Turret, policy, volley).Forget();
}

// Main and chained missiles share one template. The super template may be empty, in which case
// LaunchMissile returns null without logging.
const TurretController::Template& TurretController::PrefabOf(EMissileKind kind) const {
  switch (kind) {
    case EMissileKind::Small: return GetActiveSmallMissilePrefab();
    case EMissileKind::Super: return _superMissilePrefab;
    case EMissileKind::Main:
    case EMissileKind::Chained: break;
  }
  return GetActiveMissilePrefab();
}

// Starts from the card values shared by all kinds and then overrides what differs. The switch must
// come after the shared assignments, or they would overwrite the special values.
MissileProfile TurretController::Profile(EMissileKind kind) const {
  MissileProfile p;
  p.speed = _card.missileSpeed;
  p.lifetime = _card.missileLifetime;
  p.explosionRadius = _card.explosionRadius;
  p.explosionRangeMultiplier = _card.explosionRangeMultiplier;
  p.hasIgniteEffect = _card.hasIgniteEffect;
  p.hasIgniteOnPath = _card.hasIgniteOnPath;
  p.hasDamageOnPath = _card.hasDamageOnPath;
  p.pathDamageMultiplier = _card.pathDamageMultiplier;
  p.smallMissileChainChance = _card.smallMissileChainChance;
  p.damagePercentageModifier = _card.damagePercentageModifier;
  p.hasLightningOnKill = _card.hasLightningOnKill;
  switch (kind) {
    case EMissileKind::Main: break;
    case EMissileKind::Chained: p.isChained = true; break;
    case EMissileKind::Small:
      // Small missiles scale from the current card, so upgrades carry over: a card speed of 10
      // gives 15, and a lifetime of 2 s gives 1.4 s. Ignition and path damage are switched off
      // whatever the card says.
      p.speed = 1.5f * _card.missileSpeed;
      p.lifetime = 0.7f * _card.missileLifetime;
      p.explosionRadius = 0.6f * _card.explosionRadius;
      p.convergenceSpeed = 20.0f;
      p.orbitRadius = 1.0f;
      p.orbitSpeed = 270.0f;
      p.hasIgniteEffect = p.hasIgniteOnPath = p.hasDamageOnPath = false;
      p.smallMissileExplosionChance = _card.smallMissileExplosionChance;
      p.hasIntenseExplosion = _card.explosionOnHit;
      p.isSmall = true;
      break;
    case EMissileKind::Super:
      p.speed = 1.2f * _card.missileSpeed;
      p.lifetime = 0.8f * _card.missileLifetime;
      // The super missile has its own radius and a fixed range multiplier of 1, so range buffs,
      // chips and ultra energy do not enlarge its explosion. Speed and lifetime still follow the
      // card.
      p.explosionRadius = _superMissileExplosionRadius;
      p.explosionRangeMultiplier = 1.0f;
      p.convergenceSpeed = 18.0f;
      p.orbitRadius = 1.5f;
      p.orbitSpeed = 220.0f;
      p.hasIgniteEffect = p.hasIgniteOnPath = p.hasDamageOnPath = false;
      p.smallMissileChainChance = 0.0f;
      p.damagePercentageModifier = 1.0f;
      p.hasLightningOnKill = false;
      // A super missile carries both flags, so code that tests isChained also matches it.
      p.isChained = true;
      p.isSuper = true;
      p.superDirectDamageMultiplier = _superDirectDamageMultiplier;
      p.superExplosionDamageMultiplier = _superExplosionDamageMultiplier;
      break;
  }
  return p;
}

// Returns the launched missile, or null if the target is gone or dead, or if the pool service,
// template or instance is missing. Callers must expect null. Failures are logged for main
// missiles, and for chained ones only when spawning fails.
MissileController* TurretController::LaunchMissile(EMissileKind kind, engine::Vector2 start, BaseEnemyController* target,
                                                   float angle) {
  const bool isMain = kind == EMissileKind::Main;
  if (target == nullptr || !engine::IsAlive(target) || !target->IsAlive()) return nullptr;
  IObjectPoolService* pools = nullptr;
  ServiceAccessor::TryGet<IObjectPoolService>(pools);
  if (pools == nullptr) {
    if (isMain) RLog::LogError("ObjectPoolManager를 찾을 수 없습니다");
    return nullptr;
  }
  const Template& prefab = PrefabOf(kind);
  if (!prefab) return nullptr;
  auto pool = pools->GetPool<MissileController>(prefab);
  MissileController* missile = pool != nullptr ? pool->Spawn() : nullptr;
  if (missile == nullptr) {
    if (isMain) RLog::LogError("미사일 생성 실패: 메인 미사일");
    if (kind == EMissileKind::Chained) RLog::LogError("연쇄 미사일 생성 실패");
    return nullptr;
  }
  missile->transform()->SetPosition(start);
  // The roll of the launch's damage query still counts toward the horde's critical stacks.
  if (isMain || kind == EMissileKind::Chained) CalculateCurrentDamage(_card.damagePercentageModifier, 0.0f, target->Position());
  // Spawning resets a pooled missile's options, so everything must be set after Spawn and before
  // Launch. A missile launched earlier would start without its target, angle and owner.
  missile->Configure(Profile(kind), UnitRace());
  missile->SetTarget(target);
  missile->SetTurretController(this);
  missile->SetLaunchAngle(angle);
  missile->Launch();
  // Counts only missiles that were really launched, since the failed attempts have returned above.
  ++_statistics.missiles;
  if (isMain) PlayMuzzleFlashEffect(angle);
  return missile;
}

void TurretController::SetAnimationState(const std::string& stateName) {
  HeroAnimation::SetTriggerState(_animator.Get(), stateName);
}

EffectManager* TurretController::Effects() const { return _effectManager.Get(); }

void TurretController::PlayMuzzleFlashEffect(float launchAngle) {
  engine::Transform* muzzle = _muzzlePoint.Get();
  // The flash is optional: with no effect manager or no muzzle point the launch goes on without
  // it.
  if (Effects() == nullptr || muzzle == nullptr) return;
  // Not waited for; a failure of the flash, at once or while its pool is first made, is logged.
  const engine::Vector3 position(muzzle->position());
  // The effect's zero rotation corresponds to a launch angle of 90 degrees, so an angle of 140
  // becomes a rotation of 50. Position and rotation are captured by value because the effect may
  // start after this method has returned.
  const engine::Vector3 rotation{0.0f, 0.0f, launchAngle - 90.0f};
  enemyeffects::Play(
      [position, rotation](EffectManager& effects) {
        return effects.PlayEffectAsync(EEffectType::TurretMuzzleFlash, position, rotation, nullptr);
      },
      "터렛 머즐 플래시 재생 실패: ");
}

// --- card setters ------------------------------------------------------------------------------

void TurretController::ModifyDamageMultiplier(float multiplier) {
  _card.directDamageMultiplier = std::max(0.01f, _card.directDamageMultiplier + multiplier);
  _card.explosionDamageMultiplier = std::max(0.01f, _card.explosionDamageMultiplier + multiplier);
}

// The amount is added in cooldown units, so a negative value makes the Turret fire faster;
// MIN_COOLDOWN is the floor.
void TurretController::ModifyCooldown(float amount) { BaseCooldown = std::max(MIN_COOLDOWN, BaseCooldown + amount); }

// Takes a cooldown change, not a rate: a positive amount slows the attacks.
void TurretController::ModifyAttackSpeed(float amount) { ModifyCooldown(amount); }

// Keeps at least one missile, since a count of zero would make CalculateLaunchAngles return no
// angles. Small missiles, in contrast, may drop to zero.
void TurretController::ModifyMissileCount(int32_t amount) { _card.missileCount = std::max(1, _card.missileCount + amount); }

void TurretController::ModifySmallMissileCount(int32_t amount) {
  _card.smallMissileCount = std::max(0, _card.smallMissileCount + amount);
}

void TurretController::SetSmallMissileExplosionChance(float chance) {
  // Takes a percentage and stores a fraction: 25 becomes 0.25, and 150 is capped at 1.
  _card.smallMissileExplosionChance = std::clamp(chance / 100.0f, 0.0f, 1.0f);
}

void TurretController::ModifyIgniteDamageMultiplier(float multiplier) {
  _card.igniteDamageMultiplier = std::max(0.1f, _card.igniteDamageMultiplier + multiplier);
}

void TurretController::ModifyDirectDamageMultiplier(float multiplier) {
  _card.directDamageMultiplier = std::max(0.1f, _card.directDamageMultiplier + multiplier);
}

// Replaces the stored modifier instead of adding to it, so the last call wins.
void TurretController::ModifyDamagePercentage(float modifier) { _card.damagePercentageModifier = std::max(0.1f, modifier); }

void TurretController::EnableBurnAfterExplosion(float duration) {
  _card.burnDuration = duration;
  _card.hasBurnAfterExplosion = true;
}

void TurretController::SetSmallMissileChainChance(float chance) {
  // Expects a fraction from 0 to 1, unlike the explosion chance above; passing 25 would be clamped
  // to 1 and mean certainty.
  _card.smallMissileChainChance = std::clamp(chance, 0.0f, 1.0f);
}

void TurretController::ModifyExplosionDamageMultiplier(float multiplier) {
  // Multiplies, whereas ModifyDamageMultiplier adds to the same field, so the order of mixed calls
  // matters: from 1.0, adding 0.5 and then doubling gives 3.0, the reverse gives 2.5.
  _card.explosionDamageMultiplier = std::max(0.1f, _card.explosionDamageMultiplier * multiplier);
}

void TurretController::ModifyMissileSpeed(float amount) { _card.missileSpeed = std::max(1.0f, _card.missileSpeed + amount); }

void TurretController::ModifyMissileLifetime(float amount) {
  // The floor applies to the card value. Small missiles take 0.7 of it and super missiles 0.8, so
  // at 0.5 s they live 0.35 s and 0.4 s.
  _card.missileLifetime = std::max(0.5f, _card.missileLifetime + amount);
}

// Sets the duration outright with a floor of 0.5 and does not switch the burn on;
// EnableBurnAfterExplosion does that.
void TurretController::ModifyBurnDuration(float duration) { _card.burnDuration = std::max(0.5f, duration); }

}  // namespace game
