/*
 * Drives a hero from set-up through its attack loop and supplies the damage, critical, target and
 * skill helpers its subclasses use. InitializeAsync readies the shared state and then the hero's
 * own; after that Update attacks whenever the cooldown has run out and a target is in range.
 * Readiness is not stored: it follows from _lastAttackTime, BaseCooldown and the acceleration
 * factor, so code that shortens a cooldown moves the time stamp back. Services that cannot be
 * found lead to a neutral answer such as no target, factor 1 or plain base damage.
 */
#include "game/battle/heroes/kit/UnitController.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/SceneTime.h"
#include "game/battle/vordan/BaseSystemManager.h"
#include "game/battle/heroes/kit/CooldownAccelerationManager.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/stage/StageManager.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/util/RLog.h"
#include "game/data/units/HeroUnitDataSO.h"
#include "game/modes/ark/ArkManager.h"
#include "game/scenes/SceneManager.h"

namespace game {

namespace {

// Both bounds belong to the range: 4000 and 4999 count, 3999 and 5000 do not.
constexpr int32_t HORDE_STAGE_MIN = 4000;
constexpr int32_t HORDE_STAGE_MAX = 4999;

}  // namespace

// The hero level from which ultra-energy mode is open. Marine has no entry because its unlock goes
// by rank; another hero without an entry stays locked.
const std::map<EUnitType, int32_t>& UnitController::UltraEnergyUnlockLevels() {
  static const std::map<EUnitType, int32_t> levels{
      {EUnitType::Turret, 18},   {EUnitType::Dragoon, 14}, {EUnitType::Archon, 10},  {EUnitType::Vessel, 10},
      {EUnitType::DrFrost, 14},  {EUnitType::Carrier, 18}, {EUnitType::Marauder, 10}, {EUnitType::Ninja, 14},
      {EUnitType::Templer, 14},  {EUnitType::Thor, 18},    {EUnitType::AirMan, 10}};
  return levels;
}

// --- engine hooks ------------------------------------------------------------------------------

void UnitController::Awake() { SetupComponents(); }

void UnitController::Start() {
  // Mirroring needs _isInitialized, so InitializeBase must have run by now; this file does not try
  // again later.
  StartBehavior();
  SkinEquipped();
}

void UnitController::Update() {
  if (!_isInitialized || _currentState == EUnitState::Dead) return;
  if (CanAttack()) {
    // The time stamp moves only in ExecuteAttack, so a ready hero without a target keeps its
    // attack and strikes in the first frame one appears.
    if (BaseEnemyController* target = GetPriorityTarget()) ExecuteAttack(target);
  }
  // Runs in frames without an attack too, and while the hero is moving.
  UpdateUnitSpecific();
}

void UnitController::OnDestroy() { Cleanup(); }

// --- life cycle --------------------------------------------------------------------------------

engine::Task<> UnitController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  // Keeps a copy of the pointer before the parameter is moved into the hero's own set-up below.
  _unitData = unitData;
  co_await InitializeBase(slotIndex);
  co_await InitializeUnitSpecific(std::move(unitData));
  // The cooldown is the one the hero's own set-up gave it.
  if (engine::IsAlive(this) && FirstAttackReadyAtOnce()) _lastAttackTime = engine::SceneTime::time() - BaseCooldown;
}

engine::Task<> UnitController::InitializeBase(int32_t slotIndex) {
  _currentState = EUnitState::Idle;
  _slotIndex = slotIndex;
  _isInitialized = true;
  // Makes the first attack ready at once: at time 10 with a cooldown of 2 the stamp becomes 8, so
  // 2 seconds count as elapsed. If the hero's set-up then raises the cooldown to 3, that is too
  // little, which is why InitializeAsync may set the stamp again.
  _lastAttackTime = engine::SceneTime::time() - BaseCooldown;
  return engine::CompletedTask();
}

void UnitController::ForceStopAllActions() {
  // Set before the hook, so an override of OnForceStop already sees Idle. The cooldown is left as
  // it is.
  _currentState = EUnitState::Idle;
  OnForceStop();
}

void UnitController::StartBehavior() {
  _isFlipSprite = false;
  if (!_isInitialized || !HeroFacing::ShouldFlip(transform()->position().x)) return;
  // With a flip target, a negative x scale mirrors that object and its children together. Without
  // one, the sprites are flipped singly, inactive ones included, so one shown later faces the
  // right way as well.
  if (engine::GameObject* flip = _flipTargetObject.Get()) {
    engine::Vector2 scale = flip->transform()->localScale();
    // Assigned rather than negated, so a second run keeps the mirroring instead of undoing it.
    scale.x = -1.0f;
    flip->transform()->SetLocalScale(scale);
  } else {
    for (engine::SpriteRenderer* sprite : GetComponentsInChildren<engine::SpriteRenderer>(true)) sprite->SetFlipX(true);
  }
  _isFlipSprite = true;
}

