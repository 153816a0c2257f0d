#include "game/battle/hud/MarineGuideUI.h"

namespace game {

void MarineGuideUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::Popup;
  uiOptions.isActiveOnLoad = true;
  uiOptions.isDestroyOnHide = true;
  if (engine::Text* text = _guideText.Get()) text->SetText(GUIDE_TEXT);
}

}  // namespace game
