#pragma once
// The Archon, the laser hero. Each attack winds up for 300 ms of game time, then fires a straight
// laser from its muzzle at its target that runs to the first wall, reflects there up to
// `maxReflections` times (a further segment starting 0.35 s after the previous one with the
// default growth and delay) and lasts `_currentLaserDuration`. While the attack runs, a damage
// loop hits every enemy inside any segment (a capsule of the laser's width) at most once per
// `_damageInterval` per segment. Cards widen and lengthen the laser, add reflections, auxiliary
// lasers fanned beside the main one (half damage, Slow only) and sweeping lasers, switch on
// debuffs (main segments Paralysis, auxiliary Slow, sweeping Vulnerable) and the on-hit effects
// (rupture, ignite explosion, the pull, the Dragoon's refraction). Chips, the relic rank effects
// (0 tick, 5 flashlight, 10 vulnerable bonus), the skin skills (extra lasers every fourth attack,
// the scissor laser every 15 new main hits) and the horde buffs join at initialisation. The
// cooldown runs from the laser's end.
//
// However an attack ends (the laser's time, the hero deactivated during the wind-up, destroyed
// or cancelled), the laser is no longer active and the attack's chip-proc lasers are taken off;
// the damage loop ends with its attack or its hero. A level's "duration" of 0 or less (an absent
// parameter reads "0") falls back to the row's `duration`.
//
// Lines, gravity lines and connect effects are pooled on the hero; segment and sweeping records
// come from process-wide free lists; the tick reuses its working storage, so a tick in steady
// state allocates nothing. The neighbours are reached through small sources: the skin skills
// through ISkinSkillSource (the skin managers), the pull force through an AirMan deployed in the
// battle (IArchonTractionSource), the refraction through a deployed Dragoon
// (IArchonRefractionPartner), the relic skill and the horde buffs through the neighbour services
// (HeroNeighbourServices.h). A neighbour that is absent (no such hero deployed, no bound source)
// leaves that step out. Main thread only.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/tasks/Task.h"
#include "game/battle/damage/EDebuffType.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroPartners.h"
#include "game/battle/heroes/kit/ISkinSkillSource.h"
#include "game/battle/heroes/kit/UnitController.h"
#include "game/data/units/HeroUnitDataSO.h"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class BaseEnemyController;
class DebuffController;
class EffectManager;
class UnitSpawnManager;

// The card-set state of the Archon (what the card applier changes), with its defaults.
struct ArchonCardState {
  float damageMultiplier = 1.0f;
  float lineDuration = 1.0f;
  float laserWidth = 1.0f;
  int32_t maxReflections = 0;
  int32_t sweepingLaserCount = 0;
  int32_t auxiliaryLaserCount = 0;
  std::vector<EDebuffType> activeDebuffTypes;
  float debuffDurationMultiplier = 1.0f;
  float ruptureEffectChance = 0.0f;
  bool debuffBasedDamageEnabled = false;
  float debuffBasedDamagePerStack = 0.6f;
  float debuffBasedMaxDamageIncrease = 3.0f;
  int32_t auxiliaryLaserReflections = 0;
  float igniteExplosionDamageMultiplier = 0.25f;
  bool igniteExplosionEnabled = false;
  bool pullEnemiesNearLaserEnabled = false;
  bool refractionLaserOnHitEnabled = false;
  float refractionLaserOnHitChance = 0.0f;
};

