#pragma once
// The server operations that features call; ServerManager implements it and the root object
// binds it. The operations join as the server features are built.

namespace game {

class IServerService {
 public:
  virtual ~IServerService() = 0;
};

inline IServerService::~IServerService() = default;

}  // namespace game
