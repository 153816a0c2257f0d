/*
 * Turns a guide choice into a localisation key, writes the looked-up text into the label and
 * switches the label's object on, so a label that a screen hid earlier shows again.
 */
#include "game/battle/cards/ui/CardSelectionGuideService.h"

#include "engine/object/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void CardSelectionGuideService::UpdateGuide(bool isEliteSelection) { Show(isEliteSelection ? GUIDE_BONUS : GUIDE_NORMAL); }

void CardSelectionGuideService::UpdateGuideForLucky() { Show(GUIDE_LUCKY); }

void CardSelectionGuideService::Show(const char* key) {
  engine::Text* text = _guideText.Get();
  if (text == nullptr) return;
  text->SetText(LocalizationManager::GetLocalizedText(key));
  text->gameObject()->SetActive(true);
}

}  // namespace game
