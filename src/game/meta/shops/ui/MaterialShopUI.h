#pragma once
// The material shop section of the General page: its rows in a grid of three columns whose
// height grows with them (rows of 610 plus 40; the section 220 more), the inactive rows too once
// the Vordan upgrade is unlocked. The currency pictures are loaded at each opening into one map
// shared with the rows and the quantity popup. Rows are named "MaterialShopItem_{itemID}".

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"
#include "engine/tasks/Task.h"
#include "game/meta/shops/ui/ShopCurrencyIcons.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace pellum {
class IMessageBrokerService;
}

namespace game {

class MaterialShopItemUI;
class MaterialShopManager;
struct CurrencyChangedEventData;
struct MaterialShopPurchaseEventData;

class MaterialShopUI : public engine::Component {
 public:
  static constexpr const char* ROW_NAME_PREFIX = "MaterialShopItem_";
  static constexpr int32_t COLUMNS = 3;
  static constexpr float ROW_HEIGHT = 610.0f;
  static constexpr float GRID_PADDING = 40.0f;
  static constexpr float SECTION_EXTRA = 220.0f;

  engine::Ref<engine::Transform> _contentParent;
  std::shared_ptr<const engine::GameObjectTemplate> _itemPrefab;
  engine::Ref<engine::RectTransform> _materialShopTransform;
  engine::Ref<engine::RectTransform> _materialShopContentTransform;

  void Initialize();
  void Cleanup();
  // Buys one unit (the rows' own purchase goes through the quantity popup).
  engine::Task<> OnItemPurchaseRequested(int32_t itemID);
  void AdjustUIHeight(int32_t itemCount);
  static float GridHeight(int32_t itemCount);
  const std::vector<engine::Ref<MaterialShopItemUI>>& Rows() const { return _shopItemUIs; }
  const ShopCurrencyIconsPtr& CurrencyIcons() const { return _currencyIcons; }

 protected:
  void OnDestroy() override;

 private:
  void LoadCurrencyIcons();
  void DestroyRows();
  void Unsubscribe();
  void HandlePurchase(const MaterialShopPurchaseEventData& message);
  void HandleCurrencyChanged(const CurrencyChangedEventData& message);

  pellum::IMessageBrokerService* _messageBroker = nullptr;
  engine::Ref<MaterialShopManager> _materialShopManager;
  std::vector<engine::Ref<MaterialShopItemUI>> _shopItemUIs;
  ShopCurrencyIconsPtr _currencyIcons = std::make_shared<ShopCurrencyIcons>();
};

}  // namespace game
