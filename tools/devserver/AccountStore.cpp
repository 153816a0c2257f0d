/*
 * Keeps accounts, platform links, devices and access tokens as rows reached through one Database.
 * A platform login finds or creates the account, notes the device, issues a token and ties the
 * token's hash to that device; HoldsLiveToken and WasMadeOn later answer from those rows. Callers
 * pass in the current time, and a token's age is judged at lookup from its issue time.
 * LoginByPlatform, Link and DeleteAccount each run in a transaction, so an exception part-way
 * undoes their changes.
 */
#include "devserver/AccountStore.h"

#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"

namespace devserver {

std::string LowerHex(engine::crypto::ByteView bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    // The high half of the byte comes first: 0xA7 becomes "a7".
    out.push_back(DIGITS[b >> 4]);
    out.push_back(DIGITS[b & 0x0F]);
  }
  return out;
}

namespace {

// The argument counts bytes, so the string is twice as long: 12 gives 24 digits.
std::string RandomHex(size_t bytes) { return LowerHex(engine::crypto::RandomBytes(bytes)); }

// A gamer id a player reads out or types into a support mail: ten decimal digits, never a leading 0.
constexpr size_t GAMER_ID_DIGITS = 10;
std::string RandomGamerId() {
  const auto bytes = engine::crypto::RandomBytes(GAMER_ID_DIGITS);
  std::string id;
  id.reserve(GAMER_ID_DIGITS);
  // The first digit is drawn from 1 to 9 and the rest from 0 to 9. A byte of 200 gives '3' in
  // first place (200 % 9 = 2) and '0' in a later one.
  for (size_t i = 0; i < GAMER_ID_DIGITS; ++i)
    id.push_back(static_cast<char>(i == 0 ? '1' + bytes[i] % 9 : '0' + bytes[i] % 10));
  return id;
}

// Hashes the token's hexadecimal text, not the bytes it was made from. Storing and looking up both
// go through here; changing it would leave every token already stored unmatched.
std::string TokenHash(const std::string& token) { return LowerHex(engine::crypto::Sha256(engine::crypto::AsBytes(token))); }

// Reads columns by position, so the order must match the SELECT in FindAccount. Columns count from
// 0, while bound parameters count from 1.
AccountRecord ReadAccount(const Statement& st) {
  AccountRecord account;
  account.gamerId = st.ColumnText(0);
  account.nickName = st.ColumnText(1);
  account.nickNameChangeCount = static_cast<int32_t>(st.ColumnInt64(2));
  account.countryCode = st.ColumnText(3);
  account.createdMs = st.ColumnInt64(4);
  account.lastLoginMs = st.ColumnInt64(5);
  return account;
}

}  // namespace

// Holds only a reference, so the Database must outlive the store.
AccountStore::AccountStore(Database& db, int64_t tokenLifetimeMs) : _db(db), _tokenLifetimeMs(tokenLifetimeMs) {}

std::string AccountStore::NewGamerId() {
  // Nine billion ids; a clash is unlikely on a development peer but still checked.
  for (;;) {
    std::string id = RandomGamerId();
    // LoginByPlatform calls this inside its transaction, whose write lock keeps another connection
    // from taking the id between this check and the INSERT.
    if (!FindAccount(id)) return id;
  }
}

void AccountStore::InsertLink(const std::string& gamerId, const std::string& platformType,
                              const std::string& platformUserId, const std::string& email, int64_t nowMs) {
  // One bound time, ?6, fills the registration, last login and update columns, so a new link
  // starts with all three equal.
  _db.Prepare(
         "INSERT INTO platform_links (id, gamer_id, platform_type, platform_user_id, platform_user_email, active, "
         "reg_ms, last_login_ms, updated_ms) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?6, ?6)")
      .Bind(1, RandomHex(12))
      .Bind(2, gamerId)
      .Bind(3, platformType)
      .Bind(4, platformUserId)
      .Bind(5, email)
      .Bind(6, nowMs)
      .Run();
}

