#pragma once
// The garanbee tab's spin purchase: one spin (its item tile), the current price step's store
// price and a buy button; a tap outside closes it. The store purchase service sells and the
// grant routing credits the spin (GaranbeeManager::OnIapPurchased); this panel grants nothing,
// raises OnPurchaseSuccess and closes when the store reports success, and stays open otherwise.
// The price is read again on every Show.

#include <string>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Event.h"

namespace game {

class GaranbeeManager;
class IAPManager;
class ItemDisplayComponent;

class GaranbeePurchasePanel : public engine::Component {
 public:
  engine::Ref<ItemDisplayComponent> _itemDisplay;
  engine::Ref<engine::Button> _buyButton;
  engine::Ref<engine::Text> _buyPriceText;
  engine::Ref<engine::Button> _bgCloseButton;

  engine::Event<> OnPurchaseSuccess;

  void Initialize(GaranbeeManager* manager, IAPManager* iapManager);
  void Show();
  void Hide();
  void SetupItemDisplay();
  void RefreshBuyButton();
  void OnBuyButtonClicked();
  engine::Task<> PurchaseAsync();
  bool IsShown() const;

 protected:
  void OnDestroy() override;

 private:
  GaranbeeManager* _manager = nullptr;
  IAPManager* _iapManager = nullptr;
};

}  // namespace game
