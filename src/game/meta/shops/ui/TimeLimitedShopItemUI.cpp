/*
 * Shows one row of the time-limited shop and turns its clicks into purchase or ad requests.
 * Initialize binds the buttons and fills the fixed parts once, while UpdateUI redraws what depends
 * on purchases and on the chosen reward. A selection box needs a currency chosen before it can be
 * bought, so the button handlers first await EnsureSelectionAsync, which may open a popup. The
 * choice lives in the preferences under a key for each item, and _hasSelection and
 * _selectedCurrency mirror it. The row buys nothing itself: it passes the item id to the callbacks
 * it was given.
 */
#include "game/meta/shops/ui/TimeLimitedShopItemUI.h"

#include <algorithm>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/shops/GemShopPopup.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/shops/TimeLimitedShopManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/meta/skins/SkinSelectionPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

void ShowLimitedRowPart(engine::Component* part, bool visible) {
  if (part != nullptr) part->gameObject()->SetActive(visible);
}

// One key for each item, the prefix followed by the id. The selection popup receives the same
// prefix with "{0}" for the id, so the two must stay in step.
std::string LimitedSelectionKey(int32_t itemID) {
  return TimeLimitedShopManager::SelectionPrefKeyPrefix + std::to_string(itemID);
}

// Paid means neither free nor ad; these are the only rows that show a cost.
bool IsPaidLimitedRow(const TimeLimitedShopData& row) { return !row.isFree && !row.isAd; }

}  // namespace

void TimeLimitedShopItemUI::Initialize(std::shared_ptr<const TimeLimitedShopDataSO> itemData, const IconMap* icons,
                                       ItemCallback onPurchase, ItemCallback onAd) {
  _itemData = std::move(itemData);
  // The map is borrowed, not copied, so it must outlive the row.
  _icons = icons;
  _onPurchase = std::move(onPurchase);
  _onAd = std::move(onAd);
  // The handlers go through this reference, so a click on a row that is already destroyed is
  // dropped.
  engine::Ref<TimeLimitedShopItemUI> self(this);
  const auto bind = [&](engine::Button* button, auto handler) {
    if (button == nullptr) return;
    // Stops handlers from stacking up when the row is initialized again with other data.
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, [self, handler] {
      if (TimeLimitedShopItemUI* row = self.Get()) handler(*row);
    });
  };
  bind(_freeButton.Get(), [](TimeLimitedShopItemUI& row) { row.OnFreeButtonClicked().Forget(); });
  bind(_adButton.Get(), [](TimeLimitedShopItemUI& row) { row.OnAdButtonClicked().Forget(); });
  bind(_purchaseButton.Get(), [](TimeLimitedShopItemUI& row) { row.OnPurchaseButtonClicked().Forget(); });
  bind(_rewardIconButton.Get(), [](TimeLimitedShopItemUI& row) { row.OnRewardIconClicked(); });
  // The fixed parts come first: for a selection box they store the sprites that UpdateUI needs
  // when it redraws the choice.
  SetupBaseUI();
  UpdateUI();
}

void TimeLimitedShopItemUI::OnDestroy() {
  for (engine::Button* button : {_freeButton.Get(), _adButton.Get(), _purchaseButton.Get(), _rewardIconButton.Get()})
    if (button != nullptr) button->onClick.RemoveAll(this);
}

// Gives null when there is no map or no entry for the type; callers then leave the present sprite
// or look for another.
TimeLimitedShopItemUI::SpritePtr TimeLimitedShopItemUI::IconOf(ECurrencyType type) const {
  if (_icons != nullptr)
    if (auto it = _icons->find(type); it != _icons->end()) return it->second;
  return nullptr;
}

// ---- the static parts ----

