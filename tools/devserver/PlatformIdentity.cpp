/*
 * Signs small JSON claims with an HMAC key and later accepts only tokens that the same key signed.
 * The key is settled once, at construction, and issuing and verifying both use that copy. Issuing
 * fills in the claims and signs them; verifying goes the other way, checking the signature before
 * it decodes or parses anything, then the claims one by one.
 */
#include "devserver/PlatformIdentity.h"

#include <cstdlib>

#include "devserver/AccountStore.h"
#include "engine/crypto/Hash.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/net/PlatformIdentity.h"
#include "engine/util/Json.h"

namespace devserver {
namespace {

// The CHECK on the primary key lets the table hold one row at most, so a database has a single
// key.
constexpr const char* KEY_TABLE =
    "CREATE TABLE IF NOT EXISTS dev_identity_key (id INTEGER PRIMARY KEY CHECK (id = 1), key TEXT NOT NULL)";

// Looking for the key and making it share one transaction, so a key is stored before it is used
// and later starts read the same one.
std::string DatabaseKey(Database& db) {
  return db.Transaction([&] {
    db.Prepare(KEY_TABLE).Run();
    auto read = db.Prepare("SELECT key FROM dev_identity_key WHERE id = 1");
    if (read.Step()) return read.ColumnText(0);
    // The 64 hex digits themselves serve as the HMAC key; they are not turned back into 32 bytes.
    std::string key = LowerHex(engine::crypto::RandomBytes(32));
    db.Prepare("INSERT INTO dev_identity_key (id, key) VALUES (1, ?1)").Bind(1, key).Run();
    return key;
  });
}

// Reads lower-case digits only, as the signing side writes them: "7b" gives 7 * 16 + 11 = 123, the
// character '{'. An odd length or any other character yields nothing.
std::optional<std::string> FromHex(const std::string& hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]);
    const int low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<char>(high * 16 + low));
  }
  return out;
}

}  // namespace

// A key passed in comes before the setting, and the setting before the database, which is touched
// only when both gave nothing. A setting that is too short is passed over without an error. Tokens
// signed under another key stop verifying.
PlatformIdentity::PlatformIdentity(Database& db, std::string key) : _key(std::move(key)) {
  if (_key.empty()) {
    if (const char* fromEnv = std::getenv(KEY_ENV); fromEnv != nullptr && std::string(fromEnv).size() >= MIN_KEY_BYTES)
      _key = fromEnv;
  }
  if (_key.empty()) _key = DatabaseKey(db);
}

// The signature covers the hex text, not the JSON, so it can be checked without decoding. Hex
// holds no dot, which makes the first dot a certain divider.
std::string PlatformIdentity::Sign(const std::string& claimsJson) const {
  const std::string payload = LowerHex(engine::crypto::AsBytes(claimsJson));
  return payload + "." +
         LowerHex(engine::crypto::HmacSha256(engine::crypto::AsBytes(_key), engine::crypto::AsBytes(payload)));
}

std::string PlatformIdentity::Issue(const std::string& platformType, const std::string& userId,
                                    const std::string& email, int64_t nowMs) const {
  engine::json::Json claims = engine::json::Json::object();
  claims["iss"] = ISSUER;
  claims["aud"] = std::string(engine::net::PlatformAudience(platformType));
  claims["sub"] = userId;
  claims["email"] = email;
  // Milliseconds, not the seconds usual in such tokens: issued at 1000000, a token expires at
  // 1600000.
  claims["exp"] = nowMs + TOKEN_LIFETIME_MS;
  return Sign(claims.dump());
}

std::optional<VerifiedIdentity> PlatformIdentity::Verify(const std::string& platformType, const std::string& token,
                                                         int64_t nowMs) const {
  const std::string_view audience = engine::net::PlatformAudience(platformType);
  const size_t dot = token.find('.');
  if (audience.empty() || dot == std::string::npos) return std::nullopt;
  const std::string payload = token.substr(0, dot);
  const std::string signature = token.substr(dot + 1);
  const std::string expected =
      LowerHex(engine::crypto::HmacSha256(engine::crypto::AsBytes(_key), engine::crypto::AsBytes(payload)));
  // Compared as text, so a signature in upper-case hex does not match. The constant-time compare
  // keeps its duration from telling how much of a guess was right.
  if (!engine::crypto::ConstantTimeEquals(engine::crypto::AsBytes(expected), engine::crypto::AsBytes(signature)))
    return std::nullopt;
  std::optional<std::string> text = FromHex(payload);
  std::optional<engine::json::Json> claims = text ? engine::json::Parse(*text) : std::nullopt;
  if (!claims || !claims->is_object()) return std::nullopt;
  // A claim that is missing or not text reads as empty, which fails the checks on iss, aud and sub
  // below; only the e-mail may be empty.
  auto textOf = [&](const char* name) {
    auto it = claims->find(name);
    return it != claims->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  auto exp = claims->find("exp");
  if (textOf("iss") != ISSUER || textOf("aud") != audience || textOf("sub").empty()) return std::nullopt;
  // The expiry moment itself is already too late: a token with exp 1600000 passes at 1599999 and
  // fails at 1600000.
  if (exp == claims->end() || !exp->is_number_integer() || exp->get<int64_t>() <= nowMs) return std::nullopt;
  return VerifiedIdentity{textOf("sub"), textOf("email")};
}

}  // namespace devserver