class ArchonController : public UnitController, public IRuptureLaserPartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;

  enum class LaserType : int32_t { Main = 0, Sweeping = 1, Auxiliary = 2, RelicFan = 3 };

  // One straight segment.
  struct ActiveLaser {
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::LineRenderer> gravityLine;
    engine::Vector2 startPos;
    engine::Vector2 endPos;
    float createdTime = 0.0f;
    float lastDamageTime = 0.0f;
    LaserType laserType = LaserType::Main;
    std::optional<float> customDuration;
    std::optional<float> customDamageMultiplier;
    bool hasSingleHitSet = false;
    EnemyPointerSet singleHitEnemies;

    // Records live for the process (their addresses stay valid); Return clears and frees one.
    static ActiveLaser* Rent();
    static void Return(ActiveLaser* laser);
  };

  struct GravityBeamLine {
    engine::Vector2 start;
    engine::Vector2 end;
  };

  // A laser that swings across the main direction during the attack.
  struct ActiveSweepingLaser {
    engine::Ref<engine::LineRenderer> line;
    engine::Vector2 startPos;
    engine::Vector2 baseDirection;
    float createdTime = 0.0f;
    float lastDamageTime = 0.0f;
    int32_t laserIndex = 0;
    engine::Vector2 lastEndPos;
    bool wasHittingWall = false;
    float duration = 0.0f;
    float elapsedTime = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    bool isActive = false;

    static ActiveSweepingLaser* Rent();
    static void Return(ActiveSweepingLaser* laser);
  };

  static constexpr int32_t MAX_CONNECT_POOL_SIZE = 10;
  static constexpr int32_t MAX_LINE_RENDERER_POOL_SIZE = 20;
  static constexpr float REFRACTION_TARGET_DEDUP_WINDOW = 0.5f;
  static constexpr float RELIC_FLASHLIGHT_DURATION = 0.5f;
  static constexpr float PULL_NEAR_LASER_TRACTION_FORCE = 3.0f;
  static constexpr float GRAVITY_BEAM_WIDTH_MULTIPLIER = 2.0f;
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr int32_t WIND_UP_MS = 300;
  static constexpr float AUXILIARY_ANGLE_STEP = 10.0f;
  static constexpr float SWEEP_HALF_ANGLE = 30.0f;
  static constexpr float SKIN_LASER_ANGLE_STEP = 15.0f;
  static constexpr float SKIN_LASER_DIRECTION_DOT = 0.7f;
  static constexpr int32_t SCISSOR_LASER_HIT_REQUIRED = 15;
  static constexpr float DEFAULT_SCISSOR_DAMAGE_MULTIPLIER = 0.25f;
  static constexpr const char* ATTACK_SOUND = "ArchonAttack";

  // --- the unit base ---
  EUnitType UnitType() const override { return EUnitType::Archon; }
  EAttackType AttackType() const override { return EAttackType::Laser; }
  // False when dead or while a laser is active, else the cooldown test.
  bool CanAttack() const override;
  EUnitRaceType UnitRace() const override;
  bool CanDetectStealth() const override { return false; }
  engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) override;
  void ActivateUltraEnergyMode() override;
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::ZeusRapidFire; }

  const std::shared_ptr<const ArchonDataSO>& ArchonData() const { return _archonData; }
  const std::shared_ptr<const ArchonDataSO>& HeroData() const { return _archonData; }
  const ArchonCardState& CardState() const { return _card; }
  float DamageMultiplier() const { return _card.damageMultiplier; }
  const Template& LineRendererPrefab() const { return _lineRendererPrefab; }
  const std::vector<GravityBeamLine>& GravityBeamLines() const { return _gravityBeamLines; }
  bool IsGravityBeamActive() const { return _card.pullEnemiesNearLaserEnabled && !_gravityBeamLines.empty(); }

  // --- card setters ---
  void ModifyDamageMultiplier(float multiplier);  // adds, >= 0.01
  void ModifyLaserDuration(float multiplier);     // multiplies, >= 0.1 s
  void ModifyLaserWidth(float multiplier);        // multiplies, >= 0.1
  void ModifyReflectionCount(int32_t amount);     // >= 0
  void AddSweepingLaser(int32_t count) { _card.sweepingLaserCount += count; }
  void AddAuxiliaryLaser(int32_t count) { _card.auxiliaryLaserCount += count; }
  void EnableVulnerabilityDebuff() { AddDebuffType(EDebuffType::Vulnerable); }
  void EnableSlowDebuff() { AddDebuffType(EDebuffType::Slow); }
  void EnableParalysisDebuff() { AddDebuffType(EDebuffType::Paralysis); }
  void ModifyDebuffDuration(float multiplier);  // adds, >= 0.1
  void SetRuptureEffectChance(float chance);    // clamped to 0-1
  // Divides the base cooldown by (1 + percent / 100), >= 0.1 s.
  void ModifyCooldownAcceleration(float accelerationPercent);
  void EnableDebuffBasedDamageIncrease(float damagePerStack, float maxDamageIncrease);  // both percents
  void IncreaseAuxiliaryLaserReflection(int32_t count);                                 // >= 0
  void EnableIgniteExplosion(float damageMultiplier);
  void EnablePullEnemiesNearLaser() { _card.pullEnemiesNearLaserEnabled = true; }
  void EnableRefractionLaserOnHit(float chance);  // clamped to 0-1

  // --- on-hit effects other heroes use ---
  // A burst 3 long at a random angle across the centre (cut at walls and the Vordan) that hits
  // every enemy on it once with the Archon's damage, and the guaranteed target when it missed it.
  void ApplyRuptureEffect(engine::Vector2 centerPosition, BaseEnemyController* guaranteedTarget) override;

  // --- the laser machinery (public for the tests and the benchmark) ---
  engine::Task<> SimulateLaserAsync(engine::Vector2 start, engine::Vector2 direction, LaserType laserType);
  engine::Task<> ProcessLaserChain(engine::Vector2 currentPos, engine::Vector2 currentDir, LaserType laserType,
                                   bool isFirst, int32_t reflectionCount);
  engine::Task<> CreateLaserSegmentAsync(engine::Vector2 start, engine::Vector2 end, LaserType laserType,
                                         std::optional<float> customDuration = std::nullopt);
  // One damage tick over every live segment and sweeping laser (nothing while no laser is active).
  void CheckAndDamageEnemiesInLaser();
  float CalculateDebuffBasedDamageBonus(BaseEnemyController* enemy);
  bool IsEnemyInLaserPath(engine::Vector2 enemyPosition, engine::Vector2 start, engine::Vector2 end) const;
  static engine::Vector2 GetEnemyLaserIntersectionPoint(engine::Vector2 enemyPosition, engine::Vector2 start,
                                                        engine::Vector2 end);
  engine::Vector2 CalculateOptimalLaserDirection(const std::vector<BaseEnemyController*>& enemiesInRange);
  // The extra lasers' directions (unit vectors).
  static engine::Vector2 AuxiliaryLaserDirection(engine::Vector2 mainDirection, int32_t index);
  std::vector<engine::Vector2> SkinSkillLaserDirections(engine::Vector2 mainDirection);
  // The nearest refraction candidate around the hit (recent targets last), registered as recent.
  BaseEnemyController* FindNearestRefractionTarget(engine::Vector2 hitPosition, BaseEnemyController* excluded,
                                                   float radius);
  // Counts new main-laser hits towards the scissor laser and spawns one per requirement met.
  void OnMainLaserHit(int32_t uniqueHitCount, engine::Vector2 hitPosition);
  void SpawnScissorLaser(engine::Vector2 position);
  // Starts an attack in the direction without the cooldown test (nothing while a laser is active).
  void StartLaserInDirection(engine::Vector2 direction) { StartLaser(direction).Forget(); }
  void ClearAllActiveLasers();
  void ClearLineRendererPool();

  // --- state (for the screens, the tests and the acceptance line) ---
  bool IsLaserActive() const { return _isLaserActive; }
  float CurrentLaserDuration() const { return _currentLaserDuration; }
  float LineDuration() const { return _card.lineDuration; }
  float LaserWidth() const { return _card.laserWidth; }
  float LaserLength() const { return _laserLength; }
  float DamageInterval() const { return _damageInterval; }
  int32_t MaxReflections() const { return _card.maxReflections; }
  int32_t AuxiliaryLaserCount() const { return _card.auxiliaryLaserCount; }
  const std::vector<ActiveLaser*>& ActiveLasers() const { return _activeLasers; }
  const std::vector<ActiveSweepingLaser*>& ActiveSweepingLasers() const { return _activeSweepingLasers; }
  const std::vector<engine::Ref<BaseEnemyController>>& HitEnemies() const { return _hitEnemies; }
  int32_t ScissorLaserHitCounter() const { return _scissorLaserHitCounter; }
  int32_t ScissorLasersTriggered() const { return _scissorLasersTriggered; }
  bool HasRelicFlashlight() const { return _relicFlashlightEnabled; }
  float RelicFlashlightInterval() const { return _relicFlashlightInterval; }
  float RelicFlashlightDamageMultiplier() const { return _relicFlashlightDamageMultiplier; }
  bool HasRelicVulnerableBonus() const { return _relicVulnerableBonusEnabled; }
  float RelicVulnerableBonusDamage() const { return _relicVulnerableBonusDamage; }
  int32_t AttackCount() const { return _attackCount; }
  int32_t SegmentCount() const { return _segmentCount; }
  int32_t IdleLineCount() const { return static_cast<int32_t>(_lineRendererPool.size()); }
  // Damage loops running over all Archons (a loop ends with its attack or its hero).
  static int32_t RunningDamageLoopCount() { return _runningDamageLoops; }

  // --- presentation (set by the template) ---
  Template _lineRendererPrefab;
  Template _gravityLineRendererPrefab;
  Template _connectEffectPrefab;
  Template _startEffectPrefab;
  Template _scissorLaserPrefab;
  engine::Ref<engine::Transform> _laserStartTransform;
  engine::Ref<engine::Animator> _animator;
  float _lineGrowthDuration = 0.3f;

 protected:
  void Update() override;
  void OnDestroy() override;
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) override;
  void UpdateUnitSpecific() override;
  void AttackTarget(BaseEnemyController* target) override;
  void ExecuteAttack(BaseEnemyController* target) override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;
  void SetupComponents() override;

  // The "duration" parameter text of the Archon's current upgrade level, or none without a row.
  virtual std::optional<std::string> UpgradeDurationParameter() const;

 private:
  enum class AnimationState { Idle, Casting, Attacking };

  // Start.
  void ApplyHordeCooldownBuffs();
  void ApplyHordeDurationBuffs();
  void ApplyHordeWidthBuffs();
  void ApplyChipEffects();
  void ReadSkinSkills();
  float ReadLevelDuration(float rowDuration) const;
  void AddDebuffType(EDebuffType type);
  // Forgets the hit lists and lookup caches of an attack.
  void ClearAttackState();
  static int32_t Milliseconds(float seconds) { return static_cast<int32_t>(seconds * 1000.0f); }
  static bool IsLivingEnemy(const BaseEnemyController* enemy);
  static engine::Vector2 EnemyPosition(const BaseEnemyController* enemy);
  // The nearest enemy of the list to the point that passes the test (a strictly nearer one
  // replaces the current choice), or none.
  template <class Test>
  static BaseEnemyController* Nearest(const std::vector<BaseEnemyController*>& enemies, engine::Vector2 point,
                                      Test&& test);
  void SetAnimationState(AnimationState state);
  engine::Vector2 MuzzlePosition() const;

  // The attack cycle.
  engine::Task<> StartLaser(engine::Vector2 direction);
  void EndAttack(int32_t procCount, bool isCurrentAttack);
  int32_t RollProcAuxiliaryLasers();
  void AdvanceSkinSkillAttackCounter();
  void StartAuxiliaryLasers(engine::Vector2 mainDirection);
  void FireSkinSkillLasers(engine::Vector2 mainDirection);
  engine::Task<> TryTriggerAdditionalAttacks();
  engine::Task<> StartRelicFlashlightAsync();
  engine::Task<> CreateRelicFanLaserSegmentAsync(engine::Vector2 start, engine::Vector2 end);
  engine::Task<> GrowSegmentAsync(engine::Ref<engine::LineRenderer> line, engine::Ref<engine::LineRenderer> gravityLine,
                                  engine::Vector2 start, engine::Vector2 end);
  engine::Task<> ProcessContinuousDamage();
  void UpdateLaserLifetimes();

  // The tick.
  void CollectEnemiesInCapsule(engine::Vector2 start, engine::Vector2 end, std::vector<BaseEnemyController*>& out);
  void HitEnemyWithSegment(ActiveLaser& laser, BaseEnemyController* enemy);
  void ApplyDebuffsToEnemy(BaseEnemyController* enemy, const ActiveLaser& laser);
  void DamageSweepingLasers(float now);
  DebuffController* CachedDebuffController(BaseEnemyController* enemy);
  void PlayHitEffect(BaseEnemyController* enemy);
  void TryRupture(engine::Vector2 start, engine::Vector2 end, BaseEnemyController* enemy);
  void HitWithArchonDamage(BaseEnemyController* enemy, float percentageModifier, float factor);
  void PruneHitEnemies();

  // Sweeping lasers.
  void CreateSweepingLaser(engine::Vector2 startPos, engine::Vector2 baseDirection, int32_t index);
  void InitializeSweepingLaser(ActiveSweepingLaser& laser, int32_t index);
  void UpdateAllSweepingLasers();
  void ReturnSweepingLaser(ActiveSweepingLaser* laser);

  // On-hit effects.
  engine::Task<> RuptureAsync(engine::Vector2 centerPosition, engine::Ref<BaseEnemyController> guaranteedTarget,
                              int32_t guaranteedVersion);
  void CheckAndTriggerIgniteExplosion(BaseEnemyController* enemy);
  void TryCreateRefractionLaserOnHit(BaseEnemyController* hitEnemy);
  void PullHitEnemiesToLaserLine(const ActiveLaser& laser, const std::vector<BaseEnemyController*>& enemies);
  IArchonRefractionPartner* FindRefractionPartner();

  // Effects and pools.
  void SpawnConnectEffect(engine::Vector2 position, float duration);
  engine::Task<> ConnectEffectAsync(engine::Ref<engine::GameObject> effect, float duration);
  void SpawnEffect(const Template& prefab, engine::Vector2 position, float duration);
  engine::LineRenderer* GetPooledLineRenderer();
  void ReturnLineRendererToPool(engine::LineRenderer* line);
  engine::LineRenderer* GetPooledGravityLineRenderer();
  void ReturnGravityLineRendererToPool(engine::LineRenderer* line);
  engine::LineRenderer* TakeLine(std::deque<engine::Ref<engine::LineRenderer>>& pool, const Template& prefab);
  // Both points of the line at the start, both widths the given one.
  static void PlaceLineAtStart(engine::LineRenderer& line, engine::Vector2 start, float width);
  void PutLine(std::deque<engine::Ref<engine::LineRenderer>>& pool, engine::LineRenderer* line);
  void ReturnSegment(ActiveLaser* laser);
  void DestroyConnectEffects();

  std::shared_ptr<const ArchonDataSO> _archonData;
  ArchonCardState _card;
  float _laserLength = 20.0f;
  float _reflectionDelay = 0.05f;
  float _damageInterval = 0.1f;
  bool _relicFlashlightEnabled = false;
  float _relicFlashlightInterval = 0.0f;
  float _relicFlashlightDamageMultiplier = 0.125f;
  bool _relicVulnerableBonusEnabled = false;
  float _relicVulnerableBonusDamage = 0.0f;
  bool _isLaserActive = false;
  float _currentLaserDuration = 0.0f;
  int32_t _attackGeneration = 0;

  std::vector<ActiveLaser*> _activeLasers;
  std::vector<ActiveSweepingLaser*> _activeSweepingLasers;
  std::vector<engine::Ref<BaseEnemyController>> _hitEnemies;
  EnemyPointerSet _hitEnemiesSet;
  EnemyPointerSet _hitEnemiesThisFrame;
  std::vector<BaseEnemyController*> _hitEnemiesThisFrameList;
  EnemyPointerSet _mainLaserHitEnemiesThisAttack;
  int32_t _newMainLaserHitsThisTick = 0;
  // The enemy's debuff controller (empty: it has none), for the length of one attack.
  EnemyPointerMap<engine::Ref<DebuffController>> _debuffControllerCache;
  EnemyPointerSet _enemiesInSegmentSet;
  std::vector<GravityBeamLine> _gravityBeamLines;

  std::deque<engine::Ref<engine::LineRenderer>> _lineRendererPool;
  std::deque<engine::Ref<engine::LineRenderer>> _gravityLineRendererPool;
  std::deque<engine::Ref<engine::GameObject>> _connectEffectPool;
  std::vector<engine::Ref<engine::GameObject>> _activeConnectEffects;

  // Working storage of the tick and of the extra lasers, cleared before each use.
  std::vector<ActiveLaser*> _lasersSnapshotCache;
  std::vector<ActiveSweepingLaser*> _sweepingLasersSnapshotCache;
  std::vector<BaseEnemyController*> _enemiesInLaserCache;
  std::vector<BaseEnemyController*> _enemiesInSweepingLaserCache;
  std::vector<BaseEnemyController*> _enemiesInRangeCache;
  std::vector<BaseEnemyController*> _skinSkillAvailableTargetsCache;
  std::vector<BaseEnemyController*> _skinSkillTargetedEnemiesCache;
  std::vector<engine::PhysicsShape> _overlapBuffer;

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<EffectManager> _effectManager;

  std::vector<engine::Ref<BaseEnemyController>> _recentRefractionTargets;
  std::vector<float> _recentRefractionTargetExpireTimes;
  std::vector<engine::PhysicsShape> _refractionOverlapBuffer;

  bool _hasMultiAttackSkill = false;
  int32_t _multiAttackExtraCount = 0;
  int32_t _attackCounter = 0;
  bool _pendingMultiAttackLasers = false;
  bool _hasScissorLaserSkill = false;
  int32_t _scissorLaserHitRequired = SCISSOR_LASER_HIT_REQUIRED;
  float _scissorLaserDuration = 0.0f;
  int32_t _scissorLaserHitCounter = 0;
  int32_t _scissorLasersTriggered = 0;
  engine::Vector2 _lastHitPosition;

  int32_t _attackCount = 0;
  int32_t _segmentCount = 0;
  static inline int32_t _runningDamageLoops = 0;
};

template <class Test>
BaseEnemyController* ArchonController::Nearest(const std::vector<BaseEnemyController*>& enemies, engine::Vector2 point,
                                               Test&& test) {
  BaseEnemyController* best = nullptr;
  float bestDistance = 0.0f;
  for (BaseEnemyController* enemy : enemies) {
    if (!test(enemy)) continue;
    const float distance = engine::Vector2::Distance(point, EnemyPosition(enemy));
    if (best == nullptr || distance < bestDistance) {
      best = enemy;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace game