void TimeLimitedShopItemUI::SetupBaseUI() {
  if (!_itemData) return;
  const TimeLimitedShopData& row = *_itemData;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  if (engine::Text* name = _itemNameText.Get())
    name->SetText(LocalizationManager::GetLocalizedText(LocalizationManager::DEFAULT_TABLE, row.itemName));
  if (row.productType == EProductType::SelectionBox) {
    ShowLimitedRowPart(_rewardAmountText.Get(), false);
    ShopManager* shops = FindManagerQuietly<ShopManager>();
    ShopManager::BoxPtr box;
    if (shops != nullptr && shops->TryGetSkinSelectionBox(row.rewardBoxId, box) && box) {
      if (engine::Image* frame = _rewardBackgroundImage.Get())
        if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(box->boxRarity)))
          frame->SetSprite(sprite);
      // Kept for ApplySelectionVisuals, which shows the box's type only while nothing is chosen.
      _selectionBoxTypeSprite = ResourceUtility::GetSelectionBoxIcon(box->boxType);
    }
    // Taken once, before ApplySelectionVisuals can put a chosen currency's sprite on the icon.
    // Taken later, it could record that choice as the default look.
    if (!_selectionBoxDefaultSprite) {
      engine::Image* icon = _rewardIcon.Get();
      _selectionBoxDefaultSprite = _selectionBoxPlusSprite ? _selectionBoxPlusSprite : (icon ? icon->sprite() : nullptr);
    }
    ApplySelectionVisuals();
  } else {
    if (engine::Image* icon = _rewardIcon.Get()) {
      if (SpritePtr sprite = IconOf(row.rewardType)) icon->SetSprite(sprite);
      icon->gameObject()->SetActive(true);
      ResourceUtility::ApplyCurrencyIconScale(icon, row.rewardType);
    }
    // The frame follows the currency's rarity. Without a wallet, currency data or a sprite, the
    // frame stays as built.
    if (engine::Image* frame = _rewardBackgroundImage.Get(); frame != nullptr && wallet != nullptr)
      if (auto data = wallet->GetCurrencyData(row.rewardType))
        if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity))) frame->SetSprite(sprite);
    if (engine::Text* amount = _rewardAmountText.Get()) {
      amount->SetText(std::to_string(row.rewardAmount));
      amount->gameObject()->SetActive(true);
    }
    ShowLimitedRowPart(_selectionTypeIcon.Get(), false);
  }
  if (engine::Image* cost = _costIcon.Get())
    if (SpritePtr sprite = IconOf(row.costType)) {
      cost->SetSprite(sprite);
      ResourceUtility::ApplyCurrencyIconScale(cost, row.costType);
    }
  // A rate of 15 reads "-15%"; below 1 both the overlay and the text are hidden.
  const bool discounted = row.discountRate >= 1;
  if (engine::GameObject* overlay = _discountOverlay.Get()) overlay->SetActive(discounted);
  if (engine::Text* text = _discountText.Get()) {
    text->gameObject()->SetActive(discounted);
    if (discounted) text->SetText(engine::Format("-{0}%", row.discountRate));
  }
  const std::string free = LocalizationManager::GetLocalizedText("ui_free");
  if (engine::Text* text = _freeButtonText.Get()) text->SetText(free);
  // The ad button carries the same word as the free one, since the item costs no currency there
  // either.
  if (engine::Text* text = _adButtonText.Get()) text->SetText(free);
  if (engine::Text* text = _purchaseButtonText.Get()) text->SetText(LocalizationManager::GetLocalizedText("ui_purchase"));
}

// ---- the stored choice ----

void TimeLimitedShopItemUI::SaveSelection(ECurrencyType currency) {
  if (!_itemData) return;
  // Stored as text that TryGetSavedSelection parses back, so both must use the same enum
  // conversion.
  engine::Prefs::Default().SetString(LimitedSelectionKey(_itemData->itemID), engine::EnumToString(currency));
  engine::Prefs::Default().Save();
}

void TimeLimitedShopItemUI::ClearSelection() {
  if (!_itemData) return;
  engine::Prefs::Default().DeleteKey(LimitedSelectionKey(_itemData->itemID));
  engine::Prefs::Default().Save();
}

