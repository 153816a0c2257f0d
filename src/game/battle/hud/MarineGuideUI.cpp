/*
 * Makes the drag hint a popup that is destroyed when hidden and fills in its localized text on
 * creation.
 */
#include "game/battle/hud/MarineGuideUI.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void MarineGuideUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
  if (engine::Text* text = _guideText.Get()) text->SetText(LocalizationManager::GetLocalizedText(GUIDE_TEXT_KEY));
}

}  // namespace game