// Swaps in the worn skin's animator controller. No source, no path or no animator is a normal case
// and returns silently; a missing resource manager or a failed load is logged. In all of these the
// current controller stays.
void UnitController::SkinEquipped() {
  if (IsArkMode()) return;
  const IUnitSkinResourceSource* skins = HeroNeighbour<IUnitSkinResourceSource>();
  const std::optional<std::string> path = skins != nullptr ? skins->GetEquippedSkinAnimatorPath(UnitType()) : std::nullopt;
  if (!path) return;
  engine::Animator* animator = GetComponentInChildren<engine::Animator>(true);
  if (animator == nullptr) return;
  ResourceManager* resources = FindBattleService<ResourceManager>();
  if (resources == nullptr) {
    RLog::LogError("[UnitController] ResourceManager를 찾을 수 없음");
    return;
  }
  std::shared_ptr<const engine::AnimatorController> controller = resources->LoadResource<engine::AnimatorController>(*path);
  if (!controller) {
    RLog::LogError("[UnitController] 애니메이터 컨트롤러 로드 실패: " + *path);
    return;
  }
  animator->SetRuntimeAnimatorController(std::move(controller));
}

// --- attack loop -------------------------------------------------------------------------------

bool UnitController::CanAttack() const {
  // Attacking does not block: ExecuteAttack leaves the hero in that state, and the cooldown alone
  // paces the next attack.
  if (_currentState == EUnitState::Moving || _currentState == EUnitState::Dead) return false;
  return CanAttackNow();
}

float UnitController::GetCooldownAcceleration() const {
  CooldownAccelerationManager* cooldowns = GetCooldownAccelerationManager();
  // A factor of 1 leaves the cooldown at its plain length.
  return cooldowns != nullptr ? cooldowns->GetTotalAcceleration(UnitType(), UnitRace()) : 1.0f;
}

float UnitController::GetAcceleratedElapsedTime() const {
  // Acceleration stretches the elapsed time instead of shortening BaseCooldown. With a cooldown of
  // 2 and a factor of 1.25 the hero is ready after 1.6 seconds, since 1.6 * 1.25 = 2. A changed
  // factor applies to the whole time since the last attack.
  return (engine::SceneTime::time() - _lastAttackTime) * GetCooldownAcceleration();
}

bool UnitController::CanAttackNow() const { return BaseCooldown <= GetAcceleratedElapsedTime(); }

void UnitController::ExecuteAttack(BaseEnemyController* target) {
  // Stamped before AttackTarget, so an attack that calls AccelerateCooldown shortens the new
  // cooldown and is not overwritten afterwards.
  _lastAttackTime = engine::SceneTime::time();
  _currentState = EUnitState::Attacking;
  NotifyAttackToHordeDungeon();
  AttackTarget(target);
}

// Cuts the remaining cooldown by a percentage. With a cooldown of 4, a last attack at 10 and now
// 11, 3 seconds remain; 50 percent moves the stamp to 11 + 1.5 - 4 = 8.5, which leaves 1.5. The
// remainder is in plain seconds, without the acceleration factor.
void UnitController::AccelerateCooldown(float percent) {
  if (percent <= 0.0f) return;
  const float now = engine::SceneTime::time();
  const float remaining = std::max(0.0f, _lastAttackTime + BaseCooldown - now);
  if (remaining <= 0.0f) return;
  _lastAttackTime = now + (1.0f - percent / 100.0f) * remaining - BaseCooldown;
  // Above 100 the formula would put the stamp earlier than a full cooldown ago; this pins it to
  // exactly ready and records the moment of the reset.
  if (percent >= 100.0f) {
    _lastCooldownResetTime = now;
    _lastAttackTime = now - BaseCooldown;
  }
}

// --- targets -----------------------------------------------------------------------------------

bool UnitController::GetPriorityTargetSetting() const {
  // An unset preference reads as 1, so priority targeting is on by default; a stored value other
  // than 1 turns it off.
  return engine::Prefs::Default().GetInt(PRIORITY_TARGET_KEY, 1) == 1;
}

BaseEnemyController* UnitController::GetNearestEnemy() {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  return detection->GetNearestEnemy(BaseRange, CanDetectStealth(), transform()->position());
}

BaseEnemyController* UnitController::GetPriorityTarget() {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  return detection->GetPriorityTarget(BaseRange, CanDetectStealth(), GetPriorityTargetSetting(), transform()->position());
}

