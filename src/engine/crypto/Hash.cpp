#include "engine/crypto/Hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace engine::crypto {

Bytes Sha256(ByteView data) {
  Bytes digest(SHA256_SIZE);
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != SHA256_SIZE) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

Bytes HmacSha256(ByteView key, ByteView data) {
  Bytes mac(SHA256_SIZE);
  unsigned int length = 0;
  // HMAC() with a null key pointer would pick a static buffer; hand it a valid pointer always.
  static const uint8_t kEmpty = 0;
  const uint8_t* keyData = key.empty() ? &kEmpty : key.data();
  const uint8_t* msgData = data.empty() ? &kEmpty : data.data();
  if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), msgData, data.size(), mac.data(), &length) ==
          nullptr ||
      length != SHA256_SIZE) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
  return mac;
}

bool ConstantTimeEquals(ByteView a, ByteView b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine::crypto
