#pragma once
// The battle side of one minion, on its template object; the eleven minion kinds derive from it.
// Initialize starts it next to its hero; then, each frame while active and while its hero exists,
// it follows the hero's anchor with a damped spring (sub-steps of at most 0.02 s, x clamped to
// [-3, 3] while moving, a teleport beyond 15), attacks through its skill object (created by the
// skill registry) or, without one, on its own timer through the subclass's PerformAttack, drives
// its walk, attack and skill animations and sounds ("{id}_Normal", "{id}_Skill") and feeds the
// special-skill cooldown display (hidden after initialisation). While the attack clip plays it
// stands still. A rental minion (PrepareAsRental first) never moves and deals its override attack.
// Everything runs on the scaled game clock. The minion code never destroys a minion.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Animator.h"
#include "engine/util/Random.h"
#include "game/battle/heroes/kit/EUnitRaceType.h"
#include "game/battle/minions/EMinionMoveType.h"
#include "game/battle/minions/EMinionRarity.h"
#include "game/battle/minions/EMinionSkillType.h"
#include "game/battle/minions/IMinionSkill.h"
#include "game/battle/minions/MinionSkillContext.h"
#include "game/data/PlainDataRecords.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game {

class AudioManager;
class MinionSkillCooldownUI;

// The rarity and attack a guild rental minion brings from its lender.
struct MinionStatOverride {
  MinionStatOverride() = default;
  MinionStatOverride(EMinionRarity rarity, float attack) : Rarity(rarity), Attack(attack) {}
  EMinionRarity Rarity = EMinionRarity::Uncommon;
  float Attack = 0.0f;
};

// How the minion screens frame the minion in their preview.
struct MinionPreviewSettings {
  float _previewScale = 1.5f;
  engine::Vector2 _previewOffset{};
  float _cameraDistance = 5.0f;
  float _cameraSize = 0.33f;
};

