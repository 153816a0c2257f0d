#include "game/data/BalanceDataManager.h"

namespace game {

void BalanceDataManager::PreWarmBalanceSync() {
  if (_preWarmed) return;
  _preWarmed = true;
  // The sync with the server starts here once the balance-table cache carries it.
}

}  // namespace game
