#include "game/battle/hud/EliteStartNotificationUI.h"

#include "game/ui/widgets/SelfHidingBanner.h"

namespace game {

void EliteStartNotificationUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::UI;
  uiOptions.isDestroyOnHide = true;
}

engine::Task<> EliteStartNotificationUI::OpenedAsync(UIParams /*param*/) {
  return RunSelfHidingBanner(this, SOUND_KEY, GetHideTime());
}

}  // namespace game
