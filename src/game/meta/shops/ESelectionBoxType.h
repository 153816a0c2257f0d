#pragma once
// Kinds of selection boxes (the spelling VordanSKin is the stored name).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

#define ESELECTION_BOX_TYPE_MEMBERS(X) \
  X(HeroSkin, 0) \
  X(WeaponSkin, 1) \
  X(UnitSkin, 2) \
  X(VordanSKin, 3) \
  X(Currency, 4)

VORDAN_ENUM(ESelectionBoxType, int32_t, ESELECTION_BOX_TYPE_MEMBERS)

}  // namespace game