// Writes to currency only when it returns true; on false the caller's value is untouched.
bool TimeLimitedShopItemUI::TryGetSavedSelection(ECurrencyType& currency) {
  if (!_itemData) return false;
  engine::Prefs& prefs = engine::Prefs::Default();
  const std::string key = LimitedSelectionKey(_itemData->itemID);
  if (!prefs.HasKey(key)) return false;
  const std::string text = prefs.GetString(key);
  const std::optional<ECurrencyType> parsed = text.empty() ? std::nullopt : engine::EnumTryParse<ECurrencyType>(text);
  if (!parsed) {
    // Text that no longer parses is deleted, so the row falls back to having no choice and later
    // calls stop at HasKey.
    prefs.DeleteKey(key);
    prefs.Save();
    return false;
  }
  currency = *parsed;
  return true;
}

void TimeLimitedShopItemUI::ApplySelectionVisuals() {
  // The stored value decides: both members are reset and then set again from the preferences, so a
  // choice has to be saved before this is called.
  _hasSelection = false;
  _selectedCurrency = ECurrencyType::None;
  ECurrencyType stored{};
  engine::Image* icon = _rewardIcon.Get();
  if (TryGetSavedSelection(stored)) {
    _hasSelection = true;
    _selectedCurrency = stored;
    if (icon != nullptr) {
      SpritePtr sprite = IconOf(stored);
      // The shop's own icon map comes first, then the general currency icon. If neither has a
      // sprite, the present one stays.
      if (!sprite) sprite = ResourceUtility::GetCurrencyIcon(stored);
      if (sprite) icon->SetSprite(sprite);
      icon->gameObject()->SetActive(true);
      ResourceUtility::ApplyCurrencyIconScale(icon, stored);
    }
    ShowLimitedRowPart(_selectionTypeIcon.Get(), false);
    if (CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>())
      if (engine::Image* frame = _rewardBackgroundImage.Get())
        if (auto data = wallet->GetCurrencyData(stored))
          if (auto sprite = ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(data->rarity))) frame->SetSprite(sprite);
    if (engine::Text* amount = _rewardAmountText.Get()) {
      // A chosen reward shows at least 1: an amount of 0 reads "1", while 5 stays "5".
      amount->SetText(std::to_string(std::max(_itemData->rewardAmount, 1)));
      amount->gameObject()->SetActive(true);
    }
    return;
  }
  // Nothing is chosen from here on: the icon invites a choice with the plus sprite, the small icon
  // shows the box's type, and the amount stays hidden.
  if (icon != nullptr) {
    if (SpritePtr sprite = _selectionBoxPlusSprite ? _selectionBoxPlusSprite : _selectionBoxDefaultSprite) icon->SetSprite(sprite);
    icon->gameObject()->SetActive(true);
  }
  if (engine::Image* type = _selectionTypeIcon.Get()) {
    if (SpritePtr sprite = _selectionBoxTypeSprite ? _selectionBoxTypeSprite : _selectionBoxDefaultSprite) type->SetSprite(sprite);
    type->gameObject()->SetActive(true);
  }
  ShowLimitedRowPart(_rewardAmountText.Get(), false);
}

// ---- the refresh ----

void TimeLimitedShopItemUI::UpdateUI() {
  TimeLimitedShopManager* shop = FindManagerQuietly<TimeLimitedShopManager>();
  if (!_itemData || shop == nullptr || FindManagerQuietly<CurrencyManager>() == nullptr) return;
  const TimeLimitedShopData& row = *_itemData;
  // Read again on each refresh, so a choice saved or cleared since the last one shows up.
  if (row.productType == EProductType::SelectionBox) ApplySelectionVisuals();
  if (engine::Text* limit = _limitText.Get()) {
    // An unlimited row has nothing to count down.
    limit->gameObject()->SetActive(row.dailyLimit > 0);
    // Shows what is left, not what was bought: a limit of 3 with 1 bought ends in "2/3".
    if (row.dailyLimit > 0)
      limit->SetText(engine::Format("{0}: {1}/{2}", LocalizationManager::GetLocalizedText("shop_limited_purchase"),
                                    row.dailyLimit - shop->GetItemPurchaseCount(row.itemID, row.shopCycleType),
                                    row.dailyLimit));
  }
  UpdateButtonStates();
  UpdateCostDisplay();
}

