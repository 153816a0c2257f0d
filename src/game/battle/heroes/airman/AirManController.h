#pragma once
// The AirMan, the wind hero (Nature). Each attack launches one main wind (AirManProjectile) from
// the hero toward its target, 100 ms after the attack starts (the target chosen again when it has
// gone, nothing fired when it stands beyond BaseRange of the Vordan). The cooldown does not start
// at the attack: the hero holds (no attack starts) until its main wind ends, and the cooldown
// counts from that release; a hold that is never released ends after 120 s. Winds that are not
// the main one (card, chip, skin and relic extra winds) never touch the hold.
//
// Extra winds: card additional attacks 0.5 s apart at other enemies in range, the chip's chance
// of more (0.5 s, then 0.3 s apart, at the nearest enemy, never rolling again), every fourth main
// wind adds the skin skill's winds, and the relic adds smaller winds to each main wind (growing
// stronger with its rank 5 row). Black holes come after every twelve new hits of the main winds
// (the excess kept). The chip's ignite buff and mini lightning on paralysed enemies are driven by
// the winds' ticks.
//
// Partners: serves the whirlpool (the Turret's combo) and its pull force (the Archon's vortex,
// the Vessel); its winds call Thor's wrath lightning and its mini lightning is a mini storm from
// the Templer's storm template. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/CooldownGate.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/SkinSkillCounters.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class Animator;
}

namespace game {

class AirManProjectile;
class BaseEnemyController;
class SkinSkillEffectConfigSO;
class StormProjectileController;

struct AirManCardState {
  float damageMultiplier = 1.0f;
  float tractionForceMultiplier = 1.0f;
  float rangeMultiplier = 1.0f;
  float distanceMultiplier = 1.0f;
  bool jetStreamEnabled = false;
  float jetStreamForce = 0.0f;
  bool whirlpoolOnExpireEnabled = false;
  float whirlpoolDuration = 0.0f;
  float whirlpoolBaseDamageRatio = 0.25f;
  float rangeIncreaseByDistance = 0.0f;
  float jetStreamForceMultiplier = 1.0f;
  float jetStreamWidthMultiplier = 1.0f;
  float whirlpoolRangeMultiplier = 1.0f;
  float whirlpoolTractionMultiplier = 1.0f;
  int32_t additionalAttacks = 0;
  float whirlpoolDamageMultiplier = 1.0f;
  bool splitFieldOnExpireEnabled = false;
  bool splitIntoBinaryStarsEnabled = false;
};

// The chip options of the winds.
struct AirManChipState {
  bool vulnerableSpreadEnabled = false;
  float vulnerableEffectBonus = 0.0f;
  bool ignitedMaxHealthDamageEnabled = false;
  float ignitedMaxHealthDamageDuration = 0.0f;
  float ignitedMaxHealthDamagePercent = 0.0f;
  bool miniLightningOnParalysisEnabled = false;
  int32_t miniLightningCount = 0;
};

// What the AirMan has done in a battle (the developer's runs and the tests).
struct AirManStatistics {
  int32_t winds = 0;       // every wind launched
  int32_t mainWinds = 0;   // main winds
  int32_t ticks = 0;       // damage ticks that hit at least one enemy
  int32_t whirlpools = 0;
  int32_t blackHoles = 0;
  int32_t miniLightnings = 0;
};

class AirManController : public HeroDataController<AirManDataSO>, public IWhirlpoolPartner, public IArchonTractionSource {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  using WindPool = std::shared_ptr<pellum::IObjectPool<AirManProjectile>>;
  static constexpr float WHIRLPOOL_DURATION = 5.0f;
  static constexpr float MAX_PROJECTILE_WAIT_TIME = 120.0f;
  static constexpr float WhirlpoolTractionDoubleFactor = 2.0f;
  static constexpr int32_t ATTACK_DELAY_MS = 100;
  static constexpr int32_t ADDITIONAL_ATTACK_INTERVAL_MS = 500;
  static constexpr int32_t BLACK_HOLE_HIT_REQUIRED = 12;
  static constexpr float MINI_LIGHTNING_SEARCH_RANGE = 2.5f;
  static constexpr const char* MISSING_DATA_TEXT = "에어맨 데이터가 올바르지 않습니다.";
  static constexpr const char* WIND_PATH = "Prefabs/Projectiles/AirManProjectile";
  static constexpr const char* BINARY_STAR_PATH = "Prefabs/Projectiles/AirManBinaryStarProjectile";
  static constexpr const char* WHIRLPOOL_PATH = "Prefabs/Projectiles/Whirlpool";
  static constexpr const char* BLACK_HOLE_PATH = "Prefabs/Projectiles/BlackHole";
  static constexpr const char* STORM_PATH = "Prefabs/Projectiles/StormProjectile";

  engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) override;
  EUnitType UnitType() const override { return EUnitType::AirMan; }
  EAttackType AttackType() const override { return EAttackType::Area; }
  EUnitRaceType UnitRace() const override { return EUnitRaceType::Nature; }
  bool CanDetectStealth() const override { return true; }
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::AirManWindExtra; }
  void ActivateUltraEnergyMode() override;

  const AirManCardState& CardState() const { return _card; }
  const AirManChipState& ChipState() const { return _chip; }
  const AirManStatistics& Statistics() const { return _statistics; }

  // --- values other heroes and the winds read ---
  float DamageMultiplier() const { return _card.damageMultiplier; }
  float TractionForce() const override { return _tractionForce * _card.tractionForceMultiplier; }
  float EffectiveAttackRadius() const override { return _damageRadius * _card.rangeMultiplier; }
  float RangeMultiplier() const override { return _card.rangeMultiplier; }
  float WhirlpoolTractionForce() const { return _tractionForce * WhirlpoolTractionDoubleFactor * _card.whirlpoolTractionMultiplier; }
  const WindPool& ProjectilePool() const { return _projectilePool; }
  float DamageRadius() const { return _damageRadius; }
  float ProjectileDistance() const { return _projectileDistance; }
  float ProjectileSpeed() const { return _projectileSpeed; }
  float DamageInterval() const { return _damageInterval; }
  bool IsWaitingForProjectileCooldown() const { return _hold.IsBusy(); }
  bool HasMultiAttackSkill() const { return _hasMultiAttackSkill; }
  int32_t MultiAttackExtraCount() const { return _multiAttackExtraCount; }
  bool HasBlackHoleSkill() const { return _hasBlackHoleSkill; }
  int32_t BlackHoleCount() const { return _blackHoleCount; }
  int32_t BlackHoleHitCounter() const { return _blackHoleHits.Count(); }
  int32_t RelicAdditionalProjectiles() const { return _relicAdditionalProjectiles; }
  float RelicAdditionalWindScale() const { return _relicAdditionalWindScale; }
  bool RelicGrowthEnabled() const { return _relicGrowthProjectileEnabled; }

  // --- attacks ---
  // Launches one wind at the target (see the header). Answers whether a wind left.
  bool ExecuteMainAttack(BaseEnemyController* target, bool isMainProjectile, bool isAdditionalWind, bool enableSplitField);
  static bool IsTargetValid(const BaseEnemyController* target);
  // The first valid enemy within BaseRange of the Vordan that is not avoided; none without one.
  BaseEnemyController* FindDifferentTarget(const std::vector<BaseEnemyController*>& avoid);
  BaseEnemyController* FindDifferentTarget(const BaseEnemyController* avoid);
  // Called once by the main wind when it ends: the hold is released and the cooldown starts.
  void OnMainProjectileExpired();
  // The main wind's new hits (black-hole skin skill).
  void OnMainProjectileHit(int32_t newHits, engine::Vector2 hitPosition);
  void CleanupProjectilePool();

  // --- whirlpools and black holes ---
  void CreateWhirlpoolAtPosition(engine::Vector2 position) override;
  void TriggerBlackHoles(engine::Vector2 position);
  static std::vector<engine::Vector2> CalculateBlackHolePositions(engine::Vector2 centre, int32_t count, float radius);

  // --- chip extras of the winds' ticks ---
  void ActivateIgnitedDamageBuff();
  bool IsIgnitedDamageBuffActive() const { return _ignitedDamageBuffTimer > 0.0f; }
  float GetIgnitedMaxHealthDamagePercent() const { return _chip.ignitedMaxHealthDamagePercent; }
  void CreateMiniLightningAtPosition(engine::Vector2 position);
  void CreateWrathLightningAtPosition(engine::Vector2 position);

  // Counters kept by the winds.
  void NoteDamageTick() { ++_statistics.ticks; }
  void NoteWhirlpool() { ++_statistics.whirlpools; }

  // Set by the card setters below; read when a wind is launched.
  bool disruptDebuffEnabled = false;
  float wrathLightningInterval = 0.0f;
  bool wallReflectionEnabled = false;
  float distanceFinalMultiplier = 1.0f;

  // --- card setters (percentages arrive as percent) ---
  void ModifyDamageMultiplier(float multiplier) { _card.damageMultiplier += multiplier / 100.0f; }
  void EnableKnockback(float knockbackForce) { _card.tractionForceMultiplier += knockbackForce / 100.0f; }
  void IncreaseProjectileRange(float percentage) { _card.rangeMultiplier += percentage / 100.0f; }
  void IncreaseProjectileDistance(float percentage) { _card.distanceMultiplier += percentage / 100.0f; }
  void EnableJetStream(float jetStreamForce);
  void EnableWhirlpoolOnExpire(float damageRatio);  // 5 s, ratio >= 0
  void SetRangeIncreaseByDistance(float increasePerDistance) { _card.rangeIncreaseByDistance = increasePerDistance / 100.0f; }
  void IncreaseTractionForce(float percentage) { _card.tractionForceMultiplier += percentage / 100.0f; }
  void IncreaseJetStreamForce(float percentage) { _card.jetStreamForceMultiplier += percentage / 100.0f; }
  void IncreaseJetStreamWidth(float percentage) { _card.jetStreamWidthMultiplier += percentage / 100.0f; }
  void IncreaseWhirlpoolRange(float percentage) { _card.whirlpoolRangeMultiplier += percentage / 100.0f; }
  void IncreaseWhirlpoolTraction(float percentage) { _card.whirlpoolTractionMultiplier += percentage / 100.0f; }
  void AddAdditionalAttacks(int32_t count) { _card.additionalAttacks += count; }
  void IncreaseWhirlpoolDamage(float percentage) { _card.whirlpoolDamageMultiplier += percentage / 100.0f; }
  void EnableDisruptDebuff(bool enabled) { disruptDebuffEnabled = enabled; }
  void EnableWrathLightningWhileMoving(float interval) { wrathLightningInterval = interval; }  // 0 or below: off
  void EnableWallReflection(bool enabled) { wallReflectionEnabled = enabled; }
  void SetDistanceFinalMultiplier(float multiplier) { distanceFinalMultiplier = multiplier; }
  void EnableSplitFieldOnExpire() { _card.splitFieldOnExpireEnabled = true; }
  // Also loads the binary-star wind template and its pool when neither exists yet.
  void EnableSplitIntoBinaryStars();

  // The template's parts (the template builder sets them).
  engine::Ref<engine::Animator> _animator;
  Template _projectilePrefab;
  Template _binaryStarProjectilePrefab;
  Template _whirlpoolPrefab;
  Template _blackHolePrefab;
  Template _stormProjectilePrefab;
  std::shared_ptr<const SkinSkillEffectConfigSO> _skinSkillEffectConfig;

 protected:
  // The data, the horde cooldown and the base damage (ReadHeroData), then the wind template loaded
  // by path through the resource manager and its pool; without them the hero only restarts its
  // cooldown. Then the upgrade radius, the horde buffs, the chips, the skins and the relic.
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) override;
  void ReadHeroData(const AirManDataSO& data) override;
  // Ready to attack as soon as it stands in its slot.
  bool FirstAttackReadyAtOnce() const override { return true; }
  void UpdateUnitSpecific() override;
  void AttackTarget(BaseEnemyController* target) override;
  bool CanAttackNow() const override;
  void ExecuteAttack(BaseEnemyController* target) override;
  void OnForceStop() override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;

 private:
  engine::Task<> AttackSequence(engine::Ref<BaseEnemyController> target);
  engine::Task<> ExecuteAdditionalAttacks(engine::Ref<BaseEnemyController> firstTarget);
  void TryTriggerAdditionalAttacks();
  void ExecuteSkinSkillAdditionalAttacks(BaseEnemyController* firstTarget);
  void LaunchRelicWinds(BaseEnemyController* mainTarget);
  void ReleaseHold();
  void PlayAttackAnimation();
  engine::Task<> LoadWindTemplateAsync();
  void InitializeWindPool();
  void ApplyUpgradeBuffsChipsAndSkills();
  void InitializeSkinSkills();
  void LoadStormProjectilePrefab();
  void InitializeStormProjectilePool();
  engine::Task<> LoadBinaryStarProjectilePoolAsync();
  void CacheWhirlpoolPrefab();
  void CacheBlackHolePrefab();
  bool IsAliveHero() const;

  AirManCardState _card;
  AirManChipState _chip;
  AirManStatistics _statistics;
  float _damageInterval = 0.5f;
  float _damageRadius = 0.35f;
  float _projectileDistance = 5.0f;
  float _projectileSpeed = 1.5f;
  float _tractionForce = 3.0f;
  WindPool _projectilePool;
  WindPool _binaryStarProjectilePool;
  std::shared_ptr<pellum::IObjectPool<StormProjectileController>> _stormProjectilePool;
  float _ignitedDamageBuffTimer = 0.0f;
  CooldownGate _hold{ECooldownGateRule::HoldUntilCycleEnds, MAX_PROJECTILE_WAIT_TIME};
  bool _hasMultiAttackSkill = false;
  int32_t _multiAttackExtraCount = 0;
  EveryFourthCounter _airmanAttackCounter;
  bool _hasBlackHoleSkill = false;
  int32_t _blackHoleCount = 0;
  HitThresholdCounter _blackHoleHits{BLACK_HOLE_HIT_REQUIRED, EHitCarryRule::KeepExcess};
  engine::Vector2 _lastMainAttackHitPosition{};
  int32_t _relicAdditionalProjectiles = 0;
  float _relicAdditionalWindScale = 0.5f;
  bool _relicGrowthProjectileEnabled = false;
  float _relicGrowthRate = 0.0f;
  float _relicGrowthInterval = 0.5f;
  AdditionalAttackOnAttack _chipAttacks;
  std::vector<BaseEnemyController*> _avoidBuffer;
};

}  // namespace game