BaseEnemyController* UnitController::GetPriorityTargetMaxRange() {
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  // Differs from GetPriorityTarget in the range alone: the fixed maximum replaces BaseRange.
  return detection->GetPriorityTarget(PRIORITY_TARGET_MAX_RANGE, CanDetectStealth(), GetPriorityTargetSetting(),
                                      transform()->position());
}

// --- manager lookups ---------------------------------------------------------------------------

// The battle's services (detection, cooldowns) are looked up on each use and never kept: the
// battle's cleanup unregisters and frees them while the heroes may still stand for a frame before
// the next scene. The managers that are components are held by Ref, which notices their end.
DetectionManager* UnitController::GetDetectionManager() {
  DetectionManager* detection = FindBattleService<DetectionManager>();
  // A manager that exists but is not yet initialised counts as absent, so callers have one null
  // case to handle.
  return detection != nullptr && detection->IsInitialized() ? detection : nullptr;
}

BaseSystemManager* UnitController::GetBaseSystemManager() {
  // Looks up again while the reference is empty, so a manager that appears late is still picked
  // up.
  if (!_baseSystemManager) _baseSystemManager = engine::Ref<BaseSystemManager>(FindBattleService<BaseSystemManager>());
  return _baseSystemManager.Get();
}

DamageCalculationManager* UnitController::GetDamageCalculationManager() {
  if (!_damageCalculationManager) _damageCalculationManager = engine::Ref<DamageCalculationManager>(FindBattleService<DamageCalculationManager>());
  return _damageCalculationManager.Get();
}

CooldownAccelerationManager* UnitController::GetCooldownAccelerationManager() const {
  CooldownAccelerationManager* cooldowns = FindBattleService<CooldownAccelerationManager>();
  return cooldowns != nullptr && cooldowns->IsInitialized() ? cooldowns : nullptr;
}

IRelicSkillSource* UnitController::GetRelicManager() {
  if (_relicManager == nullptr) _relicManager = HeroNeighbour<IRelicSkillSource>();
  // The kept source is tested on every call; one that is not initialised is dropped, and the next
  // call asks afresh.
  if (_relicManager != nullptr && !_relicManager->IsInitialized()) _relicManager = nullptr;
  return _relicManager;
}

bool UnitController::IsArkMode() {
  ArkManager* ark = FindBattleService<ArkManager>();
  return ark != nullptr && ark->IsArkMode();
}

// --- damage ------------------------------------------------------------------------------------

void UnitController::CalculateBaseDamage(float percentageModifiers, float additionalDamage) {
  // Without the manager BaseDamage keeps its earlier value, which the fallbacks below then use.
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    BaseDamage = damage->CalculateBaseDamageOnly(UnitType(), percentageModifiers, additionalDamage, {}, SteampackFlag());
  }
}

DamageResult UnitController::CalculateCurrentDamage(float percentageModifiers, float additionalDamage,
                                                    engine::Vector2 targetPosition) {
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    return damage->CalculateUnitDamage(UnitType(), percentageModifiers, additionalDamage, targetPosition,
                                       SteampackFlag(), 0.0f);
  }
  // The fallback ignores modifiers, extra damage and target position: base and final damage are
  // both BaseDamage, with a multiplier of 1.
  DamageResult result;
  result.baseDamage = BaseDamage;
  result.finalDamage = BaseDamage;
  result.calculationData = DamageCalculationData(UnitType(), BaseDamage, 1.0f);
  return result;
}

float UnitController::CalculateExplosionDamage(float percentageModifiers, engine::Vector2 targetPosition) {
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    return damage->CalculateExplosionDamage(UnitType(), percentageModifiers, targetPosition);
  }
  // The modifier acts as a plain factor here: 0.5 on a BaseDamage of 40 gives 20.
  return BaseDamage * percentageModifiers;
}

bool UnitController::CalculateCriticalHit(EUnitType unitType, bool isSteampackActive) {
  return CalculateCriticalHit(unitType, 0.0f, isSteampackActive);
}

bool UnitController::CalculateCriticalHit(EUnitType unitType, float additionalCritChance, bool isSteampackActive) {
  DamageCalculationManager* damage = GetDamageCalculationManager();
  if (damage == nullptr) return false;
  // Marine as the argument stands for this hero: its own type takes over. If the hero really is a
  // Marine, its own steampack flag replaces the argument; otherwise the passed flag stays.
  if (unitType == EUnitType::Marine) {
    unitType = UnitType();
    if (unitType == EUnitType::Marine) isSteampackActive = SteampackFlag();
  }
  return RollCritical(*damage, unitType, additionalCritChance, isSteampackActive);
}

