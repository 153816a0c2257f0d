#pragma once
// Receives the links that open the game through its own scheme and turns the return from sign-in
// with Apple ("vordandefense://applelogin?appleUserId=...&state=...") into AppleLoginEventData.
//
// Any app can open such a link, so one is honoured only while a sign-in is pending: the account
// screen calls BeginPendingSignIn when it starts a sign-in and sends the nonce it returns with the
// sign-in request; the returning link must carry it as "state". The pending state ends with the
// first sign-in link or after PENDING_SIGN_IN_SECONDS. Every other sign-in link publishes a
// failure and nothing else. The id is never a login by itself: the receiver has the game server
// verify the sign-in. Links of other schemes or hosts are dropped silently. Main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/core/managers/BaseManager.h"

namespace game {

class DeepLinkManager : public BaseManager {
 public:
  static constexpr const char* SCHEME = "vordandefense";
  static constexpr const char* APPLE_LOGIN_HOST = "applelogin";
  static constexpr const char* APPLE_USER_ID_KEY = "appleUserId";
  static constexpr const char* STATE_KEY = "state";
  // The signed identity token the sign-in page returns; the game server verifies it.
  static constexpr const char* IDENTITY_TOKEN_KEY = "identityToken";
  static constexpr double PENDING_SIGN_IN_SECONDS = 600.0;

  engine::Task<> InitializeAsync() override;
  void Cleanup() override;

  // Handles one link; no failure escapes it.
  void OnDeepLinkActivated(const std::string& url);
  // Starts a sign-in and returns its one-time nonce (32 hexadecimal digits); replaces one pending.
  std::string BeginPendingSignIn();
  bool HasPendingSignIn() const;

  static std::map<std::string, std::string> ParseQueryString(const std::string& query);
  // Decodes %XX sequences; a "+" stays a "+"; a broken sequence is kept as written.
  static std::string PercentDecode(const std::string& text);

  bool IsDeepLinkHandlerRegistered() const { return _isDeepLinkHandlerRegistered; }

 private:
  void PublishResult(std::string appleUserId, bool isSuccess, std::string errorMessage, std::string identityToken = {});

  bool _isDeepLinkHandlerRegistered = false;
  int32_t _handlerId = 0;
  std::optional<std::string> _pendingState;
  double _pendingSince = 0.0;
};

}  // namespace game
