/*
 * Drives a price button from three stored values: the currency data, its type and the cost.
 * Initialize fills them, then draws title, icon and price; SetCost changes the price later. The
 * balance is read at the moment UpdateCostDisplay runs and nothing here follows it, so a caller
 * whose balance changes has to call UpdateCostDisplay again. Taps are handled once Start has bound
 * the listeners.
 */
#include "game/ui/widgets/buttons/ShopButtonComponent.h"

#include "engine/object/GameObject.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/core/util/RLog.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/ui/widgets/items/CostUIComponent.h"

namespace game {

void ShopButtonComponent::Start() {
  // Binds once even if Start runs again, so one tap is not handled twice.
  if (_bound) return;
  _bound = true;
  if (engine::Button* button = _button.Get()) button->onClick.Add(this, [this] { HandleButtonClicked(); });
  if (engine::Button* icon = _currencyIconButton.Get()) icon->onClick.Add(this, [this] { HandleCurrencyIconClicked(); });
}

void ShopButtonComponent::OnDestroy() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* icon = _currencyIconButton.Get()) icon->onClick.RemoveAll(this);
  OnButtonClicked.Clear();
}

void ShopButtonComponent::Initialize(const std::string& title, std::shared_ptr<const CurrencyDataSO> currencyData, int32_t cost,
                                     std::function<void()> callback) {
  // Without data the button keeps its earlier title, price and callback.
  if (!currencyData) {
    RLog::LogError("[ShopButtonComponent] CurrencyDataSO가 null입니다.");
    return;
  }
  // Stored here as well as in SetCurrencyIcon, which returns before storing when there is no icon
  // image; the price still needs the type.
  _currencyData = currencyData;
  _currencyType = currencyData->currencyType;
  _cost = cost;
  // Emptied first, so a second Initialize replaces the handler instead of adding one.
  OnButtonClicked.Clear();
  if (callback) OnButtonClicked.Add(std::move(callback));
  SetTitle(title);
  SetCurrencyIcon(currencyData);
  UpdateCostDisplay();
}

void ShopButtonComponent::SetTitle(const std::string& title) {
  if (engine::Text* text = _titleText.Get()) text->SetText(title);
}

void ShopButtonComponent::SetCurrencyIcon(std::shared_ptr<const CurrencyDataSO> currencyData) {
  engine::Image* icon = _currencyIcon.Get();
  if (!currencyData || icon == nullptr) return;
  _currencyData = currencyData;
  _currencyType = currencyData->currencyType;
  if (currencyData->iconPath.empty()) return;
  if (auto sprite = ResourceUtility::LoadSprite(currencyData->iconPath)) icon->SetSprite(std::move(sprite));
  ResourceUtility::ApplyCurrencyIconScale(icon, currencyData.get());
}

void ShopButtonComponent::UpdateCostDisplay() {
  engine::Text* text = _costText.Get();
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (text == nullptr || wallet == nullptr) return;
  // Exactly enough is not short: a balance of 100 against a cost of 100 stays white, 99 turns red.
  const bool isShort = wallet->GetCurrency(_currencyType) < _cost;
  text->SetText(std::string("<color=") + (isShort ? "#FF0000" : "#FFFFFF") + ">" + TextUtility::FormatCurrency(_cost) + "</color>");
}

void ShopButtonComponent::SetCost(int32_t cost) {
  _cost = cost;
  UpdateCostDisplay();
}

void ShopButtonComponent::SetActive(bool active) { gameObject()->SetActive(active); }

void ShopButtonComponent::HandleButtonClicked() {
  if (_isInteractable && !OnButtonClicked.Empty()) OnButtonClicked.Invoke();
}

void ShopButtonComponent::HandleCurrencyIconClicked() {
  // -1 is the value held until a currency is set.
  if (static_cast<int32_t>(_currencyType) == -1) return;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  CostUIComponent::OpenCurrencySource(_currencyType, wallet != nullptr ? wallet->GetCurrency(_currencyType) : 0);
}

}  // namespace game
