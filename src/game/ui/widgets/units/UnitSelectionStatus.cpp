/*
 * Chooses a status picture from a card count, first as an index and then as a sprite.
 */
#include "game/ui/widgets/units/UnitSelectionStatus.h"

#include <algorithm>
#include <string>

#include "engine/ui/Graphic.h"
#include "game/ui/widgets/WidgetSprites.h"

namespace game {

UnitSelectionStatus::Sprites UnitSelectionStatus::LoadShippedSprites() {
  Sprites sprites;
  for (int32_t i = 0; i < DEFAULT_SPRITE_COUNT; ++i)
    sprites.push_back(LoadSpriteDirect("Sprites/UI/CardSelectionStatus/status_" + std::to_string(i)));
  return sprites;
}

int32_t UnitSelectionStatus::SpriteIndex(const Sprites& sprites, int32_t count, bool isArkMode) {
  const auto length = static_cast<int32_t>(sprites.size());
  if (length == 0) return -1;
  // With five pictures, 7 gives entry 3 and -3 is raised to 0; with two pictures, 7 is lowered to
  // entry 1.
  int32_t index = std::clamp(count % 4, 0, length - 1);
  // Outside the Ark mode 12 takes entry 4, while 8 stays at entry 0, as does 12 in the Ark mode.
  if (length >= 5 && count % 4 == 0 && count >= 12 && !isArkMode && sprites[4] != nullptr) index = 4;
  return index;
}

void UnitSelectionStatus::Draw(engine::Image* image, const Sprites& sprites, int32_t count, bool isArkMode) {
  if (image == nullptr) return;
  const int32_t index = SpriteIndex(sprites, count, isArkMode);
  if (index < 0) return;
  if (const auto& sprite = sprites[static_cast<size_t>(index)]) image->SetSprite(sprite);
}

}  // namespace game
