#pragma once
// The Vessel, the moving-vessel hero (Machine). It owns one main moving vessel, taken from its
// pool once and reused, that waits at the launch point. An attack launches it at the target; no
// attack starts while it flies, and the cooldown (BaseCooldown less the kill reduction, never
// below 0.1 s, accelerated) counts from its return. The animation follows "Attack" on launch and
// "Charge" on return, each for the length of the animator clip whose name contains that word
// (1 s without one).
//
// Kills by any of its vessels (main, split, extra, small) reach OnEnemyKilledByVessel with the
// killing vessel's position; one made inside the Vordan counts for nothing. Every second kill
// releases _vesselPerKill small vessels there (with the card), every second kill shortens the
// cooldown (with the card, up to its cap, for the rest of the battle). The chip's additional
// attacks relaunch the same vessel 0.5 s after a return and then 0.3 s apart; every return rolls
// again, that of a relaunch too. Every fourth launch with the skin skill adds a fan of extra vessels.
//
// Options reach the vessels through ApplyCardEffectsToVessel, at every set-up and launch; the
// setters that change the main vessel's stats push them at once when it waits, at its return
// otherwise. Serves the small vessel at a point (the Marauder's shells, the Ninja); its vessels
// call the Marauder's buckshot, the AirMan's traction and the Carrier's pulse. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/vessel/MovingVesselController.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class SmallVesselController;

// The hero's option state (the card setters, the chips and the relic fill it).
struct VesselCardState {
  float vesselDamagePercentageModifier = 1.0f;
  float movingVesselSizeMultiplier = 1.0f;
  bool vesselSpawnOnKillEnabled = false;
  int32_t vesselPerKill = 2;
  float cooldownReductionPerKill = 0.0f;
  float maxCooldownReduction = 0.0f;
  bool smallVesselSpawnEnabled = false;
  float smallVesselSpawnInterval = 3.0f;
  int32_t smallVesselCount = 2;
  float smallVesselDamageMultiplier = 1.0f;
  float smallVesselLifetimeMultiplier = 1.0f;
  bool radiationTrailEnabled = false;
  float radiationTrailDuration = 2.0f;
  float trailDamageMultiplier = 0.5f;
  float additionalTrailDuration = 0.0f;
  bool damageStackOnHitEnabled = false;
  int32_t hitCountForDamageStack = 20;
  float damageStackPercent = 0.2f;  // added to the multiplier per stack, as the card gives it
  float maxDamageStack = 2.0f;
  bool shockwaveOnHitEnabled = false;
  int32_t hitCountForShockwave = 20;
  bool speedIncreaseWhenNotAttacking = false;
  float speedIncreaseMultiplier = 0.8f;
  float stationaryTime = 0.0f;
  float igniteChance = 0.0f;  // 0-1
  bool penetratingShotsEnabled = false;
  int32_t penetratingShotsCount = 0;
  bool pullEnemiesAroundEnabled = false;
  bool pulseReleaseEnabled = false;
  float pulseReleaseInterval = 0.0f;
  bool wallBounceStackEnabled = false;
  float wallBounceStackPercent = 0.0f;
  float maxWallBounceStack = 0.0f;
  bool chipShockwaveEnabled = false;
  int32_t chipShockwaveHitThreshold = 0;
  bool vesselSplitEnabled = false;
  int32_t vesselSplitCount = 0;
  bool relicShieldEnabled = false;
  float relicShieldDamagePercent = 0.0f;
  bool relicParalysisEnabled = false;
  float relicParalysisDuration = 0.0f;
  float relicParalysisWindow = 0.0f;
  bool relicExplosionEnabled = false;
  float relicExplosionDamagePercent = 0.0f;
  float relicExplosionRadius = 0.0f;
};

// What the Vessel has done in a battle (the developer's runs and the tests).
struct VesselStatistics {
  int32_t launches = 0;
  int32_t returns = 0;
  int32_t smallVessels = 0;
  int32_t splitVessels = 0;
  int32_t extraVessels = 0;
  int32_t kills = 0;
};

