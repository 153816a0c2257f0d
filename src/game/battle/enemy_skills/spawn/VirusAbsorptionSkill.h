#pragma once
// Code VirusAbsorption (32): every 0.15 s the holder swallows the ordinary (Normal) virus enemies
// within its reach, never a fragment of the virus boss, a chromosome follower or the lead of a
// cross pair. Each swallow takes the swallowed one's experience (its ExtraExpCount + 1, a same-id
// chromosome leader's follower one more) up to 10 in all, widens the reach from 1.3 towards 2.6,
// grows the template's skill object by Arg1 % per absorption, shifts its follow object and flies
// effect 2612 from the swallowed one to the holder.

#include <cstdint>
#include <vector>

#include "engine/core/Vector2.h"
#include "game/battle/enemy_skills/BaseEnemySkill.h"

namespace game {

class VirusAbsorptionSkill : public BaseEnemySkill {
 public:
  static constexpr int32_t MAX_ABSORPTIONS = 10;
  static constexpr float BASE_CONTACT_DISTANCE = 1.3f;
  static constexpr float CHECK_INTERVAL = 0.15f;
  static constexpr float EFFECT_SECONDS = 0.5f;
  static constexpr engine::Vector2 FOLLOW_INITIAL_LOCAL_POS{-0.786f, 1.05f};
  static constexpr engine::Vector2 FOLLOW_TARGET_LOCAL_POS{-1.309f, 1.373f};

  EEnemySkillType SkillType() const override { return EEnemySkillType::VirusAbsorption; }
  void Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) override;
  void Update() override;
  void Reset() override;
  void Cleanup() override;

  int32_t AbsorptionCount() const { return _absorptionCount; }
  float ContactDistance() const { return _contactDistance; }
  bool IsValidAbsorptionTarget(const BaseEnemyController* enemy) const;
  void AbsorbEnemy(BaseEnemyController* target);

 private:
  void AddAbsorptions(int32_t count);
  void UpdateFollowPosition();
  engine::Transform* GrowingTransform() const;

  engine::Vector2 _initialScale = engine::Vector2::one();
  int32_t _absorptionCount = 0;
  float _contactDistance = BASE_CONTACT_DISTANCE;
  float _absorptionCheckTimer = 0.0f;
  bool _hasManager = false;
  std::vector<BaseEnemyController*> _absorptionBuffer;
};

}  // namespace game
