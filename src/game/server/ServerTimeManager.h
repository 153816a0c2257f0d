#pragma once
// Server-synchronised time (a plain-object manager). Only the early start of the time request.

#include "game/core/managers/BaseManager.h"

namespace game {

class ServerTimeManager : public BaseService {
 public:
  // Starts the server-time request early so the clock sync can reuse it; returns at once. Does
  // nothing when a request is already prepared or when there is no ServerManager.
  virtual void PreWarmTimeSync();

  bool HasPreparedRequest() const { return _hasPreparedRequest; }

 protected:
  bool _hasPreparedRequest = false;
};

}  // namespace game
