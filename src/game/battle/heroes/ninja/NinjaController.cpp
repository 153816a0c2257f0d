/*
 * Runs the ninja's chained strikes and keeps the card, chip, relic and skin state that shapes
 * them. ReadHeroData fills that state; AttackTarget then starts a sequence, and _isAttacking keeps
 * a second from starting beside it. A sequence plays the start animation, runs its chains side by
 * side and waits for them before the end animation. The chains share a locked set of enemy ids, so
 * that two extra strikes do not reserve one enemy at the same time. Coroutines that go on after a
 * wait hold a Ref to the controller and test it first, since the object may be gone.
 */
#include "game/battle/heroes/ninja/NinjaController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/tasks/Awaitables.h"
#include "engine/time/Clock.h"
#include "engine/util/Saturate.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/DetectionManager.h"
#include "game/battle/enemies/EnemyBattleServices.h"
#include "game/battle/heroes/kit/HeroFacing.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroSetup.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/SkinSkillEffectConfigSO.h"
#include "game/battle/heroes/ninja/ShurikenProjectile.h"
#include "game/core/resources/ResourceManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/upgrades/UnitUpgradeManager.h"
#include "game/meta/chips/ChipEffectManager.h"
#include "game/services/audio/AudioUtils.h"

namespace game {

namespace {

constexpr int32_t kNinjaHordeHumanCooldownBuff = 100015;
constexpr int32_t kNinjaHordeHumanTypeCooldown = 16;
constexpr int32_t kNinjaHordeLimitBuff = 100009;
constexpr int32_t kNinjaHordeBasicDamage = 10;

// The looser of the two target tests: a pooled or inactive enemy can pass here and still fail
// IsTargetValid. engine::IsAlive stands first so that the member call is made only on an object
// that still exists.
bool NinjaSeesLivingEnemy(const BaseEnemyController* enemy) { return engine::IsAlive(enemy) && enemy->IsAlive(); }

}  // namespace

// The strict test, applied by PerformSingleAttack both before and after its strike delay.
bool NinjaController::IsTargetValid(const BaseEnemyController* enemy) {
  return engine::IsAlive(enemy) && enemy->IsAlive() && !enemy->IsInPool() && !enemy->IsBeingDestroyed() &&
         enemy->gameObject()->activeInHierarchy();
}

// A punching bag ranks with elites and bosses here, which matters to the target order while the
// priority setting is on. Null answers false.
bool NinjaController::IsBossOrElite(const BaseEnemyController* enemy) {
  return enemy != nullptr && (enemy->IsEnemyType(EEnemyType::Elite) || enemy->IsEnemyType(EEnemyType::Boss) ||
                              enemy->IsEnemyType(EEnemyType::PunchingBag));
}

// --- set-up ------------------------------------------------------------------------------------

engine::Task<> NinjaController::InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) {
  // Data of another type ends the set-up before the base class is initialised. The check has to
  // precede the next line, which moves unitData away.
  if (HeroSetup::CastHeroData<NinjaDataSO>(unitData, MISSING_DATA_TEXT) == nullptr) co_return;
  co_await UnitController::InitializeAsync(std::move(unitData), slotIndex);
}

void NinjaController::ReadHeroData(const NinjaDataSO& data) {
  IHordeDungeonService* horde = HeroSetup::HordeContext();
  if (horde != nullptr) {
    const HordeBuffRow rows[] = {
        {kNinjaHordeHumanCooldownBuff, kNinjaHordeHumanTypeCooldown, EHordeBuffRule::ScaleCooldown, &BaseCooldown}};
    HeroSetup::ApplyHordeBuffs(*horde, rows);
  }
  CalculateBaseDamage(1.0f, 0.0f);
  LoadShurikenPrefab();
  _isAttacking = false;
  // This step assigns maxAttackCount, while the chip step and the rank 5 relic row add to it, so
  // it must run before them or their additions would be overwritten.
  ApplyUpgradeData(data);
  // Added after the horde cuts, so the cuts do not shrink it: a limit of 5 cut twice is 1, and a
  // chip of 2 then makes it 3.
  ApplyExtraAttackLimitFromChip();
  ApplyShadowCloneFromChip();
  LoadSkinHitEffect();
  InitializeSpecialAttackOnHitSkill();
  InitializeRelicSkills();
  if (DetectionManager* detection = GetDetectionManager()) detection->UpdateMaxDetectionRange(BaseRange);
}

