#pragma once
// The selection-status picture of a unit (the card screens' unit slots and the result rows): the
// picture of the count of cards the unit took within its current rank, with a picture of its own
// for a full rank from the twelfth card on outside the Ark mode.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {
class Image;
}

namespace game {

struct UnitSelectionStatus {
  using Sprites = std::vector<std::shared_ptr<const engine::Sprite>>;
  // The pictures' slots a layout fills (the widgets start with five empty ones).
  static constexpr int32_t DEFAULT_SPRITE_COUNT = 5;

  // The entry for count n among spriteCount pictures (-1 when there are none): n mod 4 (keeping
  // n's sign), raised to 0, lowered to the last entry; entry 4 instead for a multiple of 4 from 12
  // on outside the Ark mode when the fifth picture exists.
  static int32_t SpriteIndex(const Sprites& sprites, int32_t count, bool isArkMode);
  // The shipped pictures, "Sprites/UI/CardSelectionStatus/status_0" to "_4", that the layouts give
  // their widgets.
  static Sprites LoadShippedSprites();
  // Puts the chosen picture into image; a missing image, no pictures or an empty entry leave it.
  static void Draw(engine::Image* image, const Sprites& sprites, int32_t count, bool isArkMode);
};

}  // namespace game
