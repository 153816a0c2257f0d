#pragma once
// The lobby's small popups and toasts, and the two checks that gate a game start: the stamina
// check (the stamina purchase popup when the balance is below a game's cost; passes without the
// wallet) and the unlock check (toast 14 when the stage is locked). The main screen runs the
// unlock check first; the controller's ValidateGameStart runs the stamina check first.

#include <cstdint>

#include "engine/tasks/Task.h"
#include "game/ui/lobby/LobbyModuleBase.h"

namespace game {

class LobbyDataModule;

class LobbyPopupModule : public LobbyModuleBase {
 public:
  static constexpr int32_t STAGE_LOCKED_TOAST = 14;
  static constexpr int32_t PATROL_LOCKED_TOAST = 3;
  static constexpr int32_t LEVEL_UP_NOTIFICATION_MS = 100;  // game time

  LobbyPopupModule(LobbyUIManager* lobbyUIManager, LobbyDataModule* dataModule)
      : LobbyModuleBase(lobbyUIManager), _dataModule(dataModule) {}

  void ShowStaminaPurchasePopup(int32_t requiredStamina);
  void ShowInsufficientStaminaPopup();
  void ShowStageInfoPopup(int32_t stageID);
  void ShowStageLockedPopup(int32_t stageID);
  bool ValidatePatrolFeatureUnlock();
  bool ValidateAndHandleStaminaForGameStart();
  bool ValidateAndHandleStageUnlock(int32_t stageID);
  engine::Task<> ShowLevelUpNotificationAsync(int32_t oldLevel, int32_t newLevel);

 private:
  LobbyDataModule* _dataModule;
};

}  // namespace game