bool UnitController::RollCritical(DamageCalculationManager& damage, EUnitType unitType, float extraChance,
                                  bool steampack) {
  const float chance = damage.GetUnitCriticalInfo(unitType, extraChance, steampack).chance;
  // The comparison is strict: at a chance of 0.25 a draw of 0.2 is critical and a draw of 0.25 is
  // not.
  return BattleRandom().Value() < chance;
}

bool UnitController::CalculateCriticalHitStatic(EUnitType unitType, bool isSteampackActive) {
  return CalculateCriticalHitStatic(unitType, 0.0f, isSteampackActive);
}

// Needs no hero object, so the type and the steampack flag are taken as given, without the Marine
// substitution of the member version. Only a roll that succeeds on a horde stage is reported to
// the horde service.
bool UnitController::CalculateCriticalHitStatic(EUnitType unitType, float additionalCritChance, bool isSteampackActive) {
  DamageCalculationManager* damage = FindBattleService<DamageCalculationManager>();
  if (damage == nullptr || !RollCritical(*damage, unitType, additionalCritChance, isSteampackActive)) return false;
  if (IsHordeDungeonStage()) {
    if (auto* horde = HeroNeighbour<IHordeDungeonService>()) horde->OnCriticalHit(unitType);
  }
  return true;
}

// --- horde dungeon -----------------------------------------------------------------------------

bool UnitController::IsHordeDungeonStage() {
  auto* scenes = FindBattleService<SceneManager>();
  auto* stages = FindBattleService<StageManager>();
  // The stage data is checked as well because it may be null while both managers exist.
  if (scenes == nullptr || stages == nullptr || stages->CurrentStageData == nullptr) return false;
  if (scenes->CurrentGameMode != GameModeType::Horde) return false;
  const int32_t stageId = stages->CurrentStageData->stageID;
  return stageId >= HORDE_STAGE_MIN && stageId <= HORDE_STAGE_MAX;
}

void UnitController::NotifyAttackToHordeDungeon() {
  auto* horde = HeroNeighbour<IHordeDungeonService>();
  if (horde != nullptr && IsHordeDungeonStage()) horde->OnUnitAttack(UnitType());
}

// --- ultra-energy mode -------------------------------------------------------------------------

void UnitController::ActivateUltraEnergyMode() {
  // Repeated calls change nothing once the mode is on. A call made while the hero is still locked
  // has no lasting effect, so it can be made again after a level-up.
  if (_isUltraEnergyMode || IsArkMode()) return;
  if (IsUltraEnergyUnlocked()) _isUltraEnergyMode = true;
}

bool UnitController::IsUltraEnergyUnlocked() const {
  if (UnitType() == EUnitType::Marine) {
    auto* upgrades = HeroNeighbour<IHeroUpgradeSource>();
    if (upgrades == nullptr) return false;
    const int32_t rank = IsArkMode() ? 0 : upgrades->CurrentRankID();
    // For whole ranks this means at least the unlock rank. Ark mode counts as rank 0 whatever the
    // account has reached.
    return rank > MARINE_ULTRA_ENERGY_UNLOCK_RANK - 1;
  }
  const auto& levels = UltraEnergyUnlockLevels();
  auto entry = levels.find(UnitType());
  auto* units = HeroNeighbour<IUnitLevelSource>();
  if (entry == levels.end() || units == nullptr) return false;
  // The listed level itself is enough: a Turret opens at 18 and is still locked at 17.
  return units->GetUnitLevel(UnitType()) >= entry->second;
}

// --- relic skills ------------------------------------------------------------------------------

void UnitController::InitializeRelicSkills() {
  // Cleared ahead of the early returns, so a repeated call that finds no usable skill leaves
  // nothing of the former one behind.
  _hasRelicSkill = false;
  _relicSkillDataList.clear();
  _relicSkillRank = 0;
  if (RelicSkillType() == ERelicSkillType::None || IsArkMode()) return;
  IRelicSkillSource* relics = GetRelicManager();
  if (relics == nullptr) return;
  std::optional<int32_t> rank = relics->CanUseRelicSkill(RelicSkillType());
  if (!rank) return;
  _hasRelicSkill = true;
  _relicSkillRank = *rank;
  _relicSkillDataList = relics->GetRelicSkillDataList(RelicSkillType(), *rank);
  // Comes last so that the hero's effect hook can already read the flag, the rank and the full row
  // list.
  ApplyRelicSkillEffect();
}

void UnitController::ApplyRelicSkillEffect() {
  // Calls the hook once per row in list order; an empty list applies nothing, although
  // _hasRelicSkill is true.
  for (const RelicSkillDataData& row : _relicSkillDataList) OnApplyRelicRankEffect(row);
}

}  // namespace game
