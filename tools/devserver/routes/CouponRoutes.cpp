#include "devserver/routes/CouponRoutes.h"

#include <array>
#include <string>

#include "devserver/Database.h"

namespace devserver {
namespace {

constexpr int64_t MS_2024_01_01 = 1704067200000LL;
constexpr int64_t MS_2024_09_01 = 1725148800000LL;
constexpr int64_t MS_2025_01_01 = 1735689600000LL;
constexpr int64_t MS_2100_01_01 = 4102444800000LL;

constexpr std::array<CouponGrant, 1> LAUNCH_GRANTS{{{"Gem", 100}}};
constexpr std::array<CouponGrant, 2> WELCOME_GRANTS{{{"Gold", 500}, {"Stamina", 10}}};
constexpr std::array<CouponGrant, 1> SUMMER_GRANTS{{{"Gem", 50}}};

constexpr std::array<AuthoredCoupon, 3> COUPONS{{
    {"VORDAN2025", MS_2025_01_01, MS_2100_01_01, LAUNCH_GRANTS},
    {"WELCOMEVORDAN", MS_2024_01_01, MS_2100_01_01, WELCOME_GRANTS},
    {"SUMMER2024", MS_2024_01_01, MS_2024_09_01, SUMMER_GRANTS},  // over: shows the window check
}};

RouteReply Refused() {
  Json data = Json::object();
  data["changedItems"] = Json::array();
  data["success"] = false;
  return RouteReply::Ok(std::move(data));
}

RouteReply UseCoupon(RequestContext& request) {
  const std::string code = request.Text("coupon_number");
  if (code.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "coupon_number is required");
  const AuthoredCoupon* coupon = nullptr;
  for (const AuthoredCoupon& c : COUPONS) {
    if (c.code == code) coupon = &c;
  }
  if (!coupon || request.nowMs < coupon->startMs || request.nowMs >= coupon->endMs) return Refused();
  auto used = request.db->Prepare("SELECT 1 FROM coupon_redemptions WHERE gamer_id = ?1 AND code = ?2");
  used.Bind(1, request.gamerId).Bind(2, code);
  if (used.Step()) return Refused();
  request.db->Prepare("INSERT INTO coupon_redemptions (gamer_id, code, redeemed_ms) VALUES (?1, ?2, ?3)")
      .Bind(1, request.gamerId)
      .Bind(2, code)
      .Bind(3, request.nowMs)
      .Run();
  Json items = Json::array();
  for (const CouponGrant& grant : coupon->grants)
    items.push_back(Json{{"item_id", std::string(grant.itemId)}, {"item_count", grant.count}});
  Json data = Json::object();
  data["changedItems"] = std::move(items);
  data["success"] = true;
  return RouteReply::Ok(std::move(data));
}

}  // namespace

std::span<const AuthoredCoupon> AuthoredCoupons() { return COUPONS; }

void RegisterCouponRoutes(RouteTable& routes) { routes.Add("/coupon/useCoupon", UseCoupon); }

}  // namespace devserver
