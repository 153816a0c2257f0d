/*
 * Keeps a flag for whether the lobby UI is active and, on hiding, closes two lobby screens through
 * UIManager; both calls finish before they return.
 */
#include "game/ui/LobbyUIManager.h"

#include <exception>

#include "game/core/managers/ManagerCatalog.h"
#include "game/core/util/RLog.h"
#include "game/ui/BottomTabHUD.h"
#include "game/ui/LobbyMainUI.h"
#include "game/ui/UIManager.h"

namespace game {

REGISTER_MANAGER(LobbyUIManager);

engine::Task<> LobbyUIManager::ShowLobbyUIAsync() {
  _isLobbyUIActive = true;
  return engine::CompletedTask();
}

engine::Task<> LobbyUIManager::HideLobbyUIAsync() {
  // Cleared before the screens are touched, so the flag is down even when hiding one throws; the
  // exception is logged and the caller still gets a finished task.
  _isLobbyUIActive = false;
  try {
    if (UIManager* ui = GetManager<UIManager>()) {
      if (ui->IsOpened<LobbyMainUI>() != nullptr) ui->Hide<LobbyMainUI>();
      if (ui->IsOpened<BottomTabHUD>() != nullptr) ui->Hide<BottomTabHUD>();
    }
  } catch (...) {
    RLog::LogError("[LobbyUIManager] " + RLog::MessageOf(std::current_exception()));
  }
  return engine::CompletedTask();
}

}  // namespace game
