/*
 * Takes the offer from opening to payment. The first opening wires the buttons and the membership
 * message; later openings reuse that wiring, look the membership manager up again and either draw
 * or close. Opening, membership messages and the buy button share one ad removal check, so a
 * player who gains it elsewhere is stopped at whichever comes first. The purchase result arrives
 * later through a callback that does not rely on the popup still existing.
 */
#include "game/modes/ark/ui/shop/ArkVvipPackagePopupUI.h"

#include <string>

#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/CurrencyMessages.h"
#include "game/core/util/RLog.h"
#include "game/meta/currency/ECurrencyType.h"
#include "game/meta/currency/RewardMap.h"
#include "game/meta/membership/MembershipManager.h"
#include "game/meta/membership/MembershipUI.h"
#include "game/meta/shops/IAPManager.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/items/ItemDisplayComponent.h"
#include "game/ui/widgets/popups/RewardClaimPopupUI.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

void ArkVvipPackagePopupHelper::Open() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkVvipPackagePopupUI>();
}

void ArkVvipPackagePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
}

void ArkVvipPackagePopupUI::OnDestroy() {
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveAll(this);
  if (engine::Button* button = _purchaseButton.Get()) button->onClick.RemoveAll(this);
  // The broker goes with the root object, which may already be gone: only the one still bound.
  auto* bound = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // The stored pointer is compared, not called: the call goes through the broker resolved just
  // now, and only when it is the same one this popup subscribed to.
  if (_messageBroker != nullptr && bound == _messageBroker) bound->Unsubscribe<MembershipStatusChangedMessage>(this);
  _messageBroker = nullptr;
}

void ArkVvipPackagePopupUI::Opened(const UIParams& param) {
  UIBase::Opened(param);
  // Opened runs at each showing of the same popup. Without this guard a second showing would add
  // the handlers again and one tap would run them twice.
  if (!_initialized) {
    _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
    if (engine::Button* button = _closeButton.Get()) button->onClick.Add(this, [this] { OnCloseClicked(); });
    if (engine::Button* button = _purchaseButton.Get()) button->onClick.Add(this, [this] { OnPurchaseClicked(); });
    if (_messageBroker != nullptr)
      _messageBroker->Subscribe<MembershipStatusChangedMessage>(this, &ArkVvipPackagePopupUI::OnMembershipStatusChanged);
    _initialized = true;
  }
  _membershipManager = FindManagerQuietly<MembershipManager>();
  // Cleared before the check below, so that after an early close IsOfferDrawn answers for this
  // opening and not for an earlier one.
  _offerDrawn = false;
  if (PlayerHasAdRemoval()) {
    Hide();
    return;
  }
  Draw();
}

bool ArkVvipPackagePopupUI::PlayerHasAdRemoval() const {
  // Without a membership manager the offer counts as valid.
  return _membershipManager != nullptr &&
         (_membershipManager->HasAdRemoval() || _membershipManager->IsArkAdRemovalActive());
}

void ArkVvipPackagePopupUI::Draw() {
  const std::string price = MembershipItemPresenter::GetPriceText(IAPManager::ARK_VVIP_PACKAGE_ID);
  // The buy button is enabled together with the price; without a price text its state is left as
  // it was.
  if (engine::Text* text = _priceText.Get()) {
    text->SetText(price);
    if (engine::Button* button = _purchaseButton.Get()) button->SetInteractable(true);
  }
  // Takes the same price string as the label, so the two texts cannot show different prices.
  if (engine::Text* text = _descriptionText.Get())
    text->SetText(LocalizationManager::GetLocalizedTextFormat("ark_vip_package_desc2", price));
  if (ItemDisplayComponent* display = _arkGemItemDisplay.Get()) display->SetupItem(ECurrencyType::ArkGem, REWARD_ARK_GEM);
  if (engine::Text* text = _arkGemAmountText.Get()) text->SetText(std::to_string(REWARD_ARK_GEM));
  _offerDrawn = true;
}

void ArkVvipPackagePopupUI::OnMembershipStatusChanged(const MembershipStatusChangedMessage&) {
  // The subscription lasts until OnDestroy, so messages also arrive while the popup is hidden and
  // has nothing to close.
  if (!gameObject()->activeInHierarchy()) return;
  if (_membershipManager == nullptr) _membershipManager = FindManagerQuietly<MembershipManager>();
  if (PlayerHasAdRemoval()) Hide();
}

void ArkVvipPackagePopupUI::OnCloseClicked() {
  AudioUtils::PlayButtonClick();
  Hide();
}

void ArkVvipPackagePopupUI::OnPurchaseClicked() {
  AudioUtils::PlayButtonClick();
  // Looked up again because the popup may have been open for a while; the check then runs on the
  // present membership state before the store is asked.
  _membershipManager = FindManagerQuietly<MembershipManager>();
  if (PlayerHasAdRemoval()) {
    ToastManager::ShowToast(LocalizationManager::GetLocalizedText("membership_already_active"));
    Hide();
    return;
  }
  IAPManager* iap = FindManagerQuietly<IAPManager>();
  if (iap == nullptr) {
    RLog::LogError(std::string("[ArkVvipPackagePopupUI] IAPManager 없음 - 구매 요청 불가: ") +
                   IAPManager::ARK_VVIP_PACKAGE_ID);
    return;
  }
  // The store's verified completion grants the package by its product type; the button only asks.
  engine::Ref<ArkVvipPackagePopupUI> self(this);
  // A failure leaves the popup open for another try. On success the reward popup comes first,
  // through a static method, so it appears even when self no longer leads to a popup to hide.
  iap->PurchaseProduct(IAPManager::ARK_VVIP_PACKAGE_ID, [self](bool success, const std::string& messageKey) {
    if (!success) {
      MembershipItemPresenter::ShowPurchaseFailure(messageKey);
      return;
    }
    ShowPurchaseRewardPopup();
    if (ArkVvipPackagePopupUI* popup = self.Get()) popup->Hide();
  });
}

void ArkVvipPackagePopupUI::ShowPurchaseRewardPopup() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  if (auto* popup = ui->Show<RewardClaimPopupUI>())
    popup->ShowPurchaseCompletionRewards(RewardMap{{ECurrencyType::ArkGem, REWARD_ARK_GEM}}, "purchase_completed");
}

void ArkVvipPackagePopupUI::Hide() {
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Hide(this);
}

}  // namespace game
