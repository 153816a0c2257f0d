#include "game/save/PlayerDataManager.h"

#include "game/server/ServerManager.h"

namespace game {

void PlayerDataManager::SetUserInfo(std::string nickname, std::string userID, int32_t nicknameChangeCount) {
  _nickName = std::move(nickname);
  _userID = std::move(userID);
  if (nicknameChangeCount >= 0) _nicknameChangeCount = nicknameChangeCount;
}

engine::Task<bool> PlayerDataManager::LoadAndApplyServerCurrencyDataAsync() {
  if (GetManager<ServerManager>() == nullptr) {
    RLog::LogError("[PlayerDataManager] ServerManager를 찾을 수 없습니다.");
    co_return false;
  }
  // The game-data request joins with the server's feature calls; until then there is no
  // currency data to apply.
  co_return false;
}

}  // namespace game
