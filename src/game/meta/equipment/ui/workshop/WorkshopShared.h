#pragma once
// What the workshop and its three tabs share: the opening mode and the tab enumerations, the
// action list the workshop hands a tab, how a tab puts those actions on its buttons, the tint of
// a tab or refine button by state, and the combat-power notice of a change of the hero power.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Color.h"
#include "engine/util/Enum.h"
#include "game/meta/equipment/Equipment.h"
#include "game/ui/widgets/buttons/ActionButton.h"

namespace engine {
class Button;
}

namespace game {

// How callers open the workshop.
#define E_WORK_SHOP_MODE_MEMBERS(X) X(Enhancement, 0) X(Dismantle, 1) X(Refinement, 2)
VORDAN_ENUM(EWorkShopMode, int32_t, E_WORK_SHOP_MODE_MEMBERS)

// The workshop's own tabs.
#define E_WORKSHOP_TAB_MEMBERS(X) X(None, 0) X(Enhancement, 1) X(Refinement, 2) X(Dismantle, 3)
VORDAN_ENUM(EWorkshopTab, int32_t, E_WORKSHOP_TAB_MEMBERS)

// One (label text, callback) pair per action button, in button order.
using WorkshopAction = std::pair<std::string, ActionCallback>;
using WorkshopActions = std::vector<WorkshopAction>;

namespace workshop {

// Every button is shown and made interactable; the first ones take the actions in order with
// an EquipmentPayload of `equipment`, the remaining ones are cleared and hidden.
void ApplyActions(std::vector<ActionButton>& buttons, const WorkshopActions& actions,
                  const std::shared_ptr<Equipment>& equipment);

struct ButtonTint {
  engine::Color button, inner, text;
};
// The button's own image takes `button`, every other image under it (inactive ones included)
// `inner`, every text under it `text`.
void TintButton(engine::Button* button, const ButtonTint& tint);

// New bonus types for the item of a slot: a locked stat keeps its type; an unlocked one takes the
// type of a throw-away Epic item of the slot (AllUnitsAttack without the equipment manager).
std::pair<EquipmentBonusType, EquipmentBonusType> DrawBonusTypes(EquipmentType type, const Equipment* item,
                                                                 bool firstLocked, bool secondLocked);

// The hero power rounded to the nearest integer, halves to even (0 without the damage manager).
int32_t RoundedCombatPower();
// The combat-power toast from `before` to the current rounded power, when the two differ and the
// damage manager exists.
void ShowCombatPowerChange(int32_t before);

}  // namespace workshop

}  // namespace game
