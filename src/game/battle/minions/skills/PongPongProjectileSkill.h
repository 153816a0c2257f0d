#pragma once
// The bouncing-shot minion: every attack is a burst. After a 0.5 s wind-up it fires a fan of
// straight shots at random angles around the line to its target, one every 0.1 s. The tiers add
// split shots on hit, piercing (more with the Carrier on the field), extra shots, a bonus for
// repeated hits on the same enemy, damage and knockback. Its attacks always count as basic ones.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"
#include "pellum/services/IObjectPool.h"

namespace game {

class BaseEnemyController;
class MinionProjectile;
class ObjectPoolManager;

class PongPongProjectileSkill : public BaseMinionSkill {
 public:
  static constexpr float WIND_UP = 0.5f;
  static constexpr float SHOT_INTERVAL = 0.1f;
  static constexpr int32_t DEFAULT_SHOTS = 3;
  static constexpr float DEFAULT_COEF = 100.0f;
  static constexpr float DEFAULT_MIN_ANGLE = -20.0f;
  static constexpr float DEFAULT_MAX_ANGLE = 20.0f;
  static constexpr float DEFAULT_SPLIT_COEF = 50.0f;

  struct BurstParams {
    int32_t shotCount = DEFAULT_SHOTS;
    float damageCoef = DEFAULT_COEF;
    float minAngle = DEFAULT_MIN_ANGLE;
    float maxAngle = DEFAULT_MAX_ANGLE;
    int32_t pierce = 0;
  };

  static void Register();

  EMinionSkillType SkillType() const override { return EMinionSkillType::PongPongProjectile; }
  bool IsExecuting() const override { return _isBurstExecuting; }

  BurstParams ComputeBurstParams(MinionSkillContext& context) const;
  static engine::Vector2 RotateVector2D(engine::Vector2 direction, float degrees);

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  bool OnCanExecute(MinionSkillContext&) override { return !_isBurstExecuting; }
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  void CacheSkillParams(MinionSkillContext& context);
  engine::Task<> FireBurstAsync(engine::Ref<engine::Transform> target, engine::CancellationToken token);
  void FireProjectile(MinionSkillContext& context, engine::Vector2 from, engine::Vector2 direction,
                      engine::Transform* target, float damage, int32_t pierce);
  void OnProjectileHit(BaseEnemyController* enemy, float baseDamage);
  void SpawnSplitProjectiles(engine::Vector2 origin);

  MinionSkillContext* _context = nullptr;
  bool _hasUncommon = false;
  float _splitChance = 0.0f;
  int32_t _splitCount = 0;
  float _splitDamageCoef = DEFAULT_SPLIT_COEF;
  float _uncommonPierceBonus = 0.0f;
  int32_t _rareBonusShots = 0;
  bool _hasEpic = false;
  float _epicStackPerHit = 0.0f;
  float _epicMaxStack = 0.0f;
  int32_t _legendaryPierce = 0;
  float _mythicDmgBonus = 0.0f;
  float _mythicKnockback = 0.0f;
  std::map<std::pair<int32_t, int32_t>, int32_t> _epicHitCounts;  // (instance id, spawn) -> hits
  // The battle's pool service (found at initialisation) and this skill's two pools, each made on
  // its first shot: without the service no shot is fired.
  engine::Ref<ObjectPoolManager> _objectPoolService;
  pellum::PoolRef<MinionProjectile> _projectilePool;
  pellum::PoolRef<MinionProjectile> _splitProjectilePool;
  bool _isBurstExecuting = false;
  int32_t _burstRoutine = 0;
  // Shots still flying hold it weakly, so a hit after the skill is gone does nothing.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  MinionSkillRoutines _routines;
};

}  // namespace game
