/*
 * Lets the holder swallow one nearby enemy after a delay. Update runs the timer and makes a single
 * attempt: FindTarget picks the enemy and Absorb transfers its health and attack before killing
 * it. Reset rearms the timer and the attempt.
 */
#include "game/battle/enemy_skills/spawn/EnemyAbsorptionSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/time/Clock.h"
#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyEffects.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(EnemyAbsorption);

void EnemyAbsorptionSkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void EnemyAbsorptionSkill::Reset() {
  _timer = 0.0f;
  _triggered = false;
  // Hides the enhancement object that an earlier absorption may have left showing.
  if (BaseEnemyController* owner = Owner()) {
    if (engine::GameObject* shown = owner->_absorptionEnhancementEffect.Get()) shown->SetActive(false);
  }
}

void EnemyAbsorptionSkill::Update() {
  if (_triggered) return;
  _timer += engine::Time::deltaTime();
  if (_timer < ABSORB_DELAY) return;
  // Set before the search, so finding no target also uses up the attempt.
  _triggered = true;
  if (BaseEnemyController* target = FindTarget()) Absorb(target);
}

BaseEnemyController* EnemyAbsorptionSkill::FindTarget() const {
  const BaseEnemyController* owner = Owner();
  EnemyManager* enemies = GetEnemyManager();
  if (owner == nullptr || !_enemyData || enemies == nullptr) return nullptr;
  const engine::Vector2 here = owner->Position();
  // Comparing cosines avoids working out an angle per enemy. The limit is about 0.707: an offset
  // of (1, -2) gives 0.894 and lies inside, (2, -1) gives 0.447 and lies outside.
  const float coneCos = std::cos(CONE_HALF_ANGLE * static_cast<float>(M_PI) / 180.0f);
  BaseEnemyController* best = nullptr;
  float bestDistance = 0.0f;
  for (BaseEnemyController* enemy : enemies->AliveEnemies()) {
    if (enemy == nullptr || enemy == owner || !enemy->IsAlive() || !enemy->IsEnemyType(EEnemyType::Normal)) continue;
    const engine::Vector2 offset = enemy->Position() - here;
    const float distance = offset.magnitude();
    // An enemy 3 away with a radius of 0.5 has its edge at 2.5. The clamp gives 0 when the holder
    // stands inside the enemy's circle. Range uses this edge, while the cone test uses the centre.
    const float edge = std::max(0.0f, distance - enemy->GetColliderRadius());
    if (edge > Arg1()) continue;
    // Inside the cone: within 45 degrees of straight down (the very same spot counts).
    if (distance > 0.0f && -offset.y / distance < coneCos) continue;
    // The strict comparison keeps the earlier enemy in the list when two edges are equally near.
    if (best == nullptr || edge < bestDistance) {
      best = enemy;
      bestDistance = edge;
    }
  }
  return best;
}

void EnemyAbsorptionSkill::Absorb(BaseEnemyController* target) {
  BaseEnemyController* owner = Owner();
  if (owner == nullptr || target == nullptr || !target->IsAlive()) return;
  if (engine::Animator* animator = GetAnimator()) animator->SetTrigger(ABSORPTION_TRIGGER);
  // A target with 300 health and a factor of 0.5 adds 150; the attack below is added in full.
  owner->CurrentHealth += target->CurrentHealth * owner->GetHealReductionMultiplier();
  owner->FinalAttackDamage += target->FinalAttackDamage;
  if (engine::GameObject* shown = owner->_absorptionEnhancementEffect.Get()) shown->SetActive(true);
  const engine::Vector3 at(target->Position());
  engine::Transform* follow = target->transform();
  enemyeffects::Play(
      [at, follow](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Ice_Common5_Bite, at, follow); },
      "흡수 이펙트 재생 실패: ");
  owner->NotifyHealthChanged();
  // Comes last so that the target's health, attack, position and transform are all read while it
  // is still alive.
  target->Die();
}

}  // namespace game
