/*
 * Refresh shows either the claim button or the shop button, and the shop button's click runs the
 * same OnCloseClicked as a close.
 */
#include "game/meta/packages/ui/SingleFirstPurchaseBenefitPopup.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/meta/packages/ui/NewbiePackageUI.h"
#include "game/ui/core/UIManager.h"

namespace game {

void SingleFirstPurchaseBenefitPopup::OnFirstDisplay() {
  if (engine::Button* shop = _moveToShopButton.Get()) shop->onClick.Add(this, [this] { OnCloseClicked(); });
}

void SingleFirstPurchaseBenefitPopup::Refresh() {
  // Without its services the popup leaves both buttons as they were.
  if (!HasServices()) return;
  const bool claimable = CanClaimBenefit();
  if (engine::Button* claim = _claimButton.Get()) {
    claim->gameObject()->SetActive(claimable);
    claim->SetInteractable(claimable);
  }
  if (engine::Button* shop = _moveToShopButton.Get()) shop->gameObject()->SetActive(!claimable);
  SetClaimTextColor(claimable);
}

void SingleFirstPurchaseBenefitPopup::OnCloseClicked() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  // Without a UI manager nothing is queued or hidden, so the popup stays open.
  if (ui == nullptr) return;
  ui->ShowQueued<NewbiePackageUI>();
  ui->Hide(this);
}

void SingleFirstPurchaseBenefitPopup::OnDestroy() {
  // The handler was added with this popup as its owner, which is the key it is removed by.
  if (engine::Button* shop = _moveToShopButton.Get()) shop->onClick.RemoveAll(this);
  FirstPurchaseBenefitPopupBase::OnDestroy();
}

}  // namespace game
