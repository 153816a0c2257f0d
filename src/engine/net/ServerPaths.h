#pragma once
// Which game-server paths need a bearer token and which travel as plain JSON. The client's
// request pipeline and the loopback server both decide by these rules, so they cannot drift.
// Every rule is a substring test on the full URL (or on the bare path).

#include <array>
#include <string_view>

namespace engine::net {

// Paths that are answered without an access token.
// The sign-in pages of the platforms' identity services ("/appleAuth/", "/devIdentity/") are
// opened by the browser or the platform, never with a game token.
inline constexpr std::array<std::string_view, 7> UNAUTHENTICATED_PATHS = {
    "/account/createAccountOrLogin", "/account/loginAccountByToken", "/account/loginByGamerId",
    "/server-v2/connInfo",           "/server-v2/getServerTime",     "/appleAuth/",
    "/devIdentity/",
};

// Paths whose body and reply are plain JSON.
inline constexpr std::array<std::string_view, 7> PLAIN_PATHS = {
    "/gameData/", "/ark/enter", "/ark/getRank", "/curtaincall/getRank", "/guild/chat/getChatList",
    "/appleAuth/", "/devIdentity/",
};

// Every punch-king path is plain, except these two.
inline constexpr std::string_view PLAIN_PATH_GROUP = "/punchKing/";
inline constexpr std::array<std::string_view, 2> PLAIN_GROUP_EXCEPTIONS = {
    "/punchKing/clear",
    "/punchKing/resetLastSeasonData",
};

constexpr bool ContainsAny(std::string_view url, const auto& parts) {
  for (std::string_view part : parts) {
    if (url.find(part) != std::string_view::npos) return true;
  }
  return false;
}

constexpr bool RequiresAuthentication(std::string_view url) { return !ContainsAny(url, UNAUTHENTICATED_PATHS); }

constexpr bool ShouldSkipEncryption(std::string_view url) {
  if (ContainsAny(url, PLAIN_PATHS)) return true;
  return url.find(PLAIN_PATH_GROUP) != std::string_view::npos && !ContainsAny(url, PLAIN_GROUP_EXCEPTIONS);
}

}  // namespace engine::net
