#pragma once
// The content unlocks, so far only what the wallet's kit draws ask of them (not in the manager
// table yet): which contents are open, and the content that unlocks each hero type.

#include <set>

#include "game/battle/EUnitType.h"
#include "game/core/managers/BaseManager.h"
#include "game/progress/EContentType.h"

namespace game {

class ContentUnlockManager : public BaseService {
 public:
  bool IsContentUnlocked(EContentType content) const { return _unlocked.contains(content); }
  void Unlock(EContentType content) { _unlocked.insert(content); }

  // Unit_Turret 1 … Unit_Carrier 8, Unit_Ninja 9, Unit_Thor 10, Unit_AirMan 11; Unit_Marine 0 for
  // the Marine, the Vordan and any other value.
  static EContentType GetContentTypeFromUnit(EUnitType unitType) {
    const auto v = static_cast<int32_t>(unitType);
    if (v >= 1 && v <= 8) return static_cast<EContentType>(v);
    if (v >= 10 && v <= 12) return static_cast<EContentType>(v - 1);
    return static_cast<EContentType>(0);
  }

 private:
  std::set<EContentType> _unlocked;
};

}  // namespace game
