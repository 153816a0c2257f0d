/*
 * Lets the player pick a quantity and confirms the purchase through a callback, in one of two
 * modes. The two Show overloads pack their arguments into untyped parameters, and Opened tells the
 * modes apart by the type of the first one. Either setup sets the quantity to 1 and its upper
 * bound, and every quantity button then changes the number and calls Refresh, which rewrites
 * count, total and button states. Confirming checks the balance, runs the callback and hides the
 * popup; the actual purchase is left to whoever supplied the callback.
 */
#include "game/meta/shops/ui/MaterialShopPurchasePopupUI.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/MaterialShopManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/TopCurrencyBoxComponent.h"

namespace game {

namespace {

// Gives null both for an index past the end and for a value of another type. The pointer form of
// any_cast needs the exact stored type and converts nothing, so the Show overloads must store
// precisely the types Opened asks for.
template <class T>
const T* QuantityPopupParam(const UIParams& param, size_t index) {
  return index < param.size() ? std::any_cast<T>(&param[index]) : nullptr;
}

}  // namespace

// The order row, icons, callback is a contract with Opened, which reads them by index 0, 1 and 2.
void MaterialShopPurchasePopupUI::Show(Row row, ShopCurrencyIconsPtr icons, ItemCallback onPurchase) {
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ui->Show<MaterialShopPurchasePopupUI>({std::move(row), std::move(icons), std::move(onPurchase)});
}

// Only two parameters: the callback travels inside the data as OnPurchase.
void MaterialShopPurchasePopupUI::Show(GenericPtr data, ShopCurrencyIconsPtr icons) {
  if (UIManager* ui = FindManagerQuietly<UIManager>())
    ui->Show<MaterialShopPurchasePopupUI>({std::move(data), std::move(icons)});
}

void MaterialShopPurchasePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
  _materialShopManager.Reset(FindManagerQuietly<MaterialShopManager>());
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  const std::pair<engine::Button*, void (MaterialShopPurchasePopupUI::*)()> bindings[] = {
      {_closeButton.Get(), &MaterialShopPurchasePopupUI::Close},
      {_minButton.Get(), &MaterialShopPurchasePopupUI::OnMinClicked},
      {_maxButton.Get(), &MaterialShopPurchasePopupUI::OnMaxClicked},
      {_decreaseButton.Get(), &MaterialShopPurchasePopupUI::OnDecreaseClicked},
      {_increaseButton.Get(), &MaterialShopPurchasePopupUI::OnIncreaseClicked},
      {_purchaseButton.Get(), &MaterialShopPurchasePopupUI::OnPurchaseClicked}};
  for (const auto& [button, method] : bindings)
    if (button != nullptr) button->onClick.Add(this, method);
  if (engine::Button* background = _backgroundButton.Get()) {
    // Close plays no sound itself, so this handler plays the click before closing.
    background->onClick.Add(this, [this] {
      AudioUtils::PlayButtonClick(1.0f);
      Close();
    });
  }
}

void MaterialShopPurchasePopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // The data of an earlier opening is cleared first. Otherwise a leftover row would pass the check
  // for missing data below and be offered again.
  _itemData = nullptr;
  _genericData = nullptr;
  _isGenericMode = false;
  // A Row in first place fails the cast and leads to item mode. A null GenericPtr also falls
  // through; with its two parameters it fails the size test below and ends in the error branch.
  if (const GenericPtr* generic = QuantityPopupParam<GenericPtr>(param, 0); generic != nullptr && *generic) {
    _isGenericMode = true;
    _genericData = *generic;
    const ShopCurrencyIconsPtr* icons = QuantityPopupParam<ShopCurrencyIconsPtr>(param, 1);
    _currencyIcons = icons != nullptr ? *icons : nullptr;
    if (!_genericData->topCurrencyTypes.empty())
      if (TopCurrencyBoxComponent* bar = _currencyBox.Get()) bar->Initialize(_genericData->topCurrencyTypes, _currencyManager, false);
    SetupGeneric();
    PlayShowAnimation();
    return;
  }
  if (param.size() >= 3) {
    if (const Row* row = QuantityPopupParam<Row>(param, 0)) _itemData = *row;
    const ShopCurrencyIconsPtr* icons = QuantityPopupParam<ShopCurrencyIconsPtr>(param, 1);
    _currencyIcons = icons != nullptr ? *icons : nullptr;
    const ItemCallback* callback = QuantityPopupParam<ItemCallback>(param, 2);
    _onPurchaseCallback = callback != nullptr ? *callback : ItemCallback{};
  }
  // Reached with no row when there were fewer than three parameters, a wrong type in first place,
  // or a null row. The popup closes, since SetupItem dereferences the row unchecked.
  if (!_itemData) {
    RLog::LogError("[MaterialShopPurchasePopupUI] 상품 데이터가 없습니다.");
    Close();
    return;
  }
  SetupItem();
  PlayShowAnimation();
}

