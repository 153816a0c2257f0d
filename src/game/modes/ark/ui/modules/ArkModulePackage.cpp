/*
 * Draws the module offer from the package service and turns taps into service calls. OnEnable
 * looks up the service and binds the buttons, and RefreshAll then redraws slots, buttons and timer
 * from the service's state. A choice travels from the selection popup through OnSelectionConfirmed
 * into the service's pending selection, and OnClickBuy later reads it back from there. The private
 * refresh helpers use the service unchecked, so their callers must have tested it first.
 */
#include "game/modes/ark/ui/modules/ArkModulePackage.h"

#include "engine/object/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/util/Format.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/managers/QuietManagerLookup.h"
#include "game/core/messages/LobbyProgressMessages.h"
#include "game/data/modes/ArkTableRecords.h"
#include "game/meta/shops/IAPManager.h"
#include "game/modes/ark/ArkManager.h"
#include "game/modes/ark/ArkModulePackageService.h"
#include "game/modes/ark/ui/modules/ArkModuleDetailPopup.h"
#include "game/modes/ark/ui/modules/ArkModuleIconSlot.h"
#include "game/modes/ark/ui/modules/ArkModulePackageListPopup.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/ServerLoadingPopupUI.h"
#include "game/ui/core/ToastManager.h"
#include "game/ui/core/UIManager.h"
#include "game/ui/widgets/InputDismissTooltip.h"
#include "pellum/services/IMessageBrokerService.h"
#include "pellum/services/Installer.h"

