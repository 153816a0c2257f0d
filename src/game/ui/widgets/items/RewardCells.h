#pragma once
// What every reward cell of a pass or track does alike: draw a currency's icon and rarity frame,
// name the reward in a cell laid out as a named tile, and open the reward's detail popup on a tap
// (a skin box shows its contents, anything else the item's details).

#include <cstdint>

#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NamedTileLayout;

struct RewardCells {
  // Puts the currency's icon (its record's icon path) on `icon` and its rarity frame on `frame`,
  // both opaque white; with `scaleIcon` the icon takes the currency's icon scale. A currency
  // without a record leaves both as they are; an empty icon path or a missing sprite leaves its
  // image as it is.
  // The cell's name line follows too (NameTile).
  static void Draw(const engine::Ref<engine::Image>& icon, const engine::Ref<engine::Image>& frame, ECurrencyType type,
                   bool scaleIcon = false);
  // Where the icon's tile stacks its parts as a named tile (a NamedTileLayout), names the currency
  // on it: its full name or, drawn too small for that, its short one, in its grade's colour; no
  // name for a currency the table or the texts do not name.
  static void NameTile(engine::Image* icon, ECurrencyType type);
  // Lays `tile` out as a named reward tile: a name line ("Name") over `amount` (its letters made
  // readable), `icon` in the room above (at most `iconMaxSide`), kept stacked for the scale the
  // tile is drawn at; the name shows once the tile is named (NameTile, or the layout's names).
  static NamedTileLayout* NamedTileFace(engine::GameObject& tile, engine::Image* icon, engine::Text* amount,
                                        float iconMaxSide);
  static void ShowDetailPopup(ECurrencyType type, int32_t amount);
};

}  // namespace game
