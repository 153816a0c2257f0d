#include "game/meta/stamina/StaminaPurchasePopupUI.h"

#include <string>

#include "game/core/localization/LocalizationManager.h"
#include "game/ui/core/ManagerLookup.h"
#include "game/ui/core/UIManager.h"

namespace game {

void StaminaPurchasePopupUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = false;
  uiOptions.isDestroyOnHide = true;
}

void StaminaPurchasePopupUI::Start() {
  if (!_bound && _closeButton) {
    _bound = true;
    _closeButton->onClick.Add(this, [this] { Close(); });
  }
  RefreshUI();
}

void StaminaPurchasePopupUI::ShowForPurchase() {
  _requiredStamina = 0;
  RefreshUI();
}

void StaminaPurchasePopupUI::ShowForInsufficientStamina(int32_t requiredStamina) {
  _requiredStamina = requiredStamina;
  RefreshUI();
}

void StaminaPurchasePopupUI::Close() {
  if (UIManager* ui = FindRootManager<UIManager>()) ui->Hide<StaminaPurchasePopupUI>();
}

void StaminaPurchasePopupUI::RefreshUI() {
  if (!_amountText) return;
  const std::string name = LocalizationManager::GetLocalizedText("stamina_name");
  _amountText->SetText(_requiredStamina > 0 ? name + " " + std::to_string(_requiredStamina) : name);
}

}  // namespace game
