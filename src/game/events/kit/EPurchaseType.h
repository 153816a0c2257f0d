#pragma once
// How an event package is paid (values are stored in the tables).

#include <cstdint>

#include "engine/util/Enum.h"

namespace game {

// Purchase: an in-game currency; Ad: watching an ad; IAP: a store purchase.
#define EPURCHASE_TYPE_MEMBERS(X) X(Purchase, 0) X(Free, 1) X(Ad, 2) X(IAP, 3)

VORDAN_ENUM(EPurchaseType, int32_t, EPURCHASE_TYPE_MEMBERS)

}  // namespace game