void NinjaController::LoadShurikenPrefab() {
  ResourceManager* resources = FindBattleService<ResourceManager>();
  if (resources == nullptr) return;
  // A null result and an exception end alike: the failure is logged, the prefab stays null and the
  // set-up goes on without it.
  try {
    _shurikenPrefab = resources->LoadResource<engine::GameObjectTemplate>(SHURIKEN_PATH);
    if (!_shurikenPrefab) RLog::LogError(std::string("수리검 프리팹 로드 실패: ") + SHURIKEN_PATH + " 없음");
  } catch (const std::exception& error) {
    _shurikenPrefab = nullptr;
    RLog::LogError(std::string("수리검 프리팹 로드 실패: ") + error.what());
  }
}

void NinjaController::ApplyUpgradeData(const NinjaDataSO& data) {
  _card.maxAttackCount = data.maxAttackCount;
  // Without the upgrade manager the data's limit stands, with no horde cut.
  if (FindManagerQuietly<UnitUpgradeManager>() == nullptr) return;
  // The row answers "0" for a parameter it lacks; only a whole number replaces the data's limit.
  if (const auto fromRow = HeroSetup::UpgradeParameterInteger(EUnitType::Ninja, "maxAttackCount")) _card.maxAttackCount = *fromRow;
  if (IHordeDungeonService* horde = HeroSetup::HordeContext()) ApplyHordeDungeonBuffsToMaxAttackCount(*horde);
}

// The two cuts stack, each taking 2 with a floor of 1: a limit of 6 becomes 4 and then 2, and a
// limit of 4 becomes 2 and then 1.
void NinjaController::ApplyHordeDungeonBuffsToMaxAttackCount(IHordeDungeonService& horde) {
  if (horde.IsBuffActive(kNinjaHordeLimitBuff)) _card.maxAttackCount = std::max(1, _card.maxAttackCount - 2);
  if (horde.IsBuffEffectActive(kNinjaHordeBasicDamage)) _card.maxAttackCount = std::max(1, _card.maxAttackCount - 2);
}

void NinjaController::ApplyExtraAttackLimitFromChip() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  int32_t limit = 0;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Ninja)) {
    // Each value is converted before it is added, so the fractions of two effects never combine
    // into a whole attack.
    if (effect.effectType == EChipEffectType::NinjaExtraAttackLimit) limit += engine::SaturateFloatToInt32(effect.effectValue);
  }
  if (limit > 0) _card.maxAttackCount += limit;
}

// For this chip the effect value is the chance in percent and the sub-value is the number of
// clones. Both are summed over the applied effects before the setter bounds them, so chances of 60
// and 70 sum to 130 and are stored as 100.
void NinjaController::ApplyShadowCloneFromChip() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) return;
  int32_t cloneCount = 0;
  float cloneChance = 0.0f;
  for (const AppliedChipEffect& effect : chips->GetAppliedEffects(EUnitType::Ninja)) {
    if (effect.effectType != EChipEffectType::NinjaShadowClone) continue;
    cloneCount += engine::SaturateFloatToInt32(effect.subEffectValue);
    cloneChance += effect.effectValue;
  }
  if (cloneChance > 0.0f || cloneCount > 0) SetChipShadowClone(cloneChance, cloneCount);
}

void NinjaController::LoadSkinHitEffect() {
  // The default is set first, so Ark mode, a missing skin source and a skin effect of value 0 all
  // leave it in place.
  _currentHitEffect = EEffectType::VFX_Ninja_Hit;
  if (IsArkMode()) return;
  if (auto* skins = HeroNeighbour<IUnitSkinResourceSource>()) {
    if (const auto effect = skins->GetHitEffect(EUnitType::Ninja); effect && static_cast<int32_t>(*effect) != 0) _currentHitEffect = *effect;
  }
}

void NinjaController::InitializeSpecialAttackOnHitSkill() {
  const auto value = ReadSkinSkillValue(EUnitType::Ninja, ESkinSkillCategoryType::SpecialAttackOnHit, ESkinSkillValueRead::Sum);
  // The presence of a value switches the skill on, not its size: a value of 0 still enables it,
  // with 0 reflections.
  _hasReflectiveShurikenSkill = value.has_value();
  _reflectiveShurikenReflections = value.value_or(0);
  _reflectiveShurikenHitCounter = 0;
  if (!_hasReflectiveShurikenSkill) return;
  // Prefab and config are loaded only while unset, so repeating this set-up resets the hit counter
  // but keeps assets that are already there.
  if (!_reflectiveShurikenPrefab) LoadReflectiveShurikenPrefab();
  if (!_skinSkillEffectConfig) _skinSkillEffectConfig = SkinSkillEffectConfigSO::LoadOrDefaults();
}

