#pragma once
// One item of the guild shop: the reward tile (its detail popup on tap) and name, the remaining
// purchases of its cycle (hidden for an unlimited item), the cost with the icon of the currency it
// is paid in, a sold-out overlay, and the buy button (not interactable when sold out). Built from
// the server's catalogue item when there is one, else from the table row; an id below 1 hides it.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/social/guild/core/api/GuildShopDisplayView.h"

namespace game {

class ItemDisplayComponent;

class GuildShopItemSlot : public engine::Component {
 public:
  static constexpr const char* GuildCurrencyIconTag = "icon_guild_currency";

  engine::Ref<ItemDisplayComponent> _rewardDisplay;
  engine::Ref<engine::Text> _rewardNameText;
  engine::Ref<engine::Text> _remainCountText;
  engine::Ref<engine::Text> _costAmountText;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::GameObject> _soldOutOverlay;

  void Bind(const ClanShopDataData* row, const GuildShopCatalogItem* item, std::function<void(GuildShopItemSlot*)> onBuy);
  int32_t ItemID() const { return _itemID; }

  // "<sprite name=...> {cost}": the guild currency's icon for guild-currency costs, else the icon of
  // the cost's own currency.
  static std::string FormatCost(ECurrencyType costType, int64_t amount);
  static std::string FormatRemainCountText(EShopCycleType cycle, int32_t remaining, int32_t limit);

 protected:
  void OnDisable() override;

 private:
  void BindRewardDisplay(const GuildShopDisplayView& view);
  void RefreshRemain(const GuildShopDisplayView& view);

  const ClanShopDataData* _so = nullptr;
  int32_t _itemID = 0;
  std::function<void(GuildShopItemSlot*)> _onBuyClicked;
};

}  // namespace game
