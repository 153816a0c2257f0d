#pragma once
// Shows a tile only for something to show: an amount below 1 hides the tile. A reward tile of a
// result popup shows its item and count without reacting to touch; a tile without an item
// display shows "{type}: {amount}" in its first text.

#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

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

  static void SetupRewardTile(engine::GameObject& item, ECurrencyType type, int32_t amount) {
    if (auto* display = item.GetComponent<ItemDisplayComponent>()) {
      display->SetShowDetailPopup(false);
      display->SetupItem(type, amount);
      display->SetInteractable(false);
      display->SetShowCountText(true);
    } else if (auto* text = item.GetComponentInChildren<engine::Text>()) {
      text->SetText(engine::Format("{0}: {1:N0}", engine::EnumToString(type), amount));
    }
  }
};

}  // namespace game