void MaterialShopPurchasePopupUI::Closed(const UIParams& param) {
  // The tween drives the panel's scale, so it is stopped before the base class closes the popup.
  StopShowAnimation();
  UIBase::Closed(param);
}

void MaterialShopPurchasePopupUI::OnDestroy() { StopShowAnimation(); }

// Looks in the caller's icon table first. Only with fromTable set does it fall back to the icon
// path in the currency data; item mode passes false and then keeps the layout's picture for an
// unlisted type.
void MaterialShopPurchasePopupUI::SetIcon(engine::Image* image, ECurrencyType type, bool fromTable) {
  if (image == nullptr) return;
  if (_currencyIcons) {
    if (auto it = _currencyIcons->find(type); it != _currencyIcons->end()) {
      image->SetSprite(it->second);
      ResourceUtility::ApplyCurrencyIconScale(image, type);
      return;
    }
  }
  if (!fromTable || _currencyManager == nullptr) return;
  if (auto data = _currencyManager->GetCurrencyData(type); data && !data->iconPath.empty())
    if (auto sprite = ResourceUtility::LoadSprite(data->iconPath)) image->SetSprite(sprite);
  ResourceUtility::ApplyCurrencyIconScale(image, type);
}

void MaterialShopPurchasePopupUI::SetupItem() {
  const MaterialShopData& row = *_itemData;
  if (engine::Text* name = _itemNameText.Get()) name->SetText(LocalizationManager::GetLocalizedText(row.itemName));
  SetIcon(_rewardIcon.Get(), row.rewardType, false);
  if (engine::Text* reward = _rewardAmountText.Get()) reward->SetText(std::to_string(row.rewardAmount));
  SetIcon(_costIcon.Get(), row.costType, false);
  MaterialShopManager* shop = _materialShopManager.Get();
  // A negative count or a missing manager becomes 0. The quantity still starts at 1, so it lies
  // above the bound and the purchase button is off.
  _maxPurchasableQuantity = shop != nullptr ? std::max(0, shop->GetRemainingPurchaseCount(row.itemID)) : 0;
  _currentQuantity = 1;
  Refresh();
}

void MaterialShopPurchasePopupUI::SetupGeneric() {
  const GenericPurchaseData& data = *_genericData;
  if (engine::Text* name = _itemNameText.Get()) {
    // The data's own name key wins; without one, the reward currency's name is used. If neither
    // exists, the layout's text stays.
    if (!data.ItemNameKey.empty()) {
      name->SetText(LocalizationManager::GetLocalizedText(data.ItemNameKey));
    } else if (_currencyManager != nullptr) {
      if (auto row = _currencyManager->GetCurrencyData(data.RewardType); row && !row->currencyName.empty())
        name->SetText(LocalizationManager::GetLocalizedText(row->currencyName));
    }
  }
  SetIcon(_rewardIcon.Get(), data.RewardType, true);
  if (engine::Text* reward = _rewardAmountText.Get()) reward->SetText(std::to_string(data.RewardAmount));
  SetIcon(_costIcon.Get(), data.CostType, true);
  _currentQuantity = 1;
  _maxPurchasableQuantity = std::max(0, data.MaxPurchaseCount);
  Refresh();
}

// Every change of quantity must end here, or the number, the total and the buttons would disagree.
// It reads the mode and data set by Opened and does not alter the quantity.
void MaterialShopPurchasePopupUI::Refresh() {
  if (_isGenericMode && _genericData) {
    if (engine::Text* limit = _limitText.Get())
      limit->SetText(LocalizationManager::GetLocalizedTextFormat("daily_limited_purchase", _genericData->CurrentPurchaseCount,
                                                                 _genericData->DailyPurchaseLimit));
    // The unit cost is widened before multiplying: 50,000 times 50,000 is 2,500,000,000, more than
    // a signed 32-bit integer holds.
    if (engine::Text* cost = _costAmountText.Get())
      cost->SetText(std::to_string(static_cast<int64_t>(_genericData->CostAmount) * _currentQuantity));
  } else if (_itemData) {
    // The label asks the manager for the count anew at each refresh, while the upper bound for the
    // quantity stays as SetupItem took it.
    if (MaterialShopManager* shop = _materialShopManager.Get())
      if (engine::Text* limit = _limitText.Get())
        limit->SetText(LocalizationManager::GetLocalizedTextFormat("remaining_count", shop->GetRemainingPurchaseCount(_itemData->itemID)));
    if (engine::Text* cost = _costAmountText.Get())
      cost->SetText(std::to_string(static_cast<int64_t>(_itemData->costAmount) * _currentQuantity));
  }
  if (engine::Text* quantity = _quantityText.Get()) quantity->SetText(std::to_string(_currentQuantity));
  UpdateButtonStates();
}