class VesselController : public HeroDataController<VesselDataSO>, public ISmallVesselPartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  enum class EVesselAnimationState : int32_t { Attack = 0, Idle = 1, Charge = 2, ChargeIdle = 3 };
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr float SMALL_VESSEL_RADIUS_RATIO = 0.3f;
  static constexpr float SMALL_VESSEL_LIFETIME_RATIO = 0.25f;
  static constexpr float EXTRA_VESSEL_SPREAD_DEGREES = 15.0f;
  static constexpr int32_t EXTRA_VESSEL_INTERVAL_MS = 100;
  // The shockwave reaches a quarter further than the vessel's (sized) damage radius.
  static constexpr float SHOCKWAVE_RADIUS_FACTOR = 1.25f;
  static constexpr const char* MISSING_DATA_TEXT = "VesselData가 설정되지 않았습니다.";

  EUnitType UnitType() const override { return EUnitType::Vessel; }
  EAttackType AttackType() const override { return EAttackType::Area; }
  bool CanDetectStealth() const override { return true; }
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::VesselDefensiveShield; }
  void ActivateUltraEnergyMode() override;

  const VesselCardState& CardState() const { return _card; }
  const VesselStatistics& Statistics() const { return _statistics; }
  // Relaunches the chip's additional attacks made so far.
  int32_t ChipRelaunchCount() const { return _chipAttacks.ExtraAttackCount(); }
  float VesselDamagePercentageModifier() const { return _card.vesselDamagePercentageModifier; }
  float MovingVesselSizeMultiplier() const { return _card.movingVesselSizeMultiplier; }
  float VesselLifetime() const { return _vesselLifetime; }
  float VesselSpeed() const { return _vesselSpeed; }
  float VesselDamageRadius() const { return _vesselDamageRadius; }
  float CurrentCooldownReduction() const { return _currentCooldownReduction; }
  MovingVesselController* MainVessel() const { return _mainVessel.Get(); }
  bool IsVesselFlying() const { return _mainVessel && _mainVessel->IsFlying(); }
  EVesselAnimationState AnimationState() const { return _currentAnimationState; }
  const std::vector<engine::Ref<SmallVesselController>>& ActiveSmallVessels() const { return _activeSmallVessels; }
  bool CanAttackNowForTest() const { return CanAttackNow(); }
  std::optional<std::string> GetEquippedSkinId() const { return _equippedSkinId; }
  // Whether a point lies inside the Vordan.
  static bool GetOverlapPointCountNonAlloc(engine::Vector2 position);
  engine::Vector2 CalculateLaunchPosition() const;

  // --- the cycle ---
  void LaunchMovingVessel(BaseEnemyController* target);
  // Every fourth launch (the chip's relaunches too) starts the skin skill's fan of extra vessels.
  void ProcessSkinSkillMultiAttack(BaseEnemyController* target, engine::Vector2 direction);
  void OnVesselReturnCompleted();
  void OnEnemyKilledByVessel(BaseEnemyController* enemy, engine::Vector2 vesselPosition);
  void SpawnSmallVesselAt(engine::Vector2 position) override;
  SmallVesselController* CreateSmallVessel(engine::Vector2 position, engine::Vector2 direction);
  MovingVesselController* CreateSplitVessel(EUnitRaceType unitRace, const DamageResult& damageResult, engine::Vector2 position,
                                            engine::Vector2 direction, float damage,
                                            float damageRadius, float moveSpeed, float duration, float damageInterval);
  // The fan of the skin skill's extra vessels: (index - (count - 1) / 2) x 15 degrees.
  engine::Vector2 CalculateExtraVesselDirection(int32_t index, engine::Vector2 baseDirection) const;
  // The options as they reach a vessel (split and relic options only for the main vessel).
  MovingVesselOptions VesselOptions(bool excludeSplit) const;
  void ApplyCardEffectsToVessel(MovingVesselController& vessel, bool excludeSplit) const;

  // --- card setters (arguments as the card applier passes them) ---
  void ModifyDamageMultiplier(float multiplier);  // as ModifyVesselDamage
  void ModifyCooldown(float amount);              // seconds, >= 0.1 s
  void ModifyVesselDamage(float multiplier);
  void ModifyVesselLifetime(float seconds);
  void EnableSpeedIncreaseWhenNotAttacking(float multiplier);
  void EnableSmallVesselSpawn(int32_t count, float interval);
  void EnableVesselSpawnOnKill(int32_t vesselPerKill);
  void EnableRadiationTrail(float duration);
  void ModifyTrailDamage(float multiplier) { _card.trailDamageMultiplier *= 1.0f + multiplier; }
  void EnableCooldownReductionOnKill(float reductionPerKill, float maxReduction);
  // The stack step arrives as the card gives it (20) and is added to the multiplier as it is.
  void EnableDamageStackOnHit(int32_t hitCount, float stackPercent, float maxStack);
  void EnableShockwaveOnHit(int32_t hitCount);
  void ModifyMovingVesselSize(float multiplier);  // adds m / 100
  void SetStationaryTime(float stationaryTime);
  void SetIgniteChance(float igniteChance);  // percent
  void ModifySmallVesselDamage(float multiplier) { _card.smallVesselDamageMultiplier *= 1.0f + multiplier / 100.0f; }
  void ModifySmallVesselLifetime(float multiplier) { _card.smallVesselLifetimeMultiplier *= 1.0f + multiplier / 100.0f; }
  void IncreaseTrailDuration(float additionalDuration);
  void EnablePenetratingShots(int32_t shotCount);
  void EnablePullEnemiesAround();
  void EnablePulseRelease(float interval);

  // The template's parts (the template builder sets them).
  Template _movingVesselPrefab;
  Template _miniVesselPrefab;
  engine::Ref<engine::Transform> _vesselSpawnPoint;
  engine::Ref<engine::Animator> _animator;

 protected:
  // Without its own record the hero logs MISSING_DATA_TEXT and makes no vessel; its skin skill
  // and relic rows are still read.
  void OnHeroDataMissing() override;
  void ReadHeroData(const VesselDataSO& data) override;
  // The animator from the hero's object when the template sets none.
  void SetupComponents() override;
  // After the base start: the launch point becomes the hero's own transform when none is set.
  void Start() override;
  void UpdateUnitSpecific() override;
  void AttackTarget(BaseEnemyController* target) override;
  bool CanAttackNow() const override;
  void ExecuteAttack(BaseEnemyController* target) override;
  void OnDestroy() override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;
  // Reads the unit skin the Vessel wears (none in Ark mode) and shows it on the main vessel;
  // vessels made later take it at their creation.
  void SkinEquipped() override;

 private:
  void ApplySkinToMainVessel();
  void ApplySkinToSmallVessel(SmallVesselController* small);
  void CreateMainVessel();
  void SetupVesselSpawnPoint();
  void ApplyStatsToMainVessel();
  void UpdateMainVesselStats();
  void SetAnimationState(EVesselAnimationState state);
  float GetAnimationLength(const std::string& name) const;
  engine::Task<> AnimationFollowUp(EVesselAnimationState next, float seconds, int32_t sequence);
  void TryTriggerAdditionalAttacks();
  engine::Task<> LaunchExtraMovingVesselsAsync(engine::Ref<BaseEnemyController> target, engine::Vector2 baseDirection);
  void CreateAndLaunchExtraVessel(BaseEnemyController* target, engine::Vector2 baseDirection, int32_t index);
  void InitializeSkinSkills();
  std::shared_ptr<pellum::IObjectPool<MovingVesselController>> MovingVesselPool();
  std::shared_ptr<pellum::IObjectPool<SmallVesselController>> SmallVesselPool();

  VesselCardState _card;
  VesselStatistics _statistics;
  float _vesselLifetime = 1.0f;
  float _vesselSpeed = 1.0f;
  float _vesselDamageRadius = 0.5f;
  float _vesselDamageInterval = 0.5f;
  int32_t _enemyKillCount = 0;
  int32_t _cooldownReductionKillCount = 0;
  float _currentCooldownReduction = 0.0f;
  bool _needsStatUpdate = false;
  bool _hasData = false;
  bool _recreatingMainVessel = false;
  engine::Ref<MovingVesselController> _mainVessel;
  std::vector<engine::Ref<SmallVesselController>> _activeSmallVessels;
  EVesselAnimationState _currentAnimationState = EVesselAnimationState::ChargeIdle;
  int32_t _animationSequence = 0;
  bool _hasMultiAttackSkill = false;
  int32_t _multiAttackExtraCount = 0;
  int32_t _skinSkillAttackCounter = 0;
  std::optional<std::string> _equippedSkinId;
  AdditionalAttackOnAttack _chipAttacks;
};

}  // namespace game
