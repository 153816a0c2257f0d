#pragma once
// The Carrier, the interceptor hero (Alien). It never fires itself: each attack sends a wave of
// interceptor drones (InterceptorController) from its own position. The wave takes the enemies in
// range (none: the Carrier is ready again at once, without a cooldown), plays "Attack", waits
// 300 ms and launches count + skin bonus (every fourth wave) + the extra interceptors earned on
// returns, 25 ms apart, at random angles in [-45, 45] degrees, all on the first target nearest to
// the Vordan. Odd attacks launch stage-1 interceptors; even ones launch evolved ones when the
// periodic-launch cards are taken. No attack starts while a wave is out, and the cooldown counts
// from the return of its last interceptor. When nothing could be launched the Carrier is ready
// again at once.
//
// Extras: one more interceptor for the next wave on a lucky return, a split interceptor where a
// shot kills (once per interceptor), echo interceptors for Thor's combo (flying back to where
// Thor stood), the skin skill's interceptor every threshold-th ordinary attack (it fires a pulse
// after each of its attacks), relic interceptors every interval-th wave, the chip's additional
// waves 500 ms and then 1800 ms after a wave's final wait (those waves never roll again), Thor's
// wrath lightning by chance on each shot, and the pulse the Vessel's vessels release. Before the
// hero slots destroy a Carrier they call ForceCleanupAllInterceptors, so no interceptor outlives
// it.
// Interceptors show the worn unit skin's stage sprites (not in Ark mode; echo and relic
// interceptors keep their own) and, in ultra-energy mode, the ultra-energy visual (not relic
// ones). Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/carrier/InterceptorController.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/SkinSkillCounters.h"
#include "pellum/services/IObjectPool.h"

namespace engine {
class Animator;
class Sprite;
class GameObject;
}  // namespace engine

namespace game {

class SkinSkillEffectConfigSO;

struct CarrierCardState {
  int32_t currentInterceptorCount = 1;
  int32_t currentInterceptorAttacks = 1;
  bool pulseWaveOnFirstAttack = false;
  float currentPulseRadius = 1.0f;  // kept for the card; no pulse reads it
  bool pulseSlowEffectEnabled = false;
  bool stage2PeriodicLaunch = false;
  bool pulseWaveOnLastAttack = false;
  bool addInterceptorOnReturn = false;
  float returnAddChance = 0.5f;
  bool stage3PeriodicLaunch = false;
  float stage3LaunchChance = 0.5f;
  bool splitOnKillEnabled = false;
  int32_t splitTargetStage = 1;
  int32_t additionalProjectiles = 0;
  bool damageStackEnabled = false;
  float damageStackPerAttack = 0.0f;
  bool wrathLightningOnAttackEnabled = false;
  float wrathLightningAttackChance = 0.0f;
  int32_t splitProjectilesCount = 0;
  float splitProjectilesOnHitChance = 0.0f;
};

// What the Carrier has done in a battle (the developer's runs and the tests).
struct CarrierStatistics {
  int32_t waves = 0;
  int32_t interceptors = 0;
  int32_t shots = 0;
  int32_t pulses = 0;
  int32_t splitInterceptors = 0;
  int32_t echoInterceptors = 0;
  int32_t relicInterceptors = 0;
  int32_t skinSkillInterceptors = 0;
  int32_t wrathLightnings = 0;
};

class CarrierController : public HeroDataController<CarrierDataSO>, public ICarrierPulsePartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  using InterceptorList = std::vector<engine::Ref<InterceptorController>>;
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr float MIN_DRONE_COOLDOWN = 0.05f;
  static constexpr int32_t INTERCEPTOR_PREWARM_COUNT = 10;
  static constexpr int32_t PROJECTILE_PREWARM_COUNT = 20;
  static constexpr int32_t MAX_ADDITIONAL_INTERCEPTORS = 5;
  static constexpr float LAUNCH_ANGLE_LIMIT = 45.0f;
  static constexpr int32_t WAVE_ATTACK_WAIT_MS = 300;
  static constexpr int32_t WAVE_LAUNCH_GAP_MS = 25;
  static constexpr int32_t WAVE_FINAL_WAIT_MS = 1000;
  static constexpr int32_t EXTRA_WAVE_FIRST_WAIT_MS = 500;
  static constexpr int32_t EXTRA_WAVE_GAP_MS = 1300;
  static constexpr float RELIC_SIDE_ANGLE = 10.0f;
  static constexpr const char* MISSING_DATA_TEXT = "CarrierData가 설정되지 않았습니다.";

