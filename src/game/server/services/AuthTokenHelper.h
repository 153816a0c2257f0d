#pragma once
// The two values that identify the logged-in player across runs: the access token (in the
// platform's protected credential store, engine::CredentialStore) and the gamer id (in the local
// key-value store, engine::Prefs). Static and stateless: every call goes straight to storage, and
// every change is on disk before the call returns. Absent values read as the empty text. The
// token is never logged.
//
// A token that an older build left in the key-value store under "AccessToken" is moved into the
// credential store the first time the token is read.

#include <string>
#include <string_view>

namespace game {

class AuthTokenHelper {
 public:
  static constexpr const char* ACCESS_TOKEN_KEY = "AccessToken";
  static constexpr const char* GAMER_ID_KEY = "GameID";

  // An empty token or gamer id is ignored (the stored one stays).
  static void SaveAccessToken(std::string_view token);
  static std::string GetAccessToken();
  static bool HasAccessToken();
  static void SaveGamerID(std::string_view gamerId);
  static std::string GetGamerID();
  // Deletes the token and the gamer id.
  static void ClearAuthData();
  // Deletes the token only.
  static void InvalidateAccessToken();
  // The server refused the token (401/403) or a token login failed: the same as InvalidateAccessToken.
  static void HandleTokenExpired();
};

}  // namespace game