void TimeLimitedShopItemUI::UpdateButtonStates() {
  TimeLimitedShopManager* shop = FindManagerQuietly<TimeLimitedShopManager>();
  if (!_itemData || shop == nullptr) return;
  const TimeLimitedShopData& row = *_itemData;
  const bool soldOut = shop->IsItemSoldOut(row.itemID, row.shopCycleType);
  if (engine::GameObject* overlay = _disabledOverlay.Get()) overlay->SetActive(soldOut);
  // Sold out alone already rules a purchase out; otherwise the manager has the last word.
  const bool available = !soldOut && shop->CanPurchaseItem(row.itemID);
  const bool free = row.isFree;
  // Free wins over ad, so a row flagged as both shows the free button, and exactly one of the
  // three kinds applies.
  const bool ad = !row.isFree && row.isAd;
  ShowLimitedRowPart(_freeButton.Get(), free);
  ShowLimitedRowPart(_adButton.Get(), ad);
  ShowLimitedRowPart(_purchaseButton.Get(), IsPaidLimitedRow(row));
  engine::Button* shown = free ? _freeButton.Get() : ad ? _adButton.Get() : _purchaseButton.Get();
  engine::Text* caption = free ? _freeButtonText.Get() : ad ? _adButtonText.Get() : _purchaseButtonText.Get();
  // Only the free and ad buttons are switched off here. The paid one keeps its state and just
  // greys its caption, as its click handler answers a lack of funds by opening GemShopPopup.
  if (shown != nullptr && (free || ad)) shown->SetInteractable(available);
  if (caption != nullptr) caption->SetColor(available ? engine::Color::White() : GREY_CAPTION);
  // The overlay borrows the visible button's sprite so that its shape matches the button it
  // covers.
  if (engine::Image* overlayImage = _disabledOverlayImage.Get(); overlayImage != nullptr && shown != nullptr)
    if (auto* image = shown->GetComponent<engine::Image>()) overlayImage->SetSprite(image->sprite());
}

void TimeLimitedShopItemUI::UpdateCostDisplay() {
  if (!_itemData) return;
  const TimeLimitedShopData& row = *_itemData;
  const bool paid = IsPaidLimitedRow(row);
  ShowLimitedRowPart(_costIcon.Get(), paid);
  ShowLimitedRowPart(_costAmountText.Get(), paid);
  ShowLimitedRowPart(_originalCostText.Get(), paid && row.discountRate > 0);
  // Free and ad rows have their cost parts hidden above and need no figures.
  if (!paid) return;
  // The discounted cost is shown only while the shop manager exists; otherwise the plain cost
  // stands in.
  const int32_t cost = FindManagerQuietly<TimeLimitedShopManager>() != nullptr
                           ? TimeLimitedShopManager::CalculateDiscountedCost(row)
                           : row.costAmount;
  if (engine::Text* text = _costAmountText.Get()) text->SetText(std::to_string(cost));
  if (engine::Text* text = _originalCostText.Get(); text != nullptr && row.discountRate > 0)
    text->SetText(std::to_string(row.costAmount));
}

// ---- choosing a currency ----

