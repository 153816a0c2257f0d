#pragma once
// Code VirusDiagonalMerge (31): a virus walking down at a randomly changing speed (as the speed
// change skill, Arg2..Arg4). Once at or below y 4.5 it looks, in the order the viruses came, for
// a partner of its kind within 2 units (the same id, or 19001 with 19101); the two are drawn
// together at three times the table speed, both play "Disappear" within 0.75 units, and within
// 0.35 the one that chose fuses them: both die without experience and the enemy manager spawns
// the merge target (an Elite partner's first, else the chooser's) at their midpoint with their
// two healths added. The live viruses of this kind are kept per runtime.

#include <cstdint>
#include <vector>

#include "game/battle/enemy_skills/movement/SpeedChangeSkill.h"

namespace game {

class VirusDiagonalMergeSkill : public SpeedChangeSkill {
 public:
  enum class EMergeState { Normal = 0, Attracting = 1, Merging = 2, Merged = 3 };

  static constexpr const char* DISAPPEAR_TRIGGER = "Disappear";
  static constexpr const char* MERGE_GROUP = "virus_merge";
  static constexpr float SEARCH_MAX_HEIGHT = 4.5f;
  static constexpr float SEARCH_DISTANCE = 2.0f;
  static constexpr float DISAPPEAR_DISTANCE = 0.75f;
  static constexpr float MERGE_DISTANCE = 0.35f;
  static constexpr float ATTRACT_SPEED_FACTOR = 3.0f;
  static constexpr int32_t CROSS_KIND_A = 19001;
  static constexpr int32_t CROSS_KIND_B = 19101;

  ~VirusDiagonalMergeSkill() override;
  EEnemySkillType SkillType() const override { return EEnemySkillType::VirusDiagonalMerge; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;
  bool ShouldBlockMovement() const override { return _state != EMergeState::Normal; }
  bool ShouldBlockDamage() override { return _state == EMergeState::Merging || _state == EMergeState::Merged; }
  bool OnDeath() override;

  EMergeState State() const { return _state; }
  bool IsMergeInitiator() const { return _isMergeInitiator; }
  bool IsMergeDone() const { return _mergeDone; }
  // The partner while it is still a live instance of this kind, else none.
  VirusDiagonalMergeSkill* Partner() const;
  // The live instances of this runtime, in the order they came.
  static const std::vector<VirusDiagonalMergeSkill*>& Registry();
  static bool AreMergeKin(int32_t firstID, int32_t secondID);

 private:
  void UpdatePartnerSearch();
  bool IsValidPartner(const VirusDiagonalMergeSkill& other) const;
  void StartAttracting(VirusDiagonalMergeSkill& other);
  void UpdateAttracting();
  void AbortMerge();
  void ExecuteMerge();
  void MarkDone();
  void Unregister();

  EMergeState _state = EMergeState::Normal;
  VirusDiagonalMergeSkill* _partner = nullptr;
  bool _isMergeInitiator = false;
  bool _isMerging = false;
  bool _mergeDone = false;
  bool _animTriggered = false;
};

}  // namespace game
