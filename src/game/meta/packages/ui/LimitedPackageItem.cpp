/*
 * Binds one package card to a product and keeps its text, button and rewards current. Initialize
 * wires the button, manager events and locale change once, then hands over to UpdateProduct, which
 * can later swap the product without touching those subscriptions. Events lead to UpdateUI, while
 * the running countdown refreshes only the time text. The handlers read _productId when they fire,
 * so they follow a swap by themselves.
 */
#include "game/meta/packages/ui/LimitedPackageItem.h"

#include "engine/localization/LocalizationService.h"
#include "engine/object/GameObject.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/util/RLog.h"
#include "game/meta/packages/LimitedPackageManager.h"
#include "game/meta/packages/ui/LimitedPackagePopup.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

// Unsubscribe comes first because it needs _packageManager to still point at the manager that
// issued the stored handles. A repeated Initialize therefore replaces the handlers instead of
// adding a second set.
void LimitedPackageItem::Initialize(const std::string& productId, const LimitedPackageProductData* productData) {
  Unsubscribe();
  LimitedPackageManager* manager = FindManagerQuietly<LimitedPackageManager>();
  _packageManager = engine::Ref<LimitedPackageManager>(manager);
  if (engine::Button* button = _purchaseButton.Get()) {
    // Clear drops every listener on the button, so one tap leads to one purchase request however
    // often the card is initialized.
    button->onClick.Clear();
    button->onClick.Add(this, [this] { OnPurchaseButtonClicked(); });
  }
  if (manager != nullptr) {
    _purchasedHandle = manager->OnPackagePurchased.Add([this](const std::string& id) {
      // The id is compared with the product shown at the time of the event, not the one given to
      // Initialize; purchases of other packages neither redraw this card nor hide the popup.
      if (id != _productId) return;
      UpdateUI();
      if (UIManager* ui = FindManagerQuietly<UIManager>(); ui != nullptr && ui->IsOpened<LimitedPackagePopup>() != nullptr)
        ui->Hide<LimitedPackagePopup>();
    });
    _stateHandle = manager->OnPackageStateChanged.Add([this] { UpdateUI(); });
  }
  _localeSubscription = engine::LocalizationService::Default().SelectedLocaleChanged.Subscribe(
      [this](const engine::Locale&) { UpdateUI(); });
  UpdateProduct(productId, productData);
}

// The countdown is stopped before the id changes and started again after it, as the earlier one
// may already have ended with the former product. The record is copied, so the card does not
// depend on the pointer afterwards; a null pointer gives an empty record.
void LimitedPackageItem::UpdateProduct(const std::string& productId, const LimitedPackageProductData* productData) {
  _countdown.Stop();
  _rewardCells.Release();
  _productId = productId;
  _productData = productData != nullptr ? *productData : LimitedPackageProductData{};
  CreateRewardIcons();
  UpdateUI();
  StartCountdown();
}

void LimitedPackageItem::UpdateUI() {
  LimitedPackageManager* manager = _packageManager.Get();
  if (manager == nullptr) {
    RLog::LogError("[LimitedPackageItem] PackageManager is null");
    return;
  }
  if (engine::Text* benefit = _benefitText.Get())
    benefit->SetText(LocalizationManager::GetLocalizedTextFormat("ui_benefit", BENEFIT));
  // One answer drives both the button and its label, so a disabled button reads "expired" and an
  // enabled one shows the price.
  const bool purchasable = manager->CanPurchase(_productId);
  if (engine::Button* button = _purchaseButton.Get()) button->SetInteractable(purchasable);
  if (engine::Text* label = _purchaseButtonText.Get()) {
    if (purchasable) {
      label->SetText(IAPManager::PriceLabel(_productId, LocalizationManager::GetLocalizedText("loading")));
    } else {
      label->SetText(LocalizationManager::GetLocalizedText("expired"));
    }
  }
  RefreshCountdownText();
}

