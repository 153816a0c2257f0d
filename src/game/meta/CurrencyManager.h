#pragma once
// The currency manager (a plain-object manager). Only what start-up reads of it so far.

#include "game/core/BaseManager.h"
#include "game/meta/ICurrencyService.h"

namespace game {

class CurrencyManager : public BaseService, public ICurrencyService {
 public:
  // True once the server's currency data has been applied to the local currencies.
  bool IsServerDataApplied() const { return _isServerDataApplied; }

 protected:
  bool _isServerDataApplied = false;
};

}  // namespace game
