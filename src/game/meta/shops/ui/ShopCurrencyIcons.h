#pragma once
// The currency pictures that the material shop section loads at each opening and shares with its
// rows and the quantity popup (one map, held by all of them).

#include <map>
#include <memory>

#include "engine/assets/Asset.h"
#include "game/meta/currency/ECurrencyType.h"

namespace game {

using ShopCurrencyIcons = std::map<ECurrencyType, std::shared_ptr<const engine::Sprite>>;
using ShopCurrencyIconsPtr = std::shared_ptr<ShopCurrencyIcons>;

}  // namespace game
