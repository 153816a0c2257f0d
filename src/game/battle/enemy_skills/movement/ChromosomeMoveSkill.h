#pragma once
// Code ChromosomeMove (29): a chromosome virus enters at x +4 or -4 (alternately per kind, 19003
// and 19103 being one kind), sweeps sideways at a height within [Arg2, Arg1] and bounces to a new
// height (1.5 to 3 units up or down, kept in the band) at each side. After 4 s of sweeping, near
// the middle (|x| <= 2.2), it takes the first kin within 1.2 units that is neither paired nor
// bouncing: the lower one leads with both healths and walks down with the ordinary movement, the
// upper one flies onto its shoulder and rides, is blocked without a defence text, untargetable,
// mirrors the leader's attack animation and dies with the leader. The live chromosomes are kept
// per runtime.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/util/Event.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class ChromosomeMoveSkill : public BaseEnemySkill {
 public:
  enum class EChromosomeState {
    HorizontalMove = 0,
    Bouncing = 1,
    CombineMergingMain = 2,
    CombineMergingFollower = 3,
    CombinedMain = 4,
    CombinedFollower = 5,
  };

  static constexpr float TURN_X = 4.0f;
  static constexpr float SEARCH_DELAY = 4.0f;
  static constexpr float SEARCH_HALF_WIDTH = 2.2f;
  static constexpr float JOIN_DISTANCE = 1.2f;
  static constexpr float BOUNCE_MIN = 1.5f;
  static constexpr float BOUNCE_MAX = 3.0f;
  static constexpr float BOUNCE_SPEED_FACTOR = 3.0f;
  static constexpr float FOLLOWER_OFFSET_X = 0.385f;
  static constexpr float FOLLOWER_OFFSET_Y = 0.36f;
  static constexpr float FOLLOWER_FLY_SPEED = 5.0f;
  static constexpr float SNAP_DISTANCE = 0.01f;
  static constexpr int32_t CROSS_KIND_A = 19003;
  static constexpr int32_t CROSS_KIND_B = 19103;

  ~ChromosomeMoveSkill() override;
  EEnemySkillType SkillType() const override { return EEnemySkillType::ChromosomeMove; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool ShouldBlockDamage() override { return IsFollower(); }
  bool OnDeath() override;
  bool ShouldBlockMovement() const override;
  void ShowDefenseText() override;

  EChromosomeState State() const { return _state; }
  float MoveDirection() const { return _moveDirection; }
  bool IsFollower() const;
  bool IsCrossPairMergeMain() const;
  BaseEnemyController* PartnerOwner() const;
  static bool IsSameOrCrossPairID(int32_t first, int32_t second);
  static const std::vector<ChromosomeMoveSkill*>& Registry();
  // Starts a bounce now (the sweep does this at each side).
  void TransitionToBouncing();

 private:
  ChromosomeMoveSkill* Partner() const;
  void SetSpawnPosition();
  void UpdateHorizontalMove();
  void UpdateBouncing();
  void UpdateCombineMergingMain();
  void UpdateCombinedMain();
  bool TryFindAndCombine();
  bool IsValidPartner(const ChromosomeMoveSkill& other) const;
  void Combine(ChromosomeMoveSkill& other);
  void BecomeMain(ChromosomeMoveSkill& follower);
  void BecomeFollower(ChromosomeMoveSkill& leader);
  void TriggerFollowerAnimation(int32_t triggerHash);
  void ClearPairing();
  void Unregister();
  float TableSpeed() const;

  EChromosomeState _state = EChromosomeState::HorizontalMove;
  ChromosomeMoveSkill* _partner = nullptr;
  bool _isCombined = false;
  float _moveDirection = -1.0f;
  float _bounceTargetY = 0.0f;
  bool _bounceMovingToTarget = false;
  engine::Vector2 _followerOffset;
  float _mergeTimer = 0.0f;
  float _boundaryYMin = -1.5f;
  float _boundaryYMax = 3.0f;
  engine::EventSubscription _attackSubscription;
};

}  // namespace game
