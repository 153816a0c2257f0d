/*
 * Reacts to the holder's death by playing an effect and then granting an external shield to the
 * ordinary enemies around it, chosen from the manager's list of alive enemies.
 */
#include "game/battle/enemy_skills/defense/DemonDeathShieldSkill.h"

#include <vector>

#include "game/battle/damage/EffectManager.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(DemonDeathShield);

bool DemonDeathShieldSkill::OnDeath() {
  PlayDeathEffect();
  GrantShieldToNearby();
  return false;
}

void DemonDeathShieldSkill::PlayDeathEffect() const {
  const BaseEnemyController* owner = Owner();
  if (owner == nullptr) return;
  const engine::Vector3 at(owner->Position());
  // The position is captured by value, so the callback does not depend on the dying owner.
  enemyeffects::Play([at](EffectManager& effects) { return effects.PlayEffectAsync(EEffectType::VFX_Demon_Common4_Die, at); },
                     "[DemonDeathShield] 사망 이펙트 재생 실패: ");
}

void DemonDeathShieldSkill::GrantShieldToNearby() const {
  BaseEnemyController* owner = Owner();
  EnemyManager* enemies = GetEnemyManager();
  if (owner == nullptr || enemies == nullptr) return;
  const engine::Vector2 centre = owner->Position();
  const float range = ShieldRange();
  // A copy: granting a shield never changes the list, but a neighbour's reaction might.
  const std::vector<BaseEnemyController*> alive = enemies->AliveEnemies();
  for (BaseEnemyController* enemy : alive) {
    // The holder is left out explicitly, as it may still be listed while its death is handled.
    // IsAlive is asked for each entry because the copied list does not follow changes made during
    // the loop.
    if (enemy == nullptr || enemy == owner || !enemy->IsAlive() || !enemy->EnemyData() ||
        enemy->EnemyData()->enemyType != EEnemyType::Normal) {
      continue;
    }
    const engine::Vector2 d = enemy->Position() - centre;
    // Compares squares, which needs no root: with a range of 5, an offset of (3, 4) gives 25 <= 25
    // and still earns the shield.
    if (d.x * d.x + d.y * d.y <= range * range) enemy->GrantExternalShield();
  }
}

}  // namespace game
