#pragma once
// A card's effect badge: a small picture of what the card does (more damage, faster shots, more
// projectiles, a blast, frost, lightning ...) beside the hero's icon, read from the name of the
// card's first effect code, so the cards one hero is offered tell themselves apart at a glance.
// A spawn card, or a card without an effect, has none. Pure; no state.

#include <array>
#include <string>
#include <string_view>

#include "game/battle/cards/ECardEffectType.h"

namespace game {

struct CardData;

struct CardEffectIcon {
  static constexpr const char* FOLDER = "Sprites/UI/Cards/effect_";
  // Every kind a badge may show; each has its drawing at FOLDER + kind.
  static constexpr std::array<std::string_view, 15> KINDS = {
      "evolve", "knockback", "frost", "lightning", "fire", "area", "explosion", "pierce",
      "multishot", "laser", "speed", "cooldown", "duration", "range", "damage"};

  // The kind of an effect code, by the words of its name ("MarineIncreaseExplosionRadius" is a
  // blast); a code no word names is "damage".
  static std::string_view KindOf(ECardEffectType effect);
  // The badge's sprite path for a card: empty for a spawn card or a card without an effect.
  static std::string PathOf(const CardData& card);
};

}  // namespace game
