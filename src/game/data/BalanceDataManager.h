#pragma once
// The balance-table manager (a plain-object manager). Only the early start of the table sync.

#include "game/core/BaseManager.h"

namespace game {

class BalanceDataManager : public BaseService {
 public:
  // Starts the balance-table sync with the server early, once; returns at once. The manager's
  // own initialisation later awaits the running sync instead of syncing again.
  virtual void PreWarmBalanceSync();

  bool HasPreWarmed() const { return _preWarmed; }

 protected:
  bool _preWarmed = false;
};

}  // namespace game