class BaseMinionController : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr float FollowStopDistance = 0.4f;
  static constexpr float TeleportDistance = 15.0f;
  static constexpr float WalkingSpeedThreshold = 0.1f;
  static constexpr float WalkingSpeedThresholdSqr = 0.01f;
  static constexpr float HeroMinX = -3.0f;
  static constexpr float HeroMaxX = 3.0f;
  static constexpr float DefaultCooldown = 1.5f;
  static constexpr float DefaultRange = 10.0f;
  static constexpr float DefaultCoefficient = 50.0f;
  static constexpr float RandomOffsetRangeY = 0.1f;
  static constexpr float DirectionChangeThreshold = 0.5f;
  static constexpr float MinionSpawnYOffset = -0.1f;
  static constexpr float SpringSubStep = 0.02f;
  static constexpr const char* SFX_SUFFIX_NORMAL = "_Normal";
  static constexpr const char* SFX_SUFFIX_SKILL = "_Skill";
  static constexpr int32_t RentalStatKeyOffset = 1000000;

  static int32_t AnimParamAttack();
  static int32_t AnimParamSkill();
  static int32_t AnimParamIsWalking();
  static int32_t AnimParamIsUsingSkill();
  // The source of the destination's random spread (the shared one when unset).
  static void UseRandom(engine::Random* random);
  // That source, which the skills draw from as well.
  static engine::Random& MinionRandom();

  ~BaseMinionController() override;

  // ---- spring parameters by move type
  virtual float GetMaxSpeed(EMinionMoveType moveType) const;
  virtual float GetSpringStiffness(EMinionMoveType moveType) const;
  virtual float GetDamping(EMinionMoveType moveType) const;

  void PrepareAsRental(const MinionStatOverride& statOverride);
  virtual void Initialize(std::shared_ptr<const MinionDataSO> data, std::shared_ptr<MinionSaveData> saveData,
                          engine::Transform* hero, engine::Vector2 offset);
  void FaceTowards(engine::Vector2 worldPosition) { UpdateFacing(worldPosition); }
  virtual void TriggerAttackAnimation();
  virtual void TriggerSkillAnimation();
  virtual void OnAttackHit();
  virtual void OnSkillHit();
  virtual float CalculateDamage();
  virtual void Deactivate();
  virtual void OnReturnToPool();

  // ---- read-only
  std::shared_ptr<engine::Sprite> Icon() const { return _icon; }
  int32_t MinionId() const { return _data ? _data->id : 0; }
  bool IsRental() const { return _hasStatOverride; }
  float RentalAttack() const { return _hasStatOverride ? _statOverride.Attack : 0.0f; }
  int32_t MinionStatKey() const { return _cachedMinionStatKey; }
  const std::shared_ptr<const MinionDataSO>& Data() const { return _data; }
  float SpecialSkillCooldownProgress() const;
  bool IsActive() const { return _isActive; }
  bool IsStationary() const { return _isStationary; }
  engine::Vector2 CurrentVelocity() const { return _currentVelocity; }
  IMinionSkill* Skill() const { return _skill.get(); }
  MinionSkillContext* SkillContext() const { return _skillContext.get(); }
  // The length of its attack clip (0 without an animator or such a clip).
  float AttackAnimLength() const { return _cachedAttackAnimLength; }
  float CachedCooldown() const { return _cachedCooldown; }
  float CachedRange() const { return _cachedRange; }
  float AttackLockEndTime() const { return _attackLockEndTime; }
  const std::string& AttackSfxName() const { return _cachedAttackSfxName; }
  const std::string& SkillSfxName() const { return _cachedSkillSfxName; }
  engine::Vector2 TargetOffset() const { return _targetOffset; }
  // Attacks made so far (the skill's executions or the timed attacks).
  int32_t AttackCount() const { return _attackCount; }
  // The last frame's spring sub-steps (0 when the spring did not run).
  int32_t LastSubStepCount() const { return _lastSubStepCount; }

  // ---- template fields
  engine::Ref<engine::Animator> _animator;
  std::shared_ptr<engine::Sprite> _icon;
  MinionPreviewSettings _previewSettings;
  bool _useScaleForFacing = true;
  bool _defaultFacingRight = false;
  engine::Ref<MinionSkillCooldownUI> _cooldownUI;
  engine::Ref<engine::SpriteRenderer> _baseSpriteRenderer;

 protected:
  void Update() override;

  virtual void InitializeCooldownUI();
  virtual void InitializeAnimator();
  virtual void InitializeSkillSystem();
  virtual EMinionSkillType GetSkillType() const;
  virtual void ConfigureSkill(IMinionSkill&, MinionSkillContext&) {}
  virtual void OnInitialized();
  virtual void UpdateCooldownUI();
  virtual void UpdateMovement();
  virtual void InitializeFacing();
  virtual void SetFacingRight(bool faceRight);
  virtual void UpdateFacing(engine::Vector2 destination);
  virtual void UpdateAnimation();
  virtual void UpdateIsUsingSkillAnimation(bool isUsingSkill);
  virtual void PlayAttackSound();
  virtual void PlaySkillSound();
  virtual void UpdateCombat();
  virtual void UpdateCombatWithSkill();
  virtual void UpdateCombatLegacy();
  virtual engine::Transform* FindTarget();
  virtual void PerformAttack(engine::Transform* target) = 0;
  virtual void OnDeactivated() {}
  virtual void ResetAnimationState();
  virtual void CleanupSkillSystem();
  // The skill type a minion derives from its attack type when its row names none.
  EMinionSkillType SkillTypeFromAttackType() const;
  // Passes an animation event to a skill that wants them.
  void ForwardAnimationEvent(const std::string& eventName);

  std::shared_ptr<const MinionDataSO> _data;
  std::shared_ptr<MinionSaveData> _saveData;
  engine::Ref<engine::Transform> _heroTransform;
  engine::Vector2 _targetOffset{};
  bool _isStationary = false;
  bool _hasStatOverride = false;
  MinionStatOverride _statOverride;
  int32_t _cachedMinionStatKey = 0;
  float _lastAttackTime = 0.0f;
  bool _isActive = false;
  engine::Vector2 _currentVelocity{};
  std::unique_ptr<IMinionSkill> _skill;
  std::unique_ptr<MinionSkillContext> _skillContext;

 private:
  void CacheDataValues();
  void CacheSpecialSkillCooldown();
  void CacheClipLengths();
  void RunSpring(engine::Vector2 destination, float dist);
  void Teleport(engine::Vector2 destination);
  engine::Vector2 NewRandomOffset();
  bool HasParam(int32_t hash) const;
  // Whether the animation set has a skill clip of its own (read after the parameters).
  bool HasOverriddenSkillAnimation(const engine::Animator& animator) const;
  // The (base clip, replacing clip) pairs of the override set being inspected, one list for all.
  static std::vector<std::pair<const engine::AnimationClip*, const engine::AnimationClip*>>& OverrideCheckList();

  bool _wasWalking = false;
  bool _wasUsingSkill = false;
  bool _hasIsWalkingParam = false;
  bool _hasAttackParam = false;
  bool _hasSkillParam = false;
  bool _hasIsUsingSkillParam = false;
  bool _hasOverriddenSkillAnimation = false;
  float _cachedCooldown = DefaultCooldown;
  float _cachedRange = DefaultRange;
  float _lastSpecialSkillTime = 0.0f;
  float _cachedSpecialSkillCooldown = 0.0f;
  bool _wasExecutingSkill = false;
  engine::Vector2 _randomDestinationOffset{};
  engine::Vector2 _lastHeroDirection{};
  bool _wasMoving = false;
  std::string _cachedAttackSfxName;
  std::string _cachedSkillSfxName;
  engine::Ref<AudioManager> _audioManager;
  float _attackLockEndTime = 0.0f;
  float _cachedAttackAnimLength = 0.0f;
  float _cachedSkillAnimLength = 0.0f;
  int32_t _attackCount = 0;
  int32_t _lastSubStepCount = 0;
};

}  // namespace game
