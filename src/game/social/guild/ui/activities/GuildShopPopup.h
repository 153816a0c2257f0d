#pragma once
// The guild shop: the server's catalogue (what the player may see, with the remaining purchases)
// or, when no catalogue could be loaded, the shop table by cycle with full limits. A tap buys one
// unit at once after local checks (sold out, a cost beyond 32 bits, enough of the cost currency);
// one purchase at a time. Closes on leaving the guild and at the daily reset (with a toast).

#include <array>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Selectable.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/shops/EShopCycleType.h"
#include "game/ui/core/UIBase.h"

namespace game {

class GuildShopItemSlot;
class TopCurrencyBoxComponent;
struct ClanShopDataData;
struct GuildShopCatalogItem;
struct DailyResetMessage;
struct GuildLeftMessage;

class GuildShopPopup : public UIBase {
 public:
  static constexpr std::array<ECurrencyType, 3> DisplayedCurrencies = {ECurrencyType::Gold, ECurrencyType::Gem,
                                                                       ECurrencyType::ClanCurrency};
  static constexpr std::array<EShopCycleType, 4> DisplayCycleOrder = {EShopCycleType::Daily, EShopCycleType::Weekly,
                                                                      EShopCycleType::Monthly, EShopCycleType::Seasonal};
  static constexpr const char* PurchaseTitleKey = "guild_shop_purchase_title";
  static constexpr const char* SoldOutKey = "guild_shop_sold_out";
  static constexpr const char* InsufficientGuildCurrencyKey = "guild_shop_insufficient_guild_currency";
  static constexpr const char* InsufficientCostKey = "guild_shop_insufficient_cost";
  static constexpr const char* DailyResetClosedKey = "guild_daily_reset_closed";
  static constexpr float ToastDuration = 0.1f;

  engine::Ref<TopCurrencyBoxComponent> _topCurrencyBox;
  engine::Ref<engine::GameObject> _slotContent;
  std::shared_ptr<const engine::GameObjectTemplate> _slotTemplate;
  engine::Ref<engine::GameObject> _loadingOverlay;
  engine::Ref<engine::Button> _closeButton;

  engine::Task<> RefreshAsync(bool showLoading);
  void Render();
  void OnBuyClicked(GuildShopItemSlot* slot);
  engine::Task<> TryBuyAsync(engine::Ref<GuildShopItemSlot> slot);
  // The local check of a purchase: false (with its toast) when it must not be sent.
  bool ValidateLocally(int32_t itemID);

  const std::vector<engine::Ref<GuildShopItemSlot>>& SpawnedSlots() const { return _spawnedSlots; }

 protected:
  void OnCreate() override;
  void Opened(const UIParams& param) override;
  void OnShowWhileOpen(const UIParams& param) override;
  void Closed(const UIParams& param) override;
  void OnDestroy() override;

 private:
  void ClearSlots();
  void SpawnSlot(const ClanShopDataData* row, const GuildShopCatalogItem* item);
  void SetLoading(bool shown);
  void Close();
  void Unsubscribe();
  void OnGuildLeft(const GuildLeftMessage& message);
  void OnDailyReset(const DailyResetMessage& message);

  std::vector<engine::Ref<GuildShopItemSlot>> _spawnedSlots;
  bool _subscribed = false;
};

}  // namespace game
