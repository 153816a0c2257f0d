#pragma once
// One content of today's discounted product: an item tile of a currency and amount; hidden for
// an amount below 1.

#include <cstdint>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

class ItemDisplayComponent;

class GuildDiscountRewardSlot : public engine::Component {
 public:
  engine::Ref<ItemDisplayComponent> _itemDisplay;

  void Bind(ECurrencyType type, int32_t amount);
};

}  // namespace game
