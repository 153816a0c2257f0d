#pragma once
// The one reading of an event package's `purchaseLimit`, shared by every event's package shop
// and screen: a limit below 1 means no limit (never sold out, UNLIMITED_REMAINING left); a limit of
// 1 or more is reached once the cycle's purchases come to it.

#include <algorithm>
#include <cstdint>

namespace game {

struct PurchaseLimit {
  static constexpr int32_t UNLIMITED_REMAINING = 2147483647;

  static constexpr bool IsUnlimited(int32_t purchaseLimit) { return purchaseLimit < 1; }
  static constexpr bool IsReached(int32_t purchaseLimit, int32_t purchased) {
    return !IsUnlimited(purchaseLimit) && purchased >= purchaseLimit;
  }
  static constexpr int32_t Remaining(int32_t purchaseLimit, int32_t purchased) {
    return IsUnlimited(purchaseLimit) ? UNLIMITED_REMAINING : std::max(0, purchaseLimit - purchased);
  }
};

}  // namespace game