engine::Task<bool> TimeLimitedShopItemUI::HandleSelectionBoxIconClickAsync() {
  // Returns true only when a currency was chosen and saved. Called from the icon click and,
  // through EnsureSelectionAsync, from the buttons.
  if (!_itemData || _itemData->productType != EProductType::SelectionBox) co_return false;
  UIManager* ui = FindManagerQuietly<UIManager>();
  SkinSelectionPopup* popup = ui != nullptr ? ui->Show<SkinSelectionPopup>() : nullptr;
  if (popup == nullptr) co_return false;
  // The popup preselects the choice this shop remembered for the item, under this shop's own key.
  engine::Task<std::optional<ECurrencyType>> choice = popup->ShowAndGetSelectionAsync(
      _itemData->rewardBoxId, _itemData->itemID, std::string(TimeLimitedShopManager::SelectionPrefKeyPrefix) + "{0}");
  const std::optional<ECurrencyType> chosen = co_await choice;
  // The row may be destroyed while the popup is open, so this is checked before any member is used
  // again.
  if (IsDestroyed()) co_return false;
  if (chosen) {
    // Saved before the redraw, because ApplySelectionVisuals resets the members and reads the
    // preferences again.
    SaveSelection(*chosen);
    _selectedCurrency = *chosen;
    _hasSelection = true;
    ApplySelectionVisuals();
    co_return true;
  }
  // Leaving the popup without a choice also forgets the earlier one, so the row goes back to its
  // unchosen look and a waiting purchase stops.
  ClearSelection();
  ApplySelectionVisuals();
  co_return false;
}

engine::Task<bool> TimeLimitedShopItemUI::EnsureSelectionAsync() {
  if (!_itemData) co_return false;
  // Items other than selection boxes have nothing to choose and pass at once, as does a box whose
  // choice is already known.
  if (_itemData->productType != EProductType::SelectionBox || _hasSelection) co_return true;
  ECurrencyType stored{};
  // A choice may have been stored since the last redraw; it is used without asking the player
  // again.
  if (TryGetSavedSelection(stored)) {
    ApplySelectionVisuals();
    co_return true;
  }
  engine::Task<bool> choose = HandleSelectionBoxIconClickAsync();
  co_return co_await choose;
}

// ---- clicks ----

engine::Task<> TimeLimitedShopItemUI::OnFreeButtonClicked() {
  if (!_itemData || !_itemData->isFree) co_return;
  engine::Task<bool> ready = EnsureSelectionAsync();
  const bool ok = co_await ready;
  // The wait may have lasted as long as the popup was open, so the row is checked before the
  // callback runs. Only the item id is passed; the choice stays in the preferences.
  if (ok && !IsDestroyed() && _onPurchase) _onPurchase(_itemData->itemID);
}

engine::Task<> TimeLimitedShopItemUI::OnAdButtonClicked() {
  // Tests isAd alone, though UpdateButtonStates shows this button only when the row is not free as
  // well.
  if (!_itemData || !_itemData->isAd) co_return;
  engine::Task<bool> ready = EnsureSelectionAsync();
  const bool ok = co_await ready;
  if (ok && !IsDestroyed() && _onAd) _onAd(_itemData->itemID);
}

engine::Task<> TimeLimitedShopItemUI::OnPurchaseButtonClicked() {
  if (!_itemData || !IsPaidLimitedRow(*_itemData)) co_return;
  CurrencyManager* wallet = FindManagerQuietly<CurrencyManager>();
  const int32_t cost = TimeLimitedShopManager::CalculateDiscountedCost(*_itemData);
  // Funds are checked before the choice, so a player who cannot pay goes to GemShopPopup without
  // first picking a reward.
  if (wallet == nullptr || !wallet->CanAfford(_itemData->costType, cost, false)) {
    if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<GemShopPopup>();
    co_return;
  }
  engine::Task<bool> ready = EnsureSelectionAsync();
  const bool ok = co_await ready;
  if (ok && !IsDestroyed() && _onPurchase) _onPurchase(_itemData->itemID);
}

void TimeLimitedShopItemUI::OnRewardIconClicked() {
  if (!_itemData) return;
  // For a selection box the icon opens the choice itself, which lets the player change it without
  // buying.
  if (_itemData->productType == EProductType::SelectionBox) {
    HandleSelectionBoxIconClickAsync().Forget();
    return;
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  // Skin boxes have a detail popup of their own; other rewards share the general one. Both receive
  // the type and the amount.
  if (CurrencyManager::IsSkinBoxType(_itemData->rewardType))
    ui->Show<SkinBoxDetailPopupUI>({_itemData->rewardType, _itemData->rewardAmount});
  else
    ui->Show<ItemDetailPopupUI>({_itemData->rewardType, _itemData->rewardAmount});
}

}  // namespace game