// Ranks 0 and 5 add to what the card state already holds, so applying the same row twice adds its
// bonus twice. Ranks without a case change nothing.
void NinjaController::OnApplyRelicRankEffect(const RelicSkillDataData& row) {
  switch (row.rank) {
    case 0:
      // The sum is formed in 64 bits, so two large counts cannot overflow before BoundLoopCount
      // limits the result.
      _card.cardShadowCloneCount =
          engine::BoundLoopCount(int64_t{_card.cardShadowCloneCount} + engine::SaturateFloatToInt32(row.arg1));
      break;
    case 5:
      _relic.applyWounded = true;
      _relic.woundedDuration = row.arg2;
      _card.maxAttackCount += engine::SaturateFloatToInt32(row.arg1);
      break;
    case 10:
      _relic.woundedDamageEnabled = true;
      _relic.woundedBonusDamage = row.arg1;
      break;
    default: break;
  }
}

void NinjaController::StartBehavior() {
  if (!IsInitialized()) return;
  const bool flip = HeroFacing::ShouldFlip(transform()->position().x);
  if (flip) {
    if (engine::GameObject* target = _flipTargetObject.Get()) {
      engine::Vector2 scale = target->transform()->localScale();
      // Assigned rather than negated, so a second call keeps the object mirrored instead of
      // turning it back.
      scale.x = -1.0f;
      target->transform()->SetLocalScale(scale);
    }
  }
  SetFlipSprite(flip);
}

void NinjaController::OnForceStop() {
  _isAttacking = false;
  if (_currentDamageOnKillBonus > 0.0f) _currentDamageOnKillBonus = 0.0f;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("AttackEnd");
}

// --- setters -----------------------------------------------------------------------------------

void NinjaController::IncreaseCardShadowCloneCount(int32_t count) {
  // A negative count adds nothing, and the 64-bit sum cannot overflow before it is bounded.
  _card.cardShadowCloneCount = engine::BoundLoopCount(int64_t{_card.cardShadowCloneCount} + std::max(0, count));
}

// The shuriken chances are fractions from 0 to 1, while the lightning and clone chances below are
// percentages from 0 to 100.
void NinjaController::SetShurikenThrowChance(float chance) { _card.shurikenThrowChance = std::clamp(chance, 0.0f, 1.0f); }

void NinjaController::SetShurikenSplitChance(float chance) { _card.shurikenSplitChance = std::clamp(chance, 0.0f, 1.0f); }

void NinjaController::SetWrathLightningOnKill(float chance) {
  // The flag is taken from the chance before clamping: 150 gives true with a stored 100, and -5
  // gives false with a stored 0.
  _card.hasWrathLightningOnKill = chance > 0.0f;
  _card.wrathLightningOnKillChance = std::clamp(chance, 0.0f, 100.0f);
}

// Replaces the stored pair instead of adding to it, which is why ApplyShadowCloneFromChip sums all
// its effects before calling.
void NinjaController::SetChipShadowClone(float chance, int32_t count) {
  _card.chipShadowCloneChance = std::clamp(chance, 0.0f, 100.0f);
  _card.chipShadowCloneCount = std::max(0, count);
}

// --- damage ------------------------------------------------------------------------------------

DamageResult NinjaController::CalculateCurrentDamage(float percentageModifiers, float additionalDamage, engine::Vector2 targetPosition) {
  if (DamageCalculationManager* damage = GetDamageCalculationManager()) {
    return damage->CalculateUnitDamage(EUnitType::Ninja, percentageModifiers, additionalDamage, targetPosition, false,
                                       criticalChanceBonus);
  }
  // Without the damage manager a strike deals plain BaseDamage: the modifiers, the additional
  // damage and the critical chance have no effect.
  DamageResult result;
  result.baseDamage = result.finalDamage = BaseDamage;
  result.isCritical = false;
  result.calculationData = DamageCalculationData(EUnitType::Ninja, BaseDamage, 1.0f);
  return result;
}