PlatformLoginResult AccountStore::LoginByPlatform(const std::string& platformType, const std::string& platformUserId,
                                                  const std::string& email, const std::string& deviceId,
                                                  const std::string& countryCode, int64_t nowMs) {
  // The outermost transaction takes the write lock before the lookup, so two connections cannot
  // both find no link and create an account for the same login.
  return _db.Transaction([&] {
    PlatformLoginResult result;
    std::optional<std::string> gamerId = FindGamerIdByPlatform(platformType, platformUserId);
    result.isNew = !gamerId.has_value();
    if (result.isNew) {
      gamerId = NewGamerId();
      // The account row goes in first because the link refers to it by foreign key.
      _db.Prepare(
             "INSERT INTO accounts (gamer_id, country_code, created_ms, last_login_ms) VALUES (?1, ?2, ?3, ?3)")
          .Bind(1, *gamerId)
          .Bind(2, countryCode)
          .Bind(3, nowMs)
          .Run();
      InsertLink(*gamerId, platformType, platformUserId, email, nowMs);
      // Written only when the account is created. A device that logs in later gets a row in
      // account_devices through TouchLogin, but WasMadeOn stays false for it.
      if (!deviceId.empty()) {
        _db.Prepare("INSERT INTO account_origins (gamer_id, device_id) VALUES (?1, ?2)")
            .Bind(1, *gamerId)
            .Bind(2, deviceId)
            .Run();
      }
    } else {
      // For an existing link only the times change; the email and country code passed with this
      // login are not stored.
      _db.Prepare(
             "UPDATE platform_links SET last_login_ms = ?1, updated_ms = ?1 WHERE platform_type = ?2 AND "
             "platform_user_id = ?3")
          .Bind(1, nowMs)
          .Bind(2, platformType)
          .Bind(3, platformUserId)
          .Run();
    }
    // A new account already has this login time, but it still needs the device row that TouchLogin
    // adds.
    TouchLogin(*gamerId, deviceId, nowMs);
    result.token = IssueToken(*gamerId, nowMs);
    RecordTokenLogin(*gamerId, deviceId, result.token);
    // Read back last so that the result carries the new login time. The row was inserted or found
    // through its link in this same transaction, so the dereference holds.
    result.account = *FindAccount(*gamerId);
    return result;
  });
}

std::optional<AccountRecord> AccountStore::FindAccount(const std::string& gamerId) {
  Statement st = _db.Prepare(
      "SELECT gamer_id, nick_name, nick_name_change_count, country_code, created_ms, last_login_ms FROM accounts "
      "WHERE gamer_id = ?1");
  st.Bind(1, gamerId);
  if (!st.Step()) return std::nullopt;
  return ReadAccount(st);
}

std::optional<std::string> AccountStore::FindGamerIdByPlatform(const std::string& platformType,
                                                               const std::string& platformUserId) {
  Statement st = _db.Prepare("SELECT gamer_id FROM platform_links WHERE platform_type = ?1 AND platform_user_id = ?2");
  st.Bind(1, platformType).Bind(2, platformUserId);
  if (!st.Step()) return std::nullopt;
  return st.ColumnText(0);
}

void AccountStore::TouchLogin(const std::string& gamerId, const std::string& deviceId, int64_t nowMs) {
  _db.Prepare("UPDATE accounts SET last_login_ms = ?1 WHERE gamer_id = ?2").Bind(1, nowMs).Bind(2, gamerId).Run();
  if (!deviceId.empty()) {
    // OR IGNORE skips a row that would break a uniqueness rule instead of failing the login. It
    // does not cover foreign keys, so an unknown gamer id still throws.
    _db.Prepare("INSERT OR IGNORE INTO account_devices (gamer_id, device_id) VALUES (?1, ?2)")
        .Bind(1, gamerId)
        .Bind(2, deviceId)
        .Run();
  }
}

void AccountStore::RecordTokenLogin(const std::string& gamerId, const std::string& deviceId, const std::string& token) {
  if (deviceId.empty() || token.empty()) return;
  _db.Prepare("INSERT OR IGNORE INTO device_tokens (gamer_id, device_id, token_hash) VALUES (?1, ?2, ?3)")
      .Bind(1, gamerId)
      .Bind(2, deviceId)
      .Bind(3, TokenHash(token))
      .Run();
}

bool AccountStore::HoldsLiveToken(const std::string& gamerId, const std::string& deviceId, int64_t nowMs) {
  if (deviceId.empty()) return false;
  // The join also compares the gamer id, so a token issued for another account does not count even
  // if it was recorded here. With the default lifetime of 2,592,000,000 ms, a token issued at 0 is
  // live at 2,591,999,999 and no longer at 2,592,000,000.
  Statement st = _db.Prepare(
      "SELECT 1 FROM device_tokens d JOIN access_tokens t ON t.token_hash = d.token_hash AND t.gamer_id = d.gamer_id "
      "WHERE d.gamer_id = ?1 AND d.device_id = ?2 AND t.issued_ms > ?3");
  st.Bind(1, gamerId).Bind(2, deviceId).Bind(3, nowMs - _tokenLifetimeMs);
  return st.Step();
}

bool AccountStore::WasMadeOn(const std::string& gamerId, const std::string& deviceId) {
  if (deviceId.empty()) return false;
  // An account created without a device id has no origin row, so the answer for it is false
  // whatever the device.
  Statement st = _db.Prepare("SELECT 1 FROM account_origins WHERE gamer_id = ?1 AND device_id = ?2");
  st.Bind(1, gamerId).Bind(2, deviceId);
  return st.Step();
}

