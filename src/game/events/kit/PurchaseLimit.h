#pragma once
// The readings of an event package's `purchaseLimit`, each written once and shared by the shops
// and screens that read a limit that way:
//   PurchaseLimit         (the curtain-call shop): a limit below 1 means no limit;
//   PackagePurchaseLimit  (the lucky-roll, lucky-minion, lucky-capsule, burger-pyramid and
//                          wasteland-revival packages): a negative limit means no limit, and a
//                          limit of 0 is sold out from the start with 0 left.
// Without a limit a package is never sold out and has UNLIMITED_REMAINING left; with one it is
// reached, and no longer purchasable, once the cycle's purchases come to it.

#include <algorithm>
#include <cstdint>

namespace game {

template <int32_t FirstLimited>
struct BasicPurchaseLimit {
  static constexpr int32_t UNLIMITED_REMAINING = 2147483647;

  static constexpr bool IsUnlimited(int32_t purchaseLimit) { return purchaseLimit < FirstLimited; }
  static constexpr bool IsReached(int32_t purchaseLimit, int32_t purchased) {
    return !IsUnlimited(purchaseLimit) && purchased >= purchaseLimit;
  }
  static constexpr int32_t Remaining(int32_t purchaseLimit, int32_t purchased) {
    return IsUnlimited(purchaseLimit) ? UNLIMITED_REMAINING : std::max(0, purchaseLimit - purchased);
  }
};

using PurchaseLimit = BasicPurchaseLimit<1>;
using PackagePurchaseLimit = BasicPurchaseLimit<0>;

}  // namespace game
