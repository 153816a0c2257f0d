/*
 * Draws a currency slot as a balance, a price or plain text, and decides what a tap on it opens.
 * The Initialize overloads that take a currency store the callback, write the number, then go
 * through BindRow for the type, icon and frame and UpdatePlusIcon for the plus. The Update methods
 * change the text or picture of a slot already set up. A tap reads the stored type and callback,
 * so both reflect the last binding.
 */
#include "game/ui/widgets/items/CostUIComponent.h"

#include "engine/object/GameObject.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/core/text/TextUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/stamina/StaminaPurchasePopupUI.h"
#include "game/modes/ark/ArkManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

void CostUIComponent::Awake() {
  _currencyManager = FindManagerQuietly<CurrencyManager>();
  _uiManager = FindManagerQuietly<UIManager>();
  if (engine::Button* button = _currencyButton.Get()) {
    // The handler is a lambda, so it is removed by its owner, here and in OnDestroy. Clearing
    // first keeps one tap from running it twice after a repeated Awake.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [this] { HandleCurrencyButtonClicked(); });
  }
}

void CostUIComponent::OnDestroy() {
  if (engine::Button* button = _currencyButton.Get()) button->onClick.RemoveAll(this);
}

void CostUIComponent::SetText(const std::string& text) {
  if (engine::Text* label = _amountText.Get()) label->SetText(text);
}

// Shared by the price and balance paths. The type is stored even when no icon is assigned or no
// sprite loads, since the plus icon and the tap depend on it.
void CostUIComponent::BindRow(ECurrencyType type, const CurrencyDataSO* currencyData, bool onBG) {
  _type = type;
  if (engine::Image* icon = _iconImage.Get()) {
    // The row's icon; without a row naming one, the icon the type's name gives.
    auto sprite = currencyData != nullptr && !currencyData->iconPath.empty()
                      ? ResourceUtility::LoadSprite(currencyData->iconPath)
                      : ResourceUtility::GetCurrencyIcon(type);
    // When no sprite loads, the slot keeps its previous picture and scale. The scale is applied
    // only together with a new sprite, so the two stay matched.
    if (sprite) {
      icon->SetSprite(std::move(sprite));
      ResourceUtility::ApplyCurrencyIconScale(icon, currencyData);
    }
  }
  // The frame needs a row, because the rarity comes from it. With onBG false the background is
  // left as it stands, neither shown nor hidden.
  if (onBG && currencyData != nullptr)
    if (engine::Image* background = _backgroundImage.Get()) {
      background->gameObject()->SetActive(true);
      background->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(currencyData->rarity)));
    }
}

void CostUIComponent::InitializeCost(const CurrencyDataSO* currencyData, int32_t cost, int32_t currency, bool onBG,
                                     ClickCallback onClickCallback) {
  // Leaving before any assignment means a null row keeps the slot's earlier callback, type and
  // text whole.
  if (currencyData == nullptr) return;
  _onClickCallback = std::move(onClickCallback);
  _type = currencyData->currencyType;
  UpdateCost(cost, currency);
  BindRow(currencyData->currencyType, currencyData, onBG);
  UpdatePlusIcon();
}

void CostUIComponent::UpdateCost(int32_t cost, int32_t owned) {
  engine::Image* icon = _iconImage.Get();
  if (icon == nullptr || !_amountText.Get()) return;
  // Initialize hides the icon's object for a text-only slot, so a price has to show it again.
  icon->gameObject()->SetActive(true);
  // Owning exactly the cost counts as enough: with a cost of 500, owning 500 is green and 499 is
  // red. The owned part is shortened by FormatCurrency, while the cost is written in full.
  SetText(engine::Format("<color={0}>{1}</color> / {2}", owned < cost ? COLOR_SHORT : COLOR_ENOUGH,
                         TextUtility::FormatCurrency(owned), cost));
}

void CostUIComponent::InitializeCurrency(const CurrencyDataSO* currencyData, int32_t currency, bool onBG,
                                         ClickCallback onClickCallback) {
  if (currencyData == nullptr) return;
  _onClickCallback = std::move(onClickCallback);
  _type = currencyData->currencyType;
  UpdateCurrency(currency);
  BindRow(currencyData->currencyType, currencyData, onBG);
  UpdatePlusIcon();
}

void CostUIComponent::InitializeCurrency(ECurrencyType type, const CurrencyDataSO* currencyData, int32_t currency,
                                         ClickCallback onClickCallback) {
  // The callback is replaced even when the caller passes none, so a reused slot falls back to the
  // default tap action. SetCurrencyType below keeps whatever is stored here.
  _onClickCallback = std::move(onClickCallback);
  UpdateCurrency(currency);
  SetCurrencyType(type, currencyData);
}

