#pragma once
// The floating damage and heal numbers and the defence words of a battle, so far only their entry
// points (the numbers themselves come with the damage display).

#include <string>

#include "engine/core/Vector2.h"
#include "engine/util/Event.h"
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
  // The localised word of the key ("enemy_defense", "enemy_evasion") as a defence-type text; the
  // floating-text display listens to DefenseTextShown.
  virtual void ShowDefenseText(const std::string& localizationKey, engine::Vector2 worldPosition) {
    DefenseTextShown.Invoke(localizationKey, worldPosition);
  }
  engine::Event<const std::string&, engine::Vector2> DefenseTextShown;
};

}  // namespace game
