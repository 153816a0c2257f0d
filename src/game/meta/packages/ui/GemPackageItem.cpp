/*
 * Fills one row from a package record and passes its purchase click to the gem package manager.
 * Initialize stores the record and the managers, subscribes to the store's ready message, wires
 * the button and draws the row; the message later calls Refresh for another full redraw. Refresh
 * can run repeatedly because it overwrites the texts and replaces the contents tile. OnDestroy
 * undoes the subscription and the click handler.
 */
#include "game/meta/packages/ui/GemPackageItem.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/data/meta/PackageTableRecords.h"
#include "game/meta/packages/GemPackageManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void GemPackageItem::Initialize(const GemPackageSO* package, GemPackageManager* manager) {
  _package = package;
  _gemPackageManager = manager;
  _iapManager = FindManagerQuietly<IAPManager>();
  // Initialize may run more than once on a row, and the flag keeps it to one subscription. Without
  // a broker the flag stays false, so a later Initialize tries again.
  if (!_subscribed)
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>()) {
      broker->Subscribe<IAPInitializedMessage>(this, &GemPackageItem::HandleIAPInitialized);
      _subscribed = true;
    }
  if (engine::Button* button = _purchaseButton.Get()) {
    // Clear drops all click handlers, not just this row's, so a repeated Initialize still leads to
    // one purchase per click.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnPurchaseClicked(); });
  }
  Refresh();
}

void GemPackageItem::OnDestroy() {
  if (_subscribed)
    if (auto* broker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>())
      broker->Unsubscribe<IAPInitializedMessage>(this);
  _subscribed = false;
  if (engine::Button* button = _purchaseButton.Get()) button->onClick.RemoveAll(this);
}

void GemPackageItem::Refresh() {
  if (_package == nullptr) return;
  const GemPackageSO& package = *_package;
  if (engine::Image* image = _packageImage.Get()) {
    // With three sprites, index 1 takes element 0 and index 3 takes element 2, while 0 and 4 give
    // null. The range test must come before the subtraction is used as a subscript.
    const bool inRange = package.index >= 1 && package.index <= static_cast<int32_t>(_packageSprites.size());
    // The conditional yields a temporary shared_ptr, since one branch is nullptr; binding it to a
    // const reference keeps it alive to the end of the block.
    const auto& sprite = inRange ? _packageSprites[static_cast<size_t>(package.index - 1)] : nullptr;
    if (sprite != nullptr) image->SetSprite(sprite);
    // An empty entry within the list hides the picture just as an index out of range does, and a
    // later valid sprite shows it again.
    image->gameObject()->SetActive(sprite != nullptr);
  }
  if (engine::Text* title = _titleText.Get()) title->SetText(LocalizationManager::GetLocalizedText(package.productName));
  if (engine::Text* description = _descriptionText.Get())
    description->SetText(LocalizationManager::GetLocalizedText(package.productDesc));
  if (engine::Text* label = _labelText.Get())
    label->SetText(LocalizationManager::GetLocalizedTextFormat("ui_benefit_2", BENEFIT_PERCENT));
  if (engine::Text* price = _priceText.Get()) {
    std::string text = _iapManager != nullptr ? _iapManager->GetProductPrice(package.productId) : std::string();
    // "N/A" is treated like a missing store manager: the price is left blank until a later refresh
    // gets a real one.
    if (text == "N/A") text.clear();
    price->SetText(text);
  }
  engine::Transform* container = _itemContainer.Get();
  if (container != nullptr && _itemPrefab) {
    // Removes the tile of the previous Refresh, which would otherwise remain beside the new one.
    // Going from the last index down stays valid even if children leave the container as they are
    // destroyed.
    for (int32_t i = container->childCount() - 1; i >= 0; --i) engine::Object::Destroy(container->GetChild(i)->gameObject());
    engine::GameObject* tile = engine::Object::Instantiate(*_itemPrefab, container);
    if (auto* display = tile != nullptr ? tile->GetComponent<ItemDisplayComponent>() : nullptr)
      display->SetupItem(package.currencyType, package.amount);
    if (auto* rect = tile != nullptr ? tile->GetComponent<engine::RectTransform>() : nullptr)
      rect->SetSizeDelta({_itemSize, _itemSize});
  }
  // Read again at each refresh; without a manager the button cannot be pressed.
  if (engine::Button* button = _purchaseButton.Get())
    button->SetInteractable(_gemPackageManager != nullptr && _gemPackageManager->CanPurchase(_package));
}

void GemPackageItem::OnPurchaseClicked() {
  if (_gemPackageManager == nullptr || _package == nullptr) return;
  _gemPackageManager->Purchase(_package->productId);
  AudioUtils::PlayButtonClick(1.0f);
}

}  // namespace game
