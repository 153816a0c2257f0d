#include "engine/crypto/Hash.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace engine::crypto {
namespace {

// Fetched once: the legacy EVP_sha256() makes OpenSSL look the algorithm up on every use.
const EVP_MD* Sha256Md() {
  static EVP_MD* const fetched = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  return fetched ? fetched : EVP_sha256();
}

EVP_MAC* HmacAlgorithm() {
  static EVP_MAC* const fetched = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
  return fetched;
}

// An empty key or message still needs a valid pointer.
constexpr uint8_t EMPTY = 0;

}  // namespace

Bytes Sha256(ByteView data) {
  Bytes digest(SHA256_SIZE);
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, Sha256Md(), nullptr) != 1 ||
      length != SHA256_SIZE) {
    throw std::runtime_error("SHA-256 failed");
  }
  return digest;
}

HmacSha256Stream::HmacSha256Stream(ByteView key) {
  EVP_MAC* hmac = HmacAlgorithm();
  ctx_ = hmac ? EVP_MAC_CTX_new(hmac) : nullptr;
  if (ctx_ == nullptr) throw std::runtime_error("HMAC-SHA256 failed");
  char digest[] = "SHA256";
  const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                               OSSL_PARAM_construct_end()};
  if (EVP_MAC_init(ctx_, key.empty() ? &EMPTY : key.data(), key.size(), params) != 1) {
    EVP_MAC_CTX_free(ctx_);
    throw std::runtime_error("HMAC-SHA256 failed");
  }
}

HmacSha256Stream::~HmacSha256Stream() { EVP_MAC_CTX_free(ctx_); }

void HmacSha256Stream::Update(ByteView data) {
  if (EVP_MAC_update(ctx_, data.empty() ? &EMPTY : data.data(), data.size()) != 1) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
}

void HmacSha256Stream::FinalInto(uint8_t* out) {
  size_t length = 0;
  if (EVP_MAC_final(ctx_, out, &length, SHA256_SIZE) != 1 || length != SHA256_SIZE) {
    throw std::runtime_error("HMAC-SHA256 failed");
  }
}

void HmacSha256Into(ByteView key, ByteView data, uint8_t* out) {
  HmacSha256Stream mac(key);
  mac.Update(data);
  mac.FinalInto(out);
}

Bytes HmacSha256(ByteView key, ByteView data) {
  Bytes mac(SHA256_SIZE);
  HmacSha256Into(key, data, mac.data());
  return mac;
}

bool ConstantTimeEquals(ByteView a, ByteView b) {
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine::crypto
