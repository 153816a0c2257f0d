#include "game/battle/EliteStartNotificationUI.h"

#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/ui/UIManager.h"

namespace game {

engine::Task<> EliteStartNotificationUI::OpenedAsync(UIParams /*param*/) {
  co_await engine::Delay(GetHideTime(), engine::GetCancellationTokenOnDestroy(this));
  if (IsDestroyed()) co_return;
  UIManager* ui = nullptr;
  if (ServiceAccessor::TryGet<UIManager>(ui) && ui != nullptr) ui->Hide(this);
}

}  // namespace game
