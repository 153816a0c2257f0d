/*
 * Redeems coupon codes and remembers each use in the database. A request passes the length cap,
 * trimming, the coupon lookup, the window and the used check in that order, and only then is a row
 * stored and the items sent back. No balance is changed here; the reply just names the items. The
 * choice between authored and built-in coupons is fixed when the route is registered.
 */
#include "devserver/routes/CouponRoutes.h"

#include <array>
#include <optional>
#include <string>

#include "devserver/Database.h"

namespace devserver {
namespace {

constexpr int64_t MS_2024_01_01 = 1704067200000LL;
constexpr int64_t MS_2024_09_01 = 1725148800000LL;
constexpr int64_t MS_2025_01_01 = 1735689600000LL;
constexpr int64_t MS_2100_01_01 = 4102444800000LL;

// Coupons hold spans into these arrays, so the arrays need static storage, as they have at
// namespace scope.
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

constexpr TextCap COUPON_TEXT_CAPS[] = {{"coupon_number", MAX_COUPON_CODE_BYTES}};

// Text of blanks alone gives an empty code, which UseCoupon reports as missing. For a space, AB
// and a space, first is 1 and the last non-blank is 2, so 2 - 1 + 1 = 2 characters are kept.
std::string TrimmedCode(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// One coupon as the route reads it, from the built-in list or the authored content.
struct CouponTerms {
  int64_t startMs = 0;
  int64_t endMs = 0;
  Json items = Json::array();
};

std::optional<CouponTerms> FindCoupon(const std::optional<std::vector<ContentCoupon>>& authored,
                                      const std::string& code) {
  // An authored list replaces the built-in one entirely: even an empty list does not fall back to
  // COUPONS.
  if (authored) {
    for (const ContentCoupon& c : *authored)
      if (c.code == code) return CouponTerms{c.startMs, c.endMs, RewardsJson(c.rewards)};
    return std::nullopt;
  }
  for (const AuthoredCoupon& c : COUPONS) {
    if (c.code != code) continue;
    CouponTerms terms{c.startMs, c.endMs, Json::array()};
    for (const CouponGrant& grant : c.grants)
      terms.items.push_back(Json{{"item_id", std::string(grant.itemId)}, {"item_count", grant.count}});
    return terms;
  }
  return std::nullopt;
}

RouteReply UseCoupon(RequestContext& request, const std::optional<std::vector<ContentCoupon>>& authored) {
  if (std::optional<RouteReply> tooLong = CheckTextCaps(request, COUPON_TEXT_CAPS)) return std::move(*tooLong);
  const std::string code = TrimmedCode(request.Text("coupon_number"));
  if (code.empty()) return RouteReply::Error(ReplyCode::BAD_REQUEST, "coupon_number is required");
  const std::optional<CouponTerms> coupon = FindCoupon(authored, code);
  // With both bounds in milliseconds, SUMMER2024 still works at 1725148799999 and is refused at
  // 1725148800000.
  if (!coupon || request.nowMs < coupon->startMs || request.nowMs >= coupon->endMs) return Refused();
  auto used = request.db->Prepare("SELECT 1 FROM coupon_redemptions WHERE gamer_id = ?1 AND code = ?2");
  used.Bind(1, request.gamerId).Bind(2, code);
  if (used.Step()) return Refused();
  // The trimmed code is stored, the same form the check above looks up, so added blanks do not
  // open a second use.
  request.db->Prepare("INSERT INTO coupon_redemptions (gamer_id, code, redeemed_ms) VALUES (?1, ?2, ?3)")
      .Bind(1, request.gamerId)
      .Bind(2, code)
      .Bind(3, request.nowMs)
      .Run();
  Json data = Json::object();
  data["changedItems"] = coupon->items;
  data["success"] = true;
  return RouteReply::Ok(std::move(data));
}

}  // namespace

std::span<const AuthoredCoupon> AuthoredCoupons() { return COUPONS; }

void RegisterCouponRoutes(RouteTable& routes, std::optional<std::vector<ContentCoupon>> authored) {
  routes.Add("/coupon/useCoupon", [authored = std::move(authored)](RequestContext& request) {
    return UseCoupon(request, authored);
  });
}

}  // namespace devserver
