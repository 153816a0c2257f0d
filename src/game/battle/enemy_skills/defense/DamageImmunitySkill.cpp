/*
 * Refuses hits by spending charges, each of which opens a short window. ShouldBlockDamage spends
 * the charge and opens the window, Update closes it by time, and Reset refills the charges and
 * shows the visuals again.
 */
#include "game/battle/enemy_skills/defense/DamageImmunitySkill.h"

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "game/battle/enemies/BaseEnemyController.h"
#include "game/battle/enemies/EnemySkillFactory.h"

namespace game {

REGISTER_ENEMY_SKILL(DamageImmunity);

void DamageImmunitySkill::Initialize(BaseEnemyController* owner, std::shared_ptr<const EnemyDataSO> enemyData) {
  BaseEnemySkill::Initialize(owner, std::move(enemyData));
  Reset();
}

void DamageImmunitySkill::Reset() {
  _remainingImmunityCount = IMMUNITY_CHARGES;
  _isImmunityActive = false;
  _immunityDuration = 0.0f;
  if (BaseEnemyController* owner = Owner()) {
    for (const engine::Ref<engine::GameObject>& visual : owner->_immunityVisualObjects) {
      if (engine::GameObject* shown = visual.Get()) shown->SetActive(true);
    }
  }
}

bool DamageImmunitySkill::ShouldBlockDamage() {
  // No further charge is spent inside a window: with charges left, hits at 0 s and 0.2 s cost one
  // charge together.
  if (_isImmunityActive) return _remainingImmunityCount > 0;
  if (_remainingImmunityCount <= 0) return false;
  --_remainingImmunityCount;
  _isImmunityActive = true;
  _immunityDuration = IMMUNITY_WINDOW;
  if (BaseEnemyController* owner = Owner()) {
    // The count is already lowered, so it serves as the index: the first charge goes from 4 to 3
    // and hides visual 3, the last hides visual 0. The size check lets an owner have fewer visuals
    // than charges.
    const auto index = static_cast<size_t>(_remainingImmunityCount);
    if (index < owner->_immunityVisualObjects.size()) {
      if (engine::GameObject* visual = owner->_immunityVisualObjects[index].Get()) visual->SetActive(false);
    }
  }
  ShowDefenseText();
  return true;
}

void DamageImmunitySkill::Update() {
  if (!_isImmunityActive || _immunityDuration <= 0.0f) return;
  _immunityDuration -= engine::Time::deltaTime();
  if (_immunityDuration <= 0.0f) {
    _immunityDuration = 0.0f;
    _isImmunityActive = false;
  }
}

}  // namespace game
