#pragma once
// Where the lobby's treasure-box rewards wait. The treasure boxes (their manager, the stage strip
// and the preview popup) are not in this build, so no stage has an available box (-1) and the
// reward shortcut is never shown.

#include <cstdint>

#include "game/battle/stage/StageUnlockManager.h"
#include "game/ui/lobby/LobbyModuleBase.h"

namespace game {

class LobbyDataModule;

class LobbyRewardModule : public LobbyModuleBase {
 public:
  static constexpr int32_t NO_STAGE = -1;

  LobbyRewardModule(LobbyUIManager* lobbyUIManager, LobbyDataModule* dataModule)
      : LobbyModuleBase(lobbyUIManager), _dataModule(dataModule) {}

  // The lowest cleared stage of the type with an available box, or -1.
  int32_t GetStageWithAvailableRewards(EStageType /*stageType*/) const { return NO_STAGE; }
  int32_t GetStageWithAvailableRewards() const { return NO_STAGE; }
  bool ShouldShowRewardShortcutButton(EStageType stageType) const {
    return GetStageWithAvailableRewards(stageType) != NO_STAGE;
  }
  bool ShouldShowRewardShortcutButton() const { return GetStageWithAvailableRewards() != NO_STAGE; }

 private:
  [[maybe_unused]] LobbyDataModule* _dataModule;
};

}  // namespace game
