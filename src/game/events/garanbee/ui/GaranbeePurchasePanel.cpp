/*
 * Runs a one-spin purchase from click to answer: Initialize hands over the manager and the store
 * service, Show fills in the item and price before the panel becomes visible, and a click on the
 * buy button starts a coroutine that waits for the store's callback. The product is looked up
 * again at the click, so the sale follows the price step current then, not the one last displayed.
 */
#include "game/events/garanbee/ui/GaranbeePurchasePanel.h"

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/events/garanbee/GaranbeeManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"

namespace game {

void GaranbeePurchasePanel::Initialize(GaranbeeManager* manager, IAPManager* iapManager) {
  _manager = manager;
  _iapManager = iapManager;
  if (_buyButton) {
    // Removing this panel's own handler first keeps a repeated Initialize from making one click
    // buy twice.
    _buyButton->onClick.RemoveAll(this);
    _buyButton->onClick.Add(this, [this] { OnBuyButtonClicked(); });
  }
  if (_bgCloseButton) {
    _bgCloseButton->onClick.RemoveAll(this);
    _bgCloseButton->onClick.Add(this, [this] { Hide(); });
  }
  gameObject()->SetActive(false);
}

void GaranbeePurchasePanel::OnDestroy() {
  if (_buyButton) _buyButton->onClick.RemoveAll(this);
  if (_bgCloseButton) _bgCloseButton->onClick.RemoveAll(this);
  OnPurchaseSuccess.Clear();
}

bool GaranbeePurchasePanel::IsShown() const { return gameObject()->activeSelf(); }

void GaranbeePurchasePanel::Show() {
  SetupItemDisplay();
  RefreshBuyButton();
  gameObject()->SetActive(true);
}

void GaranbeePurchasePanel::Hide() { gameObject()->SetActive(false); }

void GaranbeePurchasePanel::SetupItemDisplay() {
  if (ItemDisplayComponent* display = _itemDisplay.Get()) display->SetupItem(ECurrencyType::GaranbeeCurrency, 1);
}

void GaranbeePurchasePanel::RefreshBuyButton() {
  const GaranbeeManager::PriceRow product = _manager != nullptr ? _manager->GetCurrentIapProduct() : nullptr;
  if (product == nullptr || _iapManager == nullptr || !_buyPriceText) return;
  const std::string price = _iapManager->GetProductPrice(product->productId);
  // Without a store price text the product id stands in, so the button does not go blank.
  _buyPriceText->SetText(price.empty() ? product->productId : price);
}

void GaranbeePurchasePanel::OnBuyButtonClicked() { PurchaseAsync().Forget(); }

engine::Task<> GaranbeePurchasePanel::PurchaseAsync() {
  engine::Ref<GaranbeePurchasePanel> self(this);
  const GaranbeeManager::PriceRow product = _manager != nullptr ? _manager->GetCurrentIapProduct() : nullptr;
  if (product == nullptr || _iapManager == nullptr) co_return;
  // The flag lives on the heap because the store's callback and the waiting coroutine share it,
  // and either may outlast the other.
  auto done = std::make_shared<bool>(false);
  // The store answers once; its own popups report a failure.
  _iapManager->PurchaseProduct(product->productId, [self, done](bool success, const std::string&) {
    if (success && self) {
      self->OnPurchaseSuccess.Invoke();
      // A listener may destroy the panel while handling the event, so the reference is tested
      // again before Hide.
      if (self) self->Hide();
    }
    *done = true;
  });
  const auto finished = [done] { return *done; };
  co_await engine::WaitUntil(finished);
}

}  // namespace game
