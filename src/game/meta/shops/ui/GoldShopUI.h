#pragma once
// The gold shop section of the General page: one GoldShopItemUI per active row (by item id),
// named "GoldShopItem_{itemID}", built at every opening and destroyed at closing. A row's request
// goes to GoldShopManager; a failed purchase opens the gem shop popup. A purchase message
// refreshes its row, a currency change every row.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/events/kit/EPurchaseType.h"

namespace engine {
class Transform;
}

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class GoldShopItemUI;
class GoldShopManager;
struct CurrencyChangedEventData;
struct GoldShopPurchaseEventData;

class GoldShopUI : public engine::Component {
 public:
  static constexpr const char* ROW_NAME_PREFIX = "GoldShopItem_";

  engine::Ref<engine::Transform> _contentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;

  void Initialize();
  void Cleanup();
  engine::Task<> OnItemPurchaseRequested(int32_t itemID, EPurchaseType purchaseType);
  const std::vector<engine::Ref<GoldShopItemUI>>& Rows() const { return _shopItemUIs; }

 protected:
  void OnDestroy() override;

 private:
  void DestroyRows();
  void Unsubscribe();
  void HandlePurchase(const GoldShopPurchaseEventData& message);
  void HandleCurrencyChanged(const CurrencyChangedEventData& message);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  engine::Ref<GoldShopManager> _goldShopManager;
  std::vector<engine::Ref<GoldShopItemUI>> _shopItemUIs;
};

}  // namespace game
