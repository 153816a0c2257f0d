/*
 * Draws one shop row and turns its taps into purchase requests. Setup stores the item, the counts
 * and two callbacks, then paints the row: texts, reward art, stored choice, limit, cost and
 * buttons. A tap checks that its button fits the item, then RunBuyAsync checks the balance where
 * currency is due, settles a box choice and calls the buy callback; the row itself neither pays
 * nor grants. The box choice is not an argument of that callback: it travels through the
 * preference store under a key shared with EventShopManager.
 */
#include "game/events/shop/EventShopItemUI.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/platform/Prefs.h"
#include "engine/util/Enum.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/resources/ResourceUtility.h"
#include "game/data/meta/CurrencyDataSO.h"
#include "game/events/shop/EventShopManager.h"
#include "game/meta/currency/CurrencyManager.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/shops/ShopManager.h"
#include "game/meta/skins/SkinBoxDetailPopupUI.h"
#include "game/meta/skins/SkinSelectionPopup.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/popups/ItemDetailPopupUI.h"

namespace game {

namespace {

void ShopRowSetActive(engine::GameObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// An unset reference is skipped, so a template may leave out elements it does not draw.
template <class T>
void ShopRowShown(const engine::Ref<T>& element, bool shown) {
  if (element) element->gameObject()->SetActive(shown);
}

// The localised text, or `fallback` when the table has none for the key.
std::string ShopRowLocalizedOr(const char* key, const char* fallback) {
  // Both an empty result and the key echoed back count as a miss. The comparison is by content
  // because `text` is a std::string.
  std::string text = LocalizationManager::GetLocalizedText(key);
  return text.empty() || text == key ? std::string(fallback) : text;
}

const engine::Color SHOP_ROW_GREY{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// Handlers owned by this row are removed before the new one is added. Without that, a second Setup
// would stack them and one tap would start two purchases.
void EventShopItemUI::BindButtons() {
  const auto bind = [this](const engine::Ref<engine::Button>& button, auto handler) {
    if (!button) return;
    button->onClick.RemoveAll(this);
    button->onClick.Add(this, handler);
  };
  bind(_buyButton, [this] { OnBuyButtonClicked(); });
  bind(_freeButton, [this] { OnFreeButtonClicked(); });
  bind(_adButton, [this] { OnAdButtonClicked(); });
}

void EventShopItemUI::OnDestroy() {
  // The handlers capture `this`, so they must be off the buttons before the row goes. The icon
  // button belongs in the list although SetupBaseUI, not BindButtons, hooks it up.
  for (const auto* button : {&_buyButton, &_freeButton, &_adButton, &_iconButton})
    if (*button) (*button)->onClick.RemoveAll(this);
}

// ---------------------------------------------------------------- the stored choice

void EventShopItemUI::SaveSelection(int32_t itemID, ECurrencyType currency) {
  // The choice is stored by enumerator name, which TryGetSavedSelection and the manager's
  // SettleSelection parse back. A value without a name is not written, and an earlier choice then
  // stays in place.
  const std::optional<std::string_view> name = engine::EnumName(currency);
  if (!name) return;
  engine::Prefs::Default().SetString(EventShopManager::SelectionKey(itemID), *name);
  engine::Prefs::Default().Save();
}

void EventShopItemUI::ClearSelection(int32_t itemID) {
  const std::string key = EventShopManager::SelectionKey(itemID);
  if (!engine::Prefs::Default().HasKey(key)) return;
  engine::Prefs::Default().DeleteKey(key);
  engine::Prefs::Default().Save();
}

// Gives nothing when the key is absent or its text does not parse. Whether the choice belongs to
// the item's box is not tested here; SettleSelection does that at purchase time.
std::optional<ECurrencyType> EventShopItemUI::TryGetSavedSelection(int32_t itemID) {
  const std::string key = EventShopManager::SelectionKey(itemID);
  if (!engine::Prefs::Default().HasKey(key)) return std::nullopt;
  return engine::EnumTryParse<ECurrencyType>(engine::Prefs::Default().GetString(key));
}

// ---------------------------------------------------------------- layout

EventShopItemUI* EventShopItemUI::CreateRow(const engine::GameObjectTemplate& rowTemplate, engine::Transform* parent,
                                            std::shared_ptr<EventShopDataSO> item, int32_t purchasedCount,
                                            int32_t purchaseLimit, EventShopManager& shop, BuyCallback onBuy) {
  engine::GameObject* rowObject = engine::Object::Instantiate(rowTemplate, parent);
  auto* row = rowObject != nullptr ? rowObject->GetComponent<EventShopItemUI>() : nullptr;
  if (row == nullptr) {
    // The instance already hangs under `parent`, so returning without destroying it would leave a
    // stray object in the list.
    if (rowObject != nullptr) engine::Object::DestroyImmediate(rowObject);
    return nullptr;
  }
  // The name is built before `item` is moved into Setup. `item` must not be null here, although
  // Setup itself accepts null.
  rowObject->SetName("EventShopItemUI_" + std::to_string(item->itemID));
  EventShopManager* owner = &shop;
  // The purchase test holds a plain pointer to the shop, so the shop has to outlive the row's use
  // of it.
  row->Setup(std::move(item), purchasedCount, purchaseLimit,
             [owner](const EventShopDataSO* data) { return owner->CanPurchase(data); }, std::move(onBuy));
  return row;
}

// Negative counts become 0, and a limit of 0 means no limit. With null data the buttons are bound
// but nothing is painted, and the tap handlers return early. ApplySavedSelection has to follow
// SetupRewardVisuals, since for a selection box it decides which of the icons, quantity and badge
// finally show.
void EventShopItemUI::Setup(std::shared_ptr<EventShopDataSO> data, int32_t purchasedCount, int32_t purchaseLimit,
                            PurchaseTest canPurchase, BuyCallback onBuy) {
  _data = std::move(data);
  _purchasedCount = std::max(0, purchasedCount);
  _purchaseLimit = std::max(0, purchaseLimit);
  _canPurchase = std::move(canPurchase);
  _onBuy = std::move(onBuy);
  BindButtons();
  if (_data == nullptr) return;
  SetupBaseUI();
  SetupRewardVisuals();
  if (_costIcon) _costIcon->SetSprite(ResourceUtility::GetCurrencyIcon(_data->costType));
  ApplySavedSelection();
  UpdateLimitText();
  UpdateCostDisplay();
  UpdateButtonStates();
}

void EventShopItemUI::SetupBaseUI() {
  if (_nameText) _nameText->SetText(LocalizationManager::GetLocalizedText(_data->itemName));
  if (_freeButtonText) _freeButtonText->SetText(LocalizationManager::GetLocalizedText("ui_free"));
  if (_adButtonText) _adButtonText->SetText(LocalizationManager::GetLocalizedText("ui_free"));
  if (_purchaseButtonText) _purchaseButtonText->SetText(LocalizationManager::GetLocalizedText("ui_purchase"));
  if (_iconButton) {
    _iconButton->onClick.RemoveAll(this);
    _iconButton->onClick.Add(this, [this] { OnIconButtonClicked(); });
    _iconButton->SetInteractable(true);
    _iconButton->gameObject()->SetActive(true);
  }
}

// For a selection box this sets just the rarity frame and the box's own icon; the item icon,
// quantity and badge wait for ApplySavedSelection. If the box record is not found, the template's
// sprites stay.
void EventShopItemUI::SetupRewardVisuals() {
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  if (_data->productType == EProductType::SelectionBox) {
    ShopManager* shop = FindManagerQuietly<ShopManager>();
    ShopManager::BoxPtr box;
    if (shop != nullptr && shop->TryGetSkinSelectionBox(_data->rewardBoxId, box) && box != nullptr) {
      if (_itemIconBackground)
        _itemIconBackground->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(box->boxRarity)));
      if (_selectionBoxDefaultIcon) {
        _selectionBoxDefaultIcon->SetSprite(ResourceUtility::GetSelectionBoxIcon(box->boxType));
        _selectionBoxDefaultIcon->gameObject()->SetActive(true);
      }
    }
    return;
  }
  if (_quantityText) {
    _quantityText->SetText(std::to_string(_data->rewardAmount));
    _quantityText->gameObject()->SetActive(true);
  }
  if (_itemIcon) {
    auto icon = ResourceUtility::GetCurrencyIcon(_data->rewardCurrencyType);
    _itemIcon->SetSprite(icon);
    // Without a sprite the image is hidden instead of being drawn blank.
    _itemIcon->gameObject()->SetActive(icon != nullptr);
  }
  if (_itemIconBackground && currency != nullptr) {
    if (auto record = currency->GetCurrencyData(_data->rewardCurrencyType))
      _itemIconBackground->SetSprite(ResourceUtility::LoadSprite(ResourceUtility::GetChipRarityFramePath(record->rarity)));
  }
  ShopRowShown(_selectionBoxDefaultIcon, false);
  ShopRowSetActive(_plusBadge.Get(), false);
}

// Starts from "nothing chosen", so a choice cleared since the last paint does not linger.
// OpenSelectionAsync and EnsureSelectionAsync call it again after the store may have changed.
void EventShopItemUI::ApplySavedSelection() {
  _selectedCurrency = ECurrencyType::Gold;
  _hasSelection = false;
  if (_data->productType != EProductType::SelectionBox) {
    ShopRowSetActive(_plusBadge.Get(), false);
    ShopRowShown(_selectionBoxDefaultIcon, false);
    // An item that is not a box has nothing to pick and counts as settled. `_selectedCurrency`
    // stays at Gold there and says nothing about the reward.
    _hasSelection = true;
    return;
  }
  if (const std::optional<ECurrencyType> saved = TryGetSavedSelection(_data->itemID)) {
    ShopRowSetActive(_plusBadge.Get(), false);
    if (_itemIcon) {
      auto icon = ResourceUtility::GetCurrencyIcon(*saved);
      // When the chosen currency has no icon the image keeps what it showed before, but the choice
      // still counts.
      if (icon != nullptr) {
        _itemIcon->SetSprite(icon);
        _itemIcon->gameObject()->SetActive(true);
      }
    }
    _selectedCurrency = *saved;
    _hasSelection = true;
    if (_quantityText) {
      // A box grants one unit of the chosen entry, as PurchaseAsync does, so `rewardAmount` is not
      // shown.
      _quantityText->SetText("1");
      _quantityText->gameObject()->SetActive(true);
    }
    ShopRowShown(_selectionBoxDefaultIcon, false);
    return;
  }
  ShopRowShown(_itemIcon, false);
  ShopRowShown(_selectionBoxDefaultIcon, true);
  ShopRowShown(_quantityText, false);
  ShopRowSetActive(_plusBadge.Get(), true);
}

// With a limit of 5 and 2 bought the text ends in "3/5"; with 7 bought the remainder is held at 0
// and it ends in "0/5". A limit below 1 shows the cycle name instead, where anything other than
// Daily reads as the season.
void EventShopItemUI::UpdateLimitText() {
  if (!_limitText) return;
  if (_purchaseLimit >= 1) {
    const int32_t left = std::max(0, _purchaseLimit - _purchasedCount);
    _limitText->SetText(engine::Format("{0}: {1}/{2}", LocalizationManager::GetLocalizedText("shop_limited_purchase"), left,
                                       _purchaseLimit));
    return;
  }
  _limitText->SetText(_data->shopCycleType == EShopCycleType::Daily ? ShopRowLocalizedOr("daily", "Daily")
                                                                      : ShopRowLocalizedOr("season", "Season"));
}

// A negative cost is written as 0. A gem cost of 50 becomes the inline sprite followed by 50,
// while any other currency gives the bare number and relies on the separate cost icon.
std::string EventShopItemUI::FormatCost(ECurrencyType costType, int32_t costAmount) {
  const int32_t cost = std::max(0, costAmount);
  return costType == ECurrencyType::Gem ? engine::Format(GEM_PRICE_FORMAT, cost) : std::to_string(cost);
}

void EventShopItemUI::UpdateCostDisplay() {
  if (_data->isFree || _data->isAd) {
    ShopRowShown(_costIcon, false);
    ShopRowShown(_costText, false);
    return;
  }
  if (_costText) {
    _costText->SetText(FormatCost(_data->costType, _data->costAmount));
    _costText->gameObject()->SetActive(true);
  }
  if (_costIcon) {
    // The gem text already carries its sprite, so the icon object is hidden to avoid drawing the
    // gem twice.
    const bool gem = _data->costType == ECurrencyType::Gem;
    if (!gem) _costIcon->SetSprite(ResourceUtility::GetCurrencyIcon(_data->costType));
    _costIcon->gameObject()->SetActive(!gem);
  }
}

// Without a membership manager the player counts as not ad-free, so an ad item keeps its ad
// button.
bool EventShopItemUI::IsAdFree() const {
  const MembershipManager* membership = FindManagerQuietly<MembershipManager>();
  return membership != nullptr && membership->HasAdRemoval();
}

bool EventShopItemUI::IsFreeLike() const { return _data != nullptr && (_data->isFree || (_data->isAd && IsAdFree())); }

void EventShopItemUI::UpdateButtonStates() {
  if (_data == nullptr) return;
  // With a limit of 3 and 3 bought the row is sold out; with a limit of 0 it never is.
  const bool soldOut = _purchaseLimit >= 1 && _purchasedCount >= _purchaseLimit;
  const bool adFree = IsAdFree();
  const bool freeLike = _data->isFree || (_data->isAd && adFree);
  const bool showAd = _data->isAd && !adFree;
  const bool showCost = !freeLike && !showAd;
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  // Free and ad items cannot lack balance. The last argument is false for this repaint, while the
  // check made on a tap in RunBuyAsync passes true.
  const bool insufficient = currency != nullptr && !_data->isFree && !_data->isAd && _data->costAmount > 0 &&
                            !currency->CanAfford(_data->costType, _data->costAmount, false);
  const bool testPasses = !_canPurchase || _canPurchase(_data.get());
  // For a gold item costing 100 with 40 in the wallet, the shop's test fails but `insufficient`
  // holds, so the button stays enabled. Sold out overrides both. If the test fails for another
  // reason while the balance suffices, the button is disabled.
  const bool enabled = !soldOut && (testPasses || (showCost && insufficient));
  // A hidden button is also made non-interactable. The label colour is read back from the button
  // after the change, so text and button agree.
  const auto apply = [enabled](const engine::Ref<engine::Button>& button, const engine::Ref<engine::Text>& text, bool shown) {
    if (!button) return;
    button->gameObject()->SetActive(shown);
    button->SetInteractable(shown && enabled);
    if (text) text->SetColor(button->interactable() ? engine::Color::White() : SHOP_ROW_GREY);
  };
  apply(_freeButton, _freeButtonText, freeLike);
  apply(_adButton, _adButtonText, showAd);
  if (_costGroup) _costGroup->SetActive(showCost);
  apply(_buyButton, _purchaseButtonText, showCost);
  if (_disabledOverlay) _disabledOverlay->SetActive(soldOut);
  if (_disableOverlayImage) {
    // The overlay takes the sprite of the button in use, with free ahead of ad and ad ahead of
    // cost. It gets no sprite if that button is unset or its target graphic is not an Image.
    const engine::Ref<engine::Button>& used = freeLike ? _freeButton : showAd ? _adButton : _buyButton;
    const auto* image = used ? dynamic_cast<const engine::Image*>(used->targetGraphic()) : nullptr;
    _disableOverlayImage->SetSprite(image != nullptr ? image->sprite() : nullptr);
  }
}

// ---------------------------------------------------------------- taps

void EventShopItemUI::OnFreeButtonClicked() {
  // Ad removal is looked up again at the tap, because it may have changed since the buttons were
  // painted.
  if (_data == nullptr || !IsFreeLike()) return;
  RunBuyAsync(false).Forget();
}

void EventShopItemUI::OnAdButtonClicked() {
  if (_data == nullptr || !_data->isAd) return;
  RunBuyAsync(false).Forget();
}

void EventShopItemUI::OnBuyButtonClicked() {
  if (_data == nullptr || _data->isFree || _data->isAd) return;
  RunBuyAsync(true).Forget();
}

// The tap handlers have already ruled out null `_data`, which the first check reads directly.
// `checkAffordable` is true just for the currency button.
engine::Task<> EventShopItemUI::RunBuyAsync(bool checkAffordable) {
  CurrencyManager* currency = FindManagerQuietly<CurrencyManager>();
  if (checkAffordable) {
    // The balance is tested before the selection popup opens, so a player who cannot pay is not
    // asked to pick first. A cost of 0 or less skips the test.
    if (_data->costAmount > 0 && (currency == nullptr || !currency->CanAfford(_data->costType, _data->costAmount, true)))
      co_return;
  }
  const bool settled = co_await EnsureSelectionAsync();
  // The popup can stay open for a long time and the row may be destroyed meanwhile, so this test
  // must come before the members are read again.
  if (!settled || IsDestroyed()) co_return;
  // Reached without a currency manager when the cost is 0 or less, since the earlier check lets
  // that through.
  if (checkAffordable && currency == nullptr) co_return;
  if (_onBuy) _onBuy(_data);
}

void EventShopItemUI::OnIconButtonClicked() {
  if (_data == nullptr) return;
  // A box opens the picker even when a choice exists, which is how the player changes it.
  if (_data->productType == EProductType::SelectionBox) {
    HandleSelectionBoxIconClickAsync().Forget();
    return;
  }
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  const UIParams args{_data->rewardCurrencyType, _data->rewardAmount};
  if (CurrencyManager::IsSkinBoxType(_data->rewardCurrencyType)) ui->Show<SkinBoxDetailPopupUI>(args);
  else ui->Show<ItemDetailPopupUI>(args);
}

// True means the purchase may go on: the item needs no choice, has one already, or the player has
// just made one.
engine::Task<bool> EventShopItemUI::EnsureSelectionAsync() {
  if (_data == nullptr) co_return false;
  if (_data->productType != EProductType::SelectionBox || _hasSelection) co_return true;
  // A choice may have been stored since this row was last painted; it is adopted and drawn instead
  // of asking again.
  if (TryGetSavedSelection(_data->itemID)) {
    ApplySavedSelection();
    co_return true;
  }
  co_return co_await OpenSelectionAsync();
}

// The result is dropped because an icon tap changes the choice without buying.
engine::Task<> EventShopItemUI::HandleSelectionBoxIconClickAsync() { co_await OpenSelectionAsync(); }

engine::Task<bool> EventShopItemUI::OpenSelectionAsync() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  SkinSelectionPopup* popup = ui != nullptr ? ui->Show<SkinSelectionPopup>() : nullptr;
  if (popup == nullptr) co_return false;
  // Copied before the wait, because `_data` may not be usable once the popup closes.
  const int32_t itemID = _data->itemID;
  const std::optional<ECurrencyType> chosen = co_await popup->ShowAndGetSelectionAsync(_data->rewardBoxId, itemID);
  // The store is updated before the row is tested for destruction, so a pick survives the row.
  // Closing the popup without a pick also erases an earlier choice.
  if (chosen) SaveSelection(itemID, *chosen);
  else ClearSelection(itemID);
  if (IsDestroyed() || _data == nullptr) co_return chosen.has_value();
  ApplySavedSelection();
  // The answer comes from the store as ApplySavedSelection has just read it, not from `chosen`.
  co_return _hasSelection;
}

}  // namespace game
