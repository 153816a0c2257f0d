#pragma once
// The coupon path, "/coupon/useCoupon" {"coupon_number": code}: the peer's authored coupons
// (AUTHORED_COUPONS), each redeemable once per account inside its window (UTC, start included,
// end excluded). A redemption stores its use and answers {"changedItems": [{"item_id": currency
// name, "item_count"}], "success": true}; the client adds the items to its wallet and saves it.
// An unknown code, one already used by the account or one outside its window answers
// {"changedItems": [], "success": false} and stores nothing. A missing code is BAD_REQUEST.

#include <cstdint>
#include <span>
#include <string_view>

#include "devserver/RouteTable.h"

namespace devserver {

struct CouponGrant {
  std::string_view itemId;  // a currency type's name, as the client's wallet reads it
  int32_t count;
};

struct AuthoredCoupon {
  std::string_view code;
  int64_t startMs;
  int64_t endMs;
  std::span<const CouponGrant> grants;
};

std::span<const AuthoredCoupon> AuthoredCoupons();

void RegisterCouponRoutes(RouteTable& routes);

}  // namespace devserver
