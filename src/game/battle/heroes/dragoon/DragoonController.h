#pragma once
// The Dragoon, the laser hero. After a 500 ms cast ("Attack_Cast") it holds a wavy main laser on
// one enemy for `_lineDuration` seconds ("Attack_Active"), hitting it every `_chainDelay` seconds
// and gliding (0.15 s) to the best new target whenever the current one dies; the interval wait is
// counted in 16 ms steps of 0.016 s whatever the frame time. The cycle is cancellable (a forced
// stop, the hero's destruction) and, however it ends, closes the same way: lasers cleared, "Idle",
// the cooldown counted from the laser's end, the chip's extra attacks rolled.
//
// Every Dragoon laser is drawn with the same machinery: lines and connect effects from two FIFO
// pools (5 of each made with the hero, grown on demand), 20 points along the segment with a sine
// bulge sideways. Each tick runs: the main hit (with the same-target damage stack and the kill
// boost), the refraction lasers (half damage, up to `_branchLimit` from the main target to the
// detected enemies nearest to it), the auxiliary laser (card 707) and the chip-auxiliary lasers
// (chip 533). Direct hits switch on the cards' effects: an explosion (radius 0.5 inclusive), a mini
// blizzard from a deployed DrFrost (once per enemy), vulnerability, a mini storm from a deployed
// Templer and an electric matrix from a deployed Thor (nothing, and no log, without him);
// refraction hits pull toward the main target and may explode.
//
// Other heroes borrow its refraction: the Archon's one-shot lasers (damage 350 ms after the flash,
// or at once when the Archon finishes them; never twice) and the Thor's lasers from a fixed start
// point (counted only while their targets live). Chip 534 adds lasers from a slowed main target,
// only to candidates that have none from it yet, so one target holds at most n of them. Main
// thread only; enemies are held by weak handles and tested before each use.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "game/battle/heroes/kit/AdditionalAttackOnAttack.h"
#include "game/battle/heroes/kit/EnemyHitSet.h"
#include "game/battle/heroes/kit/HeroDataController.h"
#include "game/battle/heroes/kit/HeroPartners.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class DragoonPenetratingLaserConfigSO;
class LightningField;

enum class ElectricMatrixSource : int32_t { None = 0, Main = 1, Relic = 2 };

struct DragoonCardState {
  float lineDuration = 1.0f;
  float baseDuration = 1.0f;
  float baseCooldownForKillBoost = 0.0f;
  float chainDelay = 0.1f;
  bool damageStackEnabled = false;
  float maxDamageMultiplier = 1.0f;
  bool targetSwitchDamageStackEnabled = false;
  int32_t branchLimit = 0;
  bool auxiliaryLaserEnabled = false;
  bool killStatsBoostEnabled = false;
  int32_t killStatsBoostMaxStacks = 10;
  bool explosionOnDamageEnabled = false;
  bool miniBlizzardEnabled = false;
  // The laser's percentage modifier (1 is neutral); card 711 adds v / 100.
  float additionalDamageMultiplier = 1.0f;
  bool vulnerabilityOnHitEnabled = false;
  float vulnerabilityDurationMultiplier = 1.0f;
  bool refractionPullEnabled = false;
  float refractionPullForce = 5.0f;
  bool refractionExplosionEnabled = false;
  float refractionExplosionRangeMultiplier = 1.0f;
  bool miniLightningOnMainHitEnabled = false;
  float miniLightningChance = 30.0f;
  bool electricMatrixOnHitEnabled = false;
  float electricMatrixExpansionRate = 0.2f;  // DragoonController::ElectricMatrixDefaultExpansionRate
};

// What the Dragoon's lasers did in this battle (the stage runs print it).
struct DragoonStatistics {
  int32_t attacks = 0;
  int32_t ticks = 0;
  int32_t mainHits = 0;
};

