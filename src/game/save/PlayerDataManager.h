#pragma once
// The player's profile manager (a plain-object manager). So far: the profile a login reports
// (nickname, user id, nickname change count, the server's Ark-reward flag), the player's level
// as the server calls read it, and the currency reload of start-up.

#include <cstdint>
#include <string>

#include "engine/tasks/Task.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class PlayerDataManager : public BaseService {
 public:
  // Stores the nickname and user id (none becomes empty); the change count only when it is 0
  // or more.
  void SetUserInfo(std::string nickname, std::string userID, int32_t nicknameChangeCount);
  void SetHasUnReceivedArkReward(bool value) { _hasUnReceivedArkReward = value; }

  const std::string& NickName() const { return _nickName; }
  const std::string& UserID() const { return _userID; }
  int32_t NicknameChangeCount() const { return _nicknameChangeCount; }
  bool HasUnReceivedArkReward() const { return _hasUnReceivedArkReward; }
  // The player's current level (1 until the level records are loaded).
  int32_t CurrentLevel() const { return _currentLevel; }

  // Loads the player's game data from the server and applies its currency data to the currency
  // manager; true when that was applied. Without a ServerManager: logged, false.
  virtual engine::Task<bool> LoadAndApplyServerCurrencyDataAsync();

 protected:
  std::string _nickName;
  std::string _userID;
  int32_t _nicknameChangeCount = 0;
  bool _hasUnReceivedArkReward = false;
  int32_t _currentLevel = 1;
};

}  // namespace game