// With a bound of 5, quantity 1 enables only the raising pair, 3 enables both pairs and 5 only the
// lowering pair. With a bound of 0, quantity 1 disables both pairs and the purchase button.
void MaterialShopPurchasePopupUI::UpdateButtonStates() {
  const bool canLower = _currentQuantity > 1;
  const bool canRaise = _maxPurchasableQuantity > 0 && _currentQuantity < _maxPurchasableQuantity;
  const std::pair<engine::Button*, engine::Text*> lower[] = {{_minButton.Get(), _minText.Get()},
                                                             {_decreaseButton.Get(), _minusText.Get()}};
  const std::pair<engine::Button*, engine::Text*> raise[] = {{_maxButton.Get(), _maxText.Get()},
                                                             {_increaseButton.Get(), _plusText.Get()}};
  for (const auto& [button, label] : lower) {
    if (button != nullptr) button->SetInteractable(canLower);
    if (label != nullptr) label->SetColor(canLower ? LABEL_ENABLED : LABEL_DISABLED);
  }
  for (const auto& [button, label] : raise) {
    if (button != nullptr) button->SetInteractable(canRaise);
    if (label != nullptr) label->SetColor(canRaise ? LABEL_ENABLED : LABEL_DISABLED);
  }
  if (engine::Button* purchase = _purchaseButton.Get())
    purchase->SetInteractable(_currentQuantity >= 1 && _currentQuantity <= _maxPurchasableQuantity);
}

void MaterialShopPurchasePopupUI::OnMinClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  _currentQuantity = 1;
  Refresh();
}

void MaterialShopPurchasePopupUI::OnMaxClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  // A bound of 0 would give quantity 0, but UpdateButtonStates disables this button then, and
  // OnPurchaseClicked refuses anything below 1.
  _currentQuantity = _maxPurchasableQuantity;
  Refresh();
}

void MaterialShopPurchasePopupUI::OnDecreaseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_currentQuantity <= 1) return;
  --_currentQuantity;
  Refresh();
}

void MaterialShopPurchasePopupUI::OnIncreaseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_currentQuantity >= _maxPurchasableQuantity) return;
  ++_currentQuantity;
  Refresh();
}

// True means the purchase may go on. It is also true without a currency manager, which leaves the
// decision to the callback's side. With 500 held, 3 units at 200 cost 600: the gem shop opens,
// this popup closes and the caller must stop. The gem shop is offered whatever the cost currency
// is.
bool MaterialShopPurchasePopupUI::CanPayOrOpenGemShop(ECurrencyType costType, int64_t total) {
  if (_currencyManager == nullptr || _currencyManager->GetCurrency(costType) >= total) return true;
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GemShopPopup>();
  Close();
  return false;
}

void MaterialShopPurchasePopupUI::OnPurchaseClicked() {
  AudioUtils::PlayButtonClick(1.0f);
  if (_currentQuantity < 1 || _currentQuantity > _maxPurchasableQuantity) return;
  const int32_t quantity = _currentQuantity;
  if (_isGenericMode && _genericData) {
    // A local copy of the shared pointer keeps the data and its callback alive while the callback
    // runs, even if that reopens this popup and Opened clears the member.
    const GenericPtr data = _genericData;
    if (!CanPayOrOpenGemShop(data->CostType, static_cast<int64_t>(data->CostAmount) * quantity)) return;
    if (data->OnPurchase) data->OnPurchase(quantity);
    Close();
    return;
  }
  if (!_itemData || !_onPurchaseCallback) return;
  // Row and callback are copied for the same reason: the members can change during the calls
  // below.
  const Row row = _itemData;
  const ItemCallback callback = _onPurchaseCallback;
  if (!CanPayOrOpenGemShop(row->costType, static_cast<int64_t>(row->costAmount) * quantity)) return;
  // The callback runs before Close and returns nothing, so the popup closes without waiting for
  // the purchase's outcome.
  callback(row->itemID, quantity);
  Close();
}

void MaterialShopPurchasePopupUI::Close() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide<MaterialShopPurchasePopupUI>();
}

void MaterialShopPurchasePopupUI::PlayShowAnimation() {
  engine::RectTransform* panel = _popupContainer.Get();
  if (panel == nullptr) return;
  // A sequence still running from an earlier opening is killed first, or two tweens would drive
  // the same scale.
  StopShowAnimation();
  // The panel must start at zero for the tween to grow it to full size over 0.3 seconds. OutBack
  // overshoots slightly before settling at 1.
  panel->SetLocalScale({0.0f, 0.0f});
  _showSequence = engine::Tweens::Sequence();
  _showSequence->Append(engine::Tweens::Scale(panel, 1.0f, 0.3f)->SetEase(engine::Ease::OutBack));
  engine::Tweens::Link(*_showSequence, this);
}

void MaterialShopPurchasePopupUI::StopShowAnimation() {
  // Dropping the sequence after the kill makes a second call harmless, which matters because both
  // Closed and OnDestroy come through here.
  if (_showSequence) _showSequence->Kill();
  _showSequence.reset();
}

}  // namespace game
