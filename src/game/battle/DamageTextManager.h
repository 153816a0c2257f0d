#pragma once
// The floating damage and heal numbers of a battle, so far only their two entry points (the
// numbers themselves come with the damage display; not in the manager table yet).

#include "engine/core/Vector2.h"
#include "game/core/managers/BaseManager.h"

namespace game {

// The kinds of floating number; the Vordan's own damage is BaseDamage.
enum class EDamageTextType : int32_t { Normal = 0, BaseDamage = 8 };

class DamageTextManager : public BaseManager {
 public:
  virtual void ShowDamageText(float damage, engine::Vector2 worldPosition, EDamageTextType damageType) {
    (void)damage, (void)worldPosition, (void)damageType;
  }
  virtual void ShowHealText(float healAmount, engine::Vector2 worldPosition) { (void)healAmount, (void)worldPosition; }
};

}  // namespace game
