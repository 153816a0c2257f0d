#pragma once
// Reward cells of the package cards: a currency reward becomes an icon made from the card's
// reward icon template, a chip reward a chip cell bound to a display chip (made by the chip
// manager, never added to the inventory) whose click opens the chip description. The cells
// keep the owner's click handler until released.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "game/meta/currency/ECurrencyType.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ChipInventoryItem;

class PackageRewardCells {
 public:
  // Lays a card's reward container out (where its template builds it) as a centred grid of
  // cells, so the rewards stand side by side rather than on one another.
  static void LayOutContainer(engine::GameObject& container);
  // Destroys every child of the container and forgets the chip cells.
  void Clear(engine::Transform& container);
  // Nothing when the template is not set.
  void AddCurrencyIcon(engine::Transform& container, const std::shared_ptr<const engine::GameObjectTemplate>& iconTemplate,
                       ECurrencyType type, int32_t amount);
  // Nothing when the template is not set. A cell is bound to a display chip of the id and listened
  // to; when no chip can be made, `keepUnboundCell` leaves the cell in place unbound, else none is
  // made. `logMissingUi` logs a tap that finds no UI manager.
  void AddChipCell(engine::Transform& container, const std::shared_ptr<const engine::GameObjectTemplate>& cellTemplate,
                   int32_t chipId, bool keepUnboundCell = false, bool logMissingUi = true);
  // Removes the click handlers of the chip cells still alive.
  void Release();
  size_t ChipCellCount() const { return _chipCells.size(); }

  // A card's store purchase of its package (nothing without a store): a failure logs
  // `failureLog` followed by the store's message, shows the error toast "iap_error_user_cancelled"
  // and closes the server wait popup. The grant arrives through the grant by product type.
  static void RequestPurchase(const std::string& productId, const std::string& failureLog);

 private:
  std::vector<engine::Ref<ChipInventoryItem>> _chipCells;
};

}  // namespace game
