#pragma once
// What the unit screens share about a unit's cards: the unit's current out-of-battle level (the
// Marine's is its hero rank), whether that level unlocks a card (its unitLevelLimit reached), and
// the opening of a card's detail view by its type through the card detail opener bound in the
// installer (nothing while none is bound). Main thread only.

#include <cstdint>
#include <memory>

#include "game/battle/heroes/kit/EUnitType.h"

namespace game {

struct CardDataSO;
struct UnitCardDisplayData;

struct UnitCardRules {
  // The hero rank for the Marine, else the unit's level; 1 without the manager.
  static int32_t CurrentLevel(EUnitType unitType);
  static bool IsCardUnlocked(const CardDataSO& card, EUnitType unitType);
  // Chain and Combo cards open their own views, a Promotion card its chain or normal view, a
  // Common card the normal view; a Spawn card opens the normal view only when asked.
  static void OpenCardDetail(const UnitCardDisplayData& card, bool spawnOpensNormal);
};

}  // namespace game
