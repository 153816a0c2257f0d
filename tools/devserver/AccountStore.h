#pragma once
// Accounts, their platform logins (a guest login is the device id under "GUEST"), the devices
// that have used them, and the access tokens issued for them. Tokens are random and stored only
// as their SHA-256, so the database never holds a usable token; a token is good for
// tokenLifetimeMs from its issue. Each device remembers the tokens it logged in with (issued to it
// by a platform login, or presented by a token login), and a login by gamer id alone is allowed
// only to the device the account was made on while it holds one that is still within its
// lifetime: a token login names its device freely, so it never opens that door to another device.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devserver/Database.h"
#include "engine/crypto/Bytes.h"

namespace devserver {

// The bytes as lower-case hexadecimal digits.
std::string LowerHex(engine::crypto::ByteView bytes);

struct AccountRecord {
  std::string gamerId;
  std::string nickName;
  int32_t nickNameChangeCount = 0;
  std::string countryCode;
  int64_t createdMs = 0;
  int64_t lastLoginMs = 0;
};

struct PlatformLink {
  std::string id;
  std::string gamerId;
  std::string platformType;
  std::string platformUserId;
  std::string platformUserEmail;
  bool active = true;
  int64_t registeredMs = 0;
  int64_t lastLoginMs = 0;
  int64_t updatedMs = 0;
};

struct PlatformLoginResult {
  AccountRecord account;
  std::string token;  // newly issued
  bool isNew = false; // the account was created by this login
};

enum class LinkOutcome { Linked, AlreadyLinked, TakenByOtherAccount, TypeAlreadyLinked };

class AccountStore {
 public:
  static constexpr const char* GUEST_PLATFORM = "GUEST";

  static constexpr int64_t DEFAULT_TOKEN_LIFETIME_MS = 30LL * 24 * 3600 * 1000;

  explicit AccountStore(Database& db, int64_t tokenLifetimeMs = DEFAULT_TOKEN_LIFETIME_MS);

  // The account bound to the platform login, created (with its link) when there is none, and a
  // new token for it. Records the device and the login time. All of it is one transaction: a
  // failure part-way leaves no account without its link or its token.
  PlatformLoginResult LoginByPlatform(const std::string& platformType, const std::string& platformUserId,
                                      const std::string& email, const std::string& deviceId,
                                      const std::string& countryCode, int64_t nowMs);
  std::optional<AccountRecord> FindAccount(const std::string& gamerId);
  std::optional<std::string> FindGamerIdByPlatform(const std::string& platformType, const std::string& platformUserId);
  // Records a login of an existing account from a device.
  void TouchLogin(const std::string& gamerId, const std::string& deviceId, int64_t nowMs);
  // Records that the device logged in to the account with `token` (issued to it by a platform
  // login, or presented by a token login).
  void RecordTokenLogin(const std::string& gamerId, const std::string& deviceId, const std::string& token);
  // True when the device logged in to the account with a token whose lifetime has not passed at nowMs.
  bool HoldsLiveToken(const std::string& gamerId, const std::string& deviceId, int64_t nowMs);
  // True when the account was made by a platform login from this device.
  bool WasMadeOn(const std::string& gamerId, const std::string& deviceId);

  std::vector<PlatformLink> Links(const std::string& gamerId);
  // Links the platform login to the account. One the other account holds stays there unless
  // moveFromOtherAccount, which moves it to this account.
  LinkOutcome Link(const std::string& gamerId, const std::string& platformType, const std::string& platformUserId,
                   const std::string& email, int64_t nowMs, bool moveFromOtherAccount = false);

  bool UpdateNickName(const std::string& gamerId, const std::string& nickName);
  // Removes the account with everything it keeps (links, devices, tokens, save records, result
  // records, logs) in one transaction; false, changing nothing, when there is no such account.
  bool DeleteAccount(const std::string& gamerId);

  // A new random token for the account.
  std::string IssueToken(const std::string& gamerId, int64_t nowMs);
  // The account a token was issued for; nothing for a token this server did not issue or one
  // whose lifetime has passed at nowMs.
  std::optional<std::string> GamerIdForToken(const std::string& token, int64_t nowMs);

 private:
  std::string NewGamerId();
  void InsertLink(const std::string& gamerId, const std::string& platformType, const std::string& platformUserId,
                  const std::string& email, int64_t nowMs);

  Database& _db;
  int64_t _tokenLifetimeMs;
};

}  // namespace devserver
