#pragma once
// The built-in layouts of the loadout popup ("UI/LoadoutPopupUI", with its six slot buttons, its
// dropdown and its five modules), of its rename popup ("UI/LoadoutRenamePopupUI") and of the
// family's two slot widgets ("UI/MinionSlotButton", "UI/SkillNotiSlot": a picture with its rarity
// border and empty mark; the modules lay out their own slots). A template already registered at
// a path is left alone.

namespace game {

struct LoadoutTemplates {
  // The rim a slot's rarity colour tints (9-sliced).
  static constexpr const char* RARITY_BORDER_SPRITE = "Sprites/UI/Common/highlight_rim";
  // The empty plate a slot shows while it holds nothing.
  static constexpr const char* EMPTY_SLOT_SPRITE = "Sprites/UI/Common/empty_slot";
  // A slot's number picture: "<prefix><slot index + 1>" for the header and the paste entry, with
  // "_on" and "_off" for a chosen and an unchosen slot button.
  static constexpr const char* SLOT_NUMBER_SPRITE_PREFIX = "Sprites/UI/Loadout/number_";
  static void RegisterAll();
};

}  // namespace game
