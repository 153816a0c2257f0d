#pragma once
// DrFrost, the frost hero. It does not shoot: each attack sends a drone (BlizzardDroneController)
// 350 ms after the attack starts toward x -3.1 at the target's height, and the drone raises a
// blizzard band (BlizzardController) across the field at x 0. The hero attacks again only once a
// drone reports that its blizzard is over; the cooldown counts from that report. An attack that
// could send no drone at all (a template or the drone spawn point missing) reopens at once with
// the error logged, so the hero never stalls for the rest of the battle.
//
// Cards switch on or strengthen blizzard effects (codes 0-6, 400-417); the values of cards 5,
// 403-413, 416 and 417 are copied into each drone at launch, blizzards already raised keep theirs.
// A skin may add a burst of extra launches every fourth attack or a fan of small blizzards after
// enough main-blizzard hits; the relic adds growth, a freeze and a freeze explosion (same spawn of
// the enemy only); chips add duration, width, a shorter interval, extra attacks and a max-health
// strike on vulnerable enemies. Other heroes borrow a mini blizzard (the Dragoon) and ask whether
// an enemy stands in a blizzard (the Ninja, only after card 415). Main thread only; delayed steps
// hold the hero by a weak handle and test it after every wait.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/util/Event.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroPartners.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game {

class BlizzardController;
class BlizzardDroneController;
class DebuffController;
class SkinSkillEffectConfigSO;

// The blizzard values and card switches of the hero (what a drone is handed at launch).
struct DrFrostCardState {
  float damageMultiplier = 1.0f;
  float currentDuration = 0.0f;
  float currentWidth = 0.0f;
  float currentDamageInterval = 0.0f;
  float currentSlowEffect = 0.0f;  // kept and handed on; a blizzard's slow reads only the increment
  float slowEffectIncrement = 0.0f;
  bool disruptStackEnabled = false;
  bool freezeEffectEnabled = false;
  float freezeChance = 0.0f;
  bool knockbackToStartEnabled = false;
  float knockbackToStartChance = 0.0f;
  bool knockbackToOriginEnabled = false;
  float knockbackToOriginChance = 0.0f;
  bool explosionOnDisruptEnabled = false;
  int32_t disruptExplosionCount = 1;
  float disruptExplosionDamageMultiplier = 1.0f;
  int32_t disruptMaxStack = 3;
  bool speedBasedDamageEnabled = false;
  float speedBasedDamageMax = 2.0f;
  bool blizzardEndExplosionEnabled = false;
  bool archonLaserBeamEnabled = false;
  bool knockbackMaxHealthDamageEnabled = false;
  float knockbackMaxHealthDamagePercent = 3.0f;
  bool pullToCenterEnabled = false;
  float pullToCenterStrength = 5.0f;
  bool additionalBlizzardEnabled = false;
  float additionalBlizzardYPosition = 2.0f;
  bool ninjaComboDoubleExtraAttackLimitEnabled = false;
};

// What the hero's blizzards did in this battle (the stage runs print it).
struct DrFrostStatistics {
  int32_t attacks = 0;
  int32_t drones = 0;
  int32_t blizzards = 0;
  int32_t ticks = 0;
  int32_t reports = 0;
};

