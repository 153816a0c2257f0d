#pragma once
// The server operations that features call; ServerManager implements it and the root object
// binds it. Its first member is the logged-in account's gamer id; the guild calls join it with
// the guild features.

#include <string>

namespace game {

class IServerService {
 public:
  virtual ~IServerService() = 0;
  // The gamer id of the logged-in account; empty before the login and after a logout.
  virtual const std::string& CurrentGamerId() const = 0;
};

inline IServerService::~IServerService() = default;

}  // namespace game