std::vector<PlatformLink> AccountStore::Links(const std::string& gamerId) {
  // The id breaks ties between links registered in the same millisecond, which keeps the order the
  // same from call to call.
  Statement st = _db.Prepare(
      "SELECT id, gamer_id, platform_type, platform_user_id, platform_user_email, active, reg_ms, last_login_ms, "
      "updated_ms FROM platform_links WHERE gamer_id = ?1 ORDER BY reg_ms, id");
  st.Bind(1, gamerId);
  std::vector<PlatformLink> links;
  while (st.Step()) {
    PlatformLink link;
    link.id = st.ColumnText(0);
    link.gamerId = st.ColumnText(1);
    link.platformType = st.ColumnText(2);
    link.platformUserId = st.ColumnText(3);
    link.platformUserEmail = st.ColumnText(4);
    link.active = st.ColumnInt64(5) != 0;
    link.registeredMs = st.ColumnInt64(6);
    link.lastLoginMs = st.ColumnInt64(7);
    link.updatedMs = st.ColumnInt64(8);
    links.push_back(std::move(link));
  }
  return links;
}

LinkOutcome AccountStore::Link(const std::string& gamerId, const std::string& platformType,
                               const std::string& platformUserId, const std::string& email, int64_t nowMs,
                               bool moveFromOtherAccount) {
  return _db.Transaction([&] {
    std::optional<std::string> owner = FindGamerIdByPlatform(platformType, platformUserId);
    // Comes before the type check below, which would otherwise find this very link and report
    // TypeAlreadyLinked.
    if (owner && *owner == gamerId) return LinkOutcome::AlreadyLinked;
    if (owner && !moveFromOtherAccount) return LinkOutcome::TakenByOtherAccount;
    // An account gets at most one link of each type here, even when moving. The check stands
    // before the DELETE because a plain return commits: a refused move must not already have taken
    // the link from its owner.
    for (const PlatformLink& link : Links(gamerId)) {
      if (link.platformType == platformType) return LinkOutcome::TypeAlreadyLinked;
    }
    if (owner) {
      // A move deletes and inserts anew, so the link gets a new id and registration time. The
      // former owner's account remains, without this login.
      _db.Prepare("DELETE FROM platform_links WHERE platform_type = ?1 AND platform_user_id = ?2")
          .Bind(1, platformType)
          .Bind(2, platformUserId)
          .Run();
    }
    InsertLink(gamerId, platformType, platformUserId, email, nowMs);
    return LinkOutcome::Linked;
  });
}

bool AccountStore::UpdateNickName(const std::string& gamerId, const std::string& nickName) {
  _db.Prepare(
         "UPDATE accounts SET nick_name = ?1, nick_name_change_count = nick_name_change_count + 1 WHERE gamer_id = ?2")
      .Bind(1, nickName)
      .Bind(2, gamerId)
      .Run();
  // Must directly follow the UPDATE, as it reports the latest change on the connection. SQLite
  // counts matched rows, so setting the same name again still returns true and raises the count;
  // false means there is no such account.
  return _db.ChangedRows() == 1;
}

bool AccountStore::DeleteAccount(const std::string& gamerId) {
  // The account's rows in tables without a foreign key to accounts; the others (links, devices,
  // tokens, device tokens, result records) follow the account by ON DELETE CASCADE.
  static constexpr const char* ROWS_WITHOUT_CASCADE[] = {
      "DELETE FROM game_data WHERE gamer_id = ?1",
      "DELETE FROM server_logs WHERE gamer_id = ?1",
  };
  return _db.Transaction([&] {
    if (!FindAccount(gamerId)) return false;
    for (const char* statement : ROWS_WITHOUT_CASCADE) _db.Prepare(statement).Bind(1, gamerId).Run();
    _db.Prepare("DELETE FROM accounts WHERE gamer_id = ?1").Bind(1, gamerId).Run();
    return true;
  });
}

std::string AccountStore::IssueToken(const std::string& gamerId, int64_t nowMs) {
  // The plain token exists only in the return value and cannot be recovered from the table. Tokens
  // issued earlier are left in place, so several can be valid for one account at once.
  std::string token = RandomHex(32);
  _db.Prepare("INSERT INTO access_tokens (token_hash, gamer_id, issued_ms) VALUES (?1, ?2, ?3)")
      .Bind(1, TokenHash(token))
      .Bind(2, gamerId)
      .Bind(3, nowMs)
      .Run();
  return token;
}

std::optional<std::string> AccountStore::GamerIdForToken(const std::string& token, int64_t nowMs) {
  if (token.empty()) return std::nullopt;
  // Expired rows are filtered out here, not deleted. Because the cutoff is computed at lookup, a
  // different lifetime given to the constructor also applies to tokens already issued.
  Statement st = _db.Prepare("SELECT gamer_id FROM access_tokens WHERE token_hash = ?1 AND issued_ms > ?2");
  st.Bind(1, TokenHash(token)).Bind(2, nowMs - _tokenLifetimeMs);
  if (!st.Step()) return std::nullopt;
  return st.ColumnText(0);
}

}  // namespace devserver
