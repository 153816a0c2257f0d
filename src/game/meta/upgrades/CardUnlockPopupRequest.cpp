/*
 * The popup is looked up after the wait, so one bound during that frame still opens; the by-value
 * parameters keep cards and name alive.
 */
#include "game/meta/upgrades/CardUnlockPopupRequest.h"

#include "engine/tasks/Awaitables.h"
#include "pellum/services/Installer.h"

namespace game {

engine::Task<> ShowCardUnlockPopupNextFrameAsync(std::vector<std::shared_ptr<CardDataSO>> cards, std::string unitName) {
  try {
    co_await engine::NextFrame();
    if (auto* popup = pellum::MainInstaller::TryResolve<ICardUnlockPopup>()) popup->ShowCardsUnlock(cards, unitName, {});
  } catch (...) {
  }
}

}  // namespace game