void CostUIComponent::UpdateCurrency(int32_t amount) { SetText(TextUtility::FormatCurrency(amount)); }

void CostUIComponent::SetCurrencyType(const CurrencyDataSO* currencyData) {
  if (currencyData == nullptr) return;
  SetCurrencyType(currencyData->currencyType, currencyData);
}

void CostUIComponent::SetCurrencyType(ECurrencyType type, const CurrencyDataSO* currencyData) {
  BindRow(type, currencyData, false);
  UpdatePlusIcon();
}

void CostUIComponent::SetAmount(int64_t amount) { SetText(Format(amount)); }

std::string CostUIComponent::Format(int64_t value) {
  // The larger limit is tested first, as millions would also pass the thousands test. 2,500,000
  // gives "2.5M", 10,000 gives "10.0K" and 9,999 stays "9999".
  if (value >= 1000000) return engine::Format("{0:F1}M", static_cast<float>(value) / 1000000.0f);
  if (value >= 10000) return engine::Format("{0:F1}K", static_cast<float>(value) / 1000.0f);
  return std::to_string(value);
}

void CostUIComponent::Initialize() {
  Show();
  if (engine::Image* icon = _iconImage.Get()) icon->gameObject()->SetActive(false);
  _onClickCallback = {};
}

void CostUIComponent::UpdateIcon(const std::string& costIconPath) {
  engine::Image* icon = _iconImage.Get();
  // An empty path keeps the current picture. The type and the icon's scale are untouched, so a tap
  // still follows the last bound currency.
  if (icon == nullptr || costIconPath.empty()) return;
  icon->SetSprite(ResourceUtility::LoadSprite(costIconPath));
}

void CostUIComponent::UpdateDismantleItem(int32_t current, int32_t all) {
  SetText(engine::Format("{0}: <color={1}> {2} </color> / {3} ", LocalizationManager::GetLocalizedText("ui_selected"),
                         COLOR_ENOUGH, current, all));
}

void CostUIComponent::UpdateCurrencyWithString(const std::string& desc, int32_t cost) {
  SetText(desc.empty() ? engine::Format("{0}", cost) : engine::Format("{0} {1}", desc, cost));
}

void CostUIComponent::Show() { gameObject()->SetActive(true); }

void CostUIComponent::Hide() { gameObject()->SetActive(false); }

// Read from the shown flags up the tree rather than the hierarchy state, which a parent's own
// activation hooks see before it has reached the children (the bar refreshes in its OnEnable).
bool CostUIComponent::IsActive() const {
  for (const engine::Transform* t = transform(); t != nullptr; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

void CostUIComponent::UpdatePlusIcon() {
  engine::GameObject* plus = _plusIcon.Get();
  if (plus == nullptr) return;
  // These are the two types OpenCurrencySource sends to a purchase screen. The test reads the
  // stored type, so callers bind it before calling this.
  plus->SetActive(_type == ECurrencyType::Gem || _type == ECurrencyType::Stamina);
}

int32_t CostUIComponent::GetOwnedAmount(ECurrencyType type) const {
  // An Ark currency without an Ark manager falls through to the wallet, which is the handle Awake
  // stored.
  if (CurrencyManager::IsArkCurrency(type))
    if (auto* ark = FindManagerQuietly<ArkManager>()) return ark->GetCurrency(type);
  CurrencyManager* wallet = _currencyManager.Get();
  return wallet ? wallet->GetCurrency(type) : 0;
}

void CostUIComponent::HandleCurrencyButtonClicked() {
  // An unbound slot ignores taps even when it has a callback, so a callback never receives None.
  if (_type == ECurrencyType::None) return;
  if (_onClickCallback) {
    // A callback replaces the default action entirely; no popup is opened from here afterwards.
    _onClickCallback(_type);
    return;
  }
  OnCurrencyButtonClicked();
}

void CostUIComponent::OnCurrencyButtonClicked() {
  // Looked up again so the tap depends on the manager present now, not on the one Awake found.
  _uiManager = FindManagerQuietly<UIManager>();
  if (_uiManager.Get() == nullptr) return;
  OpenCurrencySource(_type, GetOwnedAmount(_type));
}

void CostUIComponent::OpenCurrencySource(ECurrencyType type, int32_t owned) {
  // This method is static and has no slot to read, so it finds the manager itself and takes the
  // owned amount from the caller.
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (type == ECurrencyType::Stamina) {
    ui->Show<StaminaPurchasePopupUI>();
  } else if (type == ECurrencyType::Gem) {
    ui->Show<GemShopPopup>();
  } else {
    ui->Show<ItemDetailPopupUI>({type, owned});
  }
}

}  // namespace game
