#pragma once
// The Vordan skin skills in battle, a component beside BaseController on the structure. Each
// skill's strength comes from the bound IVordanSkinSource (a skill works while its strength is
// above 0); without a source, or in the Ark mode, the controller stays uninitialised and no skin
// skill works.
//
//  - MagicCircleSlow: a slowing circle (strength = percent) for 15 s, the first 40 s after start
//    and each next one 40 s after the previous one ended.
//  - KnockbackPush: a push field (strength = force) created at start at (0, -9.34).
//  - PeriodicShield: every 60 s a shield of strength % of the maximum health, replacing the last.
//  - CounterAttackAOE: 15 % of the hits with a living attacker strike every enemy within
//    `_counterAttackRadius` of the attacker for strength % of the base attack power.
//  - SpaceOrb: once its cooldown has run out and an enemy is in range, strength orbs fly straight
//    up from the structure's top edge, in pairs `orbGap` apart around its centre; an odd count
//    sends its last orb from the middle of the edge.
//  - EmergencyDefense: each `thresholdPercent` % of the maximum health taken (up to `maxTriggers`
//    times a battle) is one stack; k stacks give immunity for k x `immunityDuration` seconds and
//    2 x k heals of strength % of the maximum health, one second apart.

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/vordan/KnockbackPushController.h"
#include "game/battle/vordan/MagicCircleController.h"
#include "game/data/skins/VordanSkinSkillConfigs.h"
#include "game/meta/skins/EVordanSkinSkillType.h"

namespace engine {
class GameObject;
}

namespace game {

class BaseController;
class BaseEnemyController;
class IVordanSkinSource;

class VordanSkinSkillController : public engine::Component {
 public:
  static constexpr float COUNTER_ATTACK_PROC_CHANCE = 0.15f;
  static constexpr float MAGIC_CIRCLE_COOLDOWN = 40.0f;
  static constexpr float MAGIC_CIRCLE_DURATION = 15.0f;
  static constexpr float PERIODIC_SHIELD_COOLDOWN = 60.0f;
  static constexpr float VORDAN_X_RADIUS = 3.28f;
  static constexpr float VORDAN_Y_RADIUS = 0.97f;
  static constexpr float PUSH_FIELD_X = 0.0f;
  static constexpr float PUSH_FIELD_Y = -9.34f;
  static constexpr int32_t EMERGENCY_HEAL_INTERVAL_MS = 1000;

  // Called by BaseController before a hit is judged, and after the health step with the damage
  // actually taken.
  void TryTriggerCounterAttack(BaseEnemyController* attacker);
  void OnVordanDamageTaken(float damage);

  bool IsInitialized() const { return _isInitialized; }
  float GetStrength(EVordanSkinSkillType skillType) const;
  // Where the orbs of a launch start (also without a structure: around `centre`).
  static std::vector<engine::Vector2> SpaceOrbStartPositions(engine::Vector2 centre, int32_t count, float gap);
  MagicCircleController* ActiveMagicCircle() const { return _activeMagicCircle.Get(); }
  KnockbackPushController* ActiveKnockbackPush() const { return _activeKnockbackPush.Get(); }
  int32_t EmergencyDefenseTriggerCount() const { return _emergencyDefenseTriggerCount; }
  int32_t CounterAttackCount() const { return _counterAttackCount; }
  int32_t LaunchedOrbCount() const { return _launchedOrbCount; }

  // Set by the structure's template (or a test).
  std::shared_ptr<const engine::GameObjectTemplate> _magicCirclePrefab;
  float _magicCircleRadius = 5.0f;
  std::shared_ptr<const engine::GameObjectTemplate> _knockbackPushPrefab;
  float _knockbackPushRadius = 3.0f;
  float _counterAttackRadius = 0.5f;
  engine::Ref<engine::GameObject> _periodicShieldEffect;
  std::shared_ptr<const SpaceOrbConfigData> _spaceOrbConfig;
  std::shared_ptr<const EmergencyDefenseConfigData> _emergencyDefenseConfig;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool IsActive(EVordanSkinSkillType skillType) const { return GetStrength(skillType) > 0.0f; }
  void UpdateMagicCircle(float dt);
  void CreateMagicCircle();
  void OnMagicCircleDeactivated();
  void CreateKnockbackPush();
  void UpdatePeriodicShield(float dt);
  void UpdateSpaceOrbs(float dt);
  bool IsEnemyInSpaceOrbRange() const;
  void LaunchSpaceOrbs();
  engine::Task<> RunEmergencyDefenseAsync(int32_t stacks);
  BaseController* Base() const;

  engine::Ref<BaseController> _baseController;
  IVordanSkinSource* _vordanSkinManager = nullptr;
  bool _hasDamageCalculationManager = false;
  float _magicCircleCooldownRemaining = 0.0f;
  engine::Ref<MagicCircleController> _activeMagicCircle;
  engine::Ref<KnockbackPushController> _activeKnockbackPush;
  float _periodicShieldCooldownRemaining = 0.0f;
  float _spaceOrbCooldownRemaining = 0.0f;
  float _emergencyDefenseDamageAccumulated = 0.0f;
  int32_t _emergencyDefenseTriggerCount = 0;
  engine::Ref<engine::GameObject> _emergencyDefenseVfxInstance;
  bool _isInitialized = false;
  bool _isMagicCircleInitialized = false;
  int32_t _counterAttackCount = 0;
  int32_t _launchedOrbCount = 0;
};

}  // namespace game
