#pragma once
// The Ninja (Human). One attack is a sequence: a start animation (1 s), attack chains running at
// the same time, an end animation (1 s). A chain strikes its first target and then further targets
// until its extra-attack limit (_maxAttackCount, twice that when the main target stands in one of
// DrFrost's blizzards) is used or no free enemy is left; each strike lands 100 ms after it begins
// and each chain pauses 200 ms between strikes. An extra target is reserved in the sequence's
// engaged set while it is struck, so two chains of one sequence never strike the same extra target
// at once (everything runs on the main loop, so a plain set needs no lock). With the player's
// priority setting on, extra targets are normal enemies first, bosses and elites last.
//
// Besides the main chain (plus _extraMainAttacks more on the main target), a sequence starts
// shadow-clone chains: the cards', the chip's roll and every fourth sequence's skin skill,
// distributed over the detected enemies (A, B, A, B, A; normal enemies first with the priority
// setting) or on the main target when there are none. No new attack starts while a sequence runs.
//
// A strike deals CalculateCurrentDamage with the modifier (health factor + _damageMultiplier, the
// kill bonus of the running sequence up to _damageOnKillMax, the relic wound bonus) and triggers
// the on-hit options: weakness, the chip's movement stop, the explosion, shuriken throws, the
// Marauder's floating lightning, the Vessel's small vessel, the ring of twelve shurikens in ultra
// energy and Thor's wrath lightning on a kill. Every fifteen distinct enemies struck launch a
// reflective shuriken (skin skill). Main thread only.

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/EEffectType.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroNeighbourServices.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/SkinSkillCounters.h"

namespace engine {
class Animator;
}

namespace game {

class BaseEnemyController;
class SkinSkillEffectConfigSO;
enum class EShurikenType : int32_t;

struct NinjaCardState {
  float damageMultiplier = 1.0f;
  int32_t cardShadowCloneCount = 0;
  int32_t maxAttackCount = 0;
  int32_t extraMainAttacks = 0;
  float shurikenThrowChance = 0.0f;
  float shurikenSplitChance = 0.0f;
  bool hasWrathLightningOnKill = false;
  float wrathLightningOnKillChance = 0.0f;
  float chipShadowCloneChance = 0.0f;
  int32_t chipShadowCloneCount = 0;
};

struct NinjaRelicState {
  bool applyWounded = false;
  float woundedDuration = 0.0f;
  bool woundedDamageEnabled = false;
  float woundedBonusDamage = 0.0f;
};

// What the Ninja has done in a battle (the developer's runs and the tests).
struct NinjaStatistics {
  int32_t sequences = 0;
  int32_t chains = 0;
  int32_t strikes = 0;  // strikes that dealt damage
  int32_t kills = 0;
  int32_t shurikens = 0;
  int32_t explosions = 0;
  int32_t reflectiveShurikens = 0;
  int32_t chipAttacks = 0;  // sequences started by the chip's additional attacks
};

class NinjaController : public HeroDataController<NinjaDataSO> {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  using EngagedSet = std::unordered_set<int32_t>;
  // Guards a sequence's engaged set; held only for one membership test, add or remove, never across an await.
  using EngagedLock = std::mutex;
  static constexpr int32_t STRIKE_DELAY_MS = 100;
  static constexpr int32_t CHAIN_PAUSE_MS = 200;
  static constexpr int32_t ANIMATION_MS = 1000;
  static constexpr int32_t REFLECTIVE_SHURIKEN_HIT_REQUIRED = 15;
  static constexpr const char* MISSING_DATA_TEXT = "닌자 데이터가 올바르지 않습니다.";
  static constexpr const char* SHURIKEN_PATH = "Prefabs/Projectiles/ShurikenProjectile";

  engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) override;
  EUnitType UnitType() const override { return EUnitType::Ninja; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  EUnitRaceType UnitRace() const override { return EUnitRaceType::Human; }
  bool CanDetectStealth() const override { return false; }
  bool CanAttack() const override;
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::NinjaMythic; }
  DamageResult CalculateCurrentDamage(float percentageModifiers, float additionalDamage, engine::Vector2 targetPosition) override;

