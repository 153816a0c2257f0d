/*
 * Fills one tile with a currency and its amount; an amount below 1 switches the object off, and a
 * later positive one brings it back.
 */
#include "game/social/guild/ui/activities/GuildDiscountRewardSlot.h"

#include "engine/object/GameObject.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

void GuildDiscountRewardSlot::Bind(ECurrencyType type, int32_t amount) {
  if (amount < 1) {
    gameObject()->SetActive(false);
    return;
  }
  gameObject()->SetActive(true);
  if (ItemDisplayComponent* display = _itemDisplay.Get()) display->SetupItem(type, amount);
}

}  // namespace game
