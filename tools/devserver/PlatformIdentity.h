#pragma once
// The peer's stand-in for the platforms' identity services (Sign in with Apple, Google sign-in).
// It issues identity tokens for development users and verifies the tokens the client sends as
// `platform_data`: a token is "<hex of the claims' JSON>.<hex HMAC-SHA256 of that hex>", the
// claims naming the issuer, the audience of the platform (engine/net/PlatformIdentity.h), the
// user id ("sub"), the e-mail and the expiry in Unix milliseconds ("exp").
//
// The signing key is the peer's alone: the VORDAN_DEV_IDENTITY_KEY setting when it holds at least
// 32 bytes, else a random key generated once per database and kept in it. Nothing is built in.

#include <cstdint>
#include <optional>
#include <string>

#include "devserver/Database.h"

namespace devserver {

struct VerifiedIdentity {
  std::string userId;
  std::string email;
};

class PlatformIdentity {
 public:
  static constexpr const char* KEY_ENV = "VORDAN_DEV_IDENTITY_KEY";
  static constexpr const char* ISSUER = "vordan-dev-identity";
  static constexpr size_t MIN_KEY_BYTES = 32;
  static constexpr int64_t TOKEN_LIFETIME_MS = 10LL * 60 * 1000;

  // `key` empty: the setting, else the database's own key (made on first use).
  PlatformIdentity(Database& db, std::string key);

  std::string Issue(const std::string& platformType, const std::string& userId, const std::string& email,
                    int64_t nowMs) const;
  // The identity of a well-signed token of that platform's audience that has not expired at
  // nowMs; nothing for anything else (a bare user id included).
  std::optional<VerifiedIdentity> Verify(const std::string& platformType, const std::string& token,
                                         int64_t nowMs) const;
  // Signs claims as given (tests forge expired or foreign tokens with it).
  std::string Sign(const std::string& claimsJson) const;

 private:
  std::string _key;
};

}  // namespace devserver
