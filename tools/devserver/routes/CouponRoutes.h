#pragma once
// The coupon path, "/coupon/useCoupon" {"coupon_number": code}: the coupons of the authored
// content (ServerContent.h) or, without any, the built-in ones (AuthoredCoupons), each redeemable
// once per account inside its window (UTC, start included, end excluded). The code is compared
// after trimming, case-sensitively; a code over MAX_COUPON_CODE_BYTES is PAYLOAD_TOO_LARGE. A redemption stores its use and answers {"changedItems": [{"item_id": currency
// name, "item_count"}], "success": true}; the client adds the items to its wallet and saves it.
// An unknown code, one already used by the account or one outside its window answers
// {"changedItems": [], "success": false} and stores nothing. A missing code is BAD_REQUEST.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "devserver/RouteTable.h"
#include "devserver/ServerContent.h"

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

inline constexpr size_t MAX_COUPON_CODE_BYTES = 64;

void RegisterCouponRoutes(RouteTable& routes, std::optional<std::vector<ContentCoupon>> authored = std::nullopt);

}  // namespace devserver