// --- the attack --------------------------------------------------------------------------------

bool NinjaController::CanAttack() const { return UnitController::CanAttack() && !_isAttacking; }

BaseEnemyController* NinjaController::FindAttackTarget() {
  if (DetectionManager* detection = GetDetectionManager()) {
    return detection->GetPriorityTarget(DetectionManager::FAR, false, GetPriorityTargetSetting(), transform()->position());
  }
  return GetPriorityTarget();
}

void NinjaController::AttackTarget(BaseEnemyController* target) {
  if (_isAttacking) return;
  // A dead or missing target is replaced by a fresh search. The search may find nothing either,
  // hence the second test.
  if (!NinjaSeesLivingEnemy(target)) target = FindAttackTarget();
  if (!NinjaSeesLivingEnemy(target)) return;
  // The sequence runs on by itself and the caller does not wait for it. The enemy travels as a Ref
  // because it can disappear during the waits.
  PerformAttackSequence(engine::Ref<BaseEnemyController>(target)).Forget();
}

// Judged once per sequence, from the starting target; the doubled limit then holds for all chains
// of that sequence, wherever their later targets stand.
void NinjaController::CheckAndApplyBlizzardCombo(BaseEnemyController* target) {
  IBlizzardPartner* drFrost = HeroPartner<IBlizzardPartner>();
  _isBlizzardComboActive = drFrost != nullptr && target != nullptr && drFrost->IsEnemyInBlizzardArea(target);
}

int32_t NinjaController::SkinCloneCount() {
  const auto value = ReadSkinSkillValue(EUnitType::Ninja, ESkinSkillCategoryType::MultiAttackEveryFourth, ESkinSkillValueRead::Sum);
  if (!value.has_value()) return 0;
  // The attack is counted only when the skin skill exists, and once per call, so this function
  // must be called no more than once per sequence.
  return _attackCounter.CountAttack() ? *value : 0;
}

// Gives one starting enemy per clone, or none at all without a detection manager. With the
// priority setting on, ordinary enemies come before elites and bosses. The main target is not left
// out of the list.
std::vector<BaseEnemyController*> NinjaController::CloneTargets(int32_t count, BaseEnemyController* mainTarget) {
  std::vector<BaseEnemyController*> targets;
  if (count < 1) return targets;
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return targets;
  const std::vector<BaseEnemyController*> snapshot = detection->GetDetectedEnemiesSnapshot(false);
  std::vector<BaseEnemyController*> list;
  if (GetPriorityTargetSetting()) {
    for (BaseEnemyController* enemy : snapshot) {
      if (NinjaSeesLivingEnemy(enemy) && !IsBossOrElite(enemy)) list.push_back(enemy);
    }
    for (BaseEnemyController* enemy : snapshot) {
      if (NinjaSeesLivingEnemy(enemy) && IsBossOrElite(enemy)) list.push_back(enemy);
    }
  } else {
    for (BaseEnemyController* enemy : snapshot) {
      if (NinjaSeesLivingEnemy(enemy)) list.push_back(enemy);
    }
  }
  for (int32_t j = 0; j < count; ++j) {
    // Clones beyond the number of enemies wrap round: five clones on enemies A, B and C start at
    // A, B, C, A, B. With no living enemy detected, they all take the main target.
    targets.push_back(list.empty() ? mainTarget : list[static_cast<size_t>(j) % list.size()]);
  }
  return targets;
}

