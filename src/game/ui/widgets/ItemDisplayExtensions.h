#pragma once
// Shows a tile only for something to show: an amount below 1 hides the tile.

#include <cstdint>

#include "engine/object/GameObject.h"
#include "game/ui/widgets/ItemDisplayComponent.h"

namespace game {

struct ItemDisplayExtensions {
  static void SetupOrHide(ItemDisplayComponent* display, ECurrencyType type, int32_t amount) {
    if (!display) return;
    if (amount < 1) {
      display->gameObject()->SetActive(false);
      return;
    }
    display->gameObject()->SetActive(true);
    display->SetupItem(type, amount);
  }
};

}  // namespace game
