#pragma once
// The devouring minion: every attack is one devour sequence paced by the skill animation's events.
// It rises toward the target ("OnRise"), swallows the enemies around it ("OnDevour"; bosses and
// immovable enemies are only damaged, and the animation then runs faster), spits them out in a fan
// above itself with damage ("OnSpit"), and returns to its start ("OnDescend"). "OnSpitEnd" or the
// sequence time-out ends it; the attack cooldown then runs from the end. Cleanup releases every
// swallowed enemy at once.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace game {

class BaseEnemyController;

class GluttonySkill : public BaseMinionSkill {
 public:
  static constexpr float DEFAULT_SEQUENCE_TIMEOUT = 5.0f;
  static constexpr float DEFAULT_ASCEND_DURATION = 0.5f;
  static constexpr float DEFAULT_DESCEND_DURATION = 1.0f;
  static constexpr float DEFAULT_TARGET_Y_OFFSET = -3.0f;
  static constexpr float DEFAULT_SPIT_FLIGHT = 0.5f;
  static constexpr float DEFAULT_SPREAD_DEG = 30.0f;
  static constexpr float DEFAULT_FAST_SPEED = 3.0f;
  static constexpr float DEFAULT_DEVOUR_RADIUS = 1.0f;
  static constexpr float DEFAULT_LIFT_DISTANCE = 1.5f;
  static constexpr float DEFAULT_SPIT_COEF = 1000.0f;
  static constexpr float SPIT_CRIT_MULTIPLIER = 1.5f;

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::Gluttony; }
  bool IsExecuting() const override { return _isExecuting; }
  bool UseAnimationEvent() const override { return true; }
  bool RequiresEnemyForSpecialSkill() const override { return true; }
  void OnAnimationEvent(const std::string& eventName) override;

  void SetConfig(std::shared_ptr<const MinionNomNommyConfigSO> config);

  float SequenceTimeout() const { return _config ? _config->SequenceTimeout() : DEFAULT_SEQUENCE_TIMEOUT; }
  float AscendDuration() const { return _config ? _config->AscendDuration() : DEFAULT_ASCEND_DURATION; }
  float DescendDuration() const { return _config ? _config->DescendDuration() : DEFAULT_DESCEND_DURATION; }
  float DevourTargetYOffset() const { return _config ? _config->DevourTargetYOffset() : DEFAULT_TARGET_Y_OFFSET; }
  float SpitFlightDuration() const { return _config ? _config->SpitFlightDuration() : DEFAULT_SPIT_FLIGHT; }
  float SpitSpreadAngleDeg() const { return _config ? _config->SpitSpreadAngleDeg() : DEFAULT_SPREAD_DEG; }
  float FastModeAnimSpeed() const { return _config ? _config->FastModeAnimSpeed() : DEFAULT_FAST_SPEED; }

  float DevourRadius() const { return _devourRadius; }
  float LiftDistance() const { return _liftDistance; }
  float SpitDamageCoef() const { return _spitDamageCoef; }
  bool IsFastMode() const { return _isFastMode; }
  // The landing offsets handed to the enemies swallowed by the last devour, in list order.
  const std::vector<engine::Vector2>& LandingOffsets() const { return _landingOffsets; }
  size_t DevouredCount() const { return _devouredEnemies.size(); }
  size_t DamageOnlyCount() const { return _damageOnlyTargets.size(); }
  size_t RepeatCountEntries() const { return _hitCountByEnemy.size(); }

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  bool OnCanExecute(MinionSkillContext&) override { return !_isExecuting; }
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnSkillUpdate(MinionSkillContext& context) override;
  void OnCleanup() override;

 private:
  void CacheSkillParams(MinionSkillContext& context);
  void ResolveBaseValues();
  engine::Task<> ExecuteSequenceAsync(engine::CancellationToken token);
  void DoRise();
  void DoDevour();
  void DoSpitAndDamage();
  void DoDescend();
  void EndSequence();
  void ApplyAnimatorSpeed(float speed);
  static bool IsImmovableForDevour(const BaseEnemyController& enemy);

  std::shared_ptr<const MinionNomNommyConfigSO> _config;
  MinionSkillContext* _context = nullptr;  // the context of the skill's minion (lives in it)
  float _devourRadius = DEFAULT_DEVOUR_RADIUS;
  float _liftDistance = DEFAULT_LIFT_DISTANCE;
  float _spitDamageCoef = DEFAULT_SPIT_COEF;
  bool _hasUncommon = false;
  bool _hasRare = false;
  float _rareSpitBonus = 0.0f;
  bool _hasEpic = false;
  float _epicDamageAddPercent = 0.0f;
  float _epicDamageMaxPercent = 0.0f;
  bool _hasLegendary = false;
  float _legendaryLiftBonus = 0.0f;
  bool _hasMythic = false;
  float _mythicHpRatioPercent = 0.0f;

  bool _isExecuting = false;
  bool _finished = false;  // "OnSpitEnd" came
  int32_t _sequenceRoutine = 0;
  MinionSkillContext* _activeContext = nullptr;
  std::vector<engine::Ref<BaseEnemyController>> _devouredEnemies;
  std::vector<engine::Vector2> _landingOffsets;
  std::vector<engine::Ref<BaseEnemyController>> _damageOnlyTargets;
  bool _isFastMode = false;
  struct RepeatCount {
    engine::Ref<BaseEnemyController> enemy;  // the key's object while it lives
    int32_t count = 0;
    int32_t spawnVersion = 0;
  };
  std::map<const BaseEnemyController*, RepeatCount> _hitCountByEnemy;
  std::vector<const BaseEnemyController*> _hitCountStaleBuffer;
  bool _isAscending = false;
  bool _isDescending = false;
  engine::Vector2 _moveStartPos;
  engine::Vector2 _moveTargetPos;
  float _moveStartTime = 0.0f;
  float _moveDuration = 0.0f;
  engine::Vector2 _basePosition;
  MinionSkillRoutines _routines;
};

}  // namespace game