engine::Task<> NinjaController::PerformAttackSequence(engine::Ref<BaseEnemyController> target) {
  if (_isAttacking) co_return;
  // Set before the first wait, so an attack requested while this one is suspended finds the flag
  // and backs out.
  _isAttacking = true;
  // The kill bonus is built up within a single sequence and does not carry over to the next.
  _currentDamageOnKillBonus = 0.0f;
  engine::Ref<NinjaController> self(this);
  try {
    _uniqueEnemiesHitThisAttack.clear();
    ++_statistics.sequences;
    CheckAndApplyBlizzardCombo(target.Get());
    // The limit counts the strikes after a chain's first one. A limit of 3 allows four strikes per
    // chain, and the doubled 6 allows seven.
    const int32_t limit = _isBlizzardComboActive ? _card.maxAttackCount * 2 : _card.maxAttackCount;
    co_await PlayStartAnimation();
    if (!self) co_return;
    int32_t clones = _card.cardShadowCloneCount;
    // The roll passes when it equals the chance, so the test for a chance above 0 is needed to
    // stop a roll of exactly 0 from passing at chance 0.
    if (_card.chipShadowCloneChance > 0.0f && BattleRandom().Range(0.0f, 100.0f) <= _card.chipShadowCloneChance) {
      clones += _card.chipShadowCloneCount;
    }
    clones += SkinCloneCount();
    // Each chain holds its own share of the set and the lock, so both last until the final chain
    // has let go of them.
    auto engaged = std::make_shared<EngagedSet>();
    auto lock = std::make_shared<EngagedLock>();
    std::vector<engine::Task<>> chains;
    // The main chains all start on the same target, with the clones' chains added after them: one
    // extra main attack and two clones make 2 + 2 = 4 chains.
    for (int32_t i = 0; i < _card.extraMainAttacks + 1; ++i) chains.push_back(PerformAttackChain(target, limit, engaged, lock));
    for (BaseEnemyController* first : CloneTargets(clones, target.Get())) {
      chains.push_back(PerformAttackChain(engine::Ref<BaseEnemyController>(first), limit, engaged, lock));
    }
    _statistics.chains += static_cast<int32_t>(chains.size());
    co_await engine::WhenAll(chains);
    if (!self) co_return;
    co_await PlayEndAnimation();
    if (!self) co_return;
    // Not awaited on purpose of order: the sequence has to finish and clear _isAttacking while the
    // follow-up is in its delay. Awaited here, the follow-up would find the flag still set and
    // skip its attacks.
    TryTriggerAdditionalAttacks().Forget();
  } catch (...) {
    // A failure in any chain must still clear the flags, or CanAttack would keep answering false.
    // With the controller gone there is nothing left to clear.
    if (self) {
      _isAttacking = false;
      _isBlizzardComboActive = false;
    }
    throw;
  }
  _isAttacking = false;
  _isBlizzardComboActive = false;
}

// Strikes, pauses, then moves on to a reserved enemy until the extra strikes run out, no enemy is
// free, or the ninja dies. The first target is not reserved, so several chains can open on the
// same enemy.
engine::Task<> NinjaController::PerformAttackChain(engine::Ref<BaseEnemyController> target, int32_t remainingExtraAttacks,
                                                   std::shared_ptr<EngagedSet> engaged, std::shared_ptr<EngagedLock> lock) {
  engine::Ref<NinjaController> self(this);
  engine::Ref<BaseEnemyController> current = target;
  bool reserved = false;
  while (true) {
    BaseEnemyController* enemy = current.Get();
    if (!NinjaSeesLivingEnemy(enemy)) {
      if (reserved) ReleaseTarget(enemy, *engaged, *lock);
      co_return;
    }
    // The id is read before the strike, because the enemy may be destroyed by it and the
    // reservation must still be erased afterwards.
    const int32_t identity = enemy->GetInstanceID();
    co_await PerformSingleAttack(current);
    if (!self) co_return;
    // Only a reservation made by this chain is erased; clearing the id after an unreserved first
    // strike could drop another chain's claim. Since the release comes before the pause, the same
    // enemy can be chosen again, so a chain can keep striking a lone survivor.
    if (reserved) {
      const std::lock_guard guard(*lock);
      engaged->erase(identity);
    }
    reserved = false;
    if (remainingExtraAttacks < 1) co_return;
    co_await engine::Delay(CHAIN_PAUSE_MS, engine::DelayType::Scaled);
    if (!self || !IsAlive()) co_return;
    --remainingExtraAttacks;
    BaseEnemyController* next = AcquireNextExtraAttackTarget(*engaged, *lock, reserved);
    // Null ends the chain even with extra strikes left, for example when other chains hold every
    // living enemy.
    if (next == nullptr) co_return;
    current = engine::Ref<BaseEnemyController>(next);
  }
}

