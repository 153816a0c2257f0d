/*
 * Shows a notice that plays a sound, waits out its hide time and then hides itself through the UI
 * manager.
 */
#include "game/battle/EliteStartNotificationUI.h"

#include "engine/object/GameObject.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/services/AudioUtils.h"
#include "game/ui/UIManager.h"

namespace game {

void EliteStartNotificationUI::OnCreate() {
  UIBase::OnCreate();
  uiPosition = eUIPosition::UI;
  uiOptions.isDestroyOnHide = true;
}

engine::Task<> EliteStartNotificationUI::OpenedAsync(UIParams /*param*/) {
  transform()->SetAsFirstSibling();
  AudioUtils::RequestPlaySFX(SOUND_KEY, 1.0f, 1.0f);
  co_await engine::Delay(GetHideTime(), engine::GetCancellationTokenOnDestroy(this));
  // The object may have been destroyed or deactivated during the wait, so both are checked before
  // the hide.
  if (IsDestroyed() || !gameObject()->activeInHierarchy()) co_return;
  UIManager* ui = nullptr;
  if (ServiceAccessor::TryGet<UIManager>(ui) && ui != nullptr) ui->Hide<EliteStartNotificationUI>();
}

}  // namespace game
