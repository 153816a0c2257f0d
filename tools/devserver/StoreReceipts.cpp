/*
 * Signs store receipts with HMAC-SHA256 and checks them again with the same key.
 * LoadStoreReceiptKey supplies that key, from the environment first and the config file second.
 * Signing and checking both build their input through SignedText, so the two cannot drift apart.
 * Parsing a receipt from JSON does not verify it; that is left to HasValidStoreSignature.
 */
#include "devserver/StoreReceipts.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "devserver/AccountStore.h"
#include "engine/core/Log.h"
#include "engine/crypto/Hash.h"

namespace devserver {
namespace {

// The signature stays out of the text. Field order and line breaks are part of the format: a
// change here makes receipts signed earlier fail the check. Transaction t1, product p1, gamer g1
// and time 1000 give the four lines t1, p1, g1, 1000, each ended by a line break.
std::string SignedText(const StoreReceipt& receipt) {
  return receipt.transactionId + "\n" + receipt.productId + "\n" + receipt.gamerId + "\n" +
         std::to_string(receipt.purchaseTimeMs) + "\n";
}

std::optional<std::string> UsableReceiptKey(std::string key) {
  if (key.size() < MIN_STORE_RECEIPT_KEY_BYTES) return std::nullopt;
  return key;
}

}  // namespace

engine::json::Json StoreReceiptToJson(const StoreReceipt& receipt) { return engine::json::ToJson(receipt); }

std::optional<StoreReceipt> StoreReceiptFromJson(const engine::json::Json& value) {
  if (!value.is_object()) return std::nullopt;
  // Presence is checked before the conversion, so a receipt lacking a member is refused instead of
  // being passed on to FromJson.
  for (const char* member : {"transactionId", "productId", "gamerId", "signature", "purchaseTimeMs"}) {
    if (!value.contains(member)) return std::nullopt;
  }
  return engine::json::FromJson<StoreReceipt>(value);
}

std::optional<std::string> LoadStoreReceiptKey(const std::filesystem::path& configFile) {
  if (const char* fromEnv = std::getenv(STORE_RECEIPT_KEY_ENV)) {
    if (auto key = UsableReceiptKey(fromEnv)) return key;
    engine::Log::Error(std::string("[DevServer] ") + STORE_RECEIPT_KEY_ENV + " is shorter than " +
                       std::to_string(MIN_STORE_RECEIPT_KEY_BYTES) + " bytes; reading the file instead");
  }
  std::ifstream in(configFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = engine::json::Parse(text.str());
  if (parsed && parsed->is_object()) {
    auto member = parsed->find(STORE_RECEIPT_KEY_MEMBER);
    if (member != parsed->end() && member->is_string()) {
      if (auto key = UsableReceiptKey(member->get<std::string>())) return key;
    }
  }
  engine::Log::Error("[DevServer] no store receipt key of at least " + std::to_string(MIN_STORE_RECEIPT_KEY_BYTES) +
                     " bytes in " + configFile.string() + "; the stand-in store is off");
  return std::nullopt;
}

std::string SignStoreReceipt(const StoreReceipt& receipt, const std::string& key) {
  return LowerHex(engine::crypto::HmacSha256(engine::crypto::AsBytes(key), engine::crypto::AsBytes(SignedText(receipt))));
}

// Compares hex text, so the letter case must match too; the constant-time compare keeps the run
// time from telling how much of a signature was right.
bool HasValidStoreSignature(const StoreReceipt& receipt, const std::string& key) {
  const std::string expected = SignStoreReceipt(receipt, key);
  return engine::crypto::ConstantTimeEquals(engine::crypto::AsBytes(expected), engine::crypto::AsBytes(receipt.signature));
}

}  // namespace devserver