// Picks the nearest living enemy that no chain has reserved. With the priority setting on, elites
// and bosses are tracked apart and chosen only when no ordinary enemy is free; with it off,
// distance alone decides.
BaseEnemyController* NinjaController::AcquireNextExtraAttackTarget(EngagedSet& engaged, EngagedLock& lock, bool& reserved) {
  reserved = false;
  if (!IsAlive()) return nullptr;
  DetectionManager* detection = GetDetectionManager();
  if (detection == nullptr) return nullptr;
  const std::vector<BaseEnemyController*> snapshot = detection->GetDetectedEnemiesSnapshot(false);
  if (snapshot.empty()) return nullptr;
  const bool priority = GetPriorityTargetSetting();
  const engine::Vector2 here = transform()->position();
  BaseEnemyController* nearestOther = nullptr;
  BaseEnemyController* nearestBoss = nullptr;
  float otherDistance = std::numeric_limits<float>::max();
  float bossDistance = std::numeric_limits<float>::max();
  for (BaseEnemyController* enemy : snapshot) {
    if (!NinjaSeesLivingEnemy(enemy)) continue;
    {
      const std::lock_guard guard(lock);
      if (engaged.contains(enemy->GetInstanceID())) continue;
    }
    // Squared distances order the enemies just as real ones would, without a square root.
    const float d = (enemy->Position() - here).sqrMagnitude();
    if (priority && IsBossOrElite(enemy)) {
      if (d < bossDistance) {
        bossDistance = d;
        nearestBoss = enemy;
      }
    } else if (d < otherDistance) {
      otherDistance = d;
      nearestOther = enemy;
    }
  }
  BaseEnemyController* choice = nearestOther != nullptr ? nearestOther : (priority ? nearestBoss : nullptr);
  // The lock is not held between the scan and this point, so another chain may have claimed the
  // choice meanwhile. The reservation then fails and null is returned, with no second search.
  if (choice == nullptr || !TryReserveTarget(choice, engaged, lock)) return nullptr;
  reserved = true;
  return choice;
}

bool NinjaController::TryReserveTarget(const BaseEnemyController* enemy, EngagedSet& engaged, EngagedLock& lock) {
  if (enemy == nullptr) return false;
  const std::lock_guard guard(lock);
  // The insertion is test and claim in one step under the lock: second is false when the id was
  // already in the set.
  return engaged.insert(enemy->GetInstanceID()).second;
}

void NinjaController::ReleaseTarget(const BaseEnemyController* enemy, EngagedSet& engaged, EngagedLock& lock) {
  // An enemy object that is gone can no longer be asked for its id, so the function leaves the set
  // as it is.
  if (!engine::IsAlive(enemy)) return;
  const std::lock_guard guard(lock);
  engaged.erase(enemy->GetInstanceID());
}

