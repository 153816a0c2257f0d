#pragma once
// Code SummonMinions (7): every Arg1 seconds the holder summons one of the small enemies 14001 to
// 14004 (no experience) 1 to 2 units away at a random angle ("SummonMinions", effect 2605), and
// every Arg2 seconds it teleports sideways (without an EffectManager at once, without its
// triggers). The first summon and the first teleport come one interval after the skill starts;
// an interval of 0 never comes.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/enemy_skills/BaseEnemySkill.h"
#include "game/battle/enemy_skills/movement/SidewaysTeleport.h"

namespace game {

class SummonMinionsSkill : public BaseEnemySkill {
 public:
  static constexpr std::array<int32_t, 4> MINION_IDS{14001, 14002, 14003, 14004};
  static constexpr float SUMMON_X_LIMIT = 2.27f;
  static constexpr const char* SUMMON_TRIGGER = "SummonMinions";

  EEnemySkillType SkillType() const override { return EEnemySkillType::SummonMinions; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;

  void Summon();
  void Teleport();
  // Whether a teleport is under way (one starts at every due time, even while another still runs).
  bool IsTeleporting() const { return !_teleports.empty(); }
  int32_t RunningTeleportCount() const { return static_cast<int32_t>(_teleports.size()); }
  int32_t SummonCount() const { return _summonCount; }

 private:
  // Runs one interval timer; true when it came due this frame.
  static bool Tick(float& cooldown, float interval, float dt);

  float _summonCooldown = 0.0f;
  float _moveCooldown = 0.0f;
  bool _initialized = false;
  int32_t _summonCount = 0;
  // The teleports under way, each stepped by a frame loop of its own.
  std::vector<std::shared_ptr<SidewaysTeleport>> _teleports;
};

}  // namespace game
