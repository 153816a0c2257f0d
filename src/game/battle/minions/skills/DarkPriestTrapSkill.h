#pragma once
// The dark priest lays dark traps and never strikes itself: every spawn cooldown a trap near a
// random enemy within its range, else near itself, clamped to the play area. A trap's explosion
// damages every enemy in its radius. The tiers add confusion of the caught enemies (never a boss),
// an "apostle" follow-up trap sent from an armed trap after a delay while the Templer is on the
// field, wider radii, four small traps flung right, left, up and down out of every big explosion,
// a stronger and likelier confusion, and a small trap wherever a confusion ends. The trap template
// and tuning come from its configuration ("DarkConfig"); no traps without it.
//
// A pending apostle follow-up is cancelled whenever its entry is dropped: when its trap explodes
// or expires, and when a later activation of the same (pooled) trap replaces it; a follow-up that
// ends removes only its own entry. Follow-ups and split launches run on the minion and stop at
// Cleanup; traps already laid finish on their own but hurt nobody once the skill is gone.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/battle/minions/BaseMinionSkill.h"
#include "game/battle/minions/MinionSkillRoutines.h"
#include "game/data/meta/MinionAssetRecords.h"

namespace game {

class MinionDarkTrapComponent;

class DarkPriestTrapSkill : public BaseMinionSkill {
 public:
  enum class ESpawnSource : int32_t { Main = 0, Split = 1, Apostle = 2, Mythic = 3 };
  static constexpr int32_t SPAWN_TRIES = 4;
  static constexpr float FALLBACK_MIN_DISTANCE = 0.3f;
  static constexpr float FALLBACK_NEAR_ENEMY_RADIUS = 1.0f;
  static constexpr float FALLBACK_EFFECT_DURATION = 1.0f;
  static constexpr float FALLBACK_APOSTLE_DISTANCE = 1.5f;
  static constexpr int32_t FALLBACK_SPLIT_COUNT = 4;
  static constexpr float FALLBACK_SPLIT_SCALE = 0.5f;
  static const engine::Vector2 SPLIT_DIRECTIONS[4];

  static void Register();
  static void SetDarkConfig(MinionSkillContext& context, std::shared_ptr<const MinionDarkConfigSO> config);

  EMinionSkillType SkillType() const override { return EMinionSkillType::DarkPriestTrap; }
  bool RequiresEnemyForSpecialSkill() const override { return false; }

  // Takes the configuration from "DarkConfig" when not yet held; false without it or its trap template.
  bool ResolveConfig(MinionSkillContext& context);
  engine::Vector2 PickRandomSpawnPosition(MinionSkillContext& context);
  engine::Vector2 ClampToValidArea(MinionSkillContext& context, engine::Vector2 position) const;
  MinionDarkTrapComponent* SpawnTrap(MinionSkillContext& context, engine::Vector2 position, bool small, ESpawnSource source);
  // The confusion roll for one enemy caught by a big trap.
  void TryConfuse(BaseEnemyController* enemy);
  int32_t PendingApostleCount() const { return static_cast<int32_t>(_apostleTimers.size()); }
  int32_t RunningRoutines() const { return _routines.RunningCount(); }
  float SpawnCooldown() const { return _spawnCooldown; }
  float RangeMultiplier() const { return _rangeMultiplier; }

 protected:
  void OnInitialize(MinionSkillContext& context) override;
  bool OnCanExecute(MinionSkillContext& context) override;
  void OnExecute(MinionSkillContext& context, engine::Transform* target) override;
  void OnCleanup() override;

 private:
  BaseEnemyController* PickRandomEnemyInRange(engine::Vector2 origin, float range);
  void HandleExplosion(engine::Vector2 position, const std::vector<BaseEnemyController*>& caught, float scale, bool small,
                       bool canSplit);
  void LaunchSplitTraps(engine::Vector2 origin);
  void ScheduleApostle(MinionDarkTrapComponent* trap);
  void CancelApostle(const MinionDarkTrapComponent* trap);
  engine::Vector2 ApostleArrivalPosition(MinionSkillContext& context, engine::Vector2 start);
  engine::Task<> ApostleAsync(engine::Ref<MinionDarkTrapComponent> trap, std::shared_ptr<int32_t> own,
                              engine::CancellationToken token);
  engine::Task<> SplitLaunchAsync(engine::Vector2 origin, engine::Vector2 destination, float scale,
                                  engine::CancellationToken token);
  engine::Task<> PlayTransitionEffect(engine::Vector2 start, engine::Vector2 end, float scale, engine::CancellationToken token);

  MinionSkillContext* _context = nullptr;
  std::shared_ptr<const MinionDarkConfigSO> _config;
  std::shared_ptr<const engine::GameObjectTemplate> _trapPrefab;
  float _spawnCooldown = 0.0f;
  float _trapLifetime = 0.0f;
  float _baseDamageCoef = 0.0f;
  float _baseDetectionRadius = 0.0f;
  float _baseExplosionRadius = 0.0f;
  float _lastSpawnTime = -1.0e30f;
  bool _hasUncommon = false;
  float _confuseChance = 0.0f;
  float _apostleSpawnDelay = 0.0f;
  bool _hasRare = false;
  float _rangeMultiplier = 1.0f;
  bool _hasEpic = false;
  float _splitOffset = 0.0f;
  bool _hasLegendary = false;
  float _legendaryConfuseChanceBonus = 0.0f;
  float _legendarySpeedBonusPercent = 0.0f;
  bool _hasMythic = false;
  // The routine handle of each trap's pending follow-up.
  std::map<const MinionDarkTrapComponent*, int32_t> _apostleTimers;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
  MinionSkillRoutines _routines;
};

}  // namespace game