// Answers true only when this strike finished off an enemy that was alive just before the damage.
engine::Task<bool> NinjaController::PerformSingleAttack(engine::Ref<BaseEnemyController> target) {
  if (!IsTargetValid(target.Get())) co_return false;
  engine::Ref<NinjaController> self(this);
  co_await engine::Delay(STRIKE_DELAY_MS, engine::DelayType::Scaled);
  BaseEnemyController* enemy = target.Get();
  // The enemy may have died, been pooled or vanished during the delay, so it is fetched and tested
  // again.
  if (!self || !IsTargetValid(enemy)) co_return false;
  // The position is copied now because the effects further down need it even when the damage has
  // removed the enemy.
  const engine::Vector2 p = enemy->Position();
  AudioUtils::RequestPlaySFX("Ninja", 1.0f, BattleRandom().Range(0.9f, 1.1f));
  ApplyWeaknessDebuff(*enemy);
  ApplyMovementStopEffect(*enemy);
  // Wounded is applied before the modifier is computed, so the wounded bonus can already count for
  // the strike that inflicts it.
  if (_relic.applyWounded && IsTargetValid(enemy)) {
    enemy->ApplyDebuff(EDebuffType::Wounded, 1.0f, 1, 0.0f, this, _relic.woundedDuration, 1.0f);
  }
  // Read after the debuffs, so an enemy that was already dead by this point is not credited to the
  // strike as a kill.
  const bool wasAlive = enemy->IsAlive();
  float health = 1.0f;
  if (enemyHealthBasedDamageMax > 0.0f && enemy->FinalMaxHealth > 0.0f) {
    const float c = std::clamp(enemy->CurrentHealth / enemy->FinalMaxHealth, 0.0f, 1.0f);
    // Scales from 1 at no health to the maximum at full health: with a maximum of 200, full health
    // gives 2.0 and half health 1.5.
    health = 1.0f + (enemyHealthBasedDamageMax / 100.0f - 1.0f) * c;
  }
  // The parts add up first, and the wounded bonus multiplies the sum. With health 1.5, a card
  // multiplier of 0.5 and a kill bonus of 100 the modifier is 3.0; a wounded bonus of 20 makes it
  // 3.6.
  float modifier = health + _card.damageMultiplier;
  if (damageOnKillMax > 0.0f && _currentDamageOnKillBonus > 0.0f) modifier += _currentDamageOnKillBonus / 100.0f;
  if (_relic.woundedDamageEnabled && enemy->HasDebuff(EDebuffType::Wounded)) modifier *= 1.0f + _relic.woundedBonusDamage / 100.0f;
  const DamageResult result = CalculateCurrentDamage(modifier, 0.0f, p);
  enemy->TakeDamage(result.finalDamage, EUnitRaceType::Human, result.isCritical, EUnitType::Ninja, p);
  ++_statistics.strikes;
  // This tests only that the object still exists, so an enemy killed by the strike but not yet
  // removed still counts as hit.
  if (engine::IsAlive(enemy)) OnMainAttackHit(*enemy);
  if (auto* effects = FindBattleService<EffectManager>()) effects->PlayEffectAsync(_currentHitEffect, engine::Vector3(p)).Forget();
  CreateExplosionEffect(p);
  ThrowShurikensAfterAttack(p);
  PlaceFloatingMine(p);
  SummonSmallVessel(p);
  if (IsUltraEnergyMode()) CreateCircularShurikens(p);
  if (wasAlive && !NinjaSeesLivingEnemy(target.Get())) {
    // Each kill adds 100 up to the maximum: with a maximum of 250 the bonus goes 100, 200, 250.
    // The chains share it, so a kill in one strengthens later strikes in the others.
    if (damageOnKillMax > 0.0f) _currentDamageOnKillBonus = std::min(_currentDamageOnKillBonus + 100.0f, damageOnKillMax);
    ++_statistics.kills;
    HandleWrathLightningOnKill(p);
    co_return true;
  }
  co_return false;
}

engine::Task<> NinjaController::PlayStartAnimation() {
  engine::Animator* animator = _animator.Get();
  // Without an animator the wait is skipped too, and the chains start at once.
  if (animator == nullptr) co_return;
  animator->SetTrigger(IsFlipSprite() ? "AttackStartFlipped" : "AttackStart");
  co_await engine::Delay(ANIMATION_MS, engine::DelayType::Scaled);
}

engine::Task<> NinjaController::PlayEndAnimation() {
  engine::Ref<NinjaController> self(this);
  co_await engine::Delay(ANIMATION_MS, engine::DelayType::Scaled);
  if (!self) co_return;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("AttackEnd");
}

// The chip's additional attacks: after a passing roll, 250 ms, then one full sequence per count
// 1000 ms apart; a count that finds a sequence running (or no target) is skipped at once. Such a
// sequence rolls again at its end, like every other.
engine::Task<> NinjaController::TryTriggerAdditionalAttacks() {
  auto* chips = FindBattleService<ChipEffectManager>();
  if (chips == nullptr) co_return;
  engine::Ref<NinjaController> self(this);
  // The list is a copy that stays in this coroutine, so changes to the manager's effects during
  // the waits cannot disturb the loop.
  const std::vector<AppliedChipEffect> effects = chips->GetAppliedEffects(EUnitType::Ninja);
  for (const AppliedChipEffect& effect : effects) {
    if (effect.effectType != EChipEffectType::AdditionalAttackOnAttack) continue;
    const auto n = engine::SaturateFloatToInt32(effect.subEffectValue);
    // Each matching effect rolls for itself, and a later one rolls only after the attacks and
    // waits of the one before. A roll equal to the value passes.
    if (effect.effectValue < BattleRandom().Range(0.0f, 100.0f)) continue;
    co_await engine::Delay(250, engine::DelayType::Scaled);
    if (!self || !IsAlive()) co_return;
    for (int32_t i = 0; i < n; ++i) {
      BaseEnemyController* target = FindAttackTarget();
      if (!NinjaSeesLivingEnemy(target) || _isAttacking) continue;
      AttackTarget(target);
      ++_statistics.chipAttacks;
      co_await engine::Delay(1000, engine::DelayType::Scaled);
      if (!self || !IsAlive()) co_return;
    }
  }
}

}  // namespace game
