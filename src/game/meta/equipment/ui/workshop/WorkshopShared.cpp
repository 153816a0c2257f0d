/*
 * Holds the stateless helpers of the workshop tabs: filling action buttons, tinting a button,
 * drawing bonus types and reporting a power change. Managers are looked up on each call, and a
 * missing one leads to a fallback value or no toast. For the power notice, a caller takes
 * RoundedCombatPower before its change and passes it to ShowCombatPowerChange afterwards.
 */
#include "game/meta/equipment/ui/workshop/WorkshopShared.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/battle/damage/DamageCalculationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/equipment/EquipmentManager.h"
#include "game/ui/core/ToastManager.h"

namespace game::workshop {

void ApplyActions(std::vector<ActionButton>& buttons, const WorkshopActions& actions,
                  const std::shared_ptr<Equipment>& equipment) {
  for (size_t i = 0; i < buttons.size(); ++i) {
    ActionButton& button = buttons[i];
    if (engine::Button* b = button.button.Get()) b->gameObject()->SetActive(true);
    button.SetInteractable(true);
    // With two buttons and one action, button 0 gets the action and button 1 is cleared.
    if (i < actions.size()) {
      button.Initialize(actions[i].first, actions[i].second, std::make_shared<EquipmentPayload>(equipment));
    } else {
      button.Clear();
    }
  }
}

void TintButton(engine::Button* button, const ButtonTint& tint) {
  if (button == nullptr) return;
  engine::Graphic* own = button->targetGraphic();
  if (own != nullptr) own->SetColor(tint.button);
  // The search includes the button's own object, so its target graphic has to be skipped or it
  // would lose the color just set.
  for (engine::Image* image : button->gameObject()->GetComponentsInChildren<engine::Image>(true))
    if (image != own) image->SetColor(tint.inner);
  for (engine::Text* text : button->gameObject()->GetComponentsInChildren<engine::Text>(true)) text->SetColor(tint.text);
}

std::pair<EquipmentBonusType, EquipmentBonusType> DrawBonusTypes(EquipmentType type, const Equipment* item,
                                                                 bool firstLocked, bool secondLocked) {
  auto* manager = FindManagerQuietly<EquipmentManager>();
  // Each unlocked stat creates its own item, so two unlocked stats come from two separate draws. A
  // lock without an item also ends up here.
  auto draw = [manager, type](bool first) {
    auto drawn = manager != nullptr ? manager->CreateEquipment(EquipmentRarity::Epic, type, EquipmentTier::Tier1) : nullptr;
    if (!drawn) return EquipmentBonusType::AllUnitsAttack;
    return first ? drawn->bonusType : drawn->secondaryBonusType;
  };
  const EquipmentBonusType first = firstLocked && item != nullptr ? item->bonusType : draw(true);
  const EquipmentBonusType second = secondLocked && item != nullptr ? item->secondaryBonusType : draw(false);
  return {first, second};
}

int32_t RoundedCombatPower() {
  auto* damage = FindManagerQuietly<DamageCalculationManager>();
  if (damage == nullptr) return 0;
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(static_cast<double>(damage->BaseAttackPower())));
}

void ShowCombatPowerChange(int32_t before) {
  // Without this check the missing manager would read as power 0, and a `before` of 500 would be
  // announced as a drop to 0.
  if (FindManagerQuietly<DamageCalculationManager>() == nullptr) return;
  const int32_t after = RoundedCombatPower();
  if (after != before) ToastManager::ShowCombatPowerFromTo(before, after, {}, 1.2f, false, "N0");
}

}  // namespace game::workshop