  const NinjaCardState& CardState() const { return _card; }
  const NinjaRelicState& RelicState() const { return _relic; }
  const NinjaStatistics& Statistics() const { return _statistics; }
  bool IsAttacking() const { return _isAttacking; }
  bool IsBlizzardComboActive() const { return _isBlizzardComboActive; }
  int32_t MaxAttackCount() const { return _card.maxAttackCount; }
  float CurrentDamageOnKillBonus() const { return _currentDamageOnKillBonus; }
  int32_t AttackCounter() const { return _attackCounter.Count(); }
  EEffectType CurrentHitEffect() const { return _currentHitEffect; }
  bool HasReflectiveShurikenSkill() const { return _hasReflectiveShurikenSkill; }
  int32_t ReflectiveShurikenHitCounter() const { return _reflectiveShurikenHitCounter; }

  // --- read by the shurikens ---
  float DamageMultiplier() const { return _card.damageMultiplier; }
  float AllShurikenSplitBonus() const { return allShurikenSplitBonus; }
  bool RelicApplyWounded() const { return _relic.applyWounded; }
  float RelicWoundedDuration() const { return _relic.woundedDuration; }
  bool RelicWoundedDamageEnabled() const { return _relic.woundedDamageEnabled; }
  float RelicWoundedBonusDamage() const { return _relic.woundedBonusDamage; }

  // --- the attack ---
  engine::Task<> PerformAttackSequence(engine::Ref<BaseEnemyController> target);
  engine::Task<> PerformAttackChain(engine::Ref<BaseEnemyController> target, int32_t remainingExtraAttacks,
                                    std::shared_ptr<EngagedSet> engaged, std::shared_ptr<EngagedLock> lock);
  BaseEnemyController* AcquireNextExtraAttackTarget(EngagedSet& engaged, EngagedLock& lock, bool& reserved);
  static bool TryReserveTarget(const BaseEnemyController* enemy, EngagedSet& engaged, EngagedLock& lock);
  static void ReleaseTarget(const BaseEnemyController* enemy, EngagedSet& engaged, EngagedLock& lock);
  // One strike; true when it killed its target.
  engine::Task<bool> PerformSingleAttack(engine::Ref<BaseEnemyController> target);
  void CheckAndApplyBlizzardCombo(BaseEnemyController* target);
  // In a horde stage: buff 100009 takes two from the limit (at least 1), a NinjaBasicDamage buff
  // two more.
  void ApplyHordeDungeonBuffsToMaxAttackCount(IHordeDungeonService& horde);
  static bool IsBossOrElite(const BaseEnemyController* enemy);
  static bool IsTargetValid(const BaseEnemyController* enemy);
  // The clone chains' first targets for `count` clones (empty when no detection: none start).
  std::vector<BaseEnemyController*> CloneTargets(int32_t count, BaseEnemyController* mainTarget);

  // --- options called by a strike ---
  void ApplyWeaknessDebuff(BaseEnemyController& target);
  void ApplyMovementStopEffect(BaseEnemyController& target);
  void CreateExplosionEffect(engine::Vector2 position);
  void ThrowShurikensAfterAttack(engine::Vector2 position);
  void CreateShurikens(engine::Vector2 start, int32_t count, EShurikenType type);
  void CreateCircularShurikens(engine::Vector2 position);
  void PlaceFloatingMine(engine::Vector2 position);
  void SummonSmallVessel(engine::Vector2 position);
  void HandleWrathLightningOnKill(engine::Vector2 position);
  void OnMainAttackHit(BaseEnemyController& target);
  void LaunchReflectiveShuriken(engine::Vector2 launchPosition);
  static constexpr const char* REFLECTIVE_SHURIKEN_PATH = "Prefabs/Projectiles/ReflectiveShurikenProjectile";
  BaseEnemyController* FindClosestEnemyFromPosition(engine::Vector2 position);