  EUnitType UnitType() const override { return EUnitType::Carrier; }
  EAttackType AttackType() const override { return EAttackType::Projectile; }
  bool CanDetectStealth() const override { return false; }
  bool CanAttack() const override;
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::CarrierSpecialInterceptor; }

  const CarrierCardState& CardState() const { return _card; }
  const CarrierStatistics& Statistics() const { return _statistics; }
  float CommonDamagePercentageModifier = 1.0f;
  const Template& PulseProjectilePrefab() const { return _pulseProjectilePrefab; }
  const InterceptorList& ActiveInterceptors() const { return _activeInterceptors; }
  const InterceptorList& SplitInterceptors() const { return _splitInterceptors; }
  bool InterceptorsDeployed() const { return _interceptorsDeployed; }
  int32_t LaunchCount() const { return _launchCount; }
  int32_t AdditionalInterceptors() const { return _additionalInterceptors; }
  float CurrentDroneCooldown() const { return _currentDroneCooldown; }
  float CurrentDroneSpeed() const { return _currentDroneSpeed; }
  int32_t RelicInterceptorCount() const { return _relicSpecialInterceptorCount; }
  bool InterceptorV4SkillEnabled() const { return _interceptorV4SkillEnabled; }
  int32_t InterceptorV4AttackThreshold() const { return _interceptorV4AttackThreshold; }
  float InterceptorV4PulseDamage() const { return _interceptorV4PulseDamage; }
  bool HasInterceptorSkinSprites() const { return _hasInterceptorSkinSprites; }
  // The start stage of an interceptor of the current attack (parity of the launch count).
  int32_t StartStageForLaunch();

  // --- called by the interceptors ---
  void OnInterceptorReturned(InterceptorController& interceptor);
  void OnSplitInterceptorReturned(InterceptorController& interceptor);
  void OnInterceptorAttack(engine::Vector2 shotPosition);
  void OnInterceptorSplit(InterceptorController& interceptor, engine::Vector2 killPosition);
  // One ordinary interceptor attack for the skin skill: at the threshold a skin-skill
  // interceptor is launched.
  void CountV4InterceptorAttack();
  void NoteShot() { ++_statistics.shots; }
  void NotePulse() { ++_statistics.pulses; }
  void ApplyCooldownAfterAllInterceptorsReturn();
  // Every interceptor back to its pool (the hero slots call it before they destroy the Carrier).
  void ForceCleanupAllInterceptors();

  // --- partners ---
  bool SpawnEchoInterceptorAt(engine::Vector2 spawnPosition, engine::Vector2 returnPosition, BaseEnemyController* firstTarget) override;
  void FirePulseFromPosition(engine::Vector2 position, engine::Vector2 direction) override;

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier) { CommonDamagePercentageModifier += multiplier; }
  void ModifyCooldown(float amount);               // seconds, >= 0.1 s
  void ModifyInterceptorCount(int32_t value);      // >= 1
  void ModifyInterceptorAttacks(int32_t value);    // >= 1
  void EnablePulseWaveOnFirstAttack() { _card.pulseWaveOnFirstAttack = true; }
  void ModifyPulseRadius(float value) { _card.currentPulseRadius *= 1.0f + value; }
  void SetEvolveToStage2(int32_t attacks) { evolveToStage2After = attacks; }
  void SetEvolveToStage3(int32_t attacks) { evolveToStage3After = attacks; }
  void EnablePulseSlowEffect() { _card.pulseSlowEffectEnabled = true; }
  void EnableStage2PeriodicLaunch() { _card.stage2PeriodicLaunch = true; }
  void EnablePulseWaveOnLastAttack() { _card.pulseWaveOnLastAttack = true; }
  void EnableAddInterceptorOnReturn(float chance);  // percent
  void EnableStage3PeriodicLaunch(float chance);    // percent
  void EnableInterceptorSplitOnKill(int32_t targetStage);  // clamped to 1-3
  void IncreaseInterceptorProjectiles(int32_t additionalProjectiles) { _card.additionalProjectiles += additionalProjectiles; }
  void EnableInterceptorDamageStack(float stackPercentPerAttack);
  void EnableInterceptorWrathLightning(float attackChance);
  void EnableSplitProjectilesOnHit(float chance, int32_t splitCount);  // count >= 1, chance 0-1

  // Written directly by the card applier.
  int32_t evolveToStage2After = 0;
  int32_t evolveToStage3After = 0;

  // The template's parts (the template builder sets them).
  Template _interceptorPrefab;
  Template _pulseProjectilePrefab;
  engine::Ref<engine::GameObject> _flipOverlay;
  engine::Ref<engine::GameObject> _nonFlipOverlay;
  engine::Ref<engine::Animator> _animator;

 protected:
  void ReadHeroData(const CarrierDataSO& data) override;
  // A record of another type: the data initialisation stops with its error, the relic rows
  // still apply (the base initialisation has run).
  void OnHeroDataMissing() override;
  // With an animator, the "Idle" trigger.
  void SetupComponents() override;
  // Ready to attack as soon as it stands in its slot.
  bool FirstAttackReadyAtOnce() const override { return true; }
  void UpdateUnitSpecific() override;
  void AttackTarget(BaseEnemyController* target) override;
  void ExecuteAttack(BaseEnemyController* target) override;
  void StartBehavior() override;
  void OnForceStop() override;
  void Cleanup() override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;

 private:
  // A wave; `mayRoll`: whether its end rolls the chip's extra waves.
  engine::Task<> LaunchWave(bool mainWave, bool mayRoll);
  InterceptorController* LaunchInterceptor(BaseEnemyController* target, float launchAngle, int32_t startStage, int32_t attacks);
  InterceptorController* SpawnManagedInterceptor(engine::Vector2 position, int32_t startStage, bool echo,
                                                 const engine::Vector2* returnPosition, BaseEnemyController* firstTarget);
  InterceptorOptions WaveOptions() const;
  InterceptorLaunch BaseLaunch(BaseEnemyController* target, float angle) const;
  void LaunchRelicInterceptors(BaseEnemyController* target);
  void LaunchV4Interceptor();
  void InitializeSkinSkills();
  void LoadInterceptorSkinSprites();
  // The skin sprites (when cached) and the ultra-energy visual (in that mode).
  void HandOverLooks(InterceptorController& interceptor, bool skinSprites);
  void TryTriggerAdditionalWaves(bool mayRoll);
  void SetAnimationTrigger(const char* name);
  std::shared_ptr<pellum::IObjectPool<InterceptorController>> InterceptorPool();
  engine::Task<> PrewarmPoolsAsync();
  float AttackRange() const;

  CarrierCardState _card;
  CarrierStatistics _statistics;
  float _currentDroneSpeed = 3.0f;
  float _currentDroneCooldown = 0.5f;
  float _droneRange = 2.0f;
  int32_t _launchCount = 0;
  int32_t _additionalInterceptors = 0;
  bool _interceptorsDeployed = false;
  InterceptorList _activeInterceptors;
  InterceptorList _splitInterceptors;
  std::shared_ptr<pellum::IObjectPool<InterceptorController>> _interceptorPool;
  bool _hasMultiAttackSkill = false;
  int32_t _multiAttackBonus = 0;
  int32_t _interceptorSpawnCounter = 0;
  bool _relicSpecialInterceptorEnabled = false;
  int32_t _relicSpecialInterceptorTriggerInterval = 3;
  int32_t _relicSpecialInterceptorTriggerCounter = 0;
  int32_t _relicSpecialInterceptorCount = 0;
  int32_t _relicSpecialInterceptorAttackCount = 0;
  float _relicSpecialInterceptorAttackInterval = 1.0f;
  float _relicSpecialBulletScale = 1.0f;
  float _relicSpecialDamagePercent = 100.0f;
  AdditionalAttackOnAttack _chipWaves;
  bool _interceptorV4SkillEnabled = false;
  int32_t _interceptorV4AttackThreshold = 0;
  float _interceptorV4PulseDamage = 100.0f;
  int32_t _interceptorV4LaunchCounter = 0;
  bool _hasInterceptorSkinSprites = false;
  std::shared_ptr<engine::Sprite> _interceptorSkinSprites[3];
  std::shared_ptr<const SkinSkillEffectConfigSO> _skinSkillEffectConfig;
};

}  // namespace game
