#pragma once
// Rock boss 18301: it stands in the middle of the screen (placed there at once), never walks and
// never makes the ordinary enemy attack. Its fight runs once, inside its logic start: the orbs
// around it break one every enemyArg1 s (each wait at least 1 ms); then "SkillStart" and a first
// attack; then, for its life, a charge of enemyArg2 s ("SkillIdle", the charge effect restarted)
// and one attack ("Attack"), whose hit event deals the attack damage to the Vordan. Each wait for
// an animation mark ends after 5 s (the skill start's too); a missed hit lands at the time-out.
// At high effect quality every attack turns the screen grey (0.3 s in, back 0.1 s from 700 ms
// after the hit, or at once when the attack ends by its time-out) and the boss's sprites, bar
// _excludeFromStencil, keep their colour over the grey through the stencil material. Defeat
// clears the grey at once, restores the materials, plays VFX_Stone_Boss_Die and fades the boss
// out in 0.5 s.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/render/Animator.h"
#include "game/battle/bosses/BaseBossController.h"
#include "game/battle/bosses/BossAnimationSignal.h"

namespace engine {
class GameObject;
class Material;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EffectManager;

// One breakable orb of the rock boss.
class RockOrbObject : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> _sprite;
  engine::Ref<engine::GameObject> _destroyVFX;

  // Hides the orb and replays its break effect from the start.
  void Break();
  bool IsBroken() const;
};

class RockBoss18301Controller : public BaseBossController {
 public:
  static constexpr const char* LOG_TAG = "[RockBoss18301]";
  static constexpr int32_t SKILL_ATTACK_TIMEOUT_MS = 5000;
  static constexpr int32_t SKILL_START_TIMEOUT_MS = 5000;
  static constexpr int32_t COLOR_RETURN_MS = 700;
  static constexpr float DEATH_FADE_DURATION = 0.5f;
  static constexpr float GRAY_IN_SECONDS = 0.3f;
  static constexpr float GRAY_OUT_SECONDS = 0.1f;
  static constexpr const char* TRIGGER_SKILL_START = "SkillStart";
  static constexpr const char* TRIGGER_SKILL_IDLE = "SkillIdle";
  static constexpr const char* TRIGGER_ATTACK = "Attack";
  static constexpr const char* STENCIL_MATERIAL_PATH = "Materials/Boss_Stencil";

  // Template values.
  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<RockOrbObject>> _orbObjects;
  engine::Ref<engine::GameObject> _chargeVFX;
  std::shared_ptr<engine::Material> _stencilMaterial;
  std::vector<engine::Ref<engine::SpriteRenderer>> _excludeFromStencil;

  bool IsTargetable() const override { return true; }
  engine::Vector2 GetDesiredSpawnPosition() const override;
  engine::Task<> PlayEnterAnimationAsync(engine::Vector2 targetPosition) override;
  engine::Task<> StartBossLogicAsync() override;
  engine::Task<> OnBossDefeatedAsync() override;
  void ForceBossStop() override;

  // Animation events (also reached through the bridge).
  void OnSkillStartEnd() { _skillStartTCS.Complete(); }
  void OnAttackEvent();

  bool IsGrayscaleEnabled() const { return _isGrayscaleEnabled; }
  bool IsAttacking() const { return _isAttacking; }
  int32_t AttackCount() const { return _attackCount; }
  size_t StencilAppliedCount() const { return _stencilAppliedRenderers.size(); }

 protected:
  engine::Task<> InitializeBossAsync() override;
  engine::Task<> PlayBossDeathAnimation();

 private:
  engine::Task<> RunOrbDestructionPhaseAsync(engine::CancellationToken token);
  engine::Task<> RunSkillStartAsync(engine::CancellationToken token);
  engine::Task<> RunAttackLoopAsync(engine::CancellationToken token);
  engine::Task<> ExecuteAttackAsync(engine::CancellationToken token);
  static engine::Task<> FillGaugeAsync(float duration, engine::CancellationToken token);
  engine::Task<> ScheduleColorReturnAsync();
  void DealDamageToVordan();
  void SetTrigger(const char* trigger) const;
  void RestartChargeVFX() const;
  void ApplyStencilMaterials();
  void RestoreOriginalMaterials();
  void ClearGrayscale(float fadeDuration) const;

  float _orbDestroyInterval = 0.0f;
  float _gaugeFillDuration = 0.0f;
  engine::Ref<EffectManager> _effectManager;
  BossAnimationSignal _skillStartTCS;
  BossAnimationSignal _attackHitTCS;
  BossAnimationSignal _attackEndTCS;
  std::vector<engine::Ref<engine::SpriteRenderer>> _stencilAppliedRenderers;
  std::vector<std::shared_ptr<engine::Material>> _originalMaterials;
  bool _isGrayscaleEnabled = false;
  bool _isAttacking = false;
  int32_t _attackCount = 0;
};

// On the rock boss's animated object: its skill-start end and hit events reach the controller.
class RockBoss18301AnimationEventBridge : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<RockBoss18301Controller> _controller;

  void OnSkillStartEnd() {
    if (RockBoss18301Controller* boss = _controller.Get()) boss->OnSkillStartEnd();
  }
  void OnAttackEvent() {
    if (RockBoss18301Controller* boss = _controller.Get()) boss->OnAttackEvent();
  }

 protected:
  void Awake() override;
};

}  // namespace game
