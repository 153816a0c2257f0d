/*
 * Sets the banner to be destroyed on hiding and, once the base opening has finished, runs the
 * self-hiding sequence unless the banner has gone meanwhile.
 */
#include "game/battle/hud/EliteStartNotificationUI.h"

#include <utility>

#include "game/ui/widgets/SelfHidingBanner.h"

namespace game {

void EliteStartNotificationUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::UI;
  uiOptions.isDestroyOnHide = true;
}

engine::Task<> EliteStartNotificationUI::OpenedAsync(UIParams param) {
  engine::Ref<EliteStartNotificationUI> self(this);
  co_await UIBase::OpenedAsync(std::move(param));
  if (!self) co_return;
  co_await RunSelfHidingBanner(this, SOUND_KEY, GetHideTime());
}

}  // namespace game
