#pragma once
// The built-in layouts of the chip gacha: the gacha section of the shop (Rare and Epic panels),
// the draw effect popup, the result popup, the probability popup with its rows, the chip effect
// list of a rarity with its sections, and the chip card. A template already registered at a
// path is left alone.

namespace game {

struct GachaScreenTemplates {
  static void RegisterAll();
};

}  // namespace game