void LimitedPackageItem::RefreshCountdownText() {
  engine::Text* text = _countdownText.Get();
  LimitedPackageManager* manager = _packageManager.Get();
  if (text == nullptr || manager == nullptr) return;
  const std::optional<engine::TimeSpan> remaining = manager->GetRemainingTime(_productId);
  // A missing value, zero and a negative span all read "expired"; a single remaining tick still
  // counts as running.
  if (remaining && remaining->Ticks() > 0) {
    text->SetText(LocalizationManager::GetLocalizedTextFormat("limited_time_countdown",
                                                              PackageCountdown::FormatHoursInto(_timeStringBuilder, *remaining)));
  } else {
    text->SetText(LocalizationManager::GetLocalizedText("expired"));
  }
}

void LimitedPackageItem::StartCountdown() {
  // The callback returns true to keep ticking and false to end. The text is refreshed before the
  // time is checked, so the last tick leaves "expired" on the card and then clears the unlock
  // state once.
  _countdown.Start(*this, [this] {
    LimitedPackageManager* manager = _packageManager.Get();
    if (manager == nullptr) return false;
    RefreshCountdownText();
    const std::optional<engine::TimeSpan> remaining = manager->GetRemainingTime(_productId);
    if (remaining && remaining->Ticks() > 0) return true;
    // Also for a package bought meanwhile: the purchase stands.
    manager->ClearUnlockState(_productId);
    return false;
  }, engine::DelayType::Scaled);
}

// Without the container or the currency icon template nothing is built, chip cells included.
// Earlier cells are cleared first, so a rebuild does not add to them. A row that is neither
// currency nor chip gets no cell.
void LimitedPackageItem::CreateRewardIcons() {
  engine::Transform* container = _rewardsContainer.Get();
  if (container == nullptr || !_rewardIconTemplate) return;
  _rewardCells.Clear(*container);
  for (const LimitedPackageData& row : _productData.rewards) {
    if (LimitedPackageDataExtensions::IsCurrencyReward(row))
      _rewardCells.AddCurrencyIcon(*container, _rewardIconTemplate, static_cast<ECurrencyType>(row.currencyType), row.amount);
    else if (LimitedPackageDataExtensions::IsChipReward(row))
      _rewardCells.AddChipCell(*container, _chipCellTemplate, row.chipId, true, false);
  }
}

// Counts the container's children rather than the reward records: three rewards of which one got
// no cell give 2.
size_t LimitedPackageItem::RewardIconCount() const {
  const engine::Transform* container = _rewardsContainer.Get();
  return container != nullptr ? static_cast<size_t>(container->childCount()) : 0u;
}

void LimitedPackageItem::OnPurchaseButtonClicked() {
  LimitedPackageManager* manager = _packageManager.Get();
  // Asked again at the tap because the countdown refreshes only the text; the button keeps the
  // state of the last UpdateUI, and the offer may have ended since.
  if (manager == nullptr || !manager->CanPurchase(_productId)) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("limited_package_expired"), 2.0f, ToastType::Error);
    return;
  }
  PackageRewardCells::RequestPurchase(_productId, "[LimitedPackageItem] Purchase failed: ");
  AudioUtils::PlayButtonClick(1.0f);
}

// A handle of 0 means not subscribed, and zeroing both makes a second call harmless. When the
// manager is already gone, the handles are simply dropped.
void LimitedPackageItem::Unsubscribe() {
  if (LimitedPackageManager* manager = _packageManager.Get()) {
    if (_purchasedHandle != 0) manager->OnPackagePurchased.Remove(_purchasedHandle);
    if (_stateHandle != 0) manager->OnPackageStateChanged.Remove(_stateHandle);
  }
  _purchasedHandle = 0;
  _stateHandle = 0;
  _localeSubscription.Reset();
}

// The countdown, the manager and locale handlers and the button listener all hold this card's
// pointer, so they must go before the card does.
void LimitedPackageItem::OnDestroy() {
  _countdown.Stop();
  Unsubscribe();
  _rewardCells.Release();
  if (engine::Button* button = _purchaseButton.Get()) button->onClick.RemoveAll(this);
}

}  // namespace game
