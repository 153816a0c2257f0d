#pragma once
// The battle's card manager, so far only the per-hero card count the stage events report. The
// card tables, offers and picks (which raise the counts) come with the card system, which also
// registers the class in the manager catalogue.

#include <cstdint>
#include <map>

#include "game/battle/EUnitType.h"
#include "game/core/managers/BaseManager.h"

namespace game {

class CardManager : public BaseService {
 public:
  // How many cards of the hero were taken in this battle (0 when none).
  int32_t GetUnitSelectionCount(EUnitType unitType) const {
    auto it = _unitCardSelectionCounts.find(unitType);
    return it == _unitCardSelectionCounts.end() ? 0 : it->second;
  }

  // The battle's card counts per hero.
  std::map<EUnitType, int32_t> _unitCardSelectionCounts;
};

}  // namespace game
