#pragma once
// The base of every hero standing in a slot around the Vordan (a behaviour component on the
// hero's object). It owns what all heroes share: the unit state and slot, the attack loop of each
// frame (ready once BaseCooldown <= the game time since the last attack times the hero's total
// cooldown acceleration; the priority target; the attack), the cooldown acceleration by a
// percentage, the damage and critical rolls around DamageCalculationManager, the relic skill rows,
// the ultra-energy unlock, the player's priority-target switch ("PriorityTargetEnabled"), the
// mirroring of heroes left of x = 0 and the horde dungeon's attack and critical counters.
//
// UnitSpawnManager creates the heroes, awaits InitializeAsync with the hero's data asset and its
// slot, and stops them with ForceStopAllActions. Manager references are cached: a detection,
// cooldown or relic source that is not initialised reads as none (and is looked up again next
// time), a destroyed damage manager is dropped. Every missing manager gives the neutral value.
// Game time is the engine's scaled clock. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/util/Random.h"
#include "game/battle/damage/DamageCalculation.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/heroes/kit/EUnitType.h"
#include "game/data/meta/ChipEquipmentRelicRecords.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseEnemyController;
class BaseSystemManager;
class CooldownAccelerationManager;
class DamageCalculationManager;
class DetectionManager;
class HeroUnitDataSO;
class IRelicSkillSource;

enum class EUnitState : int32_t { Idle = 0, Attacking = 1, Moving = 2, Dead = 3 };
enum class EAttackType : int32_t {
  Projectile = 0,
  Explosive = 1,
  Missile = 2,
  Laser = 3,
  Lightning = 4,
  Area = 5,
  Beam = 6,
  Summon = 7
};

class UnitController : public engine::Component {
 public:
  static constexpr int32_t MARINE_ULTRA_ENERGY_UNLOCK_RANK = 8;
  static constexpr float PRIORITY_TARGET_MAX_RANGE = 14.0f;
  static constexpr const char* PRIORITY_TARGET_KEY = "PriorityTargetEnabled";
  // The unit level from which a hero's ultra-energy mode can be activated (no Marine entry).
  static const std::map<EUnitType, int32_t>& UltraEnergyUnlockLevels();

  // The source of the heroes' rolls (critical hits, card chances): the engine's shared source
  // unless a test or a seeded run gives its own (null goes back to the shared one).
  static engine::Random& BattleRandom() { return _random != nullptr ? *_random : engine::Random::Shared(); }
  static void UseRandom(engine::Random* random) { _random = random; }