class DrFrostController : public HeroDataController<DrFrostDataSO>, public IBlizzardPartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr float KNOCKBACK_CARD_CHANCE = 0.05f;
  static constexpr int32_t DefaultDisruptMaxStack = 3;
  static constexpr float DRONE_TARGET_X = -3.1f;
  static constexpr int32_t DRONE_LAUNCH_DELAY_MS = 350;
  static constexpr float MINI_BLIZZARD_DAMAGE_FACTOR = 0.25f;
  static constexpr float MINI_BLIZZARD_DURATION = 5.0f;

  EUnitType UnitType() const override { return EUnitType::DrFrost; }
  EAttackType AttackType() const override { return EAttackType::Area; }
  bool CanDetectStealth() const override { return true; }
  bool CanAttack() const override;
  void ActivateUltraEnergyMode() override;
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::DrFrostBlizzardGrowth; }

  const DrFrostCardState& CardState() const { return _card; }
  const DrFrostStatistics& Statistics() const { return _statistics; }
  float DamageMultiplier() const { return _card.damageMultiplier; }
  bool IsBlizzardInProgress() const { return _isBlizzardInProgress; }
  int32_t AttackCounter() const { return _attackCounter; }
  int32_t MainBlizzardHitCounter() const { return _mainBlizzardHitCounter; }
  size_t ActiveBlizzardCount() const { return _activeBlizzards.size(); }
  engine::Vector2 BlizzardSpawnPosition() const;
  engine::Vector2 DroneSpawnPosition() const;

  // --- relic state, read by every new blizzard ---
  bool RelicGrowthEnabled() const { return _relicGrowthEnabled; }
  float RelicGrowthInterval() const { return _relicGrowthInterval; }
  float RelicGrowthPercent() const { return _relicGrowthPercent; }
  bool RelicFreezeEnabled() const { return _relicFreezeEnabled; }
  float RelicFreezeDuration() const { return _relicFreezeDuration; }
  bool RelicFreezeExplosionEnabled() const { return _relicFreezeExplosionEnabled; }
  float RelicFreezeExplosionPercent() const { return _relicFreezeExplosionPercent; }

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);  // adds, >= 0.01
  void ModifyAttackSpeed(float multiplier);       // base cooldown x (1 - m), >= 0.1 s
  void ModifyCooldown(float multiplier);          // base cooldown x (1 - m), >= 0.1 s
  void AddKnockbackEffect();
  // Changes nothing: the DrFrost has no knockback power of its own.
  void ModifyKnockbackPower(float multiplier) { (void)multiplier; }
  void ModifyBlizzardDuration(float multiplier);  // x (1 + m), >= 0.1 s
  void ModifyBlizzardWidth(float multiplier);     // x (1 + m), >= 1
  void ModifyBlizzardInterval(float multiplier);  // x (1 - m), >= 0.1 s
  void EnableDisruptStack() { _card.disruptStackEnabled = true; }
  void EnableDisruptExplosion() { _card.explosionOnDisruptEnabled = true; }
  // At least 1; added to the count once the explosion is on, else it turns the explosion on.
  void SetDisruptExplosionCount(int32_t count);
  void SetKnockbackToStartChance(float chance);
  void SetKnockbackToOriginChance(float chance);
  void SetFreezeEffectChance(float chance);
  void ModifySlowEffect(float multiplier) { _card.slowEffectIncrement += multiplier; }
  void EnableSlowBasedDamage(float maxPercent);
  void EnableBlizzardEndExplosion() { _card.blizzardEndExplosionEnabled = true; }
  void EnableArchonLaserBeam() { _card.archonLaserBeamEnabled = true; }
  void SetKnockbackMaxHealthDamage(float percent);
  void SetPullToCenter(float strength);
  void SetAdditionalBlizzard(float yPosition);
  void EnableNinjaComboDoubleExtraAttackLimit() { _card.ninjaComboDoubleExtraAttackLimitEnabled = true; }
  void SetDisruptExplosionDamageMultiplier(float value) { _card.disruptExplosionDamageMultiplier += value; }
  void SetDisruptMaxStack(int32_t maxStack);  // values below 2 become 1

  // --- called by the blizzards and drones ---
  void RegisterBlizzard(BlizzardController* blizzard);
  void UnregisterBlizzard(BlizzardController* blizzard);
  // A drone's report that its blizzard is over (or that it could raise none): the attack reopens
  // and the cooldown starts now.
  void ApplyCooldownAfterBlizzard();
  void OnMainBlizzardHit(BaseEnemyController* enemy);
  void RegisterFreezeExplosionHandler(BaseEnemyController* enemy, DebuffController* debuffController);
  void CountBlizzardRaised() { ++_statistics.blizzards; }
  void CountBlizzardTick() { ++_statistics.ticks; }

  // --- called by other heroes ---
  void CreateMiniBlizzard(engine::Vector2 position);
  void CreateMiniBlizzardAtPosition(engine::Vector2 position) override { CreateMiniBlizzard(position); }
  bool IsEnemyInBlizzardArea(const BaseEnemyController* enemy) override;

  // --- target choice ---
  BaseEnemyController* GetNearestTarget(const std::vector<BaseEnemyController*>& enemies) const;
  std::vector<BaseEnemyController*> GetTargetsInRange();
  BaseEnemyController* GetDifferentTargetFromMultiple(const std::vector<BaseEnemyController*>& enemies,
                                                      const std::vector<engine::Vector2>& positions) const;
  BaseEnemyController* GetDifferentTarget(const std::vector<BaseEnemyController*>& enemies, engine::Vector2 position) const;

  // Configuration of the hero's template.
  engine::Ref<engine::Transform> _blizzardSpawnPoint;
  engine::Ref<engine::Transform> _droneSpawnPoint;
  Template _droneTemplate;
  Template _blizzardTemplate;
  Template _MiniblizzardTemplate;
  Template _fanBlizzardTemplate;
  engine::Ref<engine::Animator> _animator;
  std::shared_ptr<const SkinSkillEffectConfigSO> _skinSkillEffectConfig;
  int32_t _fanBlizzardHitRequired = 20;

 protected:
  void Start() override;
  void OnDestroy() override;
  void ReadHeroData(const DrFrostDataSO& data) override;
  // Ready to attack as soon as it stands in its slot.
  bool FirstAttackReadyAtOnce() const override { return true; }
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) override;
  void ExecuteAttack(BaseEnemyController* target) override;
  void AttackTarget(BaseEnemyController* target) override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;
  void SetupComponents() override;
  void Cleanup() override;

 private:
  struct FreezeWatch {
    engine::Ref<BaseEnemyController> enemy;
    int32_t spawnVersion = 0;
    engine::Ref<DebuffController> debuffs;
    engine::EventHandle subscription = 0;
  };

  void InitializeDrFrostData(const DrFrostDataSO& data);
  void InitializeSkinSkills();
  void SetupSpawnPoints();
  void LaunchBlizzard(BaseEnemyController* target, bool isExtraAttack);
  engine::Vector2 RandomPointAroundVordan();
  engine::Task<> LaunchDroneAfterDelay(engine::Vector2 aimPoint);
  engine::Task<> ReturnToIdleLater();
  bool LaunchDrone(engine::Vector2 aimPoint);
  void TryTriggerAdditionalAttacks();
  void TriggerMultiAttackSkill(engine::Vector2 aimPoint);
  void TriggerFanBlizzards(BaseEnemyController* enemy);
  void OnFreezeExplosion(BaseEnemyController* enemy);
  void UnsubscribeFreezeHandlers();
  void SetAnimation(const char* trigger);

  DrFrostCardState _card;
  DrFrostStatistics _statistics;
  bool _isBlizzardInProgress = false;
  // Drones of the current attack still to be sent or in flight; an attack that ends with none
  // sent reopens at once.
  int32_t _pendingDroneLaunches = 0;
  std::vector<engine::Ref<BlizzardDroneController>> _liveDrones;
  std::vector<engine::Ref<BlizzardController>> _activeBlizzards;
  bool _hasMultiAttackSkill = false;
  int32_t _multiAttackExtraCount = 0;
  int32_t _attackCounter = 0;
  bool _hasFanBlizzardSkill = false;
  int32_t _fanBlizzardCount = 1;
  float _fanBlizzardDamageMultiplier = 0.5f;
  int32_t _mainBlizzardHitCounter = 0;
  EnemyHitSet _hitEnemiesThisBlizzard;
  std::vector<engine::Vector2> _targetedPositionsBuffer;
  bool _relicGrowthEnabled = false;
  float _relicGrowthInterval = 0.0f;
  float _relicGrowthPercent = 0.0f;
  bool _relicFreezeEnabled = false;
  float _relicFreezeDuration = 0.0f;
  bool _relicFreezeExplosionEnabled = false;
  float _relicFreezeExplosionPercent = 0.0f;
  std::map<int32_t, FreezeWatch> _freezeExplosionHandlers;  // by the enemy's instance id
  AdditionalAttackOnAttack _chipAttacks;
};

}  // namespace game
