#pragma once
// The third boss: it appears in place at (0, 0.53) with its start animation (2.5 s of game time,
// then "FourthBossSpawn") and, beside whatever its movement and attack components do, strikes the
// Vordan every attackDelay seconds of game time: the attack animation and "FourthBossAttack", a
// wind-up of one second, then its damage (FinalAttackDamage × its outgoing debuff factor) twice,
// each only while it is alive, its logic runs and the Vordan stands. Strikes may overlap when the
// delay is shorter than the wind-up. Its defeat hides its body, plays VFX_Protoss_Boss_Die at the
// origin and ends in the enemy's death; its destruction also runs the enemy's clean-up.

#include "engine/object/Ref.h"
#include "game/battle/bosses/BaseBossController.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class BaseController;
class EffectManager;

class ThirdBoss : public BaseBossController {
 public:
  static constexpr const char* ANIM_START = "Protoss_Boss_Start";
  static constexpr const char* ANIM_ATTACK = "Protoss_Boss_Attack";
  static constexpr float ATTACK_DELAY_BEFORE_DAMAGE = 1.0f;
  static constexpr int32_t ENTRANCE_MS = 2500;
  static constexpr float SPAWN_Y = 0.53f;

  // Hidden at the defeat (set in the template).
  engine::Ref<engine::GameObject> _bossBody;

  engine::Vector2 GetDesiredSpawnPosition() const override { return {0.0f, SPAWN_Y}; }
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override;
  engine::Task<> OnBossDefeatedAsync() override;
  void ForceBossStop() override;

  bool IsAttackActive() const { return _isAttackActive; }

 protected:
  engine::Task<> InitializeBossAsync() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool CanStrike() const;
  engine::Task<> PerformAttackAsync();
  void DealDamageToVordan();

  bool _isAttackActive = false;
  float _lastAttackTime = 0.0f;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<EffectManager> _effectManager;
  engine::Ref<BaseController> _targetBase;
};

}  // namespace game