namespace game {

std::string ArkModulePackage::FormatRemainingTime(engine::TimeSpan remaining) {
  if (remaining.Ticks() <= 0) return "00:00:00";
  // Dividing the total ticks keeps whole days in the hours: 2 days, 1 hour, 5 minutes and 7
  // seconds give 49, while Minutes and Seconds are the leftover parts 5 and 7. Half a second left
  // also prints "00:00:00", although the span is still above zero.
  const auto hours = static_cast<int64_t>(remaining.Ticks() / engine::TimeSpan::TicksPerHour);
  return engine::Format("{0:D2}:{1:D2}:{2:D2}", hours, remaining.Minutes(), remaining.Seconds());
}

void ArkModulePackage::OnEnable() {
  _arkManager = FindManagerQuietly<ArkManager>();
  _packageService = _arkManager != nullptr ? _arkManager->ModulePackage() : nullptr;
  if (_packageService == nullptr) return;
  _messageBroker = pellum::MainInstaller::TryResolve<pellum::IMessageBrokerService>();
  // Cleared on each enable, so a view shown again after the offer ended announces the end once
  // more.
  _expiredNotified = false;
  _updateTimer = 0.0f;
  BindButtons(true);
  RefreshAll();
}

void ArkModulePackage::OnDisable() {
  BindButtons(false);
  if (InputDismissTooltip* tooltip = _infoTooltip.Get()) tooltip->HideImmediate();
}

void ArkModulePackage::BindButtons(bool bind) {
  if (engine::Button* buy = _buyButton.Get()) {
    // Removal runs for both values of bind: binding twice leaves one handler, and false is simply
    // the removal alone.
    buy->onClick.RemoveAll(this);
    if (bind) buy->onClick.Add(this, [this] { OnClickBuy(); });
  }
  if (engine::Button* select = _selectButton.Get()) {
    select->onClick.RemoveAll(this);
    if (bind) select->onClick.Add(this, [this] { OnClickOpenSelectionPopup(); });
  }
  if (engine::Button* info = _infoButton.Get()) {
    info->onClick.RemoveAll(this);
    if (bind) info->onClick.Add(this, [this] { OnClickInfo(); });
  }
}

void ArkModulePackage::RefreshAll() {
  if (_packageService == nullptr) return;
  // Read once and passed on, so slots and buttons are drawn for the same purchase state.
  const bool bought = _packageService->IsPurchasedThisSeason();
  RefreshSelectionSlots(bought);
  RefreshBuyButton(bought);
  if (engine::GameObject* timer = _timerRoot.Get()) timer->SetActive(!bought);
  UpdateTimerDisplay();
}

void ArkModulePackage::RefreshSelectionSlots(bool bought) {
  const std::vector<int32_t> ids = bought ? _packageService->GetPurchasedModuleIds() : _packageService->GetPendingSelection();
  for (size_t i = 0; i < _selectionSlots.size(); ++i) {
    ArkModuleIconSlot* slot = _selectionSlots[i].Get();
    if (slot == nullptr) continue;
    // Ids fill the slots by position. With ids {4, 9} and three slots, slots 0 and 1 are filled
    // and slot 2 gets null, as does an id that has no record.
    std::shared_ptr<const ArkModuleDataSO> module =
        i < ids.size() && _arkManager != nullptr ? _arkManager->GetModuleData(ids[i]) : nullptr;
    if (module) {
      slot->Init(module, true, [this](const std::shared_ptr<const ArkModuleDataSO>& picked) { OnClickPickedModule(picked); });
    } else if (bought) {
      // Once bought the choice is final, so tapping an empty slot does nothing; before that it
      // opens the selection popup.
      slot->SetEmpty(_emptySlotSprite, [] {});
    } else {
      slot->SetEmpty(_emptySlotSprite, [this] { OnClickOpenSelectionPopup(); });
    }
  }
}

void ArkModulePackage::RefreshBuyButton(bool bought) {
  // The select and buy buttons exclude each other. With one pick too few, choosing is true and
  // select shows; with the exact count, or after the purchase, buy shows instead.
  const bool choosing =
      !bought && static_cast<int32_t>(_packageService->GetPendingSelection().size()) != ArkModulePackageService::REQUIRED_SELECTION_COUNT;
  if (engine::Button* select = _selectButton.Get()) select->gameObject()->SetActive(choosing);
  engine::Button* buy = _buyButton.Get();
  if (buy != nullptr) buy->gameObject()->SetActive(!choosing);
  if (choosing) return;
  engine::Text* caption = _buyButtonText.Get();
  if (!bought) {
    if (engine::GameObject* overlay = _purchasedOverlay.Get()) overlay->SetActive(false);
    if (caption != nullptr) {
      IAPManager* iap = FindManagerQuietly<IAPManager>();
      std::string text;
      if (iap == nullptr || !iap->IsInitialized()) {
        text = LocalizationManager::GetLocalizedText("loading");
      } else {
        text = iap->GetProductPrice(ArkModulePackageService::IAP_PRODUCT_ID);
        if (text.empty() || text == "N/A") text = "N/A";
      }
      caption->SetText(text);
    }
    if (buy != nullptr) buy->SetInteractable(true);
    return;
  }
  // After the purchase the button stays visible but disabled, serving as the "already bought"
  // label.
  if (buy != nullptr) buy->SetInteractable(false);
  if (caption != nullptr) caption->SetText(LocalizationManager::GetLocalizedText(_alreadyBoughtLocKey));
  if (engine::GameObject* overlay = _purchasedOverlay.Get()) overlay->SetActive(true);
}

void ArkModulePackage::UpdateTimerDisplay() {
  if (engine::Text* text = _timerText.Get()) text->SetText(FormatRemainingTime(_packageService->GetRemainingVisibleTime()));
}

void ArkModulePackage::Update() {
  if (_packageService == nullptr) return;
  // Unscaled time keeps the countdown running while the game's time scale is zero.
  _updateTimer += engine::Time::unscaledDeltaTime();
  if (_updateTimer < UpdateInterval) return;
  // Dropping the overshoot (say 0.02 after reaching 1.02) cannot make the countdown drift, because
  // the displayed time is read from the service, not summed here.
  _updateTimer = 0.0f;
  if (_packageService->IsPurchasedThisSeason()) return;
  UpdateTimerDisplay();
  if (!_expiredNotified && _packageService->GetRemainingVisibleTime().Ticks() <= 0) {
    // Set before publishing, so the message goes out once per enable even though the time stays at
    // zero on later ticks.
    _expiredNotified = true;
    if (_messageBroker != nullptr) _messageBroker->PublishSafe(ArkModulePackageVisibilityChangedMessage::Instance());
  }
}

void ArkModulePackage::OpenSelectionPopup() {
  UIManager* ui = FindManagerQuietly<UIManager>();
  if (ui == nullptr) return;
  AudioUtils::PlayButtonClick(1.0f);
  ArkModulePackageListPopup::ConfirmCallback confirm = [this](std::vector<int32_t> ids) { OnSelectionConfirmed(ids); };
  // The popup recognises its parameters by their exact type, so the callback must be passed as a
  // ConfirmCallback; a bare lambda would not be matched.
  ui->Show<ArkModulePackageListPopup>({_packageService->GetPendingSelection(), confirm});
}

void ArkModulePackage::OnClickOpenSelectionPopup() {
  // Taps can still arrive between the offer's end and the panel hiding it, hence the visibility
  // test.
  if (_packageService == nullptr || _packageService->IsPurchasedThisSeason() || !_packageService->IsVisible()) return;
  OpenSelectionPopup();
}

void ArkModulePackage::OnSelectionConfirmed(const std::vector<int32_t>& moduleIds) {
  if (_packageService == nullptr) return;
  _packageService->SetPendingSelection(moduleIds);
  RefreshAll();
}

void ArkModulePackage::OnClickPickedModule(const std::shared_ptr<const ArkModuleDataSO>& moduleData) {
  if (!moduleData) return;
  AudioUtils::PlayButtonClick(1.0f);
  // Before the purchase a filled slot reopens the selection so the pick can be changed; afterwards
  // it shows the module's details.
  if (_packageService != nullptr && !_packageService->IsPurchasedThisSeason()) {
    OnClickOpenSelectionPopup();
    return;
  }
  if (UIManager* ui = FindManagerQuietly<UIManager>()) ui->Show<ArkModuleDetailPopup>({moduleData});
}

void ArkModulePackage::OnClickInfo() {
  InputDismissTooltip* tooltip = _infoTooltip.Get();
  engine::Button* info = _infoButton.Get();
  if (tooltip == nullptr || info == nullptr) return;
  AudioUtils::PlayButtonClick(1.0f);
  tooltip->gameObject()->SetActive(true);
  tooltip->Show(LocalizationManager::GetLocalizedText(_infoLocKey), info->transform());
}

void ArkModulePackage::OnClickBuy() {
  if (_packageService == nullptr || _packageService->IsPurchasedThisSeason()) return;
  const std::vector<int32_t> selection = _packageService->GetPendingSelection();
  // The count is checked again here because this method is public and can be called without the
  // button being shown.
  if (static_cast<int32_t>(selection.size()) != ArkModulePackageService::REQUIRED_SELECTION_COUNT) return;
  AudioUtils::PlayButtonClick(1.0f);
  // The reply may come after this view is gone. The Ref is tested before the refresh, while the
  // toast and the hiding of the loading popup do not need the view.
  engine::Ref<ArkModulePackage> self(this);
  _packageService->RequestPurchase(selection, [self](bool success, const std::string& message) {
    if (success) return;
    // The service's message is used as a localization key, not as display text.
    if (!message.empty()) ToastManager::ShowToast(LocalizationManager::GetLocalizedText(message), 0.1f, ToastType::Error);
    ServerLoadingPopupUI::Hide();
    if (ArkModulePackage* view = self.Get()) view->RefreshAll();
  });
}

}  // namespace game
