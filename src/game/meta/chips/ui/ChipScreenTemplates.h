#pragma once
// The built-in layouts of the chip popups: detail, claim, synthesis check, description, stat
// summary, refinement and option preview, with the effect row they list. The chip cells they
// show come from the character screen's chip cell template. A template already registered at a
// path is left alone.

namespace game {

struct ChipScreenTemplates {
  // The effect row (a ChipEffectDescSlot: description and value), also listed by other popups.
  static constexpr const char* EFFECT_ROW_PATH = "UI/ChipEffectDescSlot";
  static void RegisterAll();
  static void RegisterEffectRow();
};

}  // namespace game
