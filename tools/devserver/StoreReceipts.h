#pragma once
// The stand-in store's receipts. The peer signs each receipt it issues with HMAC-SHA256 under the
// store's receipt key and checks that signature (in constant time) when the client asks for the
// purchase to be verified. The key is a setting like the body cipher's pass phrase: the
// environment variable VORDAN_STORE_RECEIPT_KEY when set, else the member "storeReceiptKey" of
// assets/Config/server.json. It is never logged and never sent.
//
// A receipt's signature covers its transaction id, product id, account and purchase time, each
// followed by a newline, as lower-case hexadecimal.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/StoreService.h"
#include "engine/util/Json.h"

namespace devserver {

inline constexpr const char* STORE_RECEIPT_KEY_ENV = "VORDAN_STORE_RECEIPT_KEY";
inline constexpr const char* STORE_RECEIPT_KEY_MEMBER = "storeReceiptKey";
inline constexpr size_t MIN_STORE_RECEIPT_KEY_BYTES = 16;

// The receipt as the client's store stand-in reads it.
using StoreReceipt = engine::StoreReceipt;

engine::json::Json StoreReceiptToJson(const StoreReceipt& receipt);
// None when a member is missing or of another kind.
std::optional<StoreReceipt> StoreReceiptFromJson(const engine::json::Json& value);

// The key from the environment, else from the file; none (logged) when neither holds one of at
// least MIN_STORE_RECEIPT_KEY_BYTES bytes.
std::optional<std::string> LoadStoreReceiptKey(const std::filesystem::path& configFile);

std::string SignStoreReceipt(const StoreReceipt& receipt, const std::string& key);
bool HasValidStoreSignature(const StoreReceipt& receipt, const std::string& key);

}  // namespace devserver