  // Set by the card setters below (or written directly: the same effect).
  float enemyHealthBasedDamageMax = 0.0f;
  float explosionRadiusBonus = 0.0f;
  float explosionDamageBonus = 0.0f;
  float criticalChanceBonus = 0.0f;
  float allShurikenSplitBonus = 0.0f;
  float damageOnKillMax = 0.0f;
  bool hasExplosionOnAttack = false;
  bool hasWeaknessDebuff = false;
  bool hasFloatingMineOnAttack = false;
  bool hasSummonSmallVesselOnAttack = false;

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier) { _card.damageMultiplier += multiplier; }
  void IncreaseCardShadowCloneCount(int32_t count);  // a negative count adds nothing
  void SetExtraAttackLimit(int32_t limit) { _card.maxAttackCount += limit; }
  void SetShurikenThrowChance(float chance);  // clamped to 0-1
  void SetShurikenSplitChance(float chance);  // clamped to 0-1
  void SetWrathLightningOnKill(float chance);  // on when above 0; clamped to 0-100
  void SetChipShadowClone(float chance, int32_t count);  // chance 0-100, count at least 0
  void SetExtraMainAttacks(int32_t count) { _card.extraMainAttacks = count; }
  void SetEnemyHealthBasedDamageMax(float percent) { enemyHealthBasedDamageMax = percent; }
  void SetExplosionOnAttack(bool enabled) { hasExplosionOnAttack = enabled; }
  void SetExplosionRadiusBonus(float percent) { explosionRadiusBonus = percent; }
  void SetExplosionDamageBonus(float bonus) { explosionDamageBonus = bonus; }
  void SetCriticalChanceBonus(float bonus) { criticalChanceBonus = bonus; }
  void SetWeaknessDebuff(bool enabled) { hasWeaknessDebuff = enabled; }
  void SetAllShurikenSplitBonus(float percent) { allShurikenSplitBonus = percent; }
  void SetDamageOnKillMax(float percent) { damageOnKillMax = percent; }
  void SetFloatingMineOnAttack(bool enabled) { hasFloatingMineOnAttack = enabled; }
  void SetSummonSmallVesselOnAttack(bool enabled) { hasSummonSmallVesselOnAttack = enabled; }

  // The template's parts (the template builder sets them).
  engine::Ref<engine::Animator> _animator;
  Template _shurikenPrefab;
  Template _reflectiveShurikenPrefab;
  std::shared_ptr<const SkinSkillEffectConfigSO> _skinSkillEffectConfig;

 protected:
  void ReadHeroData(const NinjaDataSO& data) override;
  // Ready to attack as soon as it stands in its slot.
  bool FirstAttackReadyAtOnce() const override { return true; }
  void AttackTarget(BaseEnemyController* target) override;
  void OnForceStop() override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;
  // Left of the centre only the flip target turns (no sprite is mirrored without one).
  void StartBehavior() override;

 private:
  engine::Task<> PlayStartAnimation();
  engine::Task<> PlayEndAnimation();
  engine::Task<> TryTriggerAdditionalAttacks();
  BaseEnemyController* FindAttackTarget();
  void LoadShurikenPrefab();
  void ApplyUpgradeData(const NinjaDataSO& data);
  void ApplyExtraAttackLimitFromChip();
  void ApplyShadowCloneFromChip();
  void LoadSkinHitEffect();
  void InitializeSpecialAttackOnHitSkill();
  // Loads the reflective-shuriken template by its path; a missing one or one without its projectile
  // part is logged and nothing is kept.
  void LoadReflectiveShurikenPrefab();
  int32_t SkinCloneCount();

  NinjaCardState _card;
  NinjaRelicState _relic;
  NinjaStatistics _statistics;
  bool _isAttacking = false;
  bool _isBlizzardComboActive = false;
  float _currentDamageOnKillBonus = 0.0f;
  EveryFourthCounter _attackCounter;
  EEffectType _currentHitEffect = EEffectType::VFX_Ninja_Hit;
  bool _hasReflectiveShurikenSkill = false;
  int32_t _reflectiveShurikenReflections = 0;
  int32_t _reflectiveShurikenHitCounter = 0;
  std::unordered_set<int32_t> _uniqueEnemiesHitThisAttack;
};

}  // namespace game