  EUnitState CurrentState() const { return _currentState; }
  int32_t SlotIndex() const { return _slotIndex; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsAlive() const { return _currentState != EUnitState::Dead; }
  bool IsFlipSprite() const { return _isFlipSprite; }
  // The object mirrored (scale x -1) for a hero left of x = 0; without one the sprites flip.
  void SetFlipTargetObject(engine::GameObject* target) { _flipTargetObject = engine::Ref<engine::GameObject>(target); }
  bool IsUltraEnergyMode() const { return _isUltraEnergyMode; }
  float BaseDamage = 0.0f;
  float BaseCooldown = 0.0f;
  float BaseRange = 0.0f;

  virtual EUnitType UnitType() const = 0;
  virtual EAttackType AttackType() const = 0;
  // False while moving or dead, else CanAttackNow.
  virtual bool CanAttack() const;
  virtual EUnitRaceType UnitRace() const { return EUnitRaceType::Human; }
  virtual bool CanDetectStealth() const = 0;
  // Keeps the data, awaits InitializeBase with the slot, then InitializeUnitSpecific; a hero whose
  // first attack is ready at once then has its whole cooldown behind it.
  virtual engine::Task<> InitializeAsync(std::shared_ptr<const HeroUnitDataSO> unitData, int32_t slotIndex);
  // Idle, then OnForceStop.
  virtual void ForceStopAllActions();
  // Shortens the remaining cooldown (measured without the acceleration) to (1 - percent/100) of
  // itself; 100 or more makes the hero ready at once.
  virtual void AccelerateCooldown(float percent);
  // On when allowed (not yet on, not in Ark mode, unlocked); heroes add their own behaviour.
  virtual void ActivateUltraEnergyMode();
  bool IsUltraEnergyUnlocked() const;
  virtual ERelicSkillType RelicSkillType() const { return ERelicSkillType::None; }
  bool HasRelicSkill() const { return _hasRelicSkill; }
  int32_t RelicSkillRank() const { return _relicSkillRank; }
  float LastCooldownResetTime() const { return _lastCooldownResetTime; }
  const std::shared_ptr<const HeroUnitDataSO>& UnitData() const { return _unitData; }

  // Targets: ranges from the Vordan, distance from this hero.
  BaseEnemyController* GetNearestEnemy();
  virtual BaseEnemyController* GetPriorityTarget();
  BaseEnemyController* GetPriorityTargetMaxRange();

  // One full roll of this hero's hit.
  virtual DamageResult CalculateCurrentDamage(float percentageModifiers, float additionalDamage,
                                              engine::Vector2 targetPosition);
  virtual float CalculateExplosionDamage(float percentageModifiers, engine::Vector2 targetPosition);
  // A Marine type asks for this hero's own type (and, on the Marine, its own steampack state).
  virtual bool CalculateCriticalHit(EUnitType unitType, bool isSteampackActive);
  virtual bool CalculateCriticalHit(EUnitType unitType, float additionalCritChance, bool isSteampackActive);
  // The roll without a hero; a critical is reported to the horde dungeon.
  static bool CalculateCriticalHitStatic(EUnitType unitType, bool isSteampackActive);
  static bool CalculateCriticalHitStatic(EUnitType unitType, float additionalCritChance, bool isSteampackActive);
  // Whether the battle is a horde dungeon stage (game mode Horde, stage id 4000 to 4999).
  static bool IsHordeDungeonStage();
  // Whether an Ark battle runs (the heroes then keep their default looks).
  static bool IsArkMode();

  void InitializeRelicSkills();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  engine::Task<> InitializeBase(int32_t slotIndex);
  // Whether the hero may attack as soon as it stands in its slot (Thor, the AirMan, the Ninja, the
  // Carrier, DrFrost, the Dragoon): InitializeAsync then stamps the last attack time again, with
  // the cooldown the hero's set-up gave it. InitializeBase stamps now - BaseCooldown with the
  // cooldown of that moment, still 0 before InitializeUnitSpecific reads the hero's record, so a
  // hero that leaves this false (the Marine, the Archon, the Turret, the Marauder, the Templer,
  // the Vessel) attacks first one full cooldown after it stands.
  virtual bool FirstAttackReadyAtOnce() const { return false; }
  virtual engine::Task<> InitializeUnitSpecific(std::shared_ptr<const HeroUnitDataSO> unitData) = 0;
  virtual void UpdateUnitSpecific() = 0;
  virtual void OnForceStop() {}
  virtual void AttackTarget(BaseEnemyController* target) = 0;
  virtual bool CanAttackNow() const;
  virtual void ExecuteAttack(BaseEnemyController* target);
  virtual void ApplyRelicSkillEffect();
  virtual void OnApplyRelicRankEffect(const RelicSkillDataData& row) { (void)row; }
  virtual void SetupComponents() {}
  virtual void StartBehavior();
  virtual void SkinEquipped();
  virtual void Cleanup() {}
  // True only on a Marine whose steampack runs.
  virtual bool SteampackFlag() const { return false; }

  void CalculateBaseDamage(float percentageModifiers, float additionalDamage);
  void NotifyAttackToHordeDungeon();
  bool GetPriorityTargetSetting() const;
  DetectionManager* GetDetectionManager();
  BaseSystemManager* GetBaseSystemManager();
  DamageCalculationManager* GetDamageCalculationManager();
  CooldownAccelerationManager* GetCooldownAccelerationManager() const;
  IRelicSkillSource* GetRelicManager();
  // The total cooldown acceleration of this hero, 1 without the manager.
  float GetCooldownAcceleration() const;
  float GetAcceleratedElapsedTime() const;
  void SetState(EUnitState state) { _currentState = state; }
  void SetUltraEnergyMode(bool on) { _isUltraEnergyMode = on; }
  // The base activation, once: true only on the call that turned the mode on (the hero then adds
  // its own behaviour, which must not stack).
  bool TryActivateUltraEnergyOnce() {
    if (_isUltraEnergyMode) return false;
    UnitController::ActivateUltraEnergyMode();
    return _isUltraEnergyMode;
  }
  float LastAttackTime() const { return _lastAttackTime; }
  void SetLastAttackTime(float time) { _lastAttackTime = time; }
  void SetFlipSprite(bool flipped) { _isFlipSprite = flipped; }
  const std::vector<RelicSkillDataData>& RelicSkillDataList() const { return _relicSkillDataList; }


  engine::Ref<engine::GameObject> _flipTargetObject;

 private:
  static bool RollCritical(DamageCalculationManager& damage, EUnitType unitType, float extraChance, bool steampack);

  EUnitState _currentState = EUnitState::Idle;
  int32_t _slotIndex = -1;
  bool _isInitialized = false;
  bool _isFlipSprite = false;
  bool _isUltraEnergyMode = false;
  float _lastAttackTime = 0.0f;
  float _lastCooldownResetTime = -999.0f;
  engine::Ref<BaseSystemManager> _baseSystemManager;
  engine::Ref<DamageCalculationManager> _damageCalculationManager;
  IRelicSkillSource* _relicManager = nullptr;
  bool _hasRelicSkill = false;
  std::vector<RelicSkillDataData> _relicSkillDataList;
  int32_t _relicSkillRank = 0;
  std::shared_ptr<const HeroUnitDataSO> _unitData;
  static inline engine::Random* _random = nullptr;
};

}  // namespace game
