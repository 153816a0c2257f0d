/*
 * Keeps the claim button in step with the claim condition while two managers report purchases.
 * Opened attaches Refresh to both events and then hands over to the base, whose first display
 * calls Refresh itself. The subscriptions last until OnDestroy, not merely until the popup is
 * hidden.
 */
#include "game/meta/packages/ui/FirstPurchaseBenefitPopup.h"

#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/packages/NewbiePackageManager.h"
#include "game/meta/shops/IAPManager.h"
#include "game/ui/core/UIManager.h"

namespace game {

void FirstPurchaseBenefitPopup::Opened(const UIParams& param) {
  // At most one subscription, whichever opening made it.
  if (_newbiePackageManager == nullptr) _newbiePackageManager = FindManagerQuietly<NewbiePackageManager>();
  if (NewbiePackageManager* newbie = _newbiePackageManager) {
    newbie->OnPackagePurchased.RemoveAll(this);
    newbie->OnPackagePurchased.Add(this, [this](const std::string&) { Refresh(); });
  }
  // Detaches from the manager held so far before looking it up again, so neither the same nor a
  // replaced manager keeps an old handler.
  if (IAPManager* iap = _iapManager.Get()) iap->OnPurchaseCountChanged.RemoveAll(this);
  _iapManager = FindManagerQuietly<IAPManager>();
  if (IAPManager* iap = _iapManager.Get()) iap->OnPurchaseCountChanged.Add(this, [this] { Refresh(); });
  FirstPurchaseBenefitPopupBase::Opened(param);
}

void FirstPurchaseBenefitPopup::Refresh() {
  // Without both services the button and its text colour stay as they were.
  if (!HasServices()) return;
  const bool claimable = CanClaimBenefit();
  if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(claimable);
  SetClaimTextColor(claimable);
}

void FirstPurchaseBenefitPopup::OnCloseClicked() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

void FirstPurchaseBenefitPopup::Unsubscribe() {
  if (NewbiePackageManager* newbie = _newbiePackageManager) newbie->OnPackagePurchased.RemoveAll(this);
  // Clearing both references makes a repeated call do nothing.
  _newbiePackageManager = nullptr;
  if (IAPManager* iap = _iapManager.Get()) iap->OnPurchaseCountChanged.RemoveAll(this);
  _iapManager.Reset(nullptr);
}

void FirstPurchaseBenefitPopup::OnDestroy() {
  Unsubscribe();
  FirstPurchaseBenefitPopupBase::OnDestroy();
}

}  // namespace game
