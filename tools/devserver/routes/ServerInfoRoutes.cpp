/*
 * Answers the server time and the client's update check, the latter by comparing the app version
 * of the request with two configured versions.
 */
#include "devserver/routes/ServerInfoRoutes.h"

#include <cctype>
#include <vector>

#include "devserver/DevServer.h"

namespace devserver {
namespace {

std::vector<int64_t> VersionParts(std::string_view text) {
  std::vector<int64_t> parts;
  size_t i = 0;
  while (i < text.size()) {
    // The cast is needed because isdigit is undefined for negative char values. "1.2b" gives {1,
    // 2} and "1.x" gives {1}.
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) break;
    int64_t value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      // Digits are skipped once the value reaches a billion, so a long run of them can't overflow
      // the integer.
      if (value < 1'000'000'000) value = value * 10 + (text[i] - '0');
      ++i;
    }
    parts.push_back(value);
    if (i < text.size() && text[i] == '.') {
      ++i;
    } else {
      break;
    }
  }
  return parts;
}

}  // namespace

int CompareVersions(std::string_view a, std::string_view b) {
  std::vector<int64_t> left = VersionParts(a);
  std::vector<int64_t> right = VersionParts(b);
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    // Padding with 0 makes "1.2" equal to "1.2.0".
    int64_t l = i < left.size() ? left[i] : 0;
    int64_t r = i < right.size() ? right[i] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

void RegisterServerInfoRoutes(RouteTable& routes, const DevServerOptions& options) {
  // The time travels in the envelope itself (utcTimeString, utcTime).
  routes.Add("/server-v2/getServerTime", [](RequestContext&) { return RouteReply::Ok(); });

  // The options are held by reference and read at each request, so they must outlive the route
  // table.
  routes.Add("/server-v2/connInfo", [&options](RequestContext& request) {
    Json data = Json::object();
    data["isRequiredUpdate"] = CompareVersions(request.appVersion, options.requiredVersion) < 0;
    data["existsOptionUpdate"] = CompareVersions(request.appVersion, options.latestVersion) < 0;
    data["version"] = options.latestVersion;
    return RouteReply::Ok(std::move(data));
  });
}

}  // namespace devserver
