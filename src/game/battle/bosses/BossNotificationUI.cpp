/*
 * Sets the banner's screen options on creation and runs its timed showing once the base class has
 * opened it.
 */
#include "game/battle/bosses/BossNotificationUI.h"

#include "game/ui/widgets/SelfHidingBanner.h"

namespace game {

void BossNotificationUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::UI;
  uiOptions.isDestroyOnHide = true;
}

engine::Task<> BossNotificationUI::OpenedAsync(UIParams param) {
  co_await UIBase::OpenedAsync(std::move(param));
  // Seconds become whole milliseconds: 2.0 gives 2000.
  co_await RunSelfHidingBanner(this, SOUND_KEY, static_cast<int32_t>(autoHideTime * 1000.0f));
}

}  // namespace game
