#pragma once
// What every reward cell of a pass or track does alike: draw a currency's icon and rarity frame,
// and open the reward's detail popup on a tap (a skin box shows its contents, anything else the
// item's details).

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

struct RewardCells {
  // Puts the currency's icon on `icon` and its rarity frame on `frame`, both opaque white; with
  // `scaleIcon` the icon takes the currency's icon scale. A currency without a record still gets
  // the icon its type's name gives (the random boxes) and leaves the frame as it is; a sprite
  // that is missing leaves its image as it is.
  static void Draw(const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& frame, ECurrencyType type,
                   bool scaleIcon = false);
  static void ShowDetailPopup(ECurrencyType type, int32_t amount);
};

}  // namespace game