class DragoonController : public HeroDataController<DragoonDataSO>,
                          public IChargingRefractionPartner,
                          public IArchonRefractionPartner {
 public:
  using Template = std::shared_ptr<const engine::GameObjectTemplate>;
  static constexpr float MIN_COOLDOWN = 0.1f;
  static constexpr float MIN_CHAIN_DELAY = 0.01f;
  static constexpr int32_t INITIAL_POOL_SIZE = 5;
  static constexpr int32_t CAST_MS = 500;
  static constexpr int32_t STEP_MS = 16;
  static constexpr float STEP_SECONDS = 0.016f;
  static constexpr float DAMAGE_STACK_INCREMENT = 0.1f;
  static constexpr float REFRACTION_DAMAGE_FACTOR = 0.5f;
  static constexpr float EXPLOSION_RADIUS = 0.5f;
  // A one-shot laser flashes for 0.5 s and deals its damage at 0.7 of the flash (350 ms).
  static constexpr float ONE_SHOT_REFRACTION_FLASH_DURATION = 0.5f;
  static constexpr float ONE_SHOT_REFRACTION_DAMAGE_DELAY_RATIO = 0.7f;
  static constexpr int32_t ONE_SHOT_FLASH_MS = static_cast<int32_t>(ONE_SHOT_REFRACTION_FLASH_DURATION * 1000.0f + 0.5f);
  static constexpr int32_t ONE_SHOT_DAMAGE_DELAY_MS =
      static_cast<int32_t>(ONE_SHOT_REFRACTION_FLASH_DURATION * ONE_SHOT_REFRACTION_DAMAGE_DELAY_RATIO * 1000.0f + 0.5f);
  static constexpr const char* MISSING_DATA_TEXT = "DragoonDataSO를 찾을 수 없습니다!";

  // Logs MISSING_DATA_TEXT and stays uninitialised when the record is not the Dragoon's.
  engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex) override;
  static constexpr int32_t ONE_SHOT_REST_MS = ONE_SHOT_FLASH_MS - ONE_SHOT_DAMAGE_DELAY_MS;
  static constexpr float ElectricMatrixDuration = 5.0f;
  static constexpr float ElectricMatrixDefaultExpansionRate = 0.2f;
  static constexpr float AUXILIARY_MIN_DISTANCE = 3.0f;
  static constexpr float LOOP_SOUND_START_SECONDS = 5.0f;

  // One extra laser (the auxiliary and each chip-auxiliary laser): its line, connect effect,
  // target, drawn end, wave and glide.
  struct LaserRecord {
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<BaseEnemyController> target;
    engine::Vector2 endPosition{};
    float signedWave = 1.0f;
    bool gliding = false;
    float glideElapsed = 0.0f;
    float glideDuration = 0.0f;
    engine::Vector2 glideFrom{};
    float glideFromWave = 1.0f;
    float glideToWave = 1.0f;
    engine::Vector2 glideStart{};
    // The connect effect's own glide to the new target, over `_effectMoveSpeed`.
    bool effectGliding = false;
    float effectGlideElapsed = 0.0f;
    engine::Vector2 effectGlideFrom{};
  };

  EUnitType UnitType() const override { return EUnitType::Dragoon; }
  EAttackType AttackType() const override { return EAttackType::Lightning; }
  bool CanDetectStealth() const override { return true; }
  bool CanAttack() const override;
  void ActivateUltraEnergyMode() override;
  ERelicSkillType RelicSkillType() const override { return ERelicSkillType::DragoonLaserBind; }
  // Resets the relic switches, then applies the equipped relic's rows up to its rank.
  void InitializeRelicSkills();
  bool RelicBindEnabled() const { return _relicBindEnabled; }
  bool RelicExtraLaserEnabled() const { return _relicExtraLaserEnabled; }
  bool RelicDualStrikeEnabled() const { return _relicDualStrikeEnabled; }
  float RelicExtraLaserDamageMultiplier() const { return _relicExtraLaserDamageMultiplier; }
  float RelicExtraLaserRadius() const { return _relicExtraLaserRadius; }
  const LaserRecord& RelicExtraLaser() const { return _relicExtra; }
  void TryApplyRelicBind(BaseEnemyController* target);
  void TryApplyRelicDualStrikeDamage(BaseEnemyController* target);
  BaseEnemyController* FindRelicExtraLaserTarget(BaseEnemyController* mainTarget) const;
  // Reads the equipped skin skills: every fourth attack opens extra lasers on distinct enemies.
  void InitializeSkinSkills();
  bool HasMultiAttackSkill() const { return _hasMultiAttackSkill; }
  int32_t MultiAttackExtraCount() const { return _multiAttackExtraCount; }
  int32_t AttackCounter() const { return _attackCounter; }
  bool IsMultiAttackActive() const { return _isMultiAttackActive; }
  int32_t PenetratingLaserCount() const { return _penetratingLaserCount; }
  const std::vector<LaserRecord>& SkillExtraLasers() const { return _skillExtra; }
  // Penetrating lasers: every `HitRequired` main-laser hits a volley of straight shots to the wall.
  bool HasPenetratingLaserSkill() const;
  int32_t PenetratingLaserHitCounter() const { return _penetratingLaserHitCounter; }
  void OnMainLaserHitForPenetratingSkill(BaseEnemyController* hitTarget);
  void FirePenetratingLasers(BaseEnemyController* hitTarget);
  void SpawnPenetratingLaser(engine::Vector3 pivot, engine::Vector3 direction);
  void ApplyPenetratingLaserDamage(BaseEnemyController* target, float multiplier);
  // The k-th fallback turn of a volley in degrees: +step, -step, +2 step, -2 step, ...
  static float PenetratingFallbackAngle(int32_t fallbackIndex, float step);
  std::vector<BaseEnemyController*> FindMultipleDistinctTargets(int32_t count) const;
  BaseEnemyController* FindSkillExtraTarget(BaseEnemyController* mainTarget, size_t laserNumber) const;

  const DragoonCardState& CardState() const { return _card; }
  const DragoonStatistics& Statistics() const { return _statistics; }
  bool IsLightningActive() const { return _isLightningActive; }
  int32_t CurrentMaxChains() const { return _maxChains; }
  int32_t CurrentBranchLimit() const { return _card.branchLimit; }
  float CurrentChainRange() const { return _chainRange; }
  float CurrentDamageMultiplier() const { return _currentDamageMultiplier; }
  int32_t KillStatsBoostStacks() const { return _killStatsBoostStacks; }
  BaseEnemyController* CurrentTarget() const { return _currentTarget.Get(); }
  engine::GameObject* CurrentLaser() const { return _currentLaser.Get(); }
  bool IsMainLaserShown() const;
  engine::Vector2 StartPoint() const;
  size_t LinePoolCount() const { return _linePool.size(); }
  size_t ConnectEffectPoolCount() const { return _connectEffectPool.size(); }
  size_t RefractionCount() const { return _refractionLasers.size(); }
  const std::vector<engine::Ref<BaseEnemyController>>& RefractionTargets() const { return _refractionTargets; }
  const std::vector<engine::Ref<BaseEnemyController>>& RefractionSourceTargets() const { return _refractionSourceTargets; }
  const LaserRecord& AuxiliaryLaser() const { return _auxiliary; }
  const std::vector<LaserRecord>& ChipAuxiliaryLasers() const { return _chipAuxiliary; }
  engine::AudioSource* AttackLoopSound() const;
  bool WasLoopSoundStarted() const { return _loopSoundStarted; }

  // --- the shared laser machinery ---
  engine::GameObject* GetFromLinePool();
  void ReturnToLinePool(engine::GameObject* line);
  engine::GameObject* GetFromConnectEffectPool();
  void ReturnToConnectEffectPool(engine::GameObject* effect);
  // 20 points from `from` to `to`, bulging sideways by sin(pi t) x s x 0.2.
  void UpdateLine(engine::GameObject* line, engine::Vector2 from, engine::Vector2 to, float signedWaveStrength) const;
  static std::vector<engine::Vector2> LinePoints(engine::Vector2 from, engine::Vector2 to, float signedWaveStrength,
                                                 int32_t segmentCount);
  float CalculateOptimalWaveDirection(engine::Vector2 from, engine::Vector2 to);
  BaseEnemyController* FindBestTarget();
  void RecordKillForStatsBoost(BaseEnemyController* enemy);
  void ApplyCardEffects(BaseEnemyController* target, ElectricMatrixSource matrixSource);
  BaseEnemyController* FindAuxiliaryTarget(BaseEnemyController* mainTarget) const;
  BaseEnemyController* FindChipAuxiliaryTarget(BaseEnemyController* mainTarget, size_t laserNumber) const;
  // The live, targetable enemy nearest the start point that `excluded` does not rule out, or null.
  BaseEnemyController* FindNearestExtraLaserTarget(const std::function<bool(const BaseEnemyController*)>& excluded) const;

  // --- refraction ---
  void CreateRefractionLasers(BaseEnemyController* mainTarget);
  void UpdateRefractionLasers();
  void ApplyRefractionDamageToAllTargets();
  void ClearRefractionLasers();
  void ClearAllRefractionLasers() { ClearRefractionLasers(); }
  void TryCreateRefractionOnSlow(BaseEnemyController* target);
  void TryApplyMaxHealthReductionOnParalysis(BaseEnemyController* target);
  void UpdateRefractionLaserTarget(engine::Vector2 fixedStartPos, BaseEnemyController* newTarget);

  // --- what other heroes borrow ---
  void CreateSingleRefractionLaserFromPosition(engine::Vector2 start, BaseEnemyController* toTarget,
                                               BaseEnemyController* fromTarget) override;
  void RemoveRefractionLasersByStartPos(engine::Vector2 start) override;
  int32_t GetRefractionLaserCountByStartPos(engine::Vector2 start) const override;
  float ChainDelay() const override { return _card.chainDelay; }
  float RefractionChainRange() const override { return _chainRange; }
  void CreateOneShotRefractionLaser(engine::Vector2 startPosition, BaseEnemyController* target) override;
  void FinishAllOneShotRefractionLasers() override;
  int32_t RunningOneShotCount() const { return static_cast<int32_t>(_oneShots.size()); }

  // --- card setters ---
  void IncreaseLaserDuration(float percentage);  // both durations x (1 + p / 100)
  void DecreaseLaserCooldown(float percentage);  // both cooldowns x (1 - p / 100), each >= 0.1 s
  void DecreaseLaserInterval(float percentage);  // x (1 - p / 100), >= 0.01 s
  void EnableSameTargetDamageStack(float maxMultiplier);
  void EnableTargetSwitchDamageStack(float value);  // the value is not used
  void IncreaseRefractionCount(int32_t count) { _card.branchLimit += count; }
  void EnableAuxiliaryLaser(int32_t count);  // the count is not used
  void EnableStatsBoostOnKill(int32_t maxStacks);
  void EnableExplosionOnDamage(float value);     // the value is not used
  void EnableMiniBlizzardOnTarget(float value);  // the value is not used
  void IncreaseLaserDamage(float percentage) { _card.additionalDamageMultiplier += percentage / 100.0f; }
  void EnableVulnerabilityOnHit(float durationMultiplier);
  void EnableRefractionPull(float pullForce);
  void EnableRefractionExplosion(float rangeMultiplier);
  void EnableMiniLightningOnMainHit(float chance);
  void EnableElectricMatrixOnHit(float expansionRatePerSecond);  // a rate above 0 replaces the rate

  // Configuration of the hero's template.
  Template _lineTemplate;
  Template _connectEffectTemplate;
  Template _startEffectTemplate;
  Template _explosionEffectTemplate;
  engine::Ref<engine::Transform> _laserStartPoint;
  float _laserMoveSpeed = 0.15f;
  float _effectMoveSpeed = 0.15f;
  std::shared_ptr<const DragoonPenetratingLaserConfigSO> _penetratingLaserConfig;
  engine::Ref<engine::Animator> _animator;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void ReadHeroData(const DragoonDataSO& data) override;
  // Ready to attack as soon as it stands in its slot.
  bool FirstAttackReadyAtOnce() const override { return true; }
  engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) override;
  void ExecuteAttack(BaseEnemyController* target) override;
  void AttackTarget(BaseEnemyController* target) override;
  void OnForceStop() override;
  void SetupComponents() override;
  void OnApplyRelicRankEffect(const RelicSkillDataData& row) override;

 private:
  struct OneShot {
    int32_t id = 0;
    engine::Ref<engine::GameObject> line;
    engine::Ref<engine::GameObject> effect;
    engine::Ref<BaseEnemyController> target;
    bool damageApplied = false;
  };

  void InitializeDragoonData(const DragoonDataSO& data);
  void SetAnimationState(const char* name);
  engine::Task<> StartChainLightning();
  engine::Task<> AttackLoopSoundTimer(engine::CancellationToken token);
  void StopAttackLoopSound();
  void CreateSingleLaser();
  void ClearCurrentLaser();
  engine::Task<> MoveLaserToTarget(engine::Ref<BaseEnemyController> newTarget);
  void UpdateCurrentLaser();
  void ApplyDamageToTarget(BaseEnemyController* target);
  float LaserModifier() const;
  void TryTriggerAdditionalAttacks();
  void ApplyKillStatsBoost();
  void SpawnEffect(const Template& effectTemplate, engine::Vector2 position, float lifetime);
  void PlaceConnectEffect(engine::Ref<engine::GameObject>& slot, engine::Vector2 position);
  void PruneMiniBlizzardRecord();
  void StopAll();

  // refraction internals
  void RemoveRefractionLaser(size_t index);
  void ApplyRefractionHit(BaseEnemyController* target);
  void ApplyRefractionCardEffects(BaseEnemyController* target);
  void TriggerExplosion(engine::Vector2 position);
  engine::Task<> TriggerRefractionExplosion(engine::Vector2 position);
  void TriggerMiniBlizzard(engine::Vector2 position, BaseEnemyController* target);
  void TriggerElectricMatrix(engine::Vector2 position, BaseEnemyController* target, bool fromRelic);
  // The source's field moves to the hit and follows the target; a new one from a deployed Thor
  // when the slot holds none of this source's.
  void UpdateOrSpawnElectricMatrix(engine::Ref<LightningField>& slot, const void* ownerToken, engine::Vector2 position,
                                   engine::Transform* follow);
  // A mini storm of a deployed Templer at the point, split allowed.
  void TriggerMiniLightning(engine::Vector2 position);
  void ClearElectricMatrix();
  engine::Task<> RunOneShotAsync(int32_t id, engine::CancellationToken token);
  void ApplyOneShotRefractionDamage(OneShot& shot);

  // extra lasers
  bool OpenLaser(LaserRecord& record, const char* missingTemplate, const char* missingLine);
  void StartGlide(LaserRecord& record, BaseEnemyController* newTarget);
  void AdvanceGlide(LaserRecord& record);
  void ReleaseLaser(LaserRecord& record, bool toPool);
  void CreateAuxiliaryLaser();
  void TryCreateChipAuxiliaryLasers();
  void ProcessAuxiliaryLaserImmediate(BaseEnemyController* mainTarget);
  void ProcessChipAuxiliaryLasersImmediate(BaseEnemyController* mainTarget);
  void UpdateAuxiliaryLaser();
  void UpdateChipAuxiliaryLasers();
  void ApplyExtraLaserDamage(BaseEnemyController* target, float modifier, float share, ElectricMatrixSource source,
                             const char* errorPrefix);
  void ClearExtraLasers();

  // relic extra laser
  void CreateRelicExtraLaserIfActive();
  void MoveRelicExtraLaserToTarget(BaseEnemyController* newTarget);
  void ProcessRelicExtraLaserImmediate(BaseEnemyController* mainTarget);
  void ApplyRelicExtraDamageToTarget(BaseEnemyController* target);
  void UpdateRelicExtraLaser();
  void ClearRelicExtraLaser();

  // skin-skill extra lasers
  void CheckAndActivateMultiAttack();
  void IncrementAttackCounter();
  void CreateSkillExtraLasersIfActive();
  void CreateSkillExtraLasers(int32_t count);
  void ProcessSkillExtraLasersImmediate(BaseEnemyController* mainTarget);
  void UpdateSkillExtraLasers();
  void ClearSkillExtraLasers();

  DragoonCardState _card;
  DragoonStatistics _statistics;
  float _chainRange = 5.0f;
  int32_t _maxChains = 3;
  int32_t _segmentCount = 20;
  bool _isLightningActive = false;
  std::unique_ptr<engine::CancellationTokenSource> _chainLightningCancellationTokenSource;
  engine::Ref<engine::GameObject> _currentLaser;
  engine::Ref<engine::GameObject> _currentConnectEffect;
  engine::Ref<BaseEnemyController> _currentTarget;
  int32_t _currentTargetVersion = 0;
  engine::Vector2 _currentLaserEndPos{};
  float _currentSignedWave = 1.0f;
  LaserRecord _mainGlide;
  // Starts a connect effect's glide toward the target when it stands more than 0.1 away.
  static void StartEffectGlide(LaserRecord& glide, const engine::GameObject* effect, engine::Vector2 target);
  // One frame of a connect effect's glide toward its live target.
  void AdvanceEffectGlide(LaserRecord& glide, engine::GameObject* effect, BaseEnemyController* target) const;
  engine::Ref<engine::AudioSource> _attackLoopSound;
  bool _loopSoundStarted = false;
  std::vector<engine::Ref<engine::GameObject>> _linePool;
  std::vector<engine::Ref<engine::GameObject>> _connectEffectPool;

  float _currentDamageMultiplier = 1.0f;
  engine::Ref<BaseEnemyController> _previousTarget;
  int32_t _killStatsBoostStacks = 0;
  EnemyHitSet _processedKillsThisAttack;

  // refraction: parallel lists, one index per laser
  std::vector<engine::Ref<engine::GameObject>> _refractionLasers;
  std::vector<engine::Ref<engine::GameObject>> _refractionEffects;
  std::vector<engine::Ref<BaseEnemyController>> _refractionTargets;
  std::vector<engine::Ref<BaseEnemyController>> _refractionSourceTargets;
  std::vector<engine::Vector2> _refractionSourcePositions;
  std::vector<LaserRecord> _refractionSequences;
  std::vector<float> _refractionWaveDirections;
  std::vector<BaseEnemyController*> _refractionCandidates;
  // Orders refraction candidates nearest the main target first; a missing enemy sorts last.
  struct RefractionTargetComparer {
    engine::Vector2 MainPosition{};
    int32_t Compare(const BaseEnemyController* x, const BaseEnemyController* y) const;
    bool operator()(const BaseEnemyController* x, const BaseEnemyController* y) const { return Compare(x, y) < 0; }
  };
  RefractionTargetComparer _refractionTargetComparer;
  // The detected enemies other than the main target, nearest it first, into the reused list.
  void FindRefractionTargets(BaseEnemyController* mainTarget);
  // A laser from the main target's current position to one candidate, anchored to the main target.
  void CreateSingleRefractionLaser(BaseEnemyController* fromTarget, BaseEnemyController* toTarget);
  // Redraws laser i from its start to its target; skipped while its line is hidden or it grows.
  void UpdateSingleRefractionLaser(size_t index);
  // The slow chip's candidates: the alive, targetable enemies other than the target, nearest to it
  // in the plane first, ties in list order.
  std::vector<BaseEnemyController*> FindRefractionTargetsFromTarget(BaseEnemyController* target);

  std::unique_ptr<engine::CancellationTokenSource> _oneShotRefractionCts;
  std::vector<OneShot> _oneShots;
  int32_t _nextOneShotId = 0;
  EnemyHitSet _miniBlizzardCreatedTargets;
  engine::Ref<LightningField> _electricMatrixInstanceMain;
  engine::Ref<LightningField> _electricMatrixInstanceRelic;
  int32_t _electricMatrixOwnerMain = 1;
  int32_t _electricMatrixOwnerRelic = 2;

  LaserRecord _auxiliary;
  std::vector<LaserRecord> _chipAuxiliary;
  AdditionalAttackOnAttack _chipAttacks;

  bool _relicBindEnabled = false;
  float _relicBindDuration = 0.0f;
  bool _relicExtraLaserEnabled = false;
  float _relicExtraLaserDamageMultiplier = 1.0f;
  float _relicExtraLaserRadius = 0.0f;
  bool _relicDualStrikeEnabled = false;
  int32_t _relicExtraTargetVersion = 0;
  LaserRecord _relicExtra;

  bool _hasMultiAttackSkill = false;
  int32_t _multiAttackExtraCount = 0;
  int32_t _attackCounter = 0;
  bool _isMultiAttackActive = false;
  std::vector<LaserRecord> _skillExtra;
  // The penetrating volleys: armed by the skin skills when the hero has a volley configuration.
  bool _hasPenetratingLaserSkill = false;
  int32_t _penetratingLaserCount = 0;
  int32_t _penetratingLaserHitCounter = 0;
};

}  // namespace game
