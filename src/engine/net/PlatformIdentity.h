#pragma once
// What the client and the loopback peer agree on for platform sign-ins: the platform type codes,
// the audience each platform's identity token is issued for (the Google web client id is a
// setting of the build; this is the development value) and the Apple sign-in page's path.

#include <cstdio>
#include <string>
#include <string_view>

namespace engine::net {

inline constexpr std::string_view APPLE_PLATFORM_TYPE = "IOS";
inline constexpr std::string_view GOOGLE_PLATFORM_TYPE = "AOS";
inline constexpr std::string_view GOOGLE_WEB_CLIENT_ID = "vordan-dev-web-client.apps.googleusercontent.com";
inline constexpr std::string_view APPLE_SERVICE_ID = "com.vordan.defense.signin";
inline constexpr std::string_view APPLE_SIGN_IN_PAGE_PATH = "/appleAuth/start";

// The audience a platform's identity token must name; empty for other platform types.
constexpr std::string_view PlatformAudience(std::string_view platformType) {
  if (platformType == APPLE_PLATFORM_TYPE) return APPLE_SERVICE_ID;
  if (platformType == GOOGLE_PLATFORM_TYPE) return GOOGLE_WEB_CLIENT_ID;
  return {};
}

// Every character outside RFC 3986's unreserved set escaped as %XX (upper-case digits).
inline std::string PercentEncode(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      out += escaped;
    }
  }
  return out;
}

}  // namespace engine::net
