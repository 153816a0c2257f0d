#pragma once
// The life of a banner screen that closes itself (the elite start and boss warning banners): it
// goes beneath the other screens of its layer, plays its sound, waits its time of game time (a
// pause lengthens it) and then hides itself through the UI manager, unless it was hidden (and so
// destroyed) before; an early hide ends the wait.

#include <cstdint>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/tasks/Awaitables.h"
#include "game/core/managers/ServiceAccessor.h"
#include "game/services/audio/AudioUtils.h"
#include "game/ui/core/UIManager.h"

namespace game {

template <class Screen>
engine::Task<> RunSelfHidingBanner(Screen* screen, const char* soundKey, int32_t hideMilliseconds) {
  engine::Ref<Screen> self(screen);
  screen->transform()->SetAsFirstSibling();
  AudioUtils::RequestPlaySFX(soundKey, 1.0f, 1.0f);
  co_await engine::Delay(hideMilliseconds, engine::GetCancellationTokenOnDestroy(screen));
  if (!self || !self->gameObject()->activeInHierarchy()) co_return;
  UIManager* ui = nullptr;
  if (ServiceAccessor::TryGet<UIManager>(ui) && ui != nullptr) ui->template Hide<Screen>();
}

}  // namespace game
